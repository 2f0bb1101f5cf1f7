// The shipped star band and area correction tables, read as the modeller reads them, against the
// record of the engine runs they were calibrated from.
#include "modeller/results/simulation_records.h"
#include "modeller/results/star_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pelmora;

constexpr int kClimates = 69;

class ShippedRatingTables : public ::testing::Test {
  protected:
    void SetUp() override {
        ReadStarBands(tables_, PROGRAM_FOLDER);
        ReadAreaCorrection(tables_, PROGRAM_FOLDER);
    }
    RatingTables tables_;
};

// Every climate a site can be given through the shipped location tables has a row in both tables.
TEST_F(ShippedRatingTables, EveryClimateOfTheLocationTablesHasARowInBoth) {
    EXPECT_EQ(LocationTableClimates(PROGRAM_FOLDER).size(), static_cast<std::size_t>(kClimates));
    EXPECT_NO_THROW(CheckStarBandRows(tables_, PROGRAM_FOLDER));
    EXPECT_NO_THROW(CheckAreaCorrectionRows(tables_, PROGRAM_FOLDER));
}

TEST_F(ShippedRatingTables, EveryClimateHasStrictlyFallingPositiveLimits) {
    for (int c = 1; c <= kClimates; ++c) {
        EXPECT_GT(tables_.StarBands(c, kStarBandCount), 0.0) << "climate " << c;
        for (int j = 2; j <= kStarBandCount; ++j)
            EXPECT_LT(tables_.StarBands(c, j), tables_.StarBands(c, j - 1))
                << "climate " << c << " band " << j;
    }
}

// Over the areas it was fitted on (beyond them it is held, so its slope is 0 there): positive and
// without a kink, its slope changing little from step to step.  (It may turn: where the typical
// house's energy per m2 turns, as between the household's steps in the warm climates.)
TEST_F(ShippedRatingTables, AreaCorrectionIsPositiveAndSmoothOverHouseSizes) {
    for (int c = 1; c <= kClimates; ++c) {
        double previousSlope = 0.0; // per m2
        for (double a = 30.0; a + 5.0 <= 600.0; a += 5.0) {
            const double value = AreaCorrection(tables_, c, a);
            ASSERT_GT(value, 0.0) << "climate " << c << " at " << a << " m2";
            ASSERT_LT(value, 5.0) << "climate " << c << " at " << a << " m2";
            const double slope = (AreaCorrection(tables_, c, a + 5.0) - value) / 5.0;
            if (a > 30.0) {
                EXPECT_LT(std::abs(slope - previousSlope), 2e-3) << "climate " << c << " at " << a << " m2";
            }
            previousSlope = slope;
        }
    }
}

struct RecordedRun {
    int climate;
    std::string house;
    double area;    // m2
    double perArea; // MJ/m2
};

std::vector<RecordedRun> recordedRuns() {
    std::ifstream in(CALIBRATION_RUNS);
    EXPECT_TRUE(in) << CALIBRATION_RUNS;
    std::vector<RecordedRun> runs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RecordedRun run;
        EXPECT_TRUE(fields >> run.climate >> run.house >> run.area >> run.perArea) << line;
        runs.push_back(run);
    }
    return runs;
}

bool atReferenceArea(const RecordedRun& run) {
    return std::abs(run.area - 200.0) < 1.0;
}

// The sizes the area correction is evaluated on; it is held at their ends.
bool withinCorrectedAreas(const RecordedRun& run) {
    return run.area > 29.0 && run.area < 601.0;
}

// A record of a run as the rating history keeps it: climate, rating area and total energy.
double adjustedStars(const RatingTables& tables, int climate, double area, double total) {
    auto record = std::make_unique<StarType>();
    record->Climate = climate;
    record->Area = area;
    record->Total = total;
    record->Stars = StarRating(tables, climate, area, total);
    return AdjustedStarRating(tables, *record);
}

// The star bands are defined by houses of 200 m2: at that area the adjustment is exactly 1.
TEST_F(ShippedRatingTables, AreaAdjustmentIsExactlyOneAtTheReferenceArea) {
    for (int c = 1; c <= kClimates; ++c) {
        EXPECT_EQ(AreaCorrection(tables_, c, 200.0), 1.0) << "climate " << c;
        EXPECT_EQ(AreaAdjustment(tables_, c, 200.0), 1.0) << "climate " << c;
    }
}

// Each limit of the three reference houses is written so that the house that defines it rates the
// stars it defines (a limit earns its stars at the limit itself), also adjusted, which the modeller
// works from the total energy as the rating history keeps it (to the whole MJ), and also when the runs
// file's last digit was rounded down; and no further than the table's hundredth and that margin above
// it: the house rated 0.02 MJ/m2 worse earns half a star less.
TEST_F(ShippedRatingTables, EveryDefiningHouseRatesTheStarsItDefinesAdjustedAndUnadjusted) {
    const std::map<std::string, double> defines{{"poor", 1.5}, {"typical", 5.0}, {"well", 8.0}}; // stars
    int rated = 0;
    for (const RecordedRun& run : recordedRuns()) {
        if (!atReferenceArea(run) || (run.house == "typical" && run.area != 200.0)) continue;
        SCOPED_TRACE("climate " + std::to_string(run.climate) + " " + run.house);
        const double stars = defines.at(run.house);
        for (const double perArea : {run.perArea, run.perArea + 0.0005}) { // MJ/m2
            EXPECT_EQ(StarRating(tables_, run.climate, run.area, perArea * run.area), stars);
            EXPECT_EQ(adjustedStars(tables_, run.climate, run.area, perArea * run.area), stars);
        }
        const double worse = (run.perArea + 0.02) * run.area; // MJ
        EXPECT_EQ(StarRating(tables_, run.climate, run.area, worse), stars - 0.5);
        EXPECT_EQ(adjustedStars(tables_, run.climate, run.area, worse), stars - 0.5);
        ++rated;
    }
    EXPECT_EQ(rated, 3 * kClimates);
}

// The typical house of each climate rates, adjusted, within half a star of its stars at 200 m2 at
// every size from 30 to 600 m2 that the calibration ran, through the modeller's own rating.
TEST_F(ShippedRatingTables, TypicalHouseKeepsItsAdjustedStarsAtEverySize) {
    std::map<int, double> reference; // climate: adjusted stars of the typical house at 200 m2
    for (const RecordedRun& run : recordedRuns())
        if (run.house == "typical" && run.area == 200.0)
            reference[run.climate] = adjustedStars(tables_, run.climate, run.area, run.perArea * run.area);
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(kClimates));
    std::map<int, int> sizes; // climate: sizes compared
    for (const RecordedRun& run : recordedRuns()) {
        if (run.house != "typical" || !withinCorrectedAreas(run)) continue;
        const double stars = adjustedStars(tables_, run.climate, run.area, run.perArea * run.area);
        EXPECT_LE(std::abs(stars - reference.at(run.climate)), 0.5)
            << "climate " << run.climate << " at " << run.area << " m2: " << stars << " stars against "
            << reference.at(run.climate) << " at 200 m2";
        ++sizes[run.climate];
    }
    // Sizes on either side of every step of the household and at both ends of the corrected areas.
    for (const auto& [climate, count] : sizes) EXPECT_GE(count, 20) << "climate " << climate;
}

// Between the sizes it ran, the typical house keeps its stars too: at every whole m2 of 30-600 m2 a
// house whose energy per m2 follows the runs rates, adjusted, within half a star of the typical house
// at 200 m2.  Between two sizes that lie either side of a step of the household (less than 5 m2
// apart) the house takes the energy of the nearer; between others, the runs' energy per m2 taken as
// linear in the logarithm of the area.
TEST_F(ShippedRatingTables, TypicalHouseKeepsItsAdjustedStarsBetweenItsSizes) {
    std::map<int, double> reference;                // climate: adjusted stars at 200 m2
    std::map<int, std::map<double, double>> curves; // climate: m2: MJ/m2
    for (const RecordedRun& run : recordedRuns()) {
        if (run.house != "typical" || !withinCorrectedAreas(run)) continue;
        curves[run.climate][run.area] = run.perArea;
        if (run.area == 200.0)
            reference[run.climate] = adjustedStars(tables_, run.climate, run.area, run.perArea * run.area);
    }
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(kClimates));
    for (const auto& [climate, curve] : curves) {
        for (auto upper = std::next(curve.begin()); upper != curve.end(); ++upper) {
            const auto lower = std::prev(upper);
            for (double a = std::ceil(lower->first); a < upper->first; a += 1.0) {
                double perArea = 0.0; // MJ/m2
                if (upper->first - lower->first < 5.0) {
                    perArea = a - lower->first < upper->first - a ? lower->second : upper->second;
                } else {
                    const double t = std::log(a / lower->first) / std::log(upper->first / lower->first);
                    perArea = std::exp((1.0 - t) * std::log(lower->second) + t * std::log(upper->second));
                }
                const double stars = adjustedStars(tables_, climate, a, perArea * a);
                ASSERT_LE(std::abs(stars - reference.at(climate)), 0.5)
                    << "climate " << climate << " at " << a << " m2: " << stars << " stars";
            }
        }
    }
}

// Every rating area the modeller holds gets an adjustment that is the reciprocal of the correction, a
// positive number, held beyond 30-600 m2 at the value of the nearer end, and without a jump between
// two whole m2: no larger than the typical house's own change in energy per m2 between the two
// closest sizes of the runs, 30 and 35 m2, over one m2.
TEST_F(ShippedRatingTables, AreaAdjustmentIsPositiveAndWithoutAJumpAtEveryRatingArea) {
    std::map<int, std::map<double, double>> small; // climate: m2 (30, 35): MJ/m2
    for (const RecordedRun& run : recordedRuns())
        if (run.house == "typical" && run.area > 29.0 && run.area < 36.0)
            small[run.climate][run.area] = run.perArea;
    ASSERT_EQ(small.size(), static_cast<std::size_t>(kClimates));
    for (const auto& [climate, runs] : small) {
        SCOPED_TRACE("climate " + std::to_string(climate));
        ASSERT_EQ(runs.size(), 2u);
        const double steepest = std::abs(std::log(runs.rbegin()->second / runs.begin()->second)) /
                                (runs.rbegin()->first - runs.begin()->first);
        double previous = AreaAdjustment(tables_, climate, 10.0);
        for (double a = 10.0; a <= 2000.0; a += 1.0) {
            const double factor = AreaAdjustment(tables_, climate, a);
            ASSERT_TRUE(std::isfinite(factor) && factor > 0.0) << a << " m2: " << factor;
            ASSERT_NEAR(factor * AreaCorrection(tables_, climate, a), 1.0, 1e-12) << a << " m2: no fallback";
            const double held = a < 30.0 ? 30.0 : a > 600.0 ? 600.0 : a; // m2
            ASSERT_EQ(factor, AreaAdjustment(tables_, climate, held)) << a << " m2";
            ASSERT_LE(std::abs(std::log(factor / previous)), 2.0 * steepest) << a << " m2";
            previous = factor;
        }
    }
}

} // namespace
