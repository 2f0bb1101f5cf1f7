#include "modeller/model/simulated_surfaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

double SharedArea(const HouseModel& model, int zone, int otherLevel) {
    double sum = 0.0;
    for (int j = 1; j <= model.ZoneCount; ++j)
        if (model.Zones(j).Level == otherLevel) sum += model.CommonFloorArea(j, zone);
    return sum < kSharedAreaThreshold ? 0.0 : sum;
}

} // namespace

double FloorAreaBelow(const HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    return level <= 1 ? 0.0 : SharedArea(model, zone, level - 1);
}

double CeilingAreaAbove(const HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    return level >= model.LevelCount ? 0.0 : SharedArea(model, zone, level + 1);
}

double BetweenLevelsArea(const HouseModel& model, int upper, int lower) {
    if (model.Zones(lower).Level != model.Zones(upper).Level - 1) return 0.0;
    const double shared = model.CommonFloorArea(lower, upper); // m2
    if (shared < kSharedAreaThreshold) return 0.0;
    const double area = shared - model.VoidArea(upper, lower); // m2
    return area < kSharedAreaThreshold ? 0.0 : area;
}

double CeilingSkylightsArea(const HouseModel& model, int zone, int except) {
    double area = 0.0; // m2
    for (int k = 1; k <= model.Zones(zone).SkylightCount; ++k) {
        const TSkylightRec& skylight = model.ZoneSkylights(zone, k);
        if (k != except && !skylight.Clerestory) area += skylight.Width * skylight.Height / 1.0e6;
    }
    return area;
}

double NetExternalWallArea(const HouseModel& model, int zone, int wall) {
    const TWallRec& w = model.Walls(zone, wall);
    double area = w.ExtHeight * w.Length; // m2
    for (int i = 1; i <= w.DoorCount; ++i) area -= model.WallDoors(zone, wall, i).ElementArea;
    for (int i = 1; i <= w.WindowCount; ++i) area -= model.WallWindows(zone, wall, i).ElementArea;
    return area;
}

double PartitionWallArea(const HouseModel& model, int zone, int wall) {
    const TWallRec& w = model.Walls(zone, wall);
    double area = w.PartHeight * w.Length; // m2
    for (int i = 1; i <= w.InterzoneDoorCount; ++i) area -= model.InterzoneDoors(zone, wall, i).ElementArea;
    for (int i = 1; i <= w.DoorCount; ++i) area -= model.WallDoors(zone, wall, i).ElementArea;
    return area;
}

double ClerestoryWindowArea(const TSkylightRec& s) {
    return s.Width * s.Height / 1.0e6;
}

double ClerestoryWallArea(const TSkylightRec& s) {
    return s.ClereWallWidth * s.ClereWallHeight / 1.0e6;
}

double NetCeilingArea(double plan, double slope, double skylights) {
    const double cosine = std::cos(slope * std::numbers::pi / 180.0);
    const double sloped = cosine > 0.0 && plan / cosine >= plan ? plan / cosine : plan; // m2
    return std::max(0.0, sloped - skylights);
}

double CeilingSlope(const HouseModel& model, int zone) {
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
    if (roofSpace == kRoofNoCavity || roofSpace == kAnotherApartment) return false;
    return model.Zones(zone).FloorArea - CeilingAreaAbove(model, zone) >= kSharedAreaThreshold;
}

SharedZoneList SpaceMembers(const HouseModel& model, int founder, const SharedZoneList& shared,
                            const std::function<bool(int)>& faces, const std::function<bool(int)>& listed) {
    SharedZoneList members{};
    int count = 0;
    members(++count) = founder;
    for (int slot = 1; slot <= kSharedZoneSlots && count < kSharedZoneSlots; ++slot) {
        const int m = shared(slot);
        if (m < 1 || m > model.ZoneCount || Lists(members, m) || listed(m) || !faces(m)) continue;
        members(++count) = m;
    }
    return members;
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
        spaces.push_back(SpaceMembers(model, z, model.ZoneCeilings(z).SharedZones, faces, listed));
    }
    return spaces;
}

int RoofSpaceFounder(const HouseModel& model, int zone) {
    for (const SharedZoneList& space : RoofSpaceZones(model))
        if (Lists(space, zone)) return space(1);
    return 0;
}

} // namespace pelmora
