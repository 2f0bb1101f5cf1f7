// Floor-space and roof-space groups and their pseudo zones.
#include "modeller/engine_input/floor_roof_spaces.h"

#include "common/rounding.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/roof_geometry.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// A slab group is written as one pseudo zone under the slab. A suspended group is written as
// three: the floor space, the underside of the floor and the top of the ground.
constexpr int kSlabKind = 1; // TFloorSpaceGroupRec.Kind
constexpr int kSuspendedKind = 2;

// Closes each pseudo zone's block of cards.
constexpr std::string_view kCommentRule =
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";
constexpr std::string_view kZoneHeader = "C                  Name   Vol     A     B WsRed  Type EstSG";
constexpr std::string_view kAdjacentHeader = "C         Area  AbsI  AdjZ";
// The inside absorptance written on every adjacent and earth card of the pseudo zones.
constexpr std::string_view kInsideAbsorptance = "  0.50";
constexpr std::string_view kNormalType = "Normal     1";

// The refusal of one space more than the engine input holds, saying what to change: "Only 50 under-floor
// spaces can be modelled, and the floor of zone 51 (Bed 9) would need the 51st. ..."
std::string SpacesFull(std::string_view limit, const std::string& element, std::string_view dialog,
                       std::string_view shareCaption) {
    // The ordinal is always kMaxSpaceGroups + 1, because a group is refused only when the groups
    // are full.
    return std::string(limit) + ", and the " + element + " would need the " +
           std::to_string(kMaxSpaceGroups + 1) + "st. Zones that share a space need only one: in the " +
           std::string(dialog) + " dialog of a zone, tick the zones under \"" + std::string(shareCaption) +
           "\", or press \"Combine\".";
}

// Leaves the external floor materials table positioned at the simulated material's record.
bool FloorIsAboveNeighbour(const HouseModel& model, MaterialTables& tables, int zone) {
    MaterialTable& table = tables.ExtFloorForm.materialstable;
    SeekElementRecord(table, FloorAsSimulated(model, zone).Material, "the floor of " + ZoneText(model, zone));
    return table.FieldAsBoolean("UB");
}

// A pseudo zone's name: its 12-character prefix and the group's number in three columns.
std::string GroupName(std::string_view prefix, int group, const std::string& element) {
    // The number takes three columns after the prefix: prefix "  Roofspace " and group 7 give "
    // Roofspace   7". IntegerField refuses a number over 999, naming the space.
    return std::string(prefix) + IntegerField(group, 3, element);
}

std::string FloorGroupLabel(const HouseModel& model, int group) {
    // The founding zone is slot 1 of the group. Its name identifies the space in every refusal.
    const int founder = model.FloorSpaceGroups(group).Zones(1);
    return "the floor space under " + ZoneText(model, founder);
}

std::string RoofGroupLabel(const HouseModel& model, int group) {
    const int founder = model.RoofSpaceGroups(group).Zones(1);
    return "the roof space over " + ZoneText(model, founder);
}

// A pseudo zone has a volume of 0 (one decimal) and A and B of 0 (two decimals). It shares the
// run's wind speed factor text and the normal type.
void PseudoZoneCard(ZoneWriterRun& run, int zone, std::string_view name, const std::string& element) {
    run.Line(kZoneHeader);
    run.Card(ZoneCard(zone, 0, element)
                 .Name(name)
                 .R(0.0, 6, 1)
                 .R(0.0, 6, 2)
                 .R(0.0, 6, 2)
                 .Text(run.scratch.WindSpeedFactorText)
                 .Text(kNormalType));
}

void AdjacentCard(ZoneWriterRun& run, int zone, int section, double area, int adjacent,
                  const std::string& element) {
    // The area takes 6 columns with 2 decimals, and the adjacent zone's number takes 6 columns
    // after the fixed inside absorptance.
    run.Card(ZoneCard(zone, section, element).R(area, 6, 2).Text(kInsideAbsorptance).I(adjacent, 6));
}

void EarthCard(ZoneWriterRun& run, int zone, double area, const std::string& element) {
    constexpr int kEarthSection = 50;
    // An earth card carries no adjacent zone.
    run.Card(ZoneCard(zone, kEarthSection, element).R(area, 6, 2).Text(kInsideAbsorptance));
}

// GroundCode 1 is a non-reflective floor underside (its emittance 0.82 on the floor-space zone card),
// any other a foil underside (0.05); the radiation link between ground and floor follows the same face.
double FloorUndersideEmittance(const TFloorSpaceGroupRec& group) {
    return group.GroundCode == 1 ? 0.82 : 0.05;
}

int GroundRadiationSection(const TFloorSpaceGroupRec& group) {
    constexpr int kNonReflective = 123;
    constexpr int kReflective = 124;
    // The test is above 0.5, so an emittance of 0.82 picks section 123 and 0.05 picks section 124.
    return FloorUndersideEmittance(group) > 0.5 ? kNonReflective : kReflective;
}

// RoofGapCode 1 is a non-reflective roof lining (emittance 0.82 on the roof-space zone card); every
// other code, a stored record's 0 among them, is a foil (0.05).
double RoofLiningEmittance(const TRoofSpaceGroupRec& group) {
    return group.RoofGapCode == 1 ? 0.82 : 0.05;
}

// The radiation link between roof and ceiling follows the lining's emittance on the zone card, so
// that the engine's model and its correction of the radiation start from the same surfaces.
int RoofRadiationSection(const TRoofSpaceGroupRec& group) {
    constexpr int kNonReflective = 127;
    constexpr int kReflective = 128;
    return RoofLiningEmittance(group) > 0.5 ? kNonReflective : kReflective;
}

// The ceilings' top under a roof space, the face its air and its roof meet: the ceilings' own areas,
// each as its conduction card carries it (net of its skylights, at its slope).
double RoofSpaceCeilingArea(const HouseModel& model, const TRoofSpaceGroupRec& group) {
    // Empty slots (0) are skipped, and each ceiling is counted at its simulated area.
    double area = 0.0; // m2
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (const int m = group.Zones(slot); m != 0) area += SimulatedCeilingArea(model, m);
    return area;
}

std::string ZoneTitle(int zone, std::string_view title) {
    // For example, zone 12 with " Roof Space" gives "C Zone  12 Roof Space".
    return "C Zone " + IntegerField(zone, 3, "zone " + std::to_string(zone)) + std::string(title);
}

void ReverseFloorCards(ZoneWriterRun& run, int zone, const TFloorSpaceGroupRec& group,
                       const std::string& element) {
    const HouseModel& model = run.model;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
        const int m = group.Zones(slot);
        if (m == 0) continue;
        // The net floor area, the same quantity that GroupFloorSpaces sums into the group's area.
        const double area = model.Zones(m).FloorArea - FloorAreaBelow(model, m);
        // Each card links the pseudo zone to the house zone itself, through that zone's reversed
        // floor section.
        AdjacentCard(run, zone, run.sections.ReverseExtFloorSection(m), area, m, element);
    }
}

// A slab group's single zone u links to the reversed floors above it and to the earth under the
// group's whole area.
void WriteSlabGroup(ZoneWriterRun& run, int group, int u) {
    const TFloorSpaceGroupRec& g = run.model.FloorSpaceGroups(group);
    const std::string element = FloorGroupLabel(run.model, group);
    run.Line(ZoneTitle(u, " Under Slab"));
    PseudoZoneCard(run, u, GroupName("  UnderSlab ", group, element), element);
    run.Line("C Ceilings (Reverse Floor), Floor (Ground)");
    run.Line(kAdjacentHeader);
    ReverseFloorCards(run, u, g, element);
    EarthCard(run, u, g.Area, element);
    run.Line(kCommentRule);
}

// The external walls around an enclosed floor space: those of its zones on level 1.
double CollectSubfloorWalls(HouseModel& model, int group, const std::string& element) {
    TFloorSpaceGroupRec& g = model.FloorSpaceGroups(group);
    // Clearing both arrays first means a wall from an earlier grouping cannot linger in the higher
    // slots.
    g.WallLengths.fill(0.0);
    g.WallAzimuths.fill(0.0);
    double perimeter = 0.0; // m
    int count = 0;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
        const int m = g.Zones(slot);
        // Only the group's zones on level 1 contribute walls, and only their walls with no
        // adjacent zone.
        if (m == 0 || model.Zones(m).Level != 1) continue;
        for (int w = 0; w < model.Zones(m).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(m, w);
            if (wall.AdjZone != 0) continue;
            // The check comes before the store, so at most kMaxNodes walls fill slots 1 to
            // kMaxNodes.
            if (count == kMaxNodes)
                throw ScratchError("Cannot write " + element + ": more than 51 external walls enclose it");
            perimeter += wall.Length;
            ++count;
            g.WallLengths(count) = wall.Length;
            g.WallAzimuths(count) = wall.Azimuth;
        }
    }
    return perimeter;
}

struct Ventilation {
    double Volume = 0.0; // m3
    double A = 0.0;
    double B = 0.0;
};

Ventilation SubfloorVentilation(ZoneWriterRun& run, int group, const std::string& element) {
    const TFloorSpaceGroupRec& g = run.model.FloorSpaceGroups(group);
    // An open floor gets a volume of 5 × its area with A 6 and B 2.5; for example, 40 m2 gives 200
    // m3.
    if (g.FloorVentilation == kOpenFloor) return {5.0 * g.Area, 6.0, 2.5};
    if (g.FloorVentArea < 0 || g.FloorVentArea >= static_cast<int>(kFloorVentAreas.size()))
        throw ScratchError("Cannot write " + element + ": its vent area choice " +
                           std::to_string(g.FloorVentArea) + " is none of 0 to 4");
    // This also fills the group's wall slots, which WriteFloorSpaceZone reads next, so the call
    // must come before that writing.
    const double perimeter = CollectSubfloorWalls(run.model, group, element);
    const double a = kFloorVentAreas[static_cast<std::size_t>(g.FloorVentArea)]; // mm2/m
    // The area in m2 times the height in mm, divided by 1000. For example, 100 m2 at 500 mm gives
    // 50 m3.
    const double volume = g.Area * g.UnderFloorHeight / 1000.0;
    // Written as a negation so that a NaN volume is refused as well as zero or a negative volume.
    if (!(volume > 0.0))
        throw ScratchError("Cannot write " + element + ": the enclosed space under the floor has no height");
    // For example, with a perimeter of 40 m, a vent area of 1000 and a volume of 50 m3: A =
    // 9.612e-5 × 40 × 1000 / 50 = 0.0769, and B = 3.046e-4 × 40 × 1000 × shielding / 50 = 0.2437 ×
    // shielding.
    return {volume, 9.612e-5 * perimeter * a / volume,
            3.046e-4 * perimeter * a * run.model.ShieldingFactor / volume};
}

// The floor space is zone f. The card names f+1 (the underside of the floor) and f+2 (the top of
// the ground), the numbers WriteFloorSpaces gives them.
void WriteFloorSpaceZone(ZoneWriterRun& run, int group, int f) {
    const TFloorSpaceGroupRec& g = run.model.FloorSpaceGroups(group);
    const std::string element = FloorGroupLabel(run.model, group);
    const Ventilation v = SubfloorVentilation(run, group, element);
    run.Line(ZoneTitle(f, " Floor Space"));
    run.Line("C                  Name   Vol     A     B WsRed  Type EstSG FlooZ GrouZ REmis");
    run.Card(ZoneCard(f, 0, element)
                 .Name(GroupName(" Floorspace ", group, element))
                 .R(v.Volume, 6, 1, kVolume)
                 .R(v.A, 6, 2)
                 .R(v.B, 6, 2)
                 .Text(run.scratch.WindSpeedFactorText)
                 .Text("SubFlA     1")
                 .I(f + 1, 6)
                 .I(f + 2, 6)
                 .R(FloorUndersideEmittance(g), 6, 2));
    run.Line("C Walls of underfloor space");
    run.Line("C       Height Width NArea  Azim  AbsO  AbsI EmissHShSchVShSchScSch1ScSch2ScSch3SHGFra");
    // Only an enclosed space writes wall cards. Any other ventilation writes just the headers.
    if (g.FloorVentilation == kEnclosedFloor) {
        constexpr int kSubfloorWallSection = 30;
        const double height = g.UnderFloorHeight / 1000.0; // m
        for (int i = 1; i <= kMaxNodes; ++i) {
            // Unused slots hold 0 after CollectSubfloorWalls and are skipped.
            if (g.WallLengths(i) == 0.0) continue;
            run.Card(ZoneCard(f, kSubfloorWallSection, element)
                         .R(height, 6, 2)
                         .R(g.WallLengths(i), 6, 2)
                         .R(height * g.WallLengths(i), 6, 2)
                         .R(g.WallAzimuths(i), 6, 0)
                         .Text("  0.50  0.50  1.00     0     0     0     0     0  0.00     0"));
        }
    }
    run.Line("C Conv to Under-floors, Conv to Above-ground");
    run.Line(kAdjacentHeader);
    // Section 122 links the air to the floor's underside (f+1), and section 121 links it to the
    // ground (f+2).
    AdjacentCard(run, f, 122, g.Area, f + 1, element);
    AdjacentCard(run, f, 121, g.Area, f + 2, element);
    run.Line(kCommentRule);
}

void WriteUndersideOfFloor(ZoneWriterRun& run, int zone, int group) {
    const TFloorSpaceGroupRec& g = run.model.FloorSpaceGroups(group);
    const std::string element = FloorGroupLabel(run.model, group);
    // The underside is written one number after its floor space, so f = zone - 1. The top of the
    // ground is then f + 2.
    const int f = zone - 1;
    run.Line(ZoneTitle(zone, " Underside of Floor"));
    PseudoZoneCard(run, zone, GroupName("UnderSideFl ", group, element), element);
    run.Line("C Conv to Subfloor Air, Rad to Top of Ground, Ceiling (Reverse Floors)");
    run.Line(kAdjacentHeader);
    AdjacentCard(run, zone, 122, g.Area, f, element);
    // The radiation section follows the floor's underside emittance, matching the REmis on the
    // floor-space card.
    AdjacentCard(run, zone, GroundRadiationSection(g), g.Area, f + 2, element);
    ReverseFloorCards(run, zone, g, element);
    run.Line(kCommentRule);
}

void WriteTopOfGround(ZoneWriterRun& run, int zone, int group) {
    const TFloorSpaceGroupRec& g = run.model.FloorSpaceGroups(group);
    const std::string element = FloorGroupLabel(run.model, group);
    // The top of the ground is written two numbers after its floor space.
    const int f = zone - 2;
    run.Line(ZoneTitle(zone, " Top of Ground"));
    PseudoZoneCard(run, zone, GroupName("TopOfGround ", group, element), element);
    run.Line("C Floor (Ground), Rad to Under-side of Floor, Conv to Sub-floor Air");
    run.Line(kAdjacentHeader);
    EarthCard(run, zone, g.Area, element);
    AdjacentCard(run, zone, GroundRadiationSection(g), g.Area, f + 1, element);
    AdjacentCard(run, zone, 121, g.Area, f, element);
    run.Line(kCommentRule);
}

// The volume of 0 here is unused; the roof-space card writes the geometry's volume. RoofSpace 1
// gives A 10 and B 10, and RoofSpace 2 gives 20 and 30. Any other value depends on the founding
// zone's roof: a material with Gd set and insulation record 1 gives 6 and 2.5, and anything else
// gives 2 and 1.
Ventilation CalcRoofSpaceVentilation(ZoneWriterRun& run, int group) {
    const TRoofSpaceGroupRec& g = run.model.RoofSpaceGroups(group);
    if (g.RoofSpace == 1) return {0.0, 10.0, 10.0};
    if (g.RoofSpace == 2) return {0.0, 20.0, 30.0};
    const TRoofRec& roof = run.model.ZoneRoofs(g.Zones(1));
    MaterialTable& materials = run.tables.RoofForm.materialstable;
    SeekElementRecord(materials, roof.Material, "the roof of " + ZoneText(run.model, g.Zones(1)));
    if (materials.FieldAsBoolean("Gd") && roof.Insulation == 1) return {0.0, 6.0, 2.5};
    return {0.0, 2.0, 1.0};
}

// The roof space is zone r. The card names r+2 (the top of the ceiling) as CeilZ and r+1 (the
// underside of the roof) as RoofZ.
void WriteRoofSpaceZone(ZoneWriterRun& run, int group, int r, const RoofSpaceGeometry& geometry) {
    const TRoofSpaceGroupRec& g = run.model.RoofSpaceGroups(group);
    const std::string element = RoofGroupLabel(run.model, group);
    const Ventilation v = CalcRoofSpaceVentilation(run, group);
    run.Line(ZoneTitle(r, " Roof Space"));
    run.Line("C                  Name   Vol     A     B WsRed  Type EstSG CeilZ RoofZ REmis");
    run.Card(ZoneCard(r, 0, element)
                 .Name(GroupName("  Roofspace ", group, element))
                 .R(geometry.Volume, 6, 1, kVolume)
                 .R(v.A, 6, 2)
                 .R(v.B, 6, 2)
                 .Text(run.scratch.WindSpeedFactorText)
                 .Text("RoofSA     1")
                 .I(r + 2, 6)
                 .I(r + 1, 6)
                 .R(RoofLiningEmittance(g), 6, 2));
    run.Line("C Conv to Under-roof, Conv to Above Ceilings");
    run.Line(kAdjacentHeader);
    AdjacentCard(run, r, 126, geometry.SlopedRoofArea, r + 1, element);
    AdjacentCard(run, r, 125, RoofSpaceCeilingArea(run.model, g), r + 2, element);
    run.Line(kCommentRule);
}

void WriteUndersideOfRoof(ZoneWriterRun& run, int zone, int group, const RoofSpaceGeometry& geometry) {
    const TRoofSpaceGroupRec& g = run.model.RoofSpaceGroups(group);
    const std::string element = RoofGroupLabel(run.model, group);
    // The underside of the roof is written one number after its roof space.
    const int r = zone - 1;
    run.Line(ZoneTitle(zone, " Underside of Roof"));
    PseudoZoneCard(run, zone, GroupName("UnderSideRf ", group, element), element);
    run.Line("C Conv to Roofspace Air, Rad to Above Ceilings, Roof");
    run.Line(kAdjacentHeader);
    AdjacentCard(run, zone, 126, geometry.SlopedRoofArea, r, element);
    AdjacentCard(run, zone, RoofRadiationSection(g), RoofSpaceCeilingArea(run.model, g), r + 2, element);
    run.Line("C Skylights");
    run.Line("C         Area  Azim Slope ShadI ShadEZonlit ShLenShAreaShRefl ShRes  Diff VArea VType");
    run.Line("C Roofs");
    run.Line("C         Area  Azim Slope  AbsE  AbsI Emiss SHGFra");
    // The group's plan area divided by the whole roof area. For example, 80 m2 under a roof of 100
    // m2 gives 0.8, so an absorptance of 0.7 becomes 0.56 and the inside 0.5 becomes 0.40.
    const double share = geometry.PlanShare;
    // The roof section comes from the founding zone, the same roof from which the group took its
    // slope and absorptance.
    run.Card(ZoneCard(zone, run.sections.RoofSection(g.Zones(1)), element)
                 .R(geometry.SlopedRoofArea, 6, 2)
                 .Text("  0.00  0.00")
                 .R(g.Absorptance * share, 6, 2)
                 .R(0.5 * share, 6, 2)
                 .R(0.9, 6, 2));
    run.Line(kCommentRule);
}

void WriteTopOfCeiling(ZoneWriterRun& run, int zone, int group) {
    const HouseModel& model = run.model;
    const TRoofSpaceGroupRec& g = model.RoofSpaceGroups(group);
    const std::string element = RoofGroupLabel(model, group);
    // The top of the ceiling is written two numbers after its roof space.
    const int r = zone - 2;
    run.Line(ZoneTitle(zone, " Top of Ceiling"));
    PseudoZoneCard(run, zone, GroupName("TopOfCeiling", group, element), element);
    run.Line("C Floors(Reverse Ceilings), Conv to Roofspace, Rad to Under-roof");
    run.Line(kAdjacentHeader);
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
        const int m = g.Zones(slot);
        if (m == 0) continue;
        // Each ceiling is linked to its own house zone through its reversed ceiling section, and a
        // refusal names that ceiling rather than the space.
        AdjacentCard(run, zone, run.sections.ReverseCeilingSection(m), SimulatedCeilingArea(model, m), m,
                     "the ceiling of " + ZoneText(model, m));
    }
    const double ceiling = RoofSpaceCeilingArea(model, g);
    AdjacentCard(run, zone, 125, ceiling, r, element);
    AdjacentCard(run, zone, RoofRadiationSection(g), ceiling, r + 1, element);
    run.Line(kCommentRule);
}

} // namespace

// A floor whose net area is below kSharedAreaThreshold never faces a space. A slab always does.
// Any other floor faces a space unless it is very open or lies above a neighbour.
bool FloorFacesFloorSpace(const HouseModel& model, MaterialTables& tables, int zone) {
    const TExtFloorRec floor = FloorAsSimulated(model, zone);
    if (model.Zones(zone).FloorArea - FloorAreaBelow(model, zone) < kSharedAreaThreshold) return false;
    if (floor.Material == kSlabOnGroundFloor) return true;
    return floor.FloorVentilation != kVeryOpenFloor && !FloorIsAboveNeighbour(model, tables, zone);
}

bool FloorFacesFloorSpace(ZoneWriterRun& run, int zone) {
    return FloorFacesFloorSpace(run.model, run.tables, zone);
}

// True as soon as one zone's floor faces a floor space. WriteConstructionData uses this to keep or
// drop the earth section.
bool HouseRestsOnEarth(const HouseModel& model, MaterialTables& tables) {
    for (int z = 1; z <= model.ZoneCount; ++z)
        if (FloorFacesFloorSpace(model, tables, z)) return true;
    return false;
}

// Clears every group slot and rebuilds the groups from the model, so each call gives the same
// result however often it runs. Both FloorSpaceZoneOf and CountFloorSpaceZones call it for that
// reason.
void GroupFloorSpaces(ZoneWriterRun& run) {
    HouseModel& model = run.model;
    model.FloorSpaceGroupCount = 0;
    for (int g = 1; g <= kMaxSpaceGroups; ++g) model.FloorSpaceGroups(g) = TFloorSpaceGroupRec{};
    for (const SharedZoneList& zones :
         FloorSpaceZones(model, [&run](int m) { return FloorFacesFloorSpace(run, m); })) {
        const int z = zones(1);
        const AddResult added = model.AddFloorSpaceGroup();
        // The refusal text comes from the model's add and is completed by SpacesFull.
        if (!added)
            throw ScratchError(SpacesFull(added.refusal, "floor of " + ZoneText(model, z), "External Floor",
                                          "Zones Sharing the Same Floor Space"));
        TFloorSpaceGroupRec& g = model.FloorSpaceGroups(added.index);
        g.Zones = zones;
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
            if (const int m = g.Zones(slot); m != 0)
                g.Area += model.Zones(m).FloorArea - FloorAreaBelow(model, m);
        // What the space runs is its founding zone's: the ground code of its insulation, the ventilation,
        // the vents and the height of the space under it.
        const TExtFloorRec& floor = model.ZoneExtFloors(z);
        MaterialTable& insulation = run.tables.ExtFloorForm.insulationtable;
        SeekElementRecord(insulation, floor.Insulation, "the floor of " + ZoneText(model, z));
        // The ground code is the insulation's GU field; FloorUndersideEmittance treats code 1 as
        // the non-reflective underside.
        g.GroundCode = static_cast<std::int32_t>(insulation.FieldAsInteger("GU"));
        g.FloorVentilation = floor.FloorVentilation;
        g.FloorVentArea = floor.FloorVentArea;
        g.UnderFloorHeight = floor.UnderFloorHeight;
        // The founding zone's simulated material decides whether the whole group is a slab (one
        // pseudo zone) or suspended (three).
        g.Kind = FloorAsSimulated(model, z).Material == kSlabOnGroundFloor ? kSlabKind : kSuspendedKind;
    }
}

void CountFloorSpaceZones(ZoneWriterRun& run) {
    GroupFloorSpaces(run);
    HouseModel& model = run.model;
    model.FloorSpacePseudoCount = 0;
    for (int g = 1; g <= model.FloorSpaceGroupCount; ++g)
        model.FloorSpacePseudoCount += model.FloorSpaceGroups(g).Kind == kSlabKind ? 1 : 3;
}

// Counts pseudo zones after the house zones in the same order as WriteFloorSpaces. For example,
// with 5 zones, a slab group gets 6 and a suspended group after it gets 7 to 9. For the suspended
// group this returns 8, its underside, the zone whose cards face the house floors.
int FloorSpaceZoneOf(ZoneWriterRun& run, int zone) {
    GroupFloorSpaces(run);
    const HouseModel& model = run.model;
    int n = model.ZoneCount;
    for (int g = 1; g <= model.FloorSpaceGroupCount; ++g) {
        const TFloorSpaceGroupRec& group = model.FloorSpaceGroups(g);
        n += group.Kind == kSlabKind ? 1 : 3;
        if (Lists(group.Zones, zone)) return group.Kind == kSlabKind ? n : n - 1;
    }
    throw ScratchError("Cannot write the floor of " + ZoneText(model, zone) +
                       ": it stands on no floor space");
}

// Rebuilds every roof-space group from scratch, as GroupFloorSpaces does for floors. Each group
// takes its slope, absorptance, shape, lining code and roof space from its founding zone.
void GroupRoofSpaces(ZoneWriterRun& run) {
    HouseModel& model = run.model;
    model.RoofSpaceGroupCount = 0;
    for (int g = 1; g <= kMaxSpaceGroups; ++g) model.RoofSpaceGroups(g) = TRoofSpaceGroupRec{};
    for (const SharedZoneList& zones : RoofSpaceZones(model)) {
        const AddResult added = model.AddRoofSpaceGroup();
        if (!added)
            throw ScratchError(SpacesFull(added.refusal, "ceiling of " + ZoneText(model, zones(1)), "Ceiling",
                                          "Zones Sharing the same Roof Space"));
        TRoofSpaceGroupRec& g = model.RoofSpaceGroups(added.index);
        g.Zones = zones;
        // The plan area comes from the group's zones taken together, not from the founder alone.
        g.Area = RoofSpacePlanArea(model, zones);
        // The roof over the space is its founding zone's.
        const int founder = zones(1);
        const TRoofRec& roof = model.ZoneRoofs(founder);
        g.Slope = roof.Slope;
        g.Absorptance = roof.Absorptance;
        // The face of the roof lining the space sees is its insulation's ("GR"), as the roof editor
        // shows it, whatever code the roof record keeps beside it.
        MaterialTable& insulation = run.tables.RoofForm.insulationtable;
        SeekElementRecord(insulation, roof.Insulation, "the roof of " + ZoneText(model, founder));
        g.RoofGapCode = static_cast<std::int32_t>(insulation.FieldAsInteger("GR"));
        g.RoofSpace = model.ZoneCeilings(founder).RoofSpace;
        g.RoofShape = roof.RoofShape;
    }
}

int RoofSpaceZoneOf(ZoneWriterRun& run, int zone) {
    // Roof-space numbers follow the floor-space pseudo zones, so those must be counted first.
    CountFloorSpaceZones(run);
    GroupRoofSpaces(run);
    const HouseModel& model = run.model;
    int n = model.ZoneCount + model.FloorSpacePseudoCount;
    for (int g = 1; g <= model.RoofSpaceGroupCount; ++g) {
        n += 3;
        // Returns n = base + 3 × g, the top of the ceiling, the zone whose cards link to the house
        // ceilings. For example, with a base of 9, group 1 gives 12.
        if (Lists(model.RoofSpaceGroups(g).Zones, zone)) return n;
    }
    throw ScratchError("Cannot write the ceiling of " + ZoneText(model, zone) +
                       ": it lies under no roof space");
}

RoofSpaceGeometry CalcRoofSpaceGeometry(const HouseModel& model, const TRoofSpaceGroupRec& group) {
    const int founder = group.Zones(1);
    const std::string element = "the roof space over " + ZoneText(model, founder);
    // Written as a negation so that a NaN slope is refused as well.
    if (!(group.Slope >= 0.0 && group.Slope < 90.0))
        throw ScratchError("Cannot write " + element + ": its roof slope of " + std::to_string(group.Slope) +
                           " degrees is not below 90");
    if (group.RoofShape < 0 || group.RoofShape >= kRoofShapeCount)
        throw ScratchError("Cannot write " + element + ": its roof shape " + std::to_string(group.RoofShape) +
                           " is none of hip, hip and gable, gable or skillion");
    const RoofOverSpace roof = RoofOverZones(model, group.Zones, group.Area,
                                             static_cast<RoofShapeKind>(group.RoofShape), group.Slope);
    // An area that is not above zero is refused here as well, because PlanShare divides by the
    // whole roof.
    if (!roof.Fits || !(group.Area > 0.0))
        throw ScratchError("Cannot write " + element + ": its area of " + std::to_string(group.Area) +
                           " m2 exceeds what its plan extents of " + std::to_string(roof.ExtentA) + " m by " +
                           std::to_string(roof.ExtentB) + " m allow");
    // A roof that its skylights cover wholly is no roof: the run is refused, never given a roof of 0.
    if (!RoofKeptBy(roof.WholeRoof, roof.Skylights))
        throw ScratchError("Cannot write " + element + ": the skylights of its zones cover " +
                           common::fixedText(roof.Skylights, 0, 2) + " m2, all of its roof of " +
                           common::fixedText(roof.WholeRoof, 0, 2) +
                           " m2. Make them smaller, or delete one, in the skylight editor");
    // Returns the roof area as Roof() gives it, the volume, and the plan share.
    return {roof.Roof(), roof.Volume, group.Area / roof.WholeRoof};
}

// For example, 10 plan zones, 2 suspended floor groups (6 pseudo zones) and 3 roof groups (9) need
// 25 engine zones, which must not exceed kEngineZoneLimit.
void CheckEngineZoneCount(ZoneWriterRun& run) {
    CountFloorSpaceZones(run);
    GroupRoofSpaces(run);
    const HouseModel& model = run.model;
    const int roofSpaceZones = 3 * model.RoofSpaceGroupCount;
    const int needed = model.ZoneCount + model.FloorSpacePseudoCount + roofSpaceZones;
    if (needed <= kEngineZoneLimit) return;
    throw ScratchError("The house needs " + std::to_string(needed) + " zones in the simulation engine (" +
                       std::to_string(model.ZoneCount) + " zones of the plan, " +
                       std::to_string(model.FloorSpacePseudoCount) +
                       " for the spaces under their floors and " + std::to_string(roofSpaceZones) +
                       " for their roof spaces), and the engine holds at most " +
                       std::to_string(kEngineZoneLimit) +
                       ". Let zones share their roof and under-floor spaces, or join zones.");
}

// Writes from the floor groups as they stand without regrouping, so the groups must already have
// been built for the current model. Numbering starts after the house zones, as in
// FloorSpaceZoneOf.
void WriteFloorSpaces(ZoneWriterRun& run) {
    const HouseModel& model = run.model;
    int n = model.ZoneCount;
    for (int g = 1; g <= model.FloorSpaceGroupCount; ++g) {
        if (model.FloorSpaceGroups(g).Kind == kSlabKind) {
            WriteSlabGroup(run, g, ++n);
            continue;
        }
        WriteFloorSpaceZone(run, g, n + 1);
        WriteUndersideOfFloor(run, n + 2, g);
        WriteTopOfGround(run, n + 3, g);
        n += 3;
    }
}

// Regroups the floors and the roofs first, so roof-space numbering starts after the floor pseudo
// zones, as RoofSpaceZoneOf counts them.
void WriteRoofSpaces(ZoneWriterRun& run) {
    CountFloorSpaceZones(run);
    GroupRoofSpaces(run);
    const HouseModel& model = run.model;
    int n = model.ZoneCount + model.FloorSpacePseudoCount;
    for (int g = 1; g <= model.RoofSpaceGroupCount; ++g) {
        // A space whose geometry is refused stops the writing before any of its cards are written.
        const RoofSpaceGeometry geometry = CalcRoofSpaceGeometry(model, model.RoofSpaceGroups(g));
        WriteRoofSpaceZone(run, g, n + 1, geometry);
        WriteUndersideOfRoof(run, n + 2, g, geometry);
        WriteTopOfCeiling(run, n + 3, g);
        n += 3;
    }
}

} // namespace pelmora
