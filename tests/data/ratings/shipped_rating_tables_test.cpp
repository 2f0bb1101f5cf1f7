// The shipped star band and area correction tables, read as the modeller reads them, against the
// record of the engine runs they were calibrated from.
#include "modeller/results/star_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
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

// Over the areas it was fitted on (beyond them it is held, so its slope is 0 there).
TEST_F(ShippedRatingTables, AreaCorrectionIsPositiveAndSmoothOverHouseSizes) {
    for (int c = 1; c <= kClimates; ++c) {
        double previousSlope = 0.0; // per m2
        for (double a = 30.0; a + 5.0 <= 600.0; a += 5.0) {
            const double value = AreaCorrection(tables_, c, a);
            ASSERT_GT(value, 0.0) << "climate " << c << " at " << a << " m2";
            ASSERT_LT(value, 5.0) << "climate " << c << " at " << a << " m2";
            const double slope = (AreaCorrection(tables_, c, a + 5.0) - value) / 5.0;
            // No turn and no kink: the slope keeps its sign and changes little from step to step.
            if (a > 30.0) {
                EXPECT_GE(slope * previousSlope, -1e-12) << "climate " << c << " turns at " << a << " m2";
                EXPECT_LT(std::abs(slope - previousSlope), 2e-3) << "climate " << c << " at " << a << " m2";
            }
            previousSlope = slope;
        }
        EXPECT_NEAR(AreaCorrection(tables_, c, 200.0), 1.0, 0.1) << "climate " << c;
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

// Each limit of the three reference houses is written so that the house that defines it rates the
// stars it defines (a limit earns its stars at the limit itself), and no further than the table's
// hundredth above it: the house rated 0.02 MJ/m2 worse earns half a star less.
TEST_F(ShippedRatingTables, EveryDefiningHouseRatesTheStarsItDefines) {
    const std::map<std::string, double> defines{{"poor", 1.5}, {"typical", 5.0}, {"well", 8.0}}; // stars
    int rated = 0;
    for (const RecordedRun& run : recordedRuns()) {
        if (!atReferenceArea(run)) continue;
        SCOPED_TRACE("climate " + std::to_string(run.climate) + " " + run.house);
        const double stars = defines.at(run.house);
        EXPECT_EQ(StarRating(tables_, run.climate, run.area, run.perArea * run.area), stars);
        EXPECT_EQ(StarRating(tables_, run.climate, run.area, (run.perArea + 0.02) * run.area), stars - 0.5);
        ++rated;
    }
    EXPECT_EQ(rated, 3 * kClimates);
}

// The size rule of the calibration: the typical house's energy per m2 at its other sizes over that at
// 200 m2, fitted with (a / 200)^n by least squares in logarithms.  The exponent of each climate.
std::map<int, double> sizeRuleExponents() {
    std::map<int, double> reference; // climate: MJ/m2 of the typical house at 200 m2
    for (const RecordedRun& run : recordedRuns())
        if (run.house == "typical" && atReferenceArea(run)) reference[run.climate] = run.perArea;
    std::map<int, std::pair<double, double>> sums; // climate: sum of x ln(ratio), sum of x^2
    for (const RecordedRun& run : recordedRuns()) {
        if (run.house != "typical" || atReferenceArea(run)) continue;
        const double x = std::log(run.area / 200.0);
        sums[run.climate].first += x * std::log(run.perArea / reference.at(run.climate));
        sums[run.climate].second += x * x;
    }
    std::map<int, double> exponents;
    for (const auto& [climate, s] : sums) exponents[climate] = s.first / s.second;
    return exponents;
}

// Every rating area the modeller holds gets an adjustment that is a positive number, moves with the
// area without a jump and in the direction of the size rule, and follows the rule.  The correction is
// a fifth-degree polynomial fitted to the rule over 30-600 m2 and held at its value at the nearer end
// outside them: within them it follows the rule to 0.2 |n| in the logarithm (a polynomial follows a
// power law over a 20:1 range only so far; the fit departs most at the ends, by at most 0.16 |n|,
// 0.085 in the steepest climate, n = -0.55, half of one of its half-star bands), and beyond them it
// departs by the rule's own change from the nearer end, |n| ln(30 / a) or |n| ln(a / 600).  Between
// two whole m2 the adjustment changes by no more than the rule does at the smallest fitted area.
TEST_F(ShippedRatingTables, AreaAdjustmentFollowsTheSizeRuleAtEveryRatingArea) {
    const auto exponents = sizeRuleExponents();
    ASSERT_EQ(exponents.size(), static_cast<std::size_t>(kClimates));
    for (const auto& [climate, n] : exponents) {
        SCOPED_TRACE("climate " + std::to_string(climate) + ", n = " + std::to_string(n));
        const double steepestStep = std::abs(n) * std::log(31.0 / 30.0) + 1e-12;
        double previous = AreaAdjustment(tables_, climate, 10.0);
        for (double a = 10.0; a <= 2000.0; a += 1.0) {
            const double factor = AreaAdjustment(tables_, climate, a);
            ASSERT_TRUE(std::isfinite(factor) && factor > 0.0) << a << " m2: " << factor;
            ASSERT_NEAR(factor * AreaCorrection(tables_, climate, a), 1.0, 1e-12) << a << " m2: no fallback";
            const double departure = std::log(1.0 / factor) - n * std::log(a / 200.0);
            const double beyond = std::log(std::max({1.0, 30.0 / a, a / 600.0}));
            ASSERT_LE(std::abs(departure), std::abs(n) * (0.2 + beyond) + 1e-9) << a << " m2";
            ASSERT_LE(std::abs(std::log(factor / previous)), steepestStep) << a << " m2";
            // The factor falls where the rule's correction rises (n > 0), and rises where it falls.
            ASSERT_LE((factor - previous) * n, 1e-15) << a << " m2";
            previous = factor;
        }
    }
}

// The correction follows the typical house's energy per m2 at its other sizes, relative to the
// reference size.
TEST_F(ShippedRatingTables, AreaCorrectionFollowsTheTypicalHouseAtOtherSizes) {
    std::map<int, double> reference; // climate: MJ/m2 of the typical house at 200 m2
    for (const RecordedRun& run : recordedRuns())
        if (run.house == "typical" && atReferenceArea(run)) reference[run.climate] = run.perArea;
    int compared = 0;
    for (const RecordedRun& run : recordedRuns()) {
        if (run.house != "typical" || atReferenceArea(run)) continue;
        const double measured = run.perArea / reference.at(run.climate);
        EXPECT_NEAR(AreaCorrection(tables_, run.climate, run.area), measured, 0.1)
            << "climate " << run.climate << " at " << run.area << " m2";
        ++compared;
    }
    EXPECT_EQ(compared, 2 * kClimates);
}

} // namespace
