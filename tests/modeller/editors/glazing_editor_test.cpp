// The window editor's logic over the shipped tables and a small product library.  Figures worked by
// hand from the library records (window_library_fixture.h) and the shipped rows: furnishing 1 "None"
// (AddR 0), furnishing 2 "Holland Blind" (AddR 0.05), style 1 "Sliding Window" (45 %), shading 1
// "No Shading" (no schedule, 0 %), shading 2 the monthly schedule.
#include "modeller/editors/glazing_editor.h"

#include "editor_fixture.h"
#include "window_library_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pelmora;

class GlazingEditorTest : public editor_test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        editor_test::FillWindowLibrary(model());
        zone_ = AddBoxZone(5.0, 4.0);
        model().Zones(zone_).Name = "Lounge";
        context().main.InsertWindowDown = [this] { return insertWindow_; };
        editor_ = std::make_unique<GlazingEditor>(context());
    }
    void TearDown() override {
        editor_.reset();
        EditorTest::TearDown();
    }
    // Selects and shows window `window` of wall `wall` of `zone`.
    void Show(int zone, int wall, int window) {
        selection().CurrentZone = zone;
        selection().CurrentWall = wall;
        selection().CurrentWindow = window;
        editor_->FormShow();
    }
    TWindowRec& Window(int zone, int wall, int window) { return model().WallWindows(zone, wall, window); }
    std::vector<QString> Informations() const { return messages_.informations(); }

    int zone_ = 0;
    bool insertWindow_ = false;
    std::unique_ptr<GlazingEditor> editor_;
};

TEST_F(GlazingEditorTest, AnExistingWindowShowsItsProductAndFiguresWorkedByHand) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    Show(zone_, 0, w);
    GlazingEditor& e = *editor_;
    EXPECT_EQ(e.Caption, "Window 1  Wall 1  Zone 1  Lounge");
    EXPECT_EQ(e.PageIndex, GlazingPage::CustomWindows);
    EXPECT_TRUE(e.pbfindVisible);
    EXPECT_EQ(e.WindowNameEB, "GGG-05-001a");
    EXPECT_EQ(e.BrandEB, "Generic");
    EXPECT_EQ(e.GlassEB, "GGG-05-001a glass");
    EXPECT_EQ(e.FrameEB, "GGG-05-001a frame");
    EXPECT_EQ(e.HEdit.Text(), "1200");
    EXPECT_EQ(e.WEdit.Text(), "1500");
    EXPECT_EQ(e.HHEdit.Text(), "2100");
    EXPECT_EQ(e.HeightRG.ItemIndex(), 2);
    EXPECT_EQ(e.WidthRG.ItemIndex(), 3);
    EXPECT_EQ(e.OffsetRG.ItemIndex(), 2);
    // Glass U 5.8, frame U 5.0 (x 1.22 = 6.1), fraction 0.7: U = 4.06 + 1.83 = 5.89, Rt = 0.1698,
    // SHGC = 0.525 + 6.1 x 0.3 x 0.3 / 21.8 = 0.5502; A = 1.8 m2, UA = 1.8 x 5.89 = 10.60.
    EXPECT_EQ(e.AreaLabel, "1.80 m²");
    EXPECT_EQ(e.SHGCLabel, "SHGC 0.55");
    EXPECT_EQ(e.RtLabel, "Rt 0.17");
    EXPECT_EQ(e.UALabel, "UA 10.60");
    EXPECT_EQ(e.RgLabel, "Rglass 0.17");
    EXPECT_EQ(e.RfLabel, "Rframe 0.20");
    EXPECT_EQ(e.RfurnLl, "Rfurn 0.00");
    EXPECT_EQ(e.ShadeLl, "Shading 0%");
    EXPECT_EQ(e.OpeningLl, "Opening 45%");
    EXPECT_NEAR(buffers_.WholeWindowU, 5.89, 1e-9);
    // The 5 m x 2.4 m wall at 0.02 px/mm on the bottom edge, the window 30 x 24 px with its head 42 px
    // up, and the eaves line at the head.
    ASSERT_EQ(e.PaintBox1.Rects.size(), 2u);
    EXPECT_EQ(e.PaintBox1.Rects[0], (PreviewRect{210, 152, 100, 48, preview_colour::kYellow}));
    EXPECT_EQ(e.PaintBox1.Rects[1], (PreviewRect{245, 158, 30, 24, preview_colour::kBlue}));
    EXPECT_EQ(e.EavesLineY, 158);
    e.OEdit.SetText("300");
    EXPECT_EQ(e.EavesLineY, 152);
    EXPECT_EQ(e.OffsetRG.ItemIndex(), 4);

    // A blind adds its R: Rt = 0.1698 + 0.05 = 0.2198, UA = 1.8 / 0.2198 = 8.19.
    e.furnishingstable.MoveTo(2);
    EXPECT_EQ(e.RtLabel, "Rt 0.22");
    EXPECT_EQ(e.UALabel, "UA 8.19");
    EXPECT_EQ(e.RfurnLl, "Rfurn 0.05");
}

// A window shows the area it keeps and the reports print, rounded as they round it: 0.75 x 2.1 m is
// 1.575 m2, whose half hundredth goes to the even 1.58; 0.78 x 2.25 m is 1.755, shown 1.76.
TEST_F(GlazingEditorTest, ShowsTheAreaTheWindowKeeps) {
    const struct {
        double width, height; // m
        const char* area;
    } cases[] = {{0.75, 2.1, "1.58 m²"}, {0.78, 2.25, "1.76 m²"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        Show(zone_, 0, AddWindow(zone_, 0, 2.5, c.width, c.height, 2.4));
        EXPECT_EQ(editor_->AreaLabel, c.area);
        model().Walls(zone_, 0).WindowCount = 0;
    }
}

TEST_F(GlazingEditorTest, AFrameUAboveFiveRaisesTheFrameByOneAndAHalf) {
    const int w = AddWindow(zone_, 0, 2.5, 1.0, 1.0, 2.1);
    Window(zone_, 0, w).ProductCode = "GGG-05-013a";
    Show(zone_, 0, w);
    // Glass U 3.0, frame U 5.01 (x 1.5 = 7.515), fraction 0.8: U = 2.4 + 1.503 = 3.903, Rt = 0.2562;
    // SHGC = 0.4 + 7.515 x 0.3 x 0.2 / 21.8 = 0.4207; UA = 1 / 0.2562 = 3.90.
    EXPECT_EQ(editor_->SHGCLabel, "SHGC 0.42");
    EXPECT_EQ(editor_->RtLabel, "Rt 0.26");
    EXPECT_EQ(editor_->UALabel, "UA 3.90");
}

TEST_F(GlazingEditorTest, AProductWithoutGlassOrFrameUShowsBlankFigures) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    for (auto [glassU, frameU] : {std::pair{0.0, 5.0}, std::pair{5.8, 0.0}}) {
        model().WindowProducts(1).GlassU = glassU;
        model().WindowProducts(1).FrameU = frameU;
        Show(zone_, 0, w);
        for (const std::string* label : {&editor_->SHGCLabel, &editor_->RtLabel, &editor_->UALabel,
                                         &editor_->RgLabel, &editor_->RfLabel})
            EXPECT_EQ(*label, "") << glassU << " " << frameU;
        EXPECT_EQ(editor_->AreaLabel, "1.80 m²");
        editor_->FormClose();
    }
}

// A pane without a frame (frame U 0, all glass) shows the pane's figures and no frame resistance:
// U = 5.8, Rt = 1 / 5.8 = 0.1724, UA = 1.8 x 5.8 = 10.44, SHGC the glass's 0.75.
TEST_F(GlazingEditorTest, APaneWithoutAFrameShowsThePanesFigures) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    model().WindowProducts(1).FrameU = 0.0;
    model().WindowProducts(1).GlassFraction = 1.0;
    Show(zone_, 0, w);
    EXPECT_EQ(editor_->SHGCLabel, "SHGC 0.75");
    EXPECT_EQ(editor_->RtLabel, "Rt 0.17");
    EXPECT_EQ(editor_->UALabel, "UA 10.44");
    EXPECT_EQ(editor_->RgLabel, "Rglass 0.17");
    EXPECT_EQ(editor_->RfLabel, "");
    EXPECT_DOUBLE_EQ(buffers_.WholeWindowU, 5.8);
    EXPECT_DOUBLE_EQ(buffers_.WholeWindowSHGC, 0.75);
}

TEST_F(GlazingEditorTest, SizesStayInsideTheWall) {
    const int shortWall = AddBoxZone(1.2, 4.0, 10.0, 0.0); // wall 0 is 1.2 m long
    // Inserting with the 1500 mm default width.
    const AddResult added = model().AddWindow(shortWall, 0);
    ASSERT_TRUE(added.added);
    insertWindow_ = true;
    Show(shortWall, 0, added.index);
    EXPECT_EQ(buffers_.EditWinWidth, 1199.0);
    EXPECT_EQ(editor_->WEdit.Text(), "1199");
    EXPECT_EQ(Informations(), std::vector<QString>{"Window Width can not be greater than Wall Length"});
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(shortWall, 0, added.index).Width, 1.199);
    EXPECT_FALSE(selection().ElementDeleted);
    EXPECT_EQ(statusClears_, 1); // the window tool's prompt
    editor_->FormClose();

    // Typing and picking on an existing window of that wall.
    insertWindow_ = false;
    messages_.clear();
    Show(shortWall, 0, added.index);
    // A typed size beyond the wall or the head height is refused: the box shows the size kept.
    editor_->WEdit.SetText("1300");
    EXPECT_EQ(buffers_.EditWinWidth, 1199.0);
    EXPECT_EQ(editor_->WEdit.Text(), "1199");
    EXPECT_EQ(editor_->WidthRG.ItemIndex(), -1);
    editor_->WidthRG.SetItemIndex(4); // 1800
    EXPECT_EQ(buffers_.EditWinWidth, 1199.0);
    editor_->HEdit.SetText("2200"); // above the head height of 2100
    EXPECT_EQ(buffers_.EditWinHeight, 1200.0);
    EXPECT_EQ(editor_->HEdit.Text(), "1200");
    editor_->HEdit.SetText("abc");
    EXPECT_EQ(buffers_.EditWinHeight, 1200.0);
    EXPECT_EQ(editor_->HEdit.Text(), "1200");
    EXPECT_EQ(Informations(),
              (std::vector<QString>{"Window Width can not be greater than Wall Width",
                                    "Window Width can not be greater than Wall Width",
                                    "Window Height can not be greater than Window Head Height",
                                    "'abc' is not a number. Type a whole number from 100 to 10000 mm."}));
    EXPECT_EQ(messages_.beeps, 4);
    // Cancel writes none of it.
    editor_->CancelSBClick();
    EXPECT_TRUE(selection().ElementDeleted);
    EXPECT_DOUBLE_EQ(Window(shortWall, 0, added.index).Width, 1.199);
    EXPECT_EQ(statusClears_, 2);
}

TEST_F(GlazingEditorTest, OKNeverStoresAHeadHeightBelowTheWindowOrAboveTheWall) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    // Typed below the 1200 mm window or above the 2400 mm wall, a head is refused when the typing ends.
    struct Typed {
        const char* head;
        const char* told;
    };
    for (const Typed& t : {Typed{"1000", "Window Height can not be greater than Window Head Height"},
                           Typed{"2401", "Window Head Height can not be greater than Wall Height"}}) {
        SCOPED_TRACE(t.head);
        messages_.clear();
        Show(zone_, 0, w);
        editor_->HHEdit.SetText(t.head);
        EXPECT_EQ(Informations(), std::vector<QString>{t.told});
        EXPECT_EQ(editor_->HHEdit.Text(), "2100");
        EXPECT_TRUE(editor_->OKSBClick());
        EXPECT_DOUBLE_EQ(Window(zone_, 0, w).HeadHeight, 2.1);
        editor_->FormClose();
    }
    // Held already (a house stored so), OK as Enter reaches it sets it at the wall, says which way it
    // went, and stays open.
    struct Held {
        double head; // m
        const char* told;
    };
    for (const Held held : {Held{1.0, "Window Head Height has been increased to Wall Height"},
                            Held{3.0, "Window Head Height has been lowered to Wall Height"}}) {
        SCOPED_TRACE(held.head);
        messages_.clear();
        Window(zone_, 0, w).HeadHeight = held.head;
        const TWindowRec before = Window(zone_, 0, w);
        Show(zone_, 0, w);
        EXPECT_FALSE(editor_->OKSBClick());
        EXPECT_EQ(Window(zone_, 0, w), before);
        EXPECT_EQ(Informations(), std::vector<QString>{held.told});
        EXPECT_EQ(editor_->HHEdit.Text(), "2400");
        EXPECT_TRUE(editor_->OKSBClick());
        EXPECT_DOUBLE_EQ(Window(zone_, 0, w).HeadHeight, 2.4);
        editor_->FormClose();
    }

    // A window taller than its wall is lowered first, then its head set at the wall.
    messages_.clear();
    Window(zone_, 0, w).Height = 2.6;
    Window(zone_, 0, w).HeadHeight = 2.1;
    Show(zone_, 0, w);
    EXPECT_FALSE(editor_->OKSBClick());
    EXPECT_FALSE(editor_->OKSBClick());
    EXPECT_TRUE(editor_->OKSBClick());
    EXPECT_EQ(Informations(), (std::vector<QString>{"Window Height can not be greater than Wall Height",
                                                    "Window Head Height has been increased to Wall Height"}));
    EXPECT_DOUBLE_EQ(Window(zone_, 0, w).Height, 2.4);
    EXPECT_DOUBLE_EQ(Window(zone_, 0, w).HeadHeight, 2.4);
}

// Sizes kept in metres are judged in whole millimetres: a head typed 2030 stands in a wall stored as
// 2.03 m (2029.9999999999998 mm in binary arithmetic).  A window inserted under a head above its wall
// has its head lowered to the wall at once, and told so.
TEST_F(GlazingEditorTest, AHeadAtTheWallsHeightStandsAndOneAboveItIsLoweredWhenPlaced) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 1.8);
    model().Walls(zone_, 0).ExtHeight = 2.03;
    Show(zone_, 0, w);
    editor_->HHEdit.SetText("2030");
    EXPECT_TRUE(Informations().empty());
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(zone_, 0, w).HeadHeight, 2.03);
    EXPECT_TRUE(Informations().empty());
    editor_->FormClose();

    // The level's default window has its head at 2100 mm, above the 2030 mm wall.
    const AddResult added = model().AddWindow(zone_, 2);
    ASSERT_TRUE(added.added);
    model().Walls(zone_, 2).ExtHeight = 2.03;
    Window(zone_, 2, added.index).Position = 2.5; // where the plan put it
    insertWindow_ = true;
    Show(zone_, 2, added.index);
    EXPECT_EQ(buffers_.EditWinHeadHeight, 2030.0);
    EXPECT_EQ(editor_->HHEdit.Text(), "2030");
    EXPECT_EQ(Informations(), std::vector<QString>{"Window Head Height has been lowered to Wall Height"});
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(zone_, 2, added.index).HeadHeight, 2.03);
    EXPECT_EQ(Informations().size(), 1u) << "told once";
}

// Windows side by side take no more than their wall's length: on a wall of 6 m with a door
// 2400 mm wide, a window takes at most the 3600 mm left.  The default window stands in no wall.
TEST_F(GlazingEditorTest, AWindowTakesOnlyTheLengthItsWallHasLeftBesideItsDoors) {
    const int wide = AddBoxZone(6.0, 5.0, 10.0, 0.0);
    AddDoor(wide, 0, 4.8, 2.4, 2.04);
    const int w = AddWindow(wide, 0, 1.5, 1.5, 1.2, 2.1);
    Show(wide, 0, w);
    const QString tooWide = "Window Width can not be greater than the 3600 mm Wall 1 has free in one stretch "
                            "beside its other doors "
                            "and windows";
    editor_->WEdit.SetText("6000");
    EXPECT_EQ(buffers_.EditWinWidth, 1500.0);
    EXPECT_EQ(editor_->WEdit.Text(), "1500");
    editor_->WEdit.SetText("3601");
    EXPECT_EQ(buffers_.EditWinWidth, 1500.0);
    EXPECT_EQ(Informations(), (std::vector<QString>{tooWide, tooWide}));
    editor_->WEdit.SetText("3600");
    EXPECT_EQ(buffers_.EditWinWidth, 3600.0);
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(wide, 0, w).Width, 3.6);
    editor_->FormClose();

    // The door grows afterwards (a house stored so): OK fits the window to the room left, and stays
    // open to show it.
    model().WallDoors(wide, 0, 1).Width = 3.0;
    model().WallDoors(wide, 0, 1).Position = 4.5; // to the wall's end
    messages_.clear();
    Show(wide, 0, w);
    EXPECT_FALSE(editor_->OKSBClick());
    EXPECT_EQ(buffers_.EditWinWidth, 3000.0);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Window Width can not be greater than the 3000 mm Wall 1 has free in one "
                                   "stretch beside its other doors and windows"});
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(wide, 0, w).Width, 3.0);
    editor_->FormClose();

    // A default window 4800 mm wide is the default, whatever the 4000 mm wall of its preview.
    model().DefaultsMode = true;
    messages_.clear();
    editor_->FormShow();
    editor_->WEdit.SetText("4800");
    EXPECT_EQ(buffers_.EditWinWidth, 4800.0);
    EXPECT_TRUE(Informations().empty());
    // The preview's wall widens to hold it: 4800 mm x 2400 mm at 20 px/m, on the paint box's middle.
    EXPECT_EQ(editor_->PaintBox1.Rects[0], (PreviewRect{212, 152, 96, 48, preview_colour::kYellow}));
    EXPECT_EQ(editor_->PaintBox1.Rects[1].Width, 96);
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_EQ(model().LevelDefaults(1).DefWinWidth, 4800.0);
}

// The wall: 4 m long with a window of 1500 mm from 1.25 to 2.75 m leaves 1250 mm free at
// either end and no stretch of 2500 mm, though 1500 and 2500 mm side by side are as long as the wall.
// Typed, inserted or pasted, a second window is held to the 1250 mm one stretch holds, and told why.
TEST_F(GlazingEditorTest, AWindowIsHeldToTheLongestStretchItsWallHasFree) {
    const int four = AddBoxZone(4.0, 3.0, 10.0, 0.0);
    AddWindow(four, 0, 2.0, 1.5, 1.2, 2.1);
    const QString tooWide = "Window Width can not be greater than the 1250 mm Wall 1 has free in one stretch "
                            "beside its other doors and windows";
    const int copied = AddWindow(four, 2, 2.0, 2.5, 1.2, 2.1); // the opposite wall, to copy
    Show(four, 2, copied);
    editor_->CopyButtonClick();
    editor_->FormClose();

    // Typed on a window of 1250 mm from 2.75 m to the end.
    const int typed = AddWindow(four, 0, 3.375, 1.25, 1.2, 2.1);
    Show(four, 0, typed);
    editor_->WEdit.SetText("2500");
    EXPECT_EQ(buffers_.EditWinWidth, 1250.0);
    EXPECT_EQ(editor_->WEdit.Text(), "1250");
    EXPECT_EQ(Informations(), std::vector<QString>{tooWide});
    // Pasted over it.
    messages_.clear();
    editor_->PasteButtonClick();
    EXPECT_EQ(buffers_.EditWinWidth, 1250.0);
    EXPECT_EQ(Informations(), std::vector<QString>{tooWide});
    editor_->CancelSBClick();
    editor_->FormClose();
    model().Walls(four, 0).WindowCount = 1;

    // Inserted with a default width of 2500 mm, clicked 3.8 m along the wall.
    model().LevelDefaults(1).DefWinWidth = 2500.0;
    const AddResult added = model().AddWindow(four, 0);
    ASSERT_TRUE(added.added);
    Window(four, 0, added.index).Position = 3.8;
    insertWindow_ = true;
    messages_.clear();
    Show(four, 0, added.index);
    EXPECT_EQ(buffers_.EditWinWidth, 1250.0);
    EXPECT_EQ(Informations(), std::vector<QString>{tooWide});
}

// An opening that would not stand where it was put is placed, on OK, at the nearest place of its wall
// that holds it, and the user is told where.  The 9 m wall: a window 2.6 m wide clicked at
// 8.5 m would reach 9.8 m; it stands with its far edge at the end, its centre at 7.7 m.  A window
// widened from 1000 to 2500 mm at 1.0 m would reach 0.25 m before the start: its centre goes to 1.25 m.
TEST_F(GlazingEditorTest, OKPlacesTheWindowWhereItStandsNearestToWhereItWas) {
    const int nine = AddBoxZone(9.0, 3.0, 10.0, 0.0);
    model().LevelDefaults(1).DefWinWidth = 2600.0;
    const AddResult added = model().AddWindow(nine, 0);
    ASSERT_TRUE(added.added);
    Window(nine, 0, added.index).Position = 8.5;
    insertWindow_ = true;
    Show(nine, 0, added.index);
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_DOUBLE_EQ(Window(nine, 0, added.index).Width, 2.6);
    EXPECT_NEAR(Window(nine, 0, added.index).Position, 7.7, 1e-12);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Window 1 has been placed 7.70 m from the start of Wall 1, the "
                                   "nearest place where it stands within the wall, clear of its "
                                   "other doors and windows."});
    editor_->FormClose();

    insertWindow_ = false;
    messages_.clear();
    const int widened = AddWindow(nine, 2, 1.0, 1.0, 1.2, 2.1);
    Show(nine, 2, widened);
    editor_->WEdit.SetText("2500");
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_NEAR(Window(nine, 2, widened).Position, 1.25, 1e-12);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Window 1 has been placed 1.25 m from the start of Wall 3, the "
                                   "nearest place where it stands within the wall, clear of its "
                                   "other doors and windows."});
    editor_->FormClose();

    // One that stands where it is keeps its place, untold.
    messages_.clear();
    Show(nine, 2, widened);
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_NEAR(Window(nine, 2, widened).Position, 1.25, 1e-12);
    EXPECT_TRUE(Informations().empty());
}

TEST_F(GlazingEditorTest, PagesFollowTheKindOfCode) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    Window(zone_, 0, w).ProductCode = "ZED-02-002a";
    Show(zone_, 0, w);
    GlazingEditor& e = *editor_;
    EXPECT_EQ(e.WindowNameEB, "ZED-02-002a");
    // A library product cannot be shown on "Generic".
    e.PageControl1Change(GlazingPage::Generic);
    EXPECT_EQ(e.PageIndex, GlazingPage::CustomWindows);
    EXPECT_TRUE(e.pbfindVisible);
    EXPECT_EQ(e.WindowNameEB, "ZED-02-002a");

    // The chooser picks a generic product: "Generic" then shows its glass and frame rows.
    e.ShowCustomWindows = [this] {
        buffers_.WindowProductIndex = 13;
        buffers_.CurrentWindowCode = "GGG-05-013a";
    };
    e.pbfindClick();
    EXPECT_EQ(buffers_.SavedWindowProductIndex, 61);
    EXPECT_EQ(e.WindowNameEB, "GGG-05-013a");
    e.PageControl1Change(GlazingPage::Generic);
    EXPECT_EQ(e.PageIndex, GlazingPage::Generic);
    EXPECT_FALSE(e.pbfindVisible);
    EXPECT_EQ(e.glasstable.RecNo(), 4);
    EXPECT_EQ(e.frametable.RecNo(), 1);
    // Another frame makes another generic code, which OK stores with the rows.
    e.frametable.MoveTo(2);
    EXPECT_EQ(e.WindowNameEB, "GGG-05-014a");
    ASSERT_TRUE(e.OKSBClick());
    const TWindowRec& stored = Window(zone_, 0, w);
    EXPECT_EQ(stored.ProductCode, "GGG-05-014a");
    EXPECT_EQ(stored.Glass, 4);
    EXPECT_EQ(stored.Frame, 2);
}

TEST_F(GlazingEditorTest, AGlassAndFramePairWithoutAProductIsRefused) {
    model().WindowProducts(6).ProductCode = "GONE-000000"; // "GGG-05-006a": glass 2 with frame 2
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    Show(zone_, 0, w);
    GlazingEditor& e = *editor_;
    e.PageControl1Change(GlazingPage::Generic);
    e.frametable.MoveTo(2);
    EXPECT_EQ(e.WindowNameEB, "GGG-05-002a");
    e.glasstable.MoveTo(2);
    EXPECT_EQ(Informations(),
              std::vector<QString>{QString::fromUtf8(glazing_text::kNoGenericProduct.data())});
    EXPECT_EQ(e.glasstable.RecNo(), 1);
    EXPECT_EQ(e.frametable.RecNo(), 2);
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_EQ(Window(zone_, 0, w).ProductCode, "GGG-05-002a");
    EXPECT_EQ(Window(zone_, 0, w).Glass, 1);
    EXPECT_EQ(Window(zone_, 0, w).Frame, 2);
}

TEST_F(GlazingEditorTest, TheMonthlyScheduleCountsOnlyForADeviceWithASchedule) {
    const int w = AddWindow(zone_, 0, 2.5, 1.5, 1.2, 2.1);
    Window(zone_, 0, w).MonthlyShading.fill(50);
    Show(zone_, 0, w);
    GlazingEditor& e = *editor_;
    EXPECT_FALSE(e.HorizShadSchedButtonVisible);
    EXPECT_TRUE(e.HorShadeCheckBox);
    ASSERT_TRUE(e.OKSBClick());
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Window(zone_, 0, w).MonthlyShading(m), 100);
    e.FormClose();

    Show(zone_, 0, w);
    EXPECT_FALSE(e.HorShadeCheckBox);
    e.shadingtable.MoveTo(2);
    EXPECT_TRUE(e.HorizShadSchedButtonVisible);
    EXPECT_EQ(e.ShadeLl, "");
    e.ShowSchedule = [](MonthlyPercent& months) { months(7) = 20; };
    e.HorizShadSchedButtonClick();
    EXPECT_TRUE(e.HorShadeCheckBox);
    e.ShowVerticalShading = [this] {
        buffers_.EditVertShading(1) = 0.3;
        buffers_.EditVertShading(3) = 0.1;
    };
    e.VertSButtonClick();
    EXPECT_TRUE(e.VertShadCB);
    ASSERT_TRUE(e.OKSBClick());
    const TWindowRec& stored = Window(zone_, 0, w);
    EXPECT_EQ(stored.Shading, 2);
    EXPECT_EQ(stored.MonthlyShading(7), 20);
    EXPECT_EQ(stored.MonthlyShading(6), 100);
    EXPECT_EQ(stored.VertShadeLeftWidth, 0.3);
    EXPECT_EQ(stored.VertShadeLeftOffset, 0.1);
    EXPECT_EQ(stored.VertShadeRightWidth, 0.0);
}

TEST_F(GlazingEditorTest, DefaultsModeEditsTheLevelsDefaultWindow) {
    model().DefaultsMode = true;
    TLevelDefaultRec& d = model().LevelDefaults(1);
    d.DefExtHeight = 2700.0;
    editor_->FormShow();
    GlazingEditor& e = *editor_;
    EXPECT_EQ(e.Caption, "Default Window");
    EXPECT_TRUE(e.ChangeAllToDefaultSBVisible);
    // A 4000 mm wall 2700 mm high: 80 x 54 px.
    EXPECT_EQ(e.PaintBox1.Rects[0], (PreviewRect{220, 146, 80, 54, preview_colour::kYellow}));
    e.WEdit.SetText("900");
    e.EAEdit.SetText("450");
    e.ShowVerticalShading = [this] { buffers_.EditVertShading(2) = 0.25; };
    e.VertSButtonClick();
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_EQ(d.DefWinWidth, 900.0);
    EXPECT_EQ(d.DefWin2ndEaves, 450.0);
    EXPECT_EQ(d.DefWinCode, "GGG-05-001a");
    EXPECT_EQ(d.DefVertShadeRightWidth, 0.25);
}

TEST_F(GlazingEditorTest, PasteLimitsTheCopiedWindowToTheWall) {
    const int big = AddWindow(zone_, 0, 2.5, 2.4, 1.8, 2.1);
    Window(zone_, 0, big).ProductCode = "KLW-06-101a";
    Show(zone_, 0, big);
    editor_->CopyButtonClick();
    editor_->FormClose();
    const int shortWall = AddBoxZone(1.2, 4.0, 10.0, 0.0);
    const int w = AddWindow(shortWall, 0, 0.6, 0.6, 0.6, 2.1);
    Show(shortWall, 0, w);
    EXPECT_TRUE(editor_->PasteButtonVisible);
    editor_->PasteButtonClick();
    EXPECT_EQ(buffers_.EditWinWidth, 1199.0);
    EXPECT_EQ(buffers_.EditWinHeight, 1800.0);
    EXPECT_EQ(editor_->WindowNameEB, "KLW-06-101a");
    ASSERT_TRUE(editor_->OKSBClick());
    EXPECT_EQ(Window(shortWall, 0, w).ProductCode, "KLW-06-101a");
    EXPECT_DOUBLE_EQ(Window(shortWall, 0, w).Width, 1.199);
}

} // namespace
