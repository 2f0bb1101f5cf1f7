// Where each level's floor stands above the ground floor: the walls of the levels below, as the house
// holds them, plus the floor between each two levels; figures worked by hand.
#include "modeller/model/level_heights.h"
#include "modeller/model/wall_values.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pelmora;
using geometry_test::addRectangle;
using geometry_test::emptyHouse;

// Three levels whose defaults say 2.4, 2.7 and 2.6 m.  Level 1 holds two rooms of 4 m by 5 m side by
// side (80 by 100 px), their walls 2.7 m but one outside wall of the second raised to 3.1 m; level 2
// holds one room with walls of 2.4 m; level 3 holds nothing.
TEST(LevelHeights, AFloorStandsOnTheTallestOutsideWallsOfEachLevelBelow) {
    auto m = emptyHouse(1.0, 3);
    const double defaults[] = {2400.0, 2700.0, 2600.0}; // mm
    for (int level = 1; level <= 3; ++level) m->LevelDefaults(level).DefExtHeight = defaults[level - 1];
    EXPECT_DOUBLE_EQ(LevelFloorHeight(*m, 1), 0.0);
    EXPECT_NEAR(LevelFloorHeight(*m, 2), 2.4 + 0.3, 1e-12) << "no walls: the defaults";
    EXPECT_NEAR(LevelFloorHeight(*m, 3), 2.4 + 0.3 + 2.7 + 0.3, 1e-12) << "no walls: the defaults";

    const int west = addRectangle(*m, 1, 0, 0, 80, 100);
    const int east = addRectangle(*m, 1, 80, 0, 160, 100);
    const int upper = addRectangle(*m, 2, 0, 0, 160, 100);
    geometry_test::RecordingView view;
    CalculateWallValues(*m, view, 1);
    CalculateWallValues(*m, view, 2);
    for (int z : {west, east})
        for (int w = 0; w < m->Zones(z).NodeCount; ++w) m->Walls(z, w).ExtHeight = 2.7;
    m->Walls(east, 2).ExtHeight = 3.1; // the bottom wall, outside
    ASSERT_EQ(m->Walls(east, 2).AdjZone, 0);
    // The wall the two rooms share is a partition: what its record says of an outside height is not
    // simulated and counts for nothing.
    ASSERT_EQ(m->Walls(west, 1).AdjZone, east);
    m->Walls(west, 1).ExtHeight = 3.6;
    for (int w = 0; w < m->Zones(upper).NodeCount; ++w) m->Walls(upper, w).ExtHeight = 2.4;

    EXPECT_NEAR(StoreyHeight(*m, 1), 3.1, 1e-12);
    EXPECT_NEAR(StoreyHeight(*m, 2), 2.4, 1e-12) << "its walls, not its 2.7 m default";
    EXPECT_NEAR(StoreyHeight(*m, 3), 2.6, 1e-12) << "no walls: the default";
    EXPECT_DOUBLE_EQ(LevelFloorHeight(*m, 1), 0.0);
    EXPECT_NEAR(LevelFloorHeight(*m, 2), 3.1 + 0.3, 1e-12);
    EXPECT_NEAR(LevelFloorHeight(*m, 3), 3.1 + 0.3 + 2.4 + 0.3, 1e-12);
}

} // namespace
