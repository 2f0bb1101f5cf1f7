// Simulation records: the energy file summed per zone, month and house, the rating area of the zones
// both heated and cooled, and the history of nine records that moves only after a complete read.
#include "modeller/results/simulation_records.h"

#include "modeller/results/rating_history.h"
#include "results_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace pelmora;
using namespace results_test;

class SimulationRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Climate 5: limits falling by 10 from 200 MJ/m2; area correction 1.25 everywhere.
        rateableClimate(tables, 5);
        tables.AreaCorrectionCoeffs(5, 6) = 0.25;
    }
    void writeEnergy(const std::vector<std::string>& rows) { folder.write("energy.txt", energyFile(rows)); }
    std::string store() {
        return modelErrorOf([&] { StoreSimulationRecord(*history, model, tables); });
    }

    TempFolder folder;
    HouseModel model;
    RatingTables tables;
    std::unique_ptr<SimulationHistory> history = std::make_unique<SimulationHistory>();
};

// A heated-only zone of 50 m2 and a heated and cooled zone of 80 m2: both zones' energies count, the
// rating area is 80 m2.
TEST_F(SimulationRecordsTest, HeatedOnlyZoneCountsInEnergyButNotInTheRatingArea) {
    makeHouse(model, folder.path(),
              {{"Living", 50.0, true, false, 0x0000FF}, {"Bed", 80.0, true, true, 0x00FF00}});
    writeEnergy({energyRow(1, 1, 1, {10.0, 0.0, 0.0, 20.0, 0.0, 0.0}),
                 energyRow(1, 1, 2, {5.5, 0.0, 0.0, 4.5, 0.0, 0.0}),
                 energyRow(7, 15, 14, {0.0, 3.0, 1.0, 0.0, 100.0, 6.0}),
                 energyRow(12, 31, 23, {1000.0, 0.0, 0.0, 2000.0, 0.0, 0.0})});
    ASSERT_EQ(store(), "no error");
    EXPECT_EQ(history->SimulationRecordCount, 1);
    // The file as read: heating 10 + 5.5 + 1000 and 20 + 4.5 + 2000; cooling only in July.
    auto read = std::make_unique<StarType>();
    ReadEnergyFile(*read, model);
    const StarType& e = *read;
    EXPECT_EQ(e.Name, "House_3");
    EXPECT_EQ(e.Zones, 2);
    EXPECT_EQ(e.ZoneName(2), "Bed");
    EXPECT_EQ(e.ZoneColour(1), 0x0000FF);
    EXPECT_TRUE(e.ZoneConditioned(1));
    EXPECT_NEAR(e.ZoneHeat(1), 1015.5, 1e-9);
    EXPECT_NEAR(e.ZoneHeat(2), 2024.5, 1e-9);
    EXPECT_NEAR(e.ZoneCoolS(2), 100.0, 1e-9);
    EXPECT_NEAR(e.ZoneCoolL(1), 1.0, 1e-9);
    EXPECT_NEAR(e.Heat, 3040.0, 1e-9);
    EXPECT_NEAR(e.CoolS, 103.0, 1e-9);
    EXPECT_NEAR(e.CoolL, 7.0, 1e-9);
    EXPECT_NEAR(e.Total, 3150.0, 1e-9);
    EXPECT_NEAR(e.ZoneMonthHeat(1, 1), 15.5, 1e-9);
    EXPECT_NEAR(e.ZoneMonthCoolS(2, 7), 100.0, 1e-9);

    // The record kept: rated on the energies read, with its figures as the rating history keeps them
    // (a half MJ to the even whole MJ: 1015.5 to 1016, 2024.5 to 2024, and the zone's total the sum of
    // its kept energies, 2024 + 100 + 6).
    const StarType& r = history->SimulationRecords(1);
    EXPECT_EQ(r.Name, "House_3");
    EXPECT_EQ(r.Climate, 5);
    EXPECT_EQ(r.Zones, 2);
    EXPECT_EQ(r.ZoneHeat(1), 1016.0);
    EXPECT_EQ(r.ZoneHeat(2), 2024.0);
    EXPECT_EQ(r.ZoneTotal(2), 2130.0);
    EXPECT_EQ(r.Total, 3150.0);
    EXPECT_NEAR(r.MonthHeat(1), 40.0, 1e-9);
    EXPECT_NEAR(r.MonthHeat(12), 3000.0, 1e-9);
    EXPECT_NEAR(r.MonthCoolL(7), 7.0, 1e-9);
    EXPECT_EQ(r.Area, 80.0);
    // 3150 / 80 = 39.4 MJ/m2: L17 = 40 is the highest limit at or above it, 8.5 stars.
    EXPECT_EQ(r.Stars, 8.5);
    // Zone 2 alone: 2130.5 / 80 = 26.6, L18 = 30 -> 9 stars; zone 1: 1019.5 / 50 = 20.4, L19 = 20 is
    // below it -> L18, 9 stars.
    EXPECT_EQ(r.ZoneStars(2), 9.0);
    EXPECT_EQ(r.ZoneStars(1), 9.0);
    EXPECT_NEAR(r.AreaAdjust, 0.8, 1e-15);
}

// Every row is the hour after the one before it, from 1 January hour 0: a row dated month 13 dropped
// its hour out of every month (the months summed to less than the year), a row of another date would
// count an hour twice or leave one out.  Each is refused naming the file and the line, and the history
// stays as it was.
TEST_F(SimulationRecordsTest, ARowDatedOutsideTheCalendarOrOutOfItsOrderIsRefused) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}});
    const std::vector<std::string> year = energyRowsInCalendar(8760, {1.0, 0.0, 0.0});
    struct Case {
        std::size_t row; // 0-based, of the row changed
        int month, day, hour;
        const char* says;
    };
    const Case cases[] = {
        {4000, 13, 1, 0, "the date month 13, day 1, hour 0 is not an hour of the calendar"},
        {0, 0, 1, 0, "the date month 0, day 1, hour 0 is not an hour of the calendar"},
        {1416, 2, 30, 0, "the date month 2, day 30, hour 0 is not an hour of the calendar"},
        {30, 2, 6, 24, "the date month 2, day 6, hour 24 is not an hour of the calendar"},
        {100, 1, 5, 3, "5 January hour 3 does not follow 5 January hour 3"},
        {0, 1, 1, 1, "the first record is 1 January hour 1, not 1 January hour 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> rows = year;
        rows[c.row] = energyRow(c.month, c.day, c.hour, {1.0, 0.0, 0.0});
        folder.write("energy.txt", energyFileOfRows(rows));
        const std::string error = store();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(error.ends_with("energy.txt, line " + std::to_string(c.row + 6))) << error;
        EXPECT_EQ(history->SimulationRecordCount, 0);
    }
    // The year as the engine writes it: its months sum to the year.
    folder.write("energy.txt", energyFileOfRows(year));
    ASSERT_EQ(store(), "no error");
    const StarType& r = history->SimulationRecords(1);
    EXPECT_EQ(r.Heat, 8760.0);
    double months = 0.0;
    for (int m = 1; m <= kMonths; ++m) months += r.MonthHeat(m);
    EXPECT_EQ(months, 8760.0);
    EXPECT_EQ(r.MonthHeat(2), 28 * 24.0);
}

TEST_F(SimulationRecordsTest, HouseWithoutConditionedZonesNeedsNoEnergyFileAndHasNoRating) {
    makeHouse(model, folder.path(), {{"Living", 100.0, false, false}, {"Bed", 20.0, false, false}});
    ASSERT_EQ(store(), "no error") << "the engine writes no energy file for such a house";
    const StarType& r = history->SimulationRecords(1);
    EXPECT_EQ(r.Total, 0.0);
    EXPECT_EQ(r.Area, 0.0);
    EXPECT_EQ(r.Stars, kNoRating);
    EXPECT_EQ(r.ZoneStars(1), kNoRating);
    EXPECT_FALSE(r.ZoneConditioned(2));
    EXPECT_EQ(r.AreaAdjust, 1.0);
}

TEST_F(SimulationRecordsTest, OnlyConditionedZonesHaveColumns) {
    // Zone 2 is free running: the second triple of each row belongs to zone 3.
    makeHouse(model, folder.path(),
              {{"A", 10.0, true, true}, {"Hall", 5.0, false, false}, {"C", 10.0, true, true}});
    writeEnergy({energyRow(3, 1, 1, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})});
    ASSERT_EQ(store(), "no error");
    const StarType& r = history->SimulationRecords(1);
    EXPECT_EQ(r.ZoneHeat(2), 0.0);
    EXPECT_EQ(r.ZoneHeat(3), 4.0);
    EXPECT_EQ(r.ZoneCoolL(3), 6.0);
    EXPECT_EQ(r.ZoneStars(2), kNoRating);
}

TEST_F(SimulationRecordsTest, TenthRunDropsTheOldestAndKeepsNine) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}});
    for (int run = 1; run <= 10; ++run) {
        model.RunNumber = run;
        writeEnergy({energyRow(1, 1, 1, {static_cast<double>(run), 0.0, 0.0})});
        ASSERT_EQ(store(), "no error");
    }
    EXPECT_EQ(history->SimulationRecordCount, 9);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(history->SimulationRecords(k).Name, "House_" + std::to_string(11 - k));
        EXPECT_EQ(history->SimulationRecords(k).Heat, 11.0 - k);
    }
}

TEST_F(SimulationRecordsTest, FailedReadLeavesTheHistoryAsItWas) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}, {"Bed", 50.0, false, true}});
    writeEnergy({energyRow(1, 1, 1, {1.0, 0.0, 0.0, 2.0, 0.0, 0.0})});
    ASSERT_EQ(store(), "no error");
    model.RunNumber = 4;
    const struct {
        const char* energy; // nullptr: no file
        const char* fault;
    } cases[] = {
        {nullptr, "File not found"},
        {"    1   1    2      1.0      0.0      0.0      x.0      0.0      0.0", "Invalid numeric format"},
        {"    1   1    2      1.0      0.0      0.0      2.0", "Unexpected end"},
        {"    1   1    2*********      0.0      0.0      2.0      0.0      0.0", "Invalid numeric format"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder.path() / "energy.txt");
        if (c.energy) writeEnergy({energyRow(1, 1, 1, {1.0, 0.0, 0.0, 2.0, 0.0, 0.0}), c.energy});
        const std::string error = store();
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find(c.energy ? "/energy.txt" : "/ENERGY.TXT"), std::string::npos)
            << "names the file: " << error;
        EXPECT_EQ(history->SimulationRecordCount, 1);
        EXPECT_EQ(history->SimulationRecords(1).Name, "House_3");
        EXPECT_EQ(history->SimulationRecords(1).Total, 3.0);
        EXPECT_EQ(history->SimulationRecords(2).Name, "") << "nothing moved down";
    }
}

// The star bands rate a year's energy: a file of a run stopped after a day, a month or half a year
// (24, 744 and 4344 rows), cut an hour short, an hour long or of two years is refused, naming the file
// and where it ends, and the history stays as it was.
TEST_F(SimulationRecordsTest, ARatingNeedsExactlyTheRowsOfTheYear) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}});
    const struct {
        int rows;
        const char* says;
    } cases[] = {
        {24, "holds 24 hourly rows, the last for 1 January hour 23"},
        {744, "holds 744 hourly rows, the last for 31 January hour 23"},
        {4344, "holds 4344 hourly rows, the last for 30 June hour 23"},
        {8759, "holds 8759 hourly rows, the last for 31 December hour 22"},
        {8761, "1 January hour 0 follows 31 December hour 23, the end of the year"},
        {17520, "1 January hour 0 follows 31 December hour 23, the end of the year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        folder.write("energy.txt", energyFileOfRows(energyRowsInCalendar(c.rows, {1.0, 0.0, 0.0})));
        const std::string error = store();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("energy.txt"), std::string::npos) << error;
        EXPECT_EQ(history->SimulationRecordCount, 0);
    }
    folder.write("energy.txt", energyFileOfRows(energyRowsInCalendar(8760, {1.0, 0.0, 0.0})));
    ASSERT_EQ(store(), "no error");
    EXPECT_EQ(history->SimulationRecords(1).Heat, 8760.0) << "1 MJ in each hour";
}

// Each value of a row, after a blank: the month, day and hour, then the zones' values as written.
std::string rowOf(const std::vector<std::string>& values, int hour) {
    std::string row = "    1   1    " + std::to_string(hour);
    for (const std::string& v : values) row += " " + v;
    return row;
}

// The engine writes an hourly value in nine characters with one decimal and never below 0: a value it
// cannot have written (one hour's heating of -5000 MJ rated a house 1.5 stars instead of 1, one of
// 1E300 rated it 0) is refused naming its line, and the history stays as it was.
TEST_F(SimulationRecordsTest, AnHourlyValueTheEngineCannotWriteIsRefusedNamingItsLine) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}, {"Bed", 50.0, true, true}});
    const std::vector<std::string> good{"1.0", "0.0", "0.0", "2.0", "0.0", "0.0"};
    const struct {
        std::size_t at;
        const char* value;
        const char* says;
    } cases[] = {
        {0, "-5000.0", "the heating of zone 1: the hourly energy -5000 outside 0 to 999999.9 MJ"},
        {4, "1E300", "the sensible cooling of zone 2: the hourly energy 1e+300 outside 0 to 999999.9 MJ"},
        {2, "1000000.0", "the latent cooling of zone 1: the hourly energy 1e+06 outside 0 to 999999.9 MJ"},
        {5, "-0.1", "the latent cooling of zone 2: the hourly energy -0.1 outside"},
        {3, "inf", "Invalid numeric format"},
        {1, "nan", "Invalid numeric format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> values = good;
        values[c.at] = c.value;
        writeEnergy({rowOf(good, 0), rowOf(values, 1)});
        const std::string error = store();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(error.ends_with("energy.txt, line 7")) << "the second hourly row: " << error;
        EXPECT_EQ(history->SimulationRecordCount, 0);
    }
    // The largest value the engine writes is an hour's energy.
    writeEnergy({rowOf(good, 0), rowOf(std::vector<std::string>(6, "999999.9"), 1)});
    ASSERT_EQ(store(), "no error");
    // 1 + 2 + 2 x 999 999.9 = 2 000 002.8 MJ, kept to the whole MJ.
    EXPECT_EQ(history->SimulationRecords(1).Heat, 2000003.0);
}

// A row holds its date and three values for each zone the header counts, and the header counts the
// zones of the house that are heated or cooled.  A row with a value more than that (taken, it was
// dropped unread), a header that counts one zone where the rows and the house hold two, or three where
// they hold two, is refused naming the line; the history stays as it was.  Where the rows hold more
// from the first on, the header's count is short of them, and its line 2 is named.
TEST_F(SimulationRecordsTest, AnEnergyFileHoldsExactlyTheValuesItsHeaderCounts) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}, {"Bed", 50.0, true, true}});
    const std::vector<double> two{1.0, 0.0, 0.0, 2.0, 0.0, 0.0};
    const std::string good = energyFile({energyRow(1, 1, 0, two)});
    const auto header = [&](const char* count) {
        std::string text = good;
        text.replace(text.find("zones =   2"), 11, count);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        const char* says;
        int line;
    } cases[] = {
        {"a seventh value",
         energyFile({energyRow(1, 1, 0, two), energyRow(1, 1, 1, {1.0, 0.0, 0.0, 2.0, 0.0, 0.0, 3.0})}),
         "the row holds \"3.0\" after the latent cooling of zone 2, the last of its 2 heated or cooled zones",
         7},
        {"a seventh value from the first row on",
         energyFile({energyRow(1, 1, 0, {1.0, 0.0, 0.0, 2.0, 0.0, 0.0, 3.0}), energyRow(1, 1, 1, two)}),
         "the header counts 2 conditioned zones, short of the first row, line 6, which holds \"3.0\" after "
         "the "
         "latent cooling of zone 2",
         2},
        {"text after the values", energyFile({energyRow(1, 1, 0, two), energyRow(1, 1, 1, two) + " MJ"}),
         "the row holds \"MJ\" after the latent cooling of zone 2", 7},
        {"a header of one zone", header("zones =   1"),
         "the header counts 1 conditioned zone, where the house has 2 heated or cooled zones", 2},
        {"a header of three zones", header("zones =   3"),
         "the header counts 3 conditioned zones, where the house has 2", 2},
        {"a header without its count", header("zones = two"), "the header counts no conditioned zones", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("energy.txt", c.text);
        const std::string error = store();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(error.ends_with("energy.txt, line " + std::to_string(c.line))) << error;
        EXPECT_EQ(history->SimulationRecordCount, 0);
    }
    folder.write("energy.txt", good);
    EXPECT_EQ(store(), "no error");
}

// Every rating the energy reader takes can be kept: a year of one zone at the largest hourly value in
// every column reads back from the rating history; and so does the largest record the reader can give
// at all, 100 zones at that value every hour, the whole year booked to one month.
TEST_F(SimulationRecordsTest, TheLargestRatingTheEnergyReaderTakesIsKeptAndReadBack) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}});
    folder.write("Data/keep", "");
    folder.write("energy.txt", energyFileOfRows(energyRowsInCalendar(8760, {999999.9, 999999.9, 999999.9})));
    ASSERT_EQ(store(), "no error");
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    auto restored = std::make_unique<SimulationHistory>();
    ASSERT_EQ(modelErrorOf([&] { ReadPastRatings(*restored, folder.path()); }), "no error");
    const double year = 8760 * 999999.9; // 8 759 999 124 MJ
    EXPECT_NEAR(restored->SimulationRecords(1).Heat, year, 0.5);
    EXPECT_NEAR(restored->SimulationRecords(1).Total, 3 * year, 1.5);
    EXPECT_NEAR(restored->SimulationRecords(1).ZoneMonthCoolL(1, 1), 744 * 999999.9, 0.05); // January

    StarType& r = pushRecord(*history);
    r.Name = "Largest_1";
    r.Zones = kMaxZones;
    for (int z = 1; z <= kMaxZones; ++z) {
        r.ZoneHeat(z) = r.ZoneCoolS(z) = r.ZoneCoolL(z) = year;
        r.ZoneMonthHeat(z, 1) = r.ZoneMonthCoolS(z, 1) = r.ZoneMonthCoolL(z, 1) = year;
        r.ZoneArea(z) = 10020.01; // the plan's 100.1 m square
        r.ZoneStars(z) = 0.0;
    }
    r.Heat = r.CoolS = r.CoolL = kMaxZones * year;
    SumMonthlyTotals(r);
    r.Area = kMaxZones * 10020.01;
    r.Stars = 0.0;
    EXPECT_EQ(KeepingFault(r), "");
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    ASSERT_EQ(modelErrorOf([&] { ReadPastRatings(*restored, folder.path()); }), "no error");
    EXPECT_NEAR(restored->SimulationRecords(1).Total, 3 * kMaxZones * year, 3.0);
    EXPECT_NEAR(restored->SimulationRecords(1).MonthHeat(1), kMaxZones * year, 0.5);
}

// A house is rated on its energies as the rating history keeps them (whole MJ, the total the sum of
// the kept parts): at the reference area, where the adjustment is 1, its stars and its adjusted stars
// are one rating, even where the exact and the kept total lie either side of a band's limit.  The
// house's and the zone's stars alike.
TEST_F(SimulationRecordsTest, StarsAndAdjustedStarsRateTheEnergiesAsKept) {
    tables.AreaCorrectionCoeffs(5, 6) = 0.0; // no adjustment at any area
    struct Case {
        double heat, coolS, coolL; // MJ over the year, in one hour each
        const char* name;
    };
    const Case cases[] = {
        {9999.9, 0.1, 0.3, "10 000.3 exactly, 10 000 kept: on the 50 MJ/m2 limit"},
        {19999.6, 19999.6, 0.6, "39 999.8 exactly, 40 001 kept: past the 200 MJ/m2 limit"},
        {15000.4, 4999.5, 0.4, "20 000.3 exactly, 20 000 kept: on the 100 MJ/m2 limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history = std::make_unique<SimulationHistory>();
        makeHouse(model, folder.path(), {{"Living", 200.0, true, true}});
        writeEnergy({energyRow(1, 1, 1, {c.heat, 0.0, 0.0}), energyRow(1, 1, 2, {0.0, c.coolS, 0.0}),
                     energyRow(1, 1, 3, {0.0, 0.0, c.coolL})});
        ASSERT_EQ(store(), "no error");
        const StarType& r = history->SimulationRecords(1);
        EXPECT_EQ(r.Total, std::nearbyint(c.heat) + std::nearbyint(c.coolS) + std::nearbyint(c.coolL));
        // The limits fall by 10 MJ/m2 from 200 for 0.5 stars: the highest at or above the kept MJ/m2.
        const double perArea = r.Total / 200.0;
        const double expected = perArea > 200.0 ? 0.0 : 0.5 * (1 + std::floor((200.0 - perArea) / 10.0));
        EXPECT_EQ(r.Stars, expected);
        EXPECT_EQ(r.ZoneStars(1), expected);
        EXPECT_EQ(AdjustedStarRating(tables, r), r.Stars);
    }
}

TEST(ClimateNumber, CharactersSevenAndEightOfTheClimateFileName) {
    EXPECT_EQ(climateNumber("climat05.TXT"), 5);
    EXPECT_EQ(climateNumber("climat69.TXT"), 69);
    EXPECT_EQ(climateNumber(""), 0);
    EXPECT_EQ(climateNumber("climatXY.TXT"), 0);
    EXPECT_EQ(climateNumber("climat-5.TXT"), 0) << "no climate has a negative number";
}

} // namespace
