/*
 * Holds the zone dialogs' rules that need no widget. ProposeZone finds the first free numbered
 * name for a type and shades the type's colour by how many numbers are taken, while
 * ZoneDetailTypeColour gives the details dialog's fixed colour. AirMovementValues copies the
 * air-movement fields out of a zone or out of the new-zone defaults, and back into a zone. The
 * remaining functions turn fans and glass into percentages of floor area, returning nothing
 * without a floor area, and choose a zone's element buttons from its level and the plan area it
 * shares with the levels next to it, recomputing those areas on the way.
 */
#include "modeller/plan/zone_rules.h"

#include "common/rounding.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/occupancy_gains.h"
#include "modeller/model/plan_geometry.h"

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

// The name a proposal starts with for each type; every one ends in a blank.
constexpr std::array<std::string_view, kZoneTypeCount> kNamePrefixes = {
    "Living ",   "Liv/Kitchen ", "Sleeping ",       "Wet Area ",
    "Corridor ", "Garage ",      "Other Day-time ", "Other Night-time "};

// The zone details dialog's colours of the types.
constexpr std::array<std::int32_t, kZoneTypeCount> kDetailColours = {
    Rgb(255, 157, 157), Rgb(255, 121, 121), Rgb(164, 164, 255), Rgb(123, 219, 251),
    Rgb(255, 255, 106), Rgb(119, 255, 159), Rgb(255, 157, 157), Rgb(255, 121, 121)};

int nearest(double x) {
    return static_cast<int>(common::roundHalfEvenToInt(x));
}

// A shade component keeps its low 8 bits, so past 255 the shades start dark again.
int low8(int value) {
    return value & 0xFF;
}

// Any type outside 0..kZoneTypeCount-1 is taken as type 0, so lookups into the per-type arrays
// stay in range.
int clampedType(int zoneType) {
    return zoneType >= 0 && zoneType < kZoneTypeCount ? zoneType : 0;
}

// The proposed colour of the (n + 1)th zone of a type, v = nearest(80 sqrt n).
std::int32_t proposedColour(int zoneType, int v) {
    // Worked values: n = 1 gives v = 80, so a second living zone is Rgb(255, 80, 80), a wet area
    // uses w = 96 for Rgb(96, 255, 96) and a garage g = 56 + 100 = 156; n = 11 gives v = 265,
    // which low8 turns into 9.
    switch (zoneType) {
    case zone_type::kLivingKitchen:
        return Rgb(255, low8(v), 255);
    case zone_type::kSleeping:
    case zone_type::kOtherNightTime:
        return Rgb(low8(v), low8(v), 255);
    case zone_type::kWetArea: {
        const int w = nearest(1.2 * v);
        return Rgb(low8(w), 255, low8(w));
    }
    case zone_type::kCorridor:
        return Rgb(255, 255, low8(nearest(1.2 * v)));
    case zone_type::kGarage: {
        const int g = nearest(0.7 * v) + 100;
        return Rgb(180, low8(g), low8(g));
    }
    default: // living and other day-time
        return Rgb(255, low8(v), low8(v));
    }
}

} // namespace

ZoneProposal ProposeZone(const HouseModel& model, int zoneType) {
    const int type = clampedType(zoneType);
    const std::string prefix(kNamePrefixes[static_cast<std::size_t>(type)]);
    // Each pass takes the next number as soon as a zone holds the current one, so the search ends
    // at the smallest free number whatever the order of the zones.
    int n = 0;
    bool found = true;
    // Example: with zones "Sleeping 2" and "Sleeping 1" in that order, the first pass matches
    // "Sleeping 1" (n = 1), the second "Sleeping 2" (n = 2) and the third nothing, so "Sleeping 3"
    // is proposed. Each zone can match at most once because n only grows, so there are at most
    // ZoneCount + 1 passes.
    while (found) {
        found = false;
        for (int i = 1; i <= model.ZoneCount; ++i) {
            if (model.Zones(i).Name == prefix + std::to_string(n + 1)) {
                found = true;
                ++n;
            }
        }
    }
    // n = 0 gives v = 0 and n = 2 gives 113 (80 × 1.414); the name is cut to kNewZoneNameLength.
    const int v = nearest(80.0 * std::sqrt(static_cast<double>(n)));
    return {cutToLength(prefix + std::to_string(n + 1), kNewZoneNameLength), proposedColour(type, v)};
}

// Only space and tab count as blank: an empty string or one made only of spaces and tabs is no
// name, while any other character, a line break included, makes one.
bool IsZoneName(std::string_view name) {
    return name.find_first_not_of(" \t") != std::string_view::npos;
}

std::int32_t ZoneDetailTypeColour(int zoneType) {
    return kDetailColours[static_cast<std::size_t>(clampedType(zoneType))];
}

// Of, NewZoneDefaults and StoreIn copy the same eleven fields; a field added to the struct must be
// added to all three, or it is lost between dialog and zone.
AirMovementValues AirMovementValues::Of(const TZoneRec& zone) {
    AirMovementValues v;
    v.InsectScreens = zone.InsectScreens;
    v.DraughtSeals = zone.DraughtSeals;
    v.UnsealedChimney = zone.UnsealedChimney;
    v.GasHeaterVent = zone.GasHeaterVent;
    v.MechVentOn = zone.MechVentOn;
    v.VentCount = zone.VentCount;
    v.ExhaustFanCount = zone.ExhaustFanCount;
    v.DownlightCount = zone.DownlightCount;
    v.CeilingFanCount = zone.CeilingFanCount;
    v.MechVentRate = zone.MechVentRate;
    v.FanDiameter = zone.FanDiameter;
    return v;
}

AirMovementValues AirMovementValues::NewZoneDefaults(const TNewZoneOptions& options) {
    AirMovementValues v;
    v.InsectScreens = options.DefInsectScreens;
    v.DraughtSeals = options.DefDraughtSeals;
    v.UnsealedChimney = options.DefUnsealedChimney;
    v.GasHeaterVent = options.DefGasHeaterVent;
    v.MechVentOn = options.DefMechVentOn;
    v.VentCount = options.DefVentCount;
    v.ExhaustFanCount = options.DefExhaustFanCount;
    v.DownlightCount = options.DefDownlightCount;
    v.CeilingFanCount = options.DefCeilingFanCount;
    v.MechVentRate = options.DefMechVentRate;
    v.FanDiameter = options.DefFanDiameter;
    return v;
}

void AirMovementValues::StoreIn(TZoneRec& zone) const {
    zone.InsectScreens = InsectScreens;
    zone.DraughtSeals = DraughtSeals;
    zone.UnsealedChimney = UnsealedChimney;
    zone.GasHeaterVent = GasHeaterVent;
    zone.MechVentOn = MechVentOn;
    zone.VentCount = VentCount;
    zone.ExhaustFanCount = ExhaustFanCount;
    zone.DownlightCount = DownlightCount;
    zone.CeilingFanCount = CeilingFanCount;
    zone.MechVentRate = MechVentRate;
    zone.FanDiameter = FanDiameter;
}

int FanDiameterItem(double diameter) {
    for (std::size_t i = 0; i < kFanDiameters.size(); ++i)
        if (kFanDiameters[i] == diameter) return static_cast<int>(i);
    return -1;
}

// The negated test also refuses NaN. The divisor folds in the quarter of πD², the mm² to m²
// conversion (10^6) and the percentage (100): 4 × 10^6 / 100 = 40000. One 1200 mm fan over 20 m²
// gives π × 1 440 000 / 800 000 ≈ 5.65 %.
std::optional<double> SweptFanAreaPercent(int fanCount, double diameterMm, double floorArea) {
    if (!(floorArea > 0.0)) return std::nullopt;
    return fanCount * std::numbers::pi * diameterMm * diameterMm / (40000.0 * floorArea);
}

// Walls are indexed from 0 and their windows from 1, and only walls with AdjZone 0 add their
// windows. Example: 4 m² of external glass over 20 m² of floor gives 20 %.
std::optional<double> GlassToFloorRatio(const HouseModel& model, int zone) {
    const TZoneRec& z = model.Zones(zone);
    double glass = 0.0; // m2
    for (int w = 0; w < z.NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.WindowCount; ++i) glass += model.WallWindows(zone, w, i).ElementArea;
    }
    if (!(z.FloorArea > 0.0)) return std::nullopt;
    return glass * 100.0 / z.FloorArea;
}

// Levels count from 1. sharedWithLevel first recomputes the common areas between the two levels
// with CommonArea, then adds up this zone's common floor area with every zone on the other level.
ZoneElementButtons ElementButtonsFor(HouseModel& model, int zone) {
    // Shared plan areas below half a square metre are drawing slips, not cover.
    constexpr double kSharedAreaTolerance = 0.5; // m2
    const TZoneRec& z = model.Zones(zone);
    const int level = z.Level;
    const int highest = HighestLevelInUse(model);
    const auto sharedWithLevel = [&](int other) {
        CommonArea(model, level, other);
        double area = 0.0;
        for (int j = 1; j <= model.ZoneCount; ++j)
            if (model.Zones(j).Level == other) area += model.CommonFloorArea(zone, j);
        return area;
    };
    ZoneElementButtons b;
    const auto showRoof = [&] {
        b.Ceiling = true;
        b.Roof = true;
        b.Skylight = z.SkylightCount > 0;
    };
    if (level == 1) b.Floor = true;
    if (level == highest) showRoof();
    // Example: a 30 m² zone on level 1 of 2 that shares 20 m² with level 2 gets the in-between
    // ceiling, and since 29.5 > 20 it also gets ceiling and roof for the part open to the roof;
    // sharing only 0.3 m² counts as nothing shared and gives ceiling and roof alone.
    if (level < highest) {
        const double above = sharedWithLevel(level + 1);
        if (above < kSharedAreaTolerance) {
            showRoof();
        } else {
            b.InBetweenFloor = true;
            if (z.FloorArea - kSharedAreaTolerance > above) showRoof();
        }
    }
    if (level > 1) {
        double below = sharedWithLevel(level - 1);
        // Below the tolerance counts as nothing shared, so there is no floor covering or stairwell
        // button and, for a floor over half a square metre, there is a floor to the outside.
        if (below < kSharedAreaTolerance) below = 0.0;
        if (z.FloorArea - kSharedAreaTolerance > below) b.Floor = true;
        if (below > 0.0) {
            b.FloorCover = true;
            b.StairWell = z.StairDownCount > 0;
        }
    }
    return b;
}

} // namespace pelmora
