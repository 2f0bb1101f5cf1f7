// Every road that changes what the simulate command's checks judge is judged by those checks at once,
// against every fault the change would add, whatever other fault the house already holds: the roof,
// ceiling and skylight editors' OK, paste and skylight buttons, and both roads that change elements to
// the level's defaults.  A change that adds a fault is taken back whole and names what it adds; one that
// adds none is taken.
//
// The house, worked by hand: zone 1 of 6 m x 6 m (36 m2) under a hip roof of 30 degrees, its ceiling
// raked at 30 degrees (36 / cos 30 = 41.57 m2), with a skylight of 6000 x 6200 mm (37.20 m2) and one of
// 600 x 600 mm (0.36 m2); zone 2 of 5 m x 4 m beside it.  Where the house holds the unrelated fault,
// zone 2's window has its head at 3 m in a wall of 2.4 m.
#include "modeller/editors/ceiling_form.h"
#include "modeller/editors/default_form.h"
#include "modeller/editors/default_warning_form.h"
#include "modeller/editors/roof_form.h"
#include "modeller/editors/skylight_form.h"
#include "modeller/model/level_defaults.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pelmora;

const std::string kMakeSmaller = " Make the skylight smaller, or delete it, in the skylight editor.";
// Each of zone 1's two skylights is named.
const std::string kNoRoof = "Skylight 1 of zone 1 has no roof over it: another apartment is above the zone. "
                            "Delete it in the skylight editor.\nSkylight 2 of zone 1 has no roof over it: "
                            "another apartment is above the zone. Delete it in the skylight editor.";
const std::string kFlatCeiling =
    "Skylight 1 of zone 1 is larger than the zone's ceiling: the skylights of zone "
    "1 cover 37.56 m², more than its ceiling of 36.00 m²." +
    kMakeSmaller;
std::string steeperCeiling(const char* ceiling, const char* roof) {
    return std::string("The ceiling of zone 1 is steeper than the roof over it: its slope of ") + ceiling +
           " degrees is more than the roof's " + roof +
           " degrees. Make the ceiling flatter in the ceiling editor, or the roof steeper in the roof "
           "editor.";
}
const std::string kEditRefusal = "Nothing was changed: ";
const std::string kDefaultRefusal = "Nothing was changed. With this default: ";

// The records of the two zones that the roads may change.
struct Elements {
    std::vector<TRoofRec> roofs;
    std::vector<TCeilingRec> ceilings;
    std::vector<TSkylightRec> skylights;
    bool operator==(const Elements&) const = default;
};

class JudgedChangesTest : public plan_test::StartedProgramTest {
  public:
    void SetUp() override {
        StartedProgramTest::SetUp();
        forms->MainForm->SBnewClick();
        raked_ = addZone(2.0, 2.0, 6.0, 6.0);
        other_ = addZone(10.0, 2.0, 5.0, 4.0);
        model().ZoneRoofs(raked_).Slope = 30.0;
        model().ZoneCeilings(raked_).Slope = 30.0;
        addSkylight(raked_, 6000.0, 6200.0);
        addSkylight(raked_, 600.0, 600.0);
        // The skylights as the editor saves them (their codes those of the rows shown), so that a road
        // that saves one unchanged changes nothing.
        SkylightEditor& e = open(skylights(), raked_);
        e.NumberButtonClick(2);
        ok(e);
    }

    HouseModel& model() { return workspace.model; }
    // A zone of w x h metres at (x, y) metres on the plan, at the plan's magnification.
    int addZone(double x, double y, double w, double h) {
        const auto px = [this](double metres) {
            return static_cast<int>(std::lround(metres * 20.0 * model().Magnification));
        };
        const int z = plan_test::addRectangle(model(), 1, px(x), px(y), px(w), px(h), 0x00FF80);
        AllocateZoneProperties(model(), z);
        return z;
    }
    int addSkylight(int zone, double width, double height) {
        const int s = model().AddSkylight(zone).index;
        TSkylightRec& sky = model().ZoneSkylights(zone, s);
        sky = TSkylightRec{};
        sky.SkyProduct = sky.SkyFrame = sky.Furnishing = sky.Style = sky.Glass = sky.Frame = 1;
        sky.ProductCode = model().LevelDefaults(1).DefSkyCode;
        sky.WindowCode = model().LevelDefaults(1).DefSkyWindowCode;
        sky.Slope = 22.0;
        sky.Width = width;
        sky.Height = height;
        return s;
    }
    // Zone 2's window, its head at 3 m above the wall of 2.4 m: a fault of the house that no road
    // here touches.
    void spoilZoneTwo() {
        model().Walls(other_, 0).WindowCount = 1;
        TWindowRec& window = model().WallWindows(other_, 0, 1);
        window = TWindowRec{};
        window.Width = 1.0;
        window.Height = 1.0;
        window.ElementArea = 1.0;
        window.HeadHeight = 3.0;
    }
    Elements elements() {
        Elements e;
        for (int z : {raked_, other_}) {
            e.roofs.push_back(model().ZoneRoofs(z));
            e.ceilings.push_back(model().ZoneCeilings(z));
            for (int s = 1; s <= model().Zones(z).SkylightCount; ++s)
                e.skylights.push_back(model().ZoneSkylights(z, s));
        }
        return e;
    }
    template <class Editor> Editor& open(Editor& editor, int zone) {
        workspace.selection.CurrentZone = zone;
        editor.FormShow();
        return editor;
    }
    // OK in the editor, which stays open when it refuses; the editor is closed either way.
    template <class Editor> bool ok(Editor& editor) {
        const bool taken = editor.OKSBClick();
        editor.FormClose();
        return taken;
    }
    using Told = std::pair<std::string, bool>; // what a road said, and whether it took the change
    // OK in the editor opened on `zone` after `change`: what it told, and whether it took the change.
    template <class Editor>
    Told okAfter(Editor& editor, int zone, const std::function<void(Editor&)>& change) {
        change(open(editor, zone));
        const bool taken = ok(editor);
        return {told(), taken};
    }
    // Copy in the editor opened on `from` after `change`, Cancel, then Paste and OK on `to`.
    template <class Editor>
    Told pastedFrom(Editor& editor, int from, int to, const std::function<void(Editor&)>& change) {
        change(open(editor, from));
        editor.CopyButtonClick();
        editor.CancelSBClick();
        editor.FormClose();
        return okAfter(editor, to, std::function<void(Editor&)>([](Editor& e) { e.PasteButtonClick(); }));
    }
    RoofEditor& roof() { return forms->RoofForm->editor(); }
    CeilingEditor& ceiling() { return forms->CeilingForm->editor(); }
    SkylightEditor& skylights() { return forms->SkylightForm->editor(); }

    // A change of the kind to the default shown, with "All elements", "Apply to all levels" and "Most
    // properties", by the defaults warning dialog's road.
    std::string changeAllToDefault(DefaultKind kind, const std::function<void(TLevelDefaultRec&)>& shownAs) {
        ShownDefaults shown{model().LevelDefaults(1)};
        shownAs(shown.values);
        return ChangeElementsToDefault(model(), kind, shown, {0, 0, 1},
                                       forms->DefaultWarningForm->JudgeElements);
    }
    // The defaults dialog's road: the level's elements of the kind set to the level's defaults.
    std::string changeLevelToDefaults(DefaultKind kind,
                                      const std::function<void(TLevelDefaultRec&)>& defaults) {
        defaults(model().LevelDefaults(1));
        DefaultKindSet kinds{};
        kinds[static_cast<std::size_t>(kind) - 1] = true;
        model().CurrentLevel = 1;
        return ChangeLevelElementsToDefaults(model(), kinds, forms->DefaultForm->JudgeElements);
    }

    // What an editor told, as one text: its boxes' texts one after the other.
    std::string told() {
        std::string text;
        for (const QString& box : scripted.messages.informations()) text += box.toStdString();
        scripted.messages.clear();
        return text;
    }

    int raked_ = 0, other_ = 0;
};

struct Road {
    const char* what;
    // Sets the house up for the road beyond what every road starts from; may be empty.
    std::function<void(JudgedChangesTest&)> prepare;
    // Makes the change; returns what the road said (the refusal, or empty when it was taken) and
    // whether the road reports it taken.
    std::function<std::pair<std::string, bool>(JudgedChangesTest&)> change;
    std::string refusal; // empty: the change adds no fault and is taken
};

class JudgedRoads : public JudgedChangesTest {
  protected:
    // Runs each road on the house as set up, with or without the unrelated fault.
    void runRoads(const std::vector<Road>& roads, bool spoiled) {
        const HouseModel start = model();
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.what) + (spoiled ? ", the house holding another fault" : ""));
            model() = start;
            scripted.messages.clear();
            if (spoiled) spoilZoneTwo();
            if (road.prepare) road.prepare(*this);
            const Elements before = elements();
            const auto [said, taken] = road.change(*this);
            EXPECT_EQ(said, road.refusal);
            EXPECT_EQ(taken, road.refusal.empty());
            if (!road.refusal.empty()) {
                EXPECT_TRUE(before == elements()) << "a refused change is taken back whole";
            } else {
                EXPECT_FALSE(before == elements()) << "the change was made";
            }
            EXPECT_EQ(model().Walls(other_, 0).WindowCount, spoiled ? 1 : 0);
        }
    }
};

// The editors: a change is judged on OK, on paste followed by OK, and on a skylight button that saves
// the skylight shown.
const std::vector<Road>& editorRoads() {
    using Roof = std::function<void(RoofEditor&)>;
    using Ceiling = std::function<void(CeilingEditor&)>;
    using Skylights = std::function<void(SkylightEditor&)>;
    const auto neighbour = [](RoofEditor& e) { e.RoofVentRG.SetItemIndex(kRoofNeighbourNoRoof); };
    const auto slope = [](const char* typed) {
        return [typed](auto& e) { e.PaintBoxTilt.AngleEdit.SetText(typed); };
    };
    const std::string pastedTwice =
        kEditRefusal +
        "Skylight 2 of zone 1 is larger than the zone's ceiling: the skylights of "
        "zone 1 cover 74.40 m², more than its ceiling of 41.57 m²." +
        kMakeSmaller;
    static const std::vector<Road> roads = {
        {"a neighbour's roof chosen over the skylights",
         {},
         [neighbour](JudgedChangesTest& t) { return t.okAfter(t.roof(), 1, Roof(neighbour)); },
         kEditRefusal + kNoRoof},
        {"a neighbour's roof pasted over the skylights",
         {},
         [neighbour](JudgedChangesTest& t) { return t.pastedFrom(t.roof(), 2, 1, Roof(neighbour)); },
         kEditRefusal + kNoRoof},
        {"the roof lowered to 25 degrees over the ceiling raked at 30",
         {},
         [slope](JudgedChangesTest& t) { return t.okAfter(t.roof(), 1, Roof(slope("25"))); },
         kEditRefusal + steeperCeiling("30", "25")},
        {"the roof's colour made dark",
         {},
         [](JudgedChangesTest& t) {
             return t.okAfter(t.roof(), 1, Roof([](RoofEditor& e) { e.DarkPClick(); }));
         },
         ""},
        {"the ceiling made flat under the skylights",
         {},
         [slope](JudgedChangesTest& t) { return t.okAfter(t.ceiling(), 1, Ceiling(slope("0"))); },
         kEditRefusal + kFlatCeiling},
        {"a flat ceiling pasted under the skylights",
         {},
         [](JudgedChangesTest& t) { return t.pastedFrom(t.ceiling(), 2, 1, Ceiling([](CeilingEditor&) {})); },
         kEditRefusal + kFlatCeiling},
        {"the ceiling raked at 45 degrees under the roof of 30",
         {},
         [slope](JudgedChangesTest& t) { return t.okAfter(t.ceiling(), 1, Ceiling(slope("45"))); },
         kEditRefusal + steeperCeiling("45", "30")},
        {"the ceiling raked at 20 degrees: 38.31 m2 holds the skylights",
         {},
         [slope](JudgedChangesTest& t) { return t.okAfter(t.ceiling(), 1, Ceiling(slope("20"))); },
         ""},
        {"the large skylight pasted over the small one",
         {},
         [](JudgedChangesTest& t) {
             return t.okAfter(t.skylights(), 1, Skylights([](SkylightEditor& e) {
                                  e.CopyButtonClick(); // skylight 1, 6000 x 6200 mm
                                  e.NumberButtonClick(2);
                                  e.PasteButtonClick();
                              }));
         },
         pastedTwice},
        {"the large skylight pasted over the small one, and another skylight's button pressed",
         {},
         [](JudgedChangesTest& t) {
             SkylightEditor& e = t.open(t.skylights(), 1);
             e.CopyButtonClick();
             e.NumberButtonClick(2);
             e.PasteButtonClick();
             e.NumberButtonClick(1);
             EXPECT_EQ(e.CurrentSkylight, 2) << "the skylight that cannot be saved stays shown";
             const std::string said = t.told();
             e.CancelSBClick();
             e.FormClose();
             return std::pair{said, false};
         },
         pastedTwice},
        {"a clerestory window of 3000 x 2000 mm made a roof skylight",
         [](JudgedChangesTest& t) {
             TSkylightRec& small = t.model().ZoneSkylights(1, 2);
             small.Clerestory = true;
             small.Width = small.ClereWallWidth = 3000.0;
             small.Height = small.ClereWallHeight = 2000.0;
         },
         [](JudgedChangesTest& t) {
             return t.okAfter(t.skylights(), 1, Skylights([](SkylightEditor& e) {
                                  e.NumberButtonClick(2);
                                  e.RoofWindowCBClick(false);
                              }));
         },
         kEditRefusal +
             "Skylight 2 of zone 1 is larger than the zone's ceiling: the skylights of zone 1 "
             "cover 43.20 m², more than its ceiling of 41.57 m²." +
             kMakeSmaller},
        {"the small skylight pasted over the large one",
         {},
         [](JudgedChangesTest& t) {
             return t.okAfter(t.skylights(), 1, Skylights([](SkylightEditor& e) {
                                  e.NumberButtonClick(2);
                                  e.CopyButtonClick();
                                  e.NumberButtonClick(1);
                                  e.PasteButtonClick();
                              }));
         },
         ""},
    };
    return roads;
}

TEST_F(JudgedRoads, EveryEditorsChangeIsJudgedByTheFaultsItAdds) {
    runRoads(editorRoads(), false);
}

TEST_F(JudgedRoads, EveryEditorsChangeIsJudgedByTheFaultsItAddsWhateverElseTheHouseHolds) {
    runRoads(editorRoads(), true);
}

// Both roads that change existing elements to the level's defaults.
const std::vector<Road>& defaultRoads() {
    const auto flat = [](TLevelDefaultRec& d) {
        d.DefCeilingSlope = 0.0;
        d.DefCeilingRoofSpace = 0;
    };
    const auto roofOf25 = [](TLevelDefaultRec& d) {
        d.DefRoofSlope = 25.0;
        d.DefCeilingRoofSpace = 0;
        d.DefRoofShape = 0;
    };
    static const std::vector<Road> roads = {
        {"ceilings changed to a flat default",
         {},
         [flat](JudgedChangesTest& t) {
             const std::string said = t.changeAllToDefault(DefaultKind::Ceiling, flat);
             return std::pair{said, said.empty()};
         },
         kDefaultRefusal + kFlatCeiling},
        {"the level's ceilings set to a flat default",
         {},
         [flat](JudgedChangesTest& t) {
             const std::string said = t.changeLevelToDefaults(DefaultKind::Ceiling, flat);
             return std::pair{said, said.empty()};
         },
         kDefaultRefusal + kFlatCeiling},
        {"roofs changed to a default of 25 degrees",
         {},
         [roofOf25](JudgedChangesTest& t) {
             const std::string said = t.changeAllToDefault(DefaultKind::Roof, roofOf25);
             return std::pair{said, said.empty()};
         },
         kDefaultRefusal + steeperCeiling("30", "25")},
        {"the level's roofs set to a default of 25 degrees",
         {},
         [roofOf25](JudgedChangesTest& t) {
             const std::string said = t.changeLevelToDefaults(DefaultKind::Roof, roofOf25);
             return std::pair{said, said.empty()};
         },
         kDefaultRefusal + steeperCeiling("30", "25")},
        {"skylights changed to the default of 600 x 600 mm",
         {},
         [](JudgedChangesTest& t) {
             const std::string said = t.changeAllToDefault(
                 DefaultKind::Skylight, [](TLevelDefaultRec& d) { d.DefSkyWidth = d.DefSkyHeight = 600.0; });
             return std::pair{said, said.empty()};
         },
         ""},
        {"ceilings changed to a default raked at 20 degrees",
         {},
         [](JudgedChangesTest& t) {
             const std::string said = t.changeAllToDefault(DefaultKind::Ceiling, [](TLevelDefaultRec& d) {
                 d.DefCeilingSlope = 20.0;
                 d.DefCeilingRoofSpace = 0;
             });
             return std::pair{said, said.empty()};
         },
         ""},
    };
    return roads;
}

TEST_F(JudgedRoads, ChangesToTheDefaultsAreJudgedByTheFaultsTheyAdd) {
    runRoads(defaultRoads(), false);
}

TEST_F(JudgedRoads, ChangesToTheDefaultsAreJudgedByTheFaultsTheyAddWhateverElseTheHouseHolds) {
    runRoads(defaultRoads(), true);
}

} // namespace
