// The values of an under-floor space (the insulation under its floors, its ventilation, vents and
// height, its reflective face) are one value of the space, which the card file runs with the values of
// the zone that founds it.  The single-level sample house, its four floors made suspended timber floors
// over one open under-floor space 300 mm high, is given an enclosed space 600 mm high under reflective
// foil by every route; its card file is then the card file of the same values set in the floor editor,
// and every floor editor shows what that card runs.
#include "modeller/editors/ext_floor_editor.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/defaults_changes.h"
#include "modeller/model/house_file.h"

#include "house_routes_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;
namespace fs = std::filesystem;

// Records of the floor tables.
constexpr int kTimber = 2;        // "Suspended Timber Floor"
constexpr int kParticleboard = 3; // "Suspended Particleboard Floor"
constexpr int kNoInsulation = 1;  // "No Insulation": the floors' underside and the ground at 0.82
constexpr int kFoil = 3;          // "Reflective Foil under Floor": at 0.05
constexpr int kCarpet = 2;        // "Carpet and Underlay", the covering of the sample's floors
constexpr int kTiles = 3;         // "Ceramic Tiles"
// The zones of the sample.
constexpr int kLiving = 1, kBed1 = 2, kBathroom = 3, kBed2 = 4;

// The under-floor values a floor editor is given, and those it shows: ventilation, vent area, the
// height as its box shows it, insulation.
using Space = std::tuple<int, int, std::string, int>;
const Space kOpen300{kOpenFloor, 0, "300", kNoInsulation};
const Space kEnclosed600{kEnclosedFloor, 2, "600", kFoil};
// The enclosed space with the open one's height, as a change of the main properties only leaves it.
const Space kEnclosed300{kEnclosedFloor, 2, "300", kFoil};

std::function<void(ExtFloorEditor&)> Give(const Space& space) {
    return [space](ExtFloorEditor& e) {
        e.ExtFloorVent.SetItemIndex(std::get<0>(space));
        e.VentAreaRG.SetItemIndex(std::get<1>(space));
        e.HEdit.SetText(std::get<2>(space));
        e.insulationtable.MoveTo(std::get<3>(space));
    };
}

// A suspended timber floor, carpeted, over the open space 300 mm high, with the sample's added R.
const auto kTimberOverOpenSpace = [](ExtFloorEditor& e) {
    e.materialstable.MoveTo(kTimber);
    e.FloorCoverTable.MoveTo(kCarpet);
    e.ReflectRG.SetItemIndex(0);
    e.RscrollChange(10);
    Give(kOpen300)(e);
};
const auto kCombine = [](ExtFloorEditor& e) { e.CombineButtonClick(); };

// What the floor editor of `zone` shows of the space under it.
Space Shown(House& h, int zone) {
    h.selection.CurrentZone = zone;
    ExtFloorEditor editor(*h.context);
    editor.FormShow();
    const Space shown{editor.ExtFloorVent.ItemIndex(), editor.VentAreaRG.ItemIndex(), editor.HEdit.Text(),
                      editor.insulationtable.RecNo()};
    editor.FormClose();
    return shown;
}

// The sample as every case starts from: the level's default floor and every zone's floor a suspended
// timber floor over the open space, the four zones combined over one space founded by the living room,
// and then the covering of zone `tiled` (none: 0) ceramic tiles, so that its floor no longer has the
// default values.
void SuspendOverOneSpace(House& h, int tiled) {
    ASSERT_TRUE(h.Edit<ExtFloorEditor>(0, kTimberOverOpenSpace));
    for (int z = kLiving; z <= kBed2; ++z) ASSERT_TRUE(h.Edit<ExtFloorEditor>(z, kTimberOverOpenSpace)) << z;
    ASSERT_TRUE(h.Edit<ExtFloorEditor>(kLiving, kCombine));
    if (tiled != 0) {
        ASSERT_TRUE(
            h.Edit<ExtFloorEditor>(tiled, [](ExtFloorEditor& e) { e.FloorCoverTable.MoveTo(kTiles); }));
    }
    h.messages.clear();
}

// The number of under-floor spaces a card file holds.
int FloorSpacesRun(const std::string& card) {
    int count = 0;
    for (const std::string& line : Lines(card))
        if (line.rfind("C Zone", 0) == 0 && line.ends_with(" Floor Space")) ++count;
    return count;
}

// The volume (m3) and the emittance of the floors' underside that a card file's one floor space runs,
// as its zone card gives them.
std::pair<std::string, std::string> FloorSpaceRun(const std::string& card) {
    for (const std::string& line : Lines(card)) {
        if (line.rfind(" 3", 0) != 0 || line.find("Floorspace") == std::string::npos) continue;
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        return {words.at(4), words.back()};
    }
    return {};
}

DefaultKindSet ExtFloorsTicked() {
    DefaultKindSet kinds{};
    kinds[static_cast<std::size_t>(DefaultKind::ExtFloor) - 1] = true;
    return kinds;
}

class UnderFloorRoutes : public ::testing::Test {
  protected:
    ProgramFolder folder_;
    bool mirrored_ = false;
    // A house of the sample in the test's program folder, laid out from the built one the first time.
    std::unique_ptr<House> Sample() {
        auto h = std::make_unique<House>(folder_.path(), SingleLevelSample(), !mirrored_);
        mirrored_ = true;
        return h;
    }
};

// Every "Change All" route and choice, and a paste into another zone's floor editor, give the enclosed
// space: the card file is that of the same values set in the living room's floor editor, whose OK gives
// them to the whole space.  Where one floor keeps the tiles it was given (the bathroom, or the living
// room that founds the space) it does not have the default values; "Only those having default values"
// then changes the others, and the tiled floor goes with its space and keeps its tiles.  "All elements"
// gives it the default's carpet as well, as its own floor editor would.  "Main properties only" leaves
// the height as it was.
TEST_F(UnderFloorRoutes, EveryRouteGivesTheWholeSpaceTheCardOfTheValuesSetInTheFloorEditor) {
    const auto enclosedByChangeAll = [](DefaultChangeChoice choice) {
        return [choice](House& h) {
            const ShownDefaults shown = h.Shown<ExtFloorEditor>(Give(kEnclosed600));
            return ChangeElementsToDefault(*h.model, DefaultKind::ExtFloor, shown, choice, h.context->judge);
        };
    };
    struct Route {
        std::string name;
        std::function<std::string(House&)> change; // the refusal told, if any
        bool all;                                  // every floor takes the default's own values too
        bool most;                                 // the height goes with them
    };
    std::vector<Route> routes;
    for (const NamedChoice& named : EveryChangeAllChoice())
        routes.push_back({"the floor editor's Change All, " + named.name, enclosedByChangeAll(named.choice),
                          named.choice.elements == 0, named.choice.properties == 1});
    routes.push_back({"the defaults dialog, External Floor ticked",
                      [](House& h) {
                          EXPECT_TRUE(h.Edit<ExtFloorEditor>(0, Give(kEnclosed600)));
                          return ChangeLevelElementsToDefaults(*h.model, ExtFloorsTicked(), h.context->judge);
                      },
                      true, true});
    routes.push_back({"pasted into the first bedroom's floor editor",
                      [](House& h) {
                          h.model->DefaultsMode = true;
                          h.model->CurrentLevel = 1;
                          ExtFloorEditor copied(*h.context);
                          copied.FormShow();
                          Give(kEnclosed600)(copied);
                          copied.CopyButtonClick();
                          copied.CancelSBClick();
                          copied.FormClose();
                          h.model->DefaultsMode = false;
                          EXPECT_TRUE(
                              h.Edit<ExtFloorEditor>(kBed1, [](ExtFloorEditor& e) { e.PasteButtonClick(); }));
                          return std::string();
                      },
                      false, true});

    for (const int tiled : {kBathroom, kLiving}) {
        SCOPED_TRACE(tiled == kBathroom ? "the bathroom tiled" : "the living room tiled");
        // The oracles: the values set in the living room's floor editor; with every floor taking the
        // default's own values, the tiled floor carpeted again in its own.
        std::map<std::pair<bool, bool>, std::string> expected;
        for (const bool all : {false, true})
            for (const bool most : {false, true}) {
                const auto h = Sample();
                SuspendOverOneSpace(*h, tiled);
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(FloorSpacesRun(h->Card()), 1);
                ASSERT_TRUE(h->Edit<ExtFloorEditor>(kLiving, Give(most ? kEnclosed600 : kEnclosed300)));
                if (all) {
                    ASSERT_TRUE(h->Edit<ExtFloorEditor>(
                        tiled, [](ExtFloorEditor& e) { e.FloorCoverTable.MoveTo(kCarpet); }));
                }
                expected[{all, most}] = h->Card();
            }
        const std::string tiledOnly = expected[{false, true}];
        ASSERT_NE(tiledOnly, (expected[{true, true}])) << "the tiles run";
        ASSERT_NE(tiledOnly, (expected[{false, false}])) << "the height runs";

        for (const Route& route : routes) {
            SCOPED_TRACE(route.name);
            const auto h = Sample();
            SuspendOverOneSpace(*h, tiled);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(route.change(*h), "");
            const std::string card = h->Card();
            EXPECT_EQ(FirstDifference(card, expected[{route.all, route.most}]), "");
            // Worked by hand: the four zones' 90 m2 of floor over 0.6 m (or the 0.3 m kept), under foil.
            EXPECT_EQ(FloorSpaceRun(card),
                      (std::pair<std::string, std::string>{route.most ? "54.0" : "27.0", "0.05"}));
            const Space space = route.most ? kEnclosed600 : kEnclosed300;
            for (int z = kLiving; z <= kBed2; ++z)
                EXPECT_EQ(Shown(*h, z), space) << "the floor editor of zone " << z;
        }
    }
}

// "Change All" of the floors having default values to a default that leaves no space under them: the
// tiled bathroom does not have the default values, yet its floor belongs to the space, and a very open
// default opens the whole space, so the card file holds no under-floor space, as when the living room's
// floor editor makes the space very open.  A slab on ground takes a floor out of the space instead:
// the floors that take the slab leave, and the bathroom's floor keeps the open space 300 mm high under
// it, which the card file runs as a space of its own (its 12 m2: an open space holds five times its area).
TEST_F(UnderFloorRoutes, ADefaultThatEndsTheSpaceEndsItForEveryZoneAndASlabLeavesItAsItWas) {
    const Space veryOpen{kVeryOpenFloor, 0, "300", kNoInsulation};
    const auto oracle = Sample();
    SuspendOverOneSpace(*oracle, kBathroom);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(oracle->Edit<ExtFloorEditor>(kLiving, Give(veryOpen)));
    const std::string expected = oracle->Card();
    ASSERT_EQ(FloorSpacesRun(expected), 0);

    const auto open = Sample();
    SuspendOverOneSpace(*open, kBathroom);
    ASSERT_FALSE(HasFatalFailure());
    const ShownDefaults veryOpenDefault = open->Shown<ExtFloorEditor>(Give(veryOpen));
    EXPECT_EQ(ChangeElementsToDefault(*open->model, DefaultKind::ExtFloor, veryOpenDefault, {1, 0, 1},
                                      open->context->judge),
              "");
    EXPECT_EQ(FirstDifference(open->Card(), expected), "");
    for (int z = kLiving; z <= kBed2; ++z) EXPECT_EQ(Shown(*open, z), veryOpen) << "zone " << z;

    const auto slab = Sample();
    SuspendOverOneSpace(*slab, kBathroom);
    ASSERT_FALSE(HasFatalFailure());
    const TExtFloorRec bathroom = slab->model->ZoneExtFloors(kBathroom);
    ASSERT_EQ(slab->model->Zones(kBathroom).FloorArea, 12.0);
    const ShownDefaults slabDefault = slab->Shown<ExtFloorEditor>([](ExtFloorEditor& e) {
        e.materialstable.MoveTo(1);
        Give(kEnclosed600)(e);
    });
    EXPECT_EQ(ChangeElementsToDefault(*slab->model, DefaultKind::ExtFloor, slabDefault, {1, 0, 1},
                                      slab->context->judge),
              "");
    EXPECT_EQ(slab->model->ZoneExtFloors(kBathroom), bathroom);
    for (int z : {kLiving, kBed1, kBed2}) EXPECT_EQ(slab->model->ZoneExtFloors(z).Material, 1) << z;
    const std::string card = slab->Card();
    EXPECT_EQ(FloorSpacesRun(card), 1);
    EXPECT_EQ(FloorSpaceRun(card), (std::pair<std::string, std::string>{"60.0", "0.82"}));
    EXPECT_EQ(Shown(*slab, kBathroom), kOpen300);
}

// Combine in the living room's floor editor, or the bedrooms ticked into its space by hand, gives each
// of them the living room's open space 300 mm high without insulation: OK names each bedroom and what
// its floor takes, and the card file is that of the bedrooms' floors set alike one by one and then
// ticked.  The bathroom on its slab cannot share the air under suspended floors: Combine leaves it out
// and says so.  Each bedroom keeps its own floor, timber or particleboard.
TEST_F(UnderFloorRoutes, CombiningNamesTheZonesWhoseFloorsTakeTheSpacesValues) {
    const auto setUp = [](House& h) {
        ASSERT_TRUE(h.Edit<ExtFloorEditor>(kLiving, kTimberOverOpenSpace));
        ASSERT_TRUE(h.Edit<ExtFloorEditor>(kBed1, [](ExtFloorEditor& e) {
            kTimberOverOpenSpace(e);
            Give(kEnclosed600)(e);
        }));
        ASSERT_TRUE(h.Edit<ExtFloorEditor>(kBed2, [](ExtFloorEditor& e) {
            kTimberOverOpenSpace(e);
            e.materialstable.MoveTo(kParticleboard);
            e.HEdit.SetText("450");
        }));
        h.messages.clear();
    };
    const auto tick = [](std::vector<int> zones) {
        return [zones](ExtFloorEditor& e) {
            for (std::size_t k = 0; k < e.SharedZoneRows.size(); ++k)
                for (int z : zones)
                    if (e.SharedZoneRows[k].Zone == z) e.CheckBoxClick(k, true);
        };
    };
    // The oracle: each bedroom's floor set in its own editor, then ticked.
    const auto byHand = Sample();
    setUp(*byHand);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(byHand->Edit<ExtFloorEditor>(kBed1, Give(kOpen300)));
    ASSERT_TRUE(byHand->Edit<ExtFloorEditor>(kBed2, Give(kOpen300)));
    ASSERT_TRUE(byHand->Edit<ExtFloorEditor>(kLiving, tick({kBed1, kBed2})));
    const std::string expected = byHand->Card();
    ASSERT_EQ(FloorSpacesRun(expected), 1);

    const std::string named = "The other zones over this under floor space change with it:\n"
                              "Zone 2 (Bed 1): \"Enclosed\" becomes \"Open\", its vent area goes from 3000 "
                              "to 1000 mm²/m, its under "
                              "floor height goes from 600 to 300 mm, its insulation goes from \"Reflective "
                              "Foil under Floor\" to \"No "
                              "Insulation\"\n"
                              "Zone 4 (Bed 2): its under floor height goes from 450 to 300 mm";
    const struct {
        const char* name;
        std::function<void(ExtFloorEditor&)> group;
        std::vector<std::string> told;
    } cases[] = {
        {"Combine",
         kCombine,
         {"Zone 3 (Bathroom) has a Concrete Slab on Ground. Only zones whose floor is suspended share an "
          "under "
          "floor space",
          named}},
        {"ticked by hand", tick({kBed1, kBed2}), {named}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto h = Sample();
        setUp(*h);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(h->Edit<ExtFloorEditor>(kLiving, c.group));
        EXPECT_EQ(Texts(h->messages.informations()), c.told);
        EXPECT_EQ(FirstDifference(h->Card(), expected), "");
        EXPECT_EQ(h->model->ZoneExtFloors(kBathroom).Material, 1) << "the bathroom stays on its slab";
        EXPECT_EQ(h->model->ZoneExtFloors(kBed2).Material, kParticleboard);
        for (int z : {kLiving, kBed1, kBed2}) EXPECT_EQ(Shown(*h, z), kOpen300) << "zone " << z;
    }
}

// A zone over the space whose own floor record holds other under-floor values than the living room's,
// which founds the space (a house written so before every route kept them alike): the card file runs
// the living room's, and the bathroom's floor editor shows them.  OK in it, nothing changed, leaves
// them run: the card file is that of the house whose floors agree.
TEST_F(UnderFloorRoutes, AZoneOverTheSpaceShowsTheValuesTheCardRunsAndItsOKKeepsThem) {
    const auto h = Sample();
    SuspendOverOneSpace(*h, 0);
    ASSERT_FALSE(HasFatalFailure());
    const std::string agreeing = h->Card();
    TExtFloorRec& bathroom = h->model->ZoneExtFloors(kBathroom);
    bathroom.FloorVentilation = kEnclosedFloor;
    bathroom.FloorVentArea = 2;
    bathroom.UnderFloorHeight = 600.0;
    bathroom.Insulation = kFoil;
    EXPECT_EQ(Shown(*h, kBathroom), kOpen300);
    EXPECT_EQ(Shown(*h, kBed1), kOpen300);
    ASSERT_TRUE(h->Edit<ExtFloorEditor>(kBathroom, [](ExtFloorEditor&) {}));
    EXPECT_EQ(FirstDifference(h->Card(), agreeing), "");
    for (int z = kLiving; z <= kBed2; ++z) EXPECT_EQ(Shown(*h, z), kOpen300) << "zone " << z;
}

// A house file whose zones over one space disagree is read as the zone that founds the space says: its
// space is the one every earlier run simulated.  The card file is then that of the house whose floors
// agree with it, every floor editor shows its values, and the file is written back with them.
TEST_F(UnderFloorRoutes, AHouseFileWhoseZonesOverOneSpaceDisagreeIsReadAsItsFoundingZoneSays) {
    const auto open = Sample();
    SuspendOverOneSpace(*open, 0);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> openFile = Lines(houseFileText(*open->model));
    const std::string openCard = open->Card();
    ASSERT_TRUE(open->Edit<ExtFloorEditor>(kLiving, Give(kEnclosed600)));
    const std::vector<std::string> enclosedFile = Lines(houseFileText(*open->model));
    const std::string enclosedCard = open->Card();
    // Each zone's insulation, ventilation, vent area and height, in zone order.
    const std::vector<std::size_t> changed = ChangedLines(openFile, enclosedFile);
    ASSERT_EQ(changed.size(), 16u);
    const auto linesOf = [&changed](int zone) {
        return std::vector<std::size_t>(changed.begin() + 4 * (zone - 1), changed.begin() + 4 * zone);
    };

    const struct {
        const char* name;
        int zone; // whose lines are the enclosed space's in the open space's file
        const Space shown;
        const std::vector<std::string>& written;
        const std::string& card;
    } cases[] = {
        {"the bathroom says an enclosed space", kBathroom, kOpen300, openFile, openCard},
        {"the living room says an enclosed space", kLiving, kEnclosed600, enclosedFile, enclosedCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = openFile;
        for (const std::size_t line : linesOf(c.zone)) lines[line] = enclosedFile[line];
        WriteLines(folder_ / "disagreeing.VOR", lines);
        House read(folder_.path(), folder_ / "disagreeing.VOR", false);
        for (int z = kLiving; z <= kBed2; ++z) EXPECT_EQ(Shown(read, z), c.shown) << "zone " << z;
        EXPECT_EQ(FirstDifference(read.Card(), c.card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), c.written).empty());
    }
}

// A floor with no under-floor space under it (outside air, "Very Open") shares no space: the card file
// runs it on its own.  A house file whose lists group the first bedroom's very open floor with the open
// space of the other three zones is read with the bedroom apart: the card is the card of the house where
// the bedroom was unticked and then made very open in its floor editor, so is the file saved, and OK in
// the living room's floor editor, nothing changed, leaves the bedroom over outside air.
TEST_F(UnderFloorRoutes, AHouseFileWhoseListsGroupAFloorWithoutASpaceWithTheSpaceIsReadWithItApart) {
    const auto apart = Sample();
    SuspendOverOneSpace(*apart, 0);
    ASSERT_FALSE(HasFatalFailure());
    // The grouped house's file with the bedroom's floor very open, its lists left as they were.
    apart->model->ZoneExtFloors(kBed1).FloorVentilation = kVeryOpenFloor;
    WriteLines(folder_ / "disagreeing.VOR", Lines(houseFileText(*apart->model)));
    apart->model->ZoneExtFloors(kBed1).FloorVentilation = kOpenFloor;
    ASSERT_TRUE(apart->Edit<ExtFloorEditor>(kLiving, [](ExtFloorEditor& e) {
        ASSERT_EQ(e.SharedZoneRows[kBed1 - 1].Zone, kBed1);
        e.CheckBoxClick(kBed1 - 1, false);
    }));
    ASSERT_TRUE(apart->Edit<ExtFloorEditor>(
        kBed1, [](ExtFloorEditor& e) { e.ExtFloorVent.SetItemIndex(kVeryOpenFloor); }));
    const std::string card = apart->Card();
    ASSERT_EQ(FloorSpacesRun(card), 1);
    const std::vector<std::string> file = Lines(houseFileText(*apart->model));

    House read(folder_.path(), folder_ / "disagreeing.VOR", false);
    EXPECT_EQ(read.model->ZoneExtFloors(kBed1).FloorVentilation, kVeryOpenFloor);
    EXPECT_EQ(FirstDifference(read.Card(), card), "");
    EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved";
    ASSERT_TRUE(read.Edit<ExtFloorEditor>(kLiving, [](ExtFloorEditor&) {}));
    EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the living room's floor editor";
}

// A floor's insulation and added R run on its own card, yet the floor editor hands them on to every
// zone its list names.  A house file whose lists group floors that run them otherwise is read so that
// OK in the living room's floor editor, nothing changed, leaves every floor as it runs: very open floors
// share no space and are read apart, as the card file runs them; floors on one slab share the ground
// under it, and floors over one under-floor space that space, which the card file runs once for the
// zones listed, so those lists are read as they stand, and OK gives the other floors only what it
// changed.
TEST_F(UnderFloorRoutes, AHouseFileWhoseListedFloorsRunOtherwiseKeepsTheirRunThroughAnOK) {
    constexpr int kPolystyrene = 5; // "Polystyrene Board R1.0 under Slab"
    constexpr int kBatts = 6;       // "Glasswool Batts R1.5 between Joists"
    constexpr int kBulk = 2;        // "Bulk Insulation (enter R)", which runs the floor's added R
    const Space kVeryOpen{kVeryOpenFloor, 0, "300", kNoInsulation};
    const auto combineVeryOpen = [&kVeryOpen](House& h) {
        const auto veryOpen = [&kVeryOpen](ExtFloorEditor& e) {
            kTimberOverOpenSpace(e);
            Give(kVeryOpen)(e);
        };
        ASSERT_TRUE(h.Edit<ExtFloorEditor>(0, veryOpen));
        for (int z = kLiving; z <= kBed2; ++z) ASSERT_TRUE(h.Edit<ExtFloorEditor>(z, veryOpen)) << z;
        ASSERT_TRUE(h.Edit<ExtFloorEditor>(kLiving, kCombine));
    };
    const auto combineSlabs = [](House& h) { ASSERT_TRUE(h.Edit<ExtFloorEditor>(kLiving, kCombine)); };
    const auto overOneSpace = [](House& h) { SuspendOverOneSpace(h, 0); };
    const struct {
        const char* name;
        std::function<void(House&)> group;
        int insulation;                             // every floor's
        std::function<void(TExtFloorRec&)> bedroom; // as the file holds its floor
        int spaces;                                 // the under-floor spaces the card runs
        bool apart;                                 // the bedroom read out of the list
    } cases[] = {
        {"very open floors, the bedroom's over batts", combineVeryOpen, kNoInsulation,
         [](TExtFloorRec& f) { f.Insulation = kBatts; }, 0, true},
        {"very open floors over bulk insulation, the bedroom's added R 2.5", combineVeryOpen, kBulk,
         [](TExtFloorRec& f) { f.AddedR = 2.5; }, 0, true},
        {"very open floors, the bedroom's vent area another", combineVeryOpen, kNoInsulation,
         [](TExtFloorRec& f) { f.FloorVentArea = 3; }, 0, false},
        {"slabs on the ground, the bedroom's over polystyrene", combineSlabs, kNoInsulation,
         [](TExtFloorRec& f) { f.Insulation = kPolystyrene; }, 0, false},
        {"an open under-floor space over bulk insulation, the bedroom's added R 2.5", overOneSpace, kBulk,
         [](TExtFloorRec& f) { f.AddedR = 2.5; }, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto grouped = Sample();
        c.group(*grouped);
        ASSERT_FALSE(HasFatalFailure());
        for (int z = kLiving; z <= kBed2; ++z)
            ASSERT_TRUE(Lists(grouped->model->ZoneExtFloors(kLiving).SharedZones, z)) << z;
        for (int z = kLiving; z <= kBed2; ++z) grouped->model->ZoneExtFloors(z).Insulation = c.insulation;
        c.bedroom(grouped->model->ZoneExtFloors(kBed1));
        WriteLines(folder_ / "grouped.VOR", Lines(houseFileText(*grouped->model)));
        // The oracle: the same house, with the bedroom's floor listed alone where it is read apart.
        if (c.apart) {
            for (int z = kLiving; z <= kBed2; ++z) {
                SharedZoneList& list = grouped->model->ZoneExtFloors(z).SharedZones;
                SharedZoneList kept{};
                int count = 0;
                for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
                    if (list(slot) != 0 && (z == kBed1) == (list(slot) == kBed1)) kept(++count) = list(slot);
                list = kept;
            }
        }
        const std::string card = grouped->Card();
        ASSERT_EQ(FloorSpacesRun(card), c.spaces);
        const std::vector<std::string> file = Lines(houseFileText(*grouped->model));

        House read(folder_.path(), folder_ / "grouped.VOR", false);
        EXPECT_EQ(FirstDifference(read.Card(), card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved";
        ASSERT_TRUE(read.Edit<ExtFloorEditor>(kLiving, [](ExtFloorEditor&) {}));
        EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the living room's floor editor";
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved after OK";
    }
}

// "Change All" of the floors having default values names, before anything changes, the zones whose
// floors do not have them (the tiled one) but change with their space; No leaves the house as it was,
// Yes gives the whole space the enclosed space and the tiled floor keeps its tiles.  Where every floor
// takes the default nothing is asked.
TEST_F(UnderFloorRoutes, ChangeAllNamesTheZonesThatChangeOnlyWithTheirSpaceBeforeItChangesThem) {
    const struct {
        const char* name;
        int tiled;
        int elements;
        std::vector<std::string> asked;
    } cases[] = {
        {"the bathroom tiled",
         kBathroom,
         1,
         {"These zones share an under floor space with floors this default changes, and change with them:\n"
          "Zone 3 (Bathroom): \"Open\" becomes \"Enclosed\", its vent area goes from 1000 to 3000 mm²/m, its "
          "under floor height goes from 300 to 600 mm, its insulation changes\n"
          "Change them?"}},
        {"the living room tiled",
         kLiving,
         1,
         {"These zones share an under floor space with floors this default changes, and change with them:\n"
          "Zone 1 (Living): \"Open\" becomes \"Enclosed\", its vent area goes from 1000 to 3000 mm²/m, its "
          "under floor height goes from 300 to 600 mm, its insulation changes\n"
          "Change them?"}},
        {"every floor changed", kBathroom, 0, {}},
    };
    for (const auto& c : cases) {
        for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == platform::Answer::No ? ", No" : ", Yes"));
            const auto h = Sample();
            SuspendOverOneSpace(*h, c.tiled);
            ASSERT_FALSE(HasFatalFailure());
            const std::string before = h->Card();
            ChangeAllDialog dialog(*h);
            dialog.warning.ElementsRG->setItemIndex(c.elements);
            dialog.warning.PropertyRG->setItemIndex(1);
            h->messages.answerNext(answer);
            const bool stayedOpen = dialog.ChangeAll<ExtFloorEditor>(Give(kEnclosed600));
            EXPECT_EQ(Texts(h->messages.confirmations()), c.asked);
            if (answer == platform::Answer::No && !c.asked.empty()) {
                EXPECT_TRUE(stayedOpen) << "the choices stay open";
                EXPECT_EQ(FirstDifference(h->Card(), before), "");
                continue;
            }
            for (int z = kLiving; z <= kBed2; ++z) EXPECT_EQ(Shown(*h, z), kEnclosed600) << "zone " << z;
            EXPECT_EQ(h->model->ZoneExtFloors(c.tiled).FloorCovering, c.elements == 1 ? kTiles : kCarpet);
        }
    }
}

} // namespace
