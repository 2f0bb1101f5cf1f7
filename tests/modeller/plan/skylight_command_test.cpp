// The skylight editor in the program: the plan's skylight tool opens it to add a skylight, and from the
// level defaults dialog its change button changes the skylights of the house.
#include "modeller/editors/default_form.h"
#include "modeller/editors/default_warning_form.h"
#include "modeller/editors/skylight_form.h"

#include "plan_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using namespace pelmora;

// Prepares a new house with one rectangular zone on level 1 for both skylight tests. The product
// tables database and the skylight list are copied into the test's folder before the base SetUp
// runs, so they are there from the start of the main window's setup. overwrite_existing lets the
// copy succeed when the folder already holds the file.
class SkylightCommandTest : public plan_test::MainWindowTest {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const char* file : {"Data/tables.db", "Data/WindowData/VORTskylights.txt"})
            fs::copy_file(fs::path(PROGRAM_FOLDER) / file, folder.path() / file,
                          fs::copy_options::overwrite_existing);
        MainWindowTest::SetUp();
        startWithNewHouse();
        // 200 x 160 px from the point 40, 40 on level 1. The returned index is the zone that gets
        // the skylights in both tests.
        zone_ = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    }
    int zone_ = 0;
};

// Escape cancels the editor, yet the skylight it opened for stays in the zone, carrying the
// level's default width and product code.
TEST_F(SkylightCommandTest, TheSkylightToolAddsASkylightWithTheLevelDefaults) {
    PlanSelection& selection = workspace->selection;
    selection.CurrentZone = zone_;
    selection.InsertSkylightMode = true;
    model().LevelDefaults(1).DefSkyWidth = 1200.0;
    QString title;
    // A zero-delay timer fires inside the modal loop that SkylightForm() starts, so it sees the
    // open editor. A failed ASSERT there returns only from the lambda, and the editor would then
    // stay open.
    QTimer::singleShot(0, [&] {
        TSkylightForm* editor = forms->SkylightForm.get();
        ASSERT_EQ(QApplication::activeModalWidget(), editor);
        title = editor->windowTitle();
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    // Blocks until the timer's Escape closes the editor.
    forms->PlanDialogs->SkylightForm();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    // The title numbers the new skylight and its zone, both 1 here.
    EXPECT_EQ(title, "Skylight 1 for Zone 1");
    EXPECT_FALSE(selection.InsertSkylightMode);
    ASSERT_EQ(model().Zones(zone_).SkylightCount, 1);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Width, 1200.0);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).ProductCode, model().LevelDefaults(1).DefSkyCode);
}

// Three nested zero-delay timers, one for each modal loop. The outer runs inside the defaults
// dialog, the middle one inside the skylight editor opened by SBSkylight, and the inner one inside
// the warning opened by the change button. Each click on a button that opens a dialog blocks until
// that dialog closes.
TEST_F(SkylightCommandTest, TheChangeButtonGivesTheSkylightsTheShaftRShownEvenIfTheEditorIsCancelled) {
    for (int i = 1; i <= 2; ++i) {
        const int s = model().AddSkylight(zone_).index;
        TSkylightRec& sky = model().ZoneSkylights(zone_, s);
        // Resets the record that AddSkylight made before the fields are set. The two skylights are
        // 600 mm and 1200 mm square, both with a shaft R of 0.5.
        sky = TSkylightRec{};
        sky.SkyProduct = sky.SkyFrame = sky.Furnishing = sky.Style = sky.Glass = sky.Frame = 1;
        sky.Width = sky.Height = 600.0 * i;
        sky.ShaftR = 0.5;
    }
    QTimer::singleShot(0, [&] {
        TDefaultForm* dialog = forms->DefaultForm.get();
        QTimer::singleShot(0, [&] {
            TSkylightForm* editor = forms->SkylightForm.get();
            ASSERT_EQ(QApplication::activeModalWidget(), editor);
            editor->Rscroll->setValue(30); // a shaft R of 3.0
            QTimer::singleShot(0, [&] {
                TDefaultWarningForm* warning = forms->DefaultWarningForm.get();
                ASSERT_EQ(QApplication::activeModalWidget(), warning);
                warning->OKSB->click();
            });
            // Returns only after the inner timer has pressed OK on the warning, so the change has
            // been applied before the editor is cancelled.
            editor->ChangeAllToDefaultSB->click();
            editor->CancelSB->click();
        });
        dialog->SBSkylight->click();
        // The skylight button must not stay pressed after its editor has closed.
        EXPECT_FALSE(dialog->SBSkylight->isDown());
        dialog->OKSB->click();
    });
    main().SBdefaults->click();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(model().ZoneSkylights(zone_, i).ShaftR, 3.0) << i;
        EXPECT_EQ(model().ZoneSkylights(zone_, i).Width, 600.0 * i) << "sizes are not a main property";
    }
    EXPECT_EQ(model().LevelDefaults(1).DefShaftR, 0.5) << "the editor was cancelled: the default stays";
}

} // namespace
