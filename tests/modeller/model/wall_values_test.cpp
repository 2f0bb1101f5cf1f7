/*
 * Tests the wall calculations on small plans. Each test builds a HouseModel with the fixture
 * helpers (rectangles, explicit outlines, windows, doors) and runs CalculateWallValues,
 * FindAdjZonesOrientationsLength, CalcNewNode or DelWindowsBnZones on one level. It then checks
 * the model: node lists, wall lengths, plan and true azimuths, adjacent zones, openings and
 * construction fields. Where nodes are removed, it also checks the RecordingView's list of
 * destroyed nodes.
 */
#include "modeller/model/wall_values.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace pelmora;
using geometry_test::addDoor;
using geometry_test::addRectangle;
using geometry_test::addWindow;
using geometry_test::addZone;
using geometry_test::emptyHouse;
using geometry_test::RecordingView;

// Zone 1 is a 5 m square; zone 2 a 5 m square to its right, drawn with its top left corner in the
// middle of zone 1's right side, so each zone has a corner on the other's side.
struct SideBySide {
    // Each SideBySide owns its own model and view, so cases never share state; coordinates are
    // plan pixels, and the expected lengths show 100 px is 5 m at the default scale.
    std::unique_ptr<HouseModel> model = emptyHouse();
    RecordingView view;
    SideBySide() {
        addRectangle(*model, 1, 0, 0, 100, 100);
        // Zone 2's top-left corner (100, 50) lies on zone 1's right side, and zone 1's corner
        // (100, 100) lies on zone 2's left side.
        addRectangle(*model, 1, 100, 50, 200, 150);
        // Before the split, wall 1 is zone 1's right side and wall 2 its bottom side; after it the
        // bottom becomes wall 3, which is why ExtMaterial 5 is later read from Walls(1, 3).
        model->Walls(1, 1).ExtMaterial = 9;
        model->Walls(1, 2).ExtMaterial = 5;
        // CpSetIndex is set on slot 2 so the test can show it is not carried along when the bottom
        // wall shifts to slot 3.
        model->Walls(1, 2).CpSetIndex = 77; // working field of the engine input writer's slot
    }
};

TEST(CalculateWallValues, ZonesSideBySideBecomeNeighboursOnTheSharedPartOfTheirSides) {
    SideBySide house;
    HouseModel& m = *house.model;
    // NorthAngle is in radians; pi / 2 is 90 degrees.
    m.NorthAngle = std::numbers::pi / 2; // true north points to the right of the plan

    CalculateWallValues(m, house.view, 1);

    // (100, 50) is inserted into zone 1 between its old right-side corners, giving five nodes
    // whose starts match the wall starts.
    ASSERT_EQ(m.Zones(1).NodeCount, 5);
    const std::vector<TPlanPoint> first = {{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(m.ZoneNodes(1, n), first[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(m.Walls(1, n).Start, first[static_cast<std::size_t>(n)]) << n;
    }
    ASSERT_EQ(m.Zones(2).NodeCount, 5);
    // Zone 2 gains zone 1's corner (100, 100) as its last node, splitting its left side as well.
    EXPECT_EQ(m.ZoneNodes(2, 4), (TPlanPoint{100, 100}));

    struct Expected {
        int zone, wall, adjZone;
        double length, planAzimuth, azimuth;
    };
    // The true azimuth is the plan azimuth minus 90 here, wrapped to 0..360: plan 0 gives 270 and
    // plan 90 gives 0. Only the half of each split side facing the other zone gets a non-zero
    // AdjZone.
    const std::vector<Expected> walls = {
        {1, 0, 0, 5.0, 0.0, 270.0},   {1, 1, 0, 2.5, 90.0, 0.0},    {1, 2, 2, 2.5, 90.0, 0.0},
        {1, 3, 0, 5.0, 180.0, 90.0},  {1, 4, 0, 5.0, 270.0, 180.0}, {2, 0, 0, 5.0, 0.0, 270.0},
        {2, 3, 0, 2.5, 270.0, 180.0}, {2, 4, 1, 2.5, 270.0, 180.0},
    };
    for (const Expected& e : walls) {
        const TWallRec& wall = m.Walls(e.zone, e.wall);
        EXPECT_EQ(wall.AdjZone, e.adjZone) << e.zone << "/" << e.wall;
        EXPECT_DOUBLE_EQ(wall.Length, e.length) << e.zone << "/" << e.wall;
        EXPECT_DOUBLE_EQ(wall.PlanAzimuth, e.planAzimuth) << e.zone << "/" << e.wall;
        EXPECT_NEAR(wall.Azimuth, e.azimuth, 1e-9) << e.zone << "/" << e.wall;
    }
    // Both halves of the split side carry its constructions; the later walls moved with theirs.
    EXPECT_EQ(m.Walls(1, 1).ExtMaterial, 9);
    EXPECT_EQ(m.Walls(1, 2).ExtMaterial, 9);
    EXPECT_EQ(m.Walls(1, 3).ExtMaterial, 5);
    EXPECT_EQ(m.Walls(1, 2).CpSetIndex, 77) << "working fields stay with their slot";
    // Splitting adds nodes only, so the view records none destroyed.
    EXPECT_TRUE(house.view.destroyedNodes.empty());
}

TEST(CalculateWallValues, OpeningsBeyondTheSplitMoveToTheSecondHalf) {
    SideBySide house;
    HouseModel& m = *house.model;
    // Positions are metres from wall 1's start (100, 0). The split falls at 2.5 m, so the opening
    // at 0.5 stays on the first half and those at 3.5 and 4.0 move on.
    addWindow(m, 1, 1, 0.5, {100, 10});
    addWindow(m, 1, 1, 3.5, {100, 70});
    addDoor(m, 1, 1, 4.0, {100, 80});

    CalculateWallValues(m, house.view, 1);

    ASSERT_EQ(m.Walls(1, 1).WindowCount, 1);
    EXPECT_DOUBLE_EQ(m.WallWindows(1, 1, 1).Position, 0.5);
    EXPECT_EQ(m.Walls(1, 1).DoorCount, 0);
    ASSERT_EQ(m.Walls(1, 2).WindowCount, 1);
    // The new position is the old one minus the 2.5 m first half: 3.5 becomes 1.0 and 4.0 becomes
    // 1.5.
    EXPECT_DOUBLE_EQ(m.WallWindows(1, 2, 1).Position, 1.0) << "3.5 m from the old start, 1.0 m from the new";
    EXPECT_EQ(m.WallWindows(1, 2, 1).NodePoint, (TPlanPoint{100, 70}));
    ASSERT_EQ(m.Walls(1, 2).DoorCount, 1);
    EXPECT_DOUBLE_EQ(m.WallDoors(1, 2, 1).Position, 1.5);
    EXPECT_DOUBLE_EQ(m.WallWindows(1, 1, 1).Azimuth, 90.0) << "openings take their wall's azimuth";
    EXPECT_DOUBLE_EQ(m.WallDoors(1, 2, 1).Azimuth, 90.0);
}

// One outline with its north angle and the expected plan and true azimuth of each wall, wall n
// running from node n to node n + 1.
struct AzimuthCase {
    const char* name;
    std::vector<TPlanPoint> outline;
    double northDegrees;
    std::vector<double> planAzimuths, azimuths; // per wall, degrees
};

// The plan azimuth is the outward direction on the plan with up as 0, turning clockwise; with y
// growing downwards, either winding gives outward normals. The true azimuth subtracts the north
// angle, e.g. the diamond's 45 minus 30 gives 15.
TEST(FindAdjZonesOrientationsLength, OutwardDirectionsOnThePlanAndTrue) {
    const std::vector<AzimuthCase> cases = {
        {"clockwise square",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         0.0,
         {0, 90, 180, 270},
         {0, 90, 180, 270}},
        {"anticlockwise square",
         {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
         0.0,
         {270, 180, 90, 0},
         {270, 180, 90, 0}},
        {"diamond",
         {{100, 0}, {200, 100}, {100, 200}, {0, 100}},
         0.0,
         {45, 135, 225, 315},
         {45, 135, 225, 315}},
        {"square, north to the right",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         90.0,
         {0, 90, 180, 270},
         {270, 0, 90, 180}},
        {"diamond, north 30 degrees",
         {{100, 0}, {200, 100}, {100, 200}, {0, 100}},
         30.0,
         {45, 135, 225, 315},
         {15, 105, 195, 285}},
        // arctan(1/3) is 18.4349 degrees.
        {"shallow slope rounded to 2 decimals",
         {{0, 0}, {300, 100}, {0, 100}},
         0.0,
         {18.43, 180.0, 270.0},
         {18.43, 180.0, 270.0}},
    };
    for (const AzimuthCase& c : cases) {
        auto model = emptyHouse();
        const int z = model->AddZone().index;
        model->Zones(z).Level = 1;
        // Nodes are written directly rather than through addZone, so only
        // FindAdjZonesOrientationsLength's results are under test.
        model->Zones(z).NodeCount = static_cast<int>(c.outline.size());
        for (std::size_t n = 0; n < c.outline.size(); ++n)
            model->ZoneNodes(z, static_cast<int>(n)) = c.outline[n];
        // The degrees in each case are converted to the radians NorthAngle holds.
        model->NorthAngle = c.northDegrees * std::numbers::pi / 180.0;
        FindAdjZonesOrientationsLength(*model, 1);
        for (std::size_t w = 0; w < c.outline.size(); ++w) {
            EXPECT_NEAR(model->Walls(z, static_cast<int>(w)).PlanAzimuth, c.planAzimuths[w], 1e-9)
                << c.name << w;
            EXPECT_NEAR(model->Walls(z, static_cast<int>(w)).Azimuth, c.azimuths[w], 1e-9) << c.name << w;
        }
    }
}

TEST(FindAdjZonesOrientationsLength, InternalWallLengthsInMetres) {
    auto model = emptyHouse(2.0);
    const int z = addRectangle(*model, 1, 0, 0, 400, 400);
    model->Zones(z).IntWallCount = 1;
    model->ZoneIntWalls(z, 1).StartPoint = {40, 40};
    // The offsets are 120 and 160 px, giving a 200 px hypotenuse (3-4-5); at 40 px/m that is 5 m.
    model->ZoneIntWalls(z, 1).EndPoint = {160, 200}; // 200 px at 40 px/m
    FindAdjZonesOrientationsLength(*model, 1);
    EXPECT_DOUBLE_EQ(model->ZoneIntWalls(z, 1).IntWallLength, 5.0);
}

// A 5 m by 5 m square whose top side is drawn as two edges meeting at (50, 0).
std::unique_ptr<HouseModel> topDrawnTwice() {
    // The top is split at (50, 0) into two 2.5 m edges with equal constructions, a candidate for
    // merging.
    auto model = emptyHouse();
    addZone(*model, 1, {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}});
    return model;
}

TEST(CalculateWallValues, CollinearEdgesWithEqualPropertiesMergeIntoOneWall) {
    auto model = topDrawnTwice();
    // The window sits 1.0 m along the first edge, so after the merge it keeps position 1.0 on the
    // joined wall.
    addWindow(*model, 1, 0, 1.0, {20, 0}); // a window on the first edge does not keep them apart
    RecordingView view;
    CalculateWallValues(*model, view, 1);
    ASSERT_EQ(model->Zones(1).NodeCount, 4);
    EXPECT_EQ(model->ZoneNodes(1, 1), (TPlanPoint{100, 0}));
    EXPECT_DOUBLE_EQ(model->Walls(1, 0).Length, 5.0);
    EXPECT_EQ(model->Walls(1, 0).WindowCount, 1);
    // The middle node, node 1 of zone 1, is the one reported destroyed.
    EXPECT_EQ(view.destroyedNodes, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// The top drawn as two edges of 2.5 m: joined into one wall, the second edge's openings stand on it
// 2.5 m further along, where they stood, so that a node nothing holds there goes whatever openings the
// edges have.
TEST(CalculateWallValues, CollinearEdgesJoinWithTheOpeningsOfBothWhereTheyStood) {
    const struct {
        const char* what;
        bool windowOnFirst, doorOnSecond;
        std::vector<double> windows; // m along the joined wall
        std::vector<double> doors;
    } cases[] = {
        {"a window on the second edge", false, false, {3.5}, {}},
        {"a window on each edge", true, false, {1.0, 3.5}, {}},
        {"a window on the first edge and a door on the second", true, true, {1.0}, {3.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = topDrawnTwice();
        // A window on the first edge stays at 1.0 m. The second edge's opening at 1.0 m lands at
        // 2.5 + 1.0 = 3.5 m on the joined wall.
        if (c.windowOnFirst) addWindow(*model, 1, 0, 1.0, {20, 0});
        if (c.doorOnSecond)
            geometry_test::addDoor(*model, 1, 1, 1.0, {70, 0});
        else
            addWindow(*model, 1, 1, 1.0, {70, 0});
        RecordingView view;
        CalculateWallValues(*model, view, 1);
        ASSERT_EQ(model->Zones(1).NodeCount, 4);
        EXPECT_EQ(model->ZoneNodes(1, 1), (TPlanPoint{100, 0}));
        std::vector<double> windows, doors;
        for (int k = 1; k <= model->Walls(1, 0).WindowCount; ++k)
            windows.push_back(model->WallWindows(1, 0, k).Position);
        for (int k = 1; k <= model->Walls(1, 0).DoorCount; ++k)
            doors.push_back(model->WallDoors(1, 0, k).Position);
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(doors, c.doors);
    }
}

// Edges of another construction stay apart, and so do two whose windows together are more than a
// wall holds.
TEST(CalculateWallValues, CollinearEdgesStaySplitWithAnotherConstructionOrMoreWindowsThanAWallHolds) {
    auto otherMaterial = topDrawnTwice();
    // A different ExtAddedR on the second edge is enough to block the merge.
    otherMaterial->Walls(1, 1).ExtAddedR = 0.5;
    auto manyWindows = topDrawnTwice();
    // The first edge is filled to kMaxWindowsPerWall windows, so one more from the second edge
    // would exceed a wall's capacity.
    for (int k = 0; k < kMaxWindowsPerWall; ++k) addWindow(*manyWindows, 1, 0, 0.1 + 0.2 * k, {2 + 4 * k, 0});
    addWindow(*manyWindows, 1, 1, 1.0, {70, 0});
    for (HouseModel* model : {otherMaterial.get(), manyWindows.get()}) {
        RecordingView view;
        CalculateWallValues(*model, view, 1);
        // Both edges stay, so the outline keeps all five nodes and nothing is destroyed.
        EXPECT_EQ(model->Zones(1).NodeCount, 5);
        EXPECT_TRUE(view.destroyedNodes.empty());
    }
}

TEST(CalculateWallValues, AnOutlineWithoutAreaKeepsThreeNodes) {
    auto model = emptyHouse();
    // All four nodes lie on one line. Merging stops at three nodes rather than collapsing the
    // outline further.
    addZone(*model, 1, {{0, 0}, {50, 0}, {100, 0}, {150, 0}});
    RecordingView view;
    CalculateWallValues(*model, view, 1);
    EXPECT_EQ(model->Zones(1).NodeCount, 3);
}

TEST(CalcNewNode, AZoneWithFiftyOneNodesTakesNoMore) {
    auto model = emptyHouse();
    // Zone 1: 49 nodes along its top side, then two more corners: 51 nodes.
    const int full = model->AddZone().index;
    model->Zones(full).Level = 1;
    // Nodes 0 to 48 run from x = 0 to x = 96 along the top; the edge from node 48 (96, 0) to node
    // 49 (96, 100) is the neighbour's left side.
    for (int k = 0; k <= 48; ++k) model->ZoneNodes(full, k) = {2 * k, 0};
    model->ZoneNodes(full, 49) = {96, 100};
    model->ZoneNodes(full, 50) = {0, 100};
    model->Zones(full).NodeCount = 51;
    const int neighbour = addRectangle(*model, 1, 96, 0, 196, 100);
    RecordingView view;
    // (96, 50) lies on that shared edge of both zones, but only the zone below its node limit
    // accepts it.
    CalcNewNode(*model, view, 1, {96, 50});
    EXPECT_EQ(model->Zones(full).NodeCount, 51);
    EXPECT_EQ(model->ZoneNodes(full, 49), (TPlanPoint{96, 100}));
    ASSERT_EQ(model->Zones(neighbour).NodeCount, 5) << "the other zone still takes the node";
    EXPECT_EQ(model->ZoneNodes(neighbour, 4), (TPlanPoint{96, 50}));
}

TEST(DelWindowsBnZones, RemovesWindowsOfSharedWallsOnTheCurrentLevelOnly) {
    // Two levels: zones 1 and 2 are on level 1, zones 3 and 4 on level 2, with the left zone of
    // each level holding the openings.
    auto model = emptyHouse(1.0, 2);
    for (int level = 1; level <= 2; ++level) {
        const int left = addRectangle(*model, level, 0, 0, 100, 100);
        addRectangle(*model, level, 100, 0, 200, 100);
        addWindow(*model, left, 1, 2.5, {100, 50}); // on the shared side
        addWindow(*model, left, 0, 2.5, {50, 0});   // external
        addDoor(*model, left, 1, 1.0, {100, 20});
    }
    RecordingView view;
    // Both levels are calculated first so each level's shared sides are found; only CurrentLevel
    // decides which windows are removed.
    for (int level = 1; level <= 2; ++level) CalculateWallValues(*model, view, level);
    model->CurrentLevel = 2;
    DelWindowsBnZones(*model, view);
    EXPECT_EQ(model->Walls(3, 1).WindowCount, 0) << "shared wall on the current level";
    EXPECT_EQ(model->Walls(3, 1).DoorCount, 1) << "doors stay";
    EXPECT_EQ(model->Walls(3, 0).WindowCount, 1) << "external wall";
    EXPECT_EQ(model->Walls(1, 1).WindowCount, 1) << "another level";
}

} // namespace
