#include "modeller/model/above_ceiling.h"

#include "common/rounding.h"
#include "modeller/model/simulated_surfaces.h"

#include <algorithm>

namespace pelmora {

std::string AboveCeilingName(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kAboveCeilingNames.size())) return std::to_string(kind);
    return std::string(kAboveCeilingNames[static_cast<std::size_t>(kind)]);
}

std::vector<int> RoofSpaceGroup(const HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    std::vector<bool> in(static_cast<std::size_t>(model.ZoneCount) + 1, false);
    std::vector<int> pending{zone};
    in[static_cast<std::size_t>(zone)] = true;
    const auto shares = [&model](int a, int b) {
        return Lists(model.ZoneCeilings(a).SharedZones, b) || Lists(model.ZoneCeilings(b).SharedZones, a);
    };
    while (!pending.empty()) {
        const int z = pending.back();
        pending.pop_back();
        for (int m = 1; m <= model.ZoneCount; ++m) {
            if (in[static_cast<std::size_t>(m)] || model.Zones(m).Level != level || !shares(z, m)) continue;
            in[static_cast<std::size_t>(m)] = true;
            pending.push_back(m);
        }
    }
    std::vector<int> group;
    for (int m = 1; m <= model.ZoneCount; ++m)
        if (in[static_cast<std::size_t>(m)]) group.push_back(m);
    return group;
}

int RoofOfZone(const HouseModel& model, int zone) {
    if (const int founder = RoofSpaceFounder(model, zone); founder != 0) return founder;
    // A zone wholly under the level above has no roof over it; the roof space of its group has one.
    if (ExposedCeilingPlan(model, zone) == 0.0)
        for (const int m : RoofSpaceGroup(model, zone))
            if (const int founder = RoofSpaceFounder(model, m); founder != 0) return founder;
    return zone;
}

void HoldFoundersRoofSpaceValues(HouseModel& model) {
    const auto give = [&model](int founder, int zone) {
        model.ZoneCeilings(zone).RoofSpace = model.ZoneCeilings(founder).RoofSpace;
        model.ZoneRoofs(zone) = model.ZoneRoofs(founder);
    };
    GiveFoundersValues(model, RoofSpaceZones(model), give);
    for (int z = 1; z <= model.ZoneCount; ++z)
        if (ExposedCeilingPlan(model, z) == 0.0)
            if (const int roof = RoofOfZone(model, z); roof != z) give(roof, z);
}

void SeparateOtherRoofs(HouseModel& model) {
    // The roof each zone runs where the roof is its ceiling: its construction, its insulation, its
    // added R, its slope and its colour (its absorptance follows the colour; no roof space runs its
    // shape, and its lining follows its insulation).
    const auto sameRoofRun = [&model](int a, int b) {
        const TRoofRec& x = model.ZoneRoofs(a);
        const TRoofRec& y = model.ZoneRoofs(b);
        return x.Material == y.Material && x.Insulation == y.Insulation && x.AddedR == y.AddedR &&
               x.Slope == y.Slope && x.RoofColour == y.RoofColour;
    };
    SeparateUnalike(
        model, [&model](int zone) -> SharedZoneList& { return model.ZoneCeilings(zone).SharedZones; },
        [&model, &sameRoofRun](int a, int b) {
            const std::int32_t kind = model.ZoneCeilings(a).RoofSpace;
            return kind == model.ZoneCeilings(b).RoofSpace && (kind != kRoofNoCavity || sameRoofRun(a, b));
        });
}

std::vector<CeilingAsBuilt> CeilingsAsBuilt(const HouseModel& model) {
    std::vector<CeilingAsBuilt> ceilings;
    for (int z = 1; z <= model.ZoneCount; ++z)
        ceilings.push_back({model.ZoneCeilings(z).RoofSpace, CeilingSlope(model, z)});
    return ceilings;
}

void KeepOneKindPerRoofSpace(HouseModel& model, const std::vector<CeilingAsBuilt>& before) {
    const int zones = std::min(model.ZoneCount, static_cast<int>(before.size()));
    for (int z = 1; z <= zones; ++z) {
        const std::int32_t kind = model.ZoneCeilings(z).RoofSpace;
        if (kind == before[static_cast<std::size_t>(z - 1)].kind) continue;
        for (int m : RoofSpaceGroup(model, z)) model.ZoneCeilings(m).RoofSpace = kind;
    }
}

std::vector<std::string> CeilingChangeLines(const HouseModel& model,
                                            const std::vector<CeilingAsBuilt>& before, int except) {
    std::vector<std::string> lines;
    const std::vector<CeilingAsBuilt> after = CeilingsAsBuilt(model);
    const std::size_t zones = std::min(after.size(), before.size());
    for (std::size_t i = 0; i < zones; ++i) {
        const int zone = static_cast<int>(i) + 1;
        const CeilingAsBuilt& was = before[i];
        const CeilingAsBuilt& is = after[i];
        const bool kindChanged = is.kind != was.kind;
        // Slopes are told as the editors show them, so a change too small to show is none.
        const bool slopeChanged = common::angleText(is.slope) != common::angleText(was.slope);
        if (zone == except || !(kindChanged || slopeChanged)) continue;
        // A ceiling the level above covers wholly runs as the floor between the levels: what stands
        // above it and its slope are not simulated, so changing them changes nothing the user need
        // be asked about.
        if (ExposedCeilingPlan(model, zone) == 0.0) continue;
        std::string line = ZoneNameText(model, zone) + ": ";
        if (kindChanged) {
            line += "\"" + AboveCeilingName(was.kind) + "\" becomes \"" + AboveCeilingName(is.kind) + "\"";
            if (slopeChanged) line += ", and ";
        }
        if (slopeChanged)
            line += "its ceiling's slope goes from " + common::angleText(was.slope) + " to " +
                    common::angleText(is.slope) + " degrees";
        lines.push_back(line);
    }
    return lines;
}

} // namespace pelmora
