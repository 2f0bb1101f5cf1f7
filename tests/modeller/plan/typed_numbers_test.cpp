// Numbers typed into the boxes of the started program's dialogs, key by key as a user types them and
// judged when the typing ends: what each box keeps, or that it refuses the text with a message and
// shows again what it showed before.  A partly typed number is never kept.
#include "plan_fixture.h"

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

class TypedNumbersTest : public plan_test::StartedProgramTest {
  protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        addBedroom();
    }

    HouseModel& model() { return workspace.model; }
    PlanSelection& selection() { return workspace.selection; }

    // A bedroom of 7 m x 5 m (35 m2) with walls 2.4 m high, a window of 1.2 m x 1.2 m under a head
    // height of 2.1 m in its 7 m wall, and a roof skylight of 1200 mm x 1200 mm.
    void addBedroom() {
        const int px = static_cast<int>(20 * model().Magnification); // per metre
        zone_ = plan_test::addRectangle(model(), 1, 2 * px, 2 * px, 7 * px, 5 * px, 0x80FF80);
        ASSERT_NEAR(model().Zones(zone_).FloorArea, 35.0, 1e-9);
        model().Zones(zone_).Name = "Bedroom";
        for (int w = 0; w < 4; ++w) {
            TWallRec& wall = model().Walls(zone_, w);
            wall.Length = w % 2 == 0 ? 7.0 : 5.0;
            wall.ExtHeight = 2.4;
            wall.ExtThickness = 110.0;
            wall.ExtMaterial = wall.ExtInsulation = 1;
        }
        const AddResult window = model().AddWindow(zone_, 0);
        ASSERT_TRUE(window.added);
        window_ = window.index;
        TWindowRec& w = model().WallWindows(zone_, 0, window_);
        w = TWindowRec{};
        w.Position = 3.5;
        w.Width = w.Height = 1.2;
        w.ElementArea = 1.44;
        w.HeadHeight = 2.1;
        w.Glass = w.Frame = w.Style = w.Shading = w.Furnishing = 1;
        w.ProductCode = "GGG-05-001a";
        const AddResult skylight = model().AddSkylight(zone_);
        ASSERT_TRUE(skylight.added);
        TSkylightRec& s = model().ZoneSkylights(zone_, skylight.index);
        s = TSkylightRec{};
        s.SkyProduct = s.SkyFrame = s.Furnishing = s.Style = s.Glass = s.Frame = 1;
        s.Width = s.Height = 1200.0;
        s.Slope = 30.0;
        s.ShaftLength = 1000;
        s.ShaftReflectance = 70;
        s.ClereWallWidth = 3000.0;
        s.ClereWallHeight = 2000.0;
        s.ProductCode = "GEN-04-001a";
        s.WindowCode = "GGG-05-001a";
        selection().CurrentZone = zone_;
        selection().CurrentWall = 0;
        selection().CurrentWindow = window_;
    }

    static QLineEdit* lineOf(QWidget* box) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit;
        return box->findChild<QLineEdit*>();
    }
    // Types `text` over what the box shows, one key after another, and leaves the box for another
    // control of its window, as a Tab does.
    static void typeAndLeave(QWidget* box, const char* text) {
        lineOf(box)->selectAll();
        QTest::keyClicks(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    int zone_ = 0, window_ = 0;
};

TEST_F(TypedNumbersTest, EveryBoxKeepsTheNumberTypedOrRefusesItWhenTheTypingEnds) {
    ApplicationForms& f = *forms;
    TMainForm& main = *f.MainForm;
    const auto openWindow = [&] { ASSERT_TRUE(f.GlazingForm->ShowEditor()); };
    const auto okWindow = [&] { f.GlazingForm->OKSB->click(); };
    const auto window = [&]() -> const TWindowRec& { return model().WallWindows(zone_, 0, window_); };
    const auto openShades = [&] {
        f.Editors->buffers.EditVertShading = {};
        f.VertShadForm->SetValues();
        f.VertShadForm->show();
    };
    const auto okShades = [&] { f.VertShadForm->OKSBClick(); };
    const auto openObstructions = [&] { f.ObstructionForm->show(); };
    const auto okObstructions = [&] { f.ObstructionForm->OKSBClick(); };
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
    const auto openAirFlow = [&] {
        f.AirFlowForm->FormShow();
        f.AirFlowForm->show();
    };
    const auto okAirFlow = [&] { f.AirFlowForm->OKSBClick(); };
    const auto nothing = [] {};
    const double degree = std::numbers::pi / 180.0;

    struct Case {
        const char* what;
        std::function<void()> open;
        QWidget* box;
        const char* typed;
        std::function<void()> ok;       // ends the dialog as the user's OK does (nothing for tools)
        std::function<double()> stored; // what the model or the tool holds, in its own unit
        std::optional<double> kept;     // the number kept; none: refused, the value stays
    };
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
        {"R calculator thickness of 12.5 mm", openRValues, f.RValForm->ThickEB, "12.5", nothing,
         [&] { return f.RValForm->thickness(); }, std::nullopt},
        {"R calculator area of 150 %", openRValues, f.RValForm->Percent1EB, "150", nothing,
         [&] { return f.RValForm->Percent2Label->text().toDouble(); }, std::nullopt},
        {"air movement vents typed without the arrows", openAirFlow, f.AirFlowForm->Panels->CVEB, "3",
         okAirFlow, [&] { return model().Zones(zone_).VentCount; }, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted.messages.clear();
        const double before = c.stored();
        c.open();
        const QString shownBefore = lineOf(c.box)->text();
        typeAndLeave(c.box, c.typed);
        if (c.kept) {
            EXPECT_TRUE(scripted.messages.shown.empty())
                << scripted.messages.shown.front().text.toStdString();
        } else {
            EXPECT_EQ(scripted.messages.beeps, 1);
            EXPECT_EQ(scripted.messages.informations().size(), 1u);
            EXPECT_EQ(lineOf(c.box)->text(), shownBefore) << "the box shows again what it showed";
        }
        c.ok();
        EXPECT_NEAR(c.stored(), c.kept.value_or(before), 1e-9);
    }
}

} // namespace
