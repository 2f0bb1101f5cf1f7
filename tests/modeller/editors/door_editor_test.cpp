// The door editor's logic.  R values worked by hand from the shipped rows: "Solid Core Timber Door"
// (40 mm at 7.143 per m) and "Hollow Core Timber Door" (35 mm at 10.0 per m).
#include "modeller/editors/door_editor.h"

#include "editor_fixture.h"
#include "modeller/engine_input/card_fields.h"

#include <gtest/gtest.h>

namespace {

using namespace pelmora;

class DoorEditorTest : public editor_test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        zone_ = AddBoxZone(5.0, 4.0);
        editor_ = std::make_unique<DoorEditor>(context());
    }
    void TearDown() override {
        editor_.reset();
        EditorTest::TearDown();
    }
    // Selects door `door` of wall `wall` of the zone.
    void Select(int zone, int wall, int door) {
        selection().CurrentZone = zone;
        selection().CurrentWall = wall;
        selection().CurrentDoor = door;
    }
    // A new door slot on the wall, opened as the plan editor opens it while "New Door" is down.
    int Insert(int zone, int wall) {
        const AddResult added = model().AddDoor(zone, wall);
        EXPECT_TRUE(added.added);
        Select(zone, wall, added.index);
        insertDoor_ = true;
        editor_->Caption = DoorCaption(added.index, wall, zone);
        return added.index;
    }
    std::vector<QString> Informations() const { return messages_.informations(); }

    int zone_ = 0;
    std::unique_ptr<DoorEditor> editor_;
};

TEST_F(DoorEditorTest, AnExistingDoorShowsItsSizeRAndUA) {
    Select(zone_, 0, AddDoor(zone_, 0, 2.5, 0.82, 2.04, 2));
    DoorEditor& e = *editor_;
    e.Caption = DoorCaption(1, 0, zone_);
    e.FormShow();
    EXPECT_EQ(e.Caption, "Door 1  Wall 1  Zone 1");
    EXPECT_FALSE(e.ChangeAllToDefaultSBVisible);
    EXPECT_FALSE(e.ZoneColourPanel2Visible);
    EXPECT_EQ(e.DoorTable.RecNo(), 2);
    EXPECT_EQ(e.HEdit.Text(), "2040");
    EXPECT_EQ(e.WEdit.Text(), "820");
    EXPECT_EQ(e.HeightRG.ItemIndex(), 0);
    EXPECT_EQ(e.WidthRG.ItemIndex(), 1);
    // R = 10.0 x 0.035 = 0.35; A = 0.82 x 2.04 = 1.6728; UA = 1.6728 / (0.35 + 0.159) = 3.2864.
    EXPECT_EQ(e.RTotLabel, "R  0.35");
    EXPECT_EQ(e.AreaLabel, "A  1.67 m²");
    EXPECT_EQ(e.UALabel, "UA  3.29");
    // The 5 m x 2.4 m wall and the door centred on its bottom edge, at 20 px/m.
    ASSERT_EQ(e.PaintBox1.Rects.size(), 2u);
    EXPECT_EQ(e.PaintBox1.Rects[0], (PreviewRect{210, 152, 100, 48, preview_colour::kYellow}));
    EXPECT_EQ(e.PaintBox1.Rects[1], (PreviewRect{252, 159, 16, 41, preview_colour::kGreen}));
}

TEST_F(DoorEditorTest, OKWritesTheDoorAndCancelLeavesIt) {
    Select(zone_, 0, AddDoor(zone_, 0, 2.5, 0.82, 2.04, 2));
    const std::vector<std::string> before = HouseFileLines();
    DoorEditor& e = *editor_;
    e.FormShow();
    e.DoorTable.MoveTo(4);
    e.WEdit.SetText("1500");
    e.CancelSBClick();
    e.FormClose();
    EXPECT_TRUE(selection().ElementDeleted);
    EXPECT_EQ(HouseFileLines(), before);

    e.FormShow();
    e.DoorTable.MoveTo(4);
    e.WEdit.SetText("1500");
    e.HeightRG.SetItemIndex(1); // 2400
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_FALSE(selection().ElementDeleted);
    const TDoorRec& d = model().WallDoors(zone_, 0, 1);
    EXPECT_EQ(d.Material, 4);
    EXPECT_DOUBLE_EQ(d.Width, 1.5);
    EXPECT_DOUBLE_EQ(d.Height, 2.4);
    EXPECT_DOUBLE_EQ(d.ElementArea, 3.6);
    // Width, height, area and material: four lines of the house file.
    EXPECT_EQ(ChangedLines(before, HouseFileLines()).size(), 4u);
}

TEST_F(DoorEditorTest, AnInsertedDoorTakesTheLevelDefaultAndFitsItsWall) {
    // A wall 0.6 m long: the default door, 750 mm wide, becomes as wide as the wall.
    const int small = AddBoxZone(0.6, 3.0, 10.0, 0.0);
    Insert(small, 0);
    DoorEditor& e = *editor_;
    e.FormShow();
    EXPECT_EQ(e.Caption, "Door 1  Wall 1  Zone 2");
    EXPECT_EQ(e.DoorTable.RecNo(), 1);
    EXPECT_EQ(buffers_.EditDoorHeight, 2100.0);
    EXPECT_EQ(buffers_.EditDoorWidth, 600.0);
    EXPECT_EQ(e.WEdit.Text(), "600");
    EXPECT_EQ(Informations(), std::vector<QString>{"Door Width can not be greater than Wall Length"});
    EXPECT_EQ(messages_.beeps, 1);
    // Typed wider than the wall: refused with its own message, and the door keeps its width.
    e.WEdit.SetText("700");
    EXPECT_EQ(buffers_.EditDoorWidth, 600.0);
    EXPECT_EQ(e.WEdit.Text(), "600");
    EXPECT_EQ(Informations().back(), "Door Width can not be greater than Wall Width");
    EXPECT_EQ(e.WidthRG.ItemIndex(), -1);
    // A preset wider than the wall likewise.
    e.WidthRG.SetItemIndex(1); // 820
    EXPECT_EQ(buffers_.EditDoorWidth, 600.0);
    EXPECT_EQ(e.WEdit.Text(), "600");
    EXPECT_EQ(Informations().size(), 3u);
    EXPECT_EQ(e.WidthRG.ItemIndex(), -1);
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_DOUBLE_EQ(model().WallDoors(small, 0, 1).Width, 0.6);
    EXPECT_DOUBLE_EQ(model().WallDoors(small, 0, 1).ElementArea, 0.6 * 2.1);
}

// A wall 6 m long with a window 2400 mm wide.  Beside it a door takes at most the 3600 mm
// left, whichever way its width comes; the default door stands in no wall and takes any width.
TEST_F(DoorEditorTest, ADoorTakesOnlyTheLengthItsWallHasLeftBesideItsWindows) {
    const int wide = AddBoxZone(6.0, 5.0, 10.0, 0.0);
    AddWindow(wide, 0, 1.2, 2.4, 1.2, 2.1); // from the wall's start
    const int door = AddDoor(wide, 0, 4.2, 0.82, 2.04);
    Select(wide, 0, door);
    DoorEditor& e = *editor_;
    e.FormShow();
    const QString tooWide = "Door Width can not be greater than the 3600 mm Wall 1 has free in one stretch "
                            "beside its other doors "
                            "and windows";
    struct Typed {
        const char* text;
        double kept; // mm
    };
    for (const Typed t : {Typed{"6000", 820.0}, Typed{"3601", 820.0}, Typed{"3600", 3600.0}}) {
        SCOPED_TRACE(t.text);
        messages_.clear();
        e.WEdit.SetText(t.text);
        EXPECT_EQ(buffers_.EditDoorWidth, t.kept);
        EXPECT_EQ(Informations(), t.kept == 3600.0 ? std::vector<QString>{} : std::vector<QString>{tooWide});
        e.WEdit.SetText("820");
    }
    e.WEdit.SetText("3600");
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_DOUBLE_EQ(model().WallDoors(wide, 0, door).Width, 3.6);
    EXPECT_TRUE(Informations().empty());

    // Beside a window 4000 mm wide, the preset 2700 is refused and 1800 taken.
    model().WallWindows(wide, 0, 1).Width = 4.0;
    model().WallWindows(wide, 0, 1).Position = 2.0;
    model().WallDoors(wide, 0, door).Width = 0.82;
    e.FormShow();
    e.WidthRG.SetItemIndex(7); // 2700
    EXPECT_EQ(buffers_.EditDoorWidth, 820.0);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Door Width can not be greater than the 2000 mm Wall 1 has free in one "
                                   "stretch beside its other doors and windows"});
    e.WidthRG.SetItemIndex(4); // 1800
    EXPECT_EQ(buffers_.EditDoorWidth, 1800.0);
    ASSERT_TRUE(e.OKSBClick());
    model().WallWindows(wide, 0, 1).Width = 2.4;
    model().WallWindows(wide, 0, 1).Position = 1.2;

    // A new door with a default 4800 mm wide is fitted to the 3600 mm left, and told so.
    model().LevelDefaults(1).DefDoorWidth = 4800.0;
    model().WallDoors(wide, 0, door).Width = 0.0; // the first door gone from the wall's length
    model().Walls(wide, 0).DoorCount = 0;
    messages_.clear();
    Insert(wide, 0);
    e.FormShow();
    EXPECT_EQ(buffers_.EditDoorWidth, 3600.0);
    EXPECT_EQ(Informations(), std::vector<QString>{tooWide});
    e.FormClose();

    // The default door: 4800 mm is taken though the preview's wall is 4000 mm long.
    insertDoor_ = false;
    model().DefaultsMode = true;
    model().LevelDefaults(1).DefDoorWidth = 750.0;
    messages_.clear();
    e.FormShow();
    e.WEdit.SetText("4800");
    EXPECT_EQ(buffers_.EditDoorWidth, 4800.0);
    EXPECT_TRUE(Informations().empty());
    EXPECT_EQ(e.PaintBox1.Rects[0].Width, 96)
        << "the preview's wall widens to hold the 4.8 m door at 20 px/m";
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_EQ(model().LevelDefaults(1).DefDoorWidth, 4800.0);
    model().DefaultsMode = false;
}

// A door stands clear of the windows of its wall and of the doors the neighbouring zone holds in a
// shared wall.  On the 4 m first wall of a zone, a window covers 1.25 to 2.75 m: a door of 820 mm
// clicked at 1.0 m would cover it and is placed with its far edge at 1.25 m, its centre at 0.84 m.
// Zone 1's second wall (4 m, running down) is its neighbour's fourth (running up): the neighbour's
// door 1 m up its wall stands 3.0 m along zone 1's, from 2.59 to 3.41 m, and leaves zone 1's door at
// most 2590 mm.
TEST_F(DoorEditorTest, ADoorStandsClearOfItsWallsWindowsAndOfTheNeighboursDoors) {
    const int four = AddBoxZone(4.0, 3.0, 10.0, 0.0);
    AddWindow(four, 0, 2.0, 1.5, 1.2, 2.1);
    model().LevelDefaults(1).DefDoorWidth = 820.0;
    const int inserted = Insert(four, 0);
    model().WallDoors(four, 0, inserted).Position = 1.0;
    DoorEditor& e = *editor_;
    e.FormShow();
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_NEAR(model().WallDoors(four, 0, inserted).Position, 0.84, 1e-12);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Door 1 has been placed 0.84 m from the start of Wall 1, the "
                                   "nearest place where it stands within the wall, clear of its "
                                   "other doors and windows."});
    e.FormClose();

    insertDoor_ = false;
    messages_.clear();
    const int neighbour = AddBoxZone(3.0, 4.0, 5.0, 0.0, 0x00FF00);
    ASSERT_EQ(model().Walls(zone_, 1).AdjZone, neighbour);
    AddDoor(neighbour, 3, 1.0, 0.82, 2.04);
    Select(zone_, 1, AddDoor(zone_, 1, 1.0, 0.82, 2.04));
    e.FormShow();
    e.WEdit.SetText("3000");
    EXPECT_EQ(buffers_.EditDoorWidth, 820.0);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Door Width can not be greater than the 2590 mm Wall 2 has "
                                   "free in one stretch beside its other doors and windows"});
    messages_.clear();
    e.WEdit.SetText("2500");
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_NEAR(model().WallDoors(zone_, 1, 1).Position, 1.25, 1e-12);
    EXPECT_EQ(Informations(),
              std::vector<QString>{"Door 1 has been placed 1.25 m from the start of Wall 2, the "
                                   "nearest place where it stands within the wall, clear of its "
                                   "other doors and windows."});
}

TEST_F(DoorEditorTest, TheDefaultWidthSelectsNoPresetAndEachPresetGivesItsCaption) {
    Insert(zone_, 0);
    DoorEditor& e = *editor_;
    e.FormShow();
    EXPECT_EQ(e.WEdit.Text(), "750");
    EXPECT_EQ(e.WidthRG.ItemIndex(), -1);
    const double captions[] = {720, 820, 1200, 1500, 1800, 2100, 2400, 2700};
    for (int item = 0; item < 8; ++item) {
        e.WidthRG.SetItemIndex(item);
        EXPECT_EQ(buffers_.EditDoorWidth, captions[item]) << item;
        EXPECT_EQ(e.WEdit.Text(), std::to_string(static_cast<int>(captions[item])));
    }
    e.WEdit.SetText("2040");
    EXPECT_EQ(e.WidthRG.ItemIndex(), -1); // 2040 is no width preset
    e.WEdit.SetText("2100");
    EXPECT_EQ(e.WidthRG.ItemIndex(), 5);
}

TEST_F(DoorEditorTest, ADoorIsNeverHigherThanItsWallWhateverWayItsHeightCame) {
    Select(zone_, 0, AddDoor(zone_, 0, 2.5, 0.82, 2.04));
    DoorEditor& e = *editor_;
    e.FormShow();
    // A preset or a typed height above the 2400 mm wall is refused at once: the door keeps 2040 mm.
    e.HeightRG.SetItemIndex(3); // 3000
    EXPECT_EQ(buffers_.EditDoorHeight, 2040.0);
    EXPECT_EQ(Informations(), std::vector<QString>{"Door Height can not be greater than Wall Height"});
    EXPECT_EQ(e.HEdit.Text(), "2040");
    EXPECT_EQ(e.HeightRG.ItemIndex(), 0);
    e.HEdit.SetText("2500"); // typed
    EXPECT_EQ(Informations().size(), 2u);
    EXPECT_EQ(e.HEdit.Text(), "2040");
    e.HEdit.SetText("2400"); // as high as the wall
    EXPECT_EQ(Informations().size(), 2u);
    // A wall lowered since the door was made (a house stored so): OK limits the door and stays open.
    buffers_.EditWallHeight = 2300.0;
    EXPECT_FALSE(e.OKSBClick());
    EXPECT_EQ(Informations().size(), 3u);
    EXPECT_EQ(e.HEdit.Text(), "2300");
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_DOUBLE_EQ(model().WallDoors(zone_, 0, 1).Height, 2.3);
}

TEST_F(DoorEditorTest, AThroughWallDoorTakesThePartitionHeightAsItsLimit) {
    const int neighbour = AddBoxZone(3.0, 4.0, 5.0, 0.0, 0x00FF00);
    ASSERT_EQ(model().Walls(zone_, 1).AdjZone, neighbour);
    for (int w = 0; w < 4; ++w) model().Walls(zone_, w).PartHeight = 2.2;
    Insert(zone_, 1);
    selection().OtherZone = neighbour;
    selection().OtherWall = 3;
    editor_->Caption = DoorCaption(1, 1, zone_, 3, neighbour);
    DoorEditor& e = *editor_;
    e.FormShow();
    EXPECT_EQ(e.Caption, "Door 1  Wall 2  Zone 1  Through Wall 4  Zone 2");
    EXPECT_TRUE(e.ZoneColourPanel2Visible);
    EXPECT_EQ(e.ZoneColourPanel2, 0x00FF00);
    EXPECT_EQ(buffers_.EditWallHeight, 2200.0);
    EXPECT_EQ(buffers_.EditDoorHeight, 2100.0);
    e.HeightRG.SetItemIndex(1); // 2400: above the partition, though below the external height
    EXPECT_EQ(buffers_.EditDoorHeight, 2100.0);
    EXPECT_EQ(Informations(), std::vector<QString>{"Door Height can not be greater than Wall Height"});
}

TEST_F(DoorEditorTest, PasteFitsTheCopiedDoorIntoTheWall) {
    Select(zone_, 0, AddDoor(zone_, 0, 2.5, 0.82, 2.04));
    DoorEditor& e = *editor_;
    model().Walls(zone_, 0).ExtHeight = 3.2;
    e.FormShow();
    e.DoorTable.MoveTo(3);
    e.HeightRG.SetItemIndex(3); // 3000
    e.CopyButtonClick();
    e.CancelSBClick();
    e.FormClose();

    model().Walls(zone_, 0).ExtHeight = 2.4;
    e.FormShow();
    EXPECT_TRUE(e.PasteButtonVisible);
    e.PasteButtonClick();
    EXPECT_EQ(e.DoorTable.RecNo(), 3);
    EXPECT_EQ(e.HEdit.Text(), "2400");
    EXPECT_EQ(Informations(), std::vector<QString>{"Door Height can not be greater than Wall Height"});
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_EQ(model().WallDoors(zone_, 0, 1).Material, 3);
}

TEST_F(DoorEditorTest, DefaultsModeShowsAreaAndUAOnAFourMetreWall) {
    model().DefaultsMode = true;
    DoorEditor& e = *editor_;
    e.FormShow();
    EXPECT_EQ(e.Caption, "Default Door");
    EXPECT_TRUE(e.ChangeAllToDefaultSBVisible);
    EXPECT_FALSE(e.ZoneColourPanelVisible);
    EXPECT_EQ(buffers_.EditWallLength, 4000.0);
    EXPECT_EQ(buffers_.EditWallHeight, 2400.0);
    // Solid core: R = 7.143 x 0.040 = 0.28572; A = 0.75 x 2.1 = 1.575, shown 1.58 as a door of the
    // default's size runs; UA = 1.575 / 0.44472 = 3.5415.
    EXPECT_EQ(e.RTotLabel, "R  0.29");
    EXPECT_EQ(e.AreaLabel, "A  1.58 m²");
    EXPECT_EQ(e.UALabel, "UA  3.54");
    e.WidthRG.SetItemIndex(1);
    e.DoorTable.MoveTo(5);
    ASSERT_TRUE(e.OKSBClick());
    const TLevelDefaultRec& d = model().LevelDefaults(1);
    EXPECT_EQ(d.DefDoorWidth, 820.0);
    EXPECT_EQ(d.DefDoorMaterial, 5);
    EXPECT_EQ(d.DefDoorHeight, 2100.0);
}

TEST_F(DoorEditorTest, ThePaletteKeepsTheDoorsRecordWhenKeysAndPositionsDiffer) {
    // With row 2 gone, record 3 is the row whose key is 4.
    Sql(R"(DELETE FROM DoorMaterial WHERE "Material Number" = 2)");
    Select(zone_, 0, AddDoor(zone_, 0, 2.5, 0.82, 2.04, 3));
    DoorEditor& e = *editor_;
    e.FormShow();
    ASSERT_EQ(e.DoorTable.Integer("Material Number"), 4);
    e.dbDoorpicClick(PictureAnchor{900, 100, 48, 32});
    EXPECT_TRUE(context().palette.Visible());
    EXPECT_EQ(context().palette.PaletteCaption, "Door Type");
    EXPECT_EQ(context().palette.RecNoOf(PaletteEntry::Door), 3);
    EXPECT_EQ(e.DoorTable.RecNo(), 3);
    ASSERT_TRUE(e.OKSBClick());
    EXPECT_EQ(model().WallDoors(zone_, 0, 1).Material, 3);
    e.FormClose();
    EXPECT_FALSE(context().palette.Visible());
}

// The door editor shows the area the door's card runs, rounded as the card rounds it: areas that end
// in a half hundredth go to the even hundredth (1.575 to 1.58, 1.515 to 1.52, 1.755 to 1.76), and
// the field the card writes of the door OK stores reads the same.
TEST_F(DoorEditorTest, ShowsTheAreaItsCardRuns) {
    const struct {
        double width, height; // mm
        const char* area;     // m2 as shown
    } cases[] = {{750, 2100, "1.58"}, {750, 2020, "1.52"}, {780, 2250, "1.76"}, {820, 2040, "1.67"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Select(zone_, 0, AddDoor(zone_, 0, 2.5, c.width / 1000.0, c.height / 1000.0, 1));
        DoorEditor& e = *editor_;
        e.FormShow();
        EXPECT_EQ(e.AreaLabel, std::string("A  ") + c.area + " m²");
        ASSERT_TRUE(e.OKSBClick());
        const TDoorRec& door = model().WallDoors(zone_, 0, selection().CurrentDoor);
        EXPECT_EQ(RealField(door.ElementArea, 6, 2, "door"),
                  std::string(6 - std::string(c.area).size(), ' ') + c.area);
        model().Walls(zone_, 0).DoorCount = 0;
    }
}

} // namespace
