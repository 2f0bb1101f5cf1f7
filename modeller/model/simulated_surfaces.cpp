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

double FloorOverZoneArea(const HouseModel& model, int upper, int lower) {
    if (model.Zones(lower).Level != model.Zones(upper).Level - 1) return 0.0;
    if (model.CommonFloorArea(lower, upper) < kSharedAreaThreshold) return 0.0;
    return std::max(kSharedAreaThreshold, model.CommonFloorArea(lower, upper) - model.VoidArea(upper, lower));
}

double CeilingUnderZoneArea(const HouseModel& model, int lower, int upper) {
    if (model.Zones(upper).Level != model.Zones(lower).Level + 1) return 0.0;
    if (model.CommonFloorArea(upper, lower) < kSharedAreaThreshold) return 0.0;
    const double area = model.CommonFloorArea(upper, lower) - model.VoidArea(lower, upper);
    return area > kSharedAreaThreshold ? area : 0.0;
}

bool CeilingFacesRoofSpace(const HouseModel& model, int zone) {
    const int roofSpace = model.ZoneCeilings(zone).RoofSpace;
    if (roofSpace == kRoofNoCavity || roofSpace == kAnotherApartment) return false;
    return model.Zones(zone).FloorArea - CeilingAreaAbove(model, zone) >= kSharedAreaThreshold;
}

} // namespace pelmora
