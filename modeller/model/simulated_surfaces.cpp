/*
 * Works out the floor, ceiling, wall, skylight and roof areas the card writer gives the engine for
 * each zone of a HouseModel, and groups zones into shared floor and roof spaces. Areas between
 * levels come from CommonFloorArea and either VoidArea or the zones' stairs, cut to 0 below
 * kSharedAreaThreshold. Space grouping goes zone by zone: a zone that no earlier space holds
 * founds one through SpaceMembers, and a `listed` callback reads the spaces built so far.
 * RoofOverSpaceOf reads the founder's roof and feeds the members' bounding box and plan area into
 * the roof geometry. Zones are numbered from 1, walls from 0.
 */
#include "modeller/model/simulated_surfaces.h"

#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

// The threshold applies to the summed area, not to each neighbour: 0.3 + 0.3 m2 gives 0.6 and is
// kept.
double SharedArea(const HouseModel& model, int zone, int otherLevel) {
    double sum = 0.0;
    for (int j = 1; j <= model.ZoneCount; ++j)
        if (model.Zones(j).Level == otherLevel) sum += model.CommonFloorArea(j, zone);
    return sum < kSharedAreaThreshold ? 0.0 : sum;
}

} // namespace

double FloorAreaBelow(const HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    // Level 1 has nothing below it, so it shares no floor.
    return level <= 1 ? 0.0 : SharedArea(model, zone, level - 1);
}

double CeilingAreaAbove(const HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    // The top level has nothing above it.
    return level >= model.LevelCount ? 0.0 : SharedArea(model, zone, level + 1);
}

namespace {

// The construction between `upper` and `lower` less `voids` m2 of stairwells, as the card takes it.
double BetweenLevelsLessVoids(const HouseModel& model, int upper, int lower, double voids) {
    // Zones on levels that are not adjacent share no construction, even if their plans overlap.
    if (model.Zones(lower).Level != model.Zones(upper).Level - 1) return 0.0;
    const double shared = model.CommonFloorArea(lower, upper); // m2
    // The threshold is applied twice, before and after the voids: 10 m2 shared less 9.7 m2 of
    // voids leaves 0.3 and gives 0.
    if (shared < kSharedAreaThreshold) return 0.0;
    const double area = shared - voids; // m2
    return area < kSharedAreaThreshold ? 0.0 : area;
}

} // namespace

double BetweenLevelsArea(const HouseModel& model, int upper, int lower) {
    return BetweenLevelsLessVoids(model, upper, lower, model.VoidArea(upper, lower));
}

double StairwellArea(const HouseModel& model, int upper, int lower) {
    constexpr double kSquareMillimetresPerSquareMetre = 1.0e6;
    double area = 0.0; // m2
    for (int k = 1; k <= model.Zones(upper).StairDownCount; ++k) {
        const TStairRec& stair = model.StairsDown(upper, k);
        // Stair sizes are in millimetres: a 3000 by 1000 stair adds 3 m2. Only stairs leading to
        // `lower` count.
        if (stair.Zone == lower) area += stair.Length * stair.Width / kSquareMillimetresPerSquareMetre;
    }
    return area;
}

double BetweenLevelsAreaNow(const HouseModel& model, int upper, int lower) {
    return BetweenLevelsLessVoids(model, upper, lower, StairwellArea(model, upper, lower));
}

double SkylightArea(const TSkylightRec& skylight) {
    // A clerestory is measured as a window, every other skylight as a roof skylight, both from
    // millimetre sizes.
    if (skylight.Clerestory) return ClerestoryWindowArea(skylight);
    return SkylightAreaOfMillimetres(skylight.Width, skylight.Height);
}

double CeilingSkylightsArea(const HouseModel& model, int zone, int except) {
    double area = 0.0; // m2
    for (int k = 1; k <= model.Zones(zone).SkylightCount; ++k) {
        const TSkylightRec& skylight = model.ZoneSkylights(zone, k);
        // Clerestories are left out because they stand in their own wall, not the ceiling;
        // `except` is matched by position, not by record.
        if (k != except && !skylight.Clerestory) area += SkylightArea(skylight);
    }
    return area;
}

double NetExternalWallArea(const HouseModel& model, int zone, int wall) {
    return NetExternalWallArea(model, zone, wall, model.Walls(zone, wall).ExtHeight);
}

double NetExternalWallArea(const HouseModel& model, int zone, int wall, double height) {
    const TWallRec& w = model.Walls(zone, wall);
    double area = height * w.Length; // m2
    for (int i = 1; i <= w.DoorCount; ++i) area -= model.WallDoors(zone, wall, i).ElementArea;
    for (int i = 1; i <= w.WindowCount; ++i) area -= model.WallWindows(zone, wall, i).ElementArea;
    // The same subtraction order as the card, so the height-taking overload rounds alike.
    return area;
}

double PartitionWallArea(const HouseModel& model, int zone, int wall) {
    const TWallRec& w = model.Walls(zone, wall);
    // Partitions use PartHeight, and only doors are taken out; windows in the wall are not.
    double area = w.PartHeight * w.Length; // m2
    for (int i = 1; i <= w.InterzoneDoorCount; ++i) area -= model.InterzoneDoors(zone, wall, i).ElementArea;
    for (int i = 1; i <= w.DoorCount; ++i) area -= model.WallDoors(zone, wall, i).ElementArea;
    return area;
}

int MatchingPartitionWall(const HouseModel& model, int other, int zone, double length) {
    if (other < 1 || other > model.ZoneCount) return -1;
    for (int v = 0; v < model.Zones(other).NodeCount; ++v) {
        const TWallRec& w = model.Walls(other, v);
        // Lengths must be exactly equal as doubles; the first such wall wins, so two same-length
        // walls to one zone always map to the first.
        if (w.AdjZone == zone && w.Length == length) return v;
    }
    return -1;
}

std::vector<TDoorRec> DoorsFromBeyond(const HouseModel& model, int zone, int wall) {
    const TWallRec& w = model.Walls(zone, wall);
    std::vector<TDoorRec> doors;
    const int other = w.AdjZone;
    if (other < 1 || other > model.ZoneCount) return doors;
    for (int v = 0; v < model.Zones(other).NodeCount; ++v) {
        const TWallRec& beyond = model.Walls(other, v);
        // The pairing is checked from both sides: the neighbour's wall must map back to this very
        // wall.
        if (beyond.AdjZone != zone || MatchingPartitionWall(model, zone, other, beyond.Length) != wall)
            continue;
        for (int d = 1; d <= beyond.DoorCount; ++d) {
            const TDoorRec& door = model.WallDoors(other, v, d);
            bool held = false;
            for (int i = 1; i <= w.DoorCount; ++i)
                held = held || model.WallDoors(zone, wall, i).NodePoint == door.NodePoint;
            if (!held) doors.push_back(door);
        }
    }
    return doors;
}

double PartitionWallArea(const HouseModel& model, int zone, int wall, double height) {
    const TWallRec& w = model.Walls(zone, wall);
    double area = height * w.Length; // m2
    // Unlike the stored-height overload, interzone doors are not read; the neighbour's doors are
    // found afresh.
    for (const TDoorRec& door : DoorsFromBeyond(model, zone, wall)) area -= door.ElementArea;
    for (int i = 1; i <= w.DoorCount; ++i) area -= model.WallDoors(zone, wall, i).ElementArea;
    return area;
}

double ClerestoryWindowArea(const TSkylightRec& s) {
    return WindowAreaOfMillimetres(s.Width, s.Height);
}

double ClerestoryWallArea(const TSkylightRec& s) {
    // Millimetres by millimetres, divided down to m2.
    return s.ClereWallWidth * s.ClereWallHeight / 1.0e6;
}

double NetCeilingArea(double plan, double slope, double skylights) {
    const double cosine = std::cos(slope * std::numbers::pi / 180.0);
    // A cosine of 0 or below keeps the plan flat. At 60 degrees, 20 m2 of plan gives 40 m2, less 5
    // m2 of skylights gives 35.
    const double sloped = cosine > 0.0 && plan / cosine >= plan ? plan / cosine : plan; // m2
    return std::max(0.0, sloped - skylights);
}

double CeilingSlope(const HouseModel& model, int zone) {
    // With "Roof, no Cavity" the roof itself is the ceiling, so its slope is the one that counts.
    if (model.ZoneCeilings(zone).RoofSpace == kRoofNoCavity) return model.ZoneRoofs(zone).Slope;
    return model.ZoneCeilings(zone).Slope;
}

double SimulatedCeilingArea(const HouseModel& model, int zone) {
    const double plan = model.Zones(zone).FloorArea - CeilingAreaAbove(model, zone); // m2
    if (plan < kSharedAreaThreshold) return 0.0;
    return NetCeilingArea(plan, CeilingSlope(model, zone), CeilingSkylightsArea(model, zone));
}

bool CeilingFacesRoofSpace(const HouseModel& model, int zone) {
    const int roofSpace = model.ZoneCeilings(zone).RoofSpace;
    // Neither of these is a roof space, whatever area is exposed.
    if (roofSpace == kRoofNoCavity || roofSpace == kAnotherApartment) return false;
    return model.Zones(zone).FloorArea - CeilingAreaAbove(model, zone) >= kSharedAreaThreshold;
}

double ExposedCeilingPlan(const HouseModel& model, int zone) {
    const double plan = model.Zones(zone).FloorArea - CeilingAreaAbove(model, zone); // m2
    return plan < kSharedAreaThreshold ? 0.0 : plan;
}

bool RoofIsOverZone(const HouseModel& model, int zone) {
    // ExposedCeilingPlan is already 0 below the threshold, so > 0 means at least that much is
    // exposed.
    return ExposedCeilingPlan(model, zone) > 0.0 && model.ZoneCeilings(zone).RoofSpace != kAnotherApartment;
}

std::string NoRoofReason(const HouseModel& model, int zone) {
    // Cover by the level above is tested first, so a covered zone under another apartment reports
    // the cover.
    if (ExposedCeilingPlan(model, zone) == 0.0) return "the level above covers the zone";
    if (model.ZoneCeilings(zone).RoofSpace == kAnotherApartment) return "another apartment is above the zone";
    return {};
}

double CeilingUnderRoof(const HouseModel& model, int zone) {
    if (!RoofIsOverZone(model, zone)) return 0.0;
    // Skylights are passed as 0 so that this is the full ceiling they must fit into.
    return NetCeilingArea(ExposedCeilingPlan(model, zone), CeilingSlope(model, zone), 0.0);
}

bool RoofKeptBy(double whole, double skylights) {
    // With 10 m2 of roof and 9.995 m2 of skylights only 0.005 remains, below 0.01, so false.
    return whole - skylights >= kLeastRoofArea;
}

bool SkylightsFitCeiling(const HouseModel& model, int zone, double covered) {
    const double ceiling = CeilingUnderRoof(model, zone); // m2
    // Only where the ceiling is the roof must some roof remain; over a roof space the skylights
    // may fill the ceiling.
    if (model.ZoneCeilings(zone).RoofSpace == kRoofNoCavity) return RoofKeptBy(ceiling, covered);
    return covered <= ceiling;
}

RoofOverSpace RoofOverZones(const HouseModel& model, const SharedZoneList& zones, double planArea,
                            RoofShapeKind shape, double slope) {
    bool first = true;
    // The box is in plan pixels, seeded by the first wall seen so that 0 is not taken as an
    // extent.
    int minX = 0, maxX = 0, minY = 0, maxY = 0; // px
    RoofOverSpace roof;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
        const int m = zones(slot);
        // Empty slots and out-of-range zone numbers are skipped.
        if (m < 1 || m > model.ZoneCount) continue;
        roof.Skylights += CeilingSkylightsArea(model, m);
        for (int w = 0; w < model.Zones(m).NodeCount; ++w) {
            const TPlanPoint p = model.Walls(m, w).Start;
            minX = first ? p.X : std::min(minX, p.X);
            maxX = first ? p.X : std::max(maxX, p.X);
            minY = first ? p.Y : std::min(minY, p.Y);
            maxY = first ? p.Y : std::max(maxY, p.Y);
            first = false;
        }
    }
    // With no valid zone both extents are 0, and RoofPlanFits then holds only for a plan area of 0
    // or below.
    const double scale = PixelsPerMetre(model); // px/m
    roof.ExtentA = (maxX - minX) / scale;
    roof.ExtentB = (maxY - minY) / scale;
    roof.Fits = RoofPlanFits(roof.ExtentA, roof.ExtentB, planArea);
    // Width is 0 when the plan does not fit, and the shape figures are still worked out from it.
    roof.Width = EffectiveRoofWidth(roof.ExtentA, roof.ExtentB, planArea);
    const RoofShapeFigures f = RoofShapeGeometry(shape, planArea, roof.Width, slope);
    roof.WholeRoof = f.RoofArea;
    roof.Volume = f.Volume;
    return roof;
}

double RoofSpacePlanArea(const HouseModel& model, const SharedZoneList& zones) {
    double area = 0.0; // m2
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (const int m = zones(slot); m >= 1 && m <= model.ZoneCount)
            area += model.Zones(m).FloorArea - CeilingAreaAbove(model, m);
    return area;
}

RoofOverRoofSpace RoofOverSpaceOf(const HouseModel& model, const SharedZoneList& zones) {
    RoofOverRoofSpace over;
    // The roof over the space is the founder's, in slot 1.
    const TRoofRec& roof = model.ZoneRoofs(zones(1));
    over.planArea = RoofSpacePlanArea(model, zones);
    // The test is written negated, so a NaN slope is refused too. A refused roof is returned with
    // only planArea set and drawable false.
    if (!(roof.Slope >= 0.0 && roof.Slope < 90.0) || roof.RoofShape < 0 || roof.RoofShape >= kRoofShapeCount)
        return over;
    over.roof =
        RoofOverZones(model, zones, over.planArea, static_cast<RoofShapeKind>(roof.RoofShape), roof.Slope);
    over.drawable = over.roof.Fits && over.planArea > 0.0;
    return over;
}

bool CeilingSteeperThanRoof(double ceilingSlope, double roofSlope) {
    constexpr double kSameSlope = 1e-9; // degrees: slopes typed alike are alike
    return ceilingSlope > roofSlope + kSameSlope;
}

SharedZoneList SpaceMembers(const HouseModel& model, int founder, const SharedZoneList& shared,
                            const std::function<bool(int)>& faces, const std::function<bool(int)>& listed) {
    SharedZoneList members{};
    int count = 0;
    // The founder always takes slot 1; filling stops once the list is full.
    members(++count) = founder;
    for (int slot = 1; slot <= kSharedZoneSlots && count < kSharedZoneSlots; ++slot) {
        const int m = shared(slot);
        // Skips invalid numbers, zones already present (which keeps the founder from repeating),
        // zones in earlier spaces and zones that don't face this kind of space.
        if (m < 1 || m > model.ZoneCount || Lists(members, m) || listed(m) || !faces(m)) continue;
        members(++count) = m;
    }
    return members;
}

void GiveFoundersValues(const HouseModel& model, const std::vector<SharedZoneList>& spaces,
                        const std::function<void(int founder, int zone)>& give) {
    for (const SharedZoneList& space : spaces)
        for (int slot = 2; slot <= kSharedZoneSlots; ++slot)
            if (const int m = space(slot); m >= 1 && m <= model.ZoneCount && m != space(1)) give(space(1), m);
}

void SeparateUnalike(HouseModel& model, const std::function<SharedZoneList&(int zone)>& list,
                     const std::function<bool(int a, int b)>& alike) {
    // The list without `zone`, the others in their order.
    const auto unlist = [](SharedZoneList& from, int zone) {
        SharedZoneList kept{};
        int count = 0;
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
            if (from(slot) != 0 && from(slot) != zone) kept(++count) = from(slot);
        from = kept;
    };
    for (int a = 1; a <= model.ZoneCount; ++a) {
        for (int b = a + 1; b <= model.ZoneCount; ++b) {
            // Only same-level pairs are split; both lists lose each other, so the removal is
            // mutual.
            if (model.Zones(a).Level != model.Zones(b).Level || alike(a, b)) continue;
            unlist(list(a), b);
            unlist(list(b), a);
        }
    }
}

std::vector<SharedZoneList> FloorSpaceZones(const HouseModel& model, const std::function<bool(int)>& faces) {
    std::vector<SharedZoneList> spaces;
    // Reads `spaces` by reference, so spaces pushed in earlier iterations count as listed.
    const auto listed = [&spaces](int zone) {
        return std::any_of(spaces.begin(), spaces.end(),
                           [zone](const SharedZoneList& s) { return Lists(s, zone); });
    };
    const auto slab = [&model](int zone) {
        return FloorAsSimulated(model, zone).Material == kSlabOnGroundFloor;
    };
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (listed(z) || !faces(z)) continue;
        const bool onSlab = slab(z);
        // A member must share the founder's kind of floor, slab on ground or suspended, as well as
        // face a floor space.
        const auto sharesSpace = [&](int m) { return faces(m) && slab(m) == onSlab; };
        // Candidates come from the founder's own shared-zone list only.
        spaces.push_back(SpaceMembers(model, z, model.ZoneExtFloors(z).SharedZones, sharesSpace, listed));
    }
    return spaces;
}

std::vector<SharedZoneList> RoofSpaceZones(const HouseModel& model) {
    std::vector<SharedZoneList> spaces;
    const auto listed = [&spaces](int zone) {
        return std::any_of(spaces.begin(), spaces.end(),
                           [zone](const SharedZoneList& s) { return Lists(s, zone); });
    };
    const auto faces = [&model](int zone) { return CeilingFacesRoofSpace(model, zone); };
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (listed(z) || !faces(z)) continue;
        // Candidates are those listed by the founder's ceiling; members' own lists are not
        // followed.
        spaces.push_back(SpaceMembers(model, z, model.ZoneCeilings(z).SharedZones, faces, listed));
    }
    return spaces;
}

int RoofSpaceFounder(const HouseModel& model, int zone) {
    // Rebuilds every roof space on each call and returns slot 1 of the one holding the zone.
    for (const SharedZoneList& space : RoofSpaceZones(model))
        if (Lists(space, zone)) return space(1);
    return 0;
}

} // namespace pelmora
