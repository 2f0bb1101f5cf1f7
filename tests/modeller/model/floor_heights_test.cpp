// Where each zone's floor stands: on the walls beneath it, the walls of the zones of the level below
// that share its plan and run under its outline, plus the floor between; figures worked by hand.
#include "modeller/model/common_floor_area.h"
#include "modeller/model/floor_heights.h"
#include "modeller/model/wall_values.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pelmora;
using geometry_test::addRectangle;
using geometry_test::addZone;
using geometry_test::emptyHouse;

// One lower wall from (0,0) to (100,0) px against upper outlines on the plan: which of them it runs
// under, some of its length inside the outline or along its edge.
TEST(FloorHeights, AWallRunsUnderAZoneWhereSomeOfItsLengthLiesInsideOrAlongTheOutline) {
    const struct {
        const char* what;
        std::vector<TPlanPoint> outline;
        bool under;
    } cases[] = {
        {"along the whole top edge", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, true},
        {"along part of the top edge, the rest beyond", {{40, 0}, {160, 0}, {160, 60}, {40, 60}}, true},
        {"across the middle", {{20, -30}, {60, -30}, {60, 30}, {20, 30}}, true},
        {"wholly beyond its end", {{100, 0}, {160, 0}, {160, 60}, {100, 60}}, false},
        {"touching its end at a corner", {{100, -60}, {160, -60}, {160, 0}, {100, 0}}, false},
        {"crossing it at one point, a corner on it", {{50, 0}, {80, 30}, {50, 60}, {20, 30}}, false},
        {"beside it, 1 px away", {{0, 1}, {100, 1}, {100, 60}, {0, 60}}, false},
        {"under the upright of an L", {{0, -60}, {40, -60}, {40, 20}, {200, 20}, {200, 60}, {0, 60}}, true},
        {"in the notch of an L, under neither arm",
         {{60, -60}, {160, -60}, {160, 60}, {130, 60}, {130, -10}, {60, -10}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = emptyHouse(1.0, 2);
        const int lower = addZone(*m, 1, {{0, 0}, {100, 0}, {100, -40}, {0, -40}});
        const int upper = addZone(*m, 2, c.outline);
        EXPECT_EQ(WallRunsUnder(*m, lower, 0, upper), c.under);
    }
}

// Three levels whose defaults say 2.4, 2.7 and 2.6 m.  Level 1 holds two rooms of 4 m by 5 m side by
// side (80 by 100 px) and a wing of 3 m by 5 m east of them; level 2 one room over the two rooms;
// level 3 one room over it and, for the last check, a room over nothing.  Shared areas are sampled
// as the pass samples them.
TEST(FloorHeights, AFloorStandsOnTheWallsBeneathItLevelByLevel) {
    auto m = emptyHouse(1.0, 3);
    const double defaults[] = {2400.0, 2700.0, 2600.0}; // mm
    for (int level = 1; level <= 3; ++level) m->LevelDefaults(level).DefExtHeight = defaults[level - 1];
    {
        const ZoneFloorHeights empty(*m);
        EXPECT_DOUBLE_EQ(empty.BuildingHeight(), 2.4) << "no zone: one storey of the ground's default";
    }
    const int west = addRectangle(*m, 1, 0, 0, 80, 100);
    const int east = addRectangle(*m, 1, 80, 0, 160, 100);
    const int wing = addRectangle(*m, 1, 160, 0, 220, 100);
    const int upper = addRectangle(*m, 2, 0, 0, 160, 100);
    const int top = addRectangle(*m, 3, 0, 0, 160, 100);
    geometry_test::RecordingView view;
    for (int level = 1; level <= 3; ++level) CalculateWallValues(*m, view, level);
    CalcAllCommonArea(*m);
    ASSERT_NEAR(m->CommonFloorArea(east, upper), 20.0, 0.5);
    ASSERT_LT(m->CommonFloorArea(wing, upper), 0.5) << "the wing stands beside the upper room";
    for (int z : {west, east})
        for (int w = 0; w < 4; ++w) m->Walls(z, w).ExtHeight = 2.7;
    ASSERT_EQ(m->Walls(west, 1).AdjZone, east);
    // The wall the two rooms share is a partition: what its record says of an outside height counts
    // for nothing; its partition height, 2.7 m as the rooms' other walls, carries the floor.
    m->Walls(west, 1).ExtHeight = 3.6;
    m->Walls(west, 1).PartHeight = m->Walls(east, 3).PartHeight = 2.7;
    m->Walls(wing, 1).ExtHeight = 3.5; // the wing's far end
    for (int w = 0; w < 4; ++w) m->Walls(top, w).ExtHeight = 2.5;

    ZoneFloorHeights heights(*m);
    EXPECT_NEAR(CarryingWallHeight(*m, west, upper), 2.7, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(west), 0.0, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(wing), 0.0, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(upper), 2.7 + 0.3, 1e-12) << "not on the wing's 3.5 m";
    EXPECT_NEAR(heights.AboveGroundFloor(top), 2.7 + 0.3 + 2.4 + 0.3, 1e-12);
    EXPECT_NEAR(heights.BuildingHeight(), 2.7 + 0.3 + 2.4 + 0.3 + 2.5, 1e-12);

    // The east room's bottom wall raised to 3.1 m runs under the upper room's edge: it carries it.
    m->Walls(east, 2).ExtHeight = 3.1;
    heights = ZoneFloorHeights(*m);
    EXPECT_NEAR(heights.AboveGroundFloor(upper), 3.1 + 0.3, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(top), 3.1 + 0.3 + 2.4 + 0.3, 1e-12);

    // The ground rooms raised on their under-floor spaces, 0.45 m and 0.6 m: the upper room stands on
    // the east room, the higher top, and carries its raise.  The house's ground floor is the lowest of
    // the ground level's, the east room's: the other ground rooms stand 0.15 m above it.
    heights = ZoneFloorHeights(*m, [&](int zone) { return zone == east ? 0.45 : 0.6; });
    EXPECT_NEAR(heights.AboveGround(west), 0.6, 1e-12);
    EXPECT_NEAR(heights.AboveGround(upper), 0.45 + 3.1 + 0.3, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(upper), 3.1 + 0.3, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(east), 0.0, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(west), 0.6 - 0.45, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(wing), 0.6 - 0.45, 1e-12);
    EXPECT_NEAR(heights.BuildingHeight(), 0.45 + 3.1 + 0.3 + 2.4 + 0.3 + 2.5, 1e-12);

    // A room on level 3 over nothing stands level with the top room; on its own on level 3 it stands
    // on the level below's highest floor and that level's 2.7 m default.
    const int loose = addRectangle(*m, 3, 300, 0, 360, 100);
    CalculateWallValues(*m, view, 3);
    CalcAllCommonArea(*m);
    heights = ZoneFloorHeights(*m);
    EXPECT_NEAR(heights.AboveGroundFloor(loose), heights.AboveGroundFloor(top), 1e-12);
    m->CommonFloorArea(upper, top) = m->CommonFloorArea(top, upper) = 0.0;
    heights = ZoneFloorHeights(*m);
    EXPECT_NEAR(heights.AboveGroundFloor(top), 3.1 + 0.3 + 2.7 + 0.3, 1e-12);
    EXPECT_NEAR(heights.AboveGroundFloor(loose), 3.1 + 0.3 + 2.7 + 0.3, 1e-12);
}

// A room of the level below that holds the room above within its outline, no wall of it under that
// room: the room below carries it at its ceiling height, its tallest wall.
TEST(FloorHeights, ARoomWithinALargerRoomBelowStandsOnItsCeiling) {
    auto m = emptyHouse(1.0, 2);
    const int hall = addRectangle(*m, 1, 0, 0, 200, 200);
    const int gallery = addRectangle(*m, 2, 60, 60, 140, 140);
    m->Walls(hall, 2).ExtHeight = 4.2;
    m->CommonFloorArea(hall, gallery) = m->CommonFloorArea(gallery, hall) = 16.0;
    EXPECT_NEAR(CarryingWallHeight(*m, hall, gallery), 4.2, 1e-12);
    EXPECT_NEAR(ZoneFloorHeights(*m).AboveGroundFloor(gallery), 4.2 + 0.3, 1e-12);
}

} // namespace
