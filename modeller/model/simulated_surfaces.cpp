#include "modeller/model/simulated_surfaces.h"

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

} // namespace pelmora
