// What stands above a ceiling (a roof space of a kind, a roof without a cavity, another apartment) is
// one value of the zone, whichever of the roof and ceiling editors shows it and whichever route sets
// it.  The single-level sample house, every zone under a roof space of its own, is given neighbours'
// roofs by every "Change All" route and choice; its card file is then the card file of the same roofs
// set one by one in the roof editor, with no roof space in it, and every roof editor shows what that
// card runs, before the run and after it.
#include "modeller/editors/ceiling_editor.h"
#include "modeller/editors/default_warning_form.h"
#include "modeller/editors/roof_editor.h"
#include "modeller/editors/skylight_editor.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/building_physics.h"
#include "modeller/model/defaults_changes.h"
#include "modeller/model/defaults_file.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/model_error.h"
#include "modeller/model/plan_selection.h"

#include "house_routes_fixture.h"
#include "tests/modeller/editors/upper_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;
namespace fs = std::filesystem;

const fs::path kSingleLevel = SingleLevelSample();
constexpr int kBed1 = 2; // the first bedroom of the sample

// What the roof editor of `zone` shows of the space above the ceiling, and its note.
std::pair<int, std::string> RoofShown(House& h, int zone) {
    h.selection.CurrentZone = zone;
    RoofEditor editor(*h.context);
    editor.FormShow();
    const std::pair<int, std::string> shown{editor.RoofVentRG.ItemIndex(), editor.RoofNote};
    editor.FormClose();
    return shown;
}

// The emittance each roof space of a card file gives its roof's underside (the last field of its card).
std::vector<std::string> RoofSpaceEmittances(const std::string& card) {
    std::vector<std::string> emittances;
    std::istringstream lines(card);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(" 3", 0) == 0 && line.find("Roofspace") != std::string::npos)
            emittances.push_back(line.substr(line.size() - 6));
    return emittances;
}

// The constructions of the roofs a card file runs over its roof spaces, by name (Words), in zone order.
std::vector<std::string> RoofsRun(const std::string& card) {
    std::vector<std::string> lines;
    std::istringstream in(card);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> names;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] != "C Roofs") continue;
        const std::string section = lines[i + 2].substr(5, 3);
        for (const std::string& line : lines)
            if (line.rfind(" 2N", 0) == 0 && std::stoi(line.substr(3, 4)) == std::stoi(section))
                names.push_back(Words(line.substr(8)));
    }
    return names;
}

// The number of roof spaces a card file holds.
int RoofSpaces(const std::string& card) {
    std::istringstream lines(card);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("C Zone", 0) == 0 && line.ends_with(" Roof Space")) ++count;
    return count;
}

const auto kNeighbourRoof = [](RoofEditor& e) { e.RoofVentRG.SetItemIndex(kRoofNeighbourNoRoof); };
const auto kApartmentAbove = [](CeilingEditor& e) { e.AboveRG.SetItemIndex(kAboveAnotherApartment); };
// Ticks the share rows of `zones` in the ceiling editor, one at a time as the user ticks their boxes.
std::function<void(CeilingEditor&)> Tick(std::vector<int> zones) {
    return [zones](CeilingEditor& e) {
        for (int row = 0; row < static_cast<int>(e.ShareRows.size()); ++row)
            if (std::find(zones.begin(), zones.end(), e.ShareRows[static_cast<std::size_t>(row)].Zone) !=
                zones.end())
                e.ShareCheckClick(row, true);
    };
}

// The living room's ceiling raked under its roof, which has no cavity.
const auto kRaked = [](CeilingEditor& e) { e.AboveRG.SetItemIndex(kRoofNoCavity); };

// Where card `after` differs from card `before` other than by definitions of materials and
// constructions (" 2" lines) added to it: the first line of either that is not a shared line in order,
// or empty where the zones, their surfaces and everything else the engine runs are as they were.
std::string BesidesDefinitions(const std::string& before, const std::string& after) {
    const std::vector<std::string> was = Lines(before), is = Lines(after);
    std::size_t i = 0;
    for (const std::string& line : is) {
        if (i < was.size() && line == was[i]) {
            ++i;
        } else if (!line.starts_with(" 2")) {
            return "added: \"" + line + "\"";
        }
    }
    return i == was.size() ? std::string() : "lost: \"" + was[i] + "\"";
}

class AboveCeilingRoutes : public ::testing::Test {
  protected:
    ProgramFolder folder_;
};

TEST_F(AboveCeilingRoutes, EveryChangeAllRouteGivesTheCardOfTheRoofsSetOneByOne) {
    // The oracle: the four roofs set to "Another Apartment" one at a time in the roof editor.
    House byHand(folder_.path(), kSingleLevel, true);
    const std::string before = byHand.Card();
    ASSERT_EQ(RoofSpaces(before), 4) << "each zone of the sample lies under a roof space of its own";
    for (int z = 1; z <= byHand.model->ZoneCount; ++z)
        ASSERT_TRUE(byHand.Edit<RoofEditor>(z, kNeighbourRoof)) << z;
    const std::string expected = byHand.Card();
    ASSERT_EQ(RoofSpaces(expected), 0);

    struct Route {
        std::string name;
        std::function<std::string(House&)> change; // the refusal told, if any
    };
    std::vector<Route> routes;
    for (const NamedChoice& named : EveryChangeAllChoice()) {
        const DefaultChangeChoice choice = named.choice;
        const std::string& how = named.name;
        routes.push_back({"the roof editor's Change All, " + how, [choice](House& h) {
                              const ShownDefaults shown = h.Shown<RoofEditor>(kNeighbourRoof);
                              return ChangeElementsToDefault(*h.model, DefaultKind::Roof, shown, choice,
                                                             h.context->judge);
                          }});
        routes.push_back({"the ceiling editor's Change All, " + how, [choice](House& h) {
                              const ShownDefaults shown = h.Shown<CeilingEditor>(kApartmentAbove);
                              return ChangeElementsToDefault(*h.model, DefaultKind::Ceiling, shown, choice,
                                                             h.context->judge);
                          }});
    }
    const auto levelRoute = [](DefaultKind kind) {
        return [kind](House& h) {
            const bool stored = kind == DefaultKind::Roof ? h.Edit<RoofEditor>(0, kNeighbourRoof)
                                                          : h.Edit<CeilingEditor>(0, kApartmentAbove);
            EXPECT_TRUE(stored);
            DefaultKindSet kinds{};
            kinds[static_cast<std::size_t>(kind) - 1] = true;
            return ChangeLevelElementsToDefaults(*h.model, kinds, h.context->judge);
        };
    };
    routes.push_back({"the defaults dialog, Roof ticked", levelRoute(DefaultKind::Roof)});
    routes.push_back({"the defaults dialog, Ceiling ticked", levelRoute(DefaultKind::Ceiling)});

    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        House h(folder_.path(), kSingleLevel, false);
        EXPECT_EQ(route.change(h), "");
        const std::string card = h.Card();
        EXPECT_EQ(FirstDifference(card, expected), "");
        EXPECT_EQ(RoofSpaces(card), 0);
        for (int z = 1; z <= h.model->ZoneCount; ++z)
            EXPECT_EQ(RoofShown(h, z), std::make_pair(kRoofNeighbourNoRoof, std::string("Not simulated.")))
                << "the roof editor of zone " << z << " before the run";
        // A skylight stands only under a roof: the skylight tool, which judges the roof the card runs,
        // refuses one under what the roof editor calls a neighbour's roof.
        h.selection.CurrentZone = 1;
        h.selection.InsertSkylightMode = true;
        SkylightEditor skylights(*h.context);
        skylights.FormShow();
        skylights.FormClose();
        EXPECT_EQ(h.model->Zones(1).SkylightCount, 0);
        EXPECT_EQ(Texts(h.messages.informations()),
                  std::vector<std::string>{"Zone 1 has no roof over it: another apartment is above the zone. "
                                           "A skylight stands only under a roof."});
        h.Run();
        for (int z = 1; z <= h.model->ZoneCount; ++z)
            EXPECT_EQ(RoofShown(h, z).first, kRoofNeighbourNoRoof)
                << "the roof editor of zone " << z << " after the run";
    }
}

// Combine in one zone's ceiling editor groups the zones of the level under one roof space; a zone
// with something else above its ceiling is left out and named, never given the current zone's kind:
// the living room raked under a roof without a cavity stays raked, the flat ceilings stay flat.
TEST_F(AboveCeilingRoutes, CombineLeavesOutAndNamesTheZonesWithSomethingElseAboveTheirCeilings) {
    House byHand(folder_.path(), kSingleLevel, true);
    ASSERT_TRUE(byHand.Edit<CeilingEditor>(1, kRaked));
    const std::string raked = byHand.Card();
    ASSERT_EQ(RoofSpaces(raked), 3);
    // The oracle of Combine from a flat ceiling: the bedroom ticks the bathroom and the other bedroom.
    ASSERT_TRUE(byHand.Edit<CeilingEditor>(2, Tick({3, 4})));
    const std::string flatsShared = byHand.Card();
    ASSERT_EQ(RoofSpaces(flatsShared), 1);
    EXPECT_TRUE(byHand.messages.shown.empty());

    const struct {
        const char* name;
        int zone;         // whose ceiling editor combines
        std::string told; // why zones were left out
        const std::string& card;
    } cases[] = {
        {"from the flat bedroom", 2,
         "Zone 1 (Living) has \"Roof, no Cavity\" above its ceiling. Only zones with \"Unvented Cavity\" "
         "above "
         "their ceilings share this roof space",
         flatsShared},
        {"from the raked living room", 1,
         "Zone 2 (Bed 1) has \"Unvented Cavity\" above its ceiling. Only zones with \"Roof, no Cavity\" "
         "above "
         "their ceilings share this roof space. Left out as well: Zone 3 (Bathroom), Zone 4 (Bed 2)",
         raked},
    };
    // Ticked by hand, the raked living room is refused for the same reason.
    {
        House h(folder_.path(), kSingleLevel, false);
        ASSERT_TRUE(h.Edit<CeilingEditor>(1, kRaked));
        ASSERT_TRUE(h.Edit<CeilingEditor>(2, [](CeilingEditor& e) {
            ASSERT_EQ(e.ShareRows[0].Zone, 1);
            e.ShareCheckClick(0, true);
            EXPECT_FALSE(e.ShareRows[0].Checked);
        }));
        EXPECT_EQ(Texts(h.messages.informations()), std::vector<std::string>{cases[0].told});
        EXPECT_EQ(FirstDifference(h.Card(), raked), "");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House h(folder_.path(), kSingleLevel, false);
        ASSERT_TRUE(h.Edit<CeilingEditor>(1, kRaked));
        ASSERT_TRUE(h.Edit<CeilingEditor>(c.zone, [](CeilingEditor& e) { e.CombineButtonClick(); }));
        EXPECT_EQ(Texts(h.messages.informations()), std::vector<std::string>{c.told});
        EXPECT_EQ(h.model->ZoneCeilings(1).RoofSpace, kRoofNoCavity) << "the living room stays raked";
        for (int z = 2; z <= 4; ++z) EXPECT_EQ(h.model->ZoneCeilings(z).RoofSpace, 0) << "zone " << z;
        EXPECT_EQ(FirstDifference(h.Card(), c.card), "");
    }
}

// "Change All" of ceilings with "Main properties only", as used to add insulation, would give the
// raked living room the flat ceiling's "Unvented Cavity": before anything changes the user is asked,
// the living room named and no other zone; No leaves the house as it was.
TEST_F(AboveCeilingRoutes, ChangeAllOfCeilingsNamesTheZonesWhoseKindItChangesBeforeItChangesThem) {
    House h(folder_.path(), kSingleLevel, true);
    ASSERT_TRUE(h.Edit<CeilingEditor>(1, kRaked));
    const std::string before = h.Card();
    ChangeAllDialog dialog(h);

    for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::No ? "No" : "Yes");
        h.messages.clear();
        h.messages.answerNext(answer);
        const bool stayedOpen = dialog.ChangeAll<CeilingEditor>([](CeilingEditor& editor) {
            editor.insulationtable.MoveTo(3);
            editor.AboveRG.SetItemIndex(0);
        });
        EXPECT_EQ(
            Texts(h.messages.confirmations()),
            std::vector<std::string>{"This default changes the ceilings of these zones:\n"
                                     "Zone 1 (Living): \"Roof, no Cavity\" becomes \"Unvented Cavity\", and "
                                     "its ceiling's slope goes from 22 to 0 degrees\n"
                                     "Change them?"});
        if (answer == platform::Answer::No) {
            EXPECT_TRUE(stayedOpen) << "the choices stay open";
            EXPECT_EQ(FirstDifference(h.Card(), before), "");
        } else {
            EXPECT_EQ(h.model->ZoneCeilings(1).RoofSpace, 0);
            for (int z = 1; z <= 4; ++z) EXPECT_EQ(h.model->ZoneCeilings(z).Insulation, 3) << z;
        }
    }
}

// What stands above a ceiling is one value of the zone, so both editors' "Change All" ask about the same
// change in the same words, whichever of them the user gives it in: every kind but the sample's own,
// each zone's line alike; another apartment above is called so by both.
TEST_F(AboveCeilingRoutes, BothChangeAllQuestionsNameEachKindAlike) {
    House h(folder_.path(), kSingleLevel, true);
    const DefaultChangeChoice all{0, 0, 0};
    for (int kind = 1; kind <= kAboveAnotherApartment; ++kind) {
        SCOPED_TRACE(kind);
        const std::string byRoof = ElementsToDefaultQuestion(
            *h.model, DefaultKind::Roof,
            h.Shown<RoofEditor>([kind](RoofEditor& e) { e.RoofVentRG.SetItemIndex(kind); }), all);
        const std::string byCeiling = ElementsToDefaultQuestion(
            *h.model, DefaultKind::Ceiling,
            h.Shown<CeilingEditor>([kind](CeilingEditor& e) { e.AboveRG.SetItemIndex(kind); }), all);
        EXPECT_NE(byRoof, "");
        EXPECT_EQ(byRoof, byCeiling);
        if (kind == kAboveAnotherApartment) {
            EXPECT_NE(byRoof.find("Zone 1 (Living): \"Unvented Cavity\" becomes \"Another Apartment\"\n"),
                      std::string::npos)
                << byRoof;
        }
    }
}

// A ceiling that the level above covers wholly runs as the floor between the levels: what the house
// holds above it, and its slope, are not simulated.  In the two-storey sample the living room and the
// kitchen lie wholly under the bedrooms; "Change All" of ceilings or roofs still changes them as it
// changes every zone chosen, but its question names only the bedrooms, whose ceilings the card runs,
// and asks nothing where only covered ceilings change, which leave the card as it was.
TEST_F(AboveCeilingRoutes, ChangeAllAsksOnlyAboutCeilingsTheCardRuns) {
    const fs::path twoStorey = fs::path(PROGRAM_FOLDER) / "house" / "Sample two storey_1.VOR";
    const auto raked = [](House& h) { return h.Shown<CeilingEditor>(kRaked); };
    const auto apartment = [](House& h) { return h.Shown<RoofEditor>(kNeighbourRoof); };
    const std::string rakedLine = "\"Unvented Cavity\" becomes \"Roof, no Cavity\", and its ceiling's slope "
                                  "goes from 0 to 22 degrees\n";
    const std::string apartmentLine = "\"Unvented Cavity\" becomes \"Another Apartment\"\n";
    const struct {
        const char* name;
        DefaultKind kind;
        std::function<ShownDefaults(House&)> shown;
        int levels; // 0 all levels, 1 this level (level 1)
        std::string asked;
        std::int32_t given; // what stands above the ceilings of the levels chosen then
    } cases[] = {
        {"ceilings raked under their roofs, all levels", DefaultKind::Ceiling, raked, 0,
         "This default changes the ceilings of these zones:\nZone 3 (Bed 1): " + rakedLine +
             "Zone 4 (Bed 2): " + rakedLine + "Change them?",
         kRoofNoCavity},
        {"ceilings raked under their roofs, the ground level", DefaultKind::Ceiling, raked, 1, "",
         kRoofNoCavity},
        {"another apartment above, all levels", DefaultKind::Roof, apartment, 0,
         "This default changes the ceilings of these zones:\nZone 3 (Bed 1): " + apartmentLine +
             "Zone 4 (Bed 2): " + apartmentLine + "Change them?",
         kAnotherApartment},
        {"another apartment above, the ground level", DefaultKind::Roof, apartment, 1, "", kAnotherApartment},
    };
    bool mirrored = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House h(folder_.path(), twoStorey, !mirrored);
        mirrored = true;
        const std::string before = h.Card();
        const DefaultChangeChoice choice{0, c.levels, 0};
        const ShownDefaults shown = c.shown(h);
        EXPECT_EQ(ElementsToDefaultQuestion(*h.model, c.kind, shown, choice), c.asked);
        EXPECT_EQ(ChangeElementsToDefault(*h.model, c.kind, shown, choice, h.context->judge), "");
        for (int z = 1; z <= h.model->ZoneCount; ++z) {
            if (c.levels == 0 || h.model->Zones(z).Level == 1) {
                EXPECT_EQ(h.model->ZoneCeilings(z).RoofSpace, c.given) << "zone " << z;
            }
        }
        if (c.asked.empty()) {
            EXPECT_EQ(BesidesDefinitions(before, h.Card()), "");
        }
    }
}

// The house file keeps both of its fields for what stands above a ceiling, the roof's and the
// ceiling's, written alike.  A file whose two disagree is read as the ceiling's says, which is what
// every earlier run simulated: the roof editor then shows it, the card runs it, and the file is
// written back with both fields alike.
TEST_F(AboveCeilingRoutes, AHouseFileWhoseRoofAndCeilingDisagreeIsReadAsItsCeilingSays) {
    House h(folder_.path(), kSingleLevel, true);
    const std::vector<std::string> cavity = Lines(houseFileText(*h.model));
    const std::string cavityCard = h.Card();
    ASSERT_TRUE(h.Edit<RoofEditor>(2, kNeighbourRoof));
    const std::vector<std::string> neighbour = Lines(houseFileText(*h.model));
    const std::string neighbourCard = h.Card();
    // The roof record of a zone comes before its ceiling record.
    const std::vector<std::size_t> changed = ChangedLines(cavity, neighbour);
    ASSERT_EQ(changed.size(), 2u) << "the roof's field and the ceiling's";
    EXPECT_EQ(neighbour[changed[0]], "4");
    EXPECT_EQ(neighbour[changed[1]], "4");

    // Saved and opened again, the house is the one saved.
    writeFile(folder_ / "neighbour.VOR", houseFileText(*h.model));
    House reopened(folder_.path(), folder_ / "neighbour.VOR", false);
    EXPECT_EQ(RoofShown(reopened, 2).first, kRoofNeighbourNoRoof);
    EXPECT_EQ(FirstDifference(reopened.Card(), neighbourCard), "");

    const struct {
        const char* name;
        std::size_t line; // the field set to "Another Apartment" in the cavity's file
        int shown;
        const std::vector<std::string>& written;
        const std::string& card;
    } cases[] = {
        {"the roof says a neighbour's, the ceiling a cavity", changed[0], 0, cavity, cavityCard},
        {"the roof says a cavity, the ceiling a neighbour's", changed[1], kRoofNeighbourNoRoof, neighbour,
         neighbourCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = cavity;
        lines[c.line] = "4";
        WriteLines(folder_ / "disagreeing.VOR", lines);
        House read(folder_.path(), folder_ / "disagreeing.VOR", false);
        EXPECT_EQ(RoofShown(read, 2).first, c.shown);
        EXPECT_EQ(FirstDifference(read.Card(), c.card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), c.written).empty());
    }

    // The roof's field is checked as any: a kind there is none of is refused, naming file and line.
    std::vector<std::string> lines = cavity;
    lines[changed[0]] = "7";
    WriteLines(folder_ / "disagreeing.VOR", lines);
    HouseModel unread;
    try {
        ReadHouseFile(unread, folder_ / "disagreeing.VOR");
        ADD_FAILURE() << "a roof of kind 7 is read";
    } catch (const ModelError& e) {
        EXPECT_EQ(std::string(e.what()), (folder_ / "disagreeing.VOR").string() + ", line " +
                                             std::to_string(changed[0] + 1) +
                                             ": RoofSpace 7 is outside 0..4");
    }
}

// The defaults file keeps both level defaults of what stands above a ceiling, written alike; a file
// whose two disagree is read as the ceiling's default says: the roof editor shows it and a new zone
// takes it.
TEST_F(AboveCeilingRoutes, ADefaultsFileWhoseRoofAndCeilingDisagreeIsReadAsItsCeilingSays) {
    House h(folder_.path(), kSingleLevel, true);
    WriteDefaultsFile(*h.model, folder_ / "cavity.DEF");
    ASSERT_TRUE(h.Edit<RoofEditor>(0, kNeighbourRoof));
    WriteDefaultsFile(*h.model, folder_ / "neighbour.DEF");
    const std::vector<std::string> cavity = Lines(readFile(folder_ / "cavity.DEF"));
    const std::vector<std::string> neighbour = Lines(readFile(folder_ / "neighbour.DEF"));
    // Level 1's ceiling default comes before its roof default.
    const std::vector<std::size_t> changed = ChangedLines(cavity, neighbour);
    ASSERT_EQ(changed.size(), 2u) << "the ceiling's default and the roof's";

    const struct {
        const char* name;
        std::size_t line; // the default set to "Another Apartment" in the cavity's file
        int shown;
    } cases[] = {
        {"the ceiling's default says a cavity, the roof's a neighbour's", changed[1], 0},
        {"the ceiling's default says a neighbour's, the roof's a cavity", changed[0], kRoofNeighbourNoRoof},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = cavity;
        lines[c.line] = "4";
        WriteLines(folder_ / "disagreeing.DEF", lines);
        ReadDefaultsFile(*h.model, folder_ / "disagreeing.DEF", {});
        h.model->DefaultsMode = true;
        h.model->CurrentLevel = 1;
        RoofEditor editor(*h.context);
        editor.FormShow();
        EXPECT_EQ(editor.RoofVentRG.ItemIndex(), c.shown) << "the default roof";
        editor.FormClose();
        h.model->DefaultsMode = false;
        AllocateZoneProperties(*h.model, 1);
        h.selection.CurrentZone = 1;
        EXPECT_EQ(RoofShown(h, 1).first, c.shown) << "a new zone's roof";
        WriteDefaultsFile(*h.model, folder_ / "written.DEF");
        const std::vector<std::string> written = Lines(readFile(folder_ / "written.DEF"));
        EXPECT_EQ(written[changed[0]], written[changed[1]]) << "written alike";
    }

    // The roof's default is checked as any: a kind there is none of is refused, and nothing is taken.
    std::vector<std::string> lines = cavity;
    lines[changed[1]] = "7";
    WriteLines(folder_ / "disagreeing.DEF", lines);
    const LevelDefaultArray before = h.model->LevelDefaults;
    try {
        ReadDefaultsFile(*h.model, folder_ / "disagreeing.DEF", {});
        ADD_FAILURE() << "a default roof of kind 7 is read";
    } catch (const ModelError& e) {
        EXPECT_EQ(std::string(e.what()), (folder_ / "disagreeing.DEF").string() + ", line " +
                                             std::to_string(changed[1] + 1) +
                                             ": DefRoofSpace 7 is outside 0..4");
    }
    EXPECT_TRUE(h.model->LevelDefaults == before);
}

// A roof's gap code is its insulation's "GR": a roof given the reflective sarking (GR 2) runs its roof
// space with the reflective section's emittance of 0.05 whichever route gave it, where a plain lining
// gives 0.82.  The living room and the first bedroom share a roof space, whose roof is the living
// room's as the card file runs it; the sarking is given in the bedroom's roof editor, or to every roof
// by "Change All".
TEST_F(AboveCeilingRoutes, ARoofsGapCodeGoesWithItsInsulationOnEveryRoute) {
    constexpr int kSarking = 2; // "Reflective Sarking", GR 2
    const auto sarking = [](RoofEditor& e) { e.insulationtable.MoveTo(kSarking); };
    const auto shareLivingAndBedroom = [](House& h) { ASSERT_TRUE(h.Edit<CeilingEditor>(1, Tick({2}))); };
    House plain(folder_.path(), kSingleLevel, true);
    shareLivingAndBedroom(plain);
    ASSERT_EQ(RoofSpaceEmittances(plain.Card()), std::vector<std::string>(3, "  0.82"));

    const struct {
        const char* name;
        std::function<void(House&)> give;
    } routes[] = {
        {"the bedroom's roof editor", [&](House& h) { ASSERT_TRUE(h.Edit<RoofEditor>(2, sarking)); }},
        {"the roof editor's Change All, all of them",
         [&](House& h) {
             EXPECT_EQ(ChangeElementsToDefault(*h.model, DefaultKind::Roof, h.Shown<RoofEditor>(sarking),
                                               {0, 0, 0}, h.context->judge),
                       "");
         }},
        {"the roof editor's Change All, those having default values",
         [&](House& h) {
             EXPECT_EQ(ChangeElementsToDefault(*h.model, DefaultKind::Roof, h.Shown<RoofEditor>(sarking),
                                               {1, 1, 0}, h.context->judge),
                       "");
         }},
        {"the defaults dialog, Roof ticked",
         [&](House& h) {
             ASSERT_TRUE(h.Edit<RoofEditor>(0, sarking));
             DefaultKindSet kinds{};
             kinds[static_cast<std::size_t>(DefaultKind::Roof) - 1] = true;
             EXPECT_EQ(ChangeLevelElementsToDefaults(*h.model, kinds, h.context->judge), "");
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        House h(folder_.path(), kSingleLevel, false);
        shareLivingAndBedroom(h);
        route.give(h);
        const std::vector<std::string> emittances = RoofSpaceEmittances(h.Card());
        ASSERT_EQ(emittances.size(), 3u);
        EXPECT_EQ(emittances[0], "  0.05") << "the roof space of the living room and the bedroom";
        for (int z = 1; z <= 2; ++z) EXPECT_EQ(h.model->ZoneRoofs(z).Insulation, kSarking) << z;
    }
}

// The zones sharing a roof space have one roof, the one the card file runs: the roof of the zone that
// founds the space.  The living room (zone 1) and the first bedroom share one, and the living room's
// roof is a metal deck where the bedroom's record still holds tiles (a house saved so).  The bedroom's
// roof editor shows the metal deck; its OK, the values untouched, leaves the metal deck run; and a
// "Change All" of the roofs having default values, which the bedroom's record has and the roof run
// has not, changes neither.
TEST_F(AboveCeilingRoutes, TheRoofOfARoofSpaceIsTheRoofEveryZoneOfItShowsAndEveryRouteChanges) {
    const std::string deck = "Roof Metal Deck Roof No Insulation";
    bool mirrored = false;
    const auto house = [this, &deck, &mirrored] {
        auto h = std::make_unique<House>(folder_.path(), kSingleLevel, !mirrored);
        mirrored = true;
        EXPECT_TRUE(h->Edit<CeilingEditor>(1, Tick({2})));
        h->model->ZoneRoofs(1).Material = 3; // "Metal Deck Roof"
        EXPECT_EQ(RoofsRun(h->Card()).front(), deck);
        return h;
    };
    const auto shownBy = [](House& h, int zone) {
        h.selection.CurrentZone = zone;
        RoofEditor editor(*h.context);
        editor.FormShow();
        const std::string shown = Words("Roof " + editor.materialstable.Text("Material Description") + " " +
                                        editor.insulationtable.Text("Insulation Description"));
        editor.FormClose();
        return shown;
    };
    const struct {
        const char* name;
        std::function<void(House&)> change;
    } routes[] = {
        {"the bedroom's roof editor shown", [](House&) {}},
        {"OK in the bedroom's roof editor",
         [](House& h) { ASSERT_TRUE(h.Edit<RoofEditor>(2, [](RoofEditor&) {})); }},
        {"Change All of the roofs having default values",
         [](House& h) {
             const ShownDefaults sarking =
                 h.Shown<RoofEditor>([](RoofEditor& e) { e.insulationtable.MoveTo(2); });
             EXPECT_EQ(
                 ChangeElementsToDefault(*h.model, DefaultKind::Roof, sarking, {1, 0, 0}, h.context->judge),
                 "");
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        const auto h = house();
        route.change(*h);
        EXPECT_EQ(RoofsRun(h->Card()).front(), deck);
        EXPECT_EQ(shownBy(*h, 2), deck);
    }
}

// What the ceiling editor of `zone` shows above the ceiling.
int CeilingShown(House& h, int zone) {
    h.selection.CurrentZone = zone;
    CeilingEditor editor(*h.context);
    editor.FormShow();
    const int shown = editor.AboveRG.ItemIndex();
    editor.FormClose();
    return shown;
}

// A house file whose zones under one roof space disagree (a file of an earlier build, or edited by
// hand) is read as the zone that founds the space says: its kind and its roof are the ones every earlier
// run simulated.  The four zones of the sample share one roof space, founded by the living room, unvented
// under tiles; in the file the first bedroom says otherwise.  Read, the bedroom's editors show the
// living room's kind, the card is the card of the house whose zones agree, each editor's OK with
// nothing changed leaves it so, and the file is written back with the living room's values for every
// zone.
TEST_F(AboveCeilingRoutes, AHouseFileWhoseZonesUnderOneRoofSpaceDisagreeIsReadAsItsFoundingZoneSays) {
    House agreeing(folder_.path(), kSingleLevel, true);
    ASSERT_TRUE(agreeing.Edit<CeilingEditor>(1, Tick({2, 3, 4})));
    ASSERT_EQ(RoofSpaces(agreeing.Card()), 1);
    const std::string card = agreeing.Card();
    const std::vector<std::string> file = Lines(houseFileText(*agreeing.model));
    const TRoofRec tiles = agreeing.model->ZoneRoofs(1);

    const struct {
        const char* name;
        std::function<void(HouseModel&)> disagree; // the bedroom's values as the file holds them
    } cases[] = {
        {"a ventilated roof space", [](HouseModel& m) { m.ZoneCeilings(kBed1).RoofSpace = 1; }},
        {"a highly ventilated roof space", [](HouseModel& m) { m.ZoneCeilings(kBed1).RoofSpace = 2; }},
        {"a dark metal deck gabled at 30 degrees, insulated",
         [](HouseModel& m) {
             TRoofRec& roof = m.ZoneRoofs(kBed1);
             roof.Material = 3; // "Metal Deck Roof"
             roof.Insulation = 2;
             roof.RoofGapCode = 2;
             roof.AddedR = 1.5;
             roof.Slope = 30.0;
             roof.RoofShape = 2;
             roof.RoofColour = kDarkRoofColour;
             roof.Absorptance = ColourToAbsorptance(kDarkRoofColour);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.disagree(*agreeing.model);
        WriteLines(folder_ / "disagreeing.VOR", Lines(houseFileText(*agreeing.model)));
        agreeing.model->ZoneCeilings(kBed1).RoofSpace = 0;
        agreeing.model->ZoneRoofs(kBed1) = tiles;

        House read(folder_.path(), folder_ / "disagreeing.VOR", false);
        EXPECT_EQ(RoofShown(read, kBed1).first, 0) << "the roof editor";
        EXPECT_EQ(CeilingShown(read, kBed1), 0) << "the ceiling editor";
        EXPECT_EQ(FirstDifference(read.Card(), card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved";
        ASSERT_TRUE(read.Edit<RoofEditor>(kBed1, [](RoofEditor&) {}));
        EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the roof editor";
        ASSERT_TRUE(read.Edit<CeilingEditor>(kBed1, [](CeilingEditor&) {}));
        EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the ceiling editor";
    }
}

// Zones with different things above their ceilings share no roof space: the ceiling editor ticks none
// into another's.  A house file whose lists group the first bedroom, its ceiling raked under its roof,
// with the other three zones' roof space is read with the bedroom apart, as the card file runs it: the
// card is the card of the house where the bedroom was unticked and then given a roof without a cavity
// in its roof editor, so is the file saved, and OK in the living room's roof or ceiling editor, nothing
// changed, keeps the bedroom raked.
TEST_F(AboveCeilingRoutes, AHouseFileWhoseListsGroupZonesOfOtherKindsIsReadWithThemApart) {
    House apart(folder_.path(), kSingleLevel, true);
    ASSERT_TRUE(apart.Edit<CeilingEditor>(1, Tick({2, 3, 4})));
    // The grouped house's file with the bedroom's ceiling raked, its lists left as they were.
    apart.model->ZoneCeilings(kBed1).RoofSpace = kRoofNoCavity;
    WriteLines(folder_ / "disagreeing.VOR", Lines(houseFileText(*apart.model)));
    apart.model->ZoneCeilings(kBed1).RoofSpace = 0;
    ASSERT_TRUE(apart.Edit<CeilingEditor>(1, [](CeilingEditor& e) {
        ASSERT_EQ(e.ShareRows[kBed1 - 1].Zone, kBed1);
        e.ShareCheckClick(kBed1 - 1, false);
    }));
    ASSERT_TRUE(
        apart.Edit<RoofEditor>(kBed1, [](RoofEditor& e) { e.RoofVentRG.SetItemIndex(kRoofNoCavity); }));
    ASSERT_EQ(RoofSpaces(apart.Card()), 1);
    const std::string card = apart.Card();
    const std::vector<std::string> file = Lines(houseFileText(*apart.model));

    for (const auto& [name, ok] : std::vector<std::pair<std::string, std::function<bool(House&)>>>{
             {"the roof editor", [](House& h) { return h.Edit<RoofEditor>(1, [](RoofEditor&) {}); }},
             {"the ceiling editor", [](House& h) { return h.Edit<CeilingEditor>(1, [](CeilingEditor&) {}); }},
         }) {
        SCOPED_TRACE(name);
        House read(folder_.path(), folder_ / "disagreeing.VOR", false);
        EXPECT_EQ(read.model->ZoneCeilings(kBed1).RoofSpace, kRoofNoCavity);
        EXPECT_EQ(FirstDifference(read.Card(), card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved";
        ASSERT_TRUE(ok(read));
        EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the living room's editor";
    }
}

// Where the ceiling is the roof ("Roof, no Cavity") no roof space is shared: the card runs each zone's
// own roof, and yet the roof and ceiling editors hand the roof on to every zone their list names.  A
// house file whose lists group the living room and the first bedroom, both raked under their roofs, is
// read with them apart where the roofs they run differ, as the card file runs them, so that OK in
// the living room's editors, nothing changed, leaves the bedroom's roof as it runs.  Where the roofs
// they run agree (only the shapes differ, which no roof space runs: the ceiling editor hands a roof on
// without its shape) the house is read as it stands.
TEST_F(AboveCeilingRoutes, AHouseFileWhoseListsGroupRoofsWithoutARoofSpaceThatDifferIsReadWithThemApart) {
    constexpr int kMetalDeck = 3, kGable = 2;
    const struct {
        const char* name;
        std::function<void(TRoofRec&)> bedroomsRoof; // as the file holds it
        bool apart;
    } cases[] = {
        {"the bedroom under a metal deck", [](TRoofRec& r) { r.Material = kMetalDeck; }, true},
        {"the bedroom's roof at 30 degrees", [](TRoofRec& r) { r.Slope = 30.0; }, true},
        {"the bedroom's roof insulated", [](TRoofRec& r) { r.AddedR = 2.5; }, true},
        {"the bedroom's roof dark",
         [](TRoofRec& r) {
             r.RoofColour = kDarkRoofColour;
             r.Absorptance = ColourToAbsorptance(kDarkRoofColour);
         },
         true},
        {"the bedroom's roof gabled", [](TRoofRec& r) { r.RoofShape = kGable; }, false},
    };
    bool mirrored = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House grouped(folder_.path(), kSingleLevel, !mirrored);
        mirrored = true;
        ASSERT_TRUE(grouped.Edit<CeilingEditor>(1, kRaked));
        ASSERT_TRUE(grouped.Edit<CeilingEditor>(kBed1, kRaked));
        ASSERT_TRUE(grouped.Edit<CeilingEditor>(1, Tick({kBed1})));
        ASSERT_EQ(grouped.model->ZoneCeilings(kBed1).SharedZones(2), kBed1);
        c.bedroomsRoof(grouped.model->ZoneRoofs(kBed1));
        WriteLines(folder_ / "grouped.VOR", Lines(houseFileText(*grouped.model)));
        // The oracle: the same house with each zone listed alone.
        if (c.apart) {
            for (const int z : {1, kBed1}) {
                SharedZoneList alone{};
                alone(1) = z;
                grouped.model->ZoneCeilings(z).SharedZones = alone;
            }
        }
        const std::string card = grouped.Card();
        const std::vector<std::string> file = Lines(houseFileText(*grouped.model));

        for (const auto& [name, ok] : std::vector<std::pair<std::string, std::function<bool(House&)>>>{
                 {"the roof editor", [](House& h) { return h.Edit<RoofEditor>(1, [](RoofEditor&) {}); }},
                 {"the ceiling editor",
                  [](House& h) { return h.Edit<CeilingEditor>(1, [](CeilingEditor&) {}); }},
             }) {
            SCOPED_TRACE(name);
            House read(folder_.path(), folder_ / "grouped.VOR", false);
            EXPECT_EQ(FirstDifference(read.Card(), card), "");
            EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved";
            ASSERT_TRUE(ok(read));
            EXPECT_EQ(FirstDifference(read.Card(), card), "") << "after OK in the living room's editor";
        }
    }
}

// A zone whose ceiling the level above covers wholly lies under no roof space, yet the lists of its
// level's roof space may hold it, and its roof and ceiling editors hand what they show to every zone of
// the list.  The sample's bathroom is covered by a room above; the four zones of the ground level share
// one roof space, founded by the living room.  The bathroom's editors show the kind and the roof that
// space runs, and their OK with nothing changed leaves the card as it was: after the living room's roof
// was gabled before the zones were combined (the ceiling editor hands a roof on without its shape), and
// after a house file whose bathroom says otherwise was read.
TEST_F(AboveCeilingRoutes, AZoneUnderTheLevelAboveShowsAndHandsOnWhatItsRoofSpaceRuns) {
    constexpr int kBathroom = 3;
    constexpr int kGable = 2;
    bool mirrored = false;
    const auto covered = [&](const fs::path& file) {
        auto h = std::make_unique<House>(folder_.path(), file, !mirrored);
        mirrored = true;
        if (h->model->LevelCount > 1) return h; // a house file of the covered house
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // px, at 20 px a metre
        for (int w = 0; w < h->model->Zones(kBathroom).NodeCount; ++w) {
            const TPlanPoint p = h->model->Walls(kBathroom, w).Start;
            left = std::min(left, p.X), right = std::max(right, p.X);
            top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
        }
        EXPECT_DOUBLE_EQ((right - left) * (bottom - top) / 400.0, h->model->Zones(kBathroom).FloorArea)
            << "the bathroom is a rectangle";
        h->model->CurrentLevel = 2; // the room above is drawn there, with the level's defaults
        editor_test::AddUpperZone(*h->model, 2, (right - left) / 20.0, (bottom - top) / 20.0, left / 20.0,
                                  top / 20.0);
        return h;
    };

    {
        SCOPED_TRACE("the living room's roof gabled before the zones were combined");
        const auto h = covered(kSingleLevel);
        ASSERT_TRUE(h->Edit<RoofEditor>(1, [=](RoofEditor& e) { e.RoofShapeRG.SetItemIndex(kGable); }));
        ASSERT_TRUE(h->Edit<CeilingEditor>(1, Tick({2, 3, 4})));
        const std::string card = h->Card();
        ASSERT_EQ(RoofSpaces(card), 2) << "the ground level's and the room's above";
        ASSERT_EQ(h->model->ZoneRoofs(kBathroom).RoofShape, 0) << "the bathroom's record keeps its hip";
        ASSERT_TRUE(h->Edit<RoofEditor>(kBathroom, [=](RoofEditor& e) {
            EXPECT_EQ(e.RoofShapeRG.ItemIndex(), kGable) << "the roof of the space shown";
        }));
        EXPECT_EQ(FirstDifference(h->Card(), card), "") << "after OK in the bathroom's roof editor";
    }

    const auto agreeing = covered(kSingleLevel);
    ASSERT_TRUE(agreeing->Edit<CeilingEditor>(1, Tick({2, 3, 4})));
    const std::string card = agreeing->Card();
    const std::vector<std::string> file = Lines(houseFileText(*agreeing->model));
    agreeing->model->ZoneCeilings(kBathroom).RoofSpace = 1;
    agreeing->model->ZoneRoofs(kBathroom).Material = 3; // "Metal Deck Roof"
    agreeing->model->ZoneRoofs(kBathroom).RoofShape = kGable;
    WriteLines(folder_ / "disagreeing.VOR", Lines(houseFileText(*agreeing->model)));
    for (const auto& [name, ok] : std::vector<std::pair<std::string, std::function<bool(House&)>>>{
             {"the roof editor", [](House& h) { return h.Edit<RoofEditor>(kBathroom, [](RoofEditor&) {}); }},
             {"the ceiling editor",
              [](House& h) { return h.Edit<CeilingEditor>(kBathroom, [](CeilingEditor&) {}); }},
         }) {
        SCOPED_TRACE("a house file whose bathroom says a ventilated space under a gabled metal deck, " +
                     name);
        const auto read = covered(folder_ / "disagreeing.VOR");
        EXPECT_EQ(RoofShown(*read, kBathroom).first, 0) << "the roof editor";
        EXPECT_EQ(CeilingShown(*read, kBathroom), 0) << "the ceiling editor";
        EXPECT_EQ(FirstDifference(read->Card(), card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read->model)), file).empty()) << "saved";
        ASSERT_TRUE(ok(*read));
        EXPECT_EQ(FirstDifference(read->Card(), card), "") << "after OK";
    }
}

// An editor's OK gives every zone of the roof space the roof and what stands above its ceiling, and
// names each other zone whose ceiling that changes: what stands above it, or the slope of a ceiling
// that is its roof.  The living room and the first bedroom share a roof space, unvented and flat.
TEST_F(AboveCeilingRoutes, AnEditorsOKNamesTheOtherZonesOfTheRoofSpaceWhoseCeilingsItChanges) {
    const struct {
        const char* name;
        std::function<bool(House&)> edit; // of the living room
        std::vector<std::string> told;
        std::vector<int> kinds; // what stands above the living room's and the bedroom's ceilings then
    } cases[] = {
        {"the roof editor, a ventilated roof space",
         [](House& h) { return h.Edit<RoofEditor>(1, [](RoofEditor& e) { e.RoofVentRG.SetItemIndex(1); }); },
         {"The other zones under this roof change with it:\n"
          "Zone 2 (Bed 1): \"Unvented Cavity\" becomes \"Ventilated Cavity\""},
         {1, 1}},
        {"the ceiling editor, another apartment above",
         [](House& h) { return h.Edit<CeilingEditor>(1, kApartmentAbove); },
         {"The other zones of this roof space change with it:\n"
          "Zone 2 (Bed 1): \"Unvented Cavity\" becomes \"Another Apartment\""},
         {4, 4}},
        {"the ceiling editor, raked under its roof",
         [](House& h) { return h.Edit<CeilingEditor>(1, kRaked); },
         {"The other zones of this roof space change with it:\n"
          "Zone 2 (Bed 1): \"Unvented Cavity\" becomes \"Roof, no Cavity\", and its ceiling's slope goes "
          "from 0 to 22 degrees"},
         {3, 3}},
        {"the roof editor, raked ceilings under a steeper roof",
         [](House& h) {
             if (!h.Edit<CeilingEditor>(1, kRaked)) return false;
             h.messages.clear();
             return h.Edit<RoofEditor>(1, [](RoofEditor& e) { e.PaintBoxTilt.AngleEdit.SetText("30"); });
         },
         {"The other zones under this roof change with it:\n"
          "Zone 2 (Bed 1): its ceiling's slope goes from 22 to 30 degrees"},
         {3, 3}},
        {"the ceiling editor, its insulation only",
         [](House& h) {
             return h.Edit<CeilingEditor>(1, [](CeilingEditor& e) { e.insulationtable.MoveTo(3); });
         },
         {},
         {0, 0}},
    };
    bool mirrored = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House h(folder_.path(), kSingleLevel, !mirrored);
        mirrored = true;
        ASSERT_TRUE(h.Edit<CeilingEditor>(1, Tick({2})));
        ASSERT_TRUE(h.messages.shown.empty());
        ASSERT_TRUE(c.edit(h));
        EXPECT_EQ(Texts(h.messages.informations()), c.told);
        EXPECT_EQ((std::vector<int>{h.model->ZoneCeilings(1).RoofSpace, h.model->ZoneCeilings(2).RoofSpace}),
                  c.kinds);
    }
}

} // namespace
