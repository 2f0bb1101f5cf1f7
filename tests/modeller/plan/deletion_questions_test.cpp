// Deleting a level that holds zones, or a zone, asks first: Yes deletes, No leaves the house as it
// was.  A level without zones goes without a question.
#include "modeller/plan/main_form.h"

#include "plan_fixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;
using platform::Answer;

// The event is sent synchronously with no button held, so the window's move handling, and its
// status text, is done before this returns.
void movePointer(QWidget* widget, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class DeletionQuestionsTest : public MainWindowTest {
  protected:
    // Two clicks give three levels. Zones are numbered in the order added, so ground is Zone 1,
    // the kitchen Zone 2 and the bedroom Zone 3. The kitchen's stair down and the ground's stair
    // up name each other, so deleting either end must touch both. The copy is taken last, after
    // all of this, so unchanged() compares against the full setup.
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
        main().SBnewLevelAbove->click();
        main().SBnewLevelAbove->click();
        ground = plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
        kitchen = plan_test::addRectangle(model(), 2, 40, 40, 160, 120, 0x0080FF);
        bedroom = plan_test::addRectangle(model(), 2, 200, 40, 80, 120, 0x8000FF);
        model().Zones(kitchen).Name = "Kitchen";
        model().Zones(kitchen).StairDownCount = 1;
        model().StairsDown(kitchen, 1) = {1000.0, 2000.0, ground, 1};
        model().Zones(ground).StairUpCount = 1;
        model().StairsUp(ground, 1) = {1000.0, 2000.0, kitchen, 1};
        before = std::make_unique<HouseModel>(model());
    }
    // True when the zones, their outlines and stairwells and the levels are as they were.
    bool unchanged() const {
        // Counts are compared first so the loops below never index a zone the snapshot lacks;
        // zones are 1-based and nodes 0-based.
        if (model().ZoneCount != before->ZoneCount || model().LevelCount != before->LevelCount) return false;
        for (int z = 1; z <= model().ZoneCount; ++z) {
            if (!(model().Zones(z) == before->Zones(z))) return false;
            for (int n = 0; n < model().Zones(z).NodeCount; ++n)
                if (model().ZoneNodes(z, n) != before->ZoneNodes(z, n)) return false;
        }
        return true;
    }
    // The const overload lets unchanged() stay const; the using-declaration keeps the base's
    // non-const model() for the tests.
    const HouseModel& model() const { return workspace->model; }
    using MainWindowTest::model;

    int ground = 0, kitchen = 0, bedroom = 0;
    std::unique_ptr<HouseModel> before;
};

TEST_F(DeletionQuestionsTest, DeletingALevelThatHoldsZonesAsksFirst) {
    // No comes first: it must leave the house as set up, so the Yes round still sees level 2 with
    // both zones.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        main().SBLevel[2]->click();
        scripted.messages.answerNext(answer);
        main().SBdeleteLevel->click();
        EXPECT_EQ(scripted.messages.confirmations(),
                  std::vector<QString>{"Delete Level 2 and its 2 zones? The stairwell or void from Zone 2 "
                                       "(Kitchen) to Zone 1 is deleted with them."});
        EXPECT_TRUE(scripted.messages.errors().empty());
        if (answer == Answer::No) {
            EXPECT_TRUE(unchanged());
            EXPECT_EQ(model().CurrentLevel, 2) << "the level shown stays";
        } else {
            // After Yes, one level and the kitchen and bedroom are gone, and the ground zone's
            // stair up to the kitchen is removed as well.
            EXPECT_EQ(model().LevelCount, 2);
            EXPECT_EQ(model().ZoneCount, 1);
            EXPECT_EQ(model().Zones(ground).StairUpCount, 0);
        }
        scripted.messages.clear();
    }
}

// A loft deleted takes no stairwell between the levels that stay, and the question names none.
TEST_F(DeletionQuestionsTest, DeletingALevelKeepsTheStairwellsBetweenTheLevelsThatStay) {
    // The loft is the only zone on level 3, so its deletion must leave the stairs between levels 1
    // and 2, and the question has no stairwell clause.
    const int loft = plan_test::addRectangle(model(), 3, 200, 40, 80, 120, 0x80FF00);
    model().Zones(loft).Name = "Loft";
    main().SBLevel[3]->click();
    scripted.messages.answerNext(Answer::Yes);
    main().SBdeleteLevel->click();
    EXPECT_EQ(scripted.messages.confirmations(), std::vector<QString>{"Delete Level 3 and its 1 zone?"});
    EXPECT_EQ(model().LevelCount, 2);
    EXPECT_EQ(model().ZoneCount, 3);
    ASSERT_EQ(model().Zones(kitchen).StairDownCount, 1);
    EXPECT_EQ(model().StairsDown(kitchen, 1), (TStairRec{1000.0, 2000.0, ground, 1}));
    ASSERT_EQ(model().Zones(ground).StairUpCount, 1);
    EXPECT_EQ(model().StairsUp(ground, 1), (TStairRec{1000.0, 2000.0, kitchen, 1}));
}

// Level 3 is still empty here.
TEST_F(DeletionQuestionsTest, ALevelWithoutZonesIsDeletedWithoutAQuestion) {
    main().SBLevel[3]->click();
    main().SBdeleteLevel->click();
    EXPECT_TRUE(scripted.messages.confirmations().empty());
    EXPECT_TRUE(scripted.messages.errors().empty());
    EXPECT_EQ(model().LevelCount, 2);
    EXPECT_EQ(model().Zones(kitchen).StairDownCount, 1) << "the stairwells stay";
}

TEST_F(DeletionQuestionsTest, DeletingAZoneAsksFirst) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        // The bedroom spans x 200 to 280 and y 40 to 160, so (240,100) lies inside it.
        main().SBLevel[2]->click();
        // The pointer rests over the bedroom, which the status panel names Zone 3.
        movePointer(main().PaintBox1, {240, 100});
        // This check first proves a panel names Zone 3, so the later check that no panel does is
        // meaningful.
        ASSERT_TRUE(main().StatusBar1->panelText(1).startsWith("Zone 3 "));
        // The selected kitchen node decides which zone is deleted, so the question names Zone 2
        // even though the pointer rests over Zone 3.
        workspace->selection.NodeSelected(kitchen, 1) = true;
        scripted.messages.answerNext(answer);
        main().SBDelZone->click();
        EXPECT_EQ(scripted.messages.confirmations(),
                  std::vector<QString>{"Delete Zone 2 (Kitchen) with its walls, openings and stairwells?"});
        EXPECT_TRUE(scripted.messages.errors().empty());
        if (answer == Answer::No) {
            EXPECT_TRUE(unchanged());
            EXPECT_NE(main().StatusBar1->panelText(0), "The zone has been deleted");
        } else {
            EXPECT_EQ(model().ZoneCount, 2);
            // The bedroom's colour identifies it after renumbering.
            EXPECT_EQ(model().Zones(2).Colour, 0x8000FF) << "the bedroom took the kitchen's number";
            EXPECT_EQ(model().Zones(ground).StairUpCount, 0) << "the kitchen's stairwell went with it";
            EXPECT_EQ(main().StatusBar1->panelText(0), "The zone has been deleted");
            // The bedroom is Zone 2 now: no panel names it by the number it had.
            for (int panel = 1; panel < main().StatusBar1->panelCount(); ++panel)
                EXPECT_FALSE(main().StatusBar1->panelText(panel).contains("Zone 3")) << "panel " << panel;
        }
        scripted.messages.clear();
    }
}

} // namespace
