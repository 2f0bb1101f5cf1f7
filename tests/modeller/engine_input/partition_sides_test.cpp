// A partition is the wall two zones share, and each zone's card runs its own side of it: its type,
// insulation, thickness and added R, and its height by its length less the doors in it.  The two sides
// of a house can hold different values (walls drawn under other defaults, a file edited by hand): the
// file is read, run and saved as it stands, the internal wall editor shows the side it was opened on
// and names what the other side runs, and its OK gives both sides the values changed in it and leaves
// every other value of each side as it was.
#include "modeller/editors/int_wall_editor.h"
#include "modeller/model/house_file.h"

#include "house_routes_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;
namespace fs = std::filesystem;

// The partition of the single-level sample between the living room and the first bedroom: wall 5 of
// zone 1 and wall 1 of zone 2, 4 m long, both sides 2.4 m high, plasterboard, no insulation.
constexpr int kLiving = 1, kLivingWall = 4;
constexpr int kBed1 = 2, kBedWall = 0;
constexpr int kBulk = 2; // "Bulk Insulation (enter R)" of "InWallInsulation.DB"; the sample's is 1

// Opens the partition in the internal wall editor from `zone`'s side, lets `edit` change it and presses
// OK; true when OK took the change.
bool EditPartition(House& h, int zone, const std::function<void(IntWallEditor&)>& edit) {
    const bool fromLiving = zone == kLiving;
    h.selection.IntWallMode = false;
    h.selection.CurrentWall = fromLiving ? kLivingWall : kBedWall;
    h.selection.OtherZone = fromLiving ? kBed1 : kLiving;
    h.selection.OtherWall = fromLiving ? kBedWall : kLivingWall;
    return h.Edit<IntWallEditor>(zone, edit);
}

// What the editor opened from `zone`'s side shows: its height box and the note on the other side.
std::pair<std::string, std::string> Shown(House& h, int zone) {
    std::pair<std::string, std::string> shown;
    EditPartition(h, zone, [&shown](IntWallEditor& e) {
        shown = {e.HEdit.Text(), e.OtherSideNote()};
        e.CancelSBClick();
    });
    return shown;
}

// The interzone wall cards of a card file, each as its zone, the zone beyond and its area field.
std::vector<std::string> InterzoneWalls(const std::string& card) {
    std::vector<std::string> walls;
    bool inside = false;
    for (const std::string& line : Lines(card)) {
        if (line == "C Interzone Walls") inside = true;
        if (line == "C Walls within zones") inside = false;
        if (!inside || !line.starts_with(" 3")) continue;
        walls.push_back("zone " + Words(line.substr(2, 3)) + " to " + Words(line.substr(20, 6)) + ":" +
                        line.substr(8, 6));
    }
    return walls;
}

class PartitionSides : public ::testing::Test {
  protected:
    ProgramFolder folder_;
};

TEST_F(PartitionSides, APartitionWhoseSidesDisagreeRunsEachSideAndTheEditorsOKGivesOnlyWhatChanged) {
    House sample(folder_.path(), SingleLevelSample(), true);
    HouseModel& m = *sample.model;
    ASSERT_EQ(m.Walls(kLiving, kLivingWall).AdjZone, kBed1);
    ASSERT_EQ(m.Walls(kBed1, kBedWall).AdjZone, kLiving);
    // The bedroom's side 2.7 m high with bulk insulation, its leaves 12.4 mm thick (the editor shows 12),
    // with a door 2.5 m high that only its side can hold; the living room's side as the sample has it.
    TWallRec& bedSide = m.Walls(kBed1, kBedWall);
    bedSide.PartHeight = 2.7;
    bedSide.PartInsulation = kBulk;
    bedSide.PartThickness = 12.4;
    const AddResult added = m.AddDoor(kBed1, kBedWall);
    ASSERT_TRUE(added.added);
    TDoorRec& door = m.WallDoors(kBed1, kBedWall, added.index);
    door.Position = 1.0;
    door.Width = 0.8;
    door.Height = 2.5;
    door.ElementArea = 2.0;
    door.Material = 1;
    const std::vector<std::string> file = Lines(houseFileText(m));
    WriteLines(folder_ / "disagreeing.VOR", file);
    // The same house with both sides changed by hand as a case's edit changes them.
    const auto byHand = [&](const std::function<void(TWallRec&)>& change) {
        HouseModel changed = m;
        change(changed.Walls(kLiving, kLivingWall));
        change(changed.Walls(kBed1, kBedWall));
        WriteLines(folder_ / "by hand.VOR", Lines(houseFileText(changed)));
        House h(folder_.path(), folder_ / "by hand.VOR", false);
        return std::make_pair(h.Card(), Lines(houseFileText(*h.model)));
    };

    House read(folder_.path(), folder_ / "disagreeing.VOR", false);
    const std::string card = read.Card();
    // Each side runs its own height: 4 x 2.4 less the door of the zone beyond, 0.8 x 2.5, and 4 x 2.7
    // less its own.
    const std::vector<std::string> walls = InterzoneWalls(card);
    EXPECT_NE(std::find(walls.begin(), walls.end(), "zone 1 to 2:  7.60"), walls.end()) << Words(card);
    EXPECT_NE(std::find(walls.begin(), walls.end(), "zone 2 to 1:  8.80"), walls.end());
    EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), file).empty()) << "saved as it was read";

    // Each side shows its own height and names what the other runs.
    EXPECT_EQ(
        Shown(read, kLiving),
        std::make_pair(std::string("2400"),
                       std::string("Wall 1 of Zone 2 is simulated with its own insulation \"Bulk Insulation "
                                   "(enter R)\", height 2700 mm and thickness 12 mm. OK gives it only the "
                                   "values changed here.")));
    EXPECT_EQ(
        Shown(read, kBed1),
        std::make_pair(std::string("2700"),
                       std::string("Wall 5 of Zone 1 is simulated with its own insulation \"No Insulation\", "
                                   "height 2400 mm and thickness 10 mm. OK gives it only the values changed "
                                   "here.")));

    const struct {
        const char* name;
        int from; // the zone whose side the editor is opened on
        std::function<void(IntWallEditor&)> edit;
        std::function<void(TWallRec&)> byHand; // what both sides take
    } cases[] = {
        {"nothing changed, from the living room", kLiving, [](IntWallEditor&) {}, [](TWallRec&) {}},
        {"nothing changed, from the bedroom", kBed1, [](IntWallEditor&) {}, [](TWallRec&) {}},
        {"an added R of 2.5, from the living room", kLiving, [](IntWallEditor& e) { e.RscrollChange(25); },
         [](TWallRec& w) { w.PartAddedR = 2.5; }},
        {"a height of 3000, from the bedroom", kBed1, [](IntWallEditor& e) { e.HEdit.SetText("3000"); },
         [](TWallRec& w) { w.PartHeight = 3.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House h(folder_.path(), folder_ / "disagreeing.VOR", false);
        if (!EditPartition(h, c.from, c.edit)) {
            ADD_FAILURE() << "refused: " << testing::PrintToString(Texts(h.messages.informations()));
            continue;
        }
        const auto [expectedCard, expectedFile] = byHand(c.byHand);
        EXPECT_EQ(FirstDifference(h.Card(), expectedCard), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*h.model)), expectedFile).empty()) << "saved";
    }
}

} // namespace
