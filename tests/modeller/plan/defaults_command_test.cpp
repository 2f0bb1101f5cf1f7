// The main window's defaults button: the level defaults dialog opens modally, its wall button opens
// the wall editor on the current level's defaults, and the results no longer count as current.
#include "modeller/editors/default_form.h"
#include "modeller/editors/default_warning_form.h"
#include "modeller/editors/door_form.h"
#include "modeller/editors/ext_wall_form.h"
#include "modeller/model/defaults_changes.h"
#include "modeller/plan/main_form.h"

#include "plan_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using namespace pelmora;

class DefaultsCommandTest : public plan_test::MainWindowTest {
  protected:
    void SetUp() override {
        // The shipped material tables, which the wall editor reads whole.
        std::filesystem::copy_file(std::filesystem::path(PROGRAM_FOLDER) / "Data/tables.db",
                                   folder.path() / "Data/tables.db",
                                   std::filesystem::copy_options::overwrite_existing);
        MainWindowTest::SetUp();
        startWithNewHouse();
    }
};

TEST_F(DefaultsCommandTest, TheWallButtonEditsTheCurrentLevelsDefaultWall) {
    model().ResultsCurrent = true;
    model().LevelDefaults(1).DefBeyond = 0;
    QString editorTitle;
    bool modeInEditor = false;
    QTimer::singleShot(0, [&] {
        TDefaultForm* dialog = forms->DefaultForm.get();
        ASSERT_EQ(QApplication::activeModalWidget(), dialog);
        QTimer::singleShot(0, [&] {
            TExtWallForm* editor = forms->ExtWallForm.get();
            ASSERT_EQ(QApplication::activeModalWidget(), editor);
            editorTitle = editor->windowTitle();
            modeInEditor = model().DefaultsMode;
            EXPECT_TRUE(forms->DefaultForm->SBExternalWall->isDown()) << "down while its editor is open";
            editor->Beyond->item(2)->click(); // a neighbour beyond the wall
            editor->OKSB->click();
        });
        dialog->SBExternalWall->click();
        EXPECT_FALSE(dialog->SBExternalWall->isDown());
        dialog->OKSB->click();
    });
    main().SBdefaults->click();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    EXPECT_TRUE(modeInEditor);
    EXPECT_TRUE(editorTitle.contains("Default")) << editorTitle.toStdString();
    EXPECT_EQ(model().LevelDefaults(1).DefBeyond, 2) << "the editor's OK stored the level's default";
    EXPECT_FALSE(model().DefaultsMode);
    EXPECT_FALSE(model().ResultsCurrent);
}

TEST_F(DefaultsCommandTest, TheWallEditorsChangeAllButtonChangesTheWallsEvenIfTheEditorIsCancelled) {
    const int zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    for (int w = 0; w < 4; ++w) model().Walls(zone, w).Beyond = 0;
    model().LevelDefaults(1).DefBeyond = 0;
    DefaultChangeChoice choiceShown{-1, -1, -1};
    QTimer::singleShot(0, [&] {
        TDefaultForm* dialog = forms->DefaultForm.get();
        QTimer::singleShot(0, [&] {
            TExtWallForm* editor = forms->ExtWallForm.get();
            ASSERT_EQ(QApplication::activeModalWidget(), editor);
            editor->Beyond->item(2)->click();
            QTimer::singleShot(0, [&] {
                TDefaultWarningForm* warning = forms->DefaultWarningForm.get();
                ASSERT_EQ(QApplication::activeModalWidget(), warning);
                choiceShown = warning->choice();
                warning->OKSB->click();
            });
            editor->ChangeAllToDefaultSB->click();
            editor->CancelSB->click();
        });
        dialog->SBExternalWall->click();
        dialog->OKSB->click();
    });
    main().SBdefaults->click();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    EXPECT_EQ(choiceShown.elements, 0) << "each group starts at its first item";
    for (int w = 0; w < 4; ++w) EXPECT_EQ(model().Walls(zone, w).Beyond, 2) << w;
    EXPECT_EQ(model().LevelDefaults(1).DefBeyond, 0) << "the editor was cancelled: the default stays";
    EXPECT_FALSE(model().ApplyDefaultRequest(3)) << "the request ends with the dialog";
}

// The defaults' "Change All" judges walls lowered under their doors and window heads at once, as the
// wall editor does, not at Simulate: a default wall of 1500 mm is refused for the level's walls under a
// window head and a door of 2100 mm, by both roads, naming both, and no wall changes.
TEST_F(DefaultsCommandTest, ChangingAllWallsToADefaultLowerThanTheirOpeningsIsRefusedAndChangesNothing) {
    const int zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    for (int w = 0; w < 4; ++w) model().Walls(zone, w).ExtHeight = 2.4;
    model().Walls(zone, 0).WindowCount = 1;
    model().WallWindows(zone, 0, 1) = TWindowRec{};
    model().WallWindows(zone, 0, 1).Width = model().WallWindows(zone, 0, 1).Height = 1.2;
    model().WallWindows(zone, 0, 1).HeadHeight = 2.1;
    model().Walls(zone, 2).DoorCount = 1;
    model().WallDoors(zone, 2, 1) = TDoorRec{};
    model().WallDoors(zone, 2, 1).Width = 0.82;
    model().WallDoors(zone, 2, 1).Height = 2.1;
    // Both faults the change would add are named, each on a line of its own.
    const QString refused =
        "Nothing was changed. With this default: Window 1 of wall 1 of zone 1 is higher than its wall: its "
        "head height of 2100 mm is more than the wall's height of 1500 mm. Make the window lower in the "
        "window editor, or the wall higher in the external wall editor.\nDoor 1 of wall 3 of zone 1 is "
        "higher "
        "than its wall: its height of 2100 mm is more than the wall's height of 1500 mm. Make the door lower "
        "in the door editor, or the wall higher in the external wall editor.";

    // The wall editor's own "Change All", with the default typed 1500 mm high.
    bool warningStayed = false;
    QTimer::singleShot(0, [&] {
        TDefaultForm* dialog = forms->DefaultForm.get();
        QTimer::singleShot(0, [&] {
            TExtWallForm* editor = forms->ExtWallForm.get();
            ASSERT_EQ(QApplication::activeModalWidget(), editor);
            editor->HEdit->setText("1500");
            QTimer::singleShot(0, [&] {
                TDefaultWarningForm* warning = forms->DefaultWarningForm.get();
                warning->OKSB->click();
                warningStayed = warning->isVisible();
                warning->CancelSB->click();
            });
            editor->ChangeAllToDefaultSB->click();
            editor->OKSB->click();
        });
        dialog->SBExternalWall->click();
        // The dialog's own road, with the 1500 mm default the editor stored.
        dialog->CheckBoxes[0]->setChecked(true);
        dialog->ChangeAllToDefButton->click();
        dialog->OKSB->click();
    });
    main().SBdefaults->click();
    EXPECT_TRUE(warningStayed) << "the refusal leaves the choices open";
    EXPECT_EQ(model().LevelDefaults(1).DefExtHeight, 1500.0);
    EXPECT_EQ(scripted.messages.informations(), (std::vector<QString>{refused, refused}));
    EXPECT_EQ(scripted.messages.beeps, 2);
    for (int w = 0; w < 4; ++w) EXPECT_DOUBLE_EQ(model().Walls(zone, w).ExtHeight, 2.4) << w;
}

// The program judges a change of the defaults, and an editor's change of an element, by every check
// the simulate command makes, those of the skylights where they stand included: a skylight larger
// than its zone's ceiling is named beside a window higher than its wall.
TEST_F(DefaultsCommandTest, TheChangesAreJudgedByEveryCheckOfTheSimulateCommand) {
    const int zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    for (int w = 0; w < 4; ++w) model().Walls(zone, w).ExtHeight = 2.4;
    for (const ElementJudge* judge : {&forms->DefaultWarningForm->JudgeElements,
                                      &forms->DefaultForm->JudgeElements, &forms->Editors->judge}) {
        ASSERT_TRUE(*judge);
        EXPECT_TRUE((*judge)(model()).empty());
    }
    model().Walls(zone, 0).WindowCount = 1;
    model().WallWindows(zone, 0, 1) = TWindowRec{};
    model().WallWindows(zone, 0, 1).HeadHeight = 2.5;
    model().Zones(zone).SkylightCount = 1;
    model().ZoneSkylights(zone, 1) = TSkylightRec{};
    model().ZoneSkylights(zone, 1).Width = model().ZoneSkylights(zone, 1).Height = 9000.0; // 81 m2
    const ElementFaults told = forms->Editors->judge(model());
    ASSERT_EQ(told.size(), 2u) << told.back().message;
    EXPECT_EQ(told[0].message,
              "Window 1 of wall 1 of zone 1 is higher than its wall: its head height of 2500 mm "
              "is more than the wall's height of 2400 mm. Make the window lower in the window "
              "editor, or the wall higher in the external wall editor.");
    EXPECT_EQ(told[1].message.rfind("Skylight 1 of zone 1 is larger than the zone's ceiling", 0), 0u)
        << told[1].message;
}

// A change of the doors to a wider default is judged where each door stands, as the simulate command
// judges it: on the 5 m first wall a window covers 1.25 to 2.75 m and a door of 820 mm stands from
// 0.24 to 1.06 m; at 1300 mm it would reach 1.30 m, over the window.  Nothing changes.
TEST_F(DefaultsCommandTest, ADoorThatAWiderDefaultWouldPutOverAWindowKeepsItsWidth) {
    const int zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    for (int w = 0; w < 4; ++w) model().Walls(zone, w).ExtHeight = 2.4;
    model().Walls(zone, 0).WindowCount = 1;
    TWindowRec& window = model().WallWindows(zone, 0, 1) = TWindowRec{};
    window.Position = 2.0;
    window.Width = 1.5;
    window.Height = 1.2;
    window.HeadHeight = 2.1;
    model().Walls(zone, 0).DoorCount = 1;
    TDoorRec& door = model().WallDoors(zone, 0, 1) = TDoorRec{};
    door.Position = 0.65;
    door.Width = 0.82;
    door.Height = 2.04;
    door.Material = model().LevelDefaults(1).DefDoorMaterial;
    ShownDefaults shown;
    shown.values = model().LevelDefaults(1);
    shown.values.DefDoorWidth = 1300.0;
    shown.values.DefDoorHeight = 2040.0;
    const std::string told = ChangeElementsToDefault(model(), DefaultKind::Door, shown, {0, 0, 1},
                                                     forms->DefaultWarningForm->JudgeElements);
    EXPECT_EQ(
        told,
        std::string(kChangeRefused) +
            "Window 1 of wall 1 of zone 1 (1.25 to 2.75 m along the wall) covers Door 1 (0.00 to 1.30 m) "
            "by 0.05 m. Move it, make it narrower, or delete it.");
    EXPECT_DOUBLE_EQ(door.Width, 0.82);
}

// The plan drawn inverting, a level drawn twice is gone: every "Change All", made or refused, leaves
// the plan as Refresh draws it, never blank.  A zone with a 2100 mm door and a 1500 mm window in its
// 5 m top wall; the doors' road changes the door's material first and is refused at the wider door
// that would stand over the window, after the plan was drawn once.
TEST_F(DefaultsCommandTest, ThePlanIsDrawnAsItStandsAfterEveryChangeAllMadeOrRefused) {
    const int zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
    for (int w = 0; w < 4; ++w) model().Walls(zone, w).ExtHeight = 2.4;
    TWindowRec& window = model().WallWindows(zone, 0, 1) = TWindowRec{};
    model().Walls(zone, 0).WindowCount = 1;
    window.Position = 2.0;
    window.Width = 1.5;
    window.Height = 1.2;
    window.HeadHeight = 2.1;
    TDoorRec& door = model().WallDoors(zone, 0, 1) = TDoorRec{};
    model().Walls(zone, 0).DoorCount = 1;
    door.Position = 0.65;
    door.Width = 0.82;
    door.Height = 2.04;
    door.Material = model().LevelDefaults(1).DefDoorMaterial;
    main().resizeCanvas(QSize(400, 300), QPoint(0, 0));

    const struct {
        const char* name;
        std::function<void(TDefaultForm&)> use; // what is done in the defaults dialog
        bool refused;
    } roads[] = {
        {"the dialog's own road, walls ticked",
         [](TDefaultForm& dialog) {
             dialog.CheckBoxes[0]->setChecked(true);
             dialog.ChangeAllToDefButton->click();
         },
         false},
        {"the dialog's own road, refused for the walls under the door",
         [this](TDefaultForm& dialog) {
             model().LevelDefaults(1).DefExtHeight = 1500.0;
             dialog.CheckBoxes[0]->setChecked(true);
             dialog.ChangeAllToDefButton->click();
             model().LevelDefaults(1).DefExtHeight = 2400.0;
         },
         true},
        {"the door editor's road, refused for the door over the window",
         [this](TDefaultForm& dialog) {
             QTimer::singleShot(0, [this] {
                 TDoorForm* editor = forms->DoorForm.get();
                 editor->WEdit->setText("1300");
                 QTimer::singleShot(0, [this] {
                     TDefaultWarningForm* warning = forms->DefaultWarningForm.get();
                     warning->PropertyRG->setItemIndex(1);
                     warning->OKSB->click();
                     warning->CancelSB->click();
                 });
                 editor->ChangeAllToDefaultSB->click();
                 editor->CancelSB->click();
             });
             dialog.SBInsertDoor->click();
         },
         true},
        {"the door editor's road, its material only",
         [this](TDefaultForm& dialog) {
             QTimer::singleShot(0, [this] {
                 TDoorForm* editor = forms->DoorForm.get();
                 QTimer::singleShot(0, [this] {
                     TDefaultWarningForm* warning = forms->DefaultWarningForm.get();
                     warning->PropertyRG->setItemIndex(0);
                     warning->OKSB->click();
                 });
                 editor->ChangeAllToDefaultSB->click();
                 editor->CancelSB->click();
             });
             dialog.SBInsertDoor->click();
         },
         false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        main().RestoreAll();
        scripted.messages.clear();
        QTimer::singleShot(0, [&] {
            TDefaultForm* dialog = forms->DefaultForm.get();
            for (QCheckBox* box : dialog->CheckBoxes) box->setChecked(false);
            road.use(*dialog);
            dialog->OKSB->click();
        });
        main().SBdefaults->click();
        EXPECT_EQ(scripted.messages.informations().size(), road.refused ? 1u : 0u);
        const QImage shown = main().planCanvas().copy();
        main().RestoreAll(); // Refresh
        EXPECT_TRUE(shown == main().planCanvas()) << "the plan is shown as Refresh draws it";
    }
}

} // namespace
