// The occupancy file reader: values at their line positions, each read from its own line, and the
// errors of a file that cannot be read.
#include <gtest/gtest.h>

#include "common/text_values.h"
#include "modeller/model/model_error.h"
#include "modeller/model/occupancy_file.h"
#include "tests/support/temporary_folder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// A profile value that says where it belongs: profile k, hour h holds k + h / 100, a value every
// profile takes (set-points of 1 to 14 °C, gains of 1 to 14 W).
double marker(int profile, int hour) {
    return profile + hour / 100.0;
}

std::vector<std::string> profileLines(int profile) {
    std::vector<std::string> lines(2);
    for (int h = 1; h <= 24; ++h) {
        char text[16];
        std::snprintf(text, sizeof text, " %.2f", marker(profile, h));
        lines[(h - 1) / 12] += text;
    }
    return lines;
}

// Control set values 1..11 offset by `base`; hours integers, the rest reals with a unit after them.
std::vector<std::string> controlLines(int base) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 11; ++i) {
        const bool integer = i == 1 || i == 2 || i == 7 || i == 8;
        lines.push_back((integer ? std::to_string(base + i) : std::to_string(base + i) + ".5") +
                        "   value in words");
    }
    return lines;
}

std::vector<std::string> wellFormedFile() {
    std::vector<std::string> lines{"Occupancy schedules of a test climate"};
    const auto add = [&](const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    add(controlLines(0));
    for (int p : {1, 8, 10, 11}) add(profileLines(p));
    lines.push_back("21.25");
    add(controlLines(10));
    for (int p : {2, 9, 12, 13}) add(profileLines(p));
    lines.push_back("41.75");
    for (int p = 3; p <= 7; ++p) add(profileLines(p));
    return lines;
}

class OccupancyFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "Data" / "Occupant");
        model_.RootDir = root_.string();
        model_.ClimateFileName = "climat07.TXT";
    }

    std::filesystem::path write(const std::vector<std::string>& lines,
                                const std::string& name = "OCCUP07.DAT") {
        common::TextFileWriter writer;
        for (const auto& line : lines) writer.line(line);
        const auto file = root_ / "Data" / "Occupant" / name;
        writer.save(file);
        return file;
    }

    const test_support::TemporaryFolder work_{"occupancy_file_test"};
    const std::filesystem::path& root_ = work_.path();
    HouseModel model_;
};

TEST_F(OccupancyFile, ReadsEveryValueAtItsLine) {
    write(wellFormedFile());
    const TOccupancyData data = ReadOccupancyData(OccupancyFilePath(model_));
    for (int p = 1; p <= kOccupancyProfileCount; ++p)
        for (int h = 1; h <= 24; ++h) ASSERT_DOUBLE_EQ(data.Profiles(p, h), marker(p, h)) << p << " " << h;
    EXPECT_EQ(data.DayControls.CoveringClosingHour, 1);
    EXPECT_EQ(data.DayControls.CoveringOpeningHour, 2);
    EXPECT_DOUBLE_EQ(data.DayControls.CoveringDrawingTemperature, 3.5);
    EXPECT_DOUBLE_EQ(data.DayControls.CoveringDrawingSolar, 4.5);
    EXPECT_DOUBLE_EQ(data.DayControls.BlindDrawingTemperature, 5.5);
    EXPECT_DOUBLE_EQ(data.DayControls.BlindDrawingSolar, 6.5);
    EXPECT_EQ(data.DayControls.VentilationOnHour, 7);
    EXPECT_EQ(data.DayControls.VentilationOffHour, 8);
    EXPECT_DOUBLE_EQ(data.DayControls.VentilationOnTemperature, 9.5);
    EXPECT_DOUBLE_EQ(data.DayControls.VentilationOffTemperature, 10.5);
    EXPECT_DOUBLE_EQ(data.DayControls.Unused, 11.5);
    EXPECT_EQ(data.SleepingControls.CoveringClosingHour, 11);
    EXPECT_EQ(data.SleepingControls.VentilationOffHour, 18);
    EXPECT_DOUBLE_EQ(data.SleepingControls.Unused, 21.5);
    EXPECT_DOUBLE_EQ(data.Line21, 21.25);
    EXPECT_DOUBLE_EQ(data.Line41, 41.75);
}

// Words after a line's values are a remark (a value line's caption, as the shipped files write them),
// and blank lines after line 51 hold nothing: both are taken.
TEST_F(OccupancyFile, TakesTheWordsAfterAValueAndBlankLinesAfterLine51) {
    auto lines = wellFormedFile();
    lines[1] = "20 o'clock is when the coverings close";
    lines[50] += " W, the sleeping-zone occupant gains of hours 13 to 24";
    lines.push_back("");
    lines.push_back("   ");
    write(lines);
    const TOccupancyData data = ReadOccupancyData(OccupancyFilePath(model_));
    EXPECT_EQ(data.DayControls.CoveringClosingHour, 20);
    EXPECT_DOUBLE_EQ(data.Profiles(1, 13), marker(1, 13));
    EXPECT_DOUBLE_EQ(data.Profiles(7, 24), marker(7, 24));
}

// The line named by the error of a read that should fail, or a failure when it was read.
std::string failingLine(const std::function<void()>& read) {
    try {
        read();
    } catch (const ModelError& e) {
        return e.what();
    }
    ADD_FAILURE() << "the file was read";
    return {};
}

// A value line without its value, or a profile line with fewer than twelve values, once made the read
// run on into the next line: a kitchen latent line of eleven values was refused as "line 17, the
// internal gain of hour 13, -99 W", a heating set-point read as a gain two lines on.  A value more than
// a line holds (a thirteenth on a profile line, a second on a value line) or a line after line 51 was
// taken and dropped unread.  Each is refused naming its own line and what it holds, by the card
// writer's reader and the dialog's alike (the dialog reads no value line).
TEST_F(OccupancyFile, ALineWithoutItsValuesOrWithAValueMoreIsRefusedNamingTheLineAndWhatItHolds) {
    const auto elevenValues = [](int profile) {
        std::string line = profileLines(profile)[0];
        return line.substr(0, line.rfind(' '));
    };
    struct Case {
        int line;
        std::string text;
        std::string named; // what the error says after the line
        bool dialogReads;
    };
    const Case cases[] = {
        {15, elevenValues(8),
         "the line holds 11 values where the kitchen latent gain of hours 1 to 12 stands: a profile line "
         "holds 12",
         true},
        {18, "20 20 20 20 20 20 20 20 20 20 20",
         "the line holds 11 values where the day-zone heating set-point of hours 13 to 24 stands", true},
        {44, "", "the line holds 0 values where the day-zone base gain of hours 1 to 12 stands", true},
        {2, "", "the line holds no value where the day-zone covering closing hour stands", false},
        {21, "   ", "the line holds no value where the value of line 21 stands", false},
        {32, "", "the line holds no value where the sleeping-zone controls' eleventh value stands", false},
        {13, profileLines(1)[0] + " 999",
         "the line holds \"999\" after the 12 values of the profile 1 value of hours 1 to 12", true},
        {2, "20 21 covering closing hour",
         "the line holds a second value, \"21\", after the day-zone covering closing hour", false},
        {41, "41.75 80.0", "the line holds a second value, \"80.0\", after the value of line 41", false},
        {52, "not a number at all", "the file goes on after line 51, the last of its profiles", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        auto lines = wellFormedFile();
        if (c.line > static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(c.line));
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        const auto file = write(lines);
        const std::string expected = "OCCUP07.DAT, line " + std::to_string(c.line) + ": " + c.named;
        std::string what = failingLine([&] { ReadOccupancyData(file); });
        EXPECT_NE(what.find(expected), std::string::npos) << what;
        if (!c.dialogReads) continue;
        TOccupantProfiles profiles{};
        profiles.fill(-1.0);
        const TOccupantProfiles before = profiles;
        what = failingLine([&] { ReadOccupancyProfiles(model_, profiles); });
        EXPECT_NE(what.find(expected), std::string::npos) << what;
        EXPECT_EQ(profiles, before);
    }
}

TEST_F(OccupancyFile, AFileThatEndsEarlyIsAnErrorNamingTheFirstMissingLine) {
    // Missing values once read as 0: a 0 °C thermostat and no gains, and a rating with no error.
    struct Case {
        std::size_t kept;
        int writerLine; // the first line the engine input writer's reader misses
        int dialogLine; // the first line the dialog's reader misses (it skips the control sets)
    };
    for (const Case& c : {Case{0, 2, 13}, Case{30, 31, 33}, Case{50, 51, 51}}) {
        auto lines = wellFormedFile();
        lines.resize(c.kept);
        const auto file = write(lines);
        std::string what = failingLine([&] { ReadOccupancyData(file); });
        EXPECT_NE(what.find("OCCUP07.DAT, line " + std::to_string(c.writerLine) + ":"), std::string::npos)
            << what;

        TOccupantProfiles profiles{};
        profiles.fill(-1.0);
        const TOccupantProfiles before = profiles;
        what = failingLine([&] { ReadOccupancyProfiles(model_, profiles); });
        EXPECT_NE(what.find("OCCUP07.DAT, line " + std::to_string(c.dialogLine) + ":"), std::string::npos)
            << what;
        EXPECT_EQ(profiles, before) << "the dialog keeps its profiles";
    }
}

TEST_F(OccupancyFile, ReportsAFileThatCannotBeReadWithItsNameAndLine) {
    EXPECT_THROW(ReadOccupancyData(OccupancyFilePath(model_)), ModelError);

    struct Case {
        int line;
        std::string text;
    };
    for (const Case& bad :
         {Case{2, "18.5 closing hour as a real"}, Case{4, "warm"}, Case{15, "1 2 3 x 5 6 7 8 9 10 11 12"}}) {
        auto lines = wellFormedFile();
        lines[bad.line - 1] = bad.text;
        const auto file = write(lines);
        try {
            ReadOccupancyData(file);
            ADD_FAILURE() << "line " << bad.line << " was read";
        } catch (const ModelError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("OCCUP07.DAT"), std::string::npos) << what;
            EXPECT_NE(what.find("line " + std::to_string(bad.line)), std::string::npos) << what;
        }
    }
}

// Every value that goes to a card is bounded by what the engine takes on that card, so that a damaged
// file is named here, with its line and value, and never reaches the engine to be refused as a zone's
// card and field.  Each line below holds one value past its bound; the profile lines name the hour.
TEST_F(OccupancyFile, RefusesAValueTheEngineDoesNotTakeNamingLineAndValue) {
    const auto profileLine = [](int at, const std::string& value, const std::string& others) {
        std::string line;
        for (int i = 1; i <= 12; ++i) line += (i == at ? value : others) + " ";
        return line;
    };
    struct Case {
        int line;
        std::string text;
        std::string named; // what the error says after the line
    };
    const Case cases[] = {
        {2, "25", "the day-zone covering closing hour, 25, lies outside 0 to 24"},
        {3, "-1", "the day-zone covering opening hour, -1, lies outside 0 to 24"},
        {4, "99.5", "the day-zone covering drawing temperature, 99.5 °C, lies outside -99 to 99 °C"},
        {5, "10000", "the day-zone covering drawing solar level, 10000 W/m2, lies outside 0 to 9999 W/m2"},
        {6, "-99.5", "the day-zone blind drawing temperature, -99.5 °C"},
        {7, "-1", "the day-zone blind drawing solar level, -1 W/m2"},
        {8, "25", "the day-zone ventilation on hour, 25,"},
        {9, "-3", "the day-zone ventilation off hour, -3,"},
        {10, "100", "the day-zone ventilation on temperature, 100 °C"},
        {11, "-100", "the day-zone ventilation off temperature, -100 °C"},
        {28, "30", "the sleeping-zone ventilation on hour, 30,"},
        {31, "1e3", "the sleeping-zone ventilation off temperature, 1000 °C"},
        {15, profileLine(3, "-1", "60"),
         "the kitchen latent gain of hour 3, -1 W, lies outside 0 to 100000 W"},
        {17, profileLine(5, "70", "20"),
         "the day-zone heating set-point of hour 5, 70 °C, lies outside -99 to 60 °C"},
        {18, profileLine(1, "-100", "20"), "the day-zone heating set-point of hour 13, -100 °C"},
        {19, profileLine(12, "-0.5", "25"),
         "the day-zone cooling set-point of hour 12, -0.5 °C, lies outside 0 to 99 °C"},
        {37, profileLine(2, "60.5", "16"), "the sleeping-zone heating set-point of hour 2, 60.5 °C"},
        {40, profileLine(12, "99.9", "27"), "the sleeping-zone cooling set-point of hour 24, 99.9 °C"},
        {42, profileLine(1, "100001", "100"), "the kitchen sensible gain of hour 1, 100001 W"},
        {45, profileLine(7, "-5", "400"), "the day-zone base gain of hour 19, -5 W"},
        {48, profileLine(1, "-1e-3", "50"), "the sleeping-zone base gain of hour 1, -0.001 W"},
        {51, profileLine(12, "2e5", "300"), "the sleeping-zone occupant gain of hour 24, 200000 W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
        auto lines = wellFormedFile();
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        const auto file = write(lines);
        const std::string expected = "OCCUP07.DAT, line " + std::to_string(c.line) + ": ";
        std::string what = failingLine([&] { ReadOccupancyData(file); });
        EXPECT_NE(what.find(expected + c.named), std::string::npos) << what;
        if (c.line < 13 || (c.line >= 22 && c.line <= 32)) continue;
        // The dialog's reader refuses a profile alike and keeps the profiles it had.
        TOccupantProfiles profiles{};
        profiles.fill(-1.0);
        const TOccupantProfiles before = profiles;
        what = failingLine([&] { ReadOccupancyProfiles(model_, profiles); });
        EXPECT_NE(what.find(expected + c.named), std::string::npos) << what;
        EXPECT_EQ(profiles, before);
    }
}

// The ends of every range are values the engine takes (the card writer's tests run them through the
// engine's own reader): a file at its bounds is read whole.
TEST_F(OccupancyFile, TakesEveryValueAtTheEndsOfItsRange) {
    auto lines = wellFormedFile();
    const std::vector<std::string> lows{"0", "0", "-99", "0", "-99", "0", "0", "0", "-99", "-99"};
    const std::vector<std::string> highs{"24", "24", "99", "9999", "99", "9999", "24", "24", "99", "99"};
    for (std::size_t i = 0; i < lows.size(); ++i) {
        lines[1 + i] = lows[i];
        lines[21 + i] = highs[i];
    }
    const std::string setPoints = "-99 60 -99 60 -99 60 -99 60 -99 60 -99 60";
    const std::string coolingPoints = "0 99 0 99 0 99 0 99 0 99 0 99";
    const std::string gains = "0 100000 0 100000 0 100000 0 100000 0 100000 0 100000";
    for (int line : {17, 18, 37, 38}) lines[static_cast<std::size_t>(line - 1)] = setPoints;
    for (int line : {19, 20, 39, 40}) lines[static_cast<std::size_t>(line - 1)] = coolingPoints;
    for (int line : {15, 16, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51})
        lines[static_cast<std::size_t>(line - 1)] = gains;
    write(lines);
    const TOccupancyData data = ReadOccupancyData(OccupancyFilePath(model_));
    EXPECT_EQ(data.DayControls.CoveringClosingHour, 0);
    EXPECT_EQ(data.SleepingControls.CoveringClosingHour, 24);
    EXPECT_DOUBLE_EQ(data.SleepingControls.BlindDrawingSolar, 9999.0);
    EXPECT_DOUBLE_EQ(data.Profiles(occupancy_profile::kSleepingHeating, 24), 60.0);
    EXPECT_DOUBLE_EQ(data.Profiles(occupancy_profile::kDayCooling, 1), 0.0);
    EXPECT_DOUBLE_EQ(data.Profiles(occupancy_profile::kSleepingOccupants, 2), 100000.0);
}

TEST_F(OccupancyFile, TheClimateNumberPicksTheFileAndTheDialogReadsTheSameProfiles) {
    write(wellFormedFile(), "occup07.dat"); // found whatever the case of its name
    auto other = wellFormedFile();
    other[16] = "1 1 1 1 1 1 1 1 1 1 1 1";
    write(other, "OCCUP08.DAT");

    TOccupantProfiles profiles{};
    profiles.fill(-1.0);
    ReadOccupancyProfiles(model_, profiles);
    const TOccupancyData data = ReadOccupancyData(OccupancyFilePath(model_));
    EXPECT_EQ(profiles, data.Profiles);

    model_.ClimateFileName = "climat08.TXT";
    ReadOccupancyProfiles(model_, profiles);
    EXPECT_DOUBLE_EQ(profiles(10, 1), 1.0);
}

TEST_F(OccupancyFile, TheDialogKeepsItsProfilesWhenTheFileCannotBeRead) {
    auto lines = wellFormedFile();
    lines[44] = "lots of gains";
    write(lines);
    TOccupantProfiles profiles{};
    profiles.fill(-1.0);
    const TOccupantProfiles before = profiles;
    EXPECT_THROW(ReadOccupancyProfiles(model_, profiles), ModelError);
    EXPECT_EQ(profiles, before);

    model_.ClimateFileName = "";
    EXPECT_THROW(ReadOccupancyProfiles(model_, profiles), ModelError);
}

} // namespace
} // namespace pelmora
