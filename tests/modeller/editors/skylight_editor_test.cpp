// The skylight editor's logic over the zone's list of skylights, the level default, the product codes,
// the figures and drawings by kind, and the slope.  Figures are worked by hand from the shipped
// skylight library's "GEN-04-001a" (glass U 5.798, frame U 2.6, glass fraction 0.8) and from the
// test's window product (skylight_fixture.h).
#include "skylight_fixture.h"

#include "modeller/model/product_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

namespace {

using namespace pelmora;
using editor_test::kTestWindowCode;

class SkylightEditorTest : public editor_test::SkylightTest {};

// Gives a skylight the glazing of the test's window product: the generic window (glass 4 with frame
// row 1), casement, 90 % openable, with heavy drapes (added R 0.15).
void GiveTheTestWindow(TSkylightRec& s) {
    s.Glass = 4;
    s.Style = 3;
    s.Furnishing = 4;
    s.WindowCode = kTestWindowCode;
}

TEST_F(SkylightEditorTest, InsertingSavesTheNewSkylightWithTheLevelDefaultsAtOnce) {
    AddSkylight(900.0, 900.0);
    AddSkylight(1200.0, 600.0);
    // The level's default names a skylight product that the default rows (1 and 1) do not build.
    TLevelDefaultRec& d = model().LevelDefaults(1);
    d.DefSkyCode = "ORL-08-601a";
    d.DefSkyWidth = 1500.0;
    d.DefShaftLength = 750;
    Open(true);
    SkylightEditor& e = *editor_;
    EXPECT_FALSE(selection().InsertSkylightMode);
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 3);
    EXPECT_EQ(e.CurrentSkylight, 3);
    EXPECT_EQ(e.Caption, "Skylight 3 for Zone 1");
    EXPECT_EQ(e.NumberButtonCount(), 3);
    EXPECT_FALSE(e.CancelSBVisible);
    const TSkylightRec& s = model().ZoneSkylights(zone_, 3);
    EXPECT_EQ(s.Width, 1500.0);
    EXPECT_EQ(s.Height, 600.0);
    EXPECT_EQ(s.Slope, 22.0);
    EXPECT_EQ(s.ShaftLength, 750);
    EXPECT_EQ(s.ShaftReflectance, 50);
    EXPECT_EQ(s.ShaftR, 0.5);
    EXPECT_EQ(s.ProductCode, "ORL-08-601a");
    EXPECT_EQ(s.WindowCode, "GGG-05-001a");
    // Escape drops what was typed since, and keeps the new skylight.
    e.WEdit.SetText("2400");
    Cancel();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 3);
    EXPECT_EQ(model().ZoneSkylights(zone_, 3).Width, 1500.0);
    EXPECT_EQ(statusClears_, 1);
}

// A skylight inserted on the factory defaults shows the frame it is simulated with: the card writer
// takes the library product of the stored code, and the shipped frames are aluminium (U 9.0) in row
// 1 and timber (U 2.6) in row 2.
TEST_F(SkylightEditorTest, ANewSkylightShowsTheFrameItIsSimulatedWith) {
    Open(true);
    ASSERT_EQ(model().Zones(zone_).SkylightCount, 1);
    const TSkylightRec& s = model().ZoneSkylights(zone_, 1);
    EXPECT_EQ(editor_->SkyFrameTable.Text("Material Description"), "Timber skylight frame");
    EXPECT_EQ(s.SkyFrame, editor_->SkyFrameTable.RecNo());
    const int product = SkylightProductIndexOf(model(), s.ProductCode);
    ASSERT_GE(product, 1) << s.ProductCode;
    EXPECT_EQ(model().SkylightProducts(product).FrameU, 2.6);
    Ok();
    const TSkylightRec& saved = model().ZoneSkylights(zone_, 1);
    EXPECT_EQ(saved.SkyFrame, 2);
    EXPECT_EQ(model().SkylightProducts(SkylightProductIndexOf(model(), saved.ProductCode)).FrameU, 2.6);
}

// Level defaults stored before the factory frame followed the factory code (both samples hold them)
// pair frame row 1, aluminium, with "GEN-04-001a", the code of type row 1 in frame row 2, timber.  A
// skylight made from them, in a zone or as the default, shows the aluminium frame: its code is the
// one of that pair, "GEN-04-006a", whose product has the aluminium frame's U of 9.0.
TEST_F(SkylightEditorTest, ASkylightFromDefaultsStoredWithAnotherFrameTakesTheCodeOfTheFrameShown) {
    for (const bool defaultsMode : {false, true}) {
        SCOPED_TRACE(defaultsMode ? "the level default" : "a new skylight");
        TLevelDefaultRec& d = model().LevelDefaults(1);
        d.DefSkyProduct = 1;
        d.DefSkyFrame = 1;
        d.DefSkyCode = "GEN-04-001a";
        model().DefaultsMode = defaultsMode;
        Open(!defaultsMode);
        EXPECT_EQ(editor_->SkyFrameTable.Text("Material Description"), "Aluminium skylight frame");
        EXPECT_EQ(editor_->Figures.NameEB, "GEN-04-006a");
        Ok();
        const std::string saved = defaultsMode ? d.DefSkyCode : model().ZoneSkylights(zone_, 1).ProductCode;
        EXPECT_EQ(saved, "GEN-04-006a");
        const int product = SkylightProductIndexOf(model(), saved);
        ASSERT_GE(product, 1) << saved;
        EXPECT_EQ(model().SkylightProducts(product).FrameU, 9.0);
    }
}

TEST_F(SkylightEditorTest, InsertingIntoAFullZoneShowsSkylightOneAndTheMessage) {
    for (int i = 0; i < 6; ++i) AddSkylight(600.0 + 300.0 * i, 600.0);
    Open(true);
    EXPECT_EQ(messages_.informations(), std::vector<QString>{"Only 6 skylights can be modelled"});
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 6);
    EXPECT_EQ(editor_->CurrentSkylight, 1);
    EXPECT_EQ(editor_->Caption, "Skylight 1 for Zone 1");
    EXPECT_EQ(editor_->WEdit.Text(), "600");
    // "+" at the limit only says so.
    messages_.clear();
    editor_->SBAddClick();
    EXPECT_EQ(messages_.informations(), std::vector<QString>{"Only 6 skylights can be modelled"});
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 6);
}

// A new skylight takes the level's default size (600 x 600 mm): where what the ceiling still holds
// is less, neither "+" nor the skylight tool adds it, and the message says what it would cover.
TEST_F(SkylightEditorTest, ASkylightTheCeilingCannotHoldIsNeverAdded) {
    AddSkylight(4800.0, 4100.0); // 19.68 of the zone's 20 m2
    const QString tooLarge =
        "The skylights of Zone 1 would cover 20.04 m², more than its ceiling of 20.00 m².";
    Open();
    editor_->SBAddClick();
    EXPECT_EQ(messages_.informations(), std::vector<QString>{tooLarge});
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 1);
    EXPECT_EQ(editor_->CurrentSkylight, 1);
    EXPECT_EQ(editor_->WEdit.Text(), "4800");
    Ok();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 1);

    messages_.clear();
    Open(true);
    EXPECT_EQ(messages_.informations(), std::vector<QString>{tooLarge});
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 1);
    EXPECT_EQ(editor_->CurrentSkylight, 1);
    EXPECT_EQ(editor_->Caption, "Skylight 1 for Zone 1");
    Ok();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 1);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Width, 4800.0);

    // Where it fits, it is added without a word, whatever the skylight shown before measured.
    model().ZoneSkylights(zone_, 1).Width = 3000.0; // 12.30 m2
    messages_.clear();
    Open();
    editor_->SBAddClick();
    EXPECT_TRUE(messages_.informations().empty());
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 2);
    EXPECT_EQ(editor_->WEdit.Text(), "600");
}

// A skylight stands only where a roof is over its zone: in the 5 m x 4 m zone wholly under a zone of
// the level above, or under another apartment, neither the skylight tool nor "+" adds one (a
// clerestory window of the level's default neither), and a skylight stored there may be deleted.
TEST_F(SkylightEditorTest, NoSkylightIsAddedWhereNoRoofIsOverTheZone) {
    const QString covered =
        "Zone 1 has no roof over it: the level above covers the zone. A skylight stands only under a roof.";
    const QString apartment = "Zone 1 has no roof over it: another apartment is above the zone. A skylight "
                              "stands only under a roof.";
    struct Case {
        const char* what;
        bool upper;
        int roofSpace;
        bool clerestory;
        QString refusal;
    };
    const Case cases[] = {
        {"a skylight under another apartment", false, 4, false, apartment},
        {"a skylight under the level above", true, 0, false, covered},
        {"a clerestory window under the level above", true, 0, true, covered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model().ZoneCount = 0;
        model().LevelCount = 1;
        zone_ = AddBoxZone(5.0, 4.0);
        if (c.upper) AddUpperZone(5.0, 4.0);
        model().ZoneCeilings(zone_).RoofSpace = c.roofSpace;
        model().LevelDefaults(1).DefClerestory = c.clerestory;
        messages_.clear();
        Open(true);
        EXPECT_EQ(messages_.informations(), std::vector<QString>{c.refusal});
        EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
        editor_->SBAddClick();
        EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
        Ok();
        EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
    }
    // A skylight stored before the zone above was drawn is shown, refuses a new size, and is deleted.
    AddSkylight(600.0, 600.0);
    messages_.clear();
    Open();
    editor_->WEdit.SetText("900");
    EXPECT_EQ(messages_.informations(), std::vector<QString>{covered});
    EXPECT_EQ(editor_->WEdit.Text(), "600");
    editor_->SBDeleteClick();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
}

// The skylights are judged against the ceiling the engine gets, under the zone's own roof: the 5 m x
// 4 m zone half under a zone of the level above keeps 10 m2 of ceiling; a ceiling that is the roof at
// 30 degrees is 20 / cos 30 = 23.09 m2, of which skylights must leave some roof.
TEST_F(SkylightEditorTest, SkylightsFitTheCeilingUnderTheZonesOwnRoof) {
    AddUpperZone(5.0, 2.0);
    AddSkylight(600.0, 600.0);
    Open();
    SkylightEditor& e = *editor_;
    e.WEdit.SetText("5000");
    e.HEdit.SetText("2200");
    EXPECT_EQ(messages_.informations(),
              std::vector<QString>{"The skylights of Zone 1 would cover 11.00 m², more than its ceiling of "
                                   "10.00 m²."});
    EXPECT_EQ(e.HEdit.Text(), "600");
    messages_.clear();
    e.HEdit.SetText("2000"); // 10 m2, as much as the ceiling
    EXPECT_TRUE(messages_.informations().empty());
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Height, 2000.0);

    // Without the zone above, the ceiling is the roof of 30 degrees.
    model().ZoneCount = 1;
    model().LevelCount = 1;
    model().ZoneCeilings(zone_).RoofSpace = 3;
    model().ZoneRoofs(zone_).Slope = 30.0;
    Open();
    e.HEdit.SetText("4400"); // 22 m2
    EXPECT_TRUE(messages_.informations().empty());
    EXPECT_EQ(e.HEdit.Text(), "4400");
    e.HEdit.SetText("4618"); // 23.09 m2: no roof would be left
    EXPECT_EQ(messages_.informations(),
              std::vector<QString>{"The skylights of Zone 1 would cover 23.09 m² and leave none of its roof "
                                   "of 23.09 m²."});
    EXPECT_EQ(e.HEdit.Text(), "4400");
}

// A size typed is judged by every check the simulate command makes, the roof over the roof space
// included, as the card writer writes it: under a hip roof at 30 degrees the 5 m x 4 m zone's ceiling,
// raked alike, is 20 / cos 30 = 23.094 m2 and so is the roof, which a skylight of 5000 x 4618 mm
// (23.09 m2) would leave less than a hundredth of a square metre.  One of 5000 x 4616 mm leaves 0.014.
TEST_F(SkylightEditorTest, ASizeThatLeavesTheRoofSpaceNoRoofIsRefusedAsTyped) {
    model().ZoneRoofs(zone_).Slope = 30.0;
    model().ZoneCeilings(zone_).Slope = 30.0;
    AddSkylight(600.0, 600.0);
    Open();
    SkylightEditor& e = *editor_;
    e.WEdit.SetText("5000");
    e.HEdit.SetText("4618");
    EXPECT_EQ(
        messages_.informations(),
        std::vector<QString>{"Nothing was changed: Skylight 1 of zone 1 leaves its roof space no roof: the "
                             "skylights under it cover 23.09 m² of its roof of 23.09 m². Make the skylight "
                             "smaller, or delete it, in the skylight editor."});
    EXPECT_EQ(e.HEdit.Text(), "600");
    messages_.clear();
    e.HEdit.SetText("4616");
    EXPECT_TRUE(messages_.informations().empty());
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Height, 4616.0);
}

TEST_F(SkylightEditorTest, AZoneWithoutSkylightsShowsTheDefaultAndOKWritesNothing) {
    const std::vector<std::string> before = HouseFileLines();
    Open();
    EXPECT_EQ(editor_->Caption, "No Skylights for Zone 1");
    EXPECT_EQ(editor_->CurrentSkylight, 0);
    EXPECT_EQ(editor_->NumberButtonCount(), 0);
    EXPECT_EQ(editor_->WEdit.Text(), "600");
    editor_->WEdit.SetText("900");
    Ok();
    EXPECT_EQ(HouseFileLines(), before);
    EXPECT_EQ(statusClears_, 1);
    // Deleting with no skylight only beeps.
    Open();
    editor_->SBDeleteClick();
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
}

TEST_F(SkylightEditorTest, SwitchingAndAddingSaveTheSkylightShown) {
    AddSkylight(900.0, 900.0);
    AddSkylight(1200.0, 600.0);
    Open();
    SkylightEditor& e = *editor_;
    e.WEdit.SetText("2100");
    e.DiffuserCBClick(true);
    e.LengthSEChange(2000);
    e.NumberButtonClick(2);
    const TSkylightRec& first = model().ZoneSkylights(zone_, 1);
    EXPECT_EQ(first.Width, 2100.0);
    EXPECT_TRUE(first.Diffuser);
    EXPECT_EQ(first.ShaftLength, 2000);
    EXPECT_EQ(e.Caption, "Skylight 2 for Zone 1");
    EXPECT_EQ(e.WEdit.Text(), "1200");
    EXPECT_EQ(e.WidthRG.ItemIndex(), 2);
    EXPECT_FALSE(e.DiffuserCB);
    // "+" saves skylight 2 first and adds skylight 3 with the level default.
    e.HEdit.SetText("1500");
    e.SBAddClick();
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).Height, 1500.0);
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 3);
    EXPECT_EQ(e.Caption, "Skylight 3 for Zone 1");
    EXPECT_EQ(model().ZoneSkylights(zone_, 3).Width, 600.0);
    // OK writes the skylight shown.
    e.AngleEdit.SetText("40");
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 3).Slope, 40.0);
}

TEST_F(SkylightEditorTest, DeletingMovesTheLaterSkylightsUpAndShowsSkylightOne) {
    for (int i = 1; i <= 4; ++i) {
        AddSkylight(300.0 * (i + 1), 600.0);
        model().ZoneSkylights(zone_, i).SkyAzimuth = 10.0 * i;
    }
    Open();
    SkylightEditor& e = *editor_;
    e.NumberButtonClick(2);
    e.WEdit.SetText("2700"); // typed for the skylight being deleted: not saved
    e.SBDeleteClick();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 3);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Width, 600.0);
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).Width, 1200.0);
    EXPECT_EQ(model().ZoneSkylights(zone_, 3).Width, 1500.0);
    // The azimuths belong to the places, not to the skylights.
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).SkyAzimuth, 20.0);
    EXPECT_EQ(e.CurrentSkylight, 1);
    EXPECT_EQ(e.Caption, "Skylight 1 for Zone 1");
    for (int i = 0; i < 3; ++i) e.SBDeleteClick();
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
    EXPECT_EQ(e.Caption, "No Skylights for Zone 1");
}

TEST_F(SkylightEditorTest, DefaultsModeEditsTheLevelDefaultAndCancelDropsIt) {
    model().DefaultsMode = true;
    const TLevelDefaultRec before = model().LevelDefaults(1);
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_EQ(e.Caption, "Default Skylight");
    EXPECT_FALSE(e.NumPanelVisible);
    EXPECT_FALSE(e.OrientPanelVisible);
    EXPECT_TRUE(e.CancelSBVisible);
    EXPECT_TRUE(e.ResetButtonVisible);
    EXPECT_TRUE(e.ChangeAllToDefaultSBVisible);
    EXPECT_FALSE(e.ZoneColourPanelVisible);
    e.WEdit.SetText("1800");
    e.ReflSEChange(80);
    e.RscrollChange(25);
    // What the defaults warning dialog would take, without storing it.
    const std::optional<ShownDefaults> shown = e.ShownDefaultValues();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->values.DefSkyWidth, 1800.0);
    EXPECT_EQ(shown->values.DefShaftReflectance, 80);
    EXPECT_EQ(shown->values.DefShaftR, 2.5);
    EXPECT_EQ(model().LevelDefaults(1), before);
    Cancel();
    EXPECT_EQ(model().LevelDefaults(1), before);

    Open();
    EXPECT_EQ(e.WEdit.Text(), "600");
    e.WEdit.SetText("1800");
    e.RoofWindowCBClick(true);
    Ok();
    EXPECT_EQ(model().LevelDefaults(1).DefSkyWidth, 1800.0);
    EXPECT_TRUE(model().LevelDefaults(1).DefClerestory);
    EXPECT_EQ(model().Zones(zone_).SkylightCount, 0);
}

TEST_F(SkylightEditorTest, TheFiguresAndTheDrawingFollowTheKind) {
    AddSkylight(600.0, 600.0);
    TSkylightRec& s = model().ZoneSkylights(zone_, 1);
    GiveTheTestWindow(s);
    Open();
    SkylightEditor& e = *editor_;
    // U = 5.798 x 0.8 + 2.6 x 0.2 = 5.1584: Rt = 0.1939, UA = 5.1584 x 0.36 = 1.857.
    EXPECT_EQ(e.Figures.AreaLabel, "     Area  0.36 m²");
    EXPECT_EQ(e.Figures.NameEB, "GEN-04-001a");
    EXPECT_EQ(e.Figures.RtLabel, "Rt                  0.19");
    EXPECT_EQ(e.Figures.UALabel, "UA                 1.86");
    EXPECT_EQ(e.Figures.RgLabel, "Rglass            0.17");
    EXPECT_EQ(e.Figures.RfLabel, "Rframe            0.38");
    EXPECT_EQ(e.Figures.RfurnLl, "Rfurn = 0.15");
    EXPECT_DOUBLE_EQ(buffers_.SkylightArea, 0.36);
    // A 600 mm square is 12 px at 20 px/m, blue in the middle of the 300 x 180 box.
    ASSERT_EQ(e.PaintBox1.Rects.size(), 1u);
    EXPECT_EQ(e.PaintBox1.Rects[0], (PreviewRect{144, 84, 12, 12, preview_colour::kBlue}));
    EXPECT_TRUE(e.ShaftPanelVisible);
    EXPECT_FALSE(e.PageControl1Visible);

    e.RoofWindowCBClick(true);
    e.HEdit.SetText("900");
    e.WEdit.SetText("1200");
    EXPECT_TRUE(e.PageControl1Visible);
    EXPECT_TRUE(e.DimPanelVisible);
    EXPECT_FALSE(e.ShaftPanelVisible);
    EXPECT_FALSE(e.PanelTiltVisible);
    EXPECT_TRUE(e.pbfindVisible);
    EXPECT_EQ(e.ActivePage, SkylightEditor::Page::Custom);
    // The test's window: U 4.8, Rt = 1 / 4.8 + 0.15 = 0.3583, UA = 1.08 / 0.3583 = 3.01.
    EXPECT_EQ(e.Figures.WindowNameEB, kTestWindowCode);
    EXPECT_EQ(e.Figures.BrandEB, "Test Maker");
    EXPECT_EQ(e.Figures.GrossWallAreaLabel, "Gross Wall A  6.00 m²");
    EXPECT_EQ(e.Figures.NettWallAreaLabel, "Net Wall A    4.92 m²");
    EXPECT_EQ(e.Figures.AreaLabel, "Window A      1.08 m²");
    EXPECT_EQ(e.Figures.RtLabel, "Rt                  0.36");
    EXPECT_EQ(e.Figures.UALabel, "UA                 3.01");
    EXPECT_EQ(e.Figures.SHGCLabel, "SHGC             0.46");
    EXPECT_EQ(e.Figures.OpeningLl, "Opening 90%");
    // The 3 m x 2 m wall (60 x 40 px) on the bottom edge and the 24 x 18 px window at its top.
    ASSERT_EQ(e.PaintBox1.Rects.size(), 2u);
    EXPECT_EQ(e.PaintBox1.Rects[0], (PreviewRect{120, 140, 60, 40, preview_colour::kYellow}));
    EXPECT_EQ(e.PaintBox1.Rects[1], (PreviewRect{138, 140, 24, 18, preview_colour::kBlue}));
    Ok();
    EXPECT_TRUE(model().ZoneSkylights(zone_, 1).Clerestory);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).WindowCode, kTestWindowCode);
}

// Picking the clerestory window's size from the presets shows the figures of that size: the
// window's area and UA as well as the wall's areas.
TEST_F(SkylightEditorTest, EveryClerestoryFigureFollowsAPresetSize) {
    AddSkylight(600.0, 600.0);
    TSkylightRec& s = model().ZoneSkylights(zone_, 1);
    s.Clerestory = true;
    s.ClereWallWidth = 3000.0;
    s.ClereWallHeight = 2000.0;
    GiveTheTestWindow(s);
    Open();
    SkylightEditor& e = *editor_;
    // U 4.8, Rt = 1 / 4.8 + 0.15 = 0.3583: UA = 0.36 / 0.3583 = 1.00.
    EXPECT_EQ(e.Figures.AreaLabel, "Window A      0.36 m²");
    EXPECT_EQ(e.Figures.UALabel, "UA                 1.00");
    e.HeightRG.SetItemIndex(2); // 1200
    e.WidthRG.SetItemIndex(1);  // 900
    EXPECT_EQ(buffers_.EditSkyHeight, 1200.0);
    EXPECT_EQ(buffers_.EditSkyWidth, 900.0);
    // 1.08 m2: UA = 1.08 / 0.3583 = 3.01.
    EXPECT_EQ(e.Figures.AreaLabel, "Window A      1.08 m²");
    EXPECT_EQ(e.Figures.UALabel, "UA                 3.01");
    EXPECT_EQ(e.Figures.RtLabel, "Rt                  0.36");
    EXPECT_EQ(e.Figures.GrossWallAreaLabel, "Gross Wall A  6.00 m²");
    EXPECT_EQ(e.Figures.NettWallAreaLabel, "Net Wall A    4.92 m²");
    EXPECT_EQ(e.TotalAreaLabel, "1.08 m²");
}

// A skylight or clerestory window of any size shows the area it runs and the figures of that area: a
// clerestory window its height and width as its card carries them (1205 x 1205 mm runs 1.21 x 1.21 =
// 1.4641 m2), a skylight its area as its card carries it (1.452025 m2 runs 1.45).  The clerestory
// window has the test's product with heavy drapes, Rt = 1 / 4.8 + 0.15 = 0.3583, in a wall of 3 m x 2 m;
// the skylight GEN-04-001a, U 5.1584.
TEST_F(SkylightEditorTest, ASizeOffTheGridShowsTheAreaItRuns) {
    const struct {
        bool clerestory;
        const char* height;
        const char* width;
        const char* area;
        const char* ua;
        const char* netWall; // the clerestory window's wall less the window
        const char* total;   // the zone's skylights
    } cases[] = {
        // 1.4641 / 0.3583 = 4.086; 6 - 1.4641 = 4.5359.
        {true, "1205", "1205", "Window A      1.46 m²", "UA                 4.09", "Net Wall A    4.54 m²",
         "1.46 m²"},
        // 1.21 x 1.20 = 1.452: 1.452 / 0.3583 = 4.052; 6 - 1.452 = 4.548.
        {true, "1206", "1204", "Window A      1.45 m²", "UA                 4.05", "Net Wall A    4.55 m²",
         "1.45 m²"},
        // 2.16 / 0.3583 = 6.028.
        {true, "1800", "1200", "Window A      2.16 m²", "UA                 6.03", "Net Wall A    3.84 m²",
         "2.16 m²"},
        // 5.1584 x 1.45 = 7.480 (its size alone gave 7.490).
        {false, "1205", "1205", "     Area  1.45 m²", "UA                 7.48", "", "1.45 m²"},
        // 5.1584 x 2.16 = 11.142.
        {false, "1800", "1200", "     Area  2.16 m²", "UA                 11.14", "", "2.16 m²"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " x " + c.width + (c.clerestory ? " clerestory" : " skylight"));
        model().Zones(zone_).SkylightCount = 0;
        AddSkylight(600.0, 600.0);
        TSkylightRec& s = model().ZoneSkylights(zone_, 1);
        s.Clerestory = c.clerestory;
        s.ClereWallWidth = 3000.0;
        s.ClereWallHeight = 2000.0;
        GiveTheTestWindow(s);
        Open();
        SkylightEditor& e = *editor_;
        e.HEdit.SetText(c.height);
        e.WEdit.SetText(c.width);
        EXPECT_TRUE(messages_.informations().empty());
        EXPECT_EQ(e.Figures.AreaLabel, c.area);
        EXPECT_EQ(e.Figures.UALabel, c.ua);
        if (c.clerestory) {
            EXPECT_EQ(e.Figures.NettWallAreaLabel, c.netWall);
        }
        EXPECT_EQ(e.TotalAreaLabel, c.total);
        Ok();
    }
}

TEST_F(SkylightEditorTest, AClerestoryWindowIsNeverLargerThanItsWall) {
    const QString tooHigh = "Window height can not be greater than wall height.";
    const QString tooWide = "Window width can not be greater than wall width.";
    AddSkylight(600.0, 600.0);
    model().ZoneSkylights(zone_, 1).Clerestory = true;
    model().ZoneSkylights(zone_, 1).ClereWallHeight = 1000.0;
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_TRUE(messages_.informations().empty());
    // A window typed or picked larger than its wall is refused, as the message says: the window and
    // the wall stay as they were.
    e.HEdit.SetText("1200");
    e.HeightRG.SetItemIndex(2); // 1200
    e.WEdit.SetText("3600");
    EXPECT_EQ(messages_.informations(), (std::vector<QString>{tooHigh, tooHigh, tooWide}));
    EXPECT_EQ(buffers_.EditSkyHeight, 600.0);
    EXPECT_EQ(e.HEdit.Text(), "600");
    EXPECT_EQ(e.HeightRG.ItemIndex(), 0);
    EXPECT_EQ(e.EditClereWallHeight, 1000.0);
    EXPECT_EQ(e.WHEdit.Text(), "1000");
    // So is a wall typed lower than its window, and a wall box that is not a number.
    e.WHEdit.SetText("500");
    e.WWEdit.SetText("4x");
    EXPECT_EQ(messages_.informations().size(), 5u);
    EXPECT_EQ(e.WHEdit.Text(), "1000");
    EXPECT_EQ(e.EditClereWallWidth, 3000.0);
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).ClereWallHeight, 1000.0);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Height, 600.0);
    // A wall stored lower than its window is raised to it when it is shown, and told so.
    model().ZoneSkylights(zone_, 1).ClereWallHeight = 500.0;
    messages_.clear();
    Open();
    EXPECT_EQ(messages_.informations(),
              std::vector<QString>{"Wall height has been increased to Window height."});
    EXPECT_EQ(editor_->WHEdit.Text(), "600");
}

TEST_F(SkylightEditorTest, TheTotalAreaCountsTheSkylightBeingEditedAsTyped) {
    AddSkylight(1000.0, 1000.0);
    AddSkylight(1000.0, 1000.0);
    Open();
    EXPECT_EQ(editor_->TotalAreaLabel, "2.00 m²");
    editor_->WEdit.SetText("2000");
    EXPECT_EQ(editor_->TotalAreaLabel, "3.00 m²");
    editor_->WEdit.SetText("abc"); // refused: the box shows the width that stays
    EXPECT_EQ(editor_->WEdit.Text(), "2000");
    EXPECT_EQ(buffers_.EditSkyWidth, 2000.0);
    EXPECT_EQ(messages_.beeps, 1);
}

TEST_F(SkylightEditorTest, TheTablesBuildGenericCodesAndTheGenericPageMovesThem) {
    AddSkylight(600.0, 600.0);
    Open();
    SkylightEditor& e = *editor_;
    e.materialstable.MoveTo(3); // in frame row 2
    EXPECT_EQ(buffers_.CurrentSkylightCode, "GEN-04-003a");
    EXPECT_EQ(e.Figures.NameEB, "GEN-04-003a");
    e.SkyFrameTable.MoveTo(1);
    EXPECT_EQ(buffers_.CurrentSkylightCode, "GEN-04-008a");

    e.RoofWindowCBClick(true);
    buffers_.CurrentWindowCode = "GGGxxxxx07y";
    e.PageControl1Change(SkylightEditor::Page::Generic);
    EXPECT_EQ(e.glasstable.RecNo(), 2);
    EXPECT_EQ(e.frametable.RecNo(), 3);
    EXPECT_EQ(buffers_.CurrentWindowCode, "GGG-05-007a");
    EXPECT_EQ(e.ActivePage, SkylightEditor::Page::Generic);
    EXPECT_FALSE(e.pbfindVisible);
    // A library product cannot be shown on the generic page.
    buffers_.CurrentWindowCode = "KLW-06-101a";
    e.PageControl1Change(SkylightEditor::Page::Generic);
    EXPECT_EQ(e.ActivePage, SkylightEditor::Page::Custom);
    EXPECT_TRUE(e.pbfindVisible);
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).ProductCode, "GEN-04-008a");
}

// "Display Details" of a clerestory window opens the custom window chooser on the window's own
// product, and the product chosen there becomes the window's.
TEST_F(SkylightEditorTest, TheChooserStartsOnTheClerestoryProductAndItsChoiceIsTaken) {
    AddSkylight(600.0, 600.0, "ORL-08-601a", "KLW-06-101a");
    model().ZoneSkylights(zone_, 1).Clerestory = true;
    Open();
    SkylightEditor& e = *editor_;
    const int shown = e.WindowProductIndex;
    ASSERT_GE(shown, 1);
    buffers_.WindowProductIndex = shown == 1 ? 2 : 1; // the window editor's last product
    int startedOn = 0;
    e.CustWinForm = [&] {
        startedOn = buffers_.WindowProductIndex;
        buffers_.CurrentWindowCode = kTestWindowCode;
    };
    e.pbfindClick();
    EXPECT_EQ(startedOn, shown);
    EXPECT_EQ(e.WindowProductIndex, WindowProductIndexOf(model(), kTestWindowCode));
    EXPECT_EQ(e.Figures.WindowNameEB, kTestWindowCode);
}

TEST_F(SkylightEditorTest, SavingKeepsTheProductCodeOfTheKindNotShown) {
    // A roof skylight that once was a clerestory window of a library product, and a clerestory
    // window with a skylight product: neither code is rebuilt from the rows of the hidden tables.
    AddSkylight(600.0, 600.0, "ORL-08-601a", "KLW-06-101a");
    AddSkylight(600.0, 600.0, "ORL-08-602a", kTestWindowCode);
    model().ZoneSkylights(zone_, 2).Clerestory = true;
    Open();
    editor_->NumberButtonClick(2);
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).WindowCode, "KLW-06-101a");
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).ProductCode, "ORL-08-601a");
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).ProductCode, "ORL-08-602a");
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).WindowCode, kTestWindowCode);
}

TEST_F(SkylightEditorTest, TheSlopeIsTypedOrDraggedAndStaysWithinZeroAndNinety) {
    AddSkylight(600.0, 600.0);
    model().ZoneSkylights(zone_, 1).Slope = 22.0;
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_EQ(e.AngleEdit.Text(), "22");
    EXPECT_EQ(e.PaintBoxTilt.TiltPoint, (PixelPoint{93, 83}));
    EXPECT_TRUE(e.PaintBoxTilt.Drawn);
    // A slope beyond 0..90 or a text that is not a number is refused, and the slope stays.
    for (const char* refused : {"95", "x", "-3"}) {
        e.AngleEdit.SetText(refused);
        EXPECT_EQ(buffers_.EditSlope, 22.0) << refused;
        EXPECT_EQ(e.AngleEdit.Text(), "22") << refused;
    }
    EXPECT_EQ(messages_.beeps, 3);
    e.AngleEdit.SetText("90");
    EXPECT_EQ(buffers_.EditSlope, 90.0);
    EXPECT_EQ(e.PaintBoxTilt.TiltPoint, (PixelPoint{0, 20}));
    e.AngleEdit.SetText("30");
    // A press away from the line's end does not drag; one within 30 px of TiltPoint does.
    e.PaintBoxTiltMouseDown(10, 120);
    e.PaintBoxTiltMouseMove(50, 70);
    EXPECT_EQ(buffers_.EditSlope, 30.0);
    const PixelPoint end = e.PaintBoxTilt.TiltPoint;
    e.PaintBoxTiltMouseDown(end.X + 20, end.Y - 20);
    e.PaintBoxTiltMouseMove(50, 70);
    EXPECT_EQ(buffers_.EditSlope, 45.0);
    EXPECT_EQ(e.AngleEdit.Text(), "45");
    // Below the horizontal the slope ends at 0.0001, shown as 0.
    e.PaintBoxTiltMouseMove(80, 140);
    EXPECT_EQ(buffers_.EditSlope, 0.0001);
    EXPECT_EQ(e.AngleEdit.Text(), "0");
    e.PaintBoxTiltMouseUp();
    e.PaintBoxTiltMouseMove(50, 70);
    EXPECT_EQ(buffers_.EditSlope, 0.0001);
}

TEST_F(SkylightEditorTest, OrientationShowsTrueBearingsAndIsSaved) {
    AddSkylight(600.0, 600.0);
    model().NorthAngle = 30.0 * std::numbers::pi / 180.0;
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_EQ(e.OrientationCaptions[0], "330°");
    EXPECT_EQ(e.OrientationCaptions[1], "15°");
    EXPECT_EQ(e.OrientationDown, 0);
    e.OrientationButtonClick(3);
    EXPECT_EQ(e.OrientationDown, 3);
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Orientation, 3);
}

TEST_F(SkylightEditorTest, CopyAndPasteCarryEverythingButSaveNothing) {
    AddSkylight(600.0, 600.0);
    AddSkylight(900.0, 900.0);
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_FALSE(e.PasteButtonVisible);
    e.WEdit.SetText("2400");
    e.RoofWindowCBClick(true);
    e.ReflSEChange(90);
    e.CopyButtonClick();
    EXPECT_TRUE(e.PasteButtonVisible);
    e.NumberButtonClick(2);
    EXPECT_FALSE(e.RoofWindowCB);
    e.PasteButtonClick();
    EXPECT_TRUE(e.RoofWindowCB);
    EXPECT_TRUE(e.PageControl1Visible);
    EXPECT_EQ(e.WEdit.Text(), "2400");
    EXPECT_EQ(e.ReflSE, 90);
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).Width, 900.0);
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).Width, 2400.0);
    EXPECT_TRUE(model().ZoneSkylights(zone_, 2).Clerestory);
    EXPECT_EQ(model().ZoneSkylights(zone_, 2).ShaftReflectance, 90);
}

TEST_F(SkylightEditorTest, AnEmptySkylightLibraryShowsBlankFiguresAndKeepsTheStoredCode) {
    std::ofstream(root_ / "Data/WindowData/VORTskylights.txt", std::ios::trunc);
    AddSkylight(600.0, 600.0, "GEN-04-002a");
    Open();
    SkylightEditor& e = *editor_;
    EXPECT_EQ(e.Figures.RtLabel, "Rt                  ");
    EXPECT_EQ(e.Figures.UALabel, "UA                 ");
    EXPECT_EQ(e.Figures.RgLabel, "Rglass            ");
    EXPECT_EQ(e.Figures.AreaLabel, "     Area  0.36 m²");
    e.WEdit.SetText("900");
    Ok();
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).Width, 900.0);
    EXPECT_EQ(model().ZoneSkylights(zone_, 1).ProductCode, "GEN-04-002a");
}

} // namespace
