// The checks before a run: the project conditions, the element faults in their order, the lengths of
// the paths the card file names; a failing check beeps once, shows its boxes and runs nothing.
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/house_file.h"

#include "simulation_fixture.h"
#include "tests/support/climate_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using Boxes = std::vector<std::string>;

// Runs the simulate command on a house that `change` spoils, with an engine that is never started.
struct Checked {
    explicit Checked(const std::function<void(HouseModel&)>& change)
        : road(passingHouse(folder.path()), engine) {
        change(*road.model);
        road.model->ResultsCurrent = true;
        road.commands.SimulateSBClick();
    }
    ProgramFolder folder;
    CountingEngine engine;
    Road road;
};

void expectNothingRan(const Checked& c) {
    EXPECT_EQ(c.road.writer.calls, 0);
    EXPECT_TRUE(c.engine.folders.empty());
    EXPECT_TRUE(c.road.results.calls.empty());
    EXPECT_FALSE(c.road.model->ResultsCurrent);
    EXPECT_FALSE(std::filesystem::exists(c.folder / "SCRATCH"));
}

TEST(SimulationChecks, ProjectFaultsEachShowTheirBoxInOrderWithOneBeep) {
    struct Case {
        const char* name;
        std::function<void(HouseModel&)> change;
        Boxes boxes;
    };
    const std::string noZones(simulation_text::kNoZones), noClimate(simulation_text::kNoClimateFile),
        site(simulation_text::kLatitudeOrLongitude);
    const std::vector<Case> cases = {
        {"no zones and no climate file",
         [](HouseModel& m) {
             m.ZoneCount = 0;
             m.ClimateFileName.clear();
         },
         {noZones, noClimate}},
        {"latitude and longitude both zero", [](HouseModel& m) { m.Latitude = m.Longitude = 0.0; }, {site}},
        {"latitude exactly 0.1", [](HouseModel& m) { m.Latitude = 0.1; }, {site}},
        {"latitude exactly -0.1", [](HouseModel& m) { m.Latitude = -0.1; }, {site}},
        {"longitude 0.05", [](HouseModel& m) { m.Longitude = 0.05; }, {site}},
        {"all three",
         [](HouseModel& m) {
             m.ZoneCount = 0;
             m.ClimateFileName.clear();
             m.Longitude = -0.1;
         },
         {noZones, noClimate, site}},
        {"no climate file, with every fault of the elements after it in one box",
         [](HouseModel& m) {
             m.ClimateFileName.clear();
             m.Walls(1, 0).WindowCount = 1;
             m.WallWindows(1, 0, 1).Position = 2.5;
             m.WallWindows(1, 0, 1).HeadHeight = 2.5;
             m.Zones(1).SkylightCount = 1;
         },
         {noClimate,
          "Window 1 of wall 1 of zone 1 is higher than its wall: its head height of 2500 mm is more "
          "than the wall's height of 2400 mm. Make the window lower in the window editor, or the "
          "wall higher in the external wall editor.\n\nSkylight 1 of zone 1 has zero area: it is 0 "
          "mm wide and 0 mm high. Give it a width and a height in the skylight editor, or delete "
          "it."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked checked(c.change);
        EXPECT_EQ(checked.road.boxes(), c.boxes);
        EXPECT_EQ(checked.road.messages.beeps, 1);
        expectNothingRan(checked);
    }
}

TEST(SimulationChecks, CoordinatesJustBeyondATenthOfADegreePass) {
    ProgramFolder folder;
    auto model = passingHouse(folder.path());
    model->Latitude = 0.1000001;
    model->Longitude = -0.1000001;
    EXPECT_TRUE(ProjectFaultMessages(*model).empty());
}

TEST(SimulationChecks, EachElementFaultNamesItsElementWallAndZone) {
    struct Case {
        const char* name;
        std::function<void(HouseModel&)> change;
        std::string box;
    };
    const std::vector<Case> cases = {
        {"suspended floor without under-floor height in zone 2",
         [](HouseModel& m) {
             addRectangle(m, 1, 200, 100, 300, 180);
             m.ZoneExtFloors(2).Material = 3;
             m.ZoneExtFloors(2).FloorVentilation = 1;
             m.ZoneExtFloors(2).UnderFloorHeight = 0.0;
         },
         "The external floor of zone 2 stands over an \"Open\" under floor space 0 mm high. Give the space a "
         "height in the external floor editor, or make its ventilation \"Very Open\"."},
        {"window 2 of the first wall of zone 3 above the wall",
         [](HouseModel& m) {
             addRectangle(m, 1, 200, 100, 300, 180);
             addRectangle(m, 1, 300, 100, 400, 180);
             m.Walls(3, 0).WindowCount = 2;
             m.WallWindows(3, 0, 1).HeadHeight = 2.1;
             m.WallWindows(3, 0, 2).HeadHeight = 2.5;
         },
         "Window 2 of wall 1 of zone 3 is higher than its wall: its head height of 2500 mm is more than the "
         "wall's height of 2400 mm. Make the window lower in the window editor, or the wall higher in the "
         "external wall editor."},
        {"door of an external wall above it",
         [](HouseModel& m) {
             m.Walls(1, 2).DoorCount = 1;
             m.WallDoors(1, 2, 1).Height = 2.41;
         },
         "Door 1 of wall 3 of zone 1 is higher than its wall: its height of 2410 mm is more than the wall's "
         "height of 2400 mm. Make the door lower in the door editor, or the wall higher in the external wall "
         "editor."},
        {"door of a partition wall above the partition height",
         [](HouseModel& m) {
             addRectangle(m, 1, 200, 100, 300, 180); // beside zone 1's second wall
             m.Walls(1, 1).PartHeight = 2.0;
             m.Walls(1, 1).DoorCount = 1;
             m.WallDoors(1, 1, 1).Height = 2.04;
         },
         "Door 1 of wall 2 of zone 1 is higher than its wall: its height of 2040 mm is more than the wall's "
         "partition height of 2000 mm. Make the door lower in the door editor, or the wall higher in the "
         "internal wall editor."},
        {"plain skylight of zero width",
         [](HouseModel& m) {
             m.Zones(1).SkylightCount = 2;
             m.ZoneSkylights(1, 1).Width = 600.0;
             m.ZoneSkylights(1, 1).Height = 600.0;
             m.ZoneSkylights(1, 2).Width = 0.0;
             m.ZoneSkylights(1, 2).Height = 600.0;
         },
         "Skylight 2 of zone 1 has zero area: it is 0 mm wide and 600 mm high. Give it a width and a height "
         "in "
         "the skylight editor, or delete it."},
        {"skylights of zone 1 larger than its 20 m2 ceiling, the second of 1200 mm x 99999 mm",
         [](HouseModel& m) {
             m.Zones(1).SkylightCount = 2;
             m.ZoneSkylights(1, 1).Width = m.ZoneSkylights(1, 1).Height = 1200.0;
             m.ZoneSkylights(1, 2).Width = 1200.0;
             m.ZoneSkylights(1, 2).Height = 99999.0;
         },
         "Skylight 2 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover 121.44 m², "
         "more than its ceiling of 20.00 m². Make the skylight smaller, or delete it, in the skylight "
         "editor."},
        {"doors and windows covering more than the first external wall of zone 1",
         [](HouseModel& m) {
             // 5 m x 2.4 m = 12 m2 of wall.
             m.Walls(1, 0).WindowCount = 1;
             m.WallWindows(1, 0, 1).HeadHeight = 2.1;
             m.WallWindows(1, 0, 1).ElementArea = 4.8 * 2.0;
             m.Walls(1, 0).DoorCount = 1;
             m.WallDoors(1, 0, 1).Height = 2.04;
             m.WallDoors(1, 0, 1).ElementArea = 2.76 * 2.04;
         },
         "Wall 1 of zone 1: its doors and windows cover 15.23 m², more than the wall's 12.00 m². Make them "
         "smaller, or delete one."},
        {"doors covering more than a partition wall of zone 1",
         [](HouseModel& m) {
             // 4 m x 2 m = 8 m2 of partition.
             addRectangle(m, 1, 200, 100, 300, 180);
             m.Walls(1, 1).PartHeight = 2.0;
             m.Walls(1, 1).DoorCount = 2;
             m.WallDoors(1, 1, 1).Height = m.WallDoors(1, 1, 2).Height = 2.0;
             m.WallDoors(1, 1, 1).ElementArea = m.WallDoors(1, 1, 2).ElementArea = 4.2;
         },
         "Wall 2 of zone 1: its doors and windows cover 8.40 m², more than the wall's 8.00 m². Make them "
         "smaller, or delete one."},
        {"a door and a window side by side longer than the first external wall of zone 1, so over each other",
         [](HouseModel& m) {
             // A door 5000 mm x 1800 mm beside a window 2400 mm x 1200 mm: 11.88 m2 of the wall's 12 m2,
             // but 7.4 m of its 5 m.
             m.Walls(1, 0).WindowCount = 1;
             m.WallWindows(1, 0, 1).HeadHeight = 2.1;
             m.WallWindows(1, 0, 1).Width = 2.4;
             m.WallWindows(1, 0, 1).Position = 3.8;
             m.WallWindows(1, 0, 1).ElementArea = 2.4 * 1.2;
             m.Walls(1, 0).DoorCount = 1;
             m.WallDoors(1, 0, 1).Height = 1.8;
             m.WallDoors(1, 0, 1).Width = 5.0;
             m.WallDoors(1, 0, 1).Position = 2.5;
             m.WallDoors(1, 0, 1).ElementArea = 5.0 * 1.8;
         },
         "Wall 1 of zone 1: its doors and windows side by side are 7.40 m long, more than the wall's 5.00 m. "
         "Make them narrower, or delete one.\n\nWindow 1 of wall 1 of zone 1 (2.60 to 5.00 m along the wall) "
         "covers Door 1 (0.00 to 5.00 m) by 2.40 m. Move it, make it narrower, or delete it."},
        // The 5 m first wall of zone 1 (100, 100) to (200, 100), 20 px a metre.
        {"a window 2.5 m wide reaching past the wall's end beside one of 1.5 m, though their lengths fit",
         [](HouseModel& m) {
             m.Walls(1, 0).WindowCount = 2;
             m.WallWindows(1, 0, 1).Position = 2.0; // 1.25 to 2.75 m
             m.WallWindows(1, 0, 1).Width = 1.5;
             m.WallWindows(1, 0, 2).Position = 3.8; // 2.55 to 5.05 m
             m.WallWindows(1, 0, 2).Width = 2.5;
         },
         "Window 2 of wall 1 of zone 1 (2.55 to 5.05 m along the wall) reaches 0.05 m past the wall's end at "
         "5.00 m and covers Window 1 (1.25 to 2.75 m) by 0.20 m. Move it, make it narrower, or delete it."},
        {"a door beside a window, over it",
         [](HouseModel& m) {
             m.Walls(1, 0).WindowCount = 1;
             m.WallWindows(1, 0, 1).Position = 2.0; // 1.25 to 2.75 m
             m.WallWindows(1, 0, 1).Width = 1.5;
             m.Walls(1, 0).DoorCount = 1;
             m.WallDoors(1, 0, 1).Position = 1.0; // 0.59 to 1.41 m
             m.WallDoors(1, 0, 1).Width = 0.82;
         },
         "Window 1 of wall 1 of zone 1 (1.25 to 2.75 m along the wall) covers Door 1 (0.59 to 1.41 m) by "
         "0.16 m. Move it, make it narrower, or delete it."},
        // Zone 2 east of zone 1 shares its 4 m second wall, which runs down from (200, 100); zone 2's
        // fourth wall runs up it from (200, 180), and a door 1 m along that one is 3 m along zone 1's.
        {"a door in a shared wall over a door the neighbour holds in the same wall",
         [](HouseModel& m) {
             addRectangle(m, 1, 200, 100, 300, 180);
             m.Walls(1, 1).AdjZone = 2;
             m.Walls(2, 3).AdjZone = 1;
             m.Walls(1, 1).DoorCount = 1;
             m.WallDoors(1, 1, 1).Position = 2.7; // 2.29 to 3.11 m
             m.WallDoors(1, 1, 1).Width = 0.82;
             m.Walls(2, 3).DoorCount = 1;
             m.WallDoors(2, 3, 1).Position = 1.0; // 2.59 to 3.41 m along zone 1's wall
             m.WallDoors(2, 3, 1).Width = 0.82;
         },
         "Door 1 of wall 2 of zone 1 (2.29 to 3.11 m along the wall) covers Door 1 of wall 4 of zone 2 (2.59 "
         "to 3.41 m) by 0.52 m. Move it, make it narrower, or delete it."},
        {"a bad floor in zone 2 and a too-high window in zone 1: both, the floor first",
         [](HouseModel& m) {
             m.Walls(1, 0).WindowCount = 1;
             m.WallWindows(1, 0, 1).HeadHeight = 3.0;
             addRectangle(m, 1, 200, 100, 300, 180);
             m.ZoneExtFloors(2).Material = 2;
             m.ZoneExtFloors(2).FloorVentilation = 2;
         },
         "The external floor of zone 2 stands over an \"Enclosed\" under floor space 0 mm high. Give the "
         "space "
         "a height in the external floor editor, or make its ventilation \"Very Open\".\n\nWindow 1 of wall "
         "1 "
         "of zone 1 is higher than its wall: its head height of 3000 mm is more than the wall's height of "
         "2400 mm. Make the window lower in the window editor, or the wall higher in the external wall "
         "editor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked checked(c.change);
        EXPECT_EQ(checked.road.boxes(), Boxes{c.box});
        EXPECT_EQ(checked.road.messages.beeps, 1);
        expectNothingRan(checked);
    }
}

// A skylight or clerestory window stands in its zone's roof, judged on the house as the pass leaves it
// and against the ceiling under the zone's own roof, worked by hand: zone 1 is 5 m x 4 m (20 m2); a
// zone 2 of 5 m x 2 m on level 2 leaves it 10 m2 of ceiling, one of 5 m x 4 m covers it wholly; a
// ceiling that is the roof ("Roof, no Cavity") lies at the roof's slope, 20 / cos 30 = 23.09 m2 at 30
// degrees.
TEST(SimulationChecks, ASkylightStandsOnlyUnderItsZonesOwnRoofAndWithinTheCeilingThere) {
    struct Case {
        const char* name;
        int upperDepth; // px (20 a metre) of zone 2 over zone 1; 0 for none
        int roofSpace;
        double roofSlope; // degrees
        bool clerestory;
        double width, height;      // mm
        std::string box;           // empty: the run goes on
        double ceilingSlope = 0.0; // degrees
    };
    const std::string makeSmaller = " Make the skylight smaller, or delete it, in the skylight editor.";
    const std::vector<Case> cases = {
        {"a skylight wholly under the level above", 80, 0, 22.0, false, 600.0, 600.0,
         "Skylight 1 of zone 1 has no roof over it: the level above covers the zone. Delete it in the "
         "skylight editor."},
        {"a clerestory window wholly under the level above", 80, 0, 22.0, true, 600.0, 600.0,
         "Skylight 1 of zone 1 has no roof over it: the level above covers the zone. Delete it in the "
         "skylight editor."},
        {"a skylight under another apartment", 0, 4, 22.0, false, 600.0, 600.0,
         "Skylight 1 of zone 1 has no roof over it: another apartment is above the zone. Delete it in the "
         "skylight editor."},
        {"11 m2 of skylight under the 10 m2 the level above leaves", 40, 0, 22.0, false, 5000.0, 2200.0,
         "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover 11.00 m², "
         "more than its ceiling of 10.00 m²." +
             makeSmaller},
        {"a skylight as large as a flat ceiling that is the roof", 0, 3, 0.0, false, 5000.0, 4000.0,
         "Skylight 1 of zone 1 leaves the zone no roof: the skylights of zone 1 cover 20.00 m² of its roof "
         "of 20.00 m²." +
             makeSmaller},
        {"10 m2 of skylight under the 10 m2 the level above leaves", 40, 0, 22.0, false, 5000.0, 2000.0, ""},
        {"22 m2 of skylight in a ceiling that is the roof at 30 degrees", 0, 3, 30.0, false, 5000.0, 4400.0,
         ""},
        // A roof space's roof is judged as the card writer writes it: a flat ceiling wholly a skylight
        // under a flat roof leaves it none; under a roof of 22 degrees (21.57 m2) it leaves some.
        {"a skylight as large as a flat ceiling under a flat roof over a roof space", 0, 0, 0.0, false,
         5000.0, 4000.0,
         "Skylight 1 of zone 1 leaves its roof space no roof: the skylights under it cover 20.00 m² of its "
         "roof "
         "of 20.00 m²." +
             makeSmaller},
        {"a skylight as large as a flat ceiling under a roof of 22 degrees", 0, 0, 22.0, false, 5000.0,
         4000.0, ""},
        {"a ceiling raked at 60 degrees under a roof of 10", 0, 0, 10.0, false, 600.0, 600.0,
         "The ceiling of zone 1 is steeper than the roof over it: its slope of 60 degrees is more than the "
         "roof's 10 degrees. Make the ceiling flatter in the ceiling editor, or the roof steeper in the roof "
         "editor.",
         60.0},
        {"a ceiling raked at 22.5 degrees under a roof as steep", 0, 0, 22.5, false, 600.0, 600.0, "", 22.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked checked([&c](HouseModel& m) {
            if (c.upperDepth > 0) {
                m.LevelCount = 2;
                addRectangle(m, 2, 100, 100, 200, 100 + c.upperDepth);
            }
            m.ZoneCeilings(1).RoofSpace = c.roofSpace;
            m.ZoneRoofs(1).Slope = c.roofSlope;
            m.ZoneCeilings(1).Slope = c.ceilingSlope;
            m.Zones(1).SkylightCount = 1;
            TSkylightRec& sky = m.ZoneSkylights(1, 1);
            sky.Width = c.width;
            sky.Height = c.height;
            sky.Clerestory = c.clerestory;
            sky.ClereWallWidth = sky.ClereWallHeight = 2000.0;
        });
        if (c.box.empty()) {
            // The card file is written and the engine started (the stand-in leaves no energy file).
            EXPECT_EQ(checked.road.writer.calls, 1);
            EXPECT_EQ(checked.engine.folders.size(), 1u);
            continue;
        }
        EXPECT_EQ(checked.road.boxes(), Boxes{c.box});
        EXPECT_EQ(checked.road.messages.beeps, 1);
        expectNothingRan(checked);
    }
}

// A window of zone 1 that a corner of zone 2 lands in: zone 1's first wall runs 5 m from (100, 100) to
// (200, 100) at 20 px a metre, and zone 2, north of it, puts its corner (150, 100) 2.5 m along it.  The
// pass splits the wall there.  With zone 2 over the wall's second half, a window from 1.50 to 3.00 m
// stays on the outside first part of 2.50 m and reaches 0.50 m past its end; with zone 2 over the first
// half, a window from 2.00 to 3.50 m moves onto the outside second part, which begins at 2.50 m, and
// reaches 0.50 m before its start.  The house is judged as the pass leaves it: refused before any card
// file is written, and refused alike every time.
TEST(SimulationChecks, AWallThePassSplitsInsideAWindowIsRefusedBeforeTheCardFileEveryTime) {
    const struct {
        double position; // m, of the window's centre along the unsplit wall
        int x0;          // px, zone 2's west wall; it is 5 m wide
        std::string box;
    } cases[] = {
        {2.25, 150,
         "Window 1 of wall 1 of zone 1 (1.50 to 3.00 m along the wall) reaches 0.50 m past the wall's "
         "end at 2.50 m. Move it, make it narrower, or delete it."},
        {2.75, 50,
         "Window 1 of wall 2 of zone 1 (-0.50 to 1.00 m along the wall) reaches 0.50 m before the "
         "wall's start. Move it, make it narrower, or delete it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ProgramFolder folder;
        CountingEngine engine;
        Road road(passingHouse(folder.path()), engine);
        HouseModel& m = *road.model;
        m.Walls(1, 0).WindowCount = 1;
        TWindowRec& window = m.WallWindows(1, 0, 1);
        window.Position = c.position;
        window.Width = 1.5;
        window.Height = 1.2;
        window.ElementArea = 1.8;
        window.HeadHeight = 2.1;
        addRectangle(m, 1, c.x0, 60, c.x0 + 100, 100);
        road.commands.SimulateSBClick();
        EXPECT_EQ(road.boxes(), Boxes{c.box});
        road.commands.SimulateSBClick();
        EXPECT_EQ(road.boxes(), (Boxes{c.box, c.box})) << "the same house gets the same answer";
        EXPECT_EQ(road.messages.beeps, 2);
        EXPECT_EQ(road.writer.calls, 0);
        EXPECT_TRUE(engine.folders.empty());
        EXPECT_FALSE(std::filesystem::exists(folder / "SCRATCH"));
    }
}

// Every fault of the house is listed by one Simulate, in the order of the checks, in one box: here a
// window of zone 1 whose head is above its wall, and the skylights of two zones of 5 m x 4 m (20 m2 of
// flat ceiling each) that cover 24 m2 and 22 m2.
TEST(SimulationChecks, OneSimulateListsEveryFaultOfEveryKindAndZone) {
    const Checked checked([](HouseModel& m) {
        m.Walls(1, 0).WindowCount = 1;
        m.WallWindows(1, 0, 1).Position = 2.5;
        m.WallWindows(1, 0, 1).Width = 1.0;
        m.WallWindows(1, 0, 1).HeadHeight = 2.5;
        addRectangle(m, 1, 200, 100, 300, 180);
        for (const auto& [z, height] : {std::pair{1, 4800.0}, std::pair{2, 4400.0}}) {
            m.Zones(z).SkylightCount = 1;
            m.ZoneSkylights(z, 1).Width = 5000.0;
            m.ZoneSkylights(z, 1).Height = height;
        }
    });
    const std::string makeSmaller = " Make the skylight smaller, or delete it, in the skylight editor.";
    EXPECT_EQ(
        checked.road.boxes(),
        Boxes{"Window 1 of wall 1 of zone 1 is higher than its wall: its head height of 2500 mm is more "
              "than the wall's height of 2400 mm. Make the window lower in the window editor, or the "
              "wall higher in the external wall editor.\n\n"
              "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover "
              "24.00 m², more than its ceiling of 20.00 m²." +
              makeSmaller +
              "\n\nSkylight 1 of zone 2 is larger than the zone's ceiling: the skylights of zone 2 "
              "cover 22.00 m², more than its ceiling of 20.00 m²." +
              makeSmaller});
    EXPECT_EQ(checked.road.messages.beeps, 1);
    expectNothingRan(checked);
}

// The checks find every fault of the house, not only the first, in the order the simulate command
// checks them, kind after kind.
TEST(SimulationChecks, EveryFaultOfTheHouseIsFoundNotOnlyTheFirst) {
    ProgramFolder folder;
    auto model = passingHouse(folder.path());
    HouseModel& m = *model;
    m.Walls(1, 0).WindowCount = 2;
    m.WallWindows(1, 0, 1).HeadHeight = 2.5;
    m.WallWindows(1, 0, 2).HeadHeight = 2.6;
    m.WallWindows(1, 0, 2).Position = 3.0;
    addRectangle(m, 1, 200, 100, 300, 180);
    m.ZoneExtFloors(2).Material = 3;
    m.ZoneExtFloors(2).FloorVentilation = 1;
    addRectangle(m, 1, 300, 100, 400, 180);
    m.ZoneCeilings(3).RoofSpace = kAnotherApartment;
    m.Zones(3).SkylightCount = 2;
    m.ZoneSkylights(3, 1).Width = m.ZoneSkylights(3, 1).Height = 600.0;
    m.ZoneSkylights(3, 2).Width = m.ZoneSkylights(3, 2).Height = 600.0;
    std::vector<std::string> every;
    for (const ModelFault& f : CheckForErrors(m)) every.push_back(FaultMessage(f));
    const std::string noRoof = " has no roof over it: another apartment is above the zone. Delete it in the "
                               "skylight editor.";
    const std::string lowerWindow = " mm is more than the wall's height of 2400 mm. Make the window lower in "
                                    "the window editor, or the wall higher in the external wall editor.";
    EXPECT_EQ(
        every,
        (Boxes{"The external floor of zone 2 stands over an \"Open\" under floor space 0 mm high. "
               "Give the space a height in the external floor editor, or make its ventilation "
               "\"Very Open\".",
               "Window 1 of wall 1 of zone 1 is higher than its wall: its head height of 2500" + lowerWindow,
               "Window 2 of wall 1 of zone 1 is higher than its wall: its head height of 2600" + lowerWindow,
               "Skylight 1 of zone 3" + noRoof, "Skylight 2 of zone 3" + noRoof}));
    // As a change is judged: each fault with what and where it is, the two windows and the two
    // skylights apart.
    const ElementFaults judged = ElementFaultsOf(m);
    ASSERT_EQ(judged.size(), every.size());
    for (std::size_t i = 0; i < every.size(); ++i) EXPECT_EQ(judged[i].message, every[i]);
    EXPECT_NE(judged[1].identity, judged[2].identity);
    EXPECT_NE(judged[3].identity, judged[4].identity);
}

// A change is refused where it adds a fault the house did not hold, judged by what the fault names: its
// zone and element, and its cause where a fault has two; a fault the house held already that the change
// makes larger is one it adds.  Zone 1 of 5 m x 4 m, worked by hand: with a zone of 5 m x 2 m over it on
// level 2 its roof is over 10 m2 of ceiling, 11.55 m2 raked at 30 degrees; on its own, 20 m2 flat.
TEST(SimulationChecks, AChangeIsJudgedByTheFaultsItAddsNotOnlyByTheirKindAndZone) {
    const auto skylight = [](HouseModel& m, int k, double width, double height) {
        m.Zones(1).SkylightCount = std::max(m.Zones(1).SkylightCount, k);
        m.ZoneSkylights(1, k).Width = width;
        m.ZoneSkylights(1, k).Height = height;
    };
    const auto window = [](HouseModel& m, int k, double position, double width) {
        m.Walls(1, 0).WindowCount = std::max(m.Walls(1, 0).WindowCount, k);
        TWindowRec& w = m.WallWindows(1, 0, k);
        w.Position = position;
        w.Width = width;
        w.Height = 1.0;
        w.ElementArea = width;
        w.HeadHeight = 2.1;
    };
    const std::string makeSmaller = " Make the skylight smaller, or delete it, in the skylight editor.";
    const struct {
        const char* what;
        std::function<void(HouseModel&)> house, change;
        std::string added; // the faults the change adds, one a line; none when it is taken
    } cases[] = {
        {"a raked ceiling made flat under a skylight the level above already left too large",
         [&](HouseModel& m) {
             m.LevelCount = 2;
             addRectangle(m, 2, 100, 100, 200, 140);
             m.ZoneRoofs(1).Slope = m.ZoneCeilings(1).Slope = 30.0;
             skylight(m, 1, 3000.0, 4000.0); // 12 m2
         },
         [](HouseModel& m) { m.ZoneCeilings(1).Slope = 0.0; },
         "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover 12.00 m², "
         "more "
         "than its ceiling of 10.00 m²." +
             makeSmaller},
        {"a second skylight in a zone whose skylights already do not fit",
         [&](HouseModel& m) { skylight(m, 1, 5000.0, 4200.0); },
         [&](HouseModel& m) { skylight(m, 2, 600.0, 600.0); },
         "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover 21.36 m², "
         "more "
         "than its ceiling of 20.00 m²." +
             makeSmaller},
        {"a second skylight in a zone with no roof over it",
         [&](HouseModel& m) {
             m.ZoneCeilings(1).RoofSpace = kAnotherApartment;
             skylight(m, 1, 600.0, 600.0);
         },
         [&](HouseModel& m) { skylight(m, 2, 600.0, 600.0); },
         "Skylight 2 of zone 1 has no roof over it: another apartment is above the zone. Delete it in the "
         "skylight editor."},
        {"a window past its wall's end that another is moved under",
         [&](HouseModel& m) {
             window(m, 1, 4.5, 2.0); // 3.50 to 5.50 m of the 5 m wall
             window(m, 2, 2.5, 1.0);
         },
         [&](HouseModel& m) { window(m, 2, 3.2, 1.0); },
         "Window 1 of wall 1 of zone 1 (3.50 to 5.50 m along the wall) reaches 0.50 m past the wall's end at "
         "5.00 m and covers Window 2 (2.70 to 3.70 m) by 0.20 m. Move it, make it narrower, or delete it."},
        {"a skylight that does not fit made smaller, though not yet small enough",
         [&](HouseModel& m) { skylight(m, 1, 5000.0, 4200.0); },
         [&](HouseModel& m) { skylight(m, 1, 5000.0, 4100.0); }, ""},
        {"a window past its wall's end moved to reach less far past it",
         [&](HouseModel& m) { window(m, 1, 4.5, 2.0); }, [&](HouseModel& m) { window(m, 1, 4.4, 2.0); }, ""},
        {"a change elsewhere in a house that holds a fault",
         [&](HouseModel& m) {
             m.ZoneCeilings(1).RoofSpace = kAnotherApartment;
             skylight(m, 1, 600.0, 600.0);
         },
         [&](HouseModel& m) { window(m, 1, 2.5, 1.0); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        auto before = passingHouse(folder.path());
        c.house(*before);
        auto after = std::make_unique<HouseModel>(*before);
        c.change(*after);
        for (HouseModel* m : {before.get(), after.get()}) CalcAllCommonArea(*m);
        ASSERT_FALSE(ElementFaultsOf(*before).empty()) << "the house holds a fault before the change";
        EXPECT_EQ(RefusalOf("", AddedFaults(ElementFaultsOf(*before), ElementFaultsOf(*after))), c.added);
    }
}

// A change is judged by the faults Simulate would find, in the house as the pre-simulation pass leaves
// it: the floor areas the levels share are worked out only there.  Zone 1 of 5 m x 4 m (20 m2) has a
// zone of 2.5 m x 4 m over its west half on level 2, which leaves it 20 - 10 = 10 m2 of flat ceiling
// under its roof: a skylight of 5000 x 3000 mm (15 m2) is larger, though smaller than the zone's floor.
// The house itself is left as it was.
TEST(SimulationChecks, AChangeIsJudgedInTheHouseAsThePassLeavesIt) {
    ProgramFolder folder;
    auto house = passingHouse(folder.path());
    HouseModel& m = *house;
    m.LevelCount = 2;
    addRectangle(m, 2, 100, 100, 150, 180);
    m.Zones(1).SkylightCount = 1;
    m.ZoneSkylights(1, 1).Width = 5000.0;
    m.ZoneSkylights(1, 1).Height = 3000.0;
    const ElementFaults found = FaultsSimulateFinds(m);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(
        found[0].message,
        "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 cover 15.00 m², "
        "more than its ceiling of 10.00 m². Make the skylight smaller, or delete it, in the skylight "
        "editor.");
    EXPECT_EQ(m.CommonFloorArea(1, 2), 0.0) << "the pass worked on a copy";
}

TEST(SimulationChecks, ElementsWithinTheRulesPass) {
    ProgramFolder folder;
    auto model = passingHouse(folder.path());
    HouseModel& m = *model;
    m.Walls(1, 0).WindowCount = 1;
    m.WallWindows(1, 0, 1).HeadHeight = 2.4; // exactly at the wall height
    m.WallWindows(1, 0, 1).Width = 2.5;      // beside a door of 2.5 m: as long as the 5 m wall
    m.WallWindows(1, 0, 1).Position = 1.25;  // from its start
    m.Walls(1, 0).DoorCount = 1;
    m.WallDoors(1, 0, 1).Width = 2.5;
    m.WallDoors(1, 0, 1).Position = 3.75; // to its end
    m.WallDoors(1, 0, 1).Height = 2.1;
    m.Walls(1, 1).AdjZone = 2; // windows of partition walls are not examined
    m.Walls(1, 1).PartHeight = 2.4;
    m.Walls(1, 1).WindowCount = 1;
    m.WallWindows(1, 1, 1).HeadHeight = 9.0;
    m.WallWindows(1, 1, 1).Width = 9.0; // nor take any of its length
    m.Walls(1, 1).DoorCount = 1;
    m.WallDoors(1, 1, 1).Height = 2.4;
    m.WallDoors(1, 1, 1).Width = 0.82;
    m.WallDoors(1, 1, 1).Position = 2.0;
    m.Zones(1).SkylightCount = 2;
    m.ZoneSkylights(1, 1).Clerestory = true; // a clerestory of zero area
    m.ZoneSkylights(1, 2).Width = 5000.0;    // a skylight as large as the ceiling of 5 m x 4 m,
    m.ZoneSkylights(1, 2).Height = 4000.0;   // under a hip roof of 20 / cos 22 = 21.57 m2
    m.ZoneRoofs(1).Slope = 22.0;
    m.ZoneExtFloors(1).Material = 1; // slab on ground without under-floor height
    m.ZoneExtFloors(1).FloorVentilation = 1;
    m.Walls(1, 2).DoorCount = 1; // a door as large as its 5 m x 2.4 m wall
    m.WallDoors(1, 2, 1).Height = 2.4;
    m.WallDoors(1, 2, 1).Width = 5.0;
    m.WallDoors(1, 2, 1).Position = 2.5;
    m.WallDoors(1, 2, 1).ElementArea = 12.0;
    CalcAllCommonArea(m);
    const std::vector<ModelFault> faults = CheckForErrors(m);
    EXPECT_TRUE(faults.empty()) << FaultMessage(faults.front());
}

// "Input" is no run: it shows the card file of the house as the pass leaves it, and names the faults for
// which Simulate refuses that house in a box before it.  The window of 1 m centred 4.9 m along the 5 m
// first wall reaches from 4.40 to 5.40 m.
TEST(SimulationChecks, ShowingTheInputFileNamesTheFaultsSimulateRefusesTheHouseFor) {
    ProgramFolder folder;
    CountingEngine engine;
    Road road(passingHouse(folder.path()), engine);
    HouseModel& m = *road.model;
    m.Walls(1, 0).WindowCount = 1;
    m.WallWindows(1, 0, 1).Position = 4.9;
    m.WallWindows(1, 0, 1).Width = 1.0;
    m.WallWindows(1, 0, 1).HeadHeight = 2.1;
    m.ResultsCurrent = true;
    road.commands.ScratchSBClick();
    EXPECT_EQ(
        road.boxes(),
        Boxes{std::string(simulation_text::kInputOfRefusedHouse) +
              "\n\nWindow 1 of wall 1 of zone 1 (4.40 to 5.40 m along the wall) reaches 0.40 m past the "
              "wall's end at 5.00 m. Move it, make it narrower, or delete it."});
    EXPECT_EQ(road.messages.beeps, 1);
    EXPECT_EQ(road.writer.calls, 1);
    EXPECT_EQ(road.viewer.loaded, std::vector<std::filesystem::path>{folder / "SCRATCH"});
    EXPECT_EQ(road.viewer.captions, std::vector<std::string>{(folder / "SCRATCH").string()});
    EXPECT_TRUE(engine.folders.empty());
    EXPECT_TRUE(m.ResultsCurrent) << "showing the input file leaves the results as they were";
}

// Simulate refused or given up and "Input" leave the house as it was, byte for byte as a save writes
// it: the pass works on a copy, and the house takes it only for a run that goes ahead.  Zone 1's first
// wall runs 5 m from (100, 100) to (200, 100) at 20 px a metre; zone 2, north of it, puts its corner
// 2.5 m along it, where the pass splits it.  The card file is written of the house the pass leaves,
// with the split wall: zone 1 then has 5 nodes.
TEST(SimulationChecks, ARefusedOrGivenUpRunAndTheInputFileLeaveTheHouseAsItWas) {
    const auto window = [](HouseModel& m, double position) {
        m.Walls(1, 0).WindowCount = 1;
        TWindowRec& w = m.WallWindows(1, 0, 1);
        w.Position = position;
        w.Width = 1.5;
        w.Height = 1.2;
        w.ElementArea = 1.8;
        w.HeadHeight = 2.1;
    };
    // Level 2 holds a zone of 3 m x 2 m over zone 1's corner with a stairwell of 7.2 m2 down into it,
    // more than the 6 m2 the two share: the pass asks, and No gives the run up.
    const auto stairwell = [](HouseModel& m) {
        m.LevelCount = 2;
        const int upper = addRectangle(m, 2, 100, 100, 160, 140);
        m.Zones(upper).StairDownCount = 1;
        m.StairsDown(upper, 1) = {2400.0, 3000.0, 1, 1};
        m.Zones(1).StairUpCount = 1;
        m.StairsUp(1, 1) = {2400.0, 3000.0, upper, 1};
        m.LastStairId = 1;
    };
    const std::string windowSplit = "Window 1 of wall 1 of zone 1 (1.50 to 3.00 m along the wall) reaches "
                                    "0.50 m past the wall's end at 2.50 m. Move it, make it narrower, or "
                                    "delete it.";
    enum class Command { Simulate, Input };
    const struct {
        const char* what;
        Command command;
        std::function<void(HouseModel&)> house;
        bool writerRefuses;
        Boxes boxes;
        std::vector<int> nodesWritten; // of zone 1, in each card file written
    } cases[] = {
        {"Simulate, a wall the pass splits inside a window",
         Command::Simulate,
         [&](HouseModel& m) { window(m, 2.25); },
         false,
         {windowSplit},
         {}},
        {"Input, the same house",
         Command::Input,
         [&](HouseModel& m) { window(m, 2.25); },
         false,
         {std::string(simulation_text::kInputOfRefusedHouse) + "\n\n" + windowSplit},
         {5}},
        {"Simulate, the stairwell question answered No", Command::Simulate, stairwell, false, {}, {}},
        {"Input, the stairwell question answered No", Command::Input, stairwell, false, {}, {}},
        {"Simulate, the card file writer refuses the house",
         Command::Simulate,
         [](HouseModel&) {},
         true,
         {},
         {5}},
        {"Input, a sound house", Command::Input, [](HouseModel&) {}, false, {}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        CountingEngine engine;
        auto house = passingHouse(folder.path());
        addRectangle(*house, 1, 150, 60, 250, 100);
        c.house(*house);
        std::vector<int> nodesWritten;
        const bool refuses = c.writerRefuses;
        Road road(std::move(house), engine, [&nodesWritten, refuses](HouseModel& written) {
            nodesWritten.push_back(written.Zones(1).NodeCount);
            if (refuses) throw ScratchError("a value the card file cannot hold");
            writeFile(std::filesystem::path(written.RootDir) / "SCRATCH", " 9\r\n");
        });
        road.messages.answerNext(platform::Answer::No);
        const std::string before = houseFileText(*HouseAsSaved(*road.model));
        try {
            if (c.command == Command::Simulate)
                road.commands.SimulateSBClick();
            else
                road.commands.ScratchSBClick();
        } catch (const ScratchError&) {
            EXPECT_TRUE(c.writerRefuses);
        }
        EXPECT_TRUE(houseFileText(*HouseAsSaved(*road.model)) == before)
            << "the house file a save writes changed";
        EXPECT_EQ(road.model->Zones(1).NodeCount, 4);
        EXPECT_EQ(road.boxes(), c.boxes);
        EXPECT_EQ(nodesWritten, c.nodesWritten);
        EXPECT_TRUE(engine.folders.empty());
    }
}

TEST(SimulationChecks, ShowingTheInputFileChecksTheProject) {
    ProgramFolder folder;
    CountingEngine engine;
    Road road(passingHouse(folder.path()), engine);
    road.model->ClimateFileName.clear();
    road.commands.ScratchSBClick();
    EXPECT_EQ(road.boxes(), Boxes{std::string(simulation_text::kNoClimateFile)});
    EXPECT_EQ(road.messages.beeps, 1);
    EXPECT_EQ(road.writer.calls, 0);
    EXPECT_TRUE(road.viewer.captions.empty());
}

// The rating rates the energy of one year of 8760 hours: a climate file of a leap year (8784 records),
// which the engine runs, or of another length, or none, is refused before anything is written, naming
// the file.  Showing the input file is no run, and goes on.
TEST(SimulationChecks, AClimateFileThatIsNotAYearOf8760RecordsStopsTheRun) {
    const std::vector<std::string> leap = test_support::climateYearRecords(true);
    const struct {
        const char* what;
        std::vector<std::string> records;
        const char* says; // after the file's path
    } cases[] = {
        {"a leap year", leap, " holds 8784 hourly records; a rating needs one year of 8760 hourly records."},
        {"an hour short", {leap.begin(), leap.begin() + 8759}, " holds 8759 hourly records;"},
        {"an hour more", {leap.begin(), leap.begin() + 8761}, " holds 8761 hourly records;"},
        {"empty", {}, " holds 0 hourly records;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path climate;
        const Checked checked([&](HouseModel& m) {
            climate = std::filesystem::path(m.RootDir) / "Data/Climate/climat21.TXT";
            writeClimateFile(climate, c.records);
        });
        ASSERT_EQ(checked.road.boxes().size(), 1u);
        EXPECT_EQ(checked.road.boxes()[0].rfind("The climate file " + climate.string() + c.says, 0), 0u)
            << checked.road.boxes()[0];
        EXPECT_EQ(checked.road.messages.beeps, 1);
        expectNothingRan(checked);
    }
    const Checked missing([](HouseModel& m) { m.ClimateFileName = "climat22.TXT"; });
    EXPECT_EQ(missing.road.boxes(),
              Boxes{"The climate file " + (missing.folder / "Data/Climate/climat22.TXT").string() +
                    " cannot be read."});
    expectNothingRan(missing);

    // Blank lines after the last hour end the file, as the engine reads it: the year is taken.
    std::vector<std::string> yearAndBlankLines = test_support::climateYearRecords();
    yearAndBlankLines.insert(yearAndBlankLines.end(), {"", "   "});
    const Checked blankLinesAfter([&](HouseModel& m) {
        writeClimateFile(std::filesystem::path(m.RootDir) / "Data/Climate/climat21.TXT", yearAndBlankLines);
    });
    EXPECT_EQ(blankLinesAfter.road.writer.calls, 1);
    EXPECT_EQ(blankLinesAfter.engine.folders.size(), 1u);

    ProgramFolder folder;
    CountingEngine engine;
    Road road(passingHouse(folder.path()), engine);
    writeClimateFile(folder / "Data/Climate/climat21.TXT", leap);
    road.commands.ScratchSBClick();
    EXPECT_TRUE(road.boxes().empty());
    EXPECT_EQ(road.viewer.captions.size(), 1u);
}

// A program folder path of `length` characters (only the model's text; nothing is made on disk).
std::string folderOfLength(std::size_t length) {
    std::string path = "/tmp/";
    path += std::string(length - path.size(), 'p');
    return path;
}

TEST(SimulationChecks, PathsMustFitTheEnginesPathField) {
    ProgramFolder folder;
    auto model = passingHouse(folder.path());
    // The skylight library's path is the longest the folder gives: the folder + 34 characters.
    model->ProjectName = "P";
    model->RunNumber = 1;
    model->RootDir = folderOfLength(120 - 34);
    EXPECT_TRUE(PathLengthMessages(*model).empty()) << "exactly 120 characters fit";

    model->RootDir = folderOfLength(121 - 34);
    const Boxes folderTooLong = PathLengthMessages(*model);
    ASSERT_EQ(folderTooLong.size(), 1u);
    EXPECT_EQ(folderTooLong[0],
              std::string(simulation_text::kFolderTooLong) + "\"" + model->RootDir + "\". The path \"" +
                  model->RootDir +
                  "/data/windowdata/VORTskylights.VSG\" takes 121 characters, and the engine "
                  "reads at most 120.");

    // The hourly temperature file: the folder + "/temperature/" + project + run number + ".TEM".
    model->RootDir = "/home/assessor/rating";
    model->RunNumber = 12;
    const std::size_t room = 120 - model->RootDir.size() - 13 - 2 - 4;
    model->ProjectName = std::string(room, 'n');
    EXPECT_TRUE(PathLengthMessages(*model).empty());
    model->ProjectName += "n";
    const Boxes nameTooLong = PathLengthMessages(*model);
    ASSERT_EQ(nameTooLong.size(), 1u);
    EXPECT_EQ(nameTooLong[0].rfind(
                  std::string(simulation_text::kProjectNameTooLong) + "\"" + model->ProjectName + "\"", 0),
              0u);
    EXPECT_NE(nameTooLong[0].find("takes 121 characters"), std::string::npos);
}

TEST(SimulationChecks, ALongUnicodeNameCountsItsBytes) {
    ProgramFolder folder;
    auto model = passingHouse(folder.path());
    model->RootDir = "/home/a";
    model->RunNumber = 1;
    // 50 two-byte letters: 50 characters to a reader, 100 columns to the engine.
    model->ProjectName.clear();
    for (int i = 0; i < 50; ++i) model->ProjectName += "\xC3\xA9";
    EXPECT_EQ(PathLengthMessages(*model).size(), 1u);
}

TEST(SimulationChecks, APathTooLongStopsBothCommandsBeforeAnythingIsWritten) {
    ProgramFolder folder;
    CountingEngine engine;
    Road road(passingHouse(folder.path()), engine);
    road.model->ProjectName = std::string(120, 'x');
    road.commands.SimulateSBClick();
    road.commands.ScratchSBClick();
    ASSERT_EQ(road.boxes().size(), 2u);
    EXPECT_EQ(road.boxes()[0].rfind(simulation_text::kProjectNameTooLong, 0), 0u);
    EXPECT_EQ(road.messages.beeps, 2);
    EXPECT_EQ(road.writer.calls, 0);
    EXPECT_TRUE(engine.folders.empty());
    EXPECT_EQ(road.model->ZoneCount, 1);
}

} // namespace
