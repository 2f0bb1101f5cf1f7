// The zone dialogs' changes reach the engine: the two-storey sample house is opened in a program
// folder of the test's own, changed through the air movement, zone details and stairs dialogs, and
// the card file the engine reads is written with the real writer before and after.
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/presimulation_pass.h"
#include "modeller/plan/application_forms.h"
#include "modeller/results/building_details.h"
#include "tests/support/program_folder_mirror.h"
#include "tests/support/temporary_folder.h"

#include "plan_fixture.h"

#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

struct YesToStairwells : StairwellQuestion {
    bool ConfirmStairwellDeletion(const std::string&) override { return true; }
    void ReportDeletedWindows(const std::string& text) override {
        ADD_FAILURE() << "no window is deleted: " << text;
    }
};

// The sample's zones.
constexpr int kLiving = 1;
constexpr int kKitchen = 2;
constexpr int kBed1 = 3; // upstairs, with the stairwell down into the living room
constexpr int kBed2 = 4;

class ZoneCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::mirrorProgramFolder(PROGRAM_FOLDER, root.path());
        previousFolder = fs::current_path();
        fs::current_path(root.path());
        forms = std::make_unique<ApplicationForms>(workspace, scripted.services, root.path());
        TMainForm& main = *forms->MainForm;
        main.HouseFiles.Read = [](HouseModel& model) { ReadHouseFile(model); };
        main.FormShow();
        scripted.messages.clear();
        scripted.files.chooseNext(
            QString::fromStdString((root / "house" / "Sample two storey_1.VOR").string()));
        main.SBopenFileClick();
        ASSERT_EQ(workspace.model.ZoneCount, 4);
    }
    void TearDown() override {
        EXPECT_EQ(answered, scheduled) << "every dialog the test answers was shown";
        forms.reset();
        fs::current_path(previousFolder);
    }

    // Writes the card file as a run does (the pre-simulation pass, then the writer) and reads it.
    std::vector<std::string> cards() {
        SilentPlanView view;
        YesToStairwells yes;
        EXPECT_FALSE(ScratchCalcs(workspace.model, view, yes));
        forms->MainForm->CardWriter(workspace.model);
        std::vector<std::string> lines;
        std::ifstream file(root / "SCRATCH");
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // The zone card `number` of `zone`, or nothing.
    static std::optional<std::string> card(const std::vector<std::string>& lines, int zone, int number) {
        char head[16];
        std::snprintf(head, sizeof head, " 3%3d%3d", zone, number);
        for (const std::string& line : lines)
            if (line.rfind(head, 0) == 0) return line;
        return std::nullopt;
    }
    // Field `index` (from 0) of the six-column fields after the card's head.
    static double field(const std::string& card, int index) {
        return std::stod(card.substr(8 + 6 * static_cast<std::size_t>(index), 6));
    }
    // The ventilation card of the stairwell from Bed 1 down into the living room, or, with `below`, of
    // the same stairwell up from the living room into Bed 1.
    static std::string stairCard(const std::vector<std::string>& lines, bool below = false) {
        const int zone = below ? kLiving : kBed1;
        for (int n = 301; n < 400; ++n) {
            const auto c = card(lines, zone, n);
            if (c && field(*c, 6) == (below ? 3 : 2) && field(*c, 8) == (below ? kBed1 : kLiving)) return *c;
        }
        return "no stairwell card";
    }
    // Runs `answer` once the modal run of `dialog` has started.
    void whenShown(QDialog* dialog, std::function<void()> answer) {
        ++scheduled;
        QTimer::singleShot(0, dialog, [this, dialog, answer] {
            if (!dialog->isVisible()) return;
            ++answered;
            answer();
        });
    }
    int scheduled = 0;
    int answered = 0;

    test_support::TemporaryFolder root{"zone_cards"};
    fs::path previousFolder;
    Workspace workspace;
    plan_test::ScriptedServices scripted;
    std::unique_ptr<ApplicationForms> forms;
};

TEST_F(ZoneCardsTest, ChangesMadeInTheZoneDialogsArriveInTheEnginesCards) {
    const std::vector<std::string> before = cards();
    ASSERT_FALSE(card(before, kKitchen, 701)) << "the sample's kitchen has no ceiling fans";
    ASSERT_TRUE(card(before, kBed2, 501)) << "a bedroom is heated";
    ASSERT_TRUE(card(before, kBed2, 503)) << "and cooled";
    // The stairwell opening: sqrt(2.4 x 1.2) = 1.70 m high.
    EXPECT_NEAR(field(stairCard(before), 4), 1.70, 0.005);

    PlanSelection& selection = workspace.selection;
    // Three ceiling fans of 1400 mm in the kitchen.
    selection.CurrentZone = kKitchen;
    TAirFlowForm& air = *forms->AirFlowForm;
    whenShown(&air, [&] {
        air.Panels->FanNumUD->setValue(3);
        air.Panels->DiameterRG->item(2)->click();
        air.OKSBClick();
    });
    air.ShowModal();

    // Bed 2 becomes a wet area, which is neither heated nor cooled.
    selection.CurrentZone = kBed2;
    TZoneDetailForm& details = *forms->ZoneDetailForm;
    whenShown(&details, [&] {
        details.ZoneTypeCB->setCurrentIndex(3);
        emit details.ZoneTypeCB->activated(3);
        details.OKSBClick();
    });
    workspace.model.Zones(kBed2).Colour = forms->PlanDialogs->ZoneDetailForm();

    // The stairwell shortened to 900 mm.
    selection.CurrentZone = kBed1;
    TStairForm& stairs = *forms->StairForm;
    whenShown(&stairs, [&] {
        stairs.HeightRG->item(2)->click(); // 900
        stairs.OKSBClick();
    });
    stairs.ShowModal();

    const std::vector<std::string> after = cards();
    const auto fans = card(after, kKitchen, 701);
    ASSERT_TRUE(fans);
    EXPECT_EQ(field(*fans, 1), 3 * 60.0) << "60 W a fan";
    EXPECT_GT(field(*fans, 0), 0.0) << "the fans move the air";
    EXPECT_FALSE(card(after, kBed2, 501));
    EXPECT_FALSE(card(after, kBed2, 503));
    EXPECT_TRUE(card(after, kBed1, 501)) << "the other bedroom stays heated";
    // sqrt(0.9 x 1.2) = 1.04 m for both the opening's width and height.
    EXPECT_NEAR(field(stairCard(after), 0), 1.04, 0.005);
    EXPECT_NEAR(field(stairCard(after), 4), 1.04, 0.005);
}

// A stairwell is kept twice in a house file, in the list of the zone above and as its mirror in the
// list of the zone below; the stairs dialog shows and edits the first, and the void between the zones
// is its size.  A file whose mirror is of another size (edited by hand) is read with the size the dialog
// shows: the opening up from the living room is sqrt(2.4 x 1.2) = 1.70 m high as the one down from the
// bedroom is, the dialog's OK with nothing changed leaves the cards as they are, and the house is
// saved with one size.
TEST_F(ZoneCardsTest, AStairwellWhoseMirrorHasAnotherSizeIsReadWithTheSizeItsDialogShows) {
    HouseModel& m = workspace.model;
    ASSERT_EQ(m.Zones(kBed1).StairDownCount, 1);
    ASSERT_EQ(m.Zones(kLiving).StairUpCount, 1);
    const TStairRec down = m.StairsDown(kBed1, 1);
    ASSERT_EQ(down, (TStairRec{2400.0, 1200.0, kLiving, m.StairsUp(kLiving, 1).StairId}));
    const std::string agreeing = houseFileText(*HouseAsSaved(m));
    m.StairsUp(kLiving, 1).Length = 900.0;
    const fs::path edited = root / "house" / "edited.VOR";
    WriteHouseFile(*HouseAsSaved(m), edited);

    scripted.messages.answerNext(platform::Answer::No);
    scripted.files.chooseNext(QString::fromStdString(edited.string()));
    forms->MainForm->SBopenFileClick();
    ASSERT_EQ(m.ZoneCount, 4);
    EXPECT_EQ(m.StairsUp(kLiving, 1), (TStairRec{2400.0, 1200.0, kBed1, down.StairId}));
    EXPECT_TRUE(houseFileText(*HouseAsSaved(m)) == agreeing) << "saved with one size";
    const std::vector<std::string> before = cards();
    for (const bool below : {false, true}) {
        EXPECT_NEAR(field(stairCard(before, below), 0), 1.70, 0.005)
            << (below ? "up" : "down") << ", its width";
        EXPECT_NEAR(field(stairCard(before, below), 4), 1.70, 0.005)
            << (below ? "up" : "down") << ", its height";
    }

    workspace.selection.CurrentZone = kBed1;
    TStairForm& stairs = *forms->StairForm;
    whenShown(&stairs, [&] { stairs.OKSBClick(); });
    stairs.ShowModal();
    EXPECT_EQ(cards(), before);
}

// The building details print the areas the card file holds.  The sample gets one upstairs ceiling
// under another apartment (at 20 degrees), and a roof that is the other's ceiling (22 degrees) with
// two skylights and a clerestory window with its wall in it (the ground floor, wholly under the upper
// level, has no roof to hold one): every ceiling row is the zone's ceiling card, and the summary's
// glazing and external walls (with the doors) are the sums of the window cards and of the wall, door
// and neighbour-wall cards.  The floors, the ceilings between levels and the partition walls are their
// cards too.
TEST_F(ZoneCardsTest, TheBuildingDetailsPrintTheAreasTheCardFileHolds) {
    HouseModel& m = workspace.model;
    const auto addSkylight = [&](int zone, double side, bool clerestory) {
        TSkylightRec& sky = m.ZoneSkylights(zone, m.AddSkylight(zone).index);
        sky = TSkylightRec{};
        sky.SkyProduct = sky.SkyFrame = sky.Furnishing = sky.Style = sky.Glass = sky.Frame = 1;
        sky.ProductCode = "GEN-04-006a";
        sky.WindowCode = "GGG-05-001a";
        sky.Width = sky.Height = side;
        sky.Slope = 22.0;
        sky.ShaftReflectance = 50;
        sky.Clerestory = clerestory;
        sky.ClereWallWidth = 2000.0;
        sky.ClereWallHeight = 1500.0;
    };
    m.ZoneCeilings(kBed1).RoofSpace = kAnotherApartment;
    m.ZoneCeilings(kBed1).Slope = 20.0;
    m.ZoneCeilings(kBed2).RoofSpace = kRoofNoCavity;
    m.ZoneRoofs(kBed2).Slope = 22.0;
    addSkylight(kBed2, 600.0, false);
    addSkylight(kBed2, 900.0, false);
    addSkylight(kBed2, 900.0, true);
    const std::vector<std::string> lines = cards();

    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, root / "Data");
    MaterialTables tables{database};
    YesToStairwells yes;
    const std::vector<std::string> report =
        BuildingDetails(m, tables, yes).Display(ReportSwitches{}, 0).plainLines();
    const auto figure = [&](const std::string& caption) {
        const auto row = std::find_if(report.begin(), report.end(),
                                      [&](const std::string& l) { return l.starts_with(caption); });
        return row == report.end() ? -1.0 : std::stod(row->substr(33));
    };
    // Every card of `zone` with a card number from..to.
    const auto cardsOf = [&](int zone, int from, int to) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.size() < 8 || !line.starts_with(" 3") || line.substr(5, 3) == "   ") continue;
            const int n = std::stoi(line.substr(5, 3));
            if (std::stoi(line.substr(2, 3)) == zone && n >= from && n <= to) found.push_back(line);
        }
        return found;
    };

    int ceilings = 0;
    double glazing = 0.0, walls = 0.0; // m2 on the cards
    for (int z = 1; z <= m.ZoneCount; ++z) {
        SCOPED_TRACE("zone " + std::to_string(z));
        for (const std::string& c : cardsOf(z, 1, 10)) glazing += field(c, 0) * field(c, 1);
        for (const std::string& c : cardsOf(z, 21, 30)) walls += field(c, 2);
        for (const std::string& c : cardsOf(z, 186, 195)) walls += field(c, 0);
        // The zone's ceiling row, and its ceiling card under a roof space, under another apartment or
        // the roof that is the ceiling.
        const auto heading = std::find_if(report.begin(), report.end(), [&](const std::string& l) {
            return l.starts_with("Zone" + std::string(z < 10 ? " " : "") + std::to_string(z) + " ");
        });
        ASSERT_NE(heading, report.end());
        const auto end = std::find(heading, report.end(), std::string());
        // The floors and the ceiling between levels: the area of the row under each heading, and the
        // sum of the cards of that construction.
        const auto sumOf = [&](std::initializer_list<std::pair<int, int>> ranges) {
            double sum = 0.0; // m2
            for (const auto& [from, to] : ranges)
                for (const std::string& c : cardsOf(z, from, to)) sum += field(c, 0);
            return sum;
        };
        const std::pair<const char*, double> rows[] = {
            {"External Floor", sumOf({{41, 60}, {156, 165}})},
            {"Internal Ceiling", sumOf({{101, 110}})},
            {"Int Floor Cover", sumOf({{71, 80}})},
        };
        for (const auto& [title, cardArea] : rows) {
            const auto at =
                std::find_if(heading, end, [&](const std::string& l) { return l.starts_with(title); });
            EXPECT_NEAR(at == end ? 0.0 : std::stod((at + 1)->substr(45, 8)), cardArea, 1e-9) << title;
        }
        // Every partition wall row is its card.
        for (auto at = heading; at != end; ++at) {
            if (!at->starts_with("Wall P ")) continue;
            const int adjacent = std::stoi(at->substr(37, 8));
            const double area = std::stod(at->substr(45, 8));
            const auto partitions = cardsOf(z, 111, 120);
            const auto match = std::find_if(partitions.begin(), partitions.end(), [&](const std::string& c) {
                return field(c, 2) == adjacent && std::abs(field(c, 0) - area) < 1e-9;
            });
            EXPECT_NE(match, partitions.end()) << *at;
        }
        const auto row = std::find(heading, end, "Ceiling                 Slope                    Area");
        std::vector<std::string> ceilingCards = cardsOf(z, 91, 100);
        for (const auto& more : {cardsOf(z, 171, 180), cardsOf(z, 31, 40)})
            ceilingCards.insert(ceilingCards.end(), more.begin(), more.end());
        if (row == end) {
            EXPECT_TRUE(ceilingCards.empty());
            continue;
        }
        ASSERT_EQ(ceilingCards.size(), 1u);
        EXPECT_NEAR(std::stod((row + 1)->substr(45, 8)), field(ceilingCards[0], 0), 1e-9);
        ++ceilings;
    }
    EXPECT_GE(ceilings, 2);
    EXPECT_NEAR(figure("Total Glazed Area"), glazing, 0.06);
    EXPECT_NEAR(figure("Net External Wall Area") + figure("Total External Solid door Area"), walls, 0.15);
    // The skylights' own cards, by hand: 0.36 and 0.81 m2.
    const std::vector<std::string> skylights = cardsOf(kBed2, 11, 20);
    ASSERT_EQ(skylights.size(), 2u);
    EXPECT_NEAR(field(skylights[0], 0), 0.36, 1e-9);
    EXPECT_NEAR(field(skylights[1], 0), 0.81, 1e-9);
}

// The sample's ground floor lies wholly under its upper level: a skylight of 1.2 m x 1.2 m in the
// living room has no roof over it.  The check before a run names it, and the card writer refuses it
// rather than simulate it open to the sky; the same skylight upstairs is written.
TEST_F(ZoneCardsTest, ASkylightUnderTheSamplesUpperLevelIsRefused) {
    HouseModel& m = workspace.model;
    const auto addSkylight = [&](int zone) {
        TSkylightRec& sky = m.ZoneSkylights(zone, m.AddSkylight(zone).index);
        sky = TSkylightRec{};
        sky.SkyProduct = sky.SkyFrame = sky.Furnishing = sky.Style = sky.Glass = sky.Frame = 1;
        sky.ProductCode = "GEN-04-006a";
        sky.Width = sky.Height = 1200.0;
        sky.Slope = 22.0;
        sky.ShaftReflectance = 50;
    };
    addSkylight(kLiving);
    SilentPlanView view;
    YesToStairwells yes;
    ASSERT_FALSE(ScratchCalcs(m, view, yes));
    EXPECT_EQ(ElementFaultsBox(CheckForErrors(m)),
              "Skylight 1 of zone 1 has no roof over it: the level above "
              "covers the zone. Delete it in the skylight editor.");
    try {
        cards();
        ADD_FAILURE() << "the card file was written";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("skylight 1 of zone 1 (Living)"), std::string::npos) << e.what();
    }
    m.Zones(kLiving).SkylightCount = 0;
    addSkylight(kBed2);
    EXPECT_EQ(ElementFaultsBox(CheckForErrors(m)), "");
    const std::vector<std::string> lines = cards();
    const auto skylight = card(lines, kBed2, 11);
    ASSERT_TRUE(skylight);
    EXPECT_NEAR(field(*skylight, 0), 1.44, 1e-9);
}

// An empty level added under the ground floor and removed again, by the Delete Level button or by the
// pass before a run, leaves the ground floor on its slab: a 6 m2 room drawn there afterwards stands
// on a slab on ground, and every zone's floor height (card 300) is 0 on the ground and the ground
// floor's wall height (the sample's walls stand at their level default) and 0.3 m of floor above it.
TEST_F(ZoneCardsTest, AnEmptyLevelAddedUnderTheGroundFloorAndRemovedLeavesItOnItsSlab) {
    HouseModel& m = workspace.model;
    TMainForm& main = *forms->MainForm;
    ASSERT_EQ(m.LevelDefaults(1).DefFloorMaterial, kSlabOnGroundFloor);
    const double upstairs = m.LevelDefaults(1).DefExtHeight / 1000.0 + 0.3; // m
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "Delete Level" : "the pass");
        if (!deleted) {
            scripted.messages.answerNext(platform::Answer::No);
            scripted.files.chooseNext(
                QString::fromStdString((root / "house" / "Sample two storey_1.VOR").string()));
            main.SBopenFileClick();
            ASSERT_EQ(m.ZoneCount, 4);
        }
        main.SBLevel[1]->click();
        main.SBnewLevelBelow->click();
        ASSERT_EQ(m.LevelCount, 3);
        if (deleted) {
            main.SBLevel[1]->click();
            main.SBdeleteLevel->click();
        } else {
            cards();
        }
        ASSERT_EQ(m.LevelCount, 2);
        main.SBLevel[1]->click();
        const int room = plan_test::addRectangle(m, 1, 1600, 1600, 120, 80, 0x00FF80); // 3 m x 2 m
        AllocateZoneProperties(m, room);
        m.Zones(room).Name = "Study";
        const std::vector<std::string> lines = cards();
        EXPECT_EQ(m.ZoneExtFloors(room).Material, kSlabOnGroundFloor);
        for (int z = 1; z <= m.ZoneCount; ++z) {
            const auto heights = card(lines, z, 300);
            ASSERT_TRUE(heights) << "zone " << z;
            EXPECT_NEAR(field(*heights, 0), m.Zones(z).Level == 1 ? 0.0 : upstairs, 0.005) << "zone " << z;
        }
    }
}

} // namespace
