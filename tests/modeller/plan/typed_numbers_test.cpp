// Numbers typed into the boxes of the started program's dialogs, key by key as a user types them and
// judged when the typing ends: what each box keeps, or that it refuses the text with a message and
// shows again what it showed before.  A partly typed number is never kept.
#include "plan_fixture.h"

#include "modeller/editors/ceiling_form.h"
#include "modeller/editors/ext_floor_form.h"
#include "modeller/editors/roof_form.h"
#include "modeller/editors/sun_position_form.h"
#include "modeller/model/forms/internal_gain_form.h"
#include "modeller/plan/new_zone_form.h"
#include "modeller/plan/pic_import_form.h"
#include "modeller/plan/project_details_form.h"
#include "modeller/plan/stair_form.h"
#include "modeller/results/temp_display_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

using namespace pelmora;

// All cases in the one test share this house, built once in SetUp. Each case starts from what
// earlier cases kept; the case table is written in that order.
class TypedNumbersTest : public plan_test::StartedProgramTest {
  protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        addBedroom();
    }

    // Shortcuts to the workspace's model and selection, which every case reads or changes.
    HouseModel& model() { return workspace.model; }
    PlanSelection& selection() { return workspace.selection; }

    // A bedroom of 7 m x 5 m (35 m2) with walls 2.4 m high, a window of 1.2 m x 1.2 m under a head
    // height of 2.1 m in its 7 m wall, and a roof skylight of 1200 mm x 1200 mm.
    void addBedroom() {
        // Pixels per metre: 20 times the model's Magnification, cut to an int. With a
        // magnification of 2 this gives 40 px per metre. The area check on the next line confirms
        // that the model reads the rectangle as 7 m x 5 m.
        const int px = static_cast<int>(20 * model().Magnification); // per metre
        zone_ = plan_test::addRectangle(model(), 1, 2 * px, 2 * px, 7 * px, 5 * px, 0x80FF80);
        ASSERT_NEAR(model().Zones(zone_).FloorArea, 35.0, 1e-9);
        model().Zones(zone_).Name = "Bedroom";
        for (int w = 0; w < 4; ++w) {
            TWallRec& wall = model().Walls(zone_, w);
            // Even-numbered walls take the 7 m sides and odd ones the 5 m sides. The window in
            // wall 0 and the door in wall 2 rely on these lengths.
            wall.Length = w % 2 == 0 ? 7.0 : 5.0;
            wall.ExtHeight = 2.4;
            // Heights and lengths are stored in metres but thickness in millimetres. This is why
            // the case that types 0.11 into the thickness box is refused as a fraction of a
            // millimetre.
            wall.ExtThickness = 110.0;
            wall.ExtMaterial = wall.ExtInsulation = 1;
        }
        // The window goes in wall 0. Its index is kept for the selection and for looking up the
        // record.
        const AddResult window = model().AddWindow(zone_, 0);
        ASSERT_TRUE(window.added);
        window_ = window.index;
        TWindowRec& w = model().WallWindows(zone_, 0, window_);
        // Resets the record before setting it, so no value from AddWindow remains.
        w = TWindowRec{};
        w.Position = 3.5;
        w.Width = w.Height = 1.2;
        // 1.2 m x 1.2 m = 1.44 m2.
        w.ElementArea = 1.44;
        // A head height of 2.1 m under the 2.4 m wall. The later cases that lower the wall to 2000
        // mm or raise the head above the wall check this relation.
        w.HeadHeight = 2.1;
        w.Glass = w.Frame = w.Style = w.Shading = w.Furnishing = 1;
        w.ProductCode = "GGG-05-001a";
        // The door goes in wall 2, the other 7 m wall. The door cases open it by making wall 2
        // current.
        const AddResult door = model().AddDoor(zone_, 2);
        ASSERT_TRUE(door.added);
        door_ = door.index;
        TDoorRec& d = model().WallDoors(zone_, 2, door_);
        d = TDoorRec{};
        d.Position = 1.0;
        // Stored in metres, as 0.82 m x 2.04 m. The editor shows millimetres, which is why typing
        // 0.82 counts as metres typed for millimetres.
        d.Width = 0.82;
        d.Height = 2.04;
        d.Material = 1;
        const AddResult skylight = model().AddSkylight(zone_);
        ASSERT_TRUE(skylight.added);
        TSkylightRec& s = model().ZoneSkylights(zone_, skylight.index);
        s = TSkylightRec{};
        s.SkyProduct = s.SkyFrame = s.Furnishing = s.Style = s.Glass = s.Frame = 1;
        // Skylight sizes are stored in millimetres, unlike the window's metres.
        s.Width = s.Height = 1200.0;
        s.Slope = 30.0;
        s.ShaftLength = 1000;
        s.ShaftReflectance = 70;
        s.ClereWallWidth = 3000.0;
        s.ClereWallHeight = 2000.0;
        s.ProductCode = "GEN-04-001a";
        s.WindowCode = "GGG-05-001a";
        // A suspended floor over an open under-floor space 600 mm high; a roof and a ceiling of 20
        // degrees.
        TExtFloorRec& floor = model().ZoneExtFloors(zone_);
        floor.Material = kSuspendedFloorRecord;
        floor.Insulation = floor.FloorCovering = 1;
        floor.FloorVentilation = kOpenUnderFloor;
        floor.UnderFloorHeight = 600.0;
        // The floor's first shared zone is set to the bedroom itself, as is the ceiling's below.
        floor.SharedZones(1) = zone_;
        TRoofRec& roof = model().ZoneRoofs(zone_);
        roof.Material = roof.Insulation = 1;
        roof.Slope = 20.0;
        TCeilingRec& ceiling = model().ZoneCeilings(zone_);
        ceiling.Material = ceiling.Insulation = 1;
        ceiling.Slope = 20.0;
        ceiling.SharedZones(1) = zone_;
        // Editors opened through ShowEditor work on the selection. The door, door-wall, stair and
        // new-zone openers move it, and their OK actions put it back to the bedroom and wall 0.
        selection().CurrentZone = zone_;
        selection().CurrentWall = 0;
        selection().CurrentWindow = window_;
        addLanding(px);
    }

    // A landing of 4 m x 5 m upstairs over the bedroom, with a stairwell of 2400 mm x 1200 mm down into
    // it.
    void addLanding(int px) {
        // The house needs a second level before a zone can be drawn on level 2.
        model().LevelCount = 2;
        // 4 m x 5 m from the same corner as the bedroom, so it lies over the bedroom's first 4 m.
        landing_ = plan_test::addRectangle(model(), 2, 2 * px, 2 * px, 4 * px, 5 * px, 0x8080FF);
        // The stair-down slot on the landing and the stair-up slot on the bedroom must both exist
        // before their records are filled in.
        ASSERT_TRUE(model().AddStairDown(landing_).added);
        ASSERT_TRUE(model().AddStairUp(zone_).added);
        // Id 1 is now taken, and both records use it. Each record also names the other's zone, so
        // the one stairwell is described from both levels.
        model().LastStairId = 1;
        model().StairsDown(landing_, 1) = {2400.0, 1200.0, zone_, 1};
        model().StairsUp(zone_, 1) = {2400.0, 1200.0, landing_, 1};
    }

    // Returns the box itself if it is a line edit. Otherwise it returns the line edit inside it,
    // as a spin box has. Callers use the result without a null check, so every case's box must be
    // one or hold one.
    static QLineEdit* lineOf(QWidget* box) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit;
        return box->findChild<QLineEdit*>();
    }
    // Types `text` over what the box shows, one key after another, and leaves the box for another
    // control of its window, as a Tab does.
    static void typeAndLeave(QWidget* box, const char* text) {
        // Selecting everything first makes the first key replace what the box shows, rather than
        // add to it.
        lineOf(box)->selectAll();
        // Sends one key event per character, so the box sees every partial text, such as "1" and
        // then "18" for "1800". A partial text must not be kept.
        QTest::keyClicks(box, text);
        // A focus-out sent straight to the box runs its end-of-typing handling. Focus does not
        // have to reach another widget, and the window does not have to be active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    static constexpr int kSuspendedFloorRecord = 2; // of the external floor table
    static constexpr int kOpenUnderFloor = 1;       // "Open"
    int zone_ = 0, window_ = 0, door_ = 0, landing_ = 0;
};

TEST_F(TypedNumbersTest, EveryBoxKeepsTheNumberTypedOrRefusesItWhenTheTypingEnds) {
    ApplicationForms& f = *forms;
    TMainForm& main = *f.MainForm;
    // ShowEditor returns false when the editor does not open. The ASSERT then ends only the opener
    // lambda, and the case's checks still follow.
    const auto openWindow = [&] { ASSERT_TRUE(f.GlazingForm->ShowEditor()); };
    const auto okWindow = [&] { f.GlazingForm->OKSB->click(); };
    const auto window = [&]() -> const TWindowRec& { return model().WallWindows(zone_, 0, window_); };
    // The door of the far 7 m wall, 820 mm x 2040 mm.
    const auto openDoor = [&] {
        selection().CurrentWall = 2;
        selection().CurrentDoor = door_;
        ASSERT_TRUE(f.DoorForm->ShowEditor());
    };
    const auto okDoor = [&] {
        f.DoorForm->OKSB->click();
        selection().CurrentWall = 0;
    };
    const auto door = [&]() -> const TDoorRec& { return model().WallDoors(zone_, 2, door_); };
    // Resets the shared vertical-shading buffer before SetValues fills the dialog from it. Each
    // fin case then starts from the buffer's default state rather than from what an earlier case
    // kept.
    const auto openShades = [&] {
        f.Editors->buffers.EditVertShading = {};
        f.VertShadForm->SetValues();
        f.VertShadForm->show();
    };
    const auto okShades = [&] { f.VertShadForm->OKSBClick(); };
    const auto openObstructions = [&] { f.ObstructionForm->show(); };
    const auto okObstructions = [&] { f.ObstructionForm->OKSBClick(); };
    // With DefaultsMode on and level 1 current, the wall editor edits level 1's defaults, as its
    // stored value shows. okWallDefaults turns the mode off again, so later wall cases edit the
    // house.
    const auto openWallDefaults = [&] {
        model().DefaultsMode = true;
        model().CurrentLevel = 1;
        ASSERT_TRUE(f.ExtWallForm->ShowEditor());
    };
    const auto okWallDefaults = [&] {
        f.ExtWallForm->OKSB->click();
        model().DefaultsMode = false;
    };
    const auto openWall = [&] { ASSERT_TRUE(f.ExtWallForm->ShowEditor()); };
    const auto okWall = [&] { f.ExtWallForm->OKSB->click(); };
    const auto openSkylight = [&] { ASSERT_TRUE(f.SkylightForm->ShowEditor()); };
    const auto okSkylight = [&] { f.SkylightForm->OKSB->click(); };
    const auto skylight = [&]() -> const TSkylightRec& { return model().ZoneSkylights(zone_, 1); };
    const auto openAirGap = [&] { f.AirGapForm->show(); };
    const auto openRValues = [&] { f.RValForm->show(); };
    // FormShow runs before show, so the dialog is filled before it appears.
    const auto openAirFlow = [&] {
        f.AirFlowForm->FormShow();
        f.AirFlowForm->show();
    };
    const auto okAirFlow = [&] { f.AirFlowForm->OKSBClick(); };
    // The stair editor is opened on the landing, the zone that holds the stair down. okStair makes
    // the bedroom current again.
    const auto openStair = [&] {
        selection().CurrentZone = landing_;
        f.StairForm->FormShow();
        f.StairForm->show();
    };
    const auto okStair = [&] {
        f.StairForm->OKSBClick();
        selection().CurrentZone = zone_;
    };
    const auto stair = [&]() -> const TStairRec& { return model().StairsDown(landing_, 1); };
    const auto openPeriod = [&] { f.TempDisplayForm->show(); };
    const auto period = [&]() -> const TempDisplayState& { return f.TempDisplayForm->display().state(); };
    const auto openDetails = [&] { f.ProjectDetailsForm->show(); };
    const auto okDetails = [&] { f.ProjectDetailsForm->OKSBClick(); };
    // A line measured 1 m long on the plan, said to be 1000 mm: the picture keeps its scale.
    const auto openPicture = [&] {
        // The measured line of 1 m and the true length of 1000 mm are set before each picture case
        // types over the length box. The kept case of 1500 mm then gives a PictureScale of 1.5,
        // that is 1500 mm over the 1 m measured.
        main.planEditor().MeasuredLength = 1.0;
        f.PicImportForm->show();
        f.PicImportForm->Edit2->setText("1000");
    };
    const auto scalePicture = [&] { f.PicImportForm->Button2Click(); };
    const auto openGains = [&] {
        // The gains dialog is shown only once and then stays open, so later gain cases type into
        // the same dialog.
        if (!f.InternalGainForm->isVisible()) f.InternalGainForm->show();
    };
    // Taken once before the loop. The gain cases read the hourly values through it.
    InternalGains& gains = f.InternalGainForm->gains();
    // One past the zone count, so the new-zone dialog works on a zone that does not yet exist. The
    // new-zone vent case reads Zones(newZone) after OK.
    const int newZone = model().ZoneCount + 1;
    const auto openNewZone = [&] {
        selection().CurrentZone = newZone;
        f.NewZoneForm->FormShow();
        f.NewZoneForm->ExpandImageClick();
        f.NewZoneForm->show();
    };
    const auto okNewZone = [&] {
        f.NewZoneForm->OKSBClick();
        selection().CurrentZone = zone_;
    };
    // The wall of the door, 7 m long and 2400 mm high under the door 2040 mm high.
    const auto openDoorWall = [&] {
        selection().CurrentWall = 2;
        ASSERT_TRUE(f.ExtWallForm->ShowEditor());
    };
    const auto okDoorWall = [&] {
        f.ExtWallForm->OKSB->click();
        selection().CurrentWall = 0;
    };
    const auto openFloor = [&] { ASSERT_TRUE(f.ExtFloorForm->ShowEditor()); };
    const auto okFloor = [&] { f.ExtFloorForm->OKSB->click(); };
    const auto openRoof = [&] { ASSERT_TRUE(f.RoofForm->ShowEditor()); };
    const auto okRoof = [&] { f.RoofForm->OKSB->click(); };
    const auto openCeiling = [&] { ASSERT_TRUE(f.CeilingForm->ShowEditor()); };
    const auto okCeiling = [&] { f.CeilingForm->OKSB->click(); };
    const auto openSun = [&] { f.SunPosForm->show(); };
    const auto sun = [&]() -> const SunPositionInput& { return f.SunPosForm->input(); };
    const auto nothing = [] {};
    // Radians per degree. The bearing cases divide the model's NorthAngle by it. Typing 90 keeps
    // 270, while typing 22.5 is refused and leaves the angle as it was.
    const double degree = std::numbers::pi / 180.0;
    const auto openWindowDefaults = [&] {
        model().DefaultsMode = true;
        model().CurrentLevel = 1;
        ASSERT_TRUE(f.GlazingForm->ShowEditor());
    };
    const auto okWindowDefaults = [&] {
        f.GlazingForm->OKSB->click();
        model().DefaultsMode = false;
    };
    // Walls 2030 mm high, as typed into the wall editor: 2029.9999999999998 mm in binary arithmetic.
    const auto openWindowIn2030Wall = [&] {
        // Dividing by 1000 gives the double that a typed 2030 mm wall height is stored as. The
        // head height and door height cases of 2030 must then be accepted against it.
        model().Walls(zone_, 0).ExtHeight = 2030.0 / 1000.0;
        openWindow();
    };
    const auto openDoorIn2030Wall = [&] {
        model().Walls(zone_, 2).ExtHeight = 2030.0 / 1000.0;
        openDoor();
    };

    // One row of the table. open shows the dialog, box is where typed goes, ok ends the dialog and
    // stored reads the value back. When kept is empty, the value read after ok must equal the
    // value read before typing.
    struct Case {
        const char* what;
        std::function<void()> open;
        QWidget* box;
        const char* typed;
        std::function<void()> ok;       // ends the dialog as the user's OK does (nothing for tools)
        std::function<double()> stored; // what the model or the tool holds, in its own unit
        std::optional<double> kept;     // the number kept; none: refused, the value stays
        const char* says = nullptr;     // what the refusal says, where the case is about it
    };
    // The order matters because later rows depend on what earlier rows kept. Wall 0 becomes 2300
    // mm high before the head height rows at 2301 and 2300. The roof slope of 22.5 comes before
    // the ceiling slope row, and month 4 before the first day 31 row. The door stays 7 m wide
    // until the door width 900 row.
    const Case cases[] = {
        {"compass bearing 22.5", nothing, main.NorthEB, "22.5", nothing,
         [&] { return model().NorthAngle / degree; }, std::nullopt},
        {"compass bearing 90", nothing, main.NorthEB, "90", nothing,
         [&] { return model().NorthAngle / degree; }, 270.0},
        {"window height above its head height", openWindow, f.GlazingForm->HEdit, "2400", okWindow,
         [&] { return window().Height; }, std::nullopt},
        {"window width beyond any wall", openWindow, f.GlazingForm->WEdit, "99999", okWindow,
         [&] { return window().Width; }, std::nullopt},
        {"window width of 0", openWindow, f.GlazingForm->WEdit, "0", okWindow, [&] { return window().Width; },
         std::nullopt},
        {"negative window height", openWindow, f.GlazingForm->HEdit, "-600", okWindow,
         [&] { return window().Height; }, std::nullopt},
        {"window width with a decimal comma", openWindow, f.GlazingForm->WEdit, "1,8", okWindow,
         [&] { return window().Width; }, std::nullopt},
        {"window width 1800", openWindow, f.GlazingForm->WEdit, "1800", okWindow,
         [&] { return window().Width; }, 1.8},
        // A size typed in the other unit, or a fraction of a whole millimetre.
        {"window width 1.8, metres typed for millimetres", openWindow, f.GlazingForm->WEdit, "1.8", okWindow,
         [&] { return window().Width; }, std::nullopt, " mm"},
        {"window height 1.5, metres typed for millimetres", openWindow, f.GlazingForm->HEdit, "1.5", okWindow,
         [&] { return window().Height; }, std::nullopt, " mm"},
        {"window width 1800.5, a fraction of a millimetre", openWindow, f.GlazingForm->WEdit, "1800.5",
         okWindow, [&] { return window().Width; }, std::nullopt, "whole"},
        {"window second eaves 0.45, metres typed for millimetres", openWindow, f.GlazingForm->EAEdit, "0.45",
         okWindow, [&] { return window().SecondEaves; }, std::nullopt, "whole"},
        {"door height 2.04, metres typed for millimetres", openDoor, f.DoorForm->HEdit, "2.04", okDoor,
         [&] { return door().Height; }, std::nullopt, " mm"},
        {"door width 0.82, metres typed for millimetres", openDoor, f.DoorForm->WEdit, "0.82", okDoor,
         [&] { return door().Width; }, std::nullopt, " mm"},
        {"door height above its 2400 mm wall", openDoor, f.DoorForm->HEdit, "2401", okDoor,
         [&] { return door().Height; }, std::nullopt, "Wall Height"},
        {"door width beyond its 7 m wall", openDoor, f.DoorForm->WEdit, "9000", okDoor,
         [&] { return door().Width; }, std::nullopt, "Wall Width"},
        {"door as wide as its 7 m wall", openDoor, f.DoorForm->WEdit, "7000", okDoor,
         [&] { return door().Width; }, 7.0},
        {"wall 1500 mm high under its 2040 mm door", openDoorWall, f.ExtWallForm->HEdit, "1500", okDoorWall,
         [&] { return model().Walls(zone_, 2).ExtHeight; }, std::nullopt, "Door 1"},
        {"wall 2000 mm high under its window's 2100 mm head", openWall, f.ExtWallForm->HEdit, "2000", okWall,
         [&] { return model().Walls(zone_, 0).ExtHeight; }, std::nullopt, "Window 1"},
        {"wall 2300 mm high over its window's 2100 mm head", openWall, f.ExtWallForm->HEdit, "2300", okWall,
         [&] { return model().Walls(zone_, 0).ExtHeight; }, 2.3},
        {"window head height above its 2300 mm wall", openWindow, f.GlazingForm->HHEdit, "2301", okWindow,
         [&] { return window().HeadHeight; }, std::nullopt, "Wall Height"},
        {"window head height at its 2300 mm wall", openWindow, f.GlazingForm->HHEdit, "2300", okWindow,
         [&] { return window().HeadHeight; }, 2.3},
        {"wall thickness 0.11, metres typed for millimetres", openWall, f.ExtWallForm->ThickEdit, "0.11",
         okWall, [&] { return model().Walls(zone_, 0).ExtThickness; }, std::nullopt, "whole"},
        {"under-floor height 0.6, metres typed for millimetres", openFloor, f.ExtFloorForm->HEdit, "0.6",
         okFloor, [&] { return model().ZoneExtFloors(zone_).UnderFloorHeight; }, std::nullopt, " mm"},
        {"under-floor height 0 over an open under-floor space", openFloor, f.ExtFloorForm->HEdit, "0",
         okFloor, [&] { return model().ZoneExtFloors(zone_).UnderFloorHeight; }, std::nullopt,
         "Under Floor Height can not be zero"},
        {"under-floor height 450", openFloor, f.ExtFloorForm->HEdit, "450", okFloor,
         [&] { return model().ZoneExtFloors(zone_).UnderFloorHeight; }, 450.0},
        {"skylight width 0.9, metres typed for millimetres", openSkylight, f.SkylightForm->WEdit, "0.9",
         okSkylight, [&] { return skylight().Width; }, std::nullopt, " mm"},
        {"stairwell length 2.4, metres typed for millimetres", openStair, f.StairForm->HEdit, "2.4", okStair,
         [&] { return stair().Length; }, std::nullopt, " mm"},
        {"stairwell length beyond the zone below", openStair, f.StairForm->HEdit, "99999", okStair,
         [&] { return stair().Length; }, std::nullopt},
        {"fin 600 m deep, millimetres typed for metres", openShades, f.VertShadForm->LWEdit, "600", okShades,
         [&] { return f.Editors->buffers.EditVertShading(1); }, std::nullopt, " m."},
        {"fin offset 300 m, millimetres typed for metres", openShades, f.VertShadForm->ROEdit, "300",
         okShades, [&] { return f.Editors->buffers.EditVertShading(4); }, std::nullopt, " m."},
        {"obstruction 3000 m high, millimetres typed for metres", openObstructions, f.ObstructionForm->HEdit,
         "3000", okObstructions, [&] { return model().SiteObstructions(1)(1).H; }, std::nullopt, " m."},
        {"obstruction 5000 m away, millimetres typed for metres", openObstructions, f.ObstructionForm->DEdit,
         "5000", okObstructions, [&] { return model().SiteObstructions(1)(1).D; }, std::nullopt, " m."},
        {"picture's true length of 1.5, metres typed for millimetres", openPicture, f.PicImportForm->Edit2,
         "1.5", scalePicture, [&] { return workspace.scale.PictureScale; }, std::nullopt, " mm"},
        // An angle keeps the fraction typed.
        {"roof slope 22.5", openRoof, f.RoofForm->AngleEdit, "22.5", okRoof,
         [&] { return model().ZoneRoofs(zone_).Slope; }, 22.5},
        // A ceiling no steeper than the roof of 22.5 degrees over it.
        {"ceiling slope 17.5", openCeiling, f.CeilingForm->AngleEdit, "17.5", okCeiling,
         [&] { return model().ZoneCeilings(zone_).Slope; }, 17.5},
        {"skylight slope 27.5", openSkylight, f.SkylightForm->AngleEdit, "27.5", okSkylight,
         [&] { return skylight().Slope; }, 27.5},
        {"air-gap tilt 22.5", openAirGap, f.AirGapForm->AngleEdit, "22.5", nothing,
         [&] { return f.AirGapForm->tilt(); }, 22.5},
        // The sun tool's clock and day.
        {"sun tool clock 13:30", openSun, f.SunPosForm->LocalT, "13.30", nothing,
         [&] { return sun().LocalTime; }, 13.5},
        {"sun tool clock 24.5 h", openSun, f.SunPosForm->LocalT, "24.5", nothing,
         [&] { return sun().LocalTime; }, std::nullopt, "0 to 24 h"},
        {"sun tool clock below midnight", openSun, f.SunPosForm->LocalT, "-1", nothing,
         [&] { return sun().LocalTime; }, std::nullopt, "0 to 24 h"},
        {"sun tool day 32", openSun, f.SunPosForm->Day1, "32", nothing, [&] { return sun().Day; },
         std::nullopt, "1 to 31"},
        {"sun tool day 0", openSun, f.SunPosForm->Day1, "0", nothing, [&] { return sun().Day; }, std::nullopt,
         "1 to 31"},
        {"sun tool day 15.5", openSun, f.SunPosForm->Day1, "15.5", nothing, [&] { return sun().Day; },
         std::nullopt, "whole"},
        {"sun tool day with a decimal comma", openSun, f.SunPosForm->Day1, "1,5", nothing,
         [&] { return sun().Day; }, std::nullopt, "Type a whole number from 1 to 31."},
        {"sun tool day 31", openSun, f.SunPosForm->Day1, "31", nothing, [&] { return sun().Day; }, 31.0},
        {"door width of 0", openDoor, f.DoorForm->WEdit, "0", okDoor, [&] { return door().Width; },
         std::nullopt},
        {"negative door height", openDoor, f.DoorForm->HEdit, "-600", okDoor, [&] { return door().Height; },
         std::nullopt},
        {"door width 900", openDoor, f.DoorForm->WEdit, "900", okDoor, [&] { return door().Width; }, 0.9},
        {"fin offset with a decimal comma", openShades, f.VertShadForm->LOEdit, "0,3", okShades,
         [&] { return f.Editors->buffers.EditVertShading(3); }, std::nullopt},
        {"fin 99999 m wide", openShades, f.VertShadForm->LWEdit, "99999", okShades,
         [&] { return f.Editors->buffers.EditVertShading(1); }, std::nullopt},
        {"fin 0.45 m wide", openShades, f.VertShadForm->LWEdit, "0.45", okShades,
         [&] { return f.Editors->buffers.EditVertShading(1); }, 0.45},
        {"obstruction height with a decimal comma", openObstructions, f.ObstructionForm->HEdit, "2,5",
         okObstructions, [&] { return model().SiteObstructions(1)(1).H; }, std::nullopt},
        {"negative obstruction height", openObstructions, f.ObstructionForm->HEdit, "-5", okObstructions,
         [&] { return model().SiteObstructions(1)(1).H; }, std::nullopt},
        {"obstruction height 2.5", openObstructions, f.ObstructionForm->HEdit, "2.5", okObstructions,
         [&] { return model().SiteObstructions(1)(1).H; }, 2.5},
        {"default wall height with a decimal comma", openWallDefaults, f.ExtWallForm->HEdit, "2,7",
         okWallDefaults, [&] { return model().LevelDefaults(1).DefExtHeight; }, std::nullopt},
        {"default wall height of 2.7 mm, metres typed for millimetres", openWallDefaults,
         f.ExtWallForm->HEdit, "2.7", okWallDefaults, [&] { return model().LevelDefaults(1).DefExtHeight; },
         std::nullopt},
        {"default wall height 2700", openWallDefaults, f.ExtWallForm->HEdit, "2700", okWallDefaults,
         [&] { return model().LevelDefaults(1).DefExtHeight; }, 2700.0},
        {"wall thickness of 0", openWall, f.ExtWallForm->ThickEdit, "0", okWall,
         [&] { return model().Walls(zone_, 0).ExtThickness; }, std::nullopt},
        {"shaft 6000 mm long", openSkylight, f.SkylightForm->LengthSE, "6000", okSkylight,
         [&] { return skylight().ShaftLength; }, std::nullopt},
        {"shaft reflectance of 100 %", openSkylight, f.SkylightForm->ReflSE, "100", okSkylight,
         [&] { return skylight().ShaftReflectance; }, std::nullopt},
        {"shaft 2500 mm long", openSkylight, f.SkylightForm->LengthSE, "2500", okSkylight,
         [&] { return skylight().ShaftLength; }, 2500.0},
        {"skylight larger than the 35 m2 ceiling", openSkylight, f.SkylightForm->WEdit, "99999", okSkylight,
         [&] { return skylight().Width; }, std::nullopt},
        {"air-gap emittance 0.12", openAirGap, f.AirGapForm->E1edit, "0.12", nothing,
         [&] { return f.AirGapForm->emittance1(); }, 0.12},
        {"air-gap emittance 0.35", openAirGap, f.AirGapForm->E2edit, "0.35", nothing,
         [&] { return f.AirGapForm->emittance2(); }, 0.35},
        {"air gap of 2400 mm", openAirGap, f.AirGapForm->GEdit, "2400", nothing,
         [&] { return f.AirGapForm->gap(); }, std::nullopt},
        {"R calculator thickness of 2400 mm", openRValues, f.RValForm->ThickEB, "2400", nothing,
         [&] { return f.RValForm->thickness(); }, std::nullopt},
        {"R calculator thickness of a 4.5 mm board", openRValues, f.RValForm->ThickEB, "4.5", nothing,
         [&] { return f.RValForm->thickness(); }, 4.5},
        {"R calculator area of 150 %", openRValues, f.RValForm->Percent1EB, "150", nothing,
         [&] { return f.RValForm->Percent2Label->text().toDouble(); }, std::nullopt},
        {"air movement vents typed without the arrows", openAirFlow, f.AirFlowForm->Panels->CVEB, "3",
         okAirFlow, [&] { return model().Zones(zone_).VentCount; }, 3.0},
        {"stairwell length with a decimal comma", openStair, f.StairForm->HEdit, "1,8", okStair,
         [&] { return stair().Length; }, std::nullopt},
        {"negative stairwell length", openStair, f.StairForm->HEdit, "-600", okStair,
         [&] { return stair().Length; }, std::nullopt},
        {"stairwell width of 0", openStair, f.StairForm->WEdit, "0", okStair, [&] { return stair().Width; },
         std::nullopt},
        {"stairwell length 3000", openStair, f.StairForm->HEdit, "3000", okStair,
         [&] { return stair().Length; }, 3000.0},
        {"period's first day with a decimal comma", openPeriod, f.TempDisplayForm->DayEB, "1,5", nothing,
         [&] { return period().PeriodDay; }, std::nullopt},
        {"period's month 13", openPeriod, f.TempDisplayForm->MonthEB, "13", nothing,
         [&] { return period().PeriodMonth; }, std::nullopt},
        {"period's month 4", openPeriod, f.TempDisplayForm->MonthEB, "4", nothing,
         [&] { return period().PeriodMonth; }, 4.0},
        {"period's first day 31 in April", openPeriod, f.TempDisplayForm->DayEB, "31", nothing,
         [&] { return period().PeriodDay; }, std::nullopt},
        {"period's first day 0", openPeriod, f.TempDisplayForm->DayEB, "0", nothing,
         [&] { return period().PeriodDay; }, std::nullopt, "1 to 31"},
        {"period's first day 32", openPeriod, f.TempDisplayForm->DayEB, "32", nothing,
         [&] { return period().PeriodDay; }, std::nullopt, "1 to 31"},
        {"period's first day 2.5", openPeriod, f.TempDisplayForm->DayEB, "2.5", nothing,
         [&] { return period().PeriodDay; }, std::nullopt, "whole"},
        {"period of 400 days", openPeriod, f.TempDisplayForm->DurationEB, "400", nothing,
         [&] { return period().PeriodDays; }, std::nullopt},
        {"run number 150", openDetails, f.ProjectDetailsForm->RunN, "150", okDetails,
         [&] { return model().RunNumber; }, std::nullopt},
        {"run number with a letter", openDetails, f.ProjectDetailsForm->RunN, "1x", okDetails,
         [&] { return model().RunNumber; }, std::nullopt},
        {"run number 12", openDetails, f.ProjectDetailsForm->RunN, "12", okDetails,
         [&] { return model().RunNumber; }, 12.0},
        {"picture's true length with a decimal comma", openPicture, f.PicImportForm->Edit2, "1,5",
         scalePicture, [&] { return workspace.scale.PictureScale; }, std::nullopt},
        {"picture's true length of 0", openPicture, f.PicImportForm->Edit2, "0", scalePicture,
         [&] { return workspace.scale.PictureScale; }, std::nullopt},
        {"picture's true length 1500 mm", openPicture, f.PicImportForm->Edit2, "1500", scalePicture,
         [&] { return workspace.scale.PictureScale; }, 1.5},
        {"hourly gain with a decimal comma", openGains, f.InternalGainForm->Edit[1], "1,5", nothing,
         [&] { return gains.SensibleGains(1, 1); }, std::nullopt},
        {"hourly gain 150 W", openGains, f.InternalGainForm->Edit[1], "150", nothing,
         [&] { return gains.SensibleGains(1, 1); }, 150.0},
        {"heating set-point with a decimal comma", openGains, f.InternalGainForm->Edit[49], "20,5", nothing,
         [&] { return gains.HeatingSetpoints(1, 1); }, std::nullopt},
        {"heating set-point 20.5", openGains, f.InternalGainForm->Edit[49], "20.5", nothing,
         [&] { return gains.HeatingSetpoints(1, 1); }, 20.5},
        {"heating set-point below absolute zero", openGains, f.InternalGainForm->Edit[49], "-274", nothing,
         [&] { return gains.HeatingSetpoints(1, 1); }, std::nullopt, "-273.15"},
        {"cooling set-point 1001", openGains, f.InternalGainForm->Edit[73], "1001", nothing,
         [&] { return gains.CoolingSetpoints(1, 1); }, std::nullopt, "1000 °C"},
        {"cooling set-point 26.5", openGains, f.InternalGainForm->Edit[73], "26.5", nothing,
         [&] { return gains.CoolingSetpoints(1, 1); }, 26.5},
        {"new zone vents typed without the arrows", openNewZone, f.NewZoneForm->Panels->CVEB, "3", okNewZone,
         [&] { return model().Zones(newZone).VentCount; }, 3.0},
        {"new zone of 11 ceiling fans", openNewZone, f.NewZoneForm->Panels->FanNumEB, "11", okNewZone,
         [&] { return model().Zones(newZone).CeilingFanCount; }, std::nullopt},
        // What real houses and sites hold, judged in whole millimetres.
        {"a hill 150 m away", openObstructions, f.ObstructionForm->DEdit, "150", okObstructions,
         [&] { return model().SiteObstructions(1)(1).D; }, 150.0},
        {"a default window 4800 mm wide, beyond the 4 m wall of its preview", openWindowDefaults,
         f.GlazingForm->WEdit, "4800", okWindowDefaults, [&] { return model().LevelDefaults(1).DefWinWidth; },
         4800.0},
        {"stairwell 6000 mm long, longer than the 4 m x 5 m landing", openStair, f.StairForm->HEdit, "6000",
         okStair, [&] { return stair().Length; }, std::nullopt, "does not fit"},
        {"window head height 2030 in a wall stored as 2.03 m", openWindowIn2030Wall, f.GlazingForm->HHEdit,
         "2030", okWindow, [&] { return window().HeadHeight; }, 2.03},
        {"door height 2030 in a wall stored as 2.03 m", openDoorIn2030Wall, f.DoorForm->HEdit, "2030", okDoor,
         [&] { return door().Height; }, 2.03},
    };
    // Each case is traced by its name, so a failing check shows which row failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        // Cleared after the dialog opens, so only messages caused by the typing are counted.
        scripted.messages.clear();
        // Read after opening and before typing. For a refused case, this is the value that must
        // still be there after ok.
        const double before = c.stored();
        const QString shownBefore = lineOf(c.box)->text();
        typeAndLeave(c.box, c.typed);
        // A kept number causes no message at all. A refused one causes exactly one beep and one
        // information message, and the box shows its old text again.
        if (c.kept) {
            EXPECT_TRUE(scripted.messages.shown.empty())
                << scripted.messages.shown.front().text.toStdString();
        } else {
            EXPECT_EQ(scripted.messages.beeps, 1);
            EXPECT_EQ(scripted.messages.informations().size(), 1u);
            EXPECT_EQ(lineOf(c.box)->text(), shownBefore) << "the box shows again what it showed";
            // The refusal text is checked only where the row gives one, and only when a message
            // exists, so front() is never called on an empty list.
            if (c.says && !scripted.messages.informations().empty()) {
                const std::string told = scripted.messages.informations().front().toStdString();
                EXPECT_NE(told.find(c.says), std::string::npos) << told;
            }
        }
        // ok also runs for refused cases. The check after it therefore shows that ending the
        // dialog does not store the refused text either.
        c.ok();
        // The tolerance allows for unit conversions such as 1800 mm stored as 1.8 m or 1.8 mm
        // typed at 2.03 m walls.
        EXPECT_NEAR(c.stored(), c.kept.value_or(before), 1e-9);
    }
}

} // namespace
