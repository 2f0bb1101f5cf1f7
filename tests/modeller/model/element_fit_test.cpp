// Whether an element can stand where it is drawn: sizes kept in metres judged in whole millimetres,
// the doors and windows of a wall side by side against its length, and a stairwell against the plan
// its two zones share, each against sizes worked by hand.
#include "modeller/model/element_fit.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace pelmora;
using geometry_test::addRectangle;
using geometry_test::addZone;
using geometry_test::emptyHouse;

TEST(ElementFit, SizesKeptInMetresAreWholeMillimetres) {
    struct Case {
        double metres;
        double millimetres;
    };
    // 2.03 x 1000 is 2029.9999999999998 in binary arithmetic, 0.29 x 1000 is 290.00000000000006.
    for (const Case c : {Case{2.03, 2030.0}, Case{0.29, 290.0}, Case{2.4, 2400.0}, Case{1.2, 1200.0},
                         Case{4.8, 4800.0}, Case{2.0304, 2030.0}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(WholeMillimetres(c.metres), c.millimetres);
    }
}

TEST(ElementFit, AWallLowerThanAHeadOrADoorTopIsNamedAndOneAsHighStands) {
    auto model = emptyHouse();
    const int z = addRectangle(*model, 1, 40, 40, 160, 140); // 6 m x 5 m
    const int window = geometry_test::addWindow(*model, z, 0, 2.0, {80, 40});
    model->WallWindows(z, 0, window).HeadHeight = 2.03; // typed 2030
    const int door = geometry_test::addDoor(*model, z, 0, 4.5, {130, 40});
    model->WallDoors(z, 0, door).Height = 2.04;
    EXPECT_EQ(OpeningAboveWall(*model, z, 0, 2040.0), "");
    EXPECT_EQ(OpeningAboveWall(*model, z, 0, 2039.0), "Wall Height can not be lower than Door 1 (2040 mm)");
    EXPECT_EQ(OpeningAboveWall(*model, z, 0, 2029.0),
              "Wall Height can not be lower than the head of Window 1 (2030 mm)");
    model->WallDoors(z, 0, door).Height = 2.03;
    EXPECT_EQ(OpeningAboveWall(*model, z, 0, 2030.0), "") << "a head of 2030 mm stands in a 2030 mm wall";
}

TEST(ElementFit, TheDoorsAndWindowsOfAWallTakeItsLengthSideBySide) {
    auto model = emptyHouse();
    const int z = addRectangle(*model, 1, 40, 40, 160, 140); // 6 m x 5 m
    model->Walls(z, 0).Length = 6.0;
    const int window = geometry_test::addWindow(*model, z, 0, 1.5, {70, 40});
    model->WallWindows(z, 0, window).Width = 2.4;
    const int door = geometry_test::addDoor(*model, z, 0, 4.5, {130, 40});
    model->WallDoors(z, 0, door).Width = 0.29;
    using Kind = WallOpening::Kind;
    EXPECT_EQ(OpeningsWidthMillimetres(*model, z, 0), 2690.0);
    EXPECT_EQ(RoomLeftOnWall(*model, z, 0, {Kind::Door, door}), 3600.0);
    EXPECT_EQ(RoomLeftOnWall(*model, z, 0, {Kind::Window, window}), 5710.0);
    EXPECT_EQ(RoomLeftOnWall(*model, z, 0, {}), 3310.0);
    // A 6000 mm door beside a 2400 mm window on a 6 m wall leaves no room, never less than none.
    model->WallDoors(z, 0, door).Width = 6.0;
    EXPECT_EQ(RoomLeftOnWall(*model, z, 0, {}), 0.0);
    // A wall between two zones keeps no window: the pass removes them, so they take no room.
    model->Walls(z, 0).AdjZone = 2;
    EXPECT_EQ(OpeningsWidthMillimetres(*model, z, 0), 6000.0);
    EXPECT_EQ(WiderThanRoomLeft("Door", 0, 1200.0),
              "Door Width can not be greater than the 1200 mm Wall 1 has left beside its other doors and "
              "windows");
}

// A stairwell down from an upper zone into a lower zone, judged against the plan both share, at
// magnification 1 (a pixel is 50 mm).
TEST(ElementFit, AStairwellFitsThePlanItsTwoZonesShare) {
    struct Case {
        const char* why;
        double length, width; // mm
        bool fits;
    };
    struct Plan {
        const char* name;
        std::unique_ptr<HouseModel> model;
        std::vector<Case> cases;
    };
    std::vector<Plan> plans;

    // A room 7 m x 5 m under a room of the same outline.
    {
        auto m = emptyHouse(1.0, 2);
        addRectangle(*m, 1, 40, 40, 180, 140);
        addRectangle(*m, 2, 40, 40, 180, 140);
        plans.push_back({"7 m x 5 m under 7 m x 5 m",
                         std::move(m),
                         {{"as long as the room", 7000, 1200, true},
                          {"the whole room", 7000, 5000, true},
                          {"laid across", 1200, 4900, true},
                          {"length and width given the other way round", 5000, 7000, true},
                          {"20 m long, though of 24 m2 in 35 m2", 20000, 1200, false},
                          {"0.2 m longer than the room", 7200, 900, false},
                          {"0.2 m wider than the room across", 5200, 5200, false}}});
    }
    // An L: a 10 m square with its lower right 5 m square cut away, under the whole 10 m square; the
    // shared plan is the L of two arms 10 m x 5 m.
    {
        auto m = emptyHouse(1.0, 2);
        addZone(*m, 1, {{40, 40}, {240, 40}, {240, 140}, {140, 140}, {140, 240}, {40, 240}});
        addRectangle(*m, 2, 40, 40, 240, 240);
        plans.push_back({"an L of arms 10 m x 5 m",
                         std::move(m),
                         {{"along an arm", 10000, 5000, true},
                          {"across the corner square", 5000, 5000, true},
                          {"wider than an arm, though of 60 m2 in 75 m2", 10000, 6000, false},
                          {"a square of 49 m2 in 75 m2", 7000, 7000, false}}});
    }
    // A landing 4 m x 5 m over the end of a room 7 m x 5 m: only the 4 m x 5 m they share counts.
    {
        auto m = emptyHouse(1.0, 2);
        addRectangle(*m, 1, 40, 40, 180, 140);
        addRectangle(*m, 2, 40, 40, 120, 140);
        plans.push_back({"a landing 4 m x 5 m over a room 7 m x 5 m",
                         std::move(m),
                         {{"along the landing's 5 m", 4900, 1200, true},
                          {"the whole landing", 4000, 5000, true},
                          {"longer than the landing, shorter than the room", 6000, 1000, false}}});
    }
    // The 7 m x 5 m room turned 30 degrees on the plan, at magnification 4 (a pixel is 12.5 mm).
    {
        auto m = emptyHouse(4.0, 2);
        const double ppm = 80.0, a = std::numbers::pi / 6.0;
        const auto corner = [&](double x, double y) {
            return TPlanPoint{
                static_cast<int>(std::lround(1000 + ppm * (x * std::cos(a) - y * std::sin(a)))),
                static_cast<int>(std::lround(1000 + ppm * (x * std::sin(a) + y * std::cos(a))))};
        };
        const std::vector<TPlanPoint> room = {corner(0, 0), corner(7, 0), corner(7, 5), corner(0, 5)};
        addZone(*m, 1, room);
        addZone(*m, 2, room);
        plans.push_back({"7 m x 5 m turned 30 degrees",
                         std::move(m),
                         {{"along its walls", 6900, 4900, true},
                          {"0.3 m longer than the room", 7300, 1000, false},
                          {"20 m long", 20000, 1200, false}}});
    }

    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.name);
        for (const Case& c : plan.cases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(StairwellFits(*plan.model, 2, 1, c.length, c.width), c.fits);
        }
    }
}

} // namespace
