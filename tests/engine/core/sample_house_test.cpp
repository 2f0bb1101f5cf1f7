// The sample card file read with the shipped material file, glazing libraries and climate file of the
// program folder, once the build has laid them out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "common/file_lookup.h"
#include "common/text_values.h"
#include "engine/core/input_messages.h"
#include "engine/core/input_reader.h"
#include "engine/core/main_program.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// Writes the sample card file into `dir` with the shipped material file.  The sample names the
// program folder's temperature folder for the hourly temperature file; the run writes it into the
// test's own folder instead, leaving the program folder as built.  `edit` may change any line.
void writeSample(const std::filesystem::path& dir, const std::function<void(std::string&)>& edit = {}) {
    const std::filesystem::path folder = PROGRAM_FOLDER;
    std::filesystem::copy_file(*common::findCaseInsensitive(folder, "matdata.bin"), dir / "matdata.bin");
    std::string card;
    for (std::string line : common::readTextLines(folder.parent_path() / "sample" / "SCRATCH")) {
        if (line.starts_with(" 1  9 ")) line = " 1  9   " + (dir / "Sample1.TEM").string();
        if (edit) edit(line);
        card += line + "\r\n";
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

// One changed character of a card number that makes a second copy of a card held once, in the
// sample: an opening of zone 1 read as a second heights card (5 866 times the heating), a cooling
// thermostat card read as a second heating card (7.8 times the heating).  Each is refused at the input,
// naming the zone, the card and both lines, and no result file is written.
TEST(SampleHouse, OneChangedDigitThatMakesASecondCopyOfACardIsRefused) {
    struct Case {
        const char* line;
        std::size_t column; // 0-based, of the changed character
        char to;
        const char* says;
    };
    const Case cases[] = {
        {" 3  1302", 7, '0', "zone 1, card 300 at line "},
        {" 3  1503", 7, '1', "zone 1, card 501 at line "},
        {" 3  2604", 7, '3', "zone 2, card 603 at line "},
        {" 1 26", 4, '3', "card 1/23 at line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const test_support::TemporaryFolder work("engine_input_sample_copy");
        const std::filesystem::path& dir = work.path();
        const ChangedSampleRun run =
            runChangedSample(dir, c.line, [&c](std::string& line) { line[c.column] = c.to; });
        ASSERT_EQ(run.changed, 1);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.console.find(std::string(msg::kSecondCopy) + c.says), std::string::npos) << run.console;
        EXPECT_FALSE(std::filesystem::exists(dir / "energy.txt"));
    }
}

// A mechanical supply of 999999 on zone 1's heights card lies inside its range, but the heating it
// takes does not fit the energy file's nine columns: the run stops with a message that names the zone,
// the hour and the figure, and no row of either hourly file holds asterisks.
TEST(SampleHouse, AFigureTooWideForItsResultFieldStopsTheRun) {
    const test_support::TemporaryFolder work("engine_input_sample_wide");
    const std::filesystem::path& dir = work.path();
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
    for (const char* name : {"energy.txt", "Sample1.TEM"}) {
        std::ifstream in(dir / name);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written.find('*'), std::string::npos) << name;
    }
}

} // namespace
} // namespace engine
