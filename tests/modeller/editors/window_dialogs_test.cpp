// The custom window chooser, the vertical shading dialog and the shading schedules: their logic over
// a small product library, and the dialogs offscreen where keys and files are the point.
#include "modeller/editors/cust_win_chooser.h"
#include "modeller/editors/cust_win_form.h"
#include "modeller/editors/glazing_form.h"
#include "modeller/editors/select_all_form.h"
#include "modeller/editors/shad_sched_form.h"
#include "modeller/editors/vert_shad_form.h"
#include "modeller/editors/vert_shading.h"

#include "common/text_values.h"
#include "editor_fixture.h"
#include "modeller/model/model_error.h"
#include "tests/support/chart_titles.h"
#include "window_library_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using namespace pelmora;

// ---- Custom window chooser -------------------------------------------------------------------------

class CustWinChooserTest : public ::testing::Test {
  protected:
    // FillWindowLibrary's count is kept so tests can append products past the library and compare
    // it with a search over all products.
    void SetUp() override {
        model_ = std::make_unique<HouseModel>();
        count_ = editor_test::FillWindowLibrary(*model_);
        // The chooser works on the model, buffers and message service held here; members are
        // destroyed in reverse order, so chooser_ goes before them.
        chooser_ = std::make_unique<CustWinChooser>(*model_, buffers_, messages_);
    }
    // Opens the chooser on library entry `index` as the window editor does.
    void Open(int index) {
        // Both the current and the saved index are set, so Cancel has the opened entry to go back
        // to, as the cancel test checks with 61.
        buffers_.WindowProductIndex = index;
        buffers_.SavedWindowProductIndex = index;
        buffers_.CurrentWindowCode = model_->WindowProducts(index).ProductCode;
        chooser_->FormShow();
    }
    std::unique_ptr<HouseModel> model_;
    int count_ = 0;
    EditorBuffers buffers_;
    platform::ScriptedMessageService messages_;
    std::unique_ptr<CustWinChooser> chooser_;
};

TEST_F(CustWinChooserTest, ShowListsTheMakersProductsInLibraryOrder) {
    Open(63); // "ZED-02-001a"
    CustWinChooser& c = *chooser_;
    // ManufacturerNames holds the makers unsorted with a trailing empty name, while the combo
    // box's items are sorted and have no empty entry.
    EXPECT_EQ(c.ManufacturerNames, (std::vector<std::string>{"Generic", "Zedd Windows", "Kelwood Joinery",
                                                             "Alpha Aluminium", ""}));
    EXPECT_EQ(c.ManufacturerItems,
              (std::vector<std::string>{"Alpha Aluminium", "Generic", "Kelwood Joinery", "Zedd Windows"}));
    EXPECT_EQ(c.ManufacturerCB, "Zedd Windows");
    // Only the selected maker's products are listed: 002a at entry 61 comes before 001a at 63, so
    // the opened product is row 1.
    EXPECT_EQ(c.ProductLB, (std::vector<std::string>{"ZED-02-002a", "ZED-02-001a"}));
    EXPECT_EQ(c.ProductLBIndex, 1);
    // With no limits set, the boxes show the widest ones: U up to 30 and SHGC up to 1.
    EXPECT_EQ(c.UMaxCB, "30.00");
    EXPECT_EQ(c.SMaxCB, "1.00");
    // All glass: the window's figures are the glass's.
    EXPECT_EQ(c.WinUEB, "2.00");
    EXPECT_EQ(c.WinSHGCEB, "0.38");
    EXPECT_EQ(c.FrameAEB, "0");
    // A frame U of 3.0 is at most 5, so it takes the factor 1.22: 3.0 x 1.22 = 3.66.
    EXPECT_EQ(c.FrameUEB, "3.66"); // 3.0 x 1.22
    ASSERT_EQ(c.Transmittance.size(), 10u);
    // There are ten transmittance points; the last, at 90, is 100 x (0.8 - 0.45) = 35.
    EXPECT_EQ(c.Transmittance[9], (std::pair{90.0, 100.0 * (0.8 - 0.45)}));
    EXPECT_EQ(c.PaneAbsorptances.size(), 1u);

    // Row 0 of the filtered list is "ZED-02-002a", library entry 61, and clicking it fills both
    // the index and the name box.
    c.ProductLBClick(0);
    EXPECT_EQ(buffers_.WindowProductIndex, 61);
    EXPECT_EQ(c.WindowNameEB, "ZED-02-002a");
}

TEST_F(CustWinChooserTest, LimitsIncludeTheirBounds) {
    Open(61);
    CustWinChooser& c = *chooser_;
    // Bounds are inclusive: U 3.0 passes a highest U of 3, and only U 2.0 passes 2.999; a lowest
    // SHGC of 0.376 then drops the remaining product with 0.375.
    c.LimitChange(ChooserLimit::UMax, "3");
    EXPECT_EQ(c.ProductLB, (std::vector<std::string>{"ZED-02-002a", "ZED-02-001a"})); // U 3.0 and 2.0
    c.LimitChange(ChooserLimit::UMax, "2.999");
    EXPECT_EQ(c.ProductLB, std::vector<std::string>{"ZED-02-001a"});
    c.LimitChange(ChooserLimit::SMin, "0.376"); // SHGC 0.375
    EXPECT_TRUE(c.ProductLB.empty());
    // A limit that is not a number, or outside what a window can have, is refused; the limit and the
    // list stay.
    for (const char* refused : {"x", "-1", "31"}) {
        // "x" is no number, -1 lies below zero and 31 lies above the highest U of 30, so each
        // brings one information and leaves 2.999 in place.
        c.LimitChange(ChooserLimit::UMax, refused);
        EXPECT_EQ(c.UMax, 2.999) << refused;
        EXPECT_EQ(c.UMaxCB, "2.999") << refused;
    }
    EXPECT_EQ(messages_.informations().size(), 3u);
    // An SHGC above 1 is refused the same way, leaving 0.376.
    c.LimitChange(ChooserLimit::SMin, "1.5");
    EXPECT_EQ(c.SMin, 0.376);
    // Reset clears the limits, so both Zedd products show again.
    c.ResetButtonClick();
    EXPECT_EQ(c.ProductLB.size(), 2u);
    // The All mode lists every library product across all makers.
    c.SetSearchMode(SearchMode::All);
    EXPECT_EQ(c.ProductLB.size(), static_cast<std::size_t>(count_)); // every product, no empty code
}

TEST_F(CustWinChooserTest, SimilarProductsLieWithinATenthOfTheShownFigures) {
    Open(61);
    CustWinChooser& c = *chooser_;
    // Find takes a tenth either side of the shown figures and clamps to what a window can have. U
    // 29.95 gives 29.85 .. 30.05, held at 30, and SHGC 0.05 gives -0.05 .. 0.15, held at 0. It
    // also switches the search to all makers.
    c.WinUEB = "29.95";
    c.WinSHGCEB = "0.05";
    c.pbfindClick();
    EXPECT_EQ(c.UMax, 30.0);
    EXPECT_NEAR(c.UMin, 29.85, 1e-12);
    EXPECT_NEAR(c.SMax, 0.15, 1e-12);
    EXPECT_EQ(c.SMin, 0.0);
    EXPECT_EQ(c.SearchRG, SearchMode::All);

    c.WinUEB = "3.00";
    c.WinSHGCEB = "0.63";
    c.pbfindClick(); // U 2.9 .. 3.1, SHGC 0.53 .. 0.73
    // Searching across all makers, only 002a falls inside both ranges.
    EXPECT_EQ(c.ProductLB, std::vector<std::string>{"ZED-02-002a"});
}

TEST_F(CustWinChooserTest, OKTakesTheChosenProductAndCancelRestoresTheIndex) {
    Open(61);
    CustWinChooser& c = *chooser_;
    // OK hands the clicked product's code to the buffers.
    c.ProductLBClick(1);
    c.OKSBClick();
    EXPECT_EQ(buffers_.CurrentWindowCode, "ZED-02-001a");

    Open(61);
    c.ProductLBClick(1);
    // With the name box emptied, OK takes nothing: the index stays 61 and the code stays that of
    // 002a.
    c.WindowNameEB.clear(); // the product box emptied
    c.OKSBClick();
    EXPECT_EQ(buffers_.WindowProductIndex, 61);
    EXPECT_EQ(buffers_.CurrentWindowCode, "ZED-02-002a");

    Open(61);
    c.ProductLBClick(1);
    // Cancel puts back the saved index 61 and leaves the opened code.
    c.CancelSBClick();
    EXPECT_EQ(buffers_.WindowProductIndex, 61);
    EXPECT_EQ(buffers_.CurrentWindowCode, "ZED-02-002a");
}

TEST_F(CustWinChooserTest, AnyNumberOfMakersIsListed) {
    // 150 products, each with its own maker from "Maker 1001" to "Maker 1150", are placed after
    // the library.
    for (int i = 1; i <= 150; ++i)
        model_->WindowProducts(count_ + i) = editor_test::Product(
            "M" + std::to_string(i), "Maker " + std::to_string(1000 + i), 3.0, 3.0, 0.5, 1.0);
    Open(count_ + 150);
    // The library's four makers and the 150 added make 154 items, none of them dropped for their
    // number.
    EXPECT_EQ(chooser_->ManufacturerItems.size(), 154u);
    // Opening on the last added product selects its maker, whose list holds only that product.
    EXPECT_EQ(chooser_->ManufacturerCB, "Maker 1150");
    EXPECT_EQ(chooser_->ProductLB, std::vector<std::string>{"M150"});
}

// ---- Vertical shading ------------------------------------------------------------------------------

TEST(VertShadingTest, TwinBoxesReadAlikeAndNegativeWidthsAreRefused) {
    ElementClipboard clipboard;
    platform::ScriptedMessageService messages;
    // The editor works over its own clipboard and message service, so the test counts beeps and
    // informations directly.
    VertShadingEditor e(clipboard, messages);
    VertShadingValues values{};
    // Index 1 is the left width, 2 the right width, 3 the left offset and 4 the right offset, as
    // the boxes checked below show.
    values(1) = 0.5;
    values(3) = -0.2;
    e.SetValues("Default Vertical Shading", values);
    EXPECT_EQ(e.LWEdit.Text(), "0.50");
    EXPECT_EQ(e.LOEdit2.Text(), "-0.20");
    // With a fresh clipboard, the paste button is hidden.
    EXPECT_FALSE(e.PasteButtonVisible);

    // Setting either of the twin boxes sets the other box and the work value.
    e.LOEdit2.SetText("0.5");
    EXPECT_EQ(e.LOEdit.Text(), "0.5");
    EXPECT_EQ(e.VertShadeWork(3), 0.5);
    // A refused text leaves the value, and both boxes show it again.
    e.LOEdit.SetText("x");
    EXPECT_EQ(e.LOEdit.Text(), "0.5");
    EXPECT_EQ(e.LOEdit2.Text(), "0.5");
    EXPECT_EQ(e.VertShadeWork(3), 0.5);
    // The refused "x" beeps once and brings the first of the five informations counted below.
    EXPECT_EQ(messages.beeps, 1);
    e.ROEdit.SetText("-0.3"); // offsets may be negative
    EXPECT_EQ(e.VertShadeWork(4), -0.3);
    // A shade of negative width, or one wider than the card file's field, is refused.
    for (EditText* width : {&e.LWEdit2, &e.RWEdit}) {
        for (const char* refused : {"-0.4", "99999"}) {
            // Each refusal puts back the box's last value, 0.50 for the left width and 0.00 for
            // the right, and adds an information: four here, five in all.
            width->SetText(refused);
            EXPECT_EQ(width->Text(), width == &e.RWEdit ? "0.00" : "0.50") << refused;
        }
    }
    EXPECT_EQ(e.VertShadeWork(1), 0.5);
    EXPECT_EQ(e.VertShadeWork(2), 0.0);
    EXPECT_EQ(messages.informations().size(), 5u);

    // Copy keeps the four values, Delete zeroes them and every box, and Paste restores them.
    e.CopyButtonClick();
    e.SBDeleteClick();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(e.VertShadeWork(i), 0.0);
    EXPECT_EQ(e.RWEdit2.Text(), "0.00");
    e.PasteButtonClick();
    EXPECT_EQ(e.VertShadeWork(1), 0.5);
    EXPECT_EQ(e.VertShadeWork(4), -0.3);
}

// ---- Shading schedules -----------------------------------------------------------------------------

TEST(ShadingScheduleTest, DraggingMovesInStepsOfFivePercent) {
    ShadingSchedule s;
    MonthlyPercent values{};
    values.fill(100);
    s.Load(values);
    // The press at y 15 falls on the handle and starts a drag of month 3.
    s.MouseDown(ShadingSchedule::BarX(3) + 5, 10 + 5); // March's handle at y 10
    ASSERT_TRUE(s.Dragging);
    EXPECT_EQ(s.PickedMonth, 3);
    for (auto [y, percent] : {std::pair{15, 95}, std::pair{25, 95}, std::pair{35, 85}, std::pair{12, 100},
                              std::pair{209, 0}, std::pair{100, 55}}) {
        // Values move only in steps of 5 %, and y 209 reaches 0.
        EXPECT_TRUE(s.MouseMove(y));
        EXPECT_EQ(s.MonthPercent(3), percent) << y;
        EXPECT_EQ(s.edpercentage, std::to_string(percent));
    }
    // Moves to y 5 and y 210 are refused and leave the value at 55.
    EXPECT_FALSE(s.MouseMove(5));
    EXPECT_FALSE(s.MouseMove(210));
    EXPECT_EQ(s.MonthPercent(3), 55);
    s.MouseUp();
    // After the release, moves change nothing.
    EXPECT_FALSE(s.MouseMove(50));
    EXPECT_EQ(s.MonthPercent(2), 100);
    // At 100 % the handle is at y 10, so a press at y 120 starts no drag.
    s.MouseDown(ShadingSchedule::BarX(7), 120); // no handle there
    EXPECT_FALSE(s.Dragging);

    s.MonthPercent(1) = 40;
    // Paste spreads January's 40 over all twelve months; Reset sets them all back to 100.
    s.PasteButtonClick();
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.MonthPercent(m), 40);
    s.ResetButtonClick();
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.MonthPercent(m), 100);
}

class ScheduleFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& contents) {
        const std::filesystem::path file = folder_.path() / "Test.SHS";
        // Binary mode writes the text byte for byte, so "\r\n" and a lone "\n" reach the file
        // exactly as given.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    model_test::TempFolder folder_;
};

TEST_F(ScheduleFileTest, AScheduleIsWrittenAndReadOneMonthALine) {
    ShadingSchedule s;
    s.ResetButtonClick();
    const std::filesystem::path file = folder_.path() / "Schedule1.SHS";
    // Each month is written as its number followed by "\r\n", twelve lines in all.
    s.WriteFile(file);
    std::string expected;
    for (int m = 1; m <= 12; ++m) expected += "100\r\n";
    EXPECT_EQ(common::readTextLines(file), std::vector<std::string>(12, "100"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);

    // The reader takes the leading number of a line, a lone "\n" ending and a leading space;
    // months come out as 5 x (m - 1), from 0 to 55.
    s.ReadFile(Write("0\r\n5 shaded\r\n10\n15\r\n20\r\n 25\r\n30\r\n35\r\n40\r\n45\r\n50\r\n55\r\n"));
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.MonthPercent(m), 5 * (m - 1));
}

TEST_F(ScheduleFileTest, AFileThatCannotBeReadWholeChangesNothing) {
    std::string twelve;
    // The string named twelve holds eleven lines of 50, so the first case is one month short and
    // each other case adds a line or a bad value.
    for (int m = 1; m <= 11; ++m) twelve += "50\r\n";
    struct Case {
        const char* why;
        std::string contents;
    };
    for (const Case& c :
         {Case{"eleven lines", twelve}, Case{"above 100", twelve + "101\r\n"},
          Case{"below 0", "-1\r\n" + twelve}, Case{"not a number", "x\r\n" + twelve}, Case{"empty", ""},
          Case{"a second value on a line", "50 70\r\n" + twelve}, Case{"a fraction", "50.5\r\n" + twelve},
          Case{"a line after the twelfth", "50\r\n" + twelve + "\r\n60\r\n"}}) {
        SCOPED_TRACE(c.why);
        ShadingSchedule s;
        s.ResetButtonClick();
        const std::filesystem::path file = Write(c.contents);
        try {
            s.ReadFile(file);
            ADD_FAILURE() << "the file was taken";
        } catch (const ModelError& e) {
            // The error names the file, and the schedule keeps its 100s, so a rejected file
            // changes no month.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.MonthPercent(m), 100);
    }
    ShadingSchedule s;
    // A missing file throws the same error.
    EXPECT_THROW(s.ReadFile(folder_.path() / "none.SHS"), ModelError);
}

// ---- The dialogs offscreen --------------------------------------------------------------------------

class WindowFormsTest : public editor_test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Each test gets the window library, a 5 x 4 box zone selected as the current zone, and
        // wall 0.
        editor_test::FillWindowLibrary(model());
        zone_ = AddBoxZone(5.0, 4.0);
        selection().CurrentZone = zone_;
        selection().CurrentWall = 0;
    }
    // The custom window chooser, shown on product `product` of the library.
    std::unique_ptr<TCustWinForm> shownChooser(int product) {
        // Both indices are set as in Open above. FormShow fills the form before show makes it
        // visible, and the caller owns the returned form.
        buffers_.WindowProductIndex = product;
        buffers_.SavedWindowProductIndex = product;
        auto form = std::make_unique<TCustWinForm>(model(), buffers_, services_);
        form->FormShow();
        form->show();
        return form;
    }
    int zone_ = 0;
};

TEST_F(WindowFormsTest, EnterOnTheWindowEditorChecksTheHeadHeight) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    selection().CurrentWindow = w;
    model().Zones(zone_).Name = "Hall";
    TGlazingForm form(context(), services_);
    ASSERT_TRUE(form.ShowEditor());
    // The zero-based wall 0 is titled Wall 1, and the zone's name follows its number.
    EXPECT_EQ(form.windowTitle(), "Window 1  Wall 1  Zone 1  Hall");
    EXPECT_EQ(form.PageControl1->currentIndex(), 1);
    EXPECT_EQ(form.WindowNameEB->text(), "GGG-05-001a");
    EXPECT_EQ(form.UALabel->text(), "UA 10.60");
    form.HHEdit->selectAll();
    // The head height box shows millimetres, so 900 is typed over the 2100 shown for 2.1 m.
    QTest::keyClicks(form.HHEdit, "900");
    QTest::keyClick(&form, Qt::Key_Return);
    // The head below the window is refused: the dialog stays open and shows the head again.
    EXPECT_TRUE(form.isVisible());
    EXPECT_DOUBLE_EQ(model().WallWindows(zone_, 0, w).HeadHeight, 2.1);
    EXPECT_EQ(form.HHEdit->text(), "2100");
    // With the head shown again, Enter passes the check and closes the dialog, keeping 2.1.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(model().WallWindows(zone_, 0, w).HeadHeight, 2.1);
}

// A window stored with its head above its wall (a house saved so) is told nothing while the mouse only
// passes over the head height box or OK: the head is set at the wall, and said to be lowered, when OK
// is pressed.
TEST_F(WindowFormsTest, TheMousePassingOverTheHeadHeightOrOKChangesNothingAndTellsNothing) {
    // A head of 2.7 m stands above the wall, which the lowering below sets at 2400 mm.
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.7);
    selection().CurrentWindow = w;
    TGlazingForm form(context(), services_);
    ASSERT_TRUE(form.ShowEditor());
    // Enter and mouse-move events are sent straight to the head box and the OK button, as a
    // passing mouse gives them, with no click.
    for (QWidget* over : {static_cast<QWidget*>(form.HHEdit), static_cast<QWidget*>(form.OKSB)}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(over, &enter);
        const QPointF at(6, 4);
        QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(over, &move);
    }
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text.toStdString();
    EXPECT_EQ(form.HHEdit->text(), "2700");
    // The first OK lowers the head to the wall, says so and keeps the dialog open; the second OK
    // stores 2.4.
    form.OKSB->click();
    EXPECT_EQ(messages_.informations(),
              std::vector<QString>{"Window Head Height has been lowered to Wall Height"});
    EXPECT_EQ(form.HHEdit->text(), "2400");
    EXPECT_TRUE(form.isVisible());
    form.OKSB->click();
    EXPECT_DOUBLE_EQ(model().WallWindows(zone_, 0, w).HeadHeight, 2.4);
}

// A palette opened from an editor at the top of the screen stands on the screen with its title bar:
// its place beside the editor is kept inside the screen's work area.
TEST_F(WindowFormsTest, TheGlassAndShadingPalettesOpenWithTheirTitleBarsOnTheScreen) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    selection().CurrentWindow = w;
    TGlazingForm form(context(), services_);
    TSelectAllForm palette(context().palette, services_);
    ASSERT_TRUE(form.ShowEditor());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form.PageControl1->setCurrentIndex(0); // the generic glass
    // The editor is pushed to the top right corner of the work area, so a palette placed beside it
    // has no room on its right.
    form.move(screen.right() + 1 - form.frameGeometry().width(), screen.top());
    // Events are processed so the move takes effect before any palette is placed.
    QApplication::processEvents();
    for (auto [picture, title] :
         {std::pair{form.dbglasspic, "Window Glass"}, std::pair{form.dbshadingpic, "Window Shading"}}) {
        SCOPED_TRACE(title);
        // Both pictures open the same palette, titled for the picture clicked.
        QTest::mouseClick(picture, Qt::LeftButton);
        ASSERT_TRUE(palette.isVisible());
        ASSERT_EQ(palette.windowTitle().toStdString(), title);
        QApplication::processEvents();
        EXPECT_GE(palette.frameGeometry().top(), screen.top());
        EXPECT_LE(palette.frameGeometry().bottom(), screen.bottom());
        EXPECT_GE(palette.frameGeometry().left(), screen.left());
    }
    form.reject();
}

TEST_F(WindowFormsTest, TheScheduleDialogKeepsDraggedValuesOnEscapeAndOpensFiles) {
    // One status panel, 100 wide, receives what the form reports through SetStatus.
    platform::PanelStatusBar status({100});
    TShadSchedForm form(model(), services_);
    form.SetStatus = [&status](const QString& head, const QString& file) {
        status.setPanelFileText(0, head, file);
    };
    form.ScheduleBuffer.fill(100);
    form.FormShow();
    form.show();
    form.PaintBox1MouseDown(ShadingSchedule::BarX(1), 10);
    // Dragging January's handle from y 10 to y 110 sets 50 %.
    form.PaintBox1MouseMove(110); // 50 %
    form.PaintBox1MouseUp();
    EXPECT_EQ(form.edpercentage->text(), "50");
    // Escape closes the dialog yet hands the dragged value to the buffer; February keeps its 100.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ScheduleBuffer(1), 50);
    EXPECT_EQ(form.ScheduleBuffer(2), 100);

    const std::filesystem::path file = root_ / "Winter.SHS";
    {
        std::ofstream out(file, std::ios::binary);
        // January to March are 30 and the rest are 100, one month to a line.
        for (int m = 1; m <= 12; ++m) out << (m <= 3 ? 30 : 100) << "\r\n";
    }
    form.FormShow();
    // The scripted file service answers the next open dialog with this file.
    files_.chooseNext(QString::fromStdString(file.string()));
    form.SBopenFileClick();
    // Opening the file loads 30 for February and reports the path on panel 0.
    EXPECT_EQ(form.schedule().MonthPercent(2), 30);
    EXPECT_EQ(status.panelText(0), "Opened Schedule " + QString::fromStdString(file.string()));
    // OK copies the opened schedule into the buffer.
    form.OKSBClick();
    EXPECT_EQ(form.ScheduleBuffer(3), 30);
    EXPECT_EQ(form.ScheduleBuffer(4), 100);
}

// The caption names the window, its wall and its zone, each parted from the next by the same gap.
TEST_F(WindowFormsTest, TheVerticalShadingCaptionNamesTheWindowWallAndZone) {
    const struct {
        // The wall is zero-based and shown one higher; the window and zone are shown as given.
        int window, wall, zone;
        const char* caption;
    } cases[] = {
        {1, 0, 1, "Window 1  Wall 1  Zone 1  Vertical Shading"},
        {10, 49, 100, "Window 10  Wall 50  Zone 100  Vertical Shading"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VertShadingCaption(c.window, c.wall, c.zone), c.caption);
        selection().CurrentWindow = c.window;
        selection().CurrentWall = c.wall;
        selection().CurrentZone = c.zone;
        // The form takes its caption from the selection, matching VertShadingCaption.
        TVertShadForm form(context(), services_);
        form.SetValues();
        EXPECT_EQ(form.windowTitle().toStdString(), c.caption);
    }
}

TEST_F(WindowFormsTest, TheVerticalShadingDialogHandsItsValuesBackOnEscape) {
    // In defaults mode, the dialog is titled for the default shading instead of a window.
    model().DefaultsMode = true;
    buffers_.EditVertShading(1) = 0.2;
    TVertShadForm form(context(), services_);
    form.SetValues();
    form.show();
    EXPECT_EQ(form.windowTitle(), "Default Vertical Shading");
    EXPECT_EQ(form.LWEdit2->text(), "0.20");
    form.RWEdit->selectAll();
    QTest::keyClicks(form.RWEdit, "0.6");
    // Escape ends the typing of 0.6: the twin box shows it and the buffer's right width takes it,
    // while the left width stays 0.2.
    QTest::keyClick(&form, Qt::Key_Escape); // ends the typing, as OK does
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.RWEdit2->text(), "0.6");
    EXPECT_EQ(buffers_.EditVertShading(2), 0.6);
    EXPECT_EQ(buffers_.EditVertShading(1), 0.2);
}

} // namespace

namespace {

TEST_F(WindowFormsTest, TheChooserChartsShowTheirWholeAxisTitlesAtTheDialogsSize) {
    const auto shown = shownChooser(1);
    TCustWinForm& form = *shown;
    // Waiting until the window is exposed lets the charts lay out at the dialog's size before
    // their axis titles are checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const QChartView* chart : {form.TrChart, form.AChart}) {
        SCOPED_TRACE(chart->chart()->title().toStdString());
        test_support::ExpectAxisTitlesWhole(*chart);
    }
    form.close();
}

// The first click into a limit box of the chooser selects the limit it shows, wherever the click lands,
// so that a limit typed next replaces it: "2.5" typed into the U-value box showing "30" reads 2.5, not
// "2.530" (the click at the box's left edge puts the cursor before the shown limit).
TEST_F(WindowFormsTest, AClickIntoALimitBoxOfTheChooserSelectsItSoThatTypingReplacesIt) {
    const auto shown = shownChooser(61);
    TCustWinForm& form = *shown;
    // The form is made the active window so that a mouse click gives a box the keyboard focus.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        const char* what;
        QComboBox* box;
        const char* typed;
    } cases[] = {{"highest U-value", form.UMaxCB, "2.5"},
                 {"lowest U-value", form.UMinCB, "1.5"},
                 {"highest SHGC", form.SMaxCB, "0.65"},
                 {"lowest SHGC", form.SMinCB, "0.15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* edit = c.box->lineEdit();
        ASSERT_FALSE(edit->text().isEmpty());
        // The focus is moved away first, so each click is the first into its box.
        form.ProductLB->setFocus();
        // The click lands 2 px from the box's left edge, before the shown limit.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        ASSERT_TRUE(edit->hasFocus());
        // The whole limit is selected, so the typed keys replace it.
        EXPECT_EQ(edit->selectedText().toStdString(), edit->text().toStdString());
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.typed);
    }
    form.close();
}

TEST_F(WindowFormsTest, TheChooserListsTakesALimitWhenTypedAndOKTakesTheClickedProduct) {
    const auto shown = shownChooser(61); // "ZED-02-002a"
    TCustWinForm& form = *shown;
    EXPECT_EQ(form.ManufacturerCB->currentText(), "Zedd Windows");
    ASSERT_EQ(form.ProductLB->count(), 2);
    EXPECT_EQ(form.WinUEB->text(), "3.00");
    // A half-typed limit is not taken; the finished one is.
    form.UMaxCB->lineEdit()->selectAll();
    // Keys alone filter nothing, and the list keeps both products until the editing finishes.
    QTest::keyClicks(form.UMaxCB->lineEdit(), "2.5");
    EXPECT_EQ(form.ProductLB->count(), 2);
    // Ending the edit takes 2.5 as the highest U, leaving only 001a with its U of 2.0.
    emit form.UMaxCB->lineEdit()->editingFinished();
    ASSERT_EQ(form.ProductLB->count(), 1);
    EXPECT_TRUE(messages_.errors().empty());
    form.ProductLB->setCurrentRow(0);
    EXPECT_EQ(form.WindowNameEB->text(), "ZED-02-001a");
    EXPECT_EQ(form.WinUEB->text(), "2.00");
    // Enter acts as OK: the dialog closes and hands the selected product's code and its library
    // index 63 to the buffers.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(buffers_.CurrentWindowCode, "ZED-02-001a");
    EXPECT_EQ(buffers_.WindowProductIndex, 63);
}

} // namespace
