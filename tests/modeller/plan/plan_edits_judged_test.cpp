// Edits of the plan are judged at once by the checks the simulate command makes, as an editor's change
// is: a drag, a nudge or a zone drawn that adds a fault is undone, and the user is told in a box what
// it would have added.  A wall that another zone's corner splits inside a window is one such fault,
// and the simulate command, which judges the house as the pre-simulation pass leaves it, refuses a
// house that holds one every time, before any card file is written.  A window or door clicked onto a
// wall without room is refused in a box.  The main window at 40 px a metre, its snap 4 px (0.1 m).
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"
#include "modeller/plan/main_form.h"
#include "modeller/plan/new_zone_form.h"

#include "plan_editor_fixture.h"
#include "plan_fixture.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pelmora;
using Boxes = std::vector<std::string>;

// An engine that is never started: it counts the requests and leaves no energy file.
class CountingEngine : public EngineRunner {
  public:
    EngineResult ExecAndWait(const std::filesystem::path&) override {
        ++runs;
        return {true, false, 0, {}, {}};
    }
    int runs = 0;
};

class PlanEditsJudgedTest : public plan_test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
        main().Engine = &engine;
        main().CardWriter = plan_test::countingCardWriter(cardFiles);
        plan_test::giveSiteForARun(model());
    }
    PlanEditor& editor() { return main().planEditor(); }
    // A zone of w by h px from (x0, y0), its walls 2.4 m high, heated.
    int zone(int x0, int y0, int w, int h) {
        const int z = plan_test::addRectangle(model(), 1, x0, y0, w, h, 0x00FF80);
        model().Zones(z).Heated = true;
        for (int n = 0; n < 4; ++n) model().Walls(z, n).ExtHeight = model().Walls(z, n).PartHeight = 2.4;
        return z;
    }
    void window(int z, int w, double position, double width) {
        const int k = model().AddWindow(z, w).index;
        TWindowRec& window = model().WallWindows(z, w, k);
        window = TWindowRec{};
        window.Position = position;
        window.Width = width;
        window.Height = 1.2;
        window.ElementArea = width * 1.2;
        window.HeadHeight = 2.1;
    }
    void skylight(int z, double width, double height) {
        const int k = model().AddSkylight(z).index;
        model().ZoneSkylights(z, k) = TSkylightRec{};
        model().ZoneSkylights(z, k).Width = width;
        model().ZoneSkylights(z, k).Height = height;
    }
    void click(TPlanPoint p) {
        editor().MouseMove(p);
        editor().MouseDown(p, MouseButton::Left, {});
    }
    void drag(TPlanPoint from, TPlanPoint to) {
        click(from);
        editor().MouseMove(to);
        editor().MouseUp(to);
    }
    Boxes boxes() const {
        Boxes texts;
        for (const QString& text : scripted.messages.informations()) texts.push_back(text.toStdString());
        return texts;
    }

    CountingEngine engine;
    int cardFiles = 0;
};

// Zone 1 of 7.5 m x 6 m (45 m2) under a roof of 22 degrees holds a skylight of 7500 x 6000 mm, as large
// as its flat ceiling.  Its south-east corner dragged 0.5 m west would leave it 45 - 0.5 x 6 / 2 =
// 43.50 m2 of ceiling, nudged one step of 0.1 m west 45 - 0.1 x 6 / 2 = 44.70 m2: the move is undone at
// once, told.
TEST_F(PlanEditsJudgedTest, AMoveThatLeavesASkylightLargerThanItsCeilingIsUndoneAtOnce) {
    const struct {
        bool byNudge;
        const char* ceiling; // m2, after the move
    } cases[] = {{false, "43.50"}, {true, "44.70"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byNudge ? "nudged" : "dragged");
        model().ZoneCount = 0;
        const int z = zone(40, 40, 300, 240);
        model().ZoneRoofs(z).Slope = 22.0;
        skylight(z, 7500.0, 6000.0);
        click({190, 160}); // the zone: its nodes can be picked
        editor().MouseUp({190, 160});
        scripted.messages.clear();
        if (c.byNudge) {
            click({340, 280});
            editor().MouseUp({340, 280});
            editor().SBLClick();
        } else {
            drag({340, 280}, {320, 280});
        }
        EXPECT_EQ(model().ZoneNodes(z, 2), (TPlanPoint{340, 280}));
        EXPECT_EQ(model().Walls(z, 2).Start, (TPlanPoint{340, 280}));
        EXPECT_DOUBLE_EQ(model().Zones(z).FloorArea, 45.0);
        EXPECT_EQ(boxes(),
                  Boxes{std::string("The move has been undone: Skylight 1 of zone 1 is larger than the "
                                    "zone's ceiling: the skylights of zone 1 cover 45.00 m², more than "
                                    "its ceiling of ") +
                        c.ceiling + " m². Make the skylight smaller, or delete it, in the skylight editor."});
        EXPECT_FALSE(editor().NodeTied);
    }
}

// A node added or deleted is judged as a move is.  Zone 1 of 8 m x 6 m (48 m2) with a skylight of
// 8000 x 6000 mm: a node added 0.1 m inside its north wall (snapped from a click 3 px off the wall)
// takes 8 x 0.1 / 2 = 0.40 m2 of the ceiling.  The same zone with a fifth node 0.5 m out from the middle
// of its south wall holds 50 m2 and a skylight of 8000 x 6250 mm: deleting that node leaves 48 m2.
TEST_F(PlanEditsJudgedTest, ANodeAddedOrDeletedThatLeavesASkylightLargerThanItsCeilingIsUndone) {
    const std::string makeSmaller = " m². Make the skylight smaller, or delete it, in the skylight editor.";
    {
        SCOPED_TRACE("added");
        const int z = zone(40, 40, 320, 240);
        model().ZoneRoofs(z).Slope = 22.0;
        skylight(z, 8000.0, 6000.0);
        editor().Press(PlanTool::PlusNode);
        click({200, 43});
        EXPECT_EQ(model().Zones(z).NodeCount, 4);
        EXPECT_DOUBLE_EQ(model().Zones(z).FloorArea, 48.0);
        EXPECT_EQ(boxes(),
                  Boxes{"The node has not been added: Skylight 1 of zone 1 is larger than the zone's "
                        "ceiling: the skylights of zone 1 cover 48.00 m², more than its ceiling of 47.60" +
                        makeSmaller});
    }
    {
        SCOPED_TRACE("deleted");
        model().ZoneCount = 0;
        scripted.messages.clear();
        const int z = plan_test::addZone(model(), 1, {{40, 40}, {360, 40}, {360, 280}, {200, 300}, {40, 280}},
                                         0x00FF80);
        model().ZoneRoofs(z).Slope = 22.0;
        skylight(z, 8000.0, 6250.0);
        workspace->selection.NodeSelected(z, 3) = true;
        editor().SBDeleteClick();
        EXPECT_EQ(model().Zones(z).NodeCount, 5);
        EXPECT_EQ(model().ZoneNodes(z, 3), (TPlanPoint{200, 300}));
        EXPECT_EQ(boxes(),
                  Boxes{"The node has not been deleted: Skylight 1 of zone 1 is larger than the zone's "
                        "ceiling: the skylights of zone 1 cover 50.00 m², more than its ceiling of 48.00" +
                        makeSmaller});
    }
}

// A zone dragged whole (Ctrl and a click on one of its nodes) so that its corner lands 2.5 m along zone
// 1's north wall, inside the window from 1.50 to 3.00 m there: the move is undone, naming the window.
TEST_F(PlanEditsJudgedTest, AZoneDraggedWithItsCornerIntoAWindowIsUndone) {
    const int z = zone(240, 120, 200, 160);
    window(z, 0, 2.25, 1.5);
    const int other = zone(500, 40, 200, 80);
    editor().MouseMove({500, 40});
    editor().MouseDown({500, 40}, MouseButton::Left, {false, true, false});
    ASSERT_TRUE(editor().NodeDragging);
    editor().MouseMove({340, 40});
    editor().MouseUp({340, 40});
    EXPECT_EQ(model().ZoneNodes(other, 0), (TPlanPoint{500, 40}));
    EXPECT_EQ(model().ZoneNodes(other, 3), (TPlanPoint{500, 120}));
    EXPECT_EQ(model().Zones(z).NodeCount, 4);
    EXPECT_DOUBLE_EQ(model().WallWindows(z, 0, 1).Position, 2.25);
    EXPECT_EQ(boxes(),
              Boxes{"The move has been undone: Window 1 of wall 1 of zone 1 (1.50 to 3.00 m along the "
                    "wall) reaches 0.50 m past the wall's end at 2.50 m. Move it, make it narrower, or "
                    "delete it."});
}

// A window or door clicked onto a wall whose openings leave no room for it is refused in a box the user
// reads, not in a line of the status bar cut short.  The 5 m wall holds a window of 5 m.
TEST_F(PlanEditsJudgedTest, AnOpeningClickedOntoAWallWithNoRoomIsRefusedInABox) {
    const int z = zone(40, 40, 200, 160);
    window(z, 0, 2.5, 5.0);
    for (const auto& [tool, element] :
         {std::pair{PlanTool::InsertWindow, "window"}, std::pair{PlanTool::InsertDoor, "door"}}) {
        SCOPED_TRACE(element);
        scripted.messages.clear();
        editor().Press(tool);
        click({140, 40});
        EXPECT_EQ(boxes(),
                  Boxes{std::string("Wall 1 of Zone 1 has 0 mm free beside its doors and windows, too "
                                    "little for a ") +
                        element + ": make them narrower, or delete one."});
        EXPECT_EQ(model().Walls(z, 0).WindowCount, 1);
        EXPECT_EQ(model().Walls(z, 0).DoorCount, 0);
    }
}

// Zone 1's first wall runs 5 m from (40, 120) to (240, 120); its window covers 1.50 to 3.00 m of it.
// A zone drawn north of it with its corner at (140, 120), 2.5 m along the wall, would split the wall
// inside the window: the zone is not added, and the box names the window.
TEST_F(PlanEditsJudgedTest, AZoneDrawnWithItsCornerInsideAWindowIsNotAdded) {
    const int z = zone(40, 120, 200, 160);
    window(z, 0, 2.25, 1.5);
    TNewZoneForm& form = *forms->NewZoneForm;
    QTimer::singleShot(0, &form, [&form] {
        if (form.isVisible()) form.OKSBClick();
    });
    editor().Press(PlanTool::DrawNewZone);
    ASSERT_TRUE(editor().NewZoneArmed);
    for (const TPlanPoint p : {TPlanPoint{140, 40}, {340, 40}, {340, 120}, {140, 120}, {140, 40}}) click(p);
    editor().MouseUp({140, 40});
    EXPECT_EQ(model().ZoneCount, 1);
    EXPECT_EQ(model().Zones(z).NodeCount, 4) << "zone 1's wall is whole";
    EXPECT_EQ(model().Walls(z, 0).WindowCount, 1);
    EXPECT_DOUBLE_EQ(model().WallWindows(z, 0, 1).Position, 2.25);
    EXPECT_EQ(boxes(),
              Boxes{"The zone has not been added: Window 1 of wall 1 of zone 1 (1.50 to 3.00 m along "
                    "the wall) reaches 0.50 m past the wall's end at 2.50 m. Move it, make it "
                    "narrower, or delete it."});
}

// The same house held as it is (drawn before this rule, say), zone 1's first wall now running from
// (240, 120) to (440, 120) and zone 2's corner at (340, 120): Simulate refuses it twice alike, with no
// card file; deleting zone 2 joins zone 1's wall again, with its window where it stood, and the house
// saved and opened again holds the whole wall.  With zone 2 over the wall's first half, a window from
// 2.00 to 3.50 m stands on the second part after the split, from 2.50 m.
TEST_F(PlanEditsJudgedTest, AHouseWhoseWallIsSplitInsideAWindowIsRefusedAlikeAndDeletingTheZoneJoinsIt) {
    const struct {
        double position;  // m along zone 1's first wall, of the window's centre
        int x0;           // px, zone 2's west wall; it is 5 m wide
        std::string told; // by each Simulate
    } cases[] = {
        {2.25, 340,
         "Window 1 of wall 1 of zone 1 (1.50 to 3.00 m along the wall) reaches 0.50 m past the wall's end at "
         "2.50 m. Move it, make it narrower, or delete it."},
        {2.75, 140,
         "Window 1 of wall 2 of zone 1 (-0.50 to 1.00 m along the wall) reaches 0.50 m before the wall's "
         "start. Move it, make it narrower, or delete it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        model().ZoneCount = 0;
        scripted.messages.clear();
        cardFiles = engine.runs = 0;
        const int z = zone(240, 120, 200, 160);
        window(z, 0, c.position, 1.5);
        const int other = zone(c.x0, 40, 200, 80);
        main().SimulateSBClick();
        main().SimulateSBClick();
        EXPECT_EQ(boxes(), (Boxes{c.told, c.told}));
        EXPECT_EQ(cardFiles, 0);
        EXPECT_EQ(engine.runs, 0);

        scripted.messages.clear();
        workspace->selection.NodeSelected(other, 0) = true;
        scripted.messages.answerNext(platform::Answer::Yes);
        editor().SBDelZoneClick();
        ASSERT_EQ(model().ZoneCount, 1);
        const std::filesystem::path file = folder.path() / "house" / "Split_1.VOR";
        std::filesystem::create_directories(file.parent_path());
        WriteHouseFile(*HouseAsSaved(model()), file);
        HouseModel opened;
        ReadHouseFile(opened, file);
        // The north-east corner, at magnification 2 in the plan and 1 in the file.
        for (const auto& [m, corner] : {std::pair<const HouseModel*, TPlanPoint>{&model(), {440, 120}},
                                        std::pair<const HouseModel*, TPlanPoint>{&opened, {220, 60}}}) {
            EXPECT_EQ(m->Zones(1).NodeCount, 4);
            EXPECT_EQ(m->ZoneNodes(1, 1), corner);
            ASSERT_EQ(m->Walls(1, 0).WindowCount, 1);
            EXPECT_NEAR(m->WallWindows(1, 0, 1).Position, c.position, 1e-9);
        }
    }
}

// The same house: Simulate refuses it and "Input" shows its card file, and neither touches it, so a
// plain click in edit mode (on zone 2, picked and released where it was picked) moves nothing, and a
// save writes zone 1's first wall whole with its window where it stood.
TEST_F(PlanEditsJudgedTest, ARefusedSimulateAndTheInputFileLeaveTheHouseForAClickAndASaveAsItWas) {
    const int z = zone(240, 120, 200, 160);
    window(z, 0, 2.25, 1.5);
    zone(340, 40, 200, 80);
    ASSERT_TRUE(main().EditMode);
    const std::string before = houseFileText(*HouseAsSaved(model()));
    main().SimulateSBClick();
    main().ScratchSBClick();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(cardFiles, 1) << "the input file only";
    click({440, 80});
    editor().MouseUp({440, 80});
    EXPECT_TRUE(houseFileText(*HouseAsSaved(model())) == before) << "the house file a save writes changed";
    EXPECT_EQ(model().Zones(z).NodeCount, 4);
    EXPECT_DOUBLE_EQ(model().WallWindows(z, 0, 1).Position, 2.25);
    EXPECT_EQ(boxes().size(), 2u) << "the click says nothing";
}

// ---- The plan editor alone, judging as the program judges -----------------------------------------

// At 40 px a metre and a 10 px snap.
class JudgedDragTest : public plan_test::PlanEditorTest {
  protected:
    void release(TPlanPoint p) { editor.MouseUp(p); }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const QString& text : view.messages.informations()) texts.push_back(text.toStdString());
        return texts;
    }
};

// A drag that leaves nodes over another zone goes on until they stand clear, and is judged then
// against the house before it began, whether it ends by the button's release or by "Release".  Zone 1
// of 10 m x 6 m holds a skylight of 10000 x 6000 mm; its south-east corner dragged into zone 2 and then
// to 0.5 m west of where it stood would leave 60 - 0.5 x 6 / 2 = 58.50 m2 of ceiling.
TEST_F(JudgedDragTest, ADragThatGoesOnPastAnOverlapIsJudgedAgainstTheHouseBeforeIt) {
    for (const bool byReleaseButton : {false, true}) {
        SCOPED_TRACE(byReleaseButton ? "by Release" : "by the button's release");
        model.ZoneCount = 0;
        view.messages.clear();
        const int z = addRectangle(100, 100, 400, 240);
        addRectangle(600, 100, 200, 240);
        for (int n = 0; n < 4; ++n) model.Walls(z, n).ExtHeight = 2.4;
        model.ZoneRoofs(z).Slope = 22.0;
        const int k = model.AddSkylight(z).index;
        model.ZoneSkylights(z, k).Width = 10000.0;
        model.ZoneSkylights(z, k).Height = 6000.0;
        click({300, 200}); // the zone: its nodes can be picked
        release({300, 200});
        click({500, 340});
        editor.MouseMove({650, 300});
        release({650, 300});
        ASSERT_TRUE(editor.NodeTied) << "over zone 2, the node stays on the pointer";
        EXPECT_TRUE(boxes().empty());
        editor.MouseMove({480, 340});
        if (byReleaseButton)
            editor.ReleaseSBClick();
        else
            release({480, 340});
        EXPECT_EQ(model.ZoneNodes(z, 2), (TPlanPoint{500, 340}));
        EXPECT_DOUBLE_EQ(model.Zones(z).FloorArea, 60.0);
        EXPECT_EQ(view.zoneArea, "Zone 1  Zone 1  Area 60.00 m\u00b2")
            << "the area shown is the zone's again";
        EXPECT_FALSE(editor.NodeTied);
        EXPECT_EQ(boxes(),
                  std::vector<std::string>{
                      "The move has been undone: Skylight 1 of zone 1 is larger than the zone's ceiling: "
                      "the skylights of zone 1 cover 60.00 m², more than its ceiling of 58.50 m². Make "
                      "the skylight smaller, or delete it, in the skylight editor."});
    }
}

// A fault the house held before an edit is no fault of the edit, though the edit numbers the walls
// again: zone 1 of 10 m x 5 m has a window whose head stands above its south wall, its third; zone 2
// dragged whole so that its corner meets the middle of zone 1's north wall splits that wall, which
// makes the south wall zone 1's fourth.  The drag stands.
TEST_F(JudgedDragTest, AFaultTheHouseHeldIsNoFaultOfAnEditThatRenumbersItsWall) {
    const int z = addRectangle(100, 100, 400, 200);
    for (int n = 0; n < 4; ++n) model.Walls(z, n).ExtHeight = 2.4;
    addWindow(z, 2, 5.0, 1.0);
    model.WallWindows(z, 2, 1).HeadHeight = 3.0;
    const int other = addRectangle(600, 20, 200, 80);
    for (int n = 0; n < 4; ++n) model.Walls(other, n).ExtHeight = model.Walls(other, n).PartHeight = 2.4;
    click({600, 20}, MouseButton::Left, {false, true, false});
    ASSERT_TRUE(editor.NodeDragging);
    editor.MouseMove({300, 20});
    release({300, 20});
    EXPECT_EQ(model.ZoneNodes(other, 0), (TPlanPoint{300, 20}));
    ASSERT_EQ(model.Zones(z).NodeCount, 5) << "zone 1's north wall is split where zone 2 meets it";
    EXPECT_EQ(model.Walls(z, 3).WindowCount, 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
}

} // namespace
