// Whether an element can stand where it is drawn: sizes kept in metres judged in whole millimetres,
// the doors and windows of a wall side by side against its length, and a stairwell against the plan
// its two zones share, each against sizes worked by hand.
#include "modeller/model/element_fit.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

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
    EXPECT_EQ(OpeningsWidthMillimetres(*model, z, 0), 2690.0);
    model->WallDoors(z, 0, door).Width = 6.0;
    // A wall between two zones keeps no window: the pass removes them, so they take no room.
    model->Walls(z, 0).AdjZone = 2;
    EXPECT_EQ(OpeningsWidthMillimetres(*model, z, 0), 6000.0);
    EXPECT_EQ(
        WiderThanRoomLeft("Door", 0, 1200.0),
        "Door Width can not be greater than the 1200 mm Wall 1 has free in one stretch beside its other "
        "doors and windows");
}

// ---- Where an opening stands along its wall ---------------------------------------------------------

// Windows and doors on walls of a house at magnification 1 (20 px a metre): zone 1's first wall runs
// 4 m from (40, 40) to (120, 40), zone 2's 9 m from (40, 200) to (220, 200).
struct OpeningPlaces {
    OpeningPlaces() {
        four = addRectangle(*model, 1, 40, 40, 120, 100);
        nine = addRectangle(*model, 1, 40, 200, 220, 260);
    }
    WallOpening window(int zone, double position, double width) {
        const int k = geometry_test::addWindow(*model, zone, 0, position, {});
        model->WallWindows(zone, 0, k).Width = width;
        return {WallOpening::Kind::Window, k};
    }
    WallOpening door(int zone, double position, double width) {
        const int k = geometry_test::addDoor(*model, zone, 0, position, {});
        model->WallDoors(zone, 0, k).Width = width;
        return {WallOpening::Kind::Door, k};
    }
    std::unique_ptr<HouseModel> model = emptyHouse();
    int four = 0, nine = 0;
};

// Each case puts its openings on a wall, the last one judged at the position asked for: where it
// stands, worked by hand from the wall's length and the stretches the others cover.
TEST(OpeningPlaces, AnOpeningStandsWithinItsWallAndBesideTheOthersOrAtTheNearestPlaceThatHoldsIt) {
    using Fault = PlacementFault::Kind;
    struct Opening {
        bool isDoor;
        double position, width; // m
    };
    struct Case {
        const char* name;
        bool nineMetres;
        std::vector<Opening> others;
        Opening judged;
        Fault fault;
        double by;       // mm
        bool found;      // some place holds it
        double position; // m, where it stands
    };
    const Opening first{false, 2.0, 1.5}; // 1.25 to 2.75 m of the 4 m wall
    const std::vector<Case> cases = {
        {"the issue's 2500 mm beside 1500 mm: 1.05 m past the end, and no stretch of 2500 mm free",
         false,
         {first},
         {false, 3.8, 2.5},
         Fault::PastEnd,
         1050.0,
         false,
         0.0},
        {"1250 mm at 3.8 m, 0.425 m past the end: its far edge at the end",
         false,
         {first},
         {false, 3.8, 1.25},
         Fault::PastEnd,
         425.0,
         true,
         3.375},
        {"1250 mm between the first window and the end: stands, touching both",
         false,
         {first},
         {false, 3.375, 1.25},
         Fault::None,
         0.0,
         true,
         3.375},
        {"1000 mm at 1.5 m, 0.75 m over the first: beside its near edge",
         false,
         {first},
         {false, 1.5, 1.0},
         Fault::Over,
         750.0,
         true,
         0.75},
        {"1000 mm at 0.3 m, 0.2 m before the start: its near edge at the start",
         false,
         {first},
         {false, 0.3, 1.0},
         Fault::BeforeStart,
         200.0,
         true,
         0.5},
        {"a door of 820 mm at 1.0 m, 0.16 m over the window: beside it",
         false,
         {first},
         {true, 1.0, 0.82},
         Fault::Over,
         160.0,
         true,
         0.84},
        {"the issue's 2.6 m at 8.5 m on the 9 m wall, reaching 9.8 m: its far edge at the end",
         true,
         {},
         {false, 8.5, 2.6},
         Fault::PastEnd,
         800.0,
         true,
         7.7},
        {"the same beside a window from 5.5 to 6.5 m: the 2.5 m beyond it do not hold it",
         true,
         {{false, 6.0, 1.0}},
         {false, 8.5, 2.6},
         Fault::PastEnd,
         800.0,
         true,
         4.2},
        {"a door as wide as the wall", false, {}, {true, 2.0, 4.0}, Fault::None, 0.0, true, 2.0},
        {"a door 2 mm wider than the wall",
         false,
         {},
         {true, 2.0, 4.002},
         Fault::BeforeStart,
         1.0,
         false,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpeningPlaces fresh;
        const int z = c.nineMetres ? fresh.nine : fresh.four;
        for (const Opening& o : c.others)
            o.isDoor ? fresh.door(z, o.position, o.width) : fresh.window(z, o.position, o.width);
        const Opening& j = c.judged;
        const WallOpening which =
            j.isDoor ? fresh.door(z, j.position, j.width) : fresh.window(z, j.position, j.width);
        const OpeningPlacement placed = PlaceOpening(*fresh.model, z, 0, which, j.width * 1000.0, j.position);
        EXPECT_EQ(placed.fault.kind, c.fault);
        EXPECT_NEAR(placed.fault.byMm, c.by, 1e-6);
        EXPECT_EQ(placed.found, c.found);
        if (c.found) {
            EXPECT_NEAR(placed.position, c.position, 1e-12);
        }
        EXPECT_EQ(placed.moved, c.found && c.fault != Fault::None);
    }
}

TEST(OpeningPlaces, TheWidestOpeningIsTheLongestStretchTheOthersLeaveFree) {
    OpeningPlaces house;
    const int four = house.four;
    HouseModel* model = house.model.get();
    house.window(four, 2.0, 1.5); // 1.25 to 2.75 m
    EXPECT_EQ(WidestFreeStretch(*model, four, 0, {}), 1250.0);
    EXPECT_EQ(WidestFreeStretch(*model, four, 0, {WallOpening::Kind::Window, 1}), 4000.0);
    house.door(four, 3.0, 0.82); // 2.59 to 3.41 m, over the window: 0.59 m free after it
    EXPECT_EQ(WidestFreeStretch(*model, four, 0, {}), 1250.0);
    model->WallWindows(four, 0, 1).Position = 0.75; // 0 to 1.5 m
    EXPECT_EQ(WidestFreeStretch(*model, four, 0, {}), 1090.0);
    house.window(four, 2.0, 0.0); // a window of no width takes no room
    EXPECT_EQ(WidestFreeStretch(*model, four, 0, {}), 1090.0);
}

// A door in a wall that two zones share stands in the wall of both: zone 3's east wall runs 4 m down
// from (140, 40), zone 4's west wall up the same line from (140, 120).  A door 1 m up zone 4's wall
// is 3 m along zone 3's, from 2.59 to 3.41 m.
TEST(OpeningPlaces, ADoorInASharedWallStandsClearOfTheNeighboursDoorsThere) {
    OpeningPlaces house;
    const std::unique_ptr<HouseModel>& model = house.model;
    const int a = addRectangle(*model, 1, 40, 300, 140, 380);
    const int b = addRectangle(*model, 1, 140, 300, 240, 380);
    model->Walls(a, 1).AdjZone = b;
    model->Walls(b, 3).AdjZone = a;
    geometry_test::addDoor(*model, b, 3, 1.0, {});
    const int mine = geometry_test::addDoor(*model, a, 1, 2.7, {}); // 2.29 to 3.11 m
    const WallOpening which{WallOpening::Kind::Door, mine};
    const OpeningPlacement placed = PlaceOpening(*model, a, 1, which, 820.0, 2.7);
    EXPECT_EQ(placed.fault.kind, PlacementFault::Kind::Over);
    EXPECT_EQ(placed.fault.other.zone, b);
    EXPECT_EQ(placed.fault.other.wall, 3);
    EXPECT_NEAR(placed.fault.byMm, 520.0, 1e-6);
    EXPECT_NEAR(placed.position, 2.18, 1e-12) << "its far edge at the neighbour's door, 2.59 m";
    EXPECT_EQ(WidestFreeStretch(*model, a, 1, which), 2590.0);
    // Both doors are named where they overlap, each from its own zone.
    const std::vector<MisplacedOpening> misplaced = MisplacedOpenings(*model, 1);
    ASSERT_EQ(misplaced.size(), 2u);
    EXPECT_EQ(misplaced[0].zone, a);
    EXPECT_EQ(misplaced[1].zone, b);
    EXPECT_EQ(MisplacedOpeningText(misplaced[1]),
              "Door 1 of wall 4 of zone 4 (0.59 to 1.41 m along the wall) "
              "covers Door 1 of wall 2 of zone 3 (0.89 to 1.71 m) by 0.52 m");
    // A door that both zones hold at one place is one door, as the pass gives it to the engine.
    model->WallDoors(a, 1, mine).Position = 3.0;
    EXPECT_TRUE(MisplacedOpenings(*model, 1).empty());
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
