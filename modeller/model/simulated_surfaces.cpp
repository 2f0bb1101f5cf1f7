#include "modeller/model/simulated_surfaces.h"

#include <algorithm>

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
