// Drags, the button's release and the nudges of the plan editor: openings slide along their walls,
// nodes follow the pointer, and the checks after a drag (overlapping zones, openings too wide for
// their walls, internal walls leaving their zone) report and mend what they find.
#include "modeller/model/house_file.h"
#include "modeller/model/wall_values.h"

#include "plan_editor_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using plan_test::PlanEditorTest;

// At 40 px a metre and a 10 px snap: zone 1 is 10 m by 5 m from (100, 100); wall 0 runs from
// (100, 100) to (500, 100).
class PlanDragTest : public PlanEditorTest {
  protected:
    PlanDragTest() { zone = addRectangle(100, 100, 400, 200); }
    void release(TPlanPoint p) { editor.MouseUp(p); }
    void drag(TPlanPoint from, TPlanPoint to) {
        click(from);
        editor.MouseMove(to);
        release(to);
    }
    // An eaves outline round the zone on level 1, stored and shown alike.
    const std::array<TPlanPoint, 4>& defineEaves() {
        static constexpr std::array<TPlanPoint, 4> kEaves = {{{60, 60}, {540, 60}, {540, 340}, {60, 340}}};
        model.Eaves(1).Count = 4;
        for (int k = 0; k < 4; ++k) model.Eaves(1).Points(k) = model.EavesNodes(1, k) = kEaves[k];
        model.EavesDefined(1) = true;
        return kEaves;
    }
    int zone = 0;
};

TEST_F(PlanDragTest, AWindowSlidesAlongItsWallAndStaysBetweenItsEnds) {
    addWindow(zone, 0, 2.0, 1.0); // its node at (180, 100)
    click({180, 100});
    ASSERT_TRUE(editor.WindowDragging);
    struct Step {
        const char* name;
        TPlanPoint pointer;
        double position; // m, worked by hand from the distances to the wall's ends
    };
    for (const Step& step :
         {Step{"along the wall", {300, 100}, 5.0},
          Step{"beyond the end: the far edge at the end node", {520, 100}, 9.5},
          Step{"near the start: the near edge at the start node", {110, 100}, 0.5},
          Step{"off the wall: 3.75 m from its start", {220, 190}, 3.75},
          Step{"behind the start, farther from the end than the wall is long", {90, 100}, 3.75}}) {
        editor.MouseMove(step.pointer);
        EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 1).Position, step.position) << step.name;
    }
    release({90, 100});
    EXPECT_FALSE(editor.WindowDragging);
    editor.MouseMove({300, 100});
    EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 1).Position, 3.75) << "the drag ended with the release";
}

// A window dragged along its wall stands clear of its neighbour: it stops beside it, and once the
// pointer is past the neighbour's middle it stands on the far side.  Window 2 covers 5.0 to 7.0 m.
TEST_F(PlanDragTest, AWindowDraggedOntoItsNeighbourStandsBesideIt) {
    addWindow(zone, 0, 2.0, 1.0); // its node at (180, 100)
    addWindow(zone, 0, 6.0, 2.0);
    click({180, 100});
    ASSERT_TRUE(editor.WindowDragging);
    struct Step {
        const char* name;
        TPlanPoint pointer;
        double position; // m, worked by hand from the neighbour's edges and half of 1.0 m
    };
    for (const Step& step : {Step{"clear of it", {260, 100}, 4.0},
                             Step{"onto its near half: beside its near edge", {300, 100}, 4.5},
                             Step{"onto its far half: beside its far edge", {360, 100}, 7.5},
                             Step{"beyond the end: the far edge at the end node", {520, 100}, 9.5}}) {
        editor.MouseMove(step.pointer);
        EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 1).Position, step.position) << step.name;
    }
    editor.MouseMove({300, 100});
    release({300, 100});
    EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 1).Position, 4.5);
    EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 2).Position, 6.0);
    EXPECT_EQ(view.status, "");
    EXPECT_EQ(view.beeps, 0);
}

// The 9 m wall: a window 2.6 m wide dragged to 8.5 m would reach 9.8 m; pulled back within
// the wall (6.4 to 9.0 m) it would cover a window from 5.5 to 6.5 m, and the 2.5 m beyond that one
// do not hold it.  The nearest place that does puts its far edge at 5.5 m: its centre at 4.2 m.
TEST_F(PlanDragTest, AWindowDraggedWhereNoPlaceHoldsItTakesTheNearestThatDoes) {
    const int nine = addRectangle(100, 400, 360, 200); // wall 0 from (100, 400) to (460, 400): 9 m
    addWindow(nine, 0, 1.3, 2.6);                      // its node at (152, 400)
    addWindow(nine, 0, 6.0, 1.0);
    click({152, 400});
    ASSERT_TRUE(editor.WindowDragging);
    editor.MouseMove({440, 400}); // 8.5 m along the wall
    EXPECT_NEAR(model.WallWindows(nine, 0, 1).Position, 4.2, 1e-12);
    release({440, 400});
    EXPECT_NEAR(model.WallWindows(nine, 0, 1).Position, 4.2, 1e-12);
    EXPECT_EQ(view.status, "");
}

// A node moved so that its wall shortens under the openings: an opening past the new end is pulled
// back within the wall while it stays clear of the others, as before; one that would then cover its
// neighbour makes the move undone, and the user is told why in a box.  Wall 0 is 10 m long; window 1
// covers 5.0 to 7.0 m.
TEST_F(PlanDragTest, AMoveThatShortensAWallUnderItsOpeningsIsUndoneWhereTheyWouldOverlap) {
    const std::string undone =
        "The move has been undone: after it, Window 2 of wall 1 of zone 1 (6.75 to 9.75 m "
        "along the wall) would cover Window 1 (5.00 to 7.00 m) by 0.25 m.";
    struct Case {
        const char* name;
        bool byNudge;        // else a drag of node 2 by one snap step (10 px, 0.25 m) to the left
        double window2Width; // m, its far edge at the wall's end
        TPlanPoint node;     // where node 2 stands after the move
        double window2Position;
        std::string box;
    };
    const std::string pulled = "The move left these windows and doors past an end of their wall; each has "
                               "been moved back within it:\nWindow 2 of wall 1 of zone 1, by 0.25 m: it now "
                               "stands from 7.75 to 9.75 m along the wall";
    for (const Case& c : {Case{"a drag: 2 m pulled back clear of it", false, 2.0, {490, 100}, 8.75, pulled},
                          Case{"a nudge: 2 m pulled back clear of it", true, 2.0, {490, 100}, 8.75, pulled},
                          Case{"a drag: 3 m would cover it", false, 3.0, {500, 100}, 8.5, undone},
                          Case{"a nudge: 3 m would cover it", true, 3.0, {500, 100}, 8.5, undone}}) {
        SCOPED_TRACE(c.name);
        model.ZoneNodes(zone, 1) = model.Walls(zone, 1).Start = {500, 100};
        model.Zones(zone).FloorArea = 50.0;
        model.Walls(zone, 0).WindowCount = 0;
        addWindow(zone, 0, 6.0, 2.0);
        addWindow(zone, 0, 10.0 - c.window2Width / 2, c.window2Width);
        view.messages.clear();
        view.zoneArea.clear();
        view.DeselectAll();
        if (c.byNudge) {
            selection.NodeSelected(zone, 1) = true;
            editor.SBLClick();
        } else {
            click({300, 200}); // the zone: its nodes can be picked
            release({300, 200});
            click({500, 100});
            ASSERT_TRUE(editor.NodeDragging);
            editor.MouseMove({490, 100});
            release({490, 100});
        }
        EXPECT_EQ(model.ZoneNodes(zone, 1), c.node);
        EXPECT_EQ(model.Walls(zone, 1).Start, c.node);
        // 10 m by 5 m, less a triangle 0.25 m by 5 m where the node moved.
        const bool putBack = c.box == undone;
        const double area = putBack ? 50.0 : 49.375; // m2
        EXPECT_NEAR(model.Zones(zone).FloorArea, area, 1e-9);
        if (putBack) {
            EXPECT_EQ(view.zoneArea, "Zone 1  " + model.Zones(zone).Name + "  Area 50.00 m\u00b2");
        }
        EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 2).Position, c.window2Position);
        EXPECT_DOUBLE_EQ(model.WallWindows(zone, 0, 1).Position, 6.0);
        std::vector<std::string> boxes;
        for (const QString& text : view.messages.informations()) boxes.push_back(text.toStdString());
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(editor.NodeTied);
    }
}

// A click that moves nothing changes nothing, in edit mode and whatever faults the house holds: a door
// of 0.8 m centred 4.88 m along zone 1's 5 m east wall reaches 0.28 m past its end, a window of 6 m
// stands on zone 2's 5 m north wall, zone 3 overlaps zone 2, and an internal wall of zone 1 ends
// 1 m outside it.  Picked and released where they were picked, none of them moves and nothing is told.
TEST_F(PlanDragTest, AClickThatMovesNothingChangesNothing) {
    addDoor(zone, 1, 4.88); // its node at (500, 295)
    const int second = addRectangle(600, 100, 200, 200);
    addWindow(second, 0, 2.5, 6.0);
    addRectangle(750, 250, 200, 200);
    const int n = model.AddIntWall(zone).index;
    model.ZoneIntWalls(zone, n).StartPoint = {200, 200};
    model.ZoneIntWalls(zone, n).EndPoint = {540, 200};
    const std::string before = houseFileText(*HouseAsSaved(model));
    const struct {
        const char* what;
        TPlanPoint at;
        ShiftState keys;
    } clicks[] = {
        {"in zone 1", {300, 250}, {}},
        {"on the door past its wall's end", {500, 295}, {}},
        {"on the window too wide for its wall", {700, 100}, {}},
        {"in zone 2", {650, 200}, {}},
        {"on a node of zone 2, picked after the zone", {600, 100}, {}},
        {"on a node of zone 2 with Ctrl: the whole zone", {600, 300}, {false, true, false}},
        {"on the internal wall's end outside its zone", {540, 200}, {}},
        {"outside every zone", {300, 600}, {}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        click(c.at, MouseButton::Left, c.keys);
        release(c.at);
        EXPECT_TRUE(houseFileText(*HouseAsSaved(model)) == before) << "the house file a save writes changed";
        EXPECT_DOUBLE_EQ(model.WallDoors(zone, 1, 1).Position, 4.88);
        EXPECT_TRUE(view.messages.informations().empty());
        EXPECT_EQ(view.status, "");
        EXPECT_EQ(view.beeps, 0);
        EXPECT_FALSE(editor.NodeTied);
    }
}

// A nudge ends as a drag does: zone 2 moved 0.25 m west, by a drag of the whole zone or by a nudge of
// all its nodes, lays its west wall along the middle of zone 1's east wall, 1.25 to 3.75 m along it.
// Either way, and with the building details report open beside the plan, zone 1's east wall is split
// where zone 2 meets it, the part between becomes a partition, and the window 1 m wide at its middle,
// which no partition holds, goes with a word.
TEST_F(PlanDragTest, ANudgeSplitsAWallWhereAnotherZoneNowMeetsItAsADragDoes) {
    const struct {
        const char* what;
        bool byNudge;
        bool reportOpen;
    } moves[] = {
        {"dragged", false, false}, {"nudged", true, false}, {"dragged, the report open", false, true}};
    for (const auto& [what, byNudge, reportOpen] : moves) {
        SCOPED_TRACE(what);
        model.ZoneCount = 0;
        view.messages.clear();
        selection.DetailedReportOpen = reportOpen;
        zone = addRectangle(100, 100, 400, 200);
        addWindow(zone, 1, 2.5, 1.0);
        const int other = addRectangle(510, 150, 200, 100);
        view.DeselectAll();
        if (byNudge) {
            for (int node = 0; node < 4; ++node) selection.NodeSelected(other, node) = true;
            editor.SBLClick();
        } else {
            click({510, 150}, MouseButton::Left, {false, true, false});
            ASSERT_TRUE(editor.NodeDragging);
            editor.MouseMove({500, 150});
            release({500, 150});
        }
        EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{500, 150}));
        ASSERT_EQ(model.Zones(zone).NodeCount, 6);
        EXPECT_EQ(model.ZoneNodes(zone, 2), (TPlanPoint{500, 150}));
        EXPECT_EQ(model.ZoneNodes(zone, 3), (TPlanPoint{500, 250}));
        EXPECT_EQ(model.Walls(zone, 2).AdjZone, other);
        for (const int w : {1, 2, 3}) EXPECT_EQ(model.Walls(zone, w).WindowCount, 0) << "wall " << w;
        std::vector<std::string> boxes;
        for (const QString& text : view.messages.informations()) boxes.push_back(text.toStdString());
        EXPECT_EQ(boxes,
                  std::vector<std::string>{"Windows cannot stand on a wall between two zones. These "
                                           "windows were deleted:\nWindow 1 of Wall 2 of Zone 1 (Zone 1), "
                                           "1.00 m wide"});
    }
}

// A zone closed against a wall that holds a window makes that wall a partition, where no window can
// stand: the release removes the window and says which one went.
TEST_F(PlanDragTest, AWindowLeftOnAWallBetweenTwoZonesIsRemovedWithAWord) {
    addWindow(zone, 1, 2.5, 1.2); // on the east wall
    drawZone({{500, 100}, {700, 100}, {700, 300}, {500, 300}});
    release({500, 104});
    EXPECT_EQ(model.Walls(zone, 1).WindowCount, 0);
    ASSERT_EQ(view.messages.informations().size(), 1u);
    EXPECT_EQ(view.messages.informations()[0].toStdString(),
              "Windows cannot stand on a wall between two zones. These windows were deleted:\nWindow 1 of "
              "Wall 2 of Zone 1 (Zone 1), 1.20 m wide");
}

// A zone closed against part of a wall splits it where it begins; a window on the shared part goes, and
// is named by the wall and number the user knew before the split, as the plan and the editors showed
// them and as the simulate pass names such a window.
TEST_F(PlanDragTest, AWindowRemovedFromASplitWallIsNamedAsTheUserKnewIt) {
    addWindow(zone, 1, 1.0); // on the east wall, (500, 100) to (500, 300), 1 m from its start
    addWindow(zone, 1, 4.0); // 4 m from its start, on the part the new zone meets
    drawZone({{500, 200}, {700, 200}, {700, 300}, {500, 300}});
    release({500, 204});
    ASSERT_EQ(model.Zones(zone).NodeCount, 5) << "the east wall is split where the new zone begins";
    EXPECT_EQ(model.Walls(zone, 1).WindowCount, 1);
    ASSERT_EQ(view.messages.informations().size(), 1u);
    EXPECT_EQ(view.messages.informations()[0].toStdString(),
              "Windows cannot stand on a wall between two zones. These windows were deleted:\nWindow 2 of "
              "Wall 2 of Zone 1 (Zone 1), 1.00 m wide");
}

TEST_F(PlanDragTest, AReleaseAtTheSnappedClickPointRecomputesNoWalls) {
    addDoor(zone, 0, 2.0);
    model.Walls(zone, 0).Length = -1.0; // a mark that a recompute of the walls overwrites
    click({180, 100});
    ASSERT_TRUE(editor.DoorDragging);
    release({182, 98}); // snaps back to the click point
    EXPECT_EQ(model.Walls(zone, 0).Length, -1.0);
    EXPECT_FALSE(editor.DoorDragging);

    drag({180, 100}, {300, 100});
    EXPECT_DOUBLE_EQ(model.WallDoors(zone, 0, 1).Position, 5.0);
    EXPECT_DOUBLE_EQ(model.Walls(zone, 0).Length, 10.0) << "a real move recomputes the walls";
}

TEST_F(PlanDragTest, WindowDoorAndInternalWallDragsEndOnReleaseOutsideEditModeToo) {
    addWindow(zone, 0, 2.0, 1.0); // node at (180, 100)
    addDoor(zone, 2, 2.0);        // wall 2 runs from (500, 300) to (100, 300): node at (420, 300)
    const int n = model.AddIntWall(zone).index; // an internal wall across the zone
    model.ZoneIntWalls(zone, n).StartPoint = {300, 100};
    model.ZoneIntWalls(zone, n).EndPoint = {300, 300};
    view.editMode = false;
    struct Case {
        const char* name;
        TPlanPoint at;
        bool PlanEditor::*flag;
    };
    for (const Case& c : {Case{"window", {180, 100}, &PlanEditor::WindowDragging},
                          Case{"door", {420, 300}, &PlanEditor::DoorDragging},
                          Case{"internal-wall end", {300, 300}, &PlanEditor::IntWallEndDragging}}) {
        click(c.at);
        EXPECT_TRUE(editor.*c.flag) << c.name;
        editor.MouseMove({c.at.X + 40, c.at.Y});
        release({c.at.X + 40, c.at.Y});
        EXPECT_FALSE(editor.*c.flag) << c.name << " still follows the pointer";
        EXPECT_FALSE(editor.NodeTied) << c.name;
    }
    const TIntWallRec wall = model.ZoneIntWalls(zone, n);
    editor.MouseMove({200, 200});
    EXPECT_EQ(model.ZoneIntWalls(zone, n).EndPoint, wall.EndPoint);
    EXPECT_EQ(wall.EndPoint, (TPlanPoint{340, 300}));

    // Nodes cannot be moved outside edit mode, so a plain release there looks for no overlap.
    addRectangle(1000, 1000, 200, 200);
    addRectangle(1100, 1100, 200, 200);
    view.beeps = 0;
    click({900, 900});
    release({900, 900});
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(view.status, "");
}

TEST_F(PlanDragTest, ANodeDraggedIntoAnotherZoneStaysTiedUntilItIsMovedOut) {
    const int other = addRectangle(600, 100, 200, 200); // x 600..800
    click({700, 200});                                  // the zone: its nodes can be picked
    release({700, 200});
    click({600, 100});
    ASSERT_TRUE(editor.NodeDragging);
    editor.MouseMove({450, 150});
    EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{450, 150}));
    EXPECT_EQ(model.Walls(other, 0).Start, (TPlanPoint{450, 150}));
    release({450, 150});
    EXPECT_EQ(view.status, "Overlapping zones");
    EXPECT_EQ(view.beeps, 1);
    EXPECT_TRUE(editor.NodeTied) << "the node stays on the pointer";

    editor.MouseMove({550, 150});
    EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{550, 150}));
    // The zone is now (550,150) (800,100) (800,300) (600,300): by the shoelace 40000 px2, at
    // 1600 px2 a square metre.
    EXPECT_NEAR(model.Zones(other).FloorArea, 25.0, 1e-9);
    // The status names the zone and its area as a pointer over the zone does, single gaps within a
    // part and double gaps between the parts.
    EXPECT_EQ(view.zoneArea, "Zone 2  " + model.Zones(other).Name + "  Area 25.00 m\u00b2");
    view.status.clear();
    release({550, 150});
    EXPECT_EQ(view.status, "");
    EXPECT_FALSE(editor.NodeTied);
}

TEST_F(PlanDragTest, ARestrictedDragMovesAlongOneAxisAndNotAtFortyFiveDegrees) {
    click({300, 200});
    release({300, 200});
    editor.Move090Click();
    click({500, 300});
    ASSERT_TRUE(editor.NodeDragging);
    editor.MouseMove({550, 350});
    EXPECT_EQ(model.ZoneNodes(zone, 2), (TPlanPoint{500, 300})) << "at 45 degrees nothing moves";
    editor.MouseMove({600, 310});
    EXPECT_EQ(model.ZoneNodes(zone, 2), (TPlanPoint{550, 300})) << "horizontal: y held at the pick";
}

// A Ctrl-click takes the whole zone and an Alt-click the whole level; a restricted drag then holds
// every node's other coordinate where that node stood at the click, so the zone keeps its shape.
TEST_F(PlanDragTest, ARestrictedDragOfAWholeZoneOrLevelKeepsItsShape) {
    const int other = addRectangle(600, 100, 200, 200);
    struct Case {
        const char* name;
        ShiftState keys;
        TPlanPoint from; // a node of the zone
    };
    for (const Case& c : {Case{"Ctrl-click: the zone", {false, true, false}, {500, 300}},
                          Case{"Alt-click: the level", {false, false, true}, {100, 300}}}) {
        editor.MoveFreeClick();
        click({300, 200}); // the zone: its nodes can be picked
        release({300, 200});
        editor.Move090Click();
        const TPlanPoint before[] = {model.ZoneNodes(zone, 0), model.ZoneNodes(zone, 1),
                                     model.ZoneNodes(zone, 2), model.ZoneNodes(zone, 3)};
        const TPlanPoint otherFirst = model.ZoneNodes(other, 0);
        editor.MouseMove(c.from);
        editor.MouseDown(c.from, MouseButton::Left, c.keys);
        ASSERT_TRUE(editor.NodeDragging) << c.name;
        editor.MouseMove({c.from.X + 40, c.from.Y + 4}); // horizontal, snapped 40 px to the right
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(model.ZoneNodes(zone, n), (TPlanPoint{before[n].X + 40, before[n].Y}))
                << c.name << ", node " << n;
        if (c.keys.Alt)
            EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{otherFirst.X + 40, otherFirst.Y})) << c.name;
        else
            EXPECT_EQ(model.ZoneNodes(other, 0), otherFirst) << c.name;
        editor.MouseMove({c.from.X, c.from.Y + 4}); // back to where it started
        release({c.from.X, c.from.Y});
        EXPECT_EQ(model.ZoneNodes(zone, 0), before[0]) << c.name;
    }
}

TEST_F(PlanDragTest, ARestrictedDragOfTheWholeEavesOutlineKeepsItsShape) {
    const auto& eaves = defineEaves();
    editor.Move090Click();
    editor.MouseMove({540, 340});
    editor.MouseDown({540, 340}, MouseButton::Left, {false, true, false}); // Ctrl-click: every eaves node
    ASSERT_TRUE(editor.EavesNodeDragging);
    editor.MouseMove({580, 344}); // horizontal, snapped 40 px to the right
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(model.EavesNodes(1, k), (TPlanPoint{eaves[k].X + 40, eaves[k].Y})) << "eaves node " << k;
        EXPECT_EQ(model.Eaves(1).Points(k), model.EavesNodes(1, k)) << "eaves node " << k;
    }
}

TEST_F(PlanDragTest, AnEavesNodeFollowsThePointerAndIsNudgedWithItsOutline) {
    const auto& eaves = defineEaves();
    click({540, 340});
    ASSERT_TRUE(editor.EavesNodeDragging);
    EXPECT_EQ(editor.PickedEavesNode, 2);
    editor.MouseMove({580, 362}); // snapped to (580, 360)
    EXPECT_EQ(model.EavesNodes(1, 2), (TPlanPoint{580, 360}));
    EXPECT_EQ(model.Eaves(1).Points(2), (TPlanPoint{580, 360}));
    release({580, 362});
    EXPECT_FALSE(editor.NodeTied);
    editor.SBUClick();
    EXPECT_EQ(model.Eaves(1).Points(2), (TPlanPoint{580, 350}));
    EXPECT_EQ(model.EavesNodes(1, 2), (TPlanPoint{580, 350}));
    for (int k : {0, 1, 3}) EXPECT_EQ(model.Eaves(1).Points(k), eaves[k]) << "only the picked eaves node";
}

// An eaves node picked earlier and no longer selected stays where it is when the next selection
// (a window, or a whole zone taken with Ctrl) is nudged.
TEST_F(PlanDragTest, ANudgeLeavesAnEavesNodeThatIsNoLongerSelected) {
    const auto& eaves = defineEaves();
    addWindow(zone, 0, 2.0, 1.0); // its node at (180, 100)
    struct Case {
        const char* name;
        TPlanPoint at;
        ShiftState keys;
    };
    for (const Case& c : {Case{"a window picked", {180, 100}, {}},
                          Case{"a zone taken with Ctrl", {500, 300}, {false, true, false}}}) {
        click({540, 340});
        release({540, 340});
        ASSERT_EQ(editor.PickedEavesNode, 2) << c.name;
        editor.MouseMove(c.at);
        editor.MouseDown(c.at, MouseButton::Left, c.keys);
        release(c.at);
        ASSERT_FALSE(selection.EavesNodeSelected(2)) << c.name;
        editor.SBLClick();
        EXPECT_EQ(model.Eaves(1).Points(2), eaves[2]) << c.name;
        EXPECT_EQ(model.EavesNodes(1, 2), eaves[2]) << c.name;
        editor.SBRClick(); // the zone back where it was
    }
    EXPECT_EQ(model.ZoneNodes(zone, 2), (TPlanPoint{500, 300})) << "the zone moved with its nudges";
}

TEST_F(PlanDragTest, NudgesMoveOneSnapStepOntoTheSnapGrid) {
    scale.SnapStep = 4;
    struct Case {
        void (PlanEditor::*nudge)();
        TPlanPoint from, to;
    };
    for (const Case& c :
         {Case{&PlanEditor::SBLClick, {13, 102}, {8, 102}}, Case{&PlanEditor::SBRClick, {13, 102}, {16, 102}},
          Case{&PlanEditor::SBUClick, {13, 102}, {13, 96}},     // 98 / 4 = 24.5 goes to 24
          Case{&PlanEditor::SBDClick, {13, 102}, {13, 104}}}) { // 106 / 4 = 26.5 goes to 26
        model.ZoneNodes(zone, 0) = model.Walls(zone, 0).Start = c.from;
        selection.NodeSelected(zone, 0) = true;
        (editor.*c.nudge)();
        EXPECT_EQ(model.ZoneNodes(zone, 0), c.to);
        EXPECT_EQ(model.Walls(zone, 0).Start, c.to);
        EXPECT_EQ(model.ZoneNodes(zone, 1), (TPlanPoint{500, 100})) << "an unselected node stays";
    }
}

TEST_F(PlanDragTest, ANudgeIntoAnotherZoneReportsTheOverlap) {
    const int other = addRectangle(510, 100, 200, 200);
    selection.NodeSelected(other, 0) = true;
    selection.NodeSelected(other, 3) = true;
    editor.SBLClick(); // x 510 - 10 = 500: the zones touch and do not overlap
    EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{500, 100}));
    EXPECT_EQ(model.ZoneNodes(other, 3), (TPlanPoint{500, 300}));
    EXPECT_EQ(view.status, "");
    EXPECT_FALSE(editor.NodeTied);
    editor.SBLClick();
    EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{490, 100}));
    EXPECT_EQ(view.status, "Overlapping zones");
    EXPECT_TRUE(editor.NodeTied);
}

TEST_F(PlanDragTest, OpeningsTooWideForTheirWallAreReportedOneAtATime) {
    const int narrow = addRectangle(600, 100, 80, 200); // wall 0 is 2 m long
    addWindow(narrow, 0, 1.8, 1.0);                     // fits once moved back from the end
    addWindow(narrow, 0, 1.5, 3.0);
    addWindow(narrow, 0, 1.5, 2.5);
    editor.RepositionWinDoor();
    EXPECT_DOUBLE_EQ(model.WallWindows(narrow, 0, 1).Position, 1.5) << "its far edge at the end node";
    EXPECT_EQ(view.status, "Too Wide, Window 2 of wall 1 of zone 2");
    EXPECT_DOUBLE_EQ(model.WallWindows(narrow, 0, 2).Position, 1.5) << "put at the wall's start";
    EXPECT_DOUBLE_EQ(model.WallWindows(narrow, 0, 3).Position, 1.5) << "not looked at yet";
    EXPECT_TRUE(editor.NodeTied);

    model.WallWindows(narrow, 0, 2).Width = 1.0;
    editor.RepositionWinDoor();
    EXPECT_EQ(view.status, "Too Wide, Window 3 of wall 1 of zone 2");
    EXPECT_DOUBLE_EQ(model.WallWindows(narrow, 0, 3).Position, 1.25);
    EXPECT_EQ(view.beeps, 2);
}

// Two windows of 1.2 m on a wall of 2 m (a house stored so): each fits, side by side they overlap.
TEST_F(PlanDragTest, OpeningsOverEachOtherAreReported) {
    const int narrow = addRectangle(600, 100, 80, 200); // wall 0 is 2 m long
    addWindow(narrow, 0, 0.6, 1.2);                     // 0 to 1.2 m
    addWindow(narrow, 0, 1.4, 1.2);                     // 0.8 to 2 m
    editor.RepositionWinDoor();
    EXPECT_EQ(view.status, "Overlapping, Window 1 of wall 1 of zone 2 and Window 2");
    EXPECT_TRUE(editor.NodeTied);
    EXPECT_EQ(view.beeps, 1);

    view.status.clear();
    editor.NodeTied = false;
    model.WallWindows(narrow, 0, 2).Width = 0.8; // 1.0 to 1.8 m: still over the first
    editor.RepositionWinDoor();
    EXPECT_EQ(view.status, "Overlapping, Window 1 of wall 1 of zone 2 and Window 2");
    EXPECT_EQ(view.beeps, 2);

    view.status.clear();
    editor.NodeTied = false;
    model.WallWindows(narrow, 0, 2).Position = 1.6; // 1.2 to 2 m: beside it, as long as the wall together
    editor.RepositionWinDoor();
    EXPECT_EQ(view.status, "");
    EXPECT_FALSE(editor.NodeTied);
    EXPECT_EQ(view.beeps, 2);
}

TEST_F(PlanDragTest, AnInternalWallEndOutsideItsZoneIsMovedOntoTheOutline) {
    const int n = model.AddIntWall(zone).index;
    model.ZoneIntWalls(zone, n).StartPoint = {200, 200};
    model.ZoneIntWalls(zone, n).EndPoint = {640, 200};
    editor.RepositionIntWallNode();
    EXPECT_EQ(model.ZoneIntWalls(zone, n).StartPoint, (TPlanPoint{200, 200}));
    EXPECT_EQ(model.ZoneIntWalls(zone, n).EndPoint, (TPlanPoint{500, 200}));
    EXPECT_EQ(view.status, "Repositioning node 2 Internal wall 1 of Zone 1");
}

TEST_F(PlanDragTest, AnInternalWallEndReleasedInTheWrongZoneKeepsFollowingThePointer) {
    addRectangle(600, 100, 200, 200);
    const int n = model.AddIntWall(zone).index;
    model.ZoneIntWalls(zone, n).StartPoint = {200, 200};
    model.ZoneIntWalls(zone, n).EndPoint = {400, 200};
    click({400, 200});
    ASSERT_TRUE(editor.IntWallEndDragging);
    editor.MouseMove({700, 200});
    release({700, 200});
    EXPECT_EQ(view.status, "Clicked in wrong zone");
    EXPECT_TRUE(editor.IntWallEndDragging);
    editor.MouseMove({300, 250});
    EXPECT_EQ(model.ZoneIntWalls(zone, n).EndPoint, (TPlanPoint{300, 250}));
    release({300, 250});
    EXPECT_FALSE(editor.IntWallEndDragging);
    EXPECT_EQ(model.ZoneIntWalls(zone, n).StartPoint, (TPlanPoint{200, 200}));
}

} // namespace
