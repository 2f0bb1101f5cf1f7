// Plans of rooms drawn with many walls each, as large as the model holds: the walls the pre-simulation
// pass leaves of them against the drawing, the pass's working out of the walls against the step by
// step rule it follows (every wall worked out again after each merge of two walls), and its time.
#include "modeller/model/presimulation_pass.h"
#include "modeller/model/wall_values.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

namespace {

using namespace pelmora;
using geometry_test::addZone;
using geometry_test::emptyHouse;
using geometry_test::RecordingView;
using geometry_test::ScriptedAnswers;

// A rectangle of whole pixels drawn clockwise from its top-left corner, its sides cut into `cuts`
// walls each, and its outline started `start` nodes further on, so that node 0 may lie mid-side.
std::vector<TPlanPoint> cutRectangle(int left, int top, int width, int depth, const int (&cuts)[4],
                                     int start) {
    std::vector<TPlanPoint> points;
    const auto along = [](int from, int length, int i, int parts) {
        return from + static_cast<int>(std::lround(static_cast<double>(length) * i / parts));
    };
    for (int i = 0; i < cuts[0]; ++i) points.push_back({along(left, width, i, cuts[0]), top});
    for (int i = 0; i < cuts[1]; ++i) points.push_back({left + width, along(top, depth, i, cuts[1])});
    for (int i = 0; i < cuts[2]; ++i)
        points.push_back({along(left + width, -width, i, cuts[2]), top + depth});
    for (int i = 0; i < cuts[3]; ++i) points.push_back({left, along(top + depth, -depth, i, cuts[3])});
    std::vector<TPlanPoint> started;
    for (std::size_t k = 0; k < points.size(); ++k) started.push_back(points[(k + start) % points.size()]);
    return started;
}

// Up to a hundred rooms 3 m wide and 2.5 m deep (60 px by 50 px) side by side in ten rows of ten, each drawn
// with 50 walls of 4 px along the top and bottom and 5 px down the sides, so that the nodes of
// neighbours meet; every third room's outline starts mid-side.
constexpr int kColumns = 10;
constexpr int kRoomWidth = 60, kRoomDepth = 50; // px
constexpr int kLeft = 40, kTop = 40;            // px

std::unique_ptr<HouseModel> roomGrid(int rooms = kMaxZones) {
    auto model = emptyHouse();
    constexpr int kCuts[4] = {15, 10, 15, 10};
    for (int i = 0; i < rooms; ++i)
        addZone(*model, 1,
                cutRectangle(kLeft + kRoomWidth * (i % kColumns), kTop + kRoomDepth * (i / kColumns),
                             kRoomWidth, kRoomDepth, kCuts, i % 3 == 0 ? 7 : 0));
    return model;
}

TEST(ManySidedPlans, AHundredRoomsOfFiftyWallsEndWithTheirFourSidesAndTheirNeighbours) {
    auto model = roomGrid();
    HouseModel& m = *model;
    RecordingView view;
    ScriptedAnswers none;
    ASSERT_FALSE(ScratchCalcs(m, view, none));

    for (int z = 1; z <= kMaxZones; ++z) {
        SCOPED_TRACE("room " + std::to_string(z));
        const int row = (z - 1) / kColumns, column = (z - 1) % kColumns;
        const int x0 = kLeft + kRoomWidth * column, y0 = kTop + kRoomDepth * row;
        const int x1 = x0 + kRoomWidth, y1 = y0 + kRoomDepth;
        // Each side: its start corner, length (m), outward direction on the plan and the room beyond.
        struct Side {
            TPlanPoint start;
            double length, planAzimuth;
            int beyond;
        };
        const Side sides[4] = {{{x0, y0}, 3.0, 0.0, row > 0 ? z - kColumns : 0},
                               {{x1, y0}, 2.5, 90.0, column < kColumns - 1 ? z + 1 : 0},
                               {{x1, y1}, 3.0, 180.0, row < kMaxZones / kColumns - 1 ? z + kColumns : 0},
                               {{x0, y1}, 2.5, 270.0, column > 0 ? z - 1 : 0}};
        ASSERT_EQ(m.Zones(z).NodeCount, 4);
        EXPECT_DOUBLE_EQ(m.Zones(z).FloorArea, 7.5);
        int first = 0; // the wall along the top: the outline may start at any corner
        while (first < 4 && m.ZoneNodes(z, first) != sides[0].start) ++first;
        ASSERT_LT(first, 4);
        for (int k = 0; k < 4; ++k) {
            const int w = (first + k) % 4;
            const TWallRec& wall = m.Walls(z, w);
            EXPECT_EQ(m.ZoneNodes(z, w), sides[k].start) << "side " << k;
            EXPECT_EQ(wall.Start, sides[k].start) << "side " << k;
            EXPECT_DOUBLE_EQ(wall.Length, sides[k].length) << "side " << k;
            EXPECT_DOUBLE_EQ(wall.PlanAzimuth, sides[k].planAzimuth) << "side " << k;
            EXPECT_EQ(wall.AdjZone, sides[k].beyond) << "side " << k;
        }
    }
}

// The hundred rooms of 50 walls and a hundred more: rooms standing apart, 2.5 m deep and 3 m + 5 cm x i
// wide, their sides drawn as 13, 12, 13 and 12 walls; and round rooms of 50 sides (their nodes on whole
// pixels, so that a few neighbouring sides face one way and merge).  The pass works out
// the walls of either plan within a second (it took minutes when every wall was worked out again after
// each merge).
TEST(ManySidedPlans, TheWallsOfAHundredRoomsOfFiftyWallsAreWorkedOutWithinASecond) {
    constexpr int kApartCuts[4] = {13, 12, 13, 12};
    auto apart = emptyHouse();
    auto round = emptyHouse();
    for (int i = 0; i < kMaxZones; ++i) {
        const int left = 40 + 180 * (i % 10), top = 40 + 70 * (i / 10); // px
        addZone(*apart, 1, cutRectangle(left, top, 60 + i, 50, kApartCuts, 0));
        std::vector<TPlanPoint> circle;
        const double radius = 24.0 + 0.2 * i; // px
        for (int k = 0; k < 50; ++k) {
            const double a = 2.0 * std::numbers::pi * k / 50;
            circle.push_back({static_cast<int>(std::lround(70 * (i % 10) + 60 + radius * std::cos(a))),
                              static_cast<int>(std::lround(70 * (i / 10) + 60 + radius * std::sin(a)))});
        }
        addZone(*round, 1, circle);
    }
    for (HouseModel* m : {apart.get(), round.get()}) {
        RecordingView view;
        // Processor time, so that a machine busy with other work does not fail the test.
        const std::clock_t start = std::clock();
        const std::vector<RemovedWindow> removed = SplitWallsAndDeleteSharedWindows(*m, view);
        const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; // s
        EXPECT_LT(took, 1.0) << "seconds";
        EXPECT_TRUE(removed.empty());
    }
    for (int i = 0; i < kMaxZones; ++i) {
        const int z = i + 1;
        ASSERT_EQ(apart->Zones(z).NodeCount, 4) << z;
        EXPECT_DOUBLE_EQ(apart->Walls(z, 0).Length, (60 + i) / 20.0) << z;
        EXPECT_DOUBLE_EQ(apart->Walls(z, 1).Length, 2.5) << z;
        for (int w = 0; w < 4; ++w) EXPECT_EQ(apart->Walls(z, w).AdjZone, 0) << z;
    }
}

// Two rooms 195 m long (3900 px) whose shared side bends by a pixel at (2100, 1001): its two parts
// slope 1 in 2000 and 1 in 1900 and both face 0.03 degrees from the plan's x axis, so each room merges
// them into one straight wall; a third room sits on the lower one's right end.
std::unique_ptr<HouseModel> bentSide() {
    auto model = emptyHouse();
    addZone(*model, 1, {{100, 1000}, {2100, 1001}, {4000, 1002}, {4000, 1200}, {100, 1200}});
    addZone(*model, 1, {{100, 800}, {4000, 800}, {4000, 1002}, {2100, 1001}, {100, 1000}});
    addZone(*model, 1, {{4000, 1002}, {4200, 1002}, {4200, 1200}, {4000, 1200}});
    return model;
}

// A room whose top side bends by a pixel at (1100, 1001): its parts slope 1 in 1000 and 1 in 900, and
// both face 0.06 degrees from the plan's x axis, so the room merges them into one straight wall, which
// passes a twentieth of a pixel below the bend.  A second room touches the first only at the bend, with
// a corner cut by a wall 2 px long whose probe (1098, 1001) lies in the sliver between the bent side
// and the straight wall: inside the first room until the merge, outside it after.
std::unique_ptr<HouseModel> cornerOnABend() {
    auto model = emptyHouse();
    addZone(*model, 1, {{100, 1000}, {1100, 1001}, {2000, 1002}, {2000, 1200}, {100, 1200}});
    addZone(*model, 1, {{1100, 1001}, {1098, 999}, {1098, 900}, {1200, 900}, {1200, 999}});
    return model;
}

// Every wall of the level worked out again after each merge, one merge at a time, as the rule states it.
void stepByStep(HouseModel& model, PlanView& view, int level) {
    ExtraNodes(model, view, level);
    do {
        FindAdjZonesOrientationsLength(model, level);
    } while (!ReduceNodes(model, view, level));
}

TEST(ManySidedPlans, WorkingOutTheWallsGivesWhatWorkingThemAllOutAgainAfterEachMergeGives) {
    // Thirty rooms of the grid: working them out step by step takes a few seconds.
    const auto plans = {+[] { return roomGrid(30); }, +bentSide, +cornerOnABend};
    for (const auto plan : plans) {
        auto fast = plan();
        auto slow = plan();
        RecordingView fastView, slowView;
        CalculateWallValues(*fast, fastView, 1);
        stepByStep(*slow, slowView, 1);
        EXPECT_EQ(fastView.destroyedNodes, slowView.destroyedNodes);
        for (int z = 1; z <= slow->ZoneCount; ++z) {
            ASSERT_EQ(fast->Zones(z).NodeCount, slow->Zones(z).NodeCount) << z;
            for (int w = 0; w < slow->Zones(z).NodeCount; ++w) {
                EXPECT_EQ(fast->ZoneNodes(z, w), slow->ZoneNodes(z, w)) << z << "/" << w;
                EXPECT_EQ(fast->Walls(z, w), slow->Walls(z, w)) << z << "/" << w;
            }
        }
    }
    // The bent side, worked out by hand: straight from (100, 1000) to (4000, 1002) in both rooms.
    auto m = bentSide();
    RecordingView view;
    CalculateWallValues(*m, view, 1);
    ASSERT_EQ(m->Zones(1).NodeCount, 4);
    EXPECT_EQ(m->Walls(1, 0).AdjZone, 2);
    EXPECT_NEAR(m->Walls(1, 0).Length, std::hypot(3900.0, 2.0) / 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(m->Walls(1, 0).PlanAzimuth, 0.03);
    ASSERT_EQ(m->Zones(2).NodeCount, 4);
    EXPECT_EQ(m->Walls(2, 2).AdjZone, 1);
    EXPECT_DOUBLE_EQ(m->Walls(2, 2).PlanAzimuth, 180.03);

    // The corner on the bend, by hand: once the first room's top side is straight, the second room
    // touches it only at a point, so its cut corner faces no room.
    auto c = cornerOnABend();
    RecordingView cornerView;
    CalculateWallValues(*c, cornerView, 1);
    ASSERT_EQ(c->Zones(1).NodeCount, 4);
    EXPECT_EQ(c->ZoneNodes(1, 1), (TPlanPoint{2000, 1002}));
    EXPECT_EQ(c->Walls(1, 0).AdjZone, 0);
    ASSERT_EQ(c->Zones(2).NodeCount, 5);
    EXPECT_EQ(c->Walls(2, 0).AdjZone, 0) << "the cut corner faces no room";
}

} // namespace
