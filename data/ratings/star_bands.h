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
// dropped.  Empty unless the written limits fall strictly.
constexpr int kRecordedDecimals = 3; // MJ/m2 in the runs file
constexpr int kLimitDecimals = 2;    // MJ/m2 in the star band table
std::optional<std::array<double, kBands>> writtenLimits(const std::array<double, kBands>& limits);

// The band (1..kBands) whose limit a reference house of `stars` defines.
constexpr int definingBand(double stars) {
    return static_cast<int>(stars * 2.0 + 0.5);
}

// The area correction k1..k6 of k1 a^5 + 1 + k2 a^4 + k3 a^3 + k4 a^2 + k5 a + k6 from the ratios of
// energy per m2 at `areas` to that at `referenceArea`: the power law (a / referenceArea)^n fitted to
// the ratios by least squares in logarithms (envelope per floor area falls as a power of the area),
// then the polynomial fitted to that power law by least squares over 30-600 m2.  Empty when the
// points cannot be fitted or the polynomial does not stay positive and without a turn there.
std::optional<std::array<double, 6>> areaCorrection(const std::vector<double>& areas,
                                                    const std::vector<double>& ratios, double referenceArea);

// k1 a^5 + 1 + k2 a^4 + k3 a^3 + k4 a^2 + k5 a + k6.
double correctionAt(const std::array<double, 6>& k, double area);

// The areas the polynomial is fitted on: those over which the modeller evaluates it (it holds the
// correction at their ends for a smaller or larger house).
constexpr double kSmallestArea = pelmora::kAreaCorrectionSmallestArea; // m2
constexpr double kLargestArea = pelmora::kAreaCorrectionLargestArea;   // m2

} // namespace calibration
