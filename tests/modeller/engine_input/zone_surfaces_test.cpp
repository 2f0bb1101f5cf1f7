// The zone card and surface cards of the real zones: which elements give which cards, their areas
// and shading keys, and the errors of values too wide for their fields.
#include "zone_fixture.h"

#include "modeller/engine_input/zone_data_writer.h"

#include <cmath>
#include <numbers>

namespace zone_test {
namespace {

using namespace pelmora;

class ZoneSurfaces : public ZoneWriterTest {
  protected:
    // A house of one 5 m x 4 m zone "Living", `covered` m2 of it under a zone of level 2; no card yet.
    int addLivingUnder(double covered) {
        lines_->clear();
        model_->ZoneCount = 0;
        model_->LevelCount = 1;
        const int z = addZone(0, 0, 5, 4, 1, "Living");
        if (covered > 0.0) {
            const int upper = addZone(0, 0, 5, covered / 5.0, 2);
            model_->CommonFloorArea(z, upper) = model_->CommonFloorArea(upper, z) = covered;
        }
        return z;
    }
    int addWindow(int zone, int wall, double width, double height) {
        const int i = model_->AddWindow(zone, wall).index;
        TWindowRec& w = model_->WallWindows(zone, wall, i);
        w = TWindowRec{};
        w.Width = width;
        w.Height = height;
        w.ElementArea = width * height;
        w.HeadHeight = 2.1;
        w.Style = 1;
        w.Shading = 1;
        w.Furnishing = 1;
        w.Azimuth = model_->Walls(zone, wall).Azimuth;
        for (int m = 1; m <= 12; ++m) w.MonthlyShading(m) = 100;
        return i;
    }
};

TEST_F(ZoneSurfaces, TheZoneCardCarriesNameVolumeLeakageAndType) {
    const int z = addZone(0, 0, 5, 4, 1, "Living");
    model_->Walls(z, 1).ExtHeight = 3.0; // length-weighted mean height (2.4 x 14 + 3 x 4) / 18
    WriteZoneData(*run_);
    const auto card = cards(z, 0);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].substr(0, 23), " 3  1   Living         ");
    EXPECT_NEAR(std::stod(zoneField(card[0], 1)), 20.0 * (2.4 * 14.0 + 3.0 * 4.0) / 18.0, 0.005);
    EXPECT_EQ(zoneField(card[0], 4), "  0.56");
    EXPECT_EQ(card[0].substr(47), "Normal     1");
    EXPECT_GT(std::stod(zoneField(card[0], 2)), 0.0);
}

TEST_F(ZoneSurfaces, WindowsAndTheirWallsShadingKeysAndNetArea) {
    const int z = addZone(0, 0, 5, 4);
    // Wall 1 is 4 m by 2.4 m: two windows of 2 m by 2.35 m leave 9.6 - 9.4 = 0.2 m2 of wall, which gets
    // its card as every wall does.
    addWindow(z, 1, 2.0, 2.35);
    const int scheduled = addWindow(z, 1, 2.0, 2.35);
    TWindowRec& w = model_->WallWindows(z, 1, scheduled);
    w.Shading = 2; // a monthly shading schedule: a pergola, and no blind
    w.Furnishing = 4;
    w.SecondEaves = 0.9;
    w.EavesDepth = 0.45;
    w.Offset = 0.3;
    w.MonthlyShading(1) = 40;
    const int blinded = addWindow(z, 0, 1.0, 1.0);
    model_->WallWindows(z, 0, blinded).Shading = 3;
    WriteZoneData(*run_);

    const auto windows = cards(z, 1);
    ASSERT_EQ(windows.size(), 3u);
    // Wall 0's window first, then wall 1's.
    EXPECT_EQ(windows[0].substr(8, 18), "  1.00  1.00     0");
    EXPECT_EQ(windows[2].substr(8, 18), "  2.35  2.00    90");
    const std::string key = sections_->horizontal[static_cast<std::size_t>(number(windows[2], 4)) - 1];
    EXPECT_EQ(key.substr(0, 24), "  0.90  0.30  6.00  0.00");
    EXPECT_EQ(key.substr(24, 12), "  0.40  1.00");
    EXPECT_EQ(field(windows[2], 11), "     0"); // no blind under a schedule
    EXPECT_EQ(sections_->curtains[static_cast<std::size_t>(number(windows[2], 10)) - 1], "Heavy Drapes");
    EXPECT_EQ(sections_->blinds[static_cast<std::size_t>(number(windows[0], 11)) - 1], "External Blind 50%");

    const auto walls = cards(z, 21);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_EQ(walls[0].substr(8, 24), "  2.40  5.00 11.00     0");
    EXPECT_EQ(walls[1].substr(8, 24), "  2.40  4.00  0.20    90");
    EXPECT_EQ(walls[2].substr(8, 30), "  2.40  5.00 12.00   180  0.50");
    EXPECT_EQ(walls[2].substr(38, 12), "  0.50  0.90");
}

// A wall is written however little of it its windows and doors leave: one left out took its
// conduction and its sol-air path out of the zone without a word.  Wall 1, 4 m by 2.4 m (9.6 m2), under
// windows of 4 m wide.
TEST_F(ZoneSurfaces, AWallNearlyCoveredByItsWindowsKeepsItsCard) {
    const struct {
        double windowHeight; // m, of one window 4 m wide
        const char* netArea;
    } cases[] = {{2.25, "  0.60"}, {2.375, "  0.10"}, {2.399, "  0.00"}, {2.4, "  0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        TearDown();
        SetUp();
        const int z = addZone(0, 0, 5, 4);
        addWindow(z, 1, 4.0, c.windowHeight);
        WriteZoneData(*run_);
        const auto walls = cards(z, 21);
        ASSERT_EQ(walls.size(), 4u);
        EXPECT_EQ(walls[1].substr(8, 24), "  2.40  4.00" + std::string(c.netArea) + "    90");
    }
}

TEST_F(ZoneSurfaces, PartitionsInternalWallsNeighbourWallsAndDoors) {
    const int a = addZone(0, 0, 5, 4), b = addZone(5, 0, 5, 4);
    joinWalls(a, 1, b, 3);
    const int door = model_->AddDoor(a, 1).index;
    model_->WallDoors(a, 1, door) = TDoorRec{};
    model_->WallDoors(a, 1, door).ElementArea = 1.6;
    const int mirrored = model_->AddInterzoneDoor(b, 3).index;
    model_->InterzoneDoors(b, 3, mirrored).ElementArea = 1.6;
    const int ext = model_->AddDoor(a, 0).index;
    model_->WallDoors(a, 0, ext) = TDoorRec{};
    model_->WallDoors(a, 0, ext).Material = 1;
    model_->WallDoors(a, 0, ext).Width = 0.9;
    model_->WallDoors(a, 0, ext).Height = 2.0;
    model_->WallDoors(a, 0, ext).ElementArea = 1.8;
    model_->Walls(b, 1).Beyond = 2; // a wall to the neighbour
    const int i = model_->AddIntWall(a).index;
    model_->ZoneIntWalls(a, i).IntWallLength = 3.0;
    model_->ZoneIntWalls(a, i).Height = 2.4;
    WriteZoneData(*run_);

    EXPECT_EQ(cards(a, 111), std::vector<std::string>{" 3  1111  8.00  0.50     2  0.00"});
    EXPECT_EQ(cards(b, 111), std::vector<std::string>{" 3  2111  8.00  0.50     1  0.00"});
    EXPECT_EQ(cards(a, 141), std::vector<std::string>{" 3  1141  7.20  0.50  0.00"});
    EXPECT_EQ(cards(b, 186), std::vector<std::string>{" 3  2186  9.60  0.50  0.00"});
    const auto doors = cards(a, 22);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].substr(8, 30), "  2.00  0.90  1.80     0  0.50");
    EXPECT_EQ(field(cards(a, 21)[0], 3), " 10.20"); // wall 0 less its door
    EXPECT_EQ(cards(b, 21).size(), 2u);             // walls 0 and 2; wall 1 faces the neighbour
}

TEST_F(ZoneSurfaces, FloorsAndCeilingsBetweenLevels) {
    const int lower = addZone(0, 0, 5, 4, 1);
    const int upper = addZone(0, 0, 5, 8, 2); // half on the lower zone
    const int small = addZone(5, 0, 5, 4, 1);
    model_->CommonFloorArea(lower, upper) = model_->CommonFloorArea(upper, lower) = 20.0;
    model_->CommonFloorArea(small, upper) = model_->CommonFloorArea(upper, small) = 0.4; // counts as none
    // A stairwell of 19.8 m2 leaves 0.2 m2 of the shared floor.
    model_->VoidArea(lower, upper) = model_->VoidArea(upper, lower) = 19.8;
    WriteZoneData(*run_);

    // The upper zone's floor record says slab, but the part not over the level below has outside air
    // under it: a floor card to outdoors, with no zone under it.
    EXPECT_TRUE(cards(upper, 51).empty());
    const auto exposed = cards(upper, 41);
    ASSERT_EQ(exposed.size(), 1u);
    // 20.4 m2 of the floor lies on the level below (the 0.4 m2 piece counts in that sum but is too
    // small for an internal floor card of its own).
    EXPECT_EQ(exposed[0], " 3  2 41 19.60  0.50");
    // 0.2 m2 of floor between the two is left out on both sides, and nothing joins the small zone.
    EXPECT_TRUE(cards(upper, 71).empty());
    EXPECT_TRUE(cards(lower, 101).empty());
    EXPECT_TRUE(cards(lower, 91).empty()); // all the lower ceiling is covered
    EXPECT_EQ(cards(small, 91).size(), 1u);
    EXPECT_TRUE(cards(lower, 51).size() == 1u && cards(small, 51).size() == 1u);
}

// The floor of an upper zone over a lower one and the ceiling of the lower one under it are the two
// faces of one construction: the heat one zone gives it is the heat the other takes, so either both
// cards are written, with the same area (the shared area less the stairwells through it), or
// neither.
TEST_F(ZoneSurfaces, AFloorBetweenLevelsAndTheCeilingUnderItAreWrittenTogether) {
    const int lower = addZone(0, 0, 5, 4, 1);
    const int upper = addZone(0, 0, 5, 4, 2);
    struct Case {
        double shared, stairwell; // m2
        double written;           // m2 on both cards; 0: no card on either side
    };
    const Case cases[] = {
        {20.0, 0.0, 20.0}, {20.0, 2.88, 17.12}, {0.5, 0.0, 0.5}, {20.0, 19.5, 0.5},
        {20.0, 19.8, 0.0}, {0.4, 0.0, 0.0},     {0.6, 0.6, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shared << " m2 shared, " << c.stairwell << " m2 of stairwell");
        model_->CommonFloorArea(lower, upper) = model_->CommonFloorArea(upper, lower) = c.shared;
        model_->VoidArea(lower, upper) = model_->VoidArea(upper, lower) = c.stairwell;
        lines_->clear();
        WriteZoneData(*run_);
        const auto floor = cards(upper, 71);
        const auto ceiling = cards(lower, 101);
        ASSERT_EQ(floor.size(), ceiling.size());
        ASSERT_EQ(floor.size(), c.written > 0.0 ? 1u : 0u);
        if (floor.empty()) continue;
        EXPECT_NEAR(number(floor[0], 1), c.written, 1e-9);
        EXPECT_NEAR(number(ceiling[0], 1), c.written, 1e-9);
    }
}

TEST_F(ZoneSurfaces, ARoofWithoutRoofSpaceIsDescribedHorizontal) {
    const int z = addZone(0, 0, 5, 4);
    model_->ZoneCeilings(z).RoofSpace = 3;
    model_->ZoneRoofs(z).Slope = 60.0; // the sloped area is twice the plan area
    model_->ZoneRoofs(z).Absorptance = 0.7;
    WriteZoneData(*run_);
    EXPECT_TRUE(cards(z, 91).empty());
    EXPECT_EQ(cards(z, 31), std::vector<std::string>{" 3  1 31 40.00  0.00  0.00  0.35  0.25  0.90"});
}

TEST_F(ZoneSurfaces, ARoofWithoutRoofSpaceAndTheCeilingsAboveShareTheFloorAreaOnce) {
    // 0.6 m2 of the lower zone is not covered by the zone above: that piece is roofed, the rest is
    // ceiling to the upper zone, and nothing is counted twice.
    const int lower = addZone(0, 0, 2, 2, 1);
    const int upper = addZone(0, 0, 2, 1.7, 2);
    model_->CommonFloorArea(lower, upper) = model_->CommonFloorArea(upper, lower) = 3.4;
    model_->ZoneCeilings(lower).RoofSpace = 3;
    model_->ZoneRoofs(lower).Slope = 0.0;
    WriteZoneData(*run_);
    ASSERT_EQ(cards(lower, 31).size(), 1u);
    ASSERT_EQ(cards(lower, 101).size(), 1u);
    EXPECT_NEAR(number(cards(lower, 31)[0], 1) + number(cards(lower, 101)[0], 1), 4.0, 1e-9);
}

// The ceiling card holds the ceiling as it is built, worked by hand on a 10 m x 5 m zone (50 m2): at
// the ceiling's own slope under a roof space or another apartment, at the roof's where the roof is the
// ceiling, less every skylight through it (their own cards carry their conduction, so none is counted
// twice); a clerestory window stands in a wall of its own and takes nothing from the ceiling.  (Under
// another apartment no skylight stands: ASkylightWhereNoRoofIsOverItsZoneIsRefused.)
TEST_F(ZoneSurfaces, TheCeilingCardHoldsTheCeilingAsBuiltLessTheSkylightsThroughIt) {
    struct Case {
        const char* what;
        int roofSpace;
        double ceilingSlope, roofSlope; // degrees
        double skylight;                // mm, the side of a square skylight; 0 for none
        bool clerestory;
        int card;
        double area; // m2
    };
    const double cos20 = std::cos(20.0 * std::numbers::pi / 180.0);
    const double cos22 = std::cos(22.0 * std::numbers::pi / 180.0);
    const Case cases[] = {
        {"under a roof space", 0, 0.0, 22.0, 0.0, false, 91, 50.0},
        {"under a roof space with a skylight", 0, 0.0, 22.0, 600.0, false, 91, 50.0 - 0.36},
        {"sloped, under a roof space, with a skylight", 0, 20.0, 22.0, 600.0, false, 91, 50.0 / cos20 - 0.36},
        {"under a roof space with a clerestory window", 0, 0.0, 22.0, 1200.0, true, 91, 50.0},
        {"under another apartment at 20 degrees", 4, 20.0, 22.0, 0.0, false, 171, 50.0 / cos20},
        {"the roof of 22 degrees itself", 3, 0.0, 22.0, 0.0, false, 31, 50.0 / cos22},
        {"the roof itself with a skylight", 3, 5.0, 22.0, 600.0, false, 31, 50.0 / cos22 - 0.36},
    };
    const int z = addZone(0, 0, 10, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_->ZoneCeilings(z).RoofSpace = c.roofSpace;
        model_->ZoneCeilings(z).Slope = c.ceilingSlope;
        model_->ZoneRoofs(z).Slope = c.roofSlope;
        model_->Zones(z).SkylightCount = 0;
        if (c.skylight > 0.0) {
            TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
            sky = TSkylightRec{};
            sky.Width = sky.Height = c.skylight;
            sky.Slope = 22.0;
            sky.Furnishing = 1;
            sky.Clerestory = c.clerestory;
            sky.ClereWallWidth = sky.ClereWallHeight = 2000.0;
        }
        lines_->clear();
        WriteZoneData(*run_);
        const auto ceiling = cards(z, c.card);
        ASSERT_EQ(ceiling.size(), 1u);
        EXPECT_NEAR(number(ceiling[0], 1), c.area, 0.005);
        if (c.skylight > 0.0 && !c.clerestory) {
            EXPECT_NEAR(number(ceiling[0], 1) + number(cards(z, 11).at(0), 1),
                        c.area + c.skylight * c.skylight / 1e6, 0.006)
                << "the ceiling and its skylight cover the ceiling once";
        }
    }
}

// A wall to a neighbour is written less the windows and doors in it: they have cards of their own.
TEST_F(ZoneSurfaces, AWallToANeighbourIsWrittenLessItsOpenings) {
    const int z = addZone(0, 0, 5, 4);
    model_->Walls(z, 1).Beyond = 2; // 4 m x 2.4 m against the neighbour
    addWindow(z, 1, 1.2, 1.0);
    WriteZoneData(*run_);
    EXPECT_EQ(cards(z, 186), std::vector<std::string>{" 3  1186  8.40  0.50  0.00"});
    EXPECT_EQ(cards(z, 1).size(), 1u);
}

TEST_F(ZoneSurfaces, SkylightsAndClerestories) {
    const int z = addZone(0, 0, 5, 4);
    const int s = model_->AddSkylight(z).index;
    TSkylightRec& sky = model_->ZoneSkylights(z, s);
    sky = TSkylightRec{};
    sky.Width = 600.0;
    sky.Height = 1000.0;
    sky.Slope = 22.0;
    sky.Orientation = 2;
    sky.ShaftLength = 450;
    sky.ShaftReflectance = 80;
    sky.ShaftR = 1.5;
    sky.Diffuser = true;
    sky.Furnishing = 1;
    const int c = model_->AddSkylight(z).index;
    TSkylightRec& clere = model_->ZoneSkylights(z, c);
    clere = sky;
    clere.Clerestory = true;
    clere.ClereWallWidth = 2000.0;
    clere.ClereWallHeight = 800.0;
    clere.ClereEavesWidth = 300.0;
    WriteZoneData(*run_);
    EXPECT_EQ(cards(z, 11),
              std::vector<std::string>{
                  " 3  1 11  0.60    90    22     0     0     1  0.45  0.60  0.80  1.50     1     0     0"});
    const auto windows = cards(z, 1);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].substr(8, 18), "  1.00  0.60    90");
    const auto walls = cards(z, 21);
    ASSERT_EQ(walls.size(), 5u); // four walls and the clerestory's wall of 1.6 - 0.6 m2
    EXPECT_EQ(walls[4].substr(8, 24), "  0.80  2.00  1.00    90");
}

// A clerestory window runs the product of its height and width as its card carries them, and a
// skylight the area its card carries; the surface around each is written less that area, so that the
// two make up the surface in the run.  Hand figures: a clerestory window of 1205 x 1205 mm runs 1.21 x
// 1.21 = 1.4641 m2 and leaves its 2 m x 1.5 m wall 1.5359 (its size alone, 1.452025 m2, left 1.55 and
// a run 0.0141 m2 over the wall); a skylight of 310 x 500 mm (0.155 m2) runs 0.15 and leaves the
// 10 m x 5 m flat ceiling under a roof space 49.85 (its size alone left 49.84).  One on the 10 mm grid
// runs its size.
TEST_F(ZoneSurfaces, AnOpeningThroughTheRoofAndTheSurfaceAroundItMakeUpTheSurface) {
    const struct {
        const char* what;
        bool clerestory;
        double width, height;         // mm
        double wallWidth, wallHeight; // mm, a clerestory window's wall
        const char* opening;          // the opening card's size fields
        int surfaceCard;
        const char* surface; // the surface card's fields up to its net area
        double whole;        // m2, the surface with the opening
    } cases[] = {
        {"a clerestory window off the grid", true, 1205.0, 1205.0, 2000.0, 1500.0, "  1.21  1.21", 21,
         "  1.50  2.00  1.54", 3.0},
        {"a clerestory window on the grid", true, 1200.0, 1800.0, 2000.0, 2000.0, "  1.80  1.20", 21,
         "  2.00  2.00  1.84", 4.0},
        {"a skylight off the grid", false, 310.0, 500.0, 0.0, 0.0, "  0.15", 91, " 49.85", 50.0},
        {"a skylight on the grid", false, 600.0, 1200.0, 0.0, 0.0, "  0.72", 91, " 49.28", 50.0},
    };
    const int z = addZone(0, 0, 10, 5);
    model_->ZoneRoofs(z).Slope = 22.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model_->Zones(z).SkylightCount = 0;
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = c.width;
        sky.Height = c.height;
        sky.Slope = 22.0;
        sky.Furnishing = 1;
        sky.Clerestory = c.clerestory;
        sky.ClereWallWidth = c.wallWidth;
        sky.ClereWallHeight = c.wallHeight;
        lines_->clear();
        WriteZoneData(*run_);
        const auto openings = cards(z, c.clerestory ? 1 : 11);
        const auto surfaces = cards(z, c.surfaceCard);
        ASSERT_EQ(openings.size(), 1u);
        ASSERT_FALSE(surfaces.empty());
        const std::string opening = openings[0].substr(8, std::string(c.opening).size());
        const std::string surface = surfaces.back().substr(8, std::string(c.surface).size());
        EXPECT_EQ(opening, c.opening);
        EXPECT_EQ(surface, c.surface);
        const double runArea =
            c.clerestory ? number(openings[0], 1) * number(openings[0], 2) : number(openings[0], 1);
        const double net = c.clerestory ? number(surfaces.back(), 3) : number(surfaces.back(), 1);
        EXPECT_NEAR(net + runArea, c.whole, 0.005) << "the opening and the surface around it";
    }
}

// A skylight or clerestory window stands in its zone's roof: where no roof is over the zone (the
// level above covers it wholly, or another apartment is above it) the writer refuses the card file,
// naming the skylight and why, rather than simulate it open to the sky; a zone the level above covers
// in part keeps its skylight.  Zone 1 is 5 m x 4 m (20 m2).
TEST_F(ZoneSurfaces, ASkylightWhereNoRoofIsOverItsZoneIsRefused) {
    struct Case {
        const char* what;
        double covered; // m2 of zone 1 under the zone above
        int roofSpace;
        bool clerestory;
        const char* why; // empty: written
    };
    const Case cases[] = {
        {"a skylight wholly under the level above", 20.0, 0, false, "the level above covers the zone"},
        {"a clerestory window wholly under the level above", 20.0, 0, true,
         "the level above covers the zone"},
        {"a skylight under another apartment", 0.0, 4, false, "another apartment is above the zone"},
        {"a skylight in a zone half under the level above", 10.0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int z = addLivingUnder(c.covered);
        model_->ZoneCeilings(z).RoofSpace = c.roofSpace;
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = sky.Height = 600.0;
        sky.Slope = 22.0;
        sky.Furnishing = 1;
        sky.Clerestory = c.clerestory;
        sky.ClereWallWidth = sky.ClereWallHeight = 2000.0;
        if (std::string(c.why).empty()) {
            WriteZoneData(*run_);
            EXPECT_EQ(cards(z, 11).size(), 1u);
            continue;
        }
        try {
            WriteZoneData(*run_);
            ADD_FAILURE() << "written: " << (cards(z, 11).empty() ? "a clerestory window" : cards(z, 11)[0]);
        } catch (const ScratchError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("skylight 1 of zone 1 (Living)"), std::string::npos) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
        }
    }
}

// A ceiling that is the roof ("Roof, no Cavity") is never written as a roof of 0: skylights that
// leave less than a hundredth of a square metre of it are refused.  The zone: 5 m x 4 m, half
// under the level above, a flat roof of 10 m2 and a skylight 0.51 m2 larger.
TEST_F(ZoneSurfaces, ARoofThatItsSkylightsCoverIsRefusedRatherThanWrittenAsZero) {
    struct Case {
        const char* what;
        double covered;       // m2 of the zone under the zone above
        double width, height; // mm
        bool written;
    };
    const Case cases[] = {
        {"a skylight 0.51 m2 larger than the roof the level above leaves", 10.0, 5000.0, 2102.0, false},
        {"a skylight as large as the roof", 0.0, 5000.0, 4000.0, false},
        {"a skylight that leaves a hundredth of the roof", 0.0, 5000.0, 3998.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int z = addLivingUnder(c.covered);
        model_->ZoneCeilings(z).RoofSpace = 3;
        model_->ZoneRoofs(z).Slope = 0.0;
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = c.width;
        sky.Height = c.height;
        sky.Slope = 5.0;
        sky.Furnishing = 1;
        if (c.written) {
            WriteZoneData(*run_);
            ASSERT_EQ(cards(z, 31).size(), 1u);
            EXPECT_EQ(field(cards(z, 31)[0], 1), "  0.01");
            continue;
        }
        try {
            WriteZoneData(*run_);
            ADD_FAILURE() << "written: " << (cards(z, 31).empty() ? "no roof card" : cards(z, 31)[0]);
        } catch (const ScratchError& e) {
            EXPECT_NE(std::string(e.what()).find("the roof of zone 1 (Living)"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(ZoneSurfaces, ASkylightSlopeKeepsTheFractionTyped) {
    const int z = addZone(0, 0, 5, 4);
    struct Case {
        double slope;      // degrees
        const char* field; // the card's slope field
    };
    for (const Case& c : {Case{27.5, "  27.5"}, Case{22.25, " 22.25"}, Case{30.0, "    30"}}) {
        SCOPED_TRACE(c.field);
        lines_->clear();
        model_->Zones(z).SkylightCount = 0;
        const int s = model_->AddSkylight(z).index;
        TSkylightRec& sky = model_->ZoneSkylights(z, s);
        sky = TSkylightRec{};
        sky.Width = sky.Height = 600.0;
        sky.Slope = c.slope;
        sky.Furnishing = 1;
        WriteZoneData(*run_);
        const auto skylights = cards(z, 11);
        ASSERT_EQ(skylights.size(), 1u);
        EXPECT_EQ(field(skylights[0], 3), c.field);
    }
}

// A wall whose doors and windows cover more than the wall cannot be described: the writer names the
// wall and writes no card file, rather than leave the wall out.
TEST_F(ZoneSurfaces, AWallMoreThanCoveredByItsOpeningsIsAnErrorNamingIt) {
    const int a = addZone(0, 0, 5, 4, 1, "Hall"), b = addZone(5, 0, 5, 4);
    joinWalls(a, 1, b, 3);
    const auto expectError = [&](const char* named) {
        lines_->clear();
        try {
            WriteZoneData(*run_);
            ADD_FAILURE() << "the wall was left out of the card file";
        } catch (const ScratchError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
    };
    // 5 m x 2.4 m = 12 m2 of external wall under 9.6 m2 of window and a door of 5.63 m2.
    addWindow(a, 0, 4.8, 2.0);
    const int door = model_->AddDoor(a, 0).index;
    TDoorRec& d = model_->WallDoors(a, 0, door);
    d = TDoorRec{};
    d.Material = 1;
    d.Width = 2.76;
    d.Height = 2.04;
    d.ElementArea = d.Width * d.Height;
    expectError("wall 1 of zone 1 (Hall)");

    // 4 m x 2.4 m = 9.6 m2 of partition under a door of 10.2 m2.
    model_->Walls(a, 0).WindowCount = model_->Walls(a, 0).DoorCount = 0;
    const int inner = model_->AddDoor(a, 1).index;
    model_->WallDoors(a, 1, inner) = TDoorRec{};
    model_->WallDoors(a, 1, inner).ElementArea = 10.2;
    expectError("wall 2 of zone 1 (Hall)");
}

TEST_F(ZoneSurfaces, AValueTooWideForItsFieldIsAnErrorNamingTheElement) {
    const int z = addZone(0, 0, 5, 4, 1, "Hall");
    addWindow(z, 2, 1e6, 1.0); // m: seven characters even as a whole number, of six
    model_->Walls(z, 2).Length = 1.2e6;
    try {
        WriteZoneData(*run_);
        ADD_FAILURE() << "a window 1000 km wide was written";
    } catch (const ScratchError& e) {
        EXPECT_NE(std::string(e.what()).find("window 1 of wall 3 of zone 1 (Hall)"), std::string::npos)
            << e.what();
    }
    lines_->clear();
    model_->Walls(z, 2).WindowCount = 0;
    model_->Walls(z, 2).Length = 5.0;
    model_->Zones(z).Name = "A name of twenty chars";
    EXPECT_THROW(WriteZoneData(*run_), ScratchError);
}

} // namespace
} // namespace zone_test
