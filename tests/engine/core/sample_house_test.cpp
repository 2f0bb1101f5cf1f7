// The sample card file read with the shipped material file, glazing libraries and climate file of the
// program folder, once the build has laid them out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>

#include "common/file_lookup.h"
#include "common/text_values.h"
#include "engine/core/input_messages.h"
#include "engine/core/input_reader.h"
#include "engine/core/main_program.h"
#include "engine/core/result_units.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"
#include "input_fixture.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// Writes the sample card file into `dir` with the shipped material file.  The sample names the
// program folder's temperature folder for the hourly temperature file; the run writes it into the
// test's own folder instead, leaving the program folder as built.  `edit` may change any line.
void writeSample(const std::filesystem::path& dir, const std::function<void(std::string&)>& edit = {},
                 std::string_view lineEnd = "\r\n") {
    const std::filesystem::path folder = PROGRAM_FOLDER;
    std::filesystem::copy_file(*common::findCaseInsensitive(folder, "matdata.bin"), dir / "matdata.bin");
    std::string card;
    for (std::string line : common::readTextLines(folder.parent_path() / "sample" / "SCRATCH")) {
        if (line.starts_with(" 1  9 ")) line = " 1  9   " + (dir / "Sample1.TEM").string();
        if (edit) edit(line);
        card += line;
        card += lineEnd;
    }
    common::writeFileAtomically(dir / "SCRATCH", card);
}

// The engine's run of the sample with one line changed: how many lines began with the start given
// (one, for a sound test), the exit status and the console.
struct ChangedSampleRun {
    int changed = 0;
    int status = 0;
    std::string console;
};

ChangedSampleRun runChangedSample(const std::filesystem::path& dir, std::string_view start,
                                  const std::function<void(std::string&)>& change) {
    ChangedSampleRun run;
    writeSample(dir, [&](std::string& line) {
        if (!line.starts_with(start)) return;
        change(line);
        ++run.changed;
    });
    if (run.changed != 1) return run;
    auto state = std::make_unique<EngineState>();
    std::ostringstream console;
    state->workdir = dir;
    state->console = &console;
    run.status = runEngine(*state);
    run.console = console.str();
    return run;
}

TEST(SampleHouse, ReadsWithTheShippedData) {
    const std::filesystem::path folder = PROGRAM_FOLDER;
    for (const char* name : {"matdata.bin", "Data/Climate/climat21.TXT", "Data/WindowData/VORTwindows.VWG"})
        ASSERT_TRUE(common::findCaseInsensitive(folder, name)) << name << " is not in the program folder";
    const test_support::TemporaryFolder work("engine_input_sample_house");
    const std::filesystem::path& dir = work.path();
    writeSample(dir);

    auto state = std::make_unique<EngineState>();
    std::ostringstream console;
    state->workdir = dir;
    state->console = &console;
    EXPECT_EQ(runEngine(*state), 0) << console.str();
    const EngineState& s = *state;
    EXPECT_EQ(s.zones.nzones, 3);
    EXPECT_EQ(s.sysa.ncond, 2);
    // A single clear pane in an aluminium frame: U of the window between 5 and 8 W/m²K, and a glazing
    // pseudo-layer of positive resistance.
    EXPECT_EQ(s.wind41.nglay(1), 1);
    EXPECT_GT(s.wind41.uwin(1), 5.0);
    EXPECT_LT(s.wind41.uwin(1), 8.0);
    EXPECT_GT(s.bss.thklay(1, 1), 0.0);
    // A climate year of 8760 or 8784 hours with a mean dry bulb of a temperate place.
    EXPECT_GT(s.reader.tmean, 5.0);
    EXPECT_LT(s.reader.tmean, 25.0);
    EXPECT_NEAR(s.zn.tstart, 0.7 * s.reader.tmean + 7.2, 1e-9);
    // A file with every card the modeller writes names no card as left out.
    EXPECT_EQ(console.str().find(msg::kOmittedCard), std::string::npos) << console.str();
    // A complete run gives every result file its own name and leaves no unfinished one.
    for (const char* name : {"energy.txt", "Sample1.TEM", "natrep.dt2", "output.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_FALSE(entry.path().string().ends_with(kUnfinishedSuffix)) << entry.path();
}

// The sample's window glazed with a coated double glazing whose solar transmittance rises from 0.394 at
// normal incidence to 0.397 at 10 degrees, as real coated glazings' do: the year runs to its end, with
// the table as the library gives it.
TEST(SampleHouse, RunsAYearWithACoatedGlazingWhoseTransmittanceRisesNearNormalIncidence) {
    const test_support::TemporaryFolder work("engine_input_sample_coated");
    const std::filesystem::path& dir = work.path();
    const std::filesystem::path library = dir / "coated.VWG";
    testing::writeWindowLibrary(library, {testing::coatedDoubleGlazing("GGG-05-001a")});
    int named = 0;
    writeSample(dir, [&](std::string& line) {
        if (!line.starts_with(" 1  4 ")) return;
        line = " 1  4  1" + library.string();
        ++named;
    });
    ASSERT_EQ(named, 1);
    auto state = std::make_unique<EngineState>();
    std::ostringstream console;
    state->workdir = dir;
    state->console = &console;
    ASSERT_EQ(runEngine(*state), 0) << console.str();
    EXPECT_EQ(state->wind41.nglay(1), 2);
    EXPECT_NEAR(state->wind41.gangle(1, 1), 0.394, 1e-6);
    EXPECT_NEAR(state->wind41.gangle(2, 1), 0.397, 1e-6);
    EXPECT_TRUE(std::filesystem::exists(dir / "energy.txt"));
}

// Some programs end lines with CR CR LF.  The card file and the climate file it names, both written so,
// are read as with CR LF: every CR before the LF is the line end, never part of a file name or a
// record.  The run gives the energy file of the same files with CR LF byte for byte.
TEST(SampleHouse, CardAndClimateFilesWithCrCrLfLineEndsReadAsWithCrLf) {
    const std::filesystem::path shipped =
        *common::findCaseInsensitive(PROGRAM_FOLDER, "Data/Climate/climat21.TXT");
    std::string energy[2];
    for (const int crs : {1, 2}) {
        SCOPED_TRACE(crs);
        const test_support::TemporaryFolder work("engine_input_sample_line_ends");
        const std::filesystem::path& dir = work.path();
        const std::string lineEnd = std::string(static_cast<std::size_t>(crs), '\r') + "\n";
        std::string climate;
        for (const std::string& record : common::readTextLines(shipped)) climate += record + lineEnd;
        common::writeFileAtomically(dir / "climat21.TXT", climate);
        writeSample(
            dir,
            [&](std::string& line) {
                if (line.starts_with(" 1  2 ")) line = " 1  2   " + (dir / "climat21.TXT").string();
            },
            lineEnd);
        auto state = std::make_unique<EngineState>();
        std::ostringstream console;
        state->workdir = dir;
        state->console = &console;
        ASSERT_EQ(runEngine(*state), 0) << console.str();
        std::ifstream in(dir / "energy.txt", std::ios::binary);
        energy[crs - 1] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_GT(energy[0].size(), 8760u * 20u);
    EXPECT_TRUE(energy[1] == energy[0]) << "the two runs' energy files differ";
}

// One changed digit of a latent gain card (" 3  1404" to " 3  1004") makes a window of glazing
// section 4, which the sample does not hold: the input stops, naming the zone and the card, before any
// result file is written.
TEST(SampleHouse, AWindowOfAGlazingSectionTheFileDoesNotHoldIsRefused) {
    const test_support::TemporaryFolder work("engine_input_sample_window");
    const std::filesystem::path& dir = work.path();
    const ChangedSampleRun run =
        runChangedSample(dir, " 3  1404", [](std::string& line) { line.replace(5, 3, "004"); });
    ASSERT_EQ(run.changed, 1);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(
        run.console.find(" GLAZING SECTION WITHOUT SECTION CARD: ZONE            1, CARD            4\n"),
        std::string::npos)
        << run.console;
    EXPECT_FALSE(std::filesystem::exists(dir / "energy.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Sample1.TEM"));
}

// A change of the sample: the card that begins with `line` has the characters from `column` (0-based)
// on replaced by `to`; the refusal says `says`.
struct SampleChange {
    const char* line;
    std::size_t column;
    std::string_view to;
    std::string says;
};

// The run of the changed sample is refused at the input with its message, and no result file is written.
void expectRefused(const SampleChange& c) {
    SCOPED_TRACE(c.line);
    const test_support::TemporaryFolder work("engine_input_sample_changed");
    const std::filesystem::path& dir = work.path();
    const ChangedSampleRun run =
        runChangedSample(dir, c.line, [&c](std::string& line) { line.replace(c.column, c.to.size(), c.to); });
    ASSERT_EQ(run.changed, 1);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.console.find(c.says), std::string::npos) << run.console;
    EXPECT_FALSE(std::filesystem::exists(dir / "energy.txt"));
}

// One changed character of a card number that makes a second copy of a card held once, in the
// sample: an opening of zone 1 read as a second heights card (5 866 times the heating), a cooling
// thermostat card read as a second heating card (7.8 times the heating).  Each is refused at the input,
// naming the zone, the card and both lines, and no result file is written.
TEST(SampleHouse, OneChangedDigitThatMakesASecondCopyOfACardIsRefused) {
    const std::string copy(msg::kSecondCopy);
    for (const SampleChange& c : {SampleChange{" 3  1302", 7, "0", copy + "zone 1, card 300 at line "},
                                  SampleChange{" 3  1503", 7, "1", copy + "zone 1, card 501 at line "},
                                  SampleChange{" 3  2604", 7, "3", copy + "zone 2, card 603 at line "},
                                  SampleChange{" 1 26", 4, "3", copy + "card 1/23 at line "}})
        expectRefused(c);
}

// A mechanical supply of 999999 on zone 1's heights card lies inside its range, but the heating it
// takes does not fit the energy file's nine columns: the run stops with a message that names the zone,
// the hour and the figure, and no row of either hourly file holds asterisks.
TEST(SampleHouse, AFigureTooWideForItsResultFieldStopsTheRun) {
    const test_support::TemporaryFolder work("engine_input_sample_wide");
    const std::filesystem::path& dir = work.path();
    // The whole results of an earlier run of the house.
    for (const char* name : {"energy.txt", "Sample1.TEM", "natrep.dt2"})
        common::writeFileAtomically(dir / name, "an earlier run's results\r\n");
    const ChangedSampleRun run =
        runChangedSample(dir, " 3  1300", [](std::string& line) { line.replace(20, 6, "999999"); });
    ASSERT_EQ(run.changed, 1);
    EXPECT_NE(run.status, 0);
    const std::string& text = run.console;
    const std::string zone = listDirected({"ZONE", 1LL}) + " ";
    const auto at = text.find(zone);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    // The zone's heating, sensible or latent cooling of an hour, a figure that does not fit F9.1: nine
    // columns hold at most 9999999.9 and -999999.9.
    bool named = false;
    for (const char* quantity : {"HEATING OF ", "SENSIBLE COOLING OF ", "LATENT COOLING OF "}) {
        if (!line.starts_with(zone + quantity)) continue;
        named = true;
        const double figure = std::strtod(line.c_str() + zone.size() + std::strlen(quantity), nullptr);
        EXPECT_GT(std::fabs(figure), 9999999.95) << line;
    }
    EXPECT_TRUE(named) << line;
    EXPECT_NE(line.find(" MJ AT HOUR"), std::string::npos) << line;
    EXPECT_NE(line.find(" DOES NOT FIT ITS FIELD (F9.1) IN energy.txt. CALCULATION STOPPED"),
              std::string::npos)
        << line;
    // No result file is left that a reader would take for the year: neither the file cut at the stop,
    // nor one of an earlier run, nor an unfinished one.  The text report tells why the run stopped.
    for (const char* name : {"energy.txt", "Sample1.TEM", "natrep.dt2"})
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_FALSE(entry.path().string().ends_with(kUnfinishedSuffix)) << entry.path();
    std::ifstream in(dir / "output.txt");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find(line), std::string::npos);
    EXPECT_EQ(report.find('*' + std::string(" DOES NOT FIT")), std::string::npos);
}

// A result file the user has made read-only is kept as it is, whoever runs the engine (its mode is
// judged): the run stops before it writes any result, naming the file, which keeps its bytes and its
// mode.  A result file the run replaces keeps its mode.
TEST(SampleHouse, AResultFileMadeReadOnlyIsKeptAndOneReplacedKeepsItsMode) {
    using std::filesystem::perms;
    const perms locked = perms::owner_read | perms::group_read | perms::others_read;
    const perms shared = perms::owner_read | perms::owner_write | perms::group_read;
    const std::string earlier = "an earlier run's results\r\n";
    for (const char* name : {"Sample1.TEM", "energy.txt", "output.txt"}) {
        SCOPED_TRACE(name);
        const test_support::TemporaryFolder work("engine_input_sample_locked");
        const std::filesystem::path& dir = work.path();
        common::writeFileAtomically(dir / name, earlier);
        std::filesystem::permissions(dir / name, locked);
        const ChangedSampleRun run = runChangedSample(dir, " 1  1 ", [](std::string&) {});
        ASSERT_EQ(run.changed, 1);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.console.find(std::string(name) + ": the file is read-only"), std::string::npos)
            << run.console;
        std::ifstream in(dir / name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier)
            << "the file is left byte for byte";
        EXPECT_EQ(std::filesystem::status(dir / name).permissions(), locked);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_FALSE(entry.path().string().ends_with(kUnfinishedSuffix)) << entry.path();
    }
    const test_support::TemporaryFolder work("engine_input_sample_replaced");
    const std::filesystem::path& dir = work.path();
    for (const char* name : {"Sample1.TEM", "energy.txt"}) {
        common::writeFileAtomically(dir / name, earlier);
        std::filesystem::permissions(dir / name, shared);
    }
    const ChangedSampleRun run = runChangedSample(dir, " 1  1 ", [](std::string&) {});
    ASSERT_EQ(run.status, 0) << run.console;
    for (const char* name : {"Sample1.TEM", "energy.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(std::filesystem::file_size(dir / name), earlier.size()) << "the run's results replace it";
        EXPECT_EQ(std::filesystem::status(dir / name).permissions(), shared);
    }
}

// One changed character of a card number that takes a card out of its numbered series, in the sample:
// an opening renumbered past the zone's openings (the zone joined no opening flow: 63 % more cooling),
// half a day's gain or thermostat profile moved into the numbers the input ignores.  Each is refused,
// naming the zone, the card and its line, and no result file is written.
TEST(SampleHouse, OneChangedDigitThatBreaksANumberedSeriesIsRefused) {
    const std::string opening(msg::kOpeningPastCount), profile(msg::kHalfProfile);
    for (const SampleChange& c :
         {SampleChange{" 3  1301", 6, "4", opening + "           1, CARD          341 AT LINE "},
          SampleChange{" 3  2302", 7, "5", opening + "           2, CARD          305 AT LINE "},
          SampleChange{" 3  1402", 6, "1", profile + "           1, CARD          401 AT LINE "},
          SampleChange{" 3  2503", 7, "9", profile + "           2, CARD          504 AT LINE "}})
        expectRefused(c);
}

// The line (1-based) of the sample card file that begins with `start`.
long sampleLineOf(std::string_view start) {
    const std::filesystem::path folder = PROGRAM_FOLDER;
    const std::vector<std::string> lines = common::readTextLines(folder.parent_path() / "sample" / "SCRATCH");
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(start)) return static_cast<long>(i) + 1;
    ADD_FAILURE() << "no line " << start;
    return 0;
}

// A layer list that goes on past its code 0, in the sample: the brick veneer's gap renumbered 0, which
// dropped the insulation and the plasterboard behind it (8.2 times the heating), the roof's insulation
// renumbered 0 (19.6 times), and one changed digit of the roof's plasterboard (" 10  10" to " 00  10").
// Each is refused, naming the card, its line, the layer and its columns, and no result file is written.
TEST(SampleHouse, ALayerListThatGoesOnPastItsCodeZeroIsRefused) {
    const std::string wall = std::string(msg::kLayerPastListEnd) + "card 2/21 at line " +
                             std::to_string(sampleLineOf(" 2 21")) + ", ";
    const std::string roof = std::string(msg::kLayerPastListEnd) + "card 2/31 at line " +
                             std::to_string(sampleLineOf(" 2 31")) + ", ";
    for (const SampleChange& c :
         {SampleChange{" 2 21", 15, "  0   0",
                       wall + "layer 3 (columns 23-25) holds material 209 after the end in layer 2"},
          SampleChange{" 2 31", 15, "  0",
                       roof + "layer 2 (columns 19-22) holds thickness 200 mm after the end in layer 2"},
          SampleChange{" 2 31", 23, "0",
                       roof + "layer 3 (columns 26-29) holds thickness 10 mm after the end in layer 3"}})
        expectRefused(c);
}

// Every cut of the sample card file before its end card is refused at the input: cut after each of its
// cards, with nothing after the cut, with blank, blank-looking (blanks, a tab, a lone CR) lines after
// it, and with a run of blank lines inside.  Blank lines at the end once made a cut file look whole:
// the sample cut before the ground of its slab ran with 86 % less heating.  The plain and trailing cuts
// name the last card's line; the run stops after the input, so the test reads 84 × 4 card files.
TEST(SampleHouse, ACardFileCutShortIsRefusedWhateverLinesEndIt) {
    const test_support::TemporaryFolder work("engine_input_sample_cuts");
    const std::filesystem::path& dir = work.path();
    writeSample(dir);
    const std::vector<std::string> lines = common::readTextLines(dir / "SCRATCH");
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(lines.back().starts_with(" 9")) << lines.back();
    struct Input {
        int status;
        std::string console;
    };
    const auto readInput = [&dir](const std::vector<std::string>& cards) {
        std::string text;
        for (const std::string& line : cards) text += line + "\r\n";
        common::writeFileAtomically(dir / "SCRATCH", text);
        auto state = std::make_unique<EngineState>();
        std::ostringstream console;
        state->workdir = dir;
        state->console = &console;
        const int status = runInput(*state);
        return Input{status, console.str()};
    };
    const Input whole = readInput(lines);
    ASSERT_EQ(whole.status, 0) << whole.console;

    // What may follow the cut: nothing, blank lines, lines that look blank.
    const std::vector<std::string> endings[] = {{}, {"", "   ", ""}, {"\t", "\r", " \r"}};
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].starts_with("C") || lines[k].starts_with("c")) continue;
        SCOPED_TRACE("cut after line " + std::to_string(k + 1) + ": " + lines[k]);
        std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(k) + 1);
        const std::string named = " at line " + std::to_string(k + 1);
        for (const std::vector<std::string>& ending : endings) {
            std::vector<std::string> cards = cut;
            cards.insert(cards.end(), ending.begin(), ending.end());
            const Input input = readInput(cards);
            EXPECT_NE(input.status, 0) << ending.size() << " lines after the cut";
            const auto at = input.console.find(msg::kNoEndCard);
            EXPECT_NE(at, std::string::npos) << input.console;
            if (at != std::string::npos) {
                EXPECT_NE(input.console.find(named, at), std::string::npos) << input.console;
            }
        }
        std::vector<std::string> inside = cut;
        inside.insert(inside.begin() + static_cast<long>(k / 2) + 1, {"", "  "});
        const Input input = readInput(inside);
        EXPECT_NE(input.status, 0);
        EXPECT_NE(input.console.find(msg::kAbnormalEnd), std::string::npos) << input.console;
    }
}

// The cards a hand-written file may leave out are taken, and each is named with the values taken in
// its place: without its shielding card (or with it renumbered 1/13) the sample's openings carry no
// air, without its run control the year starts at 0 °C with no warm-up.
TEST(SampleHouse, ACardLeftOutIsNamedAndTheRunGoesOn) {
    struct Case {
        const char* line;
        std::function<void(std::string&)> change;
        const char* named;
    };
    const Case cases[] = {
        {" 1 14", [](std::string& line) { line.clear(); }, "card 1/14 (shielding): shielding factor 0"},
        {" 1 14", [](std::string& line) { line[4] = '3'; }, "card 1/14 (shielding): shielding factor 0"},
        {" 1 23", [](std::string& line) { line.clear(); },
         "card 1/23 (run control): repeats of day 1 0, repeat flag 0, starting temperature 0 C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const test_support::TemporaryFolder work("engine_input_sample_omitted");
        const std::filesystem::path& dir = work.path();
        const ChangedSampleRun run = runChangedSample(dir, c.line, [&](std::string& line) {
            c.change(line);
            if (line.empty()) line = "C left out";
        });
        ASSERT_EQ(run.changed, 1);
        EXPECT_EQ(run.status, 0) << run.console;
        EXPECT_NE(run.console.find(std::string(msg::kOmittedCard) + c.named), std::string::npos)
            << run.console;
        std::ifstream in(dir / "output.txt");
        const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(report.find(std::string(msg::kOmittedCard) + c.named), std::string::npos);
    }
}

} // namespace
} // namespace engine
