// The rating history file: its fixed lines against a golden file, the round trip with the file's
// rounding, the nine-record limit, and faulty files that leave the history in memory as it was.
#include "modeller/results/rating_history.h"

#include "common/text_values.h"
#include "results_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace pelmora;
using namespace results_test;

// Reads the whole file in binary mode, so CR LF line ends reach the caller unchanged; the golden
// and byte-for-byte comparisons below depend on that.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The record of the golden file: one zone "Living" with the house's own energies.
void fillGoldenRecord(StarType& r) {
    r.Name = "House_3";
    r.Zones = 1;
    r.Climate = 5;
    // Kept in the file to the whole MJ, so the round trip reads 1234.4 back as 1234.
    r.Heat = 1234.4;
    r.CoolS = 567.5; // a half: written 568, to the even neighbour
    r.CoolL = 88.5;  // written 88
    r.Total = 0.0;   // set from the parts when written
    r.Area = 80.0;
    r.Stars = 3.5;
    r.AreaAdjust = 0.8;
    r.ZoneName(1) = "Living";
    r.ZoneArea(1) = 80.0;
    r.ZoneColour(1) = 0x0080FF;
    r.ZoneHeat(1) = 1234.4;
    r.ZoneCoolS(1) = 567.5;
    r.ZoneCoolL(1) = 88.5;
    r.ZoneStars(1) = 3.5;
    r.ZoneConditioned(1) = true;
    // Months keep one decimal in the file, so 617.2 is written as it stands; months not set here
    // keep whatever StarType holds.
    r.MonthHeat(1) = 617.2;
    r.MonthHeat(6) = 0.25; // written 0.2, to the even neighbour
    r.MonthHeat(12) = 617.2;
    r.MonthCoolS(7) = 567.5;
    r.MonthCoolL(7) = 88.5;
    // Zone 1 gets the house's month energies, so the one zone's months agree with the house's in
    // the golden file.
    for (int m = 1; m <= kMonths; ++m) {
        r.ZoneMonthHeat(1, m) = r.MonthHeat(m);
        r.ZoneMonthCoolS(1, m) = r.MonthCoolS(m);
        r.ZoneMonthCoolL(1, m) = r.MonthCoolL(m);
    }
}

// Each test gets its own temporary folder with a Data folder, where the history lives as
// Data/PASTRATE.TXT; read() returns the reader's error text, or "no error", so a refused file can
// be checked by its message.
class RatingHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(folder.path() / "Data"); }
    std::string read(SimulationHistory& into) {
        return modelErrorOf([&] { ReadPastRatings(into, folder.path()); });
    }
    TempFolder folder;
    // Starts empty for each test; records are numbered from 1, and each test sets
    // SimulationRecordCount itself before filling them.
    std::unique_ptr<SimulationHistory> history = std::make_unique<SimulationHistory>();
};

// The per-line comparison names the first line that differs, and the whole-text comparison after
// it also covers the line ends.
TEST_F(RatingHistoryTest, OneRecordIsWrittenLineForLineAsTheGoldenFile) {
    history->SimulationRecordCount = 1;
    fillGoldenRecord(history->SimulationRecords(1));
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    // TEST_SOURCE_DIR is the test's source folder, where the golden file lies.
    const std::string golden = fileText(std::filesystem::path(TEST_SOURCE_DIR) / "one_record_history.txt");
    const std::string written = fileText(folder.path() / "Data" / "PASTRATE.TXT");
    const auto goldenLines = common::splitLines(golden);
    const auto writtenLines = common::splitLines(written);
    ASSERT_EQ(writtenLines.size(), goldenLines.size());
    for (std::size_t i = 0; i < goldenLines.size(); ++i)
        EXPECT_EQ(writtenLines[i], goldenLines[i]) << "line " << i + 1;
    EXPECT_EQ(written, golden) << "CR LF line ends";
    // The writer works the total from the parts in memory: 1234.4 + 567.5 + 88.5 = 1890.4 MJ, for
    // the house and for its one zone alike.
    EXPECT_NEAR(history->SimulationRecords(1).Total, 1890.4, 1e-9) << "the total is set when written";
    EXPECT_NEAR(history->SimulationRecords(1).ZoneTotal(1), 1890.4, 1e-9);
}

// One count line, 25 lines for the record and 23 for each zone: with two zones that is 1 + 25 + 2
// x 23 = 72 lines.
TEST_F(RatingHistoryTest, RecordHasTwentyFiveLinesAndTwentyThreePerZone) {
    history->SimulationRecordCount = 1;
    StarType& r = history->SimulationRecords(1);
    fillGoldenRecord(r);
    r.Zones = 2;
    r.ZoneName(2) = "Bed";
    EXPECT_EQ(common::splitLines(pastRatingsText(*history)).size(), 72u);
}

// A value too wide for its field is written whole and reads back: a month's energy of 1E12 MJ, an
// area adjustment of 12.5 and a zone name of twenty characters.
TEST_F(RatingHistoryTest, ValueWiderThanItsFieldIsWrittenWhole) {
    history->SimulationRecordCount = 1;
    StarType& r = history->SimulationRecords(1);
    fillGoldenRecord(r);
    r.AreaAdjust = 12.5;
    r.MonthHeat(1) = 1e12;
    r.ZoneName(1) = "A zone name of twenty";
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    const auto lines = common::splitLines(fileText(folder.path() / "Data" / "PASTRATE.TXT"));
    EXPECT_EQ(lines[10], "12.50 Area Adjustment");
    EXPECT_EQ(lines[12], "     0.0       0.0  1000000000000.0         1");
    EXPECT_EQ(lines[25], "A zone name of twenty");
    auto restored = std::make_unique<SimulationHistory>();
    ASSERT_EQ(read(*restored), "no error");
    // Compared exactly: 1E12 is written as 1000000000000.0 and reads back as the same double.
    EXPECT_EQ(restored->SimulationRecords(1).MonthHeat(1), 1e12);
    EXPECT_DOUBLE_EQ(restored->SimulationRecords(1).AreaAdjust, 12.5);
    EXPECT_EQ(restored->SimulationRecords(1).ZoneName(1), "A zone name of twenty");
}

// What the reader would refuse is never written: the whole file is refused before anything is
// replaced, naming the record and the value, and the kept file stays as it was.
TEST_F(RatingHistoryTest, ValueTheReaderRefusesIsNeverWrittenAndTheOldFileStays) {
    // A good file is written first; every refused write below must leave these bytes as they are.
    history->SimulationRecordCount = 1;
    fillGoldenRecord(history->SimulationRecords(1));
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    const std::string kept = fileText(folder.path() / "Data" / "PASTRATE.TXT");
    // Each case spoils one value and gives the part of the error that names it. Where heating and
    // sensible cooling are both 1E308, their sum would pass the largest double, yet the heating
    // line itself, outside 0 to 1E12 MJ, is the one named.
    const struct {
        const char* what;
        std::function<void(StarType&)> spoil;
        const char* named;
    } cases[] = {
        {"a total past the largest double", [](StarType& r) { r.Heat = r.CoolS = 1e308; },
         "its House Heating, MJ: the energy 1e+308 outside 0 to 1e+12 MJ"},
        {"a zone's energy that is no number", [](StarType& r) { r.ZoneCoolL(1) = std::nan(""); },
         "its Zone Cooling Latent, MJ: the energy nan outside"},
        {"a month's energy past the largest double", [](StarType& r) { r.MonthHeat(3) = HUGE_VAL; },
         "its energy of month 3: the energy inf outside"},
        {"a month of -870.6 MJ", [](StarType& r) { r.MonthHeat(3) = -870.6; },
         "its energy of month 3: the energy -870.6 outside 0 to 1e+12 MJ"},
        {"a zone's energy of 301 digits", [](StarType& r) { r.ZoneHeat(1) = 1e300; },
         "its Zone Heating, MJ: the energy 1e+300 outside"},
        {"a house area of -80", [](StarType& r) { r.Area = -80.0; },
         "its House Total Area: the house area -80 outside 0 to 1.1e+06 m2"},
        {"a zone area of 1E300", [](StarType& r) { r.ZoneArea(1) = 1e300; },
         "its Zone Area: the zone area 1e+300 outside 0 to 11000 m2"},
        {"an adjustment of -5", [](StarType& r) { r.AreaAdjust = -5.0; },
         "its Area Adjustment: the area adjustment -5 outside"},
        {"a star rating off the scale", [](StarType& r) { r.ZoneStars(1) = 3.7; },
         "its Zone Star Rating: the star rating 3.7 lies off the rating scale"},
        {"a climate number of 100", [](StarType& r) { r.Climate = 100; },
         "its Climate Number: the climate number 100 outside 0 to 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With two records, refusing record 1 must stop the whole file from being written, not
        // just skip that record.
        history->SimulationRecordCount = 2;
        // Reset first: fillGoldenRecord leaves some fields untouched, month 3's heating among
        // them, so an earlier case's spoiled value would otherwise carry into this one.
        history->SimulationRecords(1) = StarType{};
        fillGoldenRecord(history->SimulationRecords(1));
        c.spoil(history->SimulationRecords(1));
        const std::string error = modelErrorOf([&] { WritePastRatings(*history, folder.path()); });
        EXPECT_NE(error.find("The rating of \"House_3\" cannot be kept in Data/PASTRATE.TXT"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // KeepingFault on the record alone gives the very text the writer raised, so the writer's
        // refusal comes from that record's check.
        EXPECT_EQ(KeepingFault(history->SimulationRecords(1)), error) << "the record alone is refused alike";
        EXPECT_EQ(fileText(folder.path() / "Data" / "PASTRATE.TXT"), kept);
    }
}

// Every record the reader takes is written back readable: a heating of 1E12 MJ with 656 MJ of cooling
// is written with the total 1000000000656, and figures at the ends of their ranges (each energy 1E12
// MJ, their total 3E12, the largest areas, an adjustment of 0) read back as they were.
TEST_F(RatingHistoryTest, EveryRecordTheReaderTakesIsWrittenBackReadable) {
    const std::string golden = fileText(std::filesystem::path(TEST_SOURCE_DIR) / "one_record_history.txt");
    std::string text = golden;
    // Replaces the first place where `from` stands in the text.
    const auto replace = [&text](std::string_view from, std::string_view to) {
        text.replace(text.find(from), from.size(), to);
    };
    // Both replacements keep the fifteen-character field, so only the value changes.
    replace("           1234 House Heating", "  1000000000000 House Heating");
    replace("           1234 Zone Heating", "  1000000000000 Zone Heating");
    folder.write("Data/PASTRATE.TXT", text);
    ASSERT_EQ(read(*history), "no error");
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    EXPECT_NE(fileText(folder.path() / "Data" / "PASTRATE.TXT").find("  1000000000656 House Energy Total"),
              std::string::npos);
    auto restored = std::make_unique<SimulationHistory>();
    ASSERT_EQ(read(*restored), "no error");
    EXPECT_EQ(restored->SimulationRecords(1).Total, 1000000000656.0);

    StarType& r = history->SimulationRecords(1);
    // All three energies at 1E12 give a total of 3E12, the top of the range the reader takes for
    // totals.
    r.Heat = r.CoolS = r.CoolL = 1e12;
    r.ZoneHeat(1) = r.ZoneCoolS(1) = r.ZoneCoolL(1) = 1e12;
    r.MonthHeat(1) = r.ZoneMonthCoolL(1, 12) = 1e12;
    // 1.1E6 m2 and 11000 m2 are the tops of the house and zone area ranges named in the writer's
    // faults.
    r.Area = 1100000.0;
    r.ZoneArea(1) = 11000.0;
    r.AreaAdjust = 0.0;
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    ASSERT_EQ(read(*restored), "no error");
    const StarType& back = restored->SimulationRecords(1);
    EXPECT_EQ(back.Total, 3e12);
    EXPECT_EQ(back.ZoneTotal(1), 3e12);
    EXPECT_EQ(back.MonthHeat(1), 1e12);
    EXPECT_EQ(back.ZoneMonthCoolL(1, 12), 1e12);
    EXPECT_EQ(back.Area, 1100000.0);
    EXPECT_EQ(back.ZoneArea(1), 11000.0);
    EXPECT_EQ(back.AreaAdjust, 0.0);
    // What was read back at the ends of the ranges must itself be writable again.
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*restored, folder.path()); }), "no error");
}

// Record 2 differs from record 1 in its name, a second unconditioned zone, no rating and an
// adjustment of 0.876, so each of these is checked after the file's rounding.
TEST_F(RatingHistoryTest, RoundTripKeepsTheFilesRoundedValuesAndNames) {
    history->SimulationRecordCount = 2;
    fillGoldenRecord(history->SimulationRecords(1));
    StarType& older = history->SimulationRecords(2);
    fillGoldenRecord(older);
    older.Name = "Old house_1";
    older.Zones = 2;
    older.ZoneName(2) = "Bed 2";
    // Areas keep two decimals: 12.346 is written and read as 12.35.
    older.ZoneArea(2) = 12.346;
    older.ZoneConditioned(2) = false;
    older.Stars = kNoRating;
    older.AreaAdjust = 0.876;
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");

    auto restored = std::make_unique<SimulationHistory>();
    // Set to true before reading, so the FALSE in the file is seen to clear it rather than leave a
    // default.
    restored->SimulationRecords(2).ZoneConditioned(2) = true;
    ASSERT_EQ(read(*restored), "no error");
    EXPECT_EQ(restored->SimulationRecordCount, 2);
    const StarType& a = restored->SimulationRecords(1);
    EXPECT_EQ(a.Name, "House_3");
    EXPECT_EQ(a.Zones, 1);
    EXPECT_EQ(a.Climate, 5);
    // 1234.4 is kept as 1234 and 567.5 as 568, the half going to the even neighbour.
    EXPECT_EQ(a.Heat, 1234.0);
    EXPECT_EQ(a.CoolS, 568.0);
    EXPECT_EQ(a.Total, 1890.0) << "taken from the file";
    EXPECT_EQ(a.Area, 80.0);
    EXPECT_EQ(a.Stars, 3.5);
    EXPECT_EQ(a.AreaAdjust, 0.8);
    EXPECT_EQ(a.ZoneName(1), "         Living") << "nine blanks and the name";
    EXPECT_EQ(a.ZoneColour(1), 0x0080FF);
    EXPECT_EQ(a.ZoneTotal(1), 1890.0);
    EXPECT_TRUE(a.ZoneConditioned(1));
    // Month energies keep one decimal and are compared within a tolerance; 0.25 comes back as 0.2.
    EXPECT_NEAR(a.MonthHeat(1), 617.2, 1e-12);
    EXPECT_NEAR(a.MonthHeat(6), 0.2, 1e-12);
    EXPECT_NEAR(a.MonthCoolL(7), 88.5, 1e-12);
    EXPECT_NEAR(a.ZoneMonthCoolS(1, 7), 567.5, 1e-12);
    const StarType& b = restored->SimulationRecords(2);
    EXPECT_EQ(b.Name, "Old house_1");
    EXPECT_EQ(b.ZoneName(2), "          Bed 2");
    EXPECT_NEAR(b.ZoneArea(2), 12.35, 1e-12) << "areas to 0.01 m2";
    EXPECT_FALSE(b.ZoneConditioned(2));
    EXPECT_EQ(b.Stars, kNoRating);
    EXPECT_NEAR(b.AreaAdjust, 0.88, 1e-12) << "the adjustment to 0.01";
}

// Nine records, the most the reader's count accepts (0..9). Names run from House_9 down to House_1
// and each heating differs, so a record read into the wrong place would show.
TEST_F(RatingHistoryTest, NineRecordsAreWrittenAndReadBack) {
    history->SimulationRecordCount = 9;
    for (int k = 1; k <= 9; ++k) {
        fillGoldenRecord(history->SimulationRecords(k));
        history->SimulationRecords(k).Name = "House_" + std::to_string(10 - k);
        history->SimulationRecords(k).Heat = 100.0 * k;
    }
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    auto restored = std::make_unique<SimulationHistory>();
    ASSERT_EQ(read(*restored), "no error");
    EXPECT_EQ(restored->SimulationRecordCount, 9);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(restored->SimulationRecords(k).Name, "House_" + std::to_string(10 - k));
        EXPECT_EQ(restored->SimulationRecords(k).Heat, 100.0 * k);
    }
}

// The line that ends a record keeps the digest of the rating inputs its run was made from, so that a
// record keeps its 25 lines and 23 a zone; the records of a file written before, which end in an empty
// line, read with no rating inputs, and a line holding anything else is damage.
TEST_F(RatingHistoryTest, TheRatingInputsOfARunEndItsRecord) {
    history->SimulationRecordCount = 2;
    fillGoldenRecord(history->SimulationRecords(1));
    // A sixteen-digit hex digest; record 2 has none, so its last line is written empty.
    history->SimulationRecords(1).RatingInputs = "0123456789abcdef";
    fillGoldenRecord(history->SimulationRecords(2));
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    const std::string written = fileText(folder.path() / "Data" / "PASTRATE.TXT");
    const auto lines = common::splitLines(written);
    // Two records of one zone each: 1 + 2 x (25 + 23) = 97 lines.
    ASSERT_GE(lines.size(), 97u);
    EXPECT_EQ(lines[48], "0123456789abcdef Rating Inputs") << "line 49, the last of record 1";
    EXPECT_EQ(lines[49], "House_3") << "record 2 starts on line 50";
    EXPECT_EQ(lines[96], "") << "record 2 has no rating inputs";
    auto restored = std::make_unique<SimulationHistory>();
    ASSERT_EQ(read(*restored), "no error");
    EXPECT_EQ(restored->SimulationRecords(1).RatingInputs, "0123456789abcdef");
    EXPECT_EQ(restored->SimulationRecords(2).RatingInputs, "");

    // The golden file ends its record with an empty line, as files written before the digest was
    // kept do.
    folder.write("Data/PASTRATE.TXT",
                 fileText(std::filesystem::path(TEST_SOURCE_DIR) / "one_record_history.txt"));
    // A digest left in memory beforehand must be cleared by the read, not kept.
    restored->SimulationRecords(1).RatingInputs = "ffffffffffffffff";
    ASSERT_EQ(read(*restored), "no error") << "a file written before rating inputs were kept";
    EXPECT_EQ(restored->SimulationRecords(1).RatingInputs, "");

    for (const char* damaged : {"0123456789abcdeg Rating Inputs", "0123456789abcde Rating Inputs", "x"}) {
        std::string text = written;
        // 30 is the length of the digest and its caption: 16 digits plus the 14 characters of "
        // Rating Inputs".
        text.replace(text.find("0123456789abcdef Rating Inputs"), 30, damaged);
        folder.write("Data/PASTRATE.TXT", text);
        EXPECT_NE(read(*restored).find("line 49"), std::string::npos) << damaged;
    }
}

// The first TRUE in the golden file is zone 1's conditioned line; a lower-case true reads without
// error but does not set the flag, which is made false beforehand so that any change would show.
TEST_F(RatingHistoryTest, ConditionedLineOtherThanTrueOrFalseLeavesTheFlag) {
    std::string text = fileText(std::filesystem::path(TEST_SOURCE_DIR) / "one_record_history.txt");
    text.replace(text.find("TRUE"), 4, "true");
    folder.write("Data/PASTRATE.TXT", text);
    auto restored = std::make_unique<SimulationHistory>();
    restored->SimulationRecords(1).ZoneConditioned(1) = false;
    ASSERT_EQ(read(*restored), "no error");
    EXPECT_FALSE(restored->SimulationRecords(1).ZoneConditioned(1));
}

// Each faulty text must be refused with its fault and the file and line it stands on, and the
// history in memory, one record named Kept, must stay as it was.
TEST_F(RatingHistoryTest, FaultyFileLeavesTheHistoryAsItWas) {
    const std::string golden = fileText(std::filesystem::path(TEST_SOURCE_DIR) / "one_record_history.txt");
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = golden;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // A line of 0 means the case only checks that some line of PASTRATE.TXT is named.
    const struct {
        std::string text;
        const char* fault;
        int line = 0; // named in the fault, when given
    } cases[] = {
        {replaced("1\r\nHouse_3", "10\r\nHouse_3"), "Record count outside 0..9"},
        // Impossible values are damage, never a rating to show.
        {replaced("            3.5 House Star", "           -5.0 House Star"),
         "the star rating -5 lies off the rating scale (0 to 10 in half stars, or 11 for no rating)", 10},
        {replaced("            3.5 House Star", "           99.0 House Star"), "the star rating 99 lies off",
         10},
        {replaced("            3.5 House Star", "          1E308 House Star"),
         "the star rating 1e+308 lies off", 10},
        {replaced("            3.5 Zone Star", "            3.7 Zone Star"), "the star rating 3.7 lies off",
         33},
        {replaced("           1234 House Heating", "          1E308 House Heating"),
         "the energy 1e+308 outside 0 to 1e+12 MJ", 5},
        {replaced("           1234 House Heating", "  1000000000001 House Heating"), "outside 0 to 1e+12 MJ",
         5},
        {replaced("           1890 House Energy Total", "          -1890 House Energy Total"),
         "the total energy -1890 outside 0 to 3e+12 MJ", 8},
        {replaced("           1890 House Energy Total", "  3000000000001 House Energy Total"),
         "outside 0 to 3e+12 MJ", 8},
        {replaced("          80.00 House Total Area", "         -80.00 House Total Area"),
         "the house area -80 outside 0 to 1.1e+06 m2", 9},
        {replaced("          80.00 House Total Area", "          1E300 House Total Area"),
         "the house area 1e+300 outside", 9},
        {replaced("0.80 Area Adjustment", "-5.00 Area Adjustment"), "the area adjustment -5 outside", 11},
        {replaced("          80.00 Zone Area", "         -80.00 Zone Area"),
         "the zone area -80 outside 0 to 11000 m2", 27},
        {replaced("              5 Climate Number", "            100 Climate Number"),
         "the climate number 100 outside 0 to 99", 4},
        {replaced("              5 Climate Number", "             -1 Climate Number"),
         "the climate number -1 outside 0 to 99", 4},
        {replaced("            568 Zone Cooling Sensible", "           -568 Zone Cooling Sensible"),
         "the energy -568 outside", 30},
        {replaced("    88.5     567.5       0.0         7", "   -88.5     567.5       0.0         7"),
         "the energy -88.5 outside", 19},
        {replaced("              1 Zones", "            101 Zones"), "Zone count outside 0..100"},
        {replaced("          80.00 Zone Area", "          8O.00 Zone Area"), "Invalid numeric format"},
        {replaced("    88.5     567.5       0.0         7", "    88.5     567.5"), "Unexpected end of line"},
        {golden.substr(0, golden.find("         Living")), "Unexpected end of file"},
    };
    history->SimulationRecordCount = 1;
    history->SimulationRecords(1).Name = "Kept";
    for (const auto& c : cases) {
        folder.write("Data/PASTRATE.TXT", c.text);
        const std::string error = read(*history);
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find("PASTRATE.TXT, line "), std::string::npos) << error;
        // Cases that give a line are checked to end with exactly that line number.
        if (c.line != 0) {
            EXPECT_TRUE(error.ends_with("PASTRATE.TXT, line " + std::to_string(c.line))) << error;
        }
        EXPECT_EQ(history->SimulationRecordCount, 1);
        EXPECT_EQ(history->SimulationRecords(1).Name, "Kept");
    }
    // The ends of the rating scale and the mark of no rating are ratings.
    for (const char* stars :
         {"            0.0 House Star", "           10.0 House Star", "           11.0 House Star"}) {
        folder.write("Data/PASTRATE.TXT", replaced("            3.5 House Star", stars));
        EXPECT_EQ(read(*history), "no error") << stars;
    }
    history->SimulationRecords(1).Name = "Kept";
    // With the file gone, the read reports File not found.
    std::filesystem::remove(folder.path() / "Data" / "PASTRATE.TXT");
    EXPECT_NE(read(*history).find("File not found"), std::string::npos);
}

// The 1-based number of the line of `text` on which `fragment` first stands at or after `from`.
int lineOf(const std::string& text, std::string_view fragment, std::size_t from = 0) {
    const std::size_t at = text.find(fragment, from);
    EXPECT_NE(at, std::string::npos) << fragment;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The history holds what its file states and nothing else: a count that disagrees with the records or
// zones that follow it, a figure finer than its line keeps (1234.5 MJ where the file keeps whole MJ,
// which the next rewrite would move by a megajoule), a value or text after the last value of a line,
// or a line that is not the one its place holds (two captions swapped, the month numbers out of turn)
// is refused, naming the file, the line and what stands there; the history in memory stays as it was.
TEST_F(RatingHistoryTest, ALineThatHoldsOtherThanItsPlaceStatesIsRefused) {
    // Record 1 carries a digest and one zone; record 2 has two zones, the second with an empty
    // name, so the file holds a blank name line and records of different zone counts.
    history->SimulationRecordCount = 2;
    fillGoldenRecord(history->SimulationRecords(1));
    history->SimulationRecords(1).RatingInputs = "0123456789abcdef";
    StarType& older = history->SimulationRecords(2);
    fillGoldenRecord(older);
    older.Name = "Older_1";
    older.Zones = 2;
    older.ZoneName(2) = ""; // written as fifteen blanks
    ASSERT_EQ(modelErrorOf([&] { WritePastRatings(*history, folder.path()); }), "no error");
    const std::string good = fileText(folder.path() / "Data" / "PASTRATE.TXT");
    // Offset of record 2, so a case can search for its fragment there rather than in record 1.
    const std::size_t record2 = good.find("Older_1");
    // The count of lines in the good file, which is the line named when the file ends short of its
    // record count.
    const int lines = static_cast<int>(common::splitLines(good).size());

    struct Case {
        const char* what;
        std::string from, to;
        std::size_t after; // where in the file `from` is looked for
        std::string says;
        int line; // the line named
    };
    // File line of a fragment in the good file, searched for from `from`.
    const auto at = [&](std::string_view fragment, std::size_t from = 0) {
        return lineOf(good, fragment, from);
    };
    const Case cases[] = {
        {"a count one short of the records", "2\r\nHouse_3", "1\r\nHouse_3", 0,
         "The file goes on after record 1, the last of the 1 that line 1 gives", at("Older_1")},
        {"a count one past the records", "2\r\nHouse_3", "3\r\nHouse_3", 0,
         "Line 1 gives 3 records, but the file ends after record 2", lines},
        {"a value after the count", "2\r\nHouse_3", "2 1\r\nHouse_3", 0,
         "Line 1 holds \"2 1\", not a record count alone", 1},
        {"a whole-MJ figure with a fraction", "           1234 House Heating",
         "         1234.5 House Heating", 0,
         "Record 1, House Heating, MJ: 1234.5 is not a whole number (the line keeps whole numbers)",
         at("House Heating")},
        {"a zone's total with a fraction", "           1890 Zone Energy", "         1890.5 Zone Energy", 0,
         "Record 1, zone 1 of 1, Zone Energy Total, MJ: 1890.5 is not a whole number",
         at("Zone Energy Total")},
        {"an area finer than 0.01 m2", "          80.00 House Total Area", "         80.005 House Total Area",
         0, "House Total Area: 80.005 has 3 decimals (the line keeps 2)", at("House Total Area")},
        {"a month's energy finer than 0.1 MJ", "     617.2         1", "    617.25         1", 0,
         "Record 1, heating of month 1: 617.25 has 2 decimals (the line keeps 1)", 13},
        {"a second value before the caption", "           1234 House Heating",
         "           1234 7 House Heating", 0,
         "Record 1, House Heating, MJ: \" House Heating, MJ\" was expected after 1234, not \" 7 House "
         "Heating, MJ\"",
         at("House Heating")},
        {"two captions swapped",
         "           1234 House Heating, MJ\r\n            568 House Cooling Sensible, MJ",
         "            568 House Cooling Sensible, MJ\r\n           1234 House Heating, MJ", 0,
         "\" House Heating, MJ\" was expected after 568", at("House Heating")},
        {"a value after a month's number", "    88.5     567.5       0.0         7",
         "    88.5     567.5       0.0         7     1.0", 0,
         "Record 1, month line 7: \"     1.0\" follows the month number", 19},
        {"a month out of its turn", "    88.5     567.5       0.0         7",
         "    88.5     567.5       0.0         8", 0, "Record 1, month line 7: the month number is 8", 19},
        {"a heading that is not the months' heading", " CoolL     CoolS      Heat       Month\r\n     0.0",
         " Heat\r\n     0.0", 0,
         "Record 1: the heading \" CoolL     CoolS      Heat       Month\" was expected", 12},
        {"text after the rating inputs", "0123456789abcdef Rating Inputs", "0123456789abcdef Rating Inputs 2",
         0, "Record 1: \" Rating Inputs\" was expected after the digest 0123456789abcdef",
         at("Rating Inputs")},
        // The unnamed zone 2 of record 2 would end the record and be lost at the next rewrite.
        {"a zone count one short of the zones", "              2 Zones", "              1 Zones", record2,
         "The file goes on after record 2, the last of the 2 that line 1 gives",
         at("Zone Area", good.rfind("Zone Area"))},
        {"a zone count one past the zones", "              1 Zones", "              2 Zones", 0,
         "Record 1, zone 2 of 2, Zone Area: Invalid numeric format \"Older_1\"", at("Older_1")},
    };
    history->SimulationRecordCount = 1;
    history->SimulationRecords(1).Name = "Kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        // Searched from `after`, so a fragment that stands in both records is changed in the
        // record the case means.
        const std::size_t where = text.find(c.from, c.after);
        ASSERT_NE(where, std::string::npos);
        text.replace(where, c.from.size(), c.to);
        folder.write("Data/PASTRATE.TXT", text);
        const std::string error = read(*history);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The error ends with the full path of the file and the named line.
        EXPECT_TRUE(error.ends_with((folder.path() / "Data" / "PASTRATE.TXT").string() + ", line " +
                                    std::to_string(c.line)))
            << error;
        // The failed read leaves the history in memory as it was.
        EXPECT_EQ(history->SimulationRecordCount, 1);
        EXPECT_EQ(history->SimulationRecords(1).Name, "Kept");
    }
    // Blank lines after the last record hold nothing, and are taken.
    folder.write("Data/PASTRATE.TXT", good + "\r\n   \r\n");
    EXPECT_EQ(read(*history), "no error");
    EXPECT_EQ(history->SimulationRecordCount, 2);
}

// Removing the Data folder leaves the writer nowhere to put the file; the error must name
// PASTRATE.TXT, and the history in memory keeps its one record.
TEST_F(RatingHistoryTest, UnwritableFileIsReportedAndTheOldFileStays) {
    history->SimulationRecordCount = 1;
    fillGoldenRecord(history->SimulationRecords(1));
    std::filesystem::remove_all(folder.path() / "Data");
    const std::string error = modelErrorOf([&] { WritePastRatings(*history, folder.path()); });
    EXPECT_NE(error.find("PASTRATE.TXT"), std::string::npos) << error;
    EXPECT_EQ(history->SimulationRecordCount, 1);
}

} // namespace
