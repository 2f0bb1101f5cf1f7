#include "modeller/plan/plan_drawing.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <tuple>

namespace {

using namespace pelmora;

constexpr std::int32_t kPeach = 0x80C0FF; // 0x00BBGGRR

class PlanDrawingTest : public ::testing::Test {
  protected:
    PlanDrawingTest() : canvas(400, 300, QImage::Format_RGB32), drawing(model, selection, scale) {
        model.Magnification = 2.0;
        model.LevelCount = 1;
        model.CurrentLevel = 1;
        canvas.fill(Qt::white);
        drawing.setCanvas(&canvas, {0, 0});
    }
    QRgb at(int x, int y) const { return canvas.pixel(x, y) & 0xFFFFFF; }

    HouseModel model;
    PlanSelection selection;
    PlanScale scale;
    QImage canvas;
    PlanDrawing drawing;
};

TEST_F(PlanDrawingTest, ZonePolygonShowsItsColourInsideAndItsOutlineAlongTheEdge) {
    const int z = plan_test::addRectangle(model, 1, 40, 40, 200, 120, kPeach);
    drawing.DrawPoly(z);
    const QRgb peach = modelColour(kPeach).rgb() & 0xFFFFFF;
    EXPECT_EQ(at(140, 100), peach) << "inside";
    EXPECT_EQ(at(20, 20), 0xFFFFFFu) << "outside";
    EXPECT_EQ(at(300, 100), 0xFFFFFFu) << "outside";
    // Every edge of the outline is a black line 2 px wide on the zone's own side of its edge (the zone
    // covers x 40..239 and y 40..159); the pixels beside it outside stay white.
    for (auto [x, y, dx, dy] :
         {std::tuple{140, 40, 0, 1}, {239, 100, -1, 0}, {140, 159, 0, -1}, {40, 100, 1, 0}}) {
        EXPECT_EQ(at(x, y), 0u) << x << "," << y;
        EXPECT_EQ(at(x + dx, y + dy), 0u) << x + dx << "," << y + dy;
        EXPECT_EQ(at(x + 2 * dx, y + 2 * dy), peach) << x + 2 * dx << "," << y + 2 * dy;
        EXPECT_EQ(at(x - dx, y - dy), 0xFFFFFFu) << x - dx << "," << y - dy;
    }
}

TEST_F(PlanDrawingTest, DrawingAnyItemTwiceLeavesTheCanvasAsBefore) {
    const int z = plan_test::addRectangle(model, 1, 40, 40, 200, 120, kPeach);
    model.Walls(z, 0).WindowCount = 1;
    model.WallWindows(z, 0, 1).Position = 2.0;
    model.WallWindows(z, 0, 1).Width = 1.5;
    model.Walls(z, 1).DoorCount = 1;
    model.WallDoors(z, 1, 1).Position = 1.0;
    model.WallDoors(z, 1, 1).Width = 0.9;
    model.Zones(z).IntWallCount = 1;
    model.ZoneIntWalls(z, 1).StartPoint = {120, 40};
    model.ZoneIntWalls(z, 1).EndPoint = {120, 160};
    model.Eaves(1).Count = 4;
    model.EavesDefined(1) = true;
    for (auto [n, x, y] : {std::tuple{0, 30, 30}, {1, 250, 30}, {2, 250, 170}, {3, 30, 170}})
        model.EavesNodes(1, n) = {x, y};
    selection.NodeSelected(z, 2) = true;

    // Something under the items, so that inverting shows on a picture too.
    drawing.DrawGrid();
    const QImage before = canvas.copy();
    const std::vector<std::pair<const char*, std::function<void()>>> items = {
        {"polygon", [&] { drawing.DrawPoly(z); }},
        {"outline", [&] { drawing.DrawOutline(z, plan_colour::kOlive); }},
        {"box",
         [&] {
             drawing.DrawBox({100, 100}, plan_colour::kBlack);
         }},
        {"window line", [&] { drawing.DrawWinLine(z, 0, 1); }},
        {"door line", [&] { drawing.DrawDoorLine(z, 1, 1); }},
        {"internal wall", [&] { drawing.DrawIntWall(z, 1); }},
        {"eaves", [&] { drawing.DrawEavesPoly(1); }},
        {"nodes", [&] { drawing.DrawAllNodesOnLevel(1); }},
        {"whole level", [&] { drawing.DrawAllOnCurrentLevel(true); }},
        {"grid", [&] { drawing.DrawGrid(); }},
    };
    for (const auto& [name, draw] : items) {
        draw();
        EXPECT_NE(canvas, before) << name << " draws something";
        draw();
        EXPECT_EQ(canvas, before) << name << " drawn twice";
    }
}

// Openings that overlap (a house stored so) are drawn as the model holds them: where two windows
// cover the same stretch the plan shows window, not the gap that inverting it twice would leave.
// At 40 px a metre the windows on the wall from (40, 40) cover 1.25 to 2.75 m and 1.75 to 3.25 m,
// lines of 55 px about x = 120 and x = 140; the pixel row y = 38 lies on them, above the outline.
TEST_F(PlanDrawingTest, OverlappingOpeningsAreDrawnWithoutAGap) {
    const int z = plan_test::addRectangle(model, 1, 40, 40, 200, 120, kPeach);
    model.Walls(z, 0).WindowCount = 2;
    model.WallWindows(z, 0, 1).Position = 2.0;
    model.WallWindows(z, 0, 1).Width = 1.5;
    model.WallWindows(z, 0, 2).Position = 2.5;
    model.WallWindows(z, 0, 2).Width = 1.5;
    const QImage blank = canvas.copy();
    drawing.DrawAllOnCurrentLevel(false);
    const QRgb blue = modelColour(plan_colour::kBlue).rgb() & 0xFFFFFF;
    for (const int x : {100, 130, 160}) EXPECT_EQ(at(x, 38), blue) << "x = " << x;
    EXPECT_EQ(at(180, 38), 0xFFFFFFu) << "beyond both";
    drawing.DrawAllOnCurrentLevel(false);
    EXPECT_EQ(canvas, blank) << "drawn twice, the level leaves the canvas as before";
}

// Two rooms of one colour side by side read as two: each zone's outline shows, the wall they share
// included, though each drawing inverts what lies under it.  The same holds for the dotted outlines
// of the zones on the levels above and below.  The shared wall stands at x = 140.
TEST_F(PlanDrawingTest, EveryZonesOutlineShowsWhereTwoZonesShareAWall) {
    const QRgb peach = modelColour(kPeach).rgb() & 0xFFFFFF;
    const auto dark = [&](int x, int y) { return QColor::fromRgb(at(x, y)).lightness() < 128; };
    // The rows (y) at which some pixel across the wall, x0..x1, satisfies `shows`.
    const auto rowsShowing = [&](int x0, int x1, const std::function<bool(int, int)>& shows) {
        int rows = 0;
        for (int y = 50; y <= 150; ++y)
            for (int x = x0; x <= x1; ++x)
                if (shows(x, y)) {
                    ++rows;
                    break;
                }
        return rows;
    };
    {
        SCOPED_TRACE("the level's own zones");
        const int a = plan_test::addRectangle(model, 1, 40, 40, 100, 120, kPeach);
        const int b = plan_test::addRectangle(model, 1, 140, 40, 100, 120, kPeach);
        const QImage blank = canvas.copy();
        drawing.DrawAllOnCurrentLevel(false);
        EXPECT_EQ(at(90, 100), peach) << "inside the left room";
        EXPECT_EQ(at(190, 100), peach) << "inside the right room";
        EXPECT_EQ(rowsShowing(36, 44, dark), 101) << "an outer wall";
        // Each room shows its own side of the wall: dark pixels on both sides of x = 140.
        EXPECT_EQ(rowsShowing(136, 139, dark), 101) << "the left room's outline";
        EXPECT_EQ(rowsShowing(140, 144, dark), 101) << "the right room's outline";
        drawing.DrawPoly(a);
        drawing.DrawPoly(b);
        EXPECT_EQ(canvas, blank) << "the rooms drawn again are erased";
    }
    {
        SCOPED_TRACE("the zones of the level above");
        model.LevelCount = 2;
        plan_test::addRectangle(model, 2, 40, 40, 100, 120, kPeach);
        plan_test::addRectangle(model, 2, 140, 40, 100, 120, kPeach);
        canvas.fill(Qt::white);
        drawing.UpperLevelOutline();
        const auto drawn = [&](int x, int y) { return at(x, y) != 0xFFFFFFu; };
        // A dotted line marks at least every third row.
        EXPECT_GE(rowsShowing(136, 139, drawn), 30) << "the left zone's outline";
        EXPECT_GE(rowsShowing(140, 144, drawn), 30) << "the right zone's outline";
        EXPECT_GE(rowsShowing(36, 44, drawn), 30) << "an outer wall";
        EXPECT_EQ(rowsShowing(60, 120, drawn), 0) << "no fill";
    }
}

// A wall at a slope shared by two zones shows as well, and each zone draws only within its outline:
// the rectangle 40..239 x 40..159 cut along its diagonal holds nothing but the fill and black lines.
TEST_F(PlanDrawingTest, TwoZonesSharingASlopingWallShowItAndDrawNothingOutside) {
    plan_test::addZone(model, 1, {{40, 40}, {240, 40}, {40, 160}}, kPeach);
    plan_test::addZone(model, 1, {{240, 40}, {240, 160}, {40, 160}}, kPeach);
    drawing.DrawAllOnCurrentLevel(false);
    const QRgb peach = modelColour(kPeach).rgb() & 0xFFFFFF;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= 40 && x < 240 && y >= 40 && y < 160;
            const QRgb c = at(x, y);
            ASSERT_TRUE(inside ? c == peach || c == 0u : c == 0xFFFFFFu) << x << "," << y << ": " << c;
        }
    // Along the diagonal, from (240, 40) to (40, 160), a black pixel within 2 px of every point.
    for (int x = 60; x <= 220; x += 10) {
        const int y = 40 + (240 - x) * 120 / 200;
        bool black = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) black = black || at(x + dx, y + dy) == 0u;
        EXPECT_TRUE(black) << x << "," << y;
    }
}

// A zone whose nodes lie on one line has no inside: it shows as its black line, and drawing it twice
// removes it.
TEST_F(PlanDrawingTest, AZoneWithoutAreaShowsAsItsLine) {
    const int z = plan_test::addZone(model, 1, {{40, 40}, {200, 40}, {120, 40}}, kPeach);
    const QImage before = canvas.copy();
    drawing.DrawPoly(z);
    for (int x : {60, 120, 180}) {
        bool black = false;
        for (int y = 38; y <= 42; ++y) black = black || at(x, y) == 0u;
        EXPECT_TRUE(black) << x;
    }
    drawing.DrawPoly(z);
    EXPECT_EQ(canvas, before);
}

TEST_F(PlanDrawingTest, ZoneOfOneNodeDrawsNoNodeBoxes) {
    const int z = plan_test::addZone(model, 1, {{100, 100}}, kPeach);
    const QImage before = canvas.copy();
    drawing.DrawAllZoneNodes(z);
    EXPECT_EQ(canvas, before);
}

TEST_F(PlanDrawingTest, WindowOfNoWidthHasANodeBoxButNoLine) {
    const int z = plan_test::addRectangle(model, 1, 40, 40, 200, 120, kPeach);
    model.Walls(z, 0).WindowCount = 1;
    model.WallWindows(z, 0, 1).Position = 2.5; // m: 100 px at magnification 2
    model.WallWindows(z, 0, 1).Width = 0.0;
    const QImage before = canvas.copy();
    drawing.DrawWinLine(z, 0, 1);
    EXPECT_EQ(canvas, before);
    drawing.DrawWinNode(z, 0, 1);
    EXPECT_EQ(model.WallWindows(z, 0, 1).NodePoint, (TPlanPoint{140, 40})) << "stored node point";
    EXPECT_EQ(at(140 - 4, 40), 0u) << "the box's black frame";
}

TEST_F(PlanDrawingTest, OpeningNodesLieAlongTheirWallFromItsStart) {
    // A wall running upwards on the screen: from node 3 (40, 160) to node 0 (40, 40).
    const int z = plan_test::addRectangle(model, 1, 40, 40, 200, 120, kPeach);
    EXPECT_EQ(drawing.OpeningNodePoint(z, 3, 1.0), (TPlanPoint{40, 120})) << "40 px above the start";
    EXPECT_EQ(drawing.OpeningNodePoint(z, 0, 1.0), (TPlanPoint{80, 40}));
    EXPECT_EQ(drawing.OpeningNodePoint(z, 1, 1.0), (TPlanPoint{240, 80})) << "downwards";
    EXPECT_EQ(drawing.OpeningNodePoint(z, 2, 1.0), (TPlanPoint{200, 160})) << "leftwards";
    // A diagonal wall: 3-4-5 triangle, 100 px along it at magnification 2 is 2.5 m.
    const int d = plan_test::addZone(model, 1, {{0, 0}, {60, 80}, {0, 80}}, kPeach);
    EXPECT_EQ(drawing.OpeningNodePoint(d, 0, 1.25), (TPlanPoint{30, 40}));
}

TEST_F(PlanDrawingTest, DirectionFollowsTheAngleRule) {
    const double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(planDirection({0, 0}, {0, 10}), pi / 2);
    EXPECT_DOUBLE_EQ(planDirection({0, 10}, {0, 0}), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(planDirection({0, 0}, {10, 0}), 0.0);
    EXPECT_DOUBLE_EQ(planDirection({10, 0}, {0, 0}), pi);
    EXPECT_NEAR(planDirection({0, 0}, {-10, -10}), 5 * pi / 4, 1e-12);
}

TEST_F(PlanDrawingTest, GridHasDottedLinesEveryHalfMetreAndSolidOnesEveryMetre) {
    drawing.DrawGrid();
    const QRgb grid = modelColour(plan_colour::kGrid).rgb() & 0xFFFFFF;
    // Counted away from the horizontal lines (every 20 px), where two inverting lines cross.
    const auto columnCount = [&](int x) {
        int n = 0;
        for (int y = 1; y < 299; ++y)
            if (y % 20 != 0 && at(x, y) == grid) ++n;
        return n;
    };
    const int rows = 298 - 14;
    EXPECT_EQ(columnCount(40), rows) << "whole metre: solid";
    EXPECT_EQ(columnCount(80), rows);
    EXPECT_GT(columnCount(20), rows / 4) << "half metre: dotted";
    EXPECT_LT(columnCount(20), rows * 3 / 4);
    EXPECT_GT(columnCount(60), rows / 4);
    EXPECT_LT(columnCount(60), rows * 3 / 4);
    EXPECT_EQ(columnCount(30), 0) << "nothing between the lines";
}

TEST_F(PlanDrawingTest, CanvasOriginShiftsThePlan) {
    const int z = plan_test::addRectangle(model, 1, 440, 340, 100, 100, kPeach);
    drawing.setCanvas(&canvas, {400, 300});
    drawing.DrawPoly(z);
    EXPECT_EQ(at(90, 90), modelColour(kPeach).rgb() & 0xFFFFFF);
    EXPECT_EQ(at(20, 20), 0xFFFFFFu);
}

TEST_F(PlanDrawingTest, OutlinesOfTheLevelsAboveAndBelowOnlyWhereSuchLevelsExist) {
    model.LevelCount = 2;
    plan_test::addRectangle(model, 1, 40, 40, 100, 100, kPeach);
    plan_test::addRectangle(model, 2, 60, 60, 100, 100, kPeach);
    const QImage blank = canvas.copy();
    drawing.LowerLevelOutline(); // level 1 has nothing below
    EXPECT_EQ(canvas, blank);
    drawing.UpperLevelOutline();
    EXPECT_NE(canvas, blank);
    drawing.UpperLevelOutline();
    model.CurrentLevel = 2;
    drawing.UpperLevelOutline(); // the top level has nothing above
    EXPECT_EQ(canvas, blank);
    drawing.LowerLevelOutline();
    EXPECT_NE(canvas, blank);
}

TEST(Rulers, MetreLabelsStandAtTheSolidGridLines) {
    QImage ruler(400, 30, QImage::Format_RGB32);
    DrawHorizontalRuler(ruler, 3, 4002, 2.0, 2);
    const auto dark = [&](int x, int y) { return QColor::fromRgb(ruler.pixel(x, y)).lightness() < 100; };
    // Whole metres (every 40 px from 3) run from 17 px; half metres from 20 px.
    EXPECT_TRUE(dark(3 + 40, 17));
    EXPECT_TRUE(dark(3 + 40, 29));
    EXPECT_FALSE(dark(3 + 20, 18));
    EXPECT_TRUE(dark(3 + 20, 21));
    EXPECT_FALSE(dark(3 + 30, 25)) << "no tick between grid lines";
    bool labelled = false; // the "1" next to the first metre tick
    for (int x = 3 + 40 - 2; x < 3 + 40 + 6; ++x)
        for (int y = 5; y < 15; ++y) labelled = labelled || dark(x, y);
    EXPECT_TRUE(labelled);
}

} // namespace
