// A sample house of the program folder the whole road with the real engine: checks, pre-simulation
// pass, card file, engine, and the fresh energy file handed on.
#include "common/text_values.h"
#include "engine/core/main_program.h"
#include "engine/core/state.h"
#include "modeller/engine_input/engine_process.h"
#include "modeller/engine_input/scratch_writer.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/product_libraries.h"

#include "simulation_fixture.h"
#include "tests/support/program_folder_mirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace pelmora;
using namespace simulation_test;
namespace fs = std::filesystem;

bool holdsZoneCards(const fs::path& scratch) {
    for (const std::string& line : common::readTextLines(scratch)) {
        if (line.starts_with(" 3")) return true;
    }
    return false;
}

// The months the engine finished: its console line " CALCULATIONS COMPLETED FOR JAN" and so on.
int monthsCompleted(const EngineResult& run) {
    int months = 0;
    for (const std::string& line : run.consoleLines) {
        if (line.find("CALCULATIONS COMPLETED FOR") != std::string::npos) ++months;
    }
    return months;
}

// The hour rows of an energy file: the lines after its five head lines.
std::size_t energyHourRows(const fs::path& file) {
    const std::vector<std::string> lines = common::readTextLines(file);
    constexpr std::size_t kHeadLines = 5;
    return lines.size() > kHeadLines ? lines.size() - kHeadLines : 0;
}

const fs::path kSingleLevelSample = fs::path(PROGRAM_FOLDER) / "house" / "Sample single level_1.VOR";

// The single-level sample house in a program folder mirrored at `root`, sited in climate 21.
std::unique_ptr<HouseModel> sampleHouse(const fs::path& root) {
    auto model = houseIn(root, kSingleLevelSample);
    model->ClimateFileName = "climat21.TXT";
    model->ClimateZone = 21;
    model->Latitude = -33.9;
    model->Longitude = 151.2;
    return model;
}

TEST(SimulationEngine, ASampleHouseRunsAndHandsOnAFreshEnergyFile) {
    ProgramFolder folder;
    auto model = sampleHouse(folder.path());
    CardFileWriter cards(*model);
    HeadlessEngineRunner engine;
    Road road(std::move(model), engine, cards.writer());
    road.commands.SimulateSBClick();
    ASSERT_EQ(road.writer.calls, 0);
    ASSERT_TRUE(road.commands.EngineRan) << (road.boxes().empty() ? "" : road.boxes()[0]);
    ASSERT_TRUE(holdsZoneCards(folder / "SCRATCH")) << "the card file holds no zone cards";
    const EngineResult& run = road.commands.LastRun;
    EXPECT_TRUE(road.boxes().empty()) << (road.boxes().empty() ? "" : road.boxes()[0]);
    EXPECT_TRUE(road.commands.LastRunCompleted);
    EXPECT_EQ(monthsCompleted(run), 12);
    ASSERT_EQ(EnergyFiles(folder.path()).size(), 1u);
    EXPECT_EQ(energyHourRows(EnergyFiles(folder.path())[0]), 8760u) << "one row for every hour of the year";
    EXPECT_EQ(road.results.calls,
              (std::vector<std::string>{"ProcessSimulation", "ShowDelRecSB", "ShowAnalysis"}));
    EXPECT_TRUE(road.model->ResultsCurrent);
}

// The simulate command over a house with the real card writer and the real engine.
struct RealRoad {
    explicit RealRoad(std::unique_ptr<HouseModel> house)
        : cards(*house), road(std::move(house), engine, cards.writer()) {}
    // Simulates the house and expects the engine to complete the year.
    void expectTheYearRuns() {
        road.commands.SimulateSBClick();
        EXPECT_TRUE(road.boxes().empty()) << (road.boxes().empty() ? "" : road.boxes()[0]);
        EXPECT_TRUE(road.commands.LastRunCompleted);
        EXPECT_EQ(monthsCompleted(road.commands.LastRun), 12);
    }
    CardFileWriter cards;
    HeadlessEngineRunner engine;
    Road road;
};

// A house file whose lines end in CR CR LF (a CR LF file converted once more) names its climate file
// without a CR, so the engine finds the weather and runs the year.
TEST(SimulationEngine, AHouseFileWithDoubledCarriageReturnsRunsTheYear) {
    ProgramFolder folder;
    std::string doubled;
    for (const char c : readFile(kSingleLevelSample)) {
        if (c == '\r') doubled += '\r';
        doubled += c;
    }
    writeFile(folder / "doubled.VOR", doubled);
    auto model = houseIn(folder.path(), folder / "doubled.VOR");
    ASSERT_EQ(model->ClimateFileName, "climat62.TXT");
    RealRoad(std::move(model)).expectTheYearRuns();
}

// The two-storey sample with a zone of no area on the upper level that has a stairwell down into the
// living room: the pass removes the zone with both halves of its stairwell, and the house runs the
// year with the one real stairwell left.
TEST(SimulationEngine, AZoneOfNoAreaWithAStairwellIsRemovedWithItAndTheYearRuns) {
    ProgramFolder folder;
    auto model = houseIn(folder.path(), fs::path(PROGRAM_FOLDER) / "house" / "Sample two storey_1.VOR");
    HouseModel& m = *model;
    const int living = 1, bed1 = 3;
    ASSERT_EQ(m.Zones(living).Name, "Living");
    ASSERT_EQ(m.StairsUp(living, 1).Zone, bed1);
    const int empty = m.AddZone().index;
    m.Zones(empty) = m.Zones(bed1);
    m.Zones(empty).Name = "Landing";
    m.Zones(empty).NodeCount = 3;
    m.Zones(empty).FloorArea = 0.0;
    for (int n = 0; n < 3; ++n) m.Walls(empty, n) = m.Walls(bed1, 0);
    m.Zones(empty).StairDownCount = 1;
    m.StairsDown(empty, 1) = {1000.0, 1000.0, living, 2};
    m.StairsUp(living, m.AddStairUp(living).index) = {1000.0, 1000.0, empty, 2};
    RealRoad run(std::move(model));
    run.expectTheYearRuns();
    const HouseModel& passed = *run.road.model;
    EXPECT_EQ(passed.ZoneCount, 4);
    ASSERT_EQ(passed.Zones(living).StairUpCount, 1);
    EXPECT_EQ(passed.StairsUp(living, 1).Zone, bed1);
}

// Every card of the card file that defines or uses building section 50, the earth under a floor space:
// its name and layer cards (" 2N  50", " 2 50") and the surface cards of data type 3 numbered 50.
std::vector<std::string> earthCards(const fs::path& scratch) {
    std::vector<std::string> found;
    for (const std::string& line : common::readTextLines(scratch)) {
        const bool section = line.starts_with(" 2N  50") || line.starts_with(" 2 50");
        const bool surface = line.starts_with(" 3") && line.size() >= 8 && line.substr(5, 3) == " 50";
        if (section || surface) found.push_back(line);
    }
    return found;
}

// Both samples put on stumps: every floor of level 1 suspended over outside air ("Very Open") in
// timber, particleboard and concrete.  Nothing of the house rests on the earth, so the card file has
// no earth section, and the house runs the year and is rated.
TEST(SimulationEngine, ASampleHouseOnStumpsIsSimulatedAndRated) {
    for (const char* sample : {"Sample single level_1.VOR", "Sample two storey_1.VOR"}) {
        for (const int material : {2, 3, 4}) { // records of ExtFloormaterial
            SCOPED_TRACE(std::string(sample) + ", floor record " + std::to_string(material));
            ProgramFolder folder;
            auto model = houseIn(folder.path(), fs::path(PROGRAM_FOLDER) / "house" / sample);
            for (int z = 1; z <= model->ZoneCount; ++z) {
                if (model->Zones(z).Level != 1) continue;
                model->ZoneExtFloors(z).Material = material;
                model->ZoneExtFloors(z).FloorVentilation = 0;
            }
            RealRoad run(std::move(model));
            run.expectTheYearRuns();
            EXPECT_EQ(earthCards(folder / "SCRATCH"), std::vector<std::string>{});
            ASSERT_EQ(EnergyFiles(folder.path()).size(), 1u);
            EXPECT_EQ(energyHourRows(EnergyFiles(folder.path())[0]), 8760u);
            EXPECT_EQ(run.road.results.calls,
                      (std::vector<std::string>{"ProcessSimulation", "ShowDelRecSB", "ShowAnalysis"}));
        }
    }
}

// Runs the engine in the test's own process on the card file the modeller wrote, watching every hour
// of the year: how many hours each roof or subfloor space's air ended more than 0.1 K below outdoor
// air and both of its surfaces, and the deepest such dip (K); and each space's account of the heat its
// corrections of the films and the radiation gave its three nodes over the year (MJ): every watt one
// node gains another loses, so their sum stays near 0 against all that passes.
class SpaceWatchingEngine : public EngineRunner {
  public:
    EngineResult ExecAndWait(const fs::path& programFolder) override {
        auto state = std::make_unique<engine::EngineState>();
        std::ostringstream console;
        state->workdir = programFolder;
        state->console = &console;
        state->loop.watchStep = [this](const engine::EngineState& s) {
            ++hours;
            const double outdoor = s.blank.drive(1, s.psa.istep);
            for (int z = 1; z <= s.zones.nzones; ++z) {
                const std::string& type = s.names.ztype(z);
                const bool roof = type.starts_with("RoofSA");
                if (!roof && !type.starts_with("SubFlA")) continue;
                ++spaces;
                Account& account = accounts[z];
                account.subfloor = !roof;
                for (int m = 1; m <= 3; ++m) {
                    // The gain at a node changes evenly over the hour from its start to its end.
                    const double mean = (s.zonestep.spaceqs(m, z) + s.zonestep.spaceq(m, z)) / 2.0; // W
                    account.net += mean * kMJPerWattHour;
                    account.passed += std::max(mean, 0.0) * kMJPerWattHour;
                }
                const int one = roof ? s.specialzones.iceilz(z) : s.specialzones.iflooz(z);
                const int two = roof ? s.specialzones.iroofz(z) : s.specialzones.igrouz(z);
                const double lowest = std::min({outdoor, s.sysb.tzonea(one), s.sysb.tzonea(two)});
                const double dip = lowest - s.sysb.tzonea(z);
                if (dip <= 0.1) continue;
                ++dips;
                if (dip > deepest) {
                    deepest = dip;
                    where = "zone " + std::to_string(z) + ", " + std::to_string(s.tim.iday) + "/" +
                            std::to_string(s.tim.imonth) + " step " + std::to_string(s.psa.istep);
                }
            }
        };
        EngineResult result{true, false, engine::runEngine(*state), {}, {}};
        std::istringstream lines(console.str());
        for (std::string line; std::getline(lines, line);) result.consoleLines.push_back(line);
        return result;
    }
    static constexpr double kMJPerWattHour = 0.0036;
    struct Account {
        double net = 0.0;    // MJ
        double passed = 0.0; // MJ, what the corrections gave the nodes that gained
        bool subfloor = false;
    };
    long hours = 0, spaces = 0, dips = 0;
    double deepest = 0.0;
    std::string where;
    std::map<int, Account> accounts; // by the space's zone
};

// Runs a sample house the whole road in the test's process, the engine watching every hour; with
// `timber`, its ground floors are of timber over an enclosed subfloor space.
void watchSample(const char* sample, bool timber, SpaceWatchingEngine& engine) {
    constexpr int kTimberFloor = 2; // record of ExtFloormaterial.DB
    ProgramFolder folder;
    auto model = houseIn(folder.path(), fs::path(PROGRAM_FOLDER) / "house" / sample);
    for (int z = 1; timber && z <= model->ZoneCount; ++z) {
        if (model->Zones(z).Level != 1) continue;
        model->ZoneExtFloors(z).Material = kTimberFloor;
        model->ZoneExtFloors(z).FloorVentilation = kEnclosedFloor;
    }
    CardFileWriter cards(*model);
    Road road(std::move(model), engine, cards.writer());
    road.commands.SimulateSBClick();
    ASSERT_TRUE(road.commands.EngineRan) << (road.boxes().empty() ? "" : road.boxes()[0]);
    EXPECT_TRUE(road.commands.LastRunCompleted);
}

// Both samples as the modeller writes them, over their year: the air of a roof space (or subfloor
// space), exchanging heat with its two surfaces and outdoor air alone, never ends an hour well below all
// three.  A space of a few tens of m³ settles within minutes on what it exchanges with.
TEST(SimulationEngine, NoSpaceAirOfTheSamplesEndsAnHourBelowEverythingItExchangesWith) {
    for (const char* sample : {"Sample single level_1.VOR", "Sample two storey_1.VOR"}) {
        SCOPED_TRACE(sample);
        SpaceWatchingEngine engine;
        watchSample(sample, false, engine);
        ASSERT_GE(engine.hours, 8760);
        ASSERT_GE(engine.spaces, engine.hours); // a roof space at least, in every hour
        EXPECT_EQ(engine.dips, 0) << "deepest " << engine.deepest << " K, " << engine.where;
    }
}

// Both samples as the modeller writes them, and with their ground floors of timber over an enclosed
// subfloor space: over the year, the corrections of every roof and subfloor space give its nodes as
// much heat as they take from them, within 0.5 MJ or 0.01 % of what they carry.
TEST(SimulationEngine, EverySpaceOfTheSamplesClosesItsYearsAccount) {
    for (const char* sample : {"Sample single level_1.VOR", "Sample two storey_1.VOR"})
        for (const bool timber : {false, true}) {
            SCOPED_TRACE(std::string(sample) + (timber ? ", on enclosed timber floors" : ", as written"));
            SpaceWatchingEngine engine;
            watchSample(sample, timber, engine);
            int subfloors = 0;
            for (const auto& [zone, account] : engine.accounts) {
                EXPECT_GT(account.passed, 1.0) << "zone " << zone; // MJ: the corrections carry heat
                EXPECT_LE(std::fabs(account.net), std::max(0.5, 1e-4 * account.passed))
                    << "zone " << zone << ": net " << account.net << " MJ of " << account.passed << " MJ";
                subfloors += account.subfloor ? 1 : 0;
            }
            EXPECT_FALSE(engine.accounts.empty());
            EXPECT_EQ(subfloors > 0, timber);
        }
}

// Values of a model that the house file and the dialogs refuse, set in the model some other way, stop
// the card writer with the element named: the engine never starts, and nothing is written beside the
// program folder.
TEST(SimulationEngine, WhatTheEngineCannotTakeNeverReachesIt) {
    const struct {
        const char* what;
        std::function<void(HouseModel&)> spoil;
        const char* expected;
    } cases[] = {
        {"a project name that leads out of the program folder",
         [](HouseModel& m) { m.ProjectName = "../../x"; },
         "the project name \"../../x\" cannot name the hourly temperature file"},
        {"a monthly shading of 101 %", [](HouseModel& m) { m.WallWindows(1, 0, 1).MonthlyShading(3) = 101; },
         "zone 1 (Living), wall 1, window 1: the shading of month 3 is 101 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        auto model = sampleHouse(folder.path());
        c.spoil(*model);
        RealRoad run(std::move(model));
        try {
            run.road.commands.SimulateSBClick();
            ADD_FAILURE() << "the card writer took it";
        } catch (const ScratchError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_FALSE(run.road.commands.EngineRan);
        EXPECT_FALSE(fs::exists(folder / "SCRATCH"));
        EXPECT_FALSE(fs::exists(folder.path().parent_path() / "x1.TEM"));
    }
}

// The check before the card file and the card writer agree on the longest program folder that fits:
// with it the file is written, and one character more is refused before anything is written.
TEST(SimulationEngine, TheLongestProgramFolderThatFitsIsTheOneTheWriterTakes) {
    ProgramFolder base;
    // The skylight library's path is the longest the folder gives: the folder + 34 characters.
    const std::size_t longest = kEnginePathField - 34;
    const std::string stem = base.path().string() + "/";
    ASSERT_LT(stem.size() + 1, longest);
    for (const std::size_t length : {longest, longest + 1}) {
        SCOPED_TRACE(length);
        const fs::path root = stem + std::string(length - stem.size(), length == longest ? 'a' : 'b');
        fs::create_directories(root / "Data");
        fs::create_directories(root / "temperature");
        auto model = sampleHouse(root);
        model->ProjectName = "S"; // the temperature file's path stays shorter than the library's
        CardFileWriter cards(*model);
        CountingEngine engine;
        Road road(std::move(model), engine, cards.writer());
        road.commands.ScratchSBClick();
        if (length == longest) {
            EXPECT_TRUE(road.boxes().empty()) << road.boxes().front();
            EXPECT_EQ(road.viewer.captions.size(), 1u);
            continue;
        }
        ASSERT_EQ(road.boxes().size(), 1u);
        EXPECT_EQ(road.boxes()[0].rfind(simulation_text::kFolderTooLong, 0), 0u);
        EXPECT_FALSE(fs::exists(root / "SCRATCH"));
        EXPECT_THROW(cards.writer()(*road.model), ScratchError) << "the writer would have refused it too";
    }
}

} // namespace
