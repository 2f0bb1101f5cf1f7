// The arithmetic of the calibration: star limits of a climate from the energies of its reference
// houses, and the area correction polynomial from the energies of one house at several sizes.
#pragma once

#include "modeller/results/star_rating.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace calibration {

constexpr int kBands = 20; // limits for 0.5, 1.0, ... 10 stars

// Where each reference house is meant to sit on the star scale.
constexpr double kPoorStars = 1.5;
constexpr double kTypicalStars = 5.0;
constexpr double kWellStars = 8.0;

// The size of every reference house that defines a limit, and so the size at which the area
// adjustment is 1 (m2).
constexpr double kReferenceArea = 200.0;

// The twenty limits (MJ/m2), limit j the highest energy that earns 0.5 j stars: log(energy) linear
// in stars through (kPoorStars, poor), (kTypicalStars, typical) and (kWellStars, well), each
// segment extended beyond its end; the limits of those three stars are the houses' energies
// themselves.  Empty unless poor > typical > well > 0.
std::optional<std::array<double, kBands>> starLimits(double poor, double typical, double well);

// The limits as the star band table holds them.  A house earns a limit's stars when its energy per m2
// is at or below the limit, so each limit is rounded up to kLimitDecimals: every energy that earns
// the stars on the calibration's scale earns them from the table.  A limit that a reference house
// defines is first raised by half the last digit of the runs file, so that the house, whose energy
// the file records to kRecordedDecimals, rates the stars it defines whatever digits the record
// dropped.  (The adjusted rating is worked from the total energy to the whole MJ; a limit on the
// table's hundredths is a whole number of MJ over the reference area, so that rounding never takes a
// defining house past its limit.)  Empty unless the written limits fall strictly.
constexpr int kRecordedDecimals = 3;          // MJ/m2 in the runs file
constexpr int kLimitDecimals = 2;             // MJ/m2 in the star band table
constexpr double kRecordedHalfDigit = 0.5e-3; // MJ/m2: half the last digit of the runs file
std::optional<std::array<double, kBands>> writtenLimits(const std::array<double, kBands>& limits);

// The band (1..kBands) whose limit a reference house of `stars` defines.
constexpr int definingBand(double stars) {
    return static_cast<int>(stars * 2.0 + 0.5);
}

// The areas the area correction is evaluated on: the modeller holds it at their ends for a smaller or
// larger house.
constexpr double kSmallestArea = pelmora::kAreaCorrectionSmallestArea; // m2
constexpr double kLargestArea = pelmora::kAreaCorrectionLargestArea;   // m2

using Coefficients = std::array<double, pelmora::kAreaCorrectionCoeffCount>; // k1..k6

// One size of a house: its rating area (m2) and its energy per m2 over that of the house at
// kReferenceArea.
struct SizeRatio {
    double area;
    double ratio;
};

// The area correction k1..k6 of k1 a^5 + 1 + k2 a^4 + k3 a^3 + k4 a^2 + k5 a + k6 that follows
// `runs`, the ratios of one house at sizes spanning kSmallestArea..kLargestArea (an area beyond them
// stands at the nearer end, where the modeller evaluates it), and is exactly 1 at kReferenceArea as
// the modeller evaluates it.  The polynomial is fitted by least squares in the relative departure
// from the ratios, with its value at kReferenceArea held at 1.  `fault` says why there is none: too
// few sizes, a ratio that is not positive, a polynomial that is not positive at every whole m2 of
// kSmallestArea..kLargestArea, or one that moves against the runs: between two areas where it turns
// (or an end of the areas) it rises or falls by more than `against` in the logarithm where the runs,
// taken at those areas, do the opposite.
struct CorrectionFit {
    std::optional<Coefficients> k;
    std::string fault;
};
CorrectionFit areaCorrection(std::vector<SizeRatio> runs, double against);

} // namespace calibration
