// The calibration's area correction fitted to runs whose curve is known by hand, and the writing of
// the two tables, which refuses a runs file it cannot make sound tables from and then writes nothing.
#include "data/ratings/calibration_tables.h"
#include "data/ratings/star_bands.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace calibration;
using pelmora::CorrectionPolynomial;

// How far the correction may move against its runs between two turns: 1 % (in the logarithm).
constexpr double kAgainst = 0.01;

// The ratios of a house whose energy per m2 over that at the reference area follows `curve`, at the
// reference area and every size the calibration fits on.
std::vector<SizeRatio> sampled(const std::function<double(double)>& curve) {
    std::vector<SizeRatio> runs{{kReferenceArea, curve(kReferenceArea)}};
    for (double a : kFittedAreas) runs.push_back({a, curve(a)});
    return runs;
}

// 1 - 1.2e-3 (a - 200) + 1e-6 (a - 200)^2: a curve the table's polynomial holds exactly, falling over
// every rating area (its lowest point is at 800 m2).  By hand: 1 + 0.204 + 0.0289 = 1.2329 at 30 m2,
// 1 - 0.48 + 0.16 = 0.68 at 600 m2.
double quadratic(double a) {
    return 1.0 - 1.2e-3 * (a - 200.0) + 1e-6 * (a - 200.0) * (a - 200.0);
}

TEST(AreaCorrectionFit, ReproducesACurveThePolynomialCanHold) {
    const CorrectionFit fit = areaCorrection(sampled(quadratic), kAgainst);
    ASSERT_TRUE(fit.k) << fit.fault;
    EXPECT_NEAR(CorrectionPolynomial(*fit.k, 30.0), 1.2329, 1e-9);
    EXPECT_NEAR(CorrectionPolynomial(*fit.k, 600.0), 0.68, 1e-9);
    for (double a = kSmallestArea; a <= kLargestArea; a += 1.0)
        ASSERT_NEAR(CorrectionPolynomial(*fit.k, a), quadratic(a), 1e-9) << a << " m2";
}

// The star bands are defined by houses of the reference area, so a house of that area is adjusted by
// exactly nothing, whatever the runs: the polynomial as the modeller adds it up is 1 there, to the
// last bit.
TEST(AreaCorrectionFit, IsExactlyOneAtTheReferenceArea) {
    const struct {
        const char* name;
        std::function<double(double)> curve;
    } cases[] = {
        {"steepest warm climate's power law", [](double a) { return std::pow(a / 200.0, -0.55); }},
        {"median power law", [](double a) { return std::pow(a / 200.0, -0.24); }},
        {"rising power law", [](double a) { return std::pow(a / 200.0, 0.1); }},
        {"hand quadratic", quadratic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CorrectionFit fit = areaCorrection(sampled(c.curve), kAgainst);
        ASSERT_TRUE(fit.k) << fit.fault;
        EXPECT_EQ(CorrectionPolynomial(*fit.k, kReferenceArea), 1.0);
    }
}

// A turn where the runs turn is the house's own; a correction that rises where they fall throughout,
// or a value that is not positive, would adjust a larger house against its runs or not at all.
TEST(AreaCorrectionFit, TurnsOnlyWhereTheRunsTurnAndStaysPositive) {
    // 1 + 4e-6 ((a - 350)^2 - 150^2): lowest at 350 m2.
    const CorrectionFit valley = areaCorrection(
        sampled([](double a) { return 1.0 + 4e-6 * ((a - 350.0) * (a - 350.0) - 150.0 * 150.0); }), kAgainst);
    ASSERT_TRUE(valley.k) << valley.fault;
    EXPECT_LT(CorrectionPolynomial(*valley.k, 350.0), CorrectionPolynomial(*valley.k, 320.0));
    EXPECT_LT(CorrectionPolynomial(*valley.k, 350.0), CorrectionPolynomial(*valley.k, 380.0));

    // Falling throughout, steeply up to 100 m2 and gently after: a quintic overshoots the knee.
    const CorrectionFit knee =
        areaCorrection(sampled([](double a) { return 1.0 + 2.0 * std::exp(-(a - 30.0) / 12.0); }), kAgainst);
    EXPECT_FALSE(knee.k);
    EXPECT_NE(knee.fault.find("rises"), std::string::npos) << knee.fault;
    EXPECT_NE(knee.fault.find("where its runs fall"), std::string::npos) << knee.fault;

    // Falling by e every 40 m2: 4.5e-5 at 600 m2, which the polynomial follows below zero.
    const CorrectionFit steep =
        areaCorrection(sampled([](double a) { return std::exp(-(a - 200.0) / 40.0); }), kAgainst);
    EXPECT_FALSE(steep.k);
    EXPECT_NE(steep.fault.find("not a positive number"), std::string::npos) << steep.fault;

    EXPECT_FALSE(areaCorrection({{30, 1.5}, {100, 1.2}, {200, 1.0}, {600, 0.8}}, kAgainst).k)
        << "fewer sizes than terms";
    std::vector<SizeRatio> unmeasured = sampled(quadratic);
    unmeasured[3].ratio = 0.0;
    EXPECT_FALSE(areaCorrection(unmeasured, kAgainst).k) << "a size without energy";
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed tables are those the tool writes from the committed runs, byte for byte.
TEST(CalibrationTables, AreWrittenFromTheRecordedRuns) {
    const test_support::TemporaryFolder out("calibration_tables");
    const auto checks = writeTables(CALIBRATION_RUNS, out.path());
    EXPECT_EQ(checks.size(), static_cast<std::size_t>(kClimates));
    EXPECT_EQ(fileText(out / "STARS.TXT"), fileText(std::filesystem::path(CALIBRATED_TABLES) / "STARS.TXT"));
    EXPECT_EQ(fileText(out / "areacorrection.txt"),
              fileText(std::filesystem::path(CALIBRATED_TABLES) / "areacorrection.txt"));
}

// A runs file from which no sound tables can be made is refused with the climate and the fault named,
// and the tables already in the folder stay as they were.
TEST(CalibrationTables, RefuseARunsFileTheyCannotMakeSoundTablesFrom) {
    std::vector<std::string> lines;
    {
        std::ifstream in(CALIBRATION_RUNS);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // The line of `house` of `area` m2 (as drawn) in `climate`.
    const auto lineOf = [&](int climate, const char* house, double area) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::istringstream fields(lines[i]);
            int c = 0;
            std::string h;
            double a = 0.0;
            if (fields >> c >> h >> a && c == climate && h == house && std::abs(a - area) < 1.0) return i;
        }
        ADD_FAILURE() << "no " << house << " run of " << area << " m2 in climate " << climate;
        return std::size_t{0};
    };
    // Line i with its energy per m2 that of line `from` times `factor`.
    const auto scaled = [&](std::size_t i, std::size_t from, double factor) {
        RecordedRun run, source;
        std::istringstream(lines[i]) >> run.climate >> run.house >> run.area >> run.perArea;
        std::istringstream(lines[from]) >> source.climate >> source.house >> source.area >> source.perArea;
        run.perArea = source.perArea * factor;
        return runLine(run);
    };
    const struct {
        const char* damage;
        std::function<void(std::vector<std::string>&)> apply;
        const char* refusal;
    } cases[] = {
        {"a run left out",
         [&](auto& l) { l.erase(l.begin() + static_cast<long>(lineOf(12, "typical", 30.0))); },
         "climate 12: no run of the typical house of 30 m2"},
        {"a run recorded twice", [&](auto& l) { l.push_back(l[lineOf(40, "well", 200.0)]); },
         "climate 40: the well house of 200 m2 is recorded twice"},
        {"a run of no house of the calibration",
         [&](auto& l) { l.push_back("33 typical    65.00    120.000"); },
         "is of no house of the calibration"},
        {"a line that is not a run", [&](auto& l) { l.push_back("33 typical 65.00"); }, "is not a run"},
        {"a climate beyond the tables", [&](auto& l) { l.push_back("70 typical   200.00     50.000"); },
         "holds a run of climate 70"},
        {"the poorly insulated house below the typical",
         [&](auto& l) {
             l[lineOf(8, "poor", 200.0)] =
                 scaled(lineOf(8, "poor", 200.0), lineOf(8, "typical", 200.0), 0.99);
         },
         "climate 8: the reference houses' energies do not fall poor > typical > well"},
        {"a small typical house half as far again from its curve",
         [&](auto& l) {
             l[lineOf(64, "typical", 30.0)] =
                 scaled(lineOf(64, "typical", 30.0), lineOf(64, "typical", 30.0), 1.5);
         },
         "climate 64: the typical house of 30 m2 rates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const test_support::TemporaryFolder folder("calibration_refusal");
        std::vector<std::string> damaged = lines;
        c.apply(damaged);
        {
            std::ofstream runs(folder / "runs.txt");
            for (const std::string& line : damaged) runs << line << '\n';
            std::ofstream(folder / "STARS.TXT") << "earlier star bands\n";
            std::ofstream(folder / "areacorrection.txt") << "earlier correction\n";
        }
        try {
            writeTables(folder / "runs.txt", folder.path());
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
        EXPECT_EQ(fileText(folder / "STARS.TXT"), "earlier star bands\n");
        EXPECT_EQ(fileText(folder / "areacorrection.txt"), "earlier correction\n");
    }
}

} // namespace
