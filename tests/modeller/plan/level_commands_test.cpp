// The main window's level buttons, the north bearing box and the compass face, the window's keys,
// the zoom refused while an outline is open, and the background picture dialog.
#include "modeller/plan/background_picture.h"
#include "modeller/plan/main_form.h"
#include "modeller/plan/pic_import_form.h"
#include "modeller/plan/scale_forms.h"

#include "plan_fixture.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;

// Every test starts from a new house on a 600 by 400 pixel canvas at offset (0, 0), and the pixel
// positions below are picked for that size.
class LevelCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
        main().resizeCanvas({600, 400}, {0, 0});
    }
    // One flag per level from 1 to kMaxLevels, true where that level's button is not hidden; entry
    // 0 is level 1, because SBLevel is read from index 1.
    std::vector<bool> levelButtonsShown() {
        std::vector<bool> shown;
        for (int level = 1; level <= kMaxLevels; ++level)
            shown.push_back(!main().SBLevel[static_cast<std::size_t>(level)]->isHidden());
        return shown;
    }
    TPicImportForm& picture() { return *forms->PicImportForm; }
};

// A level added above becomes current. One added below slides under the rest, so existing zones
// move up a level while level 1 stays shown. Past six levels, each button is refused with the same
// message and the count stays at six.
TEST_F(LevelCommandsTest, LevelsAreAddedAboveAndBelowUpToSixAndTheButtonsFollow) {
    const int ground = plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
    main().SBnewLevelAbove->click();
    EXPECT_EQ(model().LevelCount, 2);
    EXPECT_EQ(model().CurrentLevel, 2);
    EXPECT_TRUE(main().SBLevel[2]->isDown());
    EXPECT_FALSE(main().SBLevel[1]->isDown());
    EXPECT_TRUE(main().LowerLevelSB->isDown()) << "the level below is shown as a guide";
    EXPECT_EQ(levelButtonsShown(), (std::vector<bool>{true, true, false, false, false, false}));

    // Level 1 is made current first so the new level goes under the ground floor, which moves the
    // ground zone to level 2.
    main().SBLevel[1]->click();
    main().SBnewLevelBelow->click();
    EXPECT_EQ(model().LevelCount, 3);
    EXPECT_EQ(model().CurrentLevel, 1);
    EXPECT_EQ(model().Zones(ground).Level, 2);
    EXPECT_TRUE(main().SBLevel[1]->isDown());

    for (int i = 0; i < 3; ++i) main().SBnewLevelAbove->click();
    EXPECT_EQ(model().LevelCount, 6);
    EXPECT_TRUE(scripted.messages.informations().empty());
    // One refused click of each kind, hence two identical messages.
    main().SBnewLevelAbove->click();
    main().SBnewLevelBelow->click();
    EXPECT_EQ(model().LevelCount, 6);
    EXPECT_EQ(scripted.messages.informations(),
              (std::vector<QString>{"Only 6 levels can be modelled", "Only 6 levels can be modelled"}));
}

// Deleting level 2 of three removes its zone and gives the top zone its place, keeping its stair
// down. Level 1 is then shown and the results are marked out of date, and the last level cannot be
// deleted.
TEST_F(LevelCommandsTest, DeletingALevelShowsLevelOneAndTheLastLevelStays) {
    main().SBnewLevelAbove->click();
    main().SBnewLevelAbove->click();
    plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
    const int middle = plan_test::addRectangle(model(), 2, 40, 40, 160, 120, 0x00FF80);
    const int top = plan_test::addRectangle(model(), 3, 40, 40, 160, 120, 0x00FF80);
    model().Zones(top).StairDownCount = 1;
    model().StairsDown(top, 1) = {1000.0, 2000.0, 1, 1};
    main().SBLevel[2]->click();
    // Results are marked current so the check after the delete shows that the delete clears them;
    // Yes is queued for the delete's confirmation.
    model().ResultsCurrent = true;
    scripted.messages.answerNext(platform::Answer::Yes);
    main().SBdeleteLevel->click();
    EXPECT_EQ(model().LevelCount, 2);
    EXPECT_EQ(model().ZoneCount, 2);
    EXPECT_EQ(model().Zones(middle).Level, 2) << "the old top zone took the removed zone's number";
    EXPECT_EQ(model().Zones(middle).StairDownCount, 1) << "the stairwell between the levels that stay";
    EXPECT_EQ(model().CurrentLevel, 1);
    EXPECT_TRUE(main().SBLevel[1]->isDown());
    EXPECT_EQ(levelButtonsShown(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_FALSE(model().ResultsCurrent);

    scripted.messages.answerNext(platform::Answer::Yes);
    main().SBdeleteLevel->click();
    // Set again before the refused delete, which still leaves the results out of date.
    model().ResultsCurrent = true;
    main().SBdeleteLevel->click();
    EXPECT_EQ(model().LevelCount, 1);
    // Only one information message in all, so the two confirmed deletes showed none.
    EXPECT_EQ(scripted.messages.informations(), std::vector<QString>{"At least one level must be modelled"});
    EXPECT_FALSE(model().ResultsCurrent);
}

// The bearing of the plan's top is typed in whole degrees from 0 to 360 and judged when the typing
// ends; anything else is refused with a message, and the last good angle stays.
TEST_F(LevelCommandsTest, TheTypedBearingSetsNorthAndAnythingButAWholeBearingIsRefused) {
    constexpr double kPi = std::numbers::pi;
    // Empties the box, types the text key by key and presses Return, so each case is judged from a
    // box holding only that text.
    const auto type = [&](const char* text) {
        main().NorthEB->selectAll();
        QTest::keyClick(main().NorthEB, Qt::Key_Delete);
        QTest::keyClicks(main().NorthEB, text);
        QTest::keyClick(main().NorthEB, Qt::Key_Return);
    };
    struct Case {
        const char* typed;
        // Worked by hand: 360 less the bearing of the plan's top (360 is shown as 0, which is stored
        // again as 360).
        double northDegrees;
        const char* left; // the bearing of the plan's left side
    };
    // Typing 90 stores north at 360 - 90 = 270 degrees, with the left side at 90 - 90 = 0. Typing
    // 30 gives 330, with a left side of 30 - 90 + 360 = 300.
    for (const Case& c :
         {Case{"90", 270, "0"}, Case{"0", 360, "270"}, Case{"360", 360, "270"}, Case{"30", 330, "300"}}) {
        type(c.typed);
        EXPECT_NEAR(model().NorthAngle, c.northDegrees * kPi / 180, 1e-12) << c.typed;
        EXPECT_EQ(main().lbBearingLeft->text(), c.left) << c.typed;
    }
    EXPECT_TRUE(scripted.messages.shown.empty());
    model().ResultsCurrent = true;
    // Letters after digits, a decimal with a point or a comma, more than 360, a negative, a lone
    // minus and an empty box.
    for (const char* typed : {"3x", "30.5", "22,5", "400", "-5", "-", ""}) {
        scripted.messages.clear();
        main().NorthEB->setText("30"); // shown as the last good bearing
        type(typed);
        // 330 degrees is what the "30" case stored.
        EXPECT_NEAR(model().NorthAngle, 330 * kPi / 180, 1e-12) << typed << ": the last good angle stays";
        EXPECT_EQ(main().NorthEB->text(), "30") << typed;
        EXPECT_EQ(scripted.messages.informations().size(), 1u) << typed;
    }
    EXPECT_TRUE(model().ResultsCurrent) << "a refused text changes nothing";
}

// The face ignores the pointer until it is clicked, and again once the pointer leaves it. The
// right edge half way down is due right of the centre, which gives a north angle of pi/2 and a top
// bearing shown as 360 - 90 = 270°.
TEST_F(LevelCommandsTest, TheCompassFollowsThePointerOnlyWhileUnlocked) {
    const int w = main().imgCompassFace->width();
    const int h = main().imgCompassFace->height();
    main().imgCompassFaceMouseMove(w, h / 2);
    EXPECT_EQ(main().lbBearingTop->text(), "0°") << "locked at start";
    main().imgCompassFaceClick();
    main().imgCompassFaceMouseMove(w, h / 2); // straight to the right of the centre
    EXPECT_NEAR(model().NorthAngle, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(main().lbBearingTop->text(), "270°");
    main().imgCompassFaceMouseLeave();
    main().imgCompassFaceMouseMove(w / 2, h);
    EXPECT_EQ(main().lbBearingTop->text(), "270°") << "leaving the face locks it";
}

// Escape clears the tie, and an arrow key moves each selected node by one step. At magnification 2
// the scale is 40 pixels a metre, so 100 mm is 4 pixels: (40, 40) goes to (44, 40) with Right,
// then to (44, 44) with Down.
TEST_F(LevelCommandsTest, EscapeReleasesTheTieAndTheArrowsNudge) {
    const int z = plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
    main().planEditor().NodeTied = true;
    main().FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(main().planEditor().NodeTied);
    workspace->selection.NodeSelected(z, 0) = true;
    main().FormKeyDown(Qt::Key_Right);
    EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{44, 40})) << "one 100 mm step at magnification 2";
    main().FormKeyDown(Qt::Key_Down);
    EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{44, 44}));
}

// With a wall open, the zoom button shows no dialog, puts its refusal in status panel 0 and leaves
// the points and the magnification alone.
TEST_F(LevelCommandsTest, ZoomIsRefusedWhileAnInternalWallIsBeingDrawn) {
    const int z = plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
    main().SBInsertInternalWall->click();
    main().PaintBox1MouseDown({80, 80}, Qt::LeftButton, Qt::NoModifier);
    ASSERT_TRUE(main().planEditor().Drawing());
    // Counts showings of the magnification dialog; zero means it never opened.
    plan_test::ClosedWhenShown mag(forms->MagForm.get());
    main().MagSBClick();
    EXPECT_EQ(mag.shown, 0);
    EXPECT_EQ(main().StatusBar1->panelText(0), "Finish the outline or internal wall before zooming");
    EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{40, 40}));
    EXPECT_EQ(model().Magnification, 2.0);
}

// The input file's checks refuse a house with no zones before any SCRATCH file is written. The
// background button opens the picture dialog as a modeless window, and OK hides it.
TEST_F(LevelCommandsTest, TheInputAndBackgroundButtonsAreUsable) {
    ASSERT_TRUE(main().ScratchSB->isEnabled());
    main().ScratchSB->click(); // the input file's checks run first: a new house has no zones
    ASSERT_FALSE(scripted.messages.informations().empty());
    EXPECT_EQ(scripted.messages.informations()[0], "No Zones have been modelled.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SCRATCH")) << "no card file for a faulty house";

    EXPECT_TRUE(main().GraphicsSB->isEnabled());
    main().GraphicsSB->click();
    EXPECT_TRUE(picture().isVisible());
    EXPECT_FALSE(picture().isModal());
    picture().OKSBClick();
    EXPECT_FALSE(picture().isVisible());
}

// An empty clipboard is refused, and a 200 by 100 image is laid down at twice its size. Measuring
// 160 pixels at 40 pixels a metre gives 4 m, and calling it 5000 mm scales by 5000 / 4000 = 1.25:
// ScalePos 500 becomes 625, and the picture becomes 500 by 250.
TEST_F(LevelCommandsTest, APastedPictureIsScaledByAMeasuredLength) {
    picture().Clipboard = [] { return QImage(); };
    picture().PasteButtonClick();
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"No bitmap image is available from the clipboard."});
    EXPECT_FALSE(model().LevelPictures(1).Present);

    QImage drawing(200, 100, QImage::Format_RGB32);
    drawing.fill(Qt::black);
    picture().Clipboard = [drawing] { return drawing; };
    picture().ReferencePoint = [] { return QPoint(0, 0); }; // zoom about the plan's origin
    picture().PasteButtonClick();
    const TLevelPictureRec& pasted = model().LevelPictures(1);
    ASSERT_TRUE(pasted.Present);
    EXPECT_EQ(PictureRect(pasted, model().Magnification), QRect(0, 0, 400, 200));
    EXPECT_FALSE(main().BackgroundImage->isHidden());
    // (305, 155) is inside the black 400 by 200 picture, and the new house has no zone over it.
    EXPECT_EQ(main().planCanvas().pixel(305, 155) & 0xFFFFFF, 0u) << "the picture lies under the plan";

    scripted.messages.clear();
    picture().Edit2->setText("5000");
    picture().Button2Click();
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"Measure a length on the plan before scaling the picture."});
    EXPECT_EQ(scripted.messages.beeps, 1);
    EXPECT_EQ(pasted.ScalePos, 500.0) << "nothing measured: the scale stays";

    // Button1 starts a measurement whose ends are the next two clicks.
    picture().Button1Click();
    main().PaintBox1MouseDown({100, 100}, Qt::LeftButton, Qt::NoModifier);
    main().PaintBox1MouseDown({260, 100}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(main().planEditor().MeasuredLength, 4.0);
    picture().Button2Click();
    EXPECT_EQ(pasted.ScalePos, 625.0) << "4 m measured for 5 m: 1.25 times larger";
    EXPECT_EQ(PictureRect(pasted, model().Magnification), QRect(0, 0, 500, 250));

    // A length that is not a number is refused with a message: the box shows the length it had.
    scripted.messages.clear();
    // The text is judged as it is set, with no button pressed.
    picture().Edit2->setText("five");
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"'five' is not a number. Type a whole number from 100 to 1000000 mm."});
    EXPECT_EQ(picture().Edit2->text(), "5000");
    EXPECT_EQ(pasted.ScalePos, 625.0);
}

// A file that starts like a bitmap but holds no bitmap is reported once by name and leaves the
// level without a picture, so lightening then finds none.
TEST_F(LevelCommandsTest, APictureThatCannotBeReadLeavesTheLevelAsItWas) {
    const auto bad = folder.path() / "plans" / "broken.bmp";
    {
        std::FILE* f = std::fopen(bad.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("BM not a bitmap", f);
        std::fclose(f);
    }
    // The scripted file dialog answers its next request with this path.
    scripted.files.chooseNext(QString::fromStdString(bad.string()));
    main().GraphicsSB->click();
    picture().SBopenFile->click();
    ASSERT_EQ(scripted.messages.errors().size(), 1u);
    EXPECT_TRUE(scripted.messages.errors()[0].contains("broken.bmp"));
    EXPECT_FALSE(model().LevelPictures(1).Present);
    EXPECT_EQ(scripted.files.requests.back().title, "Open Bitmap File");

    picture().LightenSBClick();
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"No background picture has been imported."});
}

} // namespace
