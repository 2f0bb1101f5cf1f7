// The calibration's record of its engine runs, and the star band and area correction tables written
// from it.
#pragma once

#include "data/ratings/star_bands.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace calibration {

constexpr int kClimates = 69;

// The sizes of the typical house besides kReferenceArea (m2, as the house is drawn; its rating area
// lies within 1 m2 of it, or a thousandth of it).  The area correction is fitted on those from kSmallestArea
// to kLargestArea.  The household that the gains stand for grows by one occupant at 85, 115, 145, 175 and 205
// m2, and each zone's gains stop growing at 160 m2 (a house of 320 m2), so the typical house's energy per m2
// steps at those sizes and bends at the last: the sizes lie 2 m2 either side of each step, closer together
// among the small houses, where the energy per m2 bends most, and at the end of the gains' growth.  The
// others lie beyond the areas the correction is evaluated on: they measure how far the held correction leaves
// a smaller or larger house.
inline constexpr std::array kFittedAreas = {30.0,  35.0,  40.0,  45.0,  50.0,  60.0,  70.0,  83.0,
                                            87.0,  100.0, 113.0, 117.0, 130.0, 143.0, 147.0, 160.0,
                                            173.0, 177.0, 190.0, 203.0, 207.0, 230.0, 260.0, 290.0,
                                            320.0, 350.0, 400.0, 450.0, 500.0, 550.0, 600.0};
inline constexpr std::array kHeldAreas = {10.0, 15.0, 20.0, 25.0, 800.0, 1000.0, 1500.0, 2000.0};

// The houses of a climate's runs: the three standards at kReferenceArea, then the typical house at
// each of kFittedAreas and kHeldAreas.
struct HouseRun {
    std::string house;  // "poor", "typical" or "well"
    double nominalArea; // m2, as drawn
};
std::vector<HouseRun> climateHouses();

// One line of the runs file.
struct RecordedRun {
    int climate = 0;
    std::string house;
    double area = 0.0;    // m2, rating area
    double perArea = 0.0; // MJ/m2, heating plus sensible and latent cooling of the year
};
inline constexpr const char* kRunsHeading =
    "# Runs of calibrate_stars: climate, house (poor, typical, well insulated), conditioned floor area "
    "(m2),\n"
    "# heating plus sensible and latent cooling of the year per m2 of conditioned floor area (MJ/m2).\n";
std::string runLine(const RecordedRun& run);

// The runs of a runs file, in its order; lines starting with '#' and empty lines are skipped.
// Throws std::runtime_error naming the file and line of a line that is not a run.
std::vector<RecordedRun> readRuns(const std::filesystem::path& runsFile);

// A climate's runs matched to climateHouses(): the run of each house, found by standard and by an
// area within 1 m2 (a thousandth, for the largest) of its nominal area.  Throws std::runtime_error naming the
// climate and the house when one is missing or recorded twice, or when the climate has a run of no such
// house.
std::vector<RecordedRun> housesOfClimate(const std::vector<RecordedRun>& runs, int climate);

// What the tables give each climate's reference houses, through the modeller's own rating.
struct ClimateCheck {
    double smallestFittedStars = 0.0, largestFittedStars = 0.0; // typical house, kFittedAreas
    double largestFittedDeparture = 0.0;    // |ln| of its adjusted over its 200 m2 energy per m2
    std::map<double, double> heldStars;     // nominal area: adjusted stars at kHeldAreas
    std::map<double, double> heldDeparture; // nominal area: ln of adjusted over 200 m2 energy per m2
};

// Writes STARS.TXT and areacorrection.txt into `outFolder` from a runs file that holds every house of
// every climate 1..kClimates, and returns what the tables give the reference houses.  Nothing is
// written unless every climate's tables are sound as the modeller reads them: limits falling
// strictly; an area correction positive, never turning where the runs do not, and exactly 1 at
// kReferenceArea; each house at kReferenceArea rating the stars it defines, adjusted and unadjusted,
// whatever digits its record and the rating history drop; and the typical house at every one of
// kFittedAreas rating, adjusted, within half a star of its stars at kReferenceArea.  Throws
// std::runtime_error naming the climate and the fault otherwise.
std::map<int, ClimateCheck> writeTables(const std::filesystem::path& runsFile,
                                        const std::filesystem::path& outFolder);

} // namespace calibration
