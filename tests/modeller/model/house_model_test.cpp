/*
 * Tests for HouseModel. They cover the index ranges its arrays accept, the conditioned and
 * wall-wrap queries, and the adders that grow each counted list to a fixed capacity and then
 * refuse. They also cover cutting text to a stored length, copies that stay independent, and the
 * membership check on a shared zone list. Each test except the capacity table builds its own model
 * with make_unique, so no state passes between tests.
 */
#include "modeller/model/house_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using pelmora::AddResult;
using pelmora::HouseModel;
namespace limit_text = pelmora::limit_text;

TEST(HouseModel, StartsEmptyWithTheIndexRangesOfThePlan) {
    auto model = std::make_unique<HouseModel>();
    // The counter starts at zero even though every zone slot up to 100 can already be written.
    EXPECT_EQ(model->ZoneCount, 0);
    // Zones 1..100, walls and nodes 0..50, windows 1..10, stairs 1..6 down and 1..10 up.
    model->Zones(100).Name = "last";
    // Each write below touches the top or bottom index of its range, so the declared bounds are
    // checked at both ends without going past them.
    model->Walls(100, 50).Length = 3.0;
    model->ZoneNodes(1, 0) = {7, 8};
    model->WallWindows(100, 50, 10).Width = 1.2;
    model->WallDoors(1, 0, 1).Width = 0.8;
    model->InterzoneDoors(100, 50, 10).Material = 2;
    model->StairsDown(100, 6).StairId = 4;
    model->StairsUp(100, 10).StairId = 4;
    model->ZoneSkylights(100, 6).Width = 600.0;
    model->ZoneIntWalls(100, 10).Height = 2.4;
    model->CommonFloorArea(0, 100) = 1.0;
    model->VoidArea(100, 100) = 1.0;
    model->WindowProducts(2500).ProductCode = "GGG-05-060a";
    model->SkylightProducts(100).ProductCode = "GEN-04-010a";
    model->ExtThicknessByMaterial(6, 50) = 110.0;
    model->SiteObstructions(4)(3).H = 2.0;
    model->Eaves(6).Points(50) = {1, 2};
    model->EavesNodes(6, 50) = {1, 2};
    // Window 10 holds the width written to it, while window 9 next to it still reads zero, so
    // unwritten slots start at zero.
    EXPECT_EQ(model->WallWindows(100, 50, 10).Width, 1.2);
    EXPECT_EQ(model->WallWindows(100, 50, 9).Width, 0.0);
}

TEST(HouseModel, ConditionedWhenHeatedOrCooled) {
    auto model = std::make_unique<HouseModel>();
    // Only Cooled is set; zone 2 is untouched, so neither of its flags is set and it is not
    // conditioned.
    model->Zones(1).Cooled = true;
    EXPECT_TRUE(model->IsConditioned(1));
    EXPECT_FALSE(model->IsConditioned(2));
}

TEST(HouseModel, LastWallRunsBackToNodeZero) {
    auto model = std::make_unique<HouseModel>();
    model->Zones(1).NodeCount = 4;
    // With 4 nodes the walls are 0 to 3; wall 2 is followed by wall 3, and the last wall wraps to
    // 0 to close the outline.
    EXPECT_EQ(model->NextWall(1, 2), 3);
    EXPECT_EQ(model->NextWall(1, 3), 0);
}

// Fills a capacity with an adder, then checks that one more is refused with the limit's message
// and changes nothing.
struct CapacityCase {
    const char* what;
    // The number of adds that must succeed before the next one is refused.
    int capacity;
    // Node and eaves-point lists count from 0; the other lists count from 1. So 51 nodes take
    // indexes 0 to 50, and 100 zones take 1 to 100.
    int firstIndex;
    std::string_view message;
    std::function<AddResult(HouseModel&)> add;
    std::function<int(const HouseModel&)> count;
};

TEST(HouseModel, AddersRefusePastEveryCapacity) {
    const CapacityCase cases[] = {
        {"zones", 100, 1, limit_text::kZones, [](HouseModel& m) { return m.AddZone(); },
         [](const HouseModel& m) { return m.ZoneCount; }},
        {"levels", 6, 1, limit_text::kLevels, [](HouseModel& m) { return m.AddLevel(); },
         [](const HouseModel& m) { return m.LevelCount; }},
        {"nodes", 51, 0, limit_text::kNodes, [](HouseModel& m) { return m.AddNode(3); },
         [](const HouseModel& m) { return m.Zones(3).NodeCount; }},
        {"eaves points", 51, 0, limit_text::kEavesPoints, [](HouseModel& m) { return m.AddEavesPoint(2); },
         [](const HouseModel& m) { return m.Eaves(2).Count; }},
        {"windows", 10, 1, limit_text::kWindows, [](HouseModel& m) { return m.AddWindow(3, 50); },
         [](const HouseModel& m) { return m.Walls(3, 50).WindowCount; }},
        {"doors", 10, 1, limit_text::kDoors, [](HouseModel& m) { return m.AddDoor(3, 0); },
         [](const HouseModel& m) { return m.Walls(3, 0).DoorCount; }},
        {"mirrored doors", 10, 1, limit_text::kInterzoneDoors,
         [](HouseModel& m) { return m.AddInterzoneDoor(3, 1); },
         [](const HouseModel& m) { return m.Walls(3, 1).InterzoneDoorCount; }},
        {"internal walls", 10, 1, limit_text::kIntWalls, [](HouseModel& m) { return m.AddIntWall(3); },
         [](const HouseModel& m) { return m.Zones(3).IntWallCount; }},
        {"skylights", 6, 1, limit_text::kSkylights, [](HouseModel& m) { return m.AddSkylight(3); },
         [](const HouseModel& m) { return m.Zones(3).SkylightCount; }},
        {"stairs down", 6, 1, limit_text::kStairsDown, [](HouseModel& m) { return m.AddStairDown(3); },
         [](const HouseModel& m) { return m.Zones(3).StairDownCount; }},
        {"stairs up", 10, 1, limit_text::kStairsUp, [](HouseModel& m) { return m.AddStairUp(3); },
         [](const HouseModel& m) { return m.Zones(3).StairUpCount; }},
        {"floor spaces", 50, 1, limit_text::kFloorSpaceGroups,
         [](HouseModel& m) { return m.AddFloorSpaceGroup(); },
         [](const HouseModel& m) { return m.FloorSpaceGroupCount; }},
        {"roof spaces", 50, 1, limit_text::kRoofSpaceGroups,
         [](HouseModel& m) { return m.AddRoofSpaceGroup(); },
         [](const HouseModel& m) { return m.RoofSpaceGroupCount; }},
    };
    // All cases share one model; each adder bumps its own counter, so an earlier case does not
    // consume a later case's capacity.
    auto model = std::make_unique<HouseModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < c.capacity; ++k) {
            AddResult added = c.add(*model);
            // ASSERT stops the test at the first add refused within capacity, so later checks do
            // not run on a half-filled list.
            ASSERT_TRUE(added);
            EXPECT_EQ(added.index, c.firstIndex + k);
        }
        // This is one add past capacity, for example the 101st zone or the 52nd node.
        AddResult refused = c.add(*model);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.refusal, c.message);
        // The refused add leaves the counter at capacity.
        EXPECT_EQ(c.count(*model), c.capacity);
    }
}

TEST(HouseModel, AddedEntryKeepsWhatTheSlotHeld) {
    auto model = std::make_unique<HouseModel>();
    model->WallWindows(1, 0, 1).Width = 2.0;
    // Adding the window raises the count without clearing the slot, so the width written
    // beforehand is still there.
    ASSERT_TRUE(model->AddWindow(1, 0));
    EXPECT_EQ(model->WallWindows(1, 0, 1).Width, 2.0);
}

TEST(HouseModel, CutsTextToTheStoredLength) {
    // The expected result is the first 15 characters; text already shorter comes back whole.
    EXPECT_EQ(pelmora::cutToLength("Living and dining room", pelmora::kZoneNameLength), "Living and dini");
    EXPECT_EQ(pelmora::cutToLength("Bed", pelmora::kZoneNameLength), "Bed");
}

TEST(HouseModel, CopiesAreIndependent) {
    auto model = std::make_unique<HouseModel>();
    model->Zones(1).Name = "Kitchen";
    // The copy constructor gives a separate model, so renaming a zone in the copy leaves the
    // original's name as it was.
    auto copy = std::make_unique<HouseModel>(*model);
    copy->Zones(1).Name = "Lounge";
    EXPECT_EQ(model->Zones(1).Name, "Kitchen");
}

} // namespace

namespace {

// A list of the zones sharing a roof or under-floor space keeps its zones in any slot and 0 in its
// empty slots; 0 names no zone, so no list holds it, full or not.
TEST(SharedZoneList, ListsTheZonesInItsSlotsAndNeverZoneZero) {
    pelmora::SharedZoneList some{};
    some(1) = 7;
    some(pelmora::kSharedZoneSlots) = 42;
    pelmora::SharedZoneList full{};
    // The test later expects 50 to be listed and 51 not, so full holds 1 to 50 and no other zone.
    for (int slot = 1; slot <= pelmora::kSharedZoneSlots; ++slot) full(slot) = slot;
    const struct {
        const pelmora::SharedZoneList& list;
        int zone;
        bool listed;
    } cases[] = {{some, 7, true}, {some, 42, true}, {some, 8, false},  {some, 0, false},
                 {full, 1, true}, {full, 50, true}, {full, 51, false}, {full, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(pelmora::Lists(c.list, c.zone), c.listed) << c.zone;
}

} // namespace
