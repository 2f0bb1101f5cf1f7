// The zone dialogs offscreen: what each shows, what OK writes and what Cancel leaves, the interplay
// of their controls, and the plan editor's route to them.
#include "modeller/model/house_file.h"
#include "modeller/plan/air_flow_form.h"
#include "modeller/plan/new_zone_form.h"
#include "modeller/plan/stair_form.h"
#include "modeller/plan/zone_detail_form.h"
#include "modeller/platform/box_limits.h"

#include "plan_fixture.h"
#include "tests/support/dialog_layout.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

#include <functional>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;
using platform::Answer;

class ZoneFormsTest : public MainWindowTest {
  protected:
    // Each test starts from a fresh house, so zone numbers begin at 1 and the boxes a test draws
    // are the only zones.
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
    }
    void TearDown() override {
        // A scheduled answer that never ran means its dialog was not visible when the queued timer
        // fired, so the test would otherwise pass without doing its checks.
        EXPECT_EQ(answered_, scheduled_) << "every dialog a test answers was shown";
        MainWindowTest::TearDown();
    }
    // Runs `answer` once the modal run of `dialog` has started.
    void whenShown(QDialog* dialog, std::function<void()> answer) {
        // Counted when queued. The count is matched against answered_ in TearDown.
        ++scheduled_;
        // A zero-delay single shot runs at the next pass of an event loop, which is the modal loop
        // that ShowModal or exec starts. With the dialog as context object, the call is dropped if
        // the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [this, dialog, answer] {
            // A dialog that is not showing is skipped and left uncounted, so TearDown reports it
            // instead of the answer poking a hidden form.
            if (!dialog->isVisible()) return;
            ++answered_;
            answer();
        });
    }
    // A rectangle of w x h metres with its corner at (x, y) metres on the plan (at the plan's
    // magnification).
    int box(int level, double x, double y, double w, double h, std::int32_t colour = 0xFFFFFF) {
        // The level count is raised so a rectangle on a new level, such as level 2 or 3 in the
        // stair tests, lies on a level the model knows.
        if (level > model().LevelCount) model().LevelCount = level;
        // Returns the new zone's number, which the tests use as the index into Zones.
        return plan_test::addRectangle(model(), level, px(x), px(y), px(w), px(h), colour);
    }
    // Plan pixels are 20 per metre times the magnification, rounded half away from zero: 4 m at
    // magnification 1 gives 80 px, and 2.5 m gives 50.
    int px(double metres) { return int(std::lround(metres * 20 * model().Magnification)); }
    PlanSelection& selection() { return workspace->selection; }
    // The whole house as file text. Comparing it before and after a dialog catches a write to any
    // field, not only the ones a test looks at.
    std::string houseFile() { return houseFileText(model()); }

  private:
    // Number of answers queued by whenShown.
    int scheduled_ = 0;
    // Number of queued answers that ran on a visible dialog.
    int answered_ = 0;
};

// ---- New zone ----------------------------------------------------------------------------------

TEST_F(ZoneFormsTest, TheNewZoneDialogProposesTheNextZoneAndItsTypesDefaults) {
    // With one zone named "Living 1", the proposal for the next slot is expected to be "Living 2".
    model().Zones(box(1, 0, 0, 4, 4)).Name = "Living 1";
    TNewZoneOptions& options = model().NewZoneOptions;
    // These new-zone defaults are expected in the panels on show: 2 vents, 1 fan, diameter 1200 mm
    // (preset index 1) and insect screens ticked.
    options.DefVentCount = 2;
    options.DefCeilingFanCount = 1;
    options.DefFanDiameter = 1200.0;
    options.DefInsectScreens = true;
    // Slot 2 follows the one zone drawn, so the title and proposal are for zone 2.
    selection().CurrentZone = 2;
    TNewZoneForm& form = *forms->NewZoneForm;
    form.ExpandImageClick(); // a show starts collapsed whatever it was before
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "New Zone Number 2");
    EXPECT_EQ(form.ZoneNameEdit->text(), "Living 2");
    EXPECT_EQ(form.ZoneTypeCB->currentIndex(), 0);
    EXPECT_EQ(form.NewZoneColour, Rgb(255, 80, 80));
    EXPECT_TRUE(form.Hcb->isChecked());
    EXPECT_TRUE(form.Ccb->isChecked());
    EXPECT_TRUE(form.VentExpandPanel->isVisibleTo(&form));
    EXPECT_FALSE(form.Panels->InfiltrationPanel->isVisibleTo(&form));
    EXPECT_FALSE(form.Panels->MechPanel->isVisibleTo(&form));
    EXPECT_EQ(form.Panels->CVEB->text(), "2");
    EXPECT_EQ(form.Panels->FanNumEB->text(), "1");
    EXPECT_EQ(form.Panels->DiameterRG->itemIndex(), 1);
    EXPECT_TRUE(form.Panels->InsectCB->isChecked());

    // The type decides heating and cooling, over what the user ticked.
    form.ZoneTypeCB->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to run the form's type handler.
    emit form.ZoneTypeCB->activated(3);
    // The name is replaced with a proposal for type 3 because no name was typed since the show.
    EXPECT_EQ(form.ZoneNameEdit->text(), "Wet Area 1");
    EXPECT_EQ(form.NewZoneColour, Rgb(0, 255, 0));
    EXPECT_FALSE(form.Hcb->isChecked());
    EXPECT_FALSE(form.Ccb->isChecked());
    // Heating is ticked by hand, and choosing type 5 is expected to clear it again.
    form.Hcb->setChecked(true);
    form.ZoneTypeCB->setCurrentIndex(5);
    emit form.ZoneTypeCB->activated(5);
    EXPECT_FALSE(form.Hcb->isChecked());
    // Cooling is unticked by hand, and going back to type 0 is expected to tick both again.
    form.Ccb->setChecked(false);
    form.ZoneTypeCB->setCurrentIndex(0);
    emit form.ZoneTypeCB->activated(0);
    EXPECT_TRUE(form.Hcb->isChecked());
    EXPECT_TRUE(form.Ccb->isChecked());

    // Only a shown and laid-out form has a real height, hence show and processEvents before the
    // size checks.
    form.show();
    QApplication::processEvents();
    // The first show collapsed the form even though it was expanded before, so its height stays
    // within 40 px of the collapsed height.
    EXPECT_LE(form.height(), TNewZoneForm::kCollapsedHeight + 40) << "collapsed to its first lines";
    // Expanding swaps the vent panel for the infiltration panel.
    form.ExpandImageClick();
    EXPECT_GE(form.height(), TNewZoneForm::kExpandedHeight);
    EXPECT_TRUE(form.Panels->InfiltrationPanel->isVisibleTo(&form));
    EXPECT_FALSE(form.VentExpandPanel->isVisibleTo(&form));
    EXPECT_FALSE(form.Panels->MechPanel->isVisibleTo(&form)) << "mechanical ventilation is never offered";
    // reject closes the form without the OK path, so nothing is written for zone 2.
    form.reject();
}

// A name the user typed is the user's: choosing a type proposes its colour and conditioning but
// leaves the name.  The next showing proposes names again.
// Both zone dialogs open with the name box ready for a new name: what the user types replaces the
// name shown (the new zone's proposal, the zone's name), whether typed at once or after a click into
// the box, and is never cut short by the box's length behind the old name.
TEST_F(ZoneFormsTest, ANameTypedIntoTheZoneDialogsReplacesTheOneShown) {
    // One existing zone, opened in the details dialog first and then used to place the new-zone
    // slot after it.
    const int z = box(1, 0, 0, 4, 4);
    model().Zones(z).Name = "Bed 1";
    selection().CurrentZone = z;
    TZoneDetailForm& details = *forms->ZoneDetailForm;
    std::string typed, clicked;
    const auto typeAndClick = [&](QDialog& dialog, QLineEdit* edit) {
        // Focus checks only mean something once the modal dialog is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* focused = dialog.focusWidget();
        EXPECT_EQ(focused, edit) << "the dialog opens with the focus in the name box";
        // If no widget has focus, the keys go to the name box directly, so the later checks still
        // report instead of sending keys to null.
        QTest::keyClicks(focused ? focused : edit, "Study");
        // The name box is expected to hold only the typed text, with the shown name replaced
        // rather than appended to.
        typed = edit->text().toStdString();
        // The old name is put back and focus taken away, so the second half starts from the same
        // state as the dialog opened in.
        edit->setText("Bed 1");
        edit->clearFocus();
        // The click lands 2 px from the left edge, where a caret would sit in front of the old
        // name. "Family room" alone can only result if entering the box selects the old text.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        QTest::keyClicks(edit, "Family room");
        clicked = edit->text().toStdString();
    };
    whenShown(&details, [&] {
        typeAndClick(details, details.ZoneNameEdit);
        details.OKSBClick();
    });
    details.ShowModal();
    EXPECT_EQ(typed, "Study") << "the details dialog, typed at once";
    EXPECT_EQ(clicked, "Family room") << "the details dialog, after a click";
    EXPECT_EQ(model().Zones(z).Name, "Family room");

    // One past the last zone is an unused slot, so the new-zone dialog opens for it.
    selection().CurrentZone = model().ZoneCount + 1;
    TNewZoneForm& form = *forms->NewZoneForm;
    whenShown(&form, [&] {
        typeAndClick(form, form.ZoneNameEdit);
        // Escape cancels the new-zone dialog, so only the typed and clicked texts are checked, not
        // the model.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    form.ShowModal();
    EXPECT_EQ(typed, "Study") << "the new zone dialog, typed at once";
    EXPECT_EQ(clicked, "Family room") << "the new zone dialog, after a click";
}

TEST_F(ZoneFormsTest, ANameTypedInTheNewZoneDialogStaysWhenATypeIsChosen) {
    selection().CurrentZone = 1;
    TNewZoneForm& form = *forms->NewZoneForm;
    const auto chooseType = [&form](int type) {
        form.ZoneTypeCB->setCurrentIndex(type);
        emit form.ZoneTypeCB->activated(type);
    };
    form.FormShow();
    // The proposal is selected so the keystrokes replace it. From then on the name counts as the
    // user's.
    form.ZoneNameEdit->selectAll();
    QTest::keyClicks(form.ZoneNameEdit, "Bedroom");
    // Type 2 proposes a colour and heating but leaves "Bedroom", because it was typed.
    chooseType(2);
    EXPECT_EQ(form.ZoneNameEdit->text(), "Bedroom");
    EXPECT_EQ(form.NewZoneColour, Rgb(0, 0, 255)) << "the first sleeping zone's colour";
    EXPECT_TRUE(form.Hcb->isChecked());
    // OK writes slot 1 with the typed name and the chosen type.
    form.OKSBClick();
    EXPECT_EQ(model().Zones(1).Name, "Bedroom");
    EXPECT_EQ(model().Zones(1).ZoneType, 2);

    // A new show forgets the typed name: slot 1 is proposed "Living 1" again. Choosing type 2 then
    // replaces it with "Sleeping 1", even though a type-2 zone named "Bedroom" exists.
    form.FormShow();
    EXPECT_EQ(form.ZoneNameEdit->text(), "Living 1");
    chooseType(2);
    EXPECT_EQ(form.ZoneNameEdit->text(), "Sleeping 1");
    // Cancel leaves slot 1 as the OK above wrote it.
    form.CancelSBClick();
}

// How far a dialog's opened size may be from the size it is laid out for (px).
constexpr int kSizeTolerance = 4;

TEST_F(ZoneFormsTest, TheNewZoneDialogOpensAtItsHeightsWithEveryControlReadable) {
    selection().CurrentZone = 1;
    TNewZoneForm& form = *forms->NewZoneForm;
    form.FormShow();
    form.show();
    QApplication::processEvents();
    // The collapsed form must come within kSizeTolerance, 4 px, of the height it is laid out for.
    EXPECT_NEAR(form.height(), TNewZoneForm::kCollapsedHeight, kSizeTolerance);
    // ControlsCutOff names the controls that do not fit. Each state is checked because expanding
    // shows other panels.
    EXPECT_EQ(test_support::ControlsCutOff(form), "") << "collapsed";
    form.ExpandImageClick();
    QApplication::processEvents();
    EXPECT_NEAR(form.height(), TNewZoneForm::kExpandedHeight, kSizeTolerance);
    EXPECT_EQ(test_support::ControlsCutOff(form), "") << "expanded";
    form.reject();
}

TEST_F(ZoneFormsTest, NewZoneOkWritesTheSlotAndCancelLeavesItAsItWas) {
    box(1, 0, 0, 4, 4);
    // The slot after the one drawn zone. It is given leftover data next, to show that Cancel does
    // not clear it.
    const int slot = model().ZoneCount + 1;
    selection().CurrentZone = slot;
    TNewZoneForm& form = *forms->NewZoneForm;
    // The colour picker is replaced by a function returning Rgb(1, 2, 3), so clicking the colour
    // panel picks that colour with no real dialog.
    form.ColorDialog1 = [&](std::int32_t) { return std::optional<std::int32_t>(Rgb(1, 2, 3)); };

    model().Zones(slot).Name = "left over";
    // A copy of the whole record, compared field by field after Cancel.
    const TZoneRec before = model().Zones(slot);
    whenShown(&form, [&] {
        // A change made before Escape, which must not reach the slot.
        form.Panels->FanNumUD->setValue(3);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // ShowModal is expected to return false on cancel, and the new-zone tool is not armed.
    EXPECT_FALSE(form.ShowModal());
    EXPECT_FALSE(form.NewZoneArmed);
    EXPECT_EQ(model().Zones(slot), before);

    whenShown(&form, [&] {
        form.ZoneTypeCB->setCurrentIndex(7);
        emit form.ZoneTypeCB->activated(7);
        form.Panels->FanNumUD->setValue(3);
        // Preset index 2 is 1400 mm. Index 1, used by default, is 1200 mm.
        form.Panels->DiameterRG->item(2)->click();
        form.Panels->DownLightsUD->setValue(4);
        form.Panels->DraughtCB->setChecked(true);
        form.ZoneColourPanelClick();
        form.Ccb->setChecked(false);
        // Return in the name box accepts the dialog as OK does.
        QTest::keyClick(form.ZoneNameEdit, Qt::Key_Return);
    });
    EXPECT_TRUE(form.ShowModal());
    const TZoneRec& zone = model().Zones(slot);
    EXPECT_EQ(form.NewZoneName, "Other Night-time 1");
    // The form keeps the full 18-character name, but the zone stores its first 15, "Other
    // Night-tim".
    EXPECT_EQ(zone.Name, "Other Night-tim");
    EXPECT_EQ(zone.ZoneType, 7);
    // OK also records the chosen type as the model's work zone type.
    EXPECT_EQ(model().WorkZoneType, 7);
    EXPECT_EQ(zone.Colour, Rgb(1, 2, 3));
    EXPECT_EQ(zone.CeilingFanCount, 3);
    EXPECT_EQ(zone.FanDiameter, 1400.0);
    EXPECT_EQ(zone.DownlightCount, 4);
    EXPECT_TRUE(zone.DraughtSeals);
    EXPECT_TRUE(zone.Heated);
    EXPECT_FALSE(zone.Cooled);
    // The dialog never shows the mechanical panel, so the rate comes from the new-zone defaults.
    EXPECT_EQ(zone.MechVentRate, model().NewZoneOptions.DefMechVentRate);
    // OK fills the slot and arms drawing, but ZoneCount grows only when an outline is started.
    EXPECT_EQ(model().ZoneCount, slot - 1) << "the zone counts once its outline starts";
}

// A zone is known by its name: both zone dialogs refuse an empty one, or one of blanks, with a beep
// and a message, stay open, and take a name typed after.
TEST_F(ZoneFormsTest, TheZoneDialogsRefuseAZoneWithoutAName) {
    const int z = box(1, 0, 0, 4, 4);
    model().Zones(z).Name = "Lounge";
    const std::vector<QString> refused{"Zone name can not be empty"};
    // The loop runs both a null string and three blanks through both dialogs.
    for (const QString& empty : {QString(), QString("   ")}) {
        // The trace names which empty text a failure came from.
        SCOPED_TRACE("\"" + empty.toStdString() + "\"");
        selection().CurrentZone = z;
        TZoneDetailForm& details = *forms->ZoneDetailForm;
        whenShown(&details, [&] {
            details.ZoneNameEdit->setText(empty);
            // In the details dialog, Escape takes the OK path (see the type-change test), so it
            // meets the name check and is refused.
            QTest::keyClick(&details, Qt::Key_Escape);
            EXPECT_TRUE(details.isVisible()) << "the details stay open";
            EXPECT_EQ(scripted.messages.informations(), refused);
            // The refusal beeps once as well as showing the message.
            EXPECT_EQ(scripted.messages.beeps, 1);
            details.ZoneNameEdit->setText("Family");
            details.OKSBClick();
        });
        details.ShowModal();
        EXPECT_EQ(model().Zones(z).Name, "Family");
        // The name and the recorded messages are reset, so the second pass through the loop starts
        // like the first.
        model().Zones(z).Name = "Lounge";
        scripted.messages.clear();

        // A fresh slot each pass, since the slot accepted on the first pass would otherwise be
        // reused.
        const int slot = model().ZoneCount + 1;
        selection().CurrentZone = slot;
        TNewZoneForm& form = *forms->NewZoneForm;
        whenShown(&form, [&] {
            form.ZoneNameEdit->setText(empty);
            QTest::keyClick(form.ZoneNameEdit, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible()) << "the new zone dialog stays open";
            // A refused name leaves the new-zone tool unarmed.
            EXPECT_FALSE(form.NewZoneArmed);
            EXPECT_EQ(scripted.messages.informations(), refused);
            form.ZoneNameEdit->setText("Study");
            form.OKSBClick();
        });
        EXPECT_TRUE(form.ShowModal());
        EXPECT_EQ(model().Zones(slot).Name, "Study");
        scripted.messages.clear();
    }
}

TEST_F(ZoneFormsTest, TheDrawNewZoneToolGivesTheDialogsValuesToTheOutline) {
    // The canvas is sized so the clicked points below lie on it.
    main().resizeCanvas({600, 400}, {0, 0});
    TNewZoneForm& form = *forms->NewZoneForm;
    whenShown(&form, [&] {
        form.ZoneTypeCB->setCurrentIndex(2);
        emit form.ZoneTypeCB->activated(2);
        form.OKSBClick();
    });
    // Pressing the tool opens the new-zone dialog modally. The queued answer chooses type 2 and
    // accepts, after which the tool is armed.
    main().planEditor().Press(PlanTool::DrawNewZone);
    EXPECT_TRUE(main().planEditor().NewZoneArmed);
    // Five clicks in canvas pixels, the last repeating the first, close a 200 x 120 px outline
    // that becomes zone 1 with the dialog's values.
    for (const TPlanPoint p : {TPlanPoint{80, 80}, {280, 80}, {280, 200}, {80, 200}, {80, 80}}) {
        main().planEditor().MouseMove(p);
        main().planEditor().MouseDown(p, MouseButton::Left, {});
    }
    ASSERT_EQ(model().ZoneCount, 1);
    EXPECT_EQ(model().Zones(1).Name, "Sleeping 1");
    EXPECT_EQ(model().Zones(1).ZoneType, 2);
    EXPECT_EQ(model().Zones(1).Colour, Rgb(0, 0, 255));

    // The second press is cancelled, so the tool is neither armed nor left down.
    whenShown(&form, [&] { form.CancelSBClick(); });
    main().planEditor().Press(PlanTool::DrawNewZone);
    EXPECT_FALSE(main().planEditor().NewZoneArmed);
    EXPECT_FALSE(main().planEditor().IsDown(PlanTool::DrawNewZone));
}

// ---- Air movement ------------------------------------------------------------------------------

TEST_F(ZoneFormsTest, TheAirMovementDialogShowsTheZoneAndItsFansSweptArea) {
    // 8 m x 5 m, as the floor area 40.0 shown below.
    const int z = box(1, 0, 0, 8, 5); // 40 m2
    TZoneRec& zone = model().Zones(z);
    zone.Name = "Family";
    zone.CeilingFanCount = 3;
    zone.FanDiameter = 1200.0;
    zone.VentCount = 4;
    zone.GasHeaterVent = true;
    selection().CurrentZone = z;
    TAirFlowForm& form = *forms->AirFlowForm;
    form.FormShow();
    // The title joins the zone number and its name with two spaces.
    EXPECT_EQ(form.windowTitle(), "Air Flow for Z1  Family");
    // 3 x pi x 1.2^2 / 4 = 3.39 m2 of 40 m2.
    EXPECT_EQ(form.Panels->FanArea->text(), "8");
    EXPECT_EQ(form.Panels->FloorAreaLB->text(), "40.0");
    EXPECT_EQ(form.Panels->DiameterRG->itemIndex(), 1);
    // The vent count edit shows the zone's 4 vents.
    EXPECT_EQ(form.Panels->CVEB->text(), "4");
    EXPECT_TRUE(form.Panels->GasCB->isChecked());
    // The air flow dialog does not show the mechanical ventilation panel.
    EXPECT_FALSE(form.Panels->MechPanel->isVisibleTo(&form));
    form.Panels->FanNumUD->setValue(5);
    form.Panels->DiameterRG->item(2)->click(); // 5 x pi x 1.4^2 / 4 = 7.70 m2
    // 7.70 / 40 is 19.2 per cent, shown as 19. The fan count edit follows the spinner's 5.
    EXPECT_EQ(form.Panels->FanArea->text(), "19");
    EXPECT_EQ(form.Panels->FanNumEB->text(), "5");
    form.reject();

    // With no floor area there is no share to divide out, and the form shows a dash.
    zone.FloorArea = 0.0;
    form.FormShow();
    EXPECT_EQ(form.Panels->FanArea->text(), "-") << "no share of a zone without floor";
}

TEST_F(ZoneFormsTest, TheAirMovementDialogOpensAtItsHeightWithEveryControlReadable) {
    const int z = box(1, 0, 0, 12, 10); // 120 m2: the widest floor area text of a house
    model().Zones(z).Name = "Living/Kitchen";
    // Ten fans, a two-digit count, together with the long name and 120.0 m² test the widest texts.
    model().Zones(z).CeilingFanCount = 10;
    selection().CurrentZone = z;
    TAirFlowForm& form = *forms->AirFlowForm;
    form.FormShow();
    form.show();
    QApplication::processEvents();
    // The air flow dialog has one height, with kSizeTolerance, 4 px, allowed either way.
    EXPECT_NEAR(form.height(), TAirFlowForm::kHeight, kSizeTolerance);
    EXPECT_EQ(test_support::ControlsCutOff(form), "");
    form.reject();
}

TEST_F(ZoneFormsTest, AirMovementCancelLeavesTheHouseAsItWasAndOkWritesIt) {
    const int z = box(1, 0, 0, 8, 5);
    model().Zones(z).FanDiameter = 1000.0; // none of the offered diameters
    model().Zones(z).CeilingFanCount = 1;
    model().Zones(z).MechVentOn = true;
    // A mechanical ventilation setting the dialog does not show. It must survive both cancel and
    // OK.
    model().Zones(z).MechVentRate = 15;
    selection().CurrentZone = z;
    TAirFlowForm& form = *forms->AirFlowForm;
    // A snapshot of the whole house file. Each way of cancelling must leave it equal.
    const std::string before = houseFile();
    // Changes spread over the vent, exhaust fan, fan count and tick boxes, so a cancelled write of
    // any of them shows.
    const auto change = [&] {
        form.Panels->CVUD->setValue(6);
        form.Panels->ExFanUD->setValue(2);
        form.Panels->FanNumUD->setValue(4);
        form.Panels->InsectCB->setChecked(true);
        form.Panels->ChimneyCB->setChecked(true);
    };
    // The two ways of cancelling: the Cancel button and Escape.
    for (const auto& cancel : std::vector<std::function<void()>>{
             [&] { form.CancelSBClick(); }, [&] { QTest::keyClick(&form, Qt::Key_Escape); }}) {
        whenShown(&form, [&] {
            // 1000 mm matches no preset, so no diameter is selected.
            EXPECT_EQ(form.Panels->DiameterRG->itemIndex(), -1);
            change();
            cancel();
        });
        form.ShowModal();
        EXPECT_EQ(houseFile(), before);
    }
    whenShown(&form, [&] {
        // A vent count of 0 after the changes and cancels shows the form reloaded the zone rather
        // than keeping the spinner's 6.
        EXPECT_EQ(form.Panels->CVEB->text(), "0") << "a new show reloads the zone";
        change();
        // Return accepts the air flow dialog.
        QTest::keyClick(&form, Qt::Key_Return);
    });
    EXPECT_EQ(form.ShowModal(), QDialog::Accepted);
    const TZoneRec& zone = model().Zones(z);
    EXPECT_EQ(zone.VentCount, 6);
    EXPECT_EQ(zone.ExhaustFanCount, 2);
    EXPECT_EQ(zone.CeilingFanCount, 4);
    EXPECT_TRUE(zone.InsectScreens);
    EXPECT_TRUE(zone.UnsealedChimney);
    // No diameter was clicked, so the zone keeps 1000 mm rather than taking a preset.
    EXPECT_EQ(zone.FanDiameter, 1000.0) << "kept unless a diameter is chosen";
    EXPECT_TRUE(zone.MechVentOn);
    EXPECT_EQ(zone.MechVentRate, 15);
}

// ---- Zone details ------------------------------------------------------------------------------

TEST_F(ZoneFormsTest, ZoneDetailsShowTheZoneItsAreaAndGlassAndTheButtonsThatExist) {
    // 10 m x 8 m, the 80.0 m² shown as floor area.
    const int z = box(1, 0, 0, 10, 8, Rgb(10, 20, 30));
    TZoneRec& zone = model().Zones(z);
    zone.Name = "Lounge";
    zone.ZoneType = 1;
    zone.Heated = true;
    // Two windows on wall 0, windows numbered from 1, with 3.6 m² of glass in all.
    model().Walls(z, 0).WindowCount = 2;
    model().WallWindows(z, 0, 1).ElementArea = 2.0;
    model().WallWindows(z, 0, 2).ElementArea = 1.6;
    selection().CurrentZone = z;
    TZoneDetailForm& form = *forms->ZoneDetailForm;
    // A button whose editor the program does not hold does nothing.
    form.RoofForm = nullptr;
    // With no report hook, the zone report button is expected to be disabled.
    form.ShowDetailedReport = nullptr;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Details for Zone 1  Lounge");
    EXPECT_EQ(form.ZoneNameEdit->text(), "Lounge");
    EXPECT_EQ(form.ZoneTypeCB->currentIndex(), 1);
    EXPECT_TRUE(form.Hcb->isChecked());
    EXPECT_FALSE(form.Ccb->isChecked());
    EXPECT_EQ(form.AreaLabel->text(), "Floor Area 80.0 m\u00b2");
    // (2.0 + 1.6) / 80 = 4.5 per cent.
    EXPECT_EQ(form.GlassLabel->text(), "Glass to Floor Ratio 4.5 %");
    // On this single-level house, the floor, ceiling and roof buttons are expected to show. The
    // skylight, in-between floor, floor cover and stairwell buttons are expected to be hidden.
    for (auto* b : {form.SBFloor, form.SBCeiling, form.SBRoof})
        EXPECT_TRUE(b->isVisibleTo(&form)) << b->objectName().toStdString();
    for (auto* b : {form.SBSkylight, form.InBetweenFloorButton, form.IntFloorCoverSB, form.StairWellSB})
        EXPECT_FALSE(b->isVisibleTo(&form)) << b->objectName().toStdString();
    EXPECT_TRUE(form.SBFloor->isEnabled());
    // The roof button shows but is disabled, because RoofForm is null.
    EXPECT_FALSE(form.SBRoof->isEnabled());
    EXPECT_TRUE(form.SBAirFlow->isEnabled());
    EXPECT_TRUE(form.WaterSB->isEnabled());
    EXPECT_FALSE(form.SBZoneInfo->isEnabled());
    int reports = 0;
    // Once a report hook is set, a new show enables the button, and one click calls the hook once.
    form.ShowDetailedReport = [&] { ++reports; };
    form.FormShow();
    form.SBZoneInfo->click();
    EXPECT_EQ(reports, 1);
    form.reject();
}

TEST_F(ZoneFormsTest, ZoneDetailsTypeChangeSetsItsColourAndConditioningAndEscapeKeepsTheEdits) {
    const int z = box(1, 0, 0, 10, 8, Rgb(10, 20, 30));
    model().Zones(z).Heated = true;
    model().Zones(z).Cooled = true;
    selection().CurrentZone = z;
    TZoneDetailForm& form = *forms->ZoneDetailForm;
    whenShown(&form, [&] {
        form.ZoneTypeCB->setCurrentIndex(5);
        emit form.ZoneTypeCB->activated(5);
        EXPECT_FALSE(form.Hcb->isChecked());
        EXPECT_FALSE(form.Ccb->isChecked());
        // Heating is ticked by hand after type 5 cleared it.
        form.Hcb->setChecked(true);
        form.ZoneTypeCB->setCurrentIndex(5);
        emit form.ZoneTypeCB->activated(5); // chosen again, it clears the tick again
        // A 25-character name. The zone stores its first 15, "A garage with a".
        form.ZoneNameEdit->setText("A garage with a long name");
        // Escape in the details dialog keeps the edits as OK would: type 5, the cut name, and no
        // heating or cooling.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // The plan editor's route: the zone takes the colour the dialog hands back.
    EXPECT_EQ(forms->PlanDialogs->ZoneDetailForm(), Rgb(119, 255, 159));
    const TZoneRec& zone = model().Zones(z);
    EXPECT_EQ(zone.ZoneType, 5);
    EXPECT_EQ(zone.Name, "A garage with a");
    EXPECT_FALSE(zone.Heated);
    EXPECT_FALSE(zone.Cooled);

    // Closed by the window's close box, nothing is written and the zone keeps its own colour,
    // not the one handed back before.
    model().Zones(z).Colour = Rgb(1, 1, 1);
    const std::string before = houseFile();
    // The name is changed and a colour picked, then the close box is used, which takes neither the
    // OK nor the Escape path.
    whenShown(&form, [&] {
        form.ZoneNameEdit->setText("Changed");
        form.ZoneColourPanelClick();
        form.close();
    });
    // The picker is replaced before ShowModal, so it is in place when the queued answer clicks the
    // colour panel.
    form.ColorDialog1 = [](std::int32_t) { return std::optional<std::int32_t>(Rgb(9, 9, 9)); };
    form.ShowModal();
    // Closing by the close box resets the handed-back colour to the zone's own.
    EXPECT_EQ(form.ZoneDetailColour, Rgb(1, 1, 1));
    EXPECT_EQ(houseFile(), before);
}

TEST_F(ZoneFormsTest, ZoneDetailsOpenTheAirMovementAndStairsDialogsOnTheZone) {
    const int lower = box(1, 0, 0, 10, 8);
    const int upper = box(2, 0, 0, 10, 8);
    // One opening joins the two zones, recorded from each end: down from the upper and up from the
    // lower, with equal length and width.
    model().Zones(upper).StairDownCount = 1;
    model().StairsDown(upper, 1) = {2400, 1200, lower, 1};
    model().Zones(lower).StairUpCount = 1;
    model().StairsUp(lower, 1) = {2400, 1200, upper, 1};
    selection().CurrentZone = upper;
    TZoneDetailForm& form = *forms->ZoneDetailForm;
    TAirFlowForm& air = *forms->AirFlowForm;
    TStairForm& stairs = *forms->StairForm;
    whenShown(&form, [&] {
        // The stairwell button shows only because the zone has an opening to the level below.
        ASSERT_TRUE(form.StairWellSB->isVisible());
        // Each nested answer is queued before its button is clicked, because the click blocks in
        // the nested dialog's own modal loop, which is where the timer fires.
        whenShown(&air, [&] {
            air.Panels->CVUD->setValue(3);
            air.OKSBClick();
        });
        form.SBAirFlow->click();
        whenShown(&stairs, [&] {
            EXPECT_EQ(stairs.windowTitle(), "Stair or Void 1 from Zone 2 to 1");
            // Preset index 2 is 900 mm: the presets run from 300 in steps of 300.
            stairs.HeightRG->item(2)->click(); // 900
            stairs.OKSBClick();
        });
        form.StairWellSB->click();
        form.OKSBClick();
    });
    form.ShowModal();
    EXPECT_EQ(model().Zones(upper).VentCount, 3);
    EXPECT_EQ(model().StairsDown(upper, 1).Length, 900);
    // Changing the length from one end writes both records of the opening.
    EXPECT_EQ(model().StairsUp(lower, 1).Length, 900);
}

// ---- Stairs and voids --------------------------------------------------------------------------

class StairFormTest : public ZoneFormsTest {
  protected:
    void SetUp() override {
        ZoneFormsTest::SetUp();
        // 2.5 m x 1.4 m (3.5 m2) shared between the two levels: the new stairwell of 2400 mm x 1200 mm
        // fits.
        lower = box(1, 0, 0, 2.5, 1.4, Rgb(0, 200, 0));
        // The upper zone is larger, so the shared plan is the lower zone's 3.5 m².
        upper = box(2, 0, 0, 5, 5, Rgb(200, 0, 0));
    }
    // Opens the dialog as the stairwell tool does and runs `act` in it.
    void insertWith(std::function<void()> act) {
        // These three selection fields are what the stairwell tool sets: the zone above, the zone
        // below, and the insert mode.
        selection().CurrentZone = upper;
        selection().OtherZone = lower;
        selection().InsertStairMode = true;
        whenShown(&form(), act);
        // Opens the dialog modally, as the plan editor does. It inserts a new opening because of
        // the insert mode.
        forms->PlanDialogs->StairForm();
        // Insert mode is switched off, so a later open by another route does not insert.
        selection().InsertStairMode = false;
    }
    TStairForm& form() { return *forms->StairForm; }
    // The i-th opening as recorded from the upper zone and from the lower zone.
    const TStairRec& down(int i = 1) { return model().StairsDown(upper, i); }
    const TStairRec& up(int i = 1) { return model().StairsUp(lower, i); }
    int lower = 0, upper = 0;
};

TEST_F(StairFormTest, AnInsertedOpeningIsShownAndASizeBeyondTheSharedPlanIsRefused) {
    insertWith([&] {
        EXPECT_EQ(form().windowTitle(), "Stair or Void 1 from Zone 2 to 1");
        EXPECT_EQ(form().LowerZoneLbl->text(), "1");
        // The plan the two zones share, in m² to two places.
        EXPECT_EQ(form().AvailAreaLb->text(), "3.50");
        EXPECT_EQ(form().HEdit->text(), "2400");
        EXPECT_EQ(form().WEdit->text(), "1200");
        // Preset 7 is 2400 mm and preset 3 is 1200 mm.
        EXPECT_EQ(form().HeightRG->itemIndex(), 7);
        EXPECT_EQ(form().WidthRG->itemIndex(), 3);
        EXPECT_EQ(form().AreaLabel->text(), "2.88 m\u00b2");
        // One button per opening. With one opening, only the first shows.
        EXPECT_TRUE(form().SB[0]->isVisibleTo(&form()));
        EXPECT_FALSE(form().SB[1]->isVisibleTo(&form()));
        EXPECT_TRUE(scripted.messages.informations().empty()) << "the new stairwell fits";

        // 3.5 m2 / 1.2 m = 2916.7 mm at most: 3000 is refused and the length before stays.
        form().HEdit->selectAll();
        QTest::keyClicks(form().HEdit, "3000");
        QTest::keyClick(form().HEdit, Qt::Key_Return);
        EXPECT_EQ(scripted.messages.informations(),
                  std::vector<QString>{
                      "Too long. Combined Stair Void can not be greater than the Common Floor Area"});
        EXPECT_EQ(form().HEdit->text(), "2400");
        EXPECT_EQ(down().Length, 2400);
        EXPECT_EQ(up().Length, 2400);
        EXPECT_EQ(form().HeightRG->itemIndex(), 7);
        // 2600 mm takes 3.12 m2 of the 3.5, but is longer than the 2.5 m the zones share.
        scripted.messages.clear();
        form().HEdit->selectAll();
        QTest::keyClicks(form().HEdit, "2600");
        QTest::keyClick(form().HEdit, Qt::Key_Return);
        EXPECT_EQ(scripted.messages.informations(),
                  std::vector<QString>{"A stairwell or void 2600 mm long and 1200 mm wide does not fit where "
                                       "Zone 2 lies over Zone 1."});
        EXPECT_EQ(down().Length, 2400);
        form().HEdit->selectAll();
        QTest::keyClicks(form().HEdit, "2500");
        QTest::keyClick(form().HEdit, Qt::Key_Return);
        // 2500 mm x 1200 mm is 3.0 m², within 3.5 m², and no longer than the 2.5 m shared. It is
        // taken at both ends.
        EXPECT_EQ(down().Length, 2500);
        EXPECT_EQ(up().Length, 2500);

        // Text that is not a number is refused with a message; the box shows the size kept.
        scripted.messages.clear();
        // Setting the text alone is judged, without Return, and the box reverts to the kept width.
        form().WEdit->setText("12x");
        EXPECT_EQ(scripted.messages.informations(),
                  std::vector<QString>{"'12x' is not a number. Type a whole number from 100 to 20000 mm."});
        EXPECT_EQ(form().WEdit->text(), "1200");
        EXPECT_EQ(down().Width, 1200);
        form().WEdit->setText("-600");
        EXPECT_EQ(form().WEdit->text(), "1200") << "a side is never negative";
        EXPECT_EQ(down().Width, 1200);

        // A preset is judged as a typed size: 3000 mm across a 1.4 m plan is refused, 900 taken.
        scripted.messages.clear();
        // Preset 9 is 3000 mm, and 3000 x 2500 mm is 7.5 m², more than the 3.5 m² shared.
        form().WidthRG->item(9)->click();
        EXPECT_EQ(scripted.messages.informations(),
                  std::vector<QString>{
                      "Too wide. Combined Stair Void can not be greater than the Common Floor Area"});
        EXPECT_EQ(down().Width, 1200);
        EXPECT_EQ(form().WEdit->text(), "1200");
        EXPECT_EQ(form().WidthRG->itemIndex(), 3);
        // Preset 2, 900 mm, gives 2500 x 900 mm = 2.25 m², and both ends take it.
        form().WidthRG->item(2)->click();
        EXPECT_EQ(down().Width, 900);
        EXPECT_EQ(up().Width, 900);
        EXPECT_EQ(form().WEdit->text(), "900");
        QTest::keyClick(&form(), Qt::Key_Escape); // Escape keeps what was done, as OK
    });
    EXPECT_EQ(model().Zones(upper).StairDownCount, 1);
    EXPECT_EQ(down(), (TStairRec{2500, 900, lower, 1}));
    EXPECT_EQ(up(), (TStairRec{2500, 900, upper, 1}));
}

// A new stairwell takes what the two zones still share: with 3.0 m2 of the 3.5 m2 taken by the first,
// the new-stairwell size of 2400 mm x 1200 mm is made smaller in proportion until it fits the 0.5 m2
// left, to 1000 mm x 500 mm, and the user is told.  Whatever is typed then is held to what is left.
TEST_F(StairFormTest, ANewOpeningIsMadeSmallerToFitWhatTheZonesStillShare) {
    insertWith([&] {
        // The first opening becomes 2500 mm x 1200 mm = 3.0 m², leaving 0.5 m² shared.
        form().HEdit->setText("2500");
        form().OKSBClick();
    });
    // Only the messages of the second insert are checked.
    scripted.messages.clear();
    insertWith([&] {
        EXPECT_EQ(form().AvailAreaLb->text(), "0.50");
        EXPECT_EQ(form().HEdit->text(), "1000");
        EXPECT_EQ(form().WEdit->text(), "500");
        // 1100 x 500 mm is 0.55 m², more than the 0.5 left, so it is refused and 1000 stays.
        form().HEdit->setText("1100");
        EXPECT_EQ(form().HEdit->text(), "1000");
        EXPECT_EQ(down(2).Length, 1000);
        EXPECT_EQ(up(2).Length, 1000);
        form().OKSBClick();
    });
    // The shrink notice comes when the dialog opens, then the refusal of 1100.
    EXPECT_EQ(
        scripted.messages.informations(),
        (std::vector<QString>{"A stairwell or void 2400 mm long and 1200 mm wide does not fit where Zone "
                              "2 lies over Zone 1: the new one is 1000 mm long and 500 mm wide.",
                              "Too long. Combined Stair Void can not be greater than the Common Floor "
                              "Area"}));
    EXPECT_EQ(down(1), (TStairRec{2500, 1200, lower, 1}));
    EXPECT_EQ(down(2), (TStairRec{1000, 500, lower, 2}));

    // With nothing left, no opening is added, and the user is told.
    scripted.messages.clear();
    // 3.0 + 0.5 m² uses up the 3.5 shared, so this insert adds nothing and both counts stay at 2.
    insertWith([&] { form().OKSBClick(); });
    EXPECT_EQ(model().Zones(upper).StairDownCount, 2);
    EXPECT_EQ(model().Zones(lower).StairUpCount, 2);
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"No stairwell or void fits where Zone 2 lies over Zone 1."});
}

// Every preset is a size its box takes (none of nothing), and a typed 0 is refused with a message;
// each box shows the size the opening keeps.
TEST_F(StairFormTest, EveryPresetIsASizeTheBoxTakesAndATypedZeroIsRefused) {
    insertWith([&] {
        for (platform::RadioGroup* group : {form().HeightRG, form().WidthRG}) {
            // Ten presets each: 300, 600, up to 3000 mm.
            EXPECT_EQ(group->count(), 10); // 300 to 3000 mm
            for (int i = 0; i < group->count(); ++i) {
                const std::string item = group->item(i)->text().toStdString();
                // Each preset's text is judged against the same limits as a typed side.
                EXPECT_TRUE(platform::judgeNumber(item, platform::LimitsOf(platform::Box::StairSide)).value)
                    << item;
            }
        }

        // Focus and selection come first, so "0" replaces 1200 rather than being added to it.
        form().WEdit->setFocus();
        form().WEdit->selectAll();
        QTest::keyClicks(form().WEdit, "0");
        QTest::keyClick(form().WEdit, Qt::Key_Return);
        EXPECT_EQ(scripted.messages.informations(),
                  std::vector<QString>{"'0' is too small. Type a whole number from 100 to 20000 mm."});
        EXPECT_EQ(form().WEdit->text(), "1200");
        EXPECT_EQ(form().WidthRG->itemIndex(), 3);
        EXPECT_EQ(down().Width, 1200);
        form().OKSBClick();
    });
    EXPECT_EQ(down(), (TStairRec{2400, 1200, lower, 1}));
}

TEST_F(StairFormTest, RemovingTheOnlyOpeningClosesTheDialogAndAllLevelsEmptiesEveryZone) {
    // Removing the only opening closes the dialog and leaves both counts at 0.
    insertWith([&] { form().RemoveStairwellSB->click(); });
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(model().Zones(upper).StairDownCount, 0);
    EXPECT_EQ(model().Zones(lower).StairUpCount, 0);

    insertWith([&] { form().OKSBClick(); });
    // A second opening is inserted after one accepted, so the dialog opens on opening 2 with its
    // button down.
    insertWith([&] {
        EXPECT_EQ(form().windowTitle(), "Stair or Void 2 from Zone 2 to 1");
        EXPECT_TRUE(form().SB[1]->isDown());
        // Clicking the first opening's button makes it the current stair and retitles the dialog.
        form().SB[0]->click();
        EXPECT_EQ(selection().CurrentStair, 1);
        EXPECT_EQ(form().windowTitle(), "Stair or Void 1 from Zone 2 to 1");
        form().DeleteAllSB->click();
        EXPECT_TRUE(form().isVisible()) << "the dialog stays open";
        // With every opening gone, Remove and OK end the dialog.
        form().RemoveStairwellSB->click();
        form().OKSBClick();
    });
    // Every zone is checked, not only the two the dialog was opened on.
    for (int z = 1; z <= model().ZoneCount; ++z) {
        EXPECT_EQ(model().Zones(z).StairDownCount, 0);
        EXPECT_EQ(model().Zones(z).StairUpCount, 0);
    }
}

TEST_F(StairFormTest, AllLevelsAsksBeforeRemovingTheOpeningsOfOtherZones) {
    // An opening from a zone on the level above into the upper zone: the dialog does not show it.
    const int top = box(3, 0, 0, 2, 2);
    model().Zones(top).StairDownCount = 1;
    model().StairsDown(top, 1) = {1000, 1000, upper, 7};
    model().Zones(upper).StairUpCount = 1;
    model().StairsUp(upper, 1) = {1000, 1000, top, 7};
    // No first, then Yes. Each pass inserts a new opening before removing all.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        scripted.messages.clear();
        // The scripted answer is given to the confirmation that All Levels asks.
        scripted.messages.answerNext(answer);
        insertWith([&] {
            form().DeleteAllSB->click();
            form().OKSBClick();
        });
        EXPECT_EQ(
            scripted.messages.confirmations(),
            std::vector<QString>{"Remove every stairwell and void of the house, those from Zone 3 too?"});
        // After No, nothing is removed, the opening just inserted included. After Yes, every
        // opening goes, the one from zone 3 too.
        const int kept = answer == Answer::No ? 1 : 0;
        EXPECT_EQ(model().Zones(top).StairDownCount, kept);
        EXPECT_EQ(model().Zones(upper).StairUpCount, kept);
        EXPECT_EQ(model().Zones(upper).StairDownCount, kept) << "the opening just inserted";
        EXPECT_EQ(model().Zones(lower).StairUpCount, kept);
    }
}

TEST_F(StairFormTest, ASeventhOpeningIsRefusedWithTheLimitMessage) {
    // Zones sharing 100 m2, which six stairwells of 2.88 m2 fit.
    lower = box(1, 10, 0, 10, 10);
    upper = box(2, 10, 0, 10, 10);
    // kMaxStairsDown inserts, each accepted, fill the zone's openings.
    for (int i = 0; i < kMaxStairsDown; ++i) insertWith([&] { form().OKSBClick(); });
    scripted.messages.clear();
    insertWith([&] {
        EXPECT_EQ(form().windowTitle(), "Stair or Void 1 from Zone 4 to 3");
        form().OKSBClick();
    });
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"Only 6 stairs or voids can be modelled"});
    // The refusal beeps once, and both counts stay at the limit.
    EXPECT_EQ(scripted.messages.beeps, 1);
    EXPECT_EQ(model().Zones(upper).StairDownCount, kMaxStairsDown);
    EXPECT_EQ(model().Zones(lower).StairUpCount, kMaxStairsDown);
}

TEST_F(StairFormTest, TheOpeningIsDrawnToThePlansScale) {
    // Magnification 1 makes the plan 20 px per metre, which the pixel offsets below are worked
    // from.
    model().Magnification = 1.0;
    insertWith([&] {
        // 1200 mm wide and 2400 mm long at 20 px/m: 24 x 48 px about the middle of the box, from
        // 12 px left of it to 11 right (the outline's last column) and 24 up to 23 down.
        QImage picture(form().PaintBox1->size(), QImage::Format_RGB32);
        form().PaintBox1->render(&picture);
        const QPoint c(picture.width() / 2, picture.height() / 2);
        const QColor blue(Qt::blue), black(Qt::black), silver(192, 192, 192);
        // The centre and a point 10 px right and 22 px down lie inside the blue opening.
        EXPECT_EQ(picture.pixelColor(c), blue);
        EXPECT_EQ(picture.pixelColor(c + QPoint(10, 22)), blue);
        EXPECT_EQ(picture.pixelColor(c + QPoint(-12, 0)), black);
        EXPECT_EQ(picture.pixelColor(c + QPoint(11, 0)), black);
        EXPECT_EQ(picture.pixelColor(c + QPoint(0, 23)), black);
        // One pixel past each outline edge is the silver background.
        EXPECT_EQ(picture.pixelColor(c + QPoint(12, 0)), silver);
        EXPECT_EQ(picture.pixelColor(c + QPoint(0, -25)), silver);
        form().OKSBClick();
    });
}

} // namespace

namespace {

// The default report hook is expected to enable the button and open the building details on this
// zone.
TEST_F(ZoneFormsTest, ZoneDetailsReportButtonOpensTheBuildingDetailsOnItsZone) {
    const int z = box(1, 0, 0, 10, 8);
    selection().CurrentZone = z;
    TZoneDetailForm& form = *forms->ZoneDetailForm;
    form.FormShow();
    ASSERT_TRUE(form.SBZoneInfo->isEnabled());
    form.SBZoneInfo->click();
    EXPECT_TRUE(forms->InfoForm->isVisible());
    // The open report is flagged in the selection while it shows. Its OK clears the flag.
    EXPECT_TRUE(selection().DetailedReportOpen);
    // The details are expected to show the zone the button was pressed on.
    EXPECT_EQ(forms->InfoForm->ZoneNumUpDown->value(), z);
    forms->InfoForm->OKSBClick();
    EXPECT_FALSE(selection().DetailedReportOpen);
    form.reject();
}

} // namespace
