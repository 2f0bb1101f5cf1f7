/*
 * Checks the plan geometry functions against hand-worked values and independent reckonings. Each
 * test builds a model with the fixture helpers (emptyHouse, addZone, addRectangle) and compares
 * the library's answer with a literal value or a brute-force sweep. The tests cover zone areas,
 * the crossing rule for points on edges and vertices, zone lookup per level, and collinearity and
 * distance tolerances. They also cover rounding of projected and intersection points, bounding
 * boxes, level counting, the mouse-over text and the search for a selected node.
 */
#include "modeller/model/plan_geometry.h"
#include "modeller/model/plan_operations.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace pelmora;
using geometry_test::addRectangle;
using geometry_test::addZone;
using geometry_test::emptyHouse;

// The shoelace formula written out independently: half the absolute sum of x_i y_i+1 - x_i+1 y_i.
double shoelace(const std::vector<TPlanPoint>& nodes, double magnification) {
    // Twice the signed area; its sign follows the winding, so taking the absolute value makes
    // clockwise and anticlockwise outlines give the same result.
    double twice = 0.0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TPlanPoint a = nodes[i];
        // The modulo joins the last node back to the first to close the outline.
        const TPlanPoint b = nodes[(i + 1) % nodes.size()];
        // Casting to double before multiplying keeps large pixel products from overflowing int.
        twice += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    // At 20 px per metre times the magnification, magnification 2 gives 40 px/m, so the 400 px
    // square is 10 m a side and 1600 px² make one m².
    const double pixelsPerMetre = 20.0 * magnification;
    return std::abs(twice) / 2.0 / (pixelsPerMetre * pixelsPerMetre);
}

// A negative handValue marks a case checked only against the shoelace reckoning.
struct AreaCase {
    const char* name;
    double magnification;
    std::vector<TPlanPoint> nodes;
    double handValue; // m2
};

TEST(Area, ConvexAndConcaveOutlinesAgreeWithTheShoelaceFormula) {
    // Worked values: the triangle is 100·60/2 = 3000 px² over 400 = 7.5 m². The L is 40000 − 10000
    // = 30000 px², giving 75 m². The U at 60 px/m is (32400 − 7200)/3600 = 7 m².
    const std::vector<AreaCase> cases = {
        {"square 400 px at magnification 2", 2.0, {{0, 0}, {400, 0}, {400, 400}, {0, 400}}, 100.0},
        {"the same square anticlockwise", 2.0, {{0, 0}, {0, 400}, {400, 400}, {400, 0}}, 100.0},
        {"right triangle", 1.0, {{0, 0}, {100, 0}, {0, 60}}, 7.5},
        {"L shape", 1.0, {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, 75.0},
        {"U shape at magnification 3",
         3.0,
         {{0, 0}, {60, 0}, {60, 120}, {120, 120}, {120, 0}, {180, 0}, {180, 180}, {0, 180}},
         (180.0 * 180.0 - 60.0 * 120.0) / 3600.0},
        {"arrow with a slanted notch", 4.0, {{-40, 10}, {160, -30}, {100, 50}, {170, 130}, {-40, 90}}, -1.0},
    };
    for (const AreaCase& c : cases) {
        auto model = emptyHouse(c.magnification);
        const int z = model->AddZone().index;
        // NodeCount is set first so that Area reads exactly the nodes written below.
        model->Zones(z).NodeCount = static_cast<int>(c.nodes.size());
        for (std::size_t n = 0; n < c.nodes.size(); ++n)
            model->ZoneNodes(z, static_cast<int>(n)) = c.nodes[n];
        EXPECT_NEAR(Area(*model, z), shoelace(c.nodes, c.magnification), 1e-9) << c.name;
        // Skips the arrow case, which has no hand value.
        if (c.handValue >= 0.0) {
            EXPECT_NEAR(Area(*model, z), c.handValue, 1e-9) << c.name;
        }
    }
}

struct PointCase {
    const char* name;
    TPlanPoint point;
    bool inside;
};

TEST(PointInRegion, PointsInsideOutsideAndOnTheEdgesOfARectangle) {
    auto model = emptyHouse();
    // A rectangle from (100,100) to (200,180) on level 1.
    const int z = addRectangle(*model, 1, 100, 100, 200, 180);
    // The test ray comes from far to the upper left, so points on the left and top edges count as
    // inside and points on the right and bottom edges as outside, and neighbours never share a point.
    const std::vector<PointCase> cases = {
        {"middle", {150, 140}, true},          {"right of it", {250, 140}, false},
        {"above it", {150, 50}, false},        {"left of it", {40, 140}, false},
        {"left edge", {100, 140}, true},       {"top edge", {150, 100}, true},
        {"right edge", {200, 140}, false},     {"bottom edge", {150, 180}, false},
        {"top left corner", {100, 100}, true}, {"bottom right corner", {200, 180}, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(PointInRegion(*model, c.point, z), c.inside) << c.name;
}

TEST(PointInRegion, ARayThroughAVertexCountsOneCrossing) {
    // The test ray from (-100001, -10000) runs in the direction (10, 1) through the vertex (199, 20).
    auto model = emptyHouse();
    // The diamond's leftmost vertex is (199,20), where the test ray enters.
    const int diamond = addZone(*model, 1, {{199, 20}, {239, -20}, {279, 20}, {239, 60}});
    // The nodes (180,−20), (199,20), (220,−20) cut a V-shaped notch up from the bottom, with its
    // apex on the ray.
    const int notched =
        addZone(*model, 2, {{150, -20}, {180, -20}, {199, 20}, {220, -20}, {300, -20}, {300, 80}, {150, 80}});
    // The ray passes through the diamond's left vertex into the diamond.
    EXPECT_TRUE(PointInRegion(*model, {219, 22}, diamond));
    EXPECT_TRUE(PointInRegion(*model, {239, 24}, diamond));
    EXPECT_FALSE(PointInRegion(*model, {289, 29}, diamond)) << "beyond the diamond on the same ray";
    // The ray touches the bottom of the notch from inside the zone and goes on inside it.
    EXPECT_TRUE(PointInRegion(*model, {249, 25}, notched));
    // (199,10) is inside the V below the apex, so it lies outside the zone.
    EXPECT_FALSE(PointInRegion(*model, {199, 10}, notched)) << "inside the notch";
}

TEST(ZoneAtPoint, TakesTheLowestNumberedZoneOfTheLevel) {
    // Magnification 1 and three levels, the third left empty.
    auto model = emptyHouse(1.0, 3);
    addRectangle(*model, 2, 0, 0, 100, 100);                     // zone 1, another level
    const int left = addRectangle(*model, 1, 0, 0, 100, 100);    // zone 2
    const int right = addRectangle(*model, 1, 100, 0, 200, 100); // zone 3
    EXPECT_EQ(ZoneAtPoint(*model, 1, {50, 50}), left);
    EXPECT_EQ(ZoneAtPoint(*model, 1, {150, 50}), right);
    // Matches the edge rule above: x = 100 is the left zone's right edge (outside) and the right
    // zone's left edge (inside).
    EXPECT_EQ(ZoneAtPoint(*model, 1, {100, 50}), right) << "the shared edge is inside the right zone only";
    EXPECT_EQ(ZoneAtPoint(*model, 1, {250, 50}), 0);
    EXPECT_EQ(ZoneAtPoint(*model, 2, {50, 50}), 1);
    EXPECT_EQ(ZoneAtPoint(*model, 3, {50, 50}), 0) << "a level without zones";
    // Unlike ZoneAtPoint, YRegion gives the point to the zone whose edge holds it when that zone
    // has the lower number.
    EXPECT_EQ(YRegion(*model, 1, {100, 50}), left) << "the lower-numbered zone with the edge";
    EXPECT_EQ(YRegion(*model, 1, {150, 50}), right);
    EXPECT_EQ(YRegion(*model, 1, {250, 50}), 0);
}

// p is tested against the segment from a to b; on is the expected answer.
struct SegmentCase {
    TPlanPoint p, a, b;
    bool on;
};

// The zones of a level looked up through the boxes round their outlines answer as the crossing rule
// does at every point, on edges and on rays through vertices included: a concave zone, a zone beside
// it sharing part of a side, a zone drawn with collinear nodes and a sliver one pixel high, with
// every point of the plan round them.
TEST(LevelZoneFinder, AnswersAsTheCrossingRuleAtEveryPoint) {
    auto model = geometry_test::emptyHouse(1.0, 2);
    HouseModel& m = *model;
    // A concave zone whose top dips to (35,20).
    addZone(m, 1, {{10, 10}, {60, 10}, {60, 40}, {35, 20}, {10, 40}});
    // Shares the side x = 60 with the first zone from y 10 to 25 only.
    addZone(m, 1, {{60, 10}, {90, 10}, {90, 25}, {60, 25}});
    // (30,50) lies on a straight side.
    addZone(m, 1, {{10, 50}, {30, 50}, {50, 50}, {70, 52}, {70, 70}, {10, 70}});
    // A sliver one pixel high.
    addZone(m, 1, {{20, 80}, {90, 81}, {20, 81}});
    // This zone covers every sampled point, so the finder must keep to level 1 to agree with
    // ZoneAtPoint.
    addRectangle(m, 2, 0, 0, 100, 100);
    const LevelZoneFinder zones(m, 1);
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (int x = 0; x <= 100; ++x)
        for (int y = 0; y <= 100; ++y)
            ASSERT_EQ(zones.ZoneAtPoint({x, y}), ZoneAtPoint(m, 1, {x, y})) << x << ", " << y;
}

// Taking a node out of an outline changes which points the outline holds only inside the box of that
// node and its two neighbours: a corner cut off, a node on a straight side, and a node that bends a
// long side by a pixel.
TEST(PointInRegion, ANodeTakenOutChangesPointsOnlyInTheBoxOfItAndItsNeighbours) {
    struct Case {
        std::vector<TPlanPoint> outline;
        int node;
    };
    // The cases are: a corner (50,10) cut off; (40,10) on a straight side; and (63,21) bending the
    // long side, whose straight line would pass y ≈ 21.04 at x = 63. The last case is node 4, the
    // final node, whose next neighbour wraps to node 0.
    const Case cases[] = {{{{10, 10}, {50, 10}, {70, 30}, {70, 60}, {10, 60}}, 1},
                          {{{10, 10}, {40, 10}, {70, 10}, {70, 60}, {10, 60}}, 1},
                          {{{0, 20}, {63, 21}, {121, 22}, {121, 60}, {0, 60}}, 1},
                          {{{10, 10}, {70, 10}, {70, 60}, {10, 60}, {10, 30}}, 4}};
    for (const Case& c : cases) {
        auto model = geometry_test::emptyHouse();
        const int z = addZone(*model, 1, c.outline);
        const int n = static_cast<int>(c.outline.size());
        OutlineBox changed;
        for (const int k : {c.node - 1, c.node, c.node + 1})
            changed.Include(c.outline[static_cast<std::size_t>((k + n) % n)]);
        // The second sweep visits points in the same x-then-y order, so index i pairs each point
        // with its earlier answer.
        std::vector<bool> before;
        for (int x = -5; x <= 130; ++x)
            for (int y = 0; y <= 70; ++y) before.push_back(PointInRegion(*model, {x, y}, z));
        DestroyNode(*model, z, c.node);
        std::size_t i = 0;
        for (int x = -5; x <= 130; ++x)
            for (int y = 0; y <= 70; ++y)
                if (PointInRegion(*model, {x, y}, z) != before[i++]) {
                    EXPECT_TRUE(changed.Holds({x, y})) << "node " << c.node << ": " << x << ", " << y;
                }
    }
}

TEST(Colinear, AcceptsThreePixelsOffAndNothingBeyondTheEnds) {
    // For the slanted segment the line passes y = 25 at x = 50, so 28 is three pixels off and
    // accepted while 29 is rejected. (110,55) lies on the line's extension beyond b.
    const std::vector<SegmentCase> cases = {
        {{50, 3}, {0, 0}, {100, 0}, true},     {{50, -3}, {0, 0}, {100, 0}, true},
        {{50, 4}, {0, 0}, {100, 0}, false},    {{101, 0}, {0, 0}, {100, 0}, false},
        {{3, 50}, {0, 0}, {0, 100}, true},     {{-4, 50}, {0, 0}, {0, 100}, false},
        {{0, 101}, {0, 0}, {0, 100}, false},   {{50, 25}, {0, 0}, {100, 50}, true},
        {{50, 28}, {0, 0}, {100, 50}, true},   {{50, 29}, {0, 0}, {100, 50}, false},
        {{110, 55}, {0, 0}, {100, 50}, false},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(Colinear(c.p, c.a, c.b), c.on) << c.p.X << "," << c.p.Y << " on " << c.b.X << "," << c.b.Y;
}

TEST(DistLine, TakesAPointWithinAboutTwoDegreesOfTheLineAsOnIt) {
    const PlanPointD a{0, 0}, b{100, 0};
    EXPECT_EQ(DistLine({1000, 17}, a, b), 0.0) << "cosine 0.99986 rounds to 1.000";
    EXPECT_DOUBLE_EQ(DistLine({0, 50}, a, b), 50.0);
    // At 2.3 degrees the cosine rounds to 0.999.
    const double c = std::hypot(1000.0, 40.0);
    EXPECT_NEAR(DistLine({1000, 40}, a, b), c * std::sqrt(1.0 - 0.999 * 0.999), 1e-9);
    EXPECT_EQ(DistLine({5, 5}, a, a), 0.0) << "a line of no length";
    // The point is within tolerance of the line but outside the segment's bounding box, which has
    // zero height.
    EXPECT_TRUE(CoLin({60, 1}, a, b) == false) << "off the horizontal segment's box";
    EXPECT_TRUE(CoLin({60, 0}, a, b));
    EXPECT_FALSE(CoLin({1000, 17}, a, b)) << "on the line but beyond the segment";
}

TEST(FindPoint, ProjectsAcrossTheShallowDirectionRoundingHalvesToEven) {
    // For a vertical line, y is kept and x is set to the line's.
    EXPECT_EQ(FindPoint({15, 40}, {10, 0}, {10, 100}), (TPlanPoint{10, 40}));
    EXPECT_EQ(FindPoint({40, 15}, {0, 10}, {100, 10}), (TPlanPoint{40, 10}));
    // The line (0,0)–(100,50) is shallow, so x is kept and y = x/2 is rounded. The line
    // (0,0)–(50,100) is steep, so y is kept and x = y/2, giving 15 for y = 30.
    EXPECT_EQ(FindPoint({30, 99}, {0, 0}, {100, 50}), (TPlanPoint{30, 15}));
    EXPECT_EQ(FindPoint({5, 99}, {0, 0}, {100, 50}), (TPlanPoint{5, 2})) << "2.5 goes to 2";
    EXPECT_EQ(FindPoint({15, 99}, {0, 0}, {100, 50}), (TPlanPoint{15, 8})) << "7.5 goes to 8";
    EXPECT_EQ(FindPoint({99, 30}, {0, 0}, {50, 100}), (TPlanPoint{15, 30}));
}

TEST(Angle, DirectionOfTheSecondPointSeenFromTheFirst) {
    // The results are in radians. Straight down gives 3π/2, but up-left gives −π/4, the arctangent
    // of dy/dx, not 3π/4.
    EXPECT_DOUBLE_EQ(Angle({0, 0}, {0, 10}), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Angle({0, 0}, {0, -10}), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Angle({0, 0}, {10, 10}), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(Angle({0, 0}, {-10, 10}), -std::numbers::pi / 4);
}

TEST(InterceptPoint, CrossingOfTwoSegmentsInWholePixels) {
    EXPECT_EQ(InterceptPoint({0, 0}, {100, 100}, {0, 100}, {100, 0}), (TPlanPoint{50, 50}));
    EXPECT_EQ(InterceptPoint({50, 0}, {50, 100}, {0, 20}, {100, 40}), (TPlanPoint{50, 30}))
        << "first vertical";
    EXPECT_EQ(InterceptPoint({0, 20}, {100, 40}, {50, 0}, {50, 100}), (TPlanPoint{50, 30}))
        << "second vertical";
    // On (0,0)–(4,1) at x = 2 the crossing is y = 0.5; on (0,0)–(4,3) it is 1.5. Both round to the
    // even neighbour.
    EXPECT_EQ(InterceptPoint({0, 0}, {4, 1}, {2, -5}, {2, 5}), (TPlanPoint{2, 0})) << "0.5 goes to 0";
    EXPECT_EQ(InterceptPoint({0, 0}, {4, 3}, {2, -5}, {2, 5}), (TPlanPoint{2, 2})) << "1.5 goes to 2";
    EXPECT_EQ(InterceptPoint({0, 0}, {100, 0}, {100, 0}, {100, 50}), (TPlanPoint{100, 0})) << "at an end";
    EXPECT_EQ(InterceptPoint({0, 20}, {40, 20}, {10, 0}, {10, 50}), (TPlanPoint{10, 20})) << "a plus sign";
    // The lines cross at (50,50), outside the first segment, so there is no intercept.
    EXPECT_EQ(InterceptPoint({0, 0}, {10, 10}, {0, 100}, {100, 0}), kNoIntercept) << "beyond the first";
    EXPECT_EQ(InterceptPoint({0, 0}, {100, 50}, {0, 10}, {100, 60}), kNoIntercept) << "parallel";
    EXPECT_EQ(InterceptPoint({0, 0}, {0, 50}, {0, 10}, {0, 60}), kNoIntercept) << "both vertical";
}

TEST(PlanLimit, BoxesOfEveryZoneAndOfTheWholePlan) {
    auto model = emptyHouse(2.0);
    addRectangle(*model, 1, 100, 100, 200, 180);
    addZone(*model, 1, {{-50, 300}, {40, 260}, {10, 420}});
    const int empty = model->AddZone().index;
    // Resetting the record leaves a zone with no nodes, so its box keeps its start values.
    model->Zones(empty) = {};
    const PlanLimits limits = PlanLimit(*model);
    EXPECT_EQ(limits.ZoneMin(1), (TPlanPoint{100, 100}));
    EXPECT_EQ(limits.ZoneMax(1), (TPlanPoint{200, 180}));
    EXPECT_EQ(limits.ZoneMin(2), (TPlanPoint{-50, 260}));
    EXPECT_EQ(limits.ZoneMax(2), (TPlanPoint{40, 420}));
    // Index 0 holds the box of the whole plan: x from the triangle's −50, y from the rectangle's
    // top at 100.
    EXPECT_EQ(limits.ZoneMin(0), (TPlanPoint{-50, 100}));
    EXPECT_EQ(limits.ZoneMax(0), (TPlanPoint{200, 420}));
    EXPECT_EQ(limits.ZoneMin(empty), (TPlanPoint{4000, 4000})) << "start values at magnification 2";
    EXPECT_EQ(limits.ZoneMax(empty), (TPlanPoint{-4000, -4000}));
}

TEST(HighestLevelInUse, CountsConsecutiveLevelsFromTheGround) {
    auto model = emptyHouse(1.0, 3);
    EXPECT_EQ(HighestLevelInUse(*model), 0);
    addRectangle(*model, 1, 0, 0, 100, 100);
    // Level 3 holds a zone, but level 2 is empty, so the count stops at 1.
    addRectangle(*model, 3, 0, 0, 100, 100);
    EXPECT_EQ(HighestLevelInUse(*model), 1) << "level 2 holds no zone";
    addRectangle(*model, 2, 0, 0, 100, 100);
    // With level 2 filled, all three consecutive levels count.
    EXPECT_EQ(HighestLevelInUse(*model), 3);
}

TEST(MouseInZRegion, NamesTheZoneUnderTheMouseWithItsStoredArea) {
    auto model = emptyHouse(1.0, 2);
    const int z = addRectangle(*model, 1, 100, 100, 200, 180);
    model->Zones(z).Name = "Living";
    // 12.125 prints as 12.12, so two-decimal formatting rounds the exact half to the even digit.
    model->Zones(z).FloorArea = 12.125; // exactly representable: the half goes to the even digit
    addRectangle(*model, 2, 300, 100, 400, 180);
    EXPECT_EQ(MouseInZRegion(*model, 150, 150), "Zone 1  Living  Area 12.12 m\u00b2");
    EXPECT_EQ(MouseInZRegion(*model, 350, 150), "") << "a zone of another level";
    // Only zones of the current level answer, so switching levels makes zone 2 visible.
    model->CurrentLevel = 2;
    // The name and 20.00 m² are what the fixture stored for a 100 × 80 px rectangle at 20 px/m,
    // which is 5 m by 4 m.
    EXPECT_EQ(MouseInZRegion(*model, 350, 150), "Zone 2  Zone 2  Area 20.00 m\u00b2");
}

TEST(FindZone, FirstZoneWithASelectedNode) {
    auto model = emptyHouse();
    addRectangle(*model, 1, 0, 0, 100, 100);
    addRectangle(*model, 1, 100, 0, 200, 100);
    addRectangle(*model, 1, 200, 0, 300, 100);
    // The predicate receives zone and node numbers. Zone 1 is refused by zone ≥ 2, and zone 2 is
    // the first with a node 3.
    EXPECT_EQ(FindZone(*model, [](int zone, int node) { return zone >= 2 && node == 3; }), 2);
    EXPECT_EQ(FindZone(*model, [](int, int node) { return node == 4; }), 0) << "no zone has a node 4";
}

} // namespace
