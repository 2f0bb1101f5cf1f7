/*
 * Checks that removing a zone renumbers the model around the gap. DiscardZone, given the model and
 * a plan view over the selection, moves each later zone down one slot with its walls, openings,
 * partitions, roof, skylights, stairs and node selection flags, while per-slot working fields stay
 * where they are. References to zones from roof spaces and stairs shift as well: one to the
 * removed zone becomes 0, and a stair into it is dropped. Removing the last zone only empties its
 * slot, and MoveSelectionOfLaterNodes shifts node flags the same way within one zone.
 */
#include "modeller/model/model_error.h"
#include "modeller/model/plan_selection.h"
#include "modeller/model/zone_removal.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pelmora;

TEST(ZoneRemoval, LaterZonesMoveDownWithEverythingTheyHold) {
    HouseModel model;
    model.Magnification = 2.0;
    PlanSelection selection;
    // Zone z starts at x = z*100, so zone 4's first node (400, 0) identifies it once it has become
    // zone 3.
    for (int z = 1; z <= 5; ++z) plan_test::addRectangle(model, 1, z * 100, 0, 80, 60 + z, 0x010101 * z);
    // Zone 4, to become zone 3.
    model.Zones(4).Name = "Bed 2";
    model.Walls(4, 1).WindowCount = 1;
    model.WallWindows(4, 1, 1).Width = 1.2;
    model.WallWindows(4, 1, 1).VertShadeLeftWidth = 0.3;
    model.Walls(4, 2).DoorCount = 1;
    model.WallDoors(4, 2, 1).Width = 0.82;
    model.Zones(4).IntWallCount = 1;
    model.ZoneIntWalls(4, 1).EndPoint = {444, 44};
    model.ZoneIntWalls(4, 1).Thickness = 90;
    model.ZoneRoofs(4).RoofGapCode = 7;
    model.Zones(4).SkylightCount = 1;
    model.ZoneSkylights(4, 1).Width = 600;
    model.Zones(4).StairDownCount = 1;
    // Length, width, target zone 5 and id 9: the target must drop to 4 while the id stays.
    model.StairsDown(4, 1) = {2400, 1200, 5, 9};
    selection.NodeSelected(4, 2) = true;
    model.Walls(3, 0).CpSetIndex = 33; // working field of the slot, not of the zone
    // Roof spaces and stairs referring to zones 3 and 5.
    model.ZoneCeilings(1).SharedZones(1) = 1;
    model.ZoneCeilings(1).SharedZones(2) = 3;
    model.ZoneCeilings(1).SharedZones(3) = 5;
    // A reference above the removed zone on another list, expected to become 3.
    model.ZoneExtFloors(2).SharedZones(4) = 4;
    model.Zones(2).StairDownCount = 1;
    model.StairsDown(2, 1) = {1000, 900, 3, 4};

    SelectionPlanView view(model, selection);
    DiscardZone(model, view, 3);

    ASSERT_EQ(model.ZoneCount, 4);
    EXPECT_EQ(model.Zones(3).Name, "Bed 2");
    EXPECT_EQ(model.ZoneNodes(3, 0), (TPlanPoint{400, 0}));
    EXPECT_EQ(model.Walls(3, 1).WindowCount, 1);
    EXPECT_EQ(model.WallWindows(3, 1, 1).VertShadeLeftWidth, 0.3);
    EXPECT_EQ(model.WallDoors(3, 2, 1).Width, 0.82);
    EXPECT_EQ(model.ZoneIntWalls(3, 1).EndPoint, (TPlanPoint{444, 44}));
    EXPECT_EQ(model.ZoneIntWalls(3, 1).Thickness, 90);
    EXPECT_EQ(model.ZoneRoofs(3).RoofGapCode, 7);
    EXPECT_EQ(model.ZoneSkylights(3, 1).Width, 600);
    EXPECT_EQ(model.Zones(3).StairDownCount, 1);
    EXPECT_EQ(model.StairsDown(3, 1).Zone, 4) << "the stair led to zone 5, now zone 4";
    EXPECT_EQ(model.StairsDown(3, 1).StairId, 9);
    EXPECT_TRUE(selection.NodeSelected(3, 2));
    EXPECT_EQ(model.Walls(3, 0).CpSetIndex, 33) << "working fields stay with the slot";
    EXPECT_EQ(model.ZoneCeilings(1).SharedZones(2), 0) << "the removed zone";
    EXPECT_EQ(model.ZoneCeilings(1).SharedZones(3), 4);
    EXPECT_EQ(model.ZoneExtFloors(2).SharedZones(4), 3);
    EXPECT_EQ(model.Zones(2).StairDownCount, 0) << "the stair into the removed zone went with it";
}

TEST(ZoneRemoval, RemovingTheLastZoneOnlyClearsItsCounts) {
    HouseModel model;
    model.Magnification = 2.0;
    PlanSelection selection;
    plan_test::addRectangle(model, 1, 0, 0, 80, 60, 0);
    const int z = plan_test::addRectangle(model, 2, 0, 0, 80, 60, 0);
    model.Walls(z, 0).WindowCount = 2;
    SelectionPlanView view(model, selection);
    DiscardZone(model, view, z);
    EXPECT_EQ(model.ZoneCount, 1);
    EXPECT_EQ(model.Zones(z).NodeCount, 0);
    EXPECT_EQ(model.Walls(z, 0).WindowCount, 0);
    EXPECT_EQ(model.Zones(1).NodeCount, 4);
    // Zone 2 no longer exists once the count is 1, so a second discard of it throws.
    EXPECT_THROW(DiscardZone(model, view, 2), ModelError);
}

} // namespace

namespace {

using namespace pelmora;

TEST(SelectionFlags, TheFlagsOfLaterNodesMoveDownWithTheirNodes) {
    HouseModel model;
    model.Magnification = 2.0;
    PlanSelection selection;
    const int z = plan_test::addZone(model, 1, {{0, 0}, {50, 0}, {100, 0}, {100, 80}, {0, 80}}, 0);
    selection.NodeSelected(z, 1) = true; // the node to go
    selection.NodeSelected(z, 3) = true;
    selection.NodeSelected(z, 4) = true;
    // Removing node 1 shifts the flags of nodes 2 to 4 down one: node 2's false lands on 1, the
    // true flags of nodes 3 and 4 land on 2 and 3, and the freed last flag is cleared.
    MoveSelectionOfLaterNodes(model, selection, z, 1);
    const bool expected[] = {false, false, true, true, false};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(selection.NodeSelected(z, n), expected[n]) << "node " << n;
}

} // namespace
