#include "modeller/model/under_floor.h"

#include "common/rounding.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/simulated_surfaces.h"

#include <algorithm>

namespace pelmora {

namespace {

bool isSlab(const HouseModel& model, int zone) {
    return FloorAsSimulated(model, zone).Material == kSlabOnGroundFloor;
}

// The name of item `index` among `names`, or its number where it is none of them.
template <std::size_t N>
std::string itemName(const std::array<std::string_view, N>& names, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(N)) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

std::string ventAreaText(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kFloorVentAreas.size())) return std::to_string(index);
    return std::to_string(kFloorVentAreas[static_cast<std::size_t>(index)]);
}

bool isSuspended(const HouseModel& model, int zone) {
    return IsSuspendedFloorRecord(FloorAsSimulated(model, zone).Material);
}

// Gives the suspended floors of `space` one set of values: those of the first of them that `changed`
// says the change set, or where it set none of them and they disagree, the first's (the founding
// zone's where it is still one of them).  A floor that is no longer suspended has left the space: it
// neither gives its values nor takes them.  Each zone changed is added to `given`.
void keepOne(HouseModel& model, const SharedZoneList& space, const std::function<bool(int)>& changed,
             std::vector<int>& given) {
    std::vector<int> floors;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (const int m = space(slot); m >= 1 && m <= model.ZoneCount && isSuspended(model, m))
            floors.push_back(m);
    if (floors.empty()) return;
    const auto source = std::find_if(floors.begin(), floors.end(), changed);
    const int from = source != floors.end() ? *source : floors.front();
    const UnderFloorValues values = UnderFloorValuesOf(model.ZoneExtFloors(from));
    for (const int m : floors) {
        TExtFloorRec& floor = model.ZoneExtFloors(m);
        if (UnderFloorValuesOf(floor) == values) continue;
        GiveUnderFloorValues(floor, values);
        given.push_back(m);
    }
}

} // namespace

UnderFloorValues UnderFloorValuesOf(const TExtFloorRec& floor) {
    return {floor.Insulation, floor.FloorVentilation, floor.FloorVentArea, floor.FloorReflective,
            floor.UnderFloorHeight};
}

void GiveUnderFloorValues(TExtFloorRec& floor, const UnderFloorValues& values) {
    floor.Insulation = values.Insulation;
    floor.FloorVentilation = values.FloorVentilation;
    floor.FloorVentArea = values.FloorVentArea;
    floor.FloorReflective = values.FloorReflective;
    floor.UnderFloorHeight = values.UnderFloorHeight;
}

bool FloorStandsOnFloorSpace(const HouseModel& model, int zone) {
    if (model.Zones(zone).FloorArea - FloorAreaBelow(model, zone) < kSharedAreaThreshold) return false;
    const TExtFloorRec floor = FloorAsSimulated(model, zone);
    if (floor.Material == kSlabOnGroundFloor) return true;
    return IsSuspendedFloorRecord(floor.Material) && floor.FloorVentilation != kVeryOpenFloor;
}

std::vector<SharedZoneList> UnderFloorSpaces(const HouseModel& model) {
    std::vector<SharedZoneList> spaces =
        FloorSpaceZones(model, [&model](int zone) { return FloorStandsOnFloorSpace(model, zone); });
    std::erase_if(spaces, [&model](const SharedZoneList& space) { return isSlab(model, space(1)); });
    return spaces;
}

int UnderFloorOfZone(const HouseModel& model, int zone) {
    for (const SharedZoneList& space : UnderFloorSpaces(model))
        if (Lists(space, zone)) return space(1);
    return zone;
}

UnderFloorsBefore::UnderFloorsBefore(const HouseModel& model) : spaces_(UnderFloorSpaces(model)) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        floors_.push_back(model.ZoneExtFloors(z));
        spaceFloorOf_.push_back(z);
    }
    for (const SharedZoneList& space : spaces_)
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
            if (const int m = space(slot); m >= 1 && m <= model.ZoneCount)
                spaceFloorOf_[static_cast<std::size_t>(m - 1)] = space(1);
}

std::vector<int> KeepOneUnderFloorSpace(HouseModel& model, const UnderFloorsBefore& before) {
    const auto changed = [&](int zone) {
        return zone <= before.ZoneCount() &&
               UnderFloorValuesOf(model.ZoneExtFloors(zone)) != UnderFloorValuesOf(before.Floor(zone));
    };
    std::vector<int> given;
    // The spaces as they stood keep their floors together; then a floor that the change brought over a
    // space gives it its new values, or takes the founding zone's where the change set none of them.
    for (const SharedZoneList& space : before.Spaces()) keepOne(model, space, changed, given);
    for (const SharedZoneList& space : UnderFloorSpaces(model)) keepOne(model, space, changed, given);
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    return given;
}

void HoldFoundersUnderFloorValues(HouseModel& model) {
    GiveFoundersValues(model, UnderFloorSpaces(model), [&model](int founder, int zone) {
        GiveUnderFloorValues(model.ZoneExtFloors(zone), UnderFloorValuesOf(model.ZoneExtFloors(founder)));
    });
}

void SeparateOtherFloors(HouseModel& model) {
    enum class Under { Ground, Space, Neither };
    const auto under = [&model](int zone) {
        if (isSlab(model, zone)) return Under::Ground;
        return isSuspended(model, zone) && FloorStandsOnFloorSpace(model, zone) ? Under::Space
                                                                                : Under::Neither;
    };
    // Floors that share nothing run their insulation and added R each on its own card.
    const auto sameOwnRun = [&model](int a, int b) {
        const TExtFloorRec& x = model.ZoneExtFloors(a);
        const TExtFloorRec& y = model.ZoneExtFloors(b);
        return x.Insulation == y.Insulation && x.AddedR == y.AddedR;
    };
    SeparateUnalike(
        model, [&model](int zone) -> SharedZoneList& { return model.ZoneExtFloors(zone).SharedZones; },
        [&under, &sameOwnRun](int a, int b) {
            const Under kind = under(a);
            return kind == under(b) && (kind != Under::Neither || sameOwnRun(a, b));
        });
}

std::vector<std::string> FloorChangeLines(const HouseModel& model, const UnderFloorsBefore& before,
                                          const std::function<bool(int zone)>& told,
                                          const FloorInsulationName& insulationName) {
    std::vector<std::string> lines;
    const int zones = std::min(model.ZoneCount, before.ZoneCount());
    for (int zone = 1; zone <= zones; ++zone) {
        if (!told(zone)) continue;
        const TExtFloorRec& was = before.Floor(zone);
        const TExtFloorRec& is = model.ZoneExtFloors(zone);
        std::vector<std::string> changes;
        if (is.FloorVentilation != was.FloorVentilation)
            changes.push_back("\"" + itemName(kFloorVentilationNames, was.FloorVentilation) +
                              "\" becomes \"" + itemName(kFloorVentilationNames, is.FloorVentilation) + "\"");
        if (is.FloorVentArea != was.FloorVentArea)
            changes.push_back("its vent area goes from " + ventAreaText(was.FloorVentArea) + " to " +
                              ventAreaText(is.FloorVentArea) + " mm²/m");
        // Heights and added R as the floor editor shows them, so that a change too small to show is none.
        const std::string heightWas = common::fixedText(was.UnderFloorHeight, 0, 0);
        const std::string heightIs = common::fixedText(is.UnderFloorHeight, 0, 0);
        if (heightIs != heightWas)
            changes.push_back("its under floor height goes from " + heightWas + " to " + heightIs + " mm");
        if (is.FloorReflective != was.FloorReflective)
            changes.push_back("\"" + itemName(kFloorReflectiveNames, was.FloorReflective) + "\" becomes \"" +
                              itemName(kFloorReflectiveNames, is.FloorReflective) + "\"");
        if (is.Insulation != was.Insulation)
            changes.push_back(insulationName
                                  ? "its insulation goes from \"" + insulationName(was.Insulation) +
                                        "\" to \"" + insulationName(is.Insulation) + "\""
                                  : std::string("its insulation changes"));
        const std::string rWas = common::fixedText(was.AddedR, 0, 1);
        const std::string rIs = common::fixedText(is.AddedR, 0, 1);
        if (rIs != rWas) changes.push_back("its added R goes from " + rWas + " to " + rIs);
        if (changes.empty()) continue;
        std::string line = ZoneNameText(model, zone) + ": ";
        for (std::size_t i = 0; i < changes.size(); ++i) line += (i == 0 ? "" : ", ") + changes[i];
        lines.push_back(line);
    }
    return lines;
}

} // namespace pelmora
