#include "modeller/engine_input/simulation_run.h"

#include "common/climate_record.h"
#include "common/file_lookup.h"
#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/model/element_fit.h"
#include "modeller/model/file_names.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/simulated_surfaces.h"
#include "modeller/platform/message_service.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace pelmora {
namespace {

using namespace std::string_literals;

// Record numbers of "ExtFloormaterial.DB" that are suspended floors, which need an under-floor height.
bool isSuspendedFloorMaterial(std::int32_t record) {
    return record >= 2 && record <= 4;
}

std::string number(int n) {
    return std::to_string(n);
}

// An area as the messages give it: two decimals.
std::string areaText(double area) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", area);
    return text;
}

// A height or size as the editors show it: whole millimetres.
std::string millimetresText(double mm) {
    return common::fixedText(mm, 0, 0);
}

// The name the external floor editor gives a floor's ventilation.
std::string ventilationName(int ventilation) {
    if (ventilation < 0 || ventilation >= static_cast<int>(kFloorVentilationNames.size()))
        return std::to_string(ventilation);
    return std::string(kFloorVentilationNames[static_cast<std::size_t>(ventilation)]);
}

// The climate file, the glazing libraries and the hourly temperature file, as the card file names them.
constexpr std::string_view kClimateFolder = "Data/Climate/";
constexpr std::string_view kWindowLibrary = "data/windowdata/VORTwindows.VWG";
constexpr std::string_view kSkylightLibrary = "data/windowdata/VORTskylights.VSG";

// A file of the program folder as the card file names it.
std::string inFolder(const std::string& root, const std::string& relative) {
    if (root.empty() || root.back() == '/') return root + relative;
    return root + "/" + relative;
}

// Each check adds every fault it finds, in its own order.
using Found = std::vector<ModelFault>;

// Where window or door k of wall w stands in its zone: counted from 1 along the zone's whole outline
// from wall 0, windows and doors apart.
int placeInZone(const HouseModel& model, int zone, int wall, WallOpening::Kind kind, int k) {
    int place = k;
    for (int v = 0; v < wall; ++v)
        place += kind == WallOpening::Kind::Window ? model.Walls(zone, v).WindowCount
                                                   : model.Walls(zone, v).DoorCount;
    return place;
}

ModelFault openingFault(const HouseModel& model, FaultKind kind, int zone, int wall, WallOpening opening) {
    ModelFault fault;
    fault.Kind = kind;
    fault.Zone = zone;
    fault.Wall = wall;
    fault.Element = opening.number;
    fault.PlaceKind = opening.kind;
    fault.Place = placeInZone(model, zone, wall, opening.kind, opening.number);
    return fault;
}

void checkExtFloors(const HouseModel& model, Found& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const TExtFloorRec& floor = model.ZoneExtFloors(z);
        if (floor.FloorVentilation == kVeryOpenFloor || floor.UnderFloorHeight != 0.0 ||
            !isSuspendedFloorMaterial(floor.Material))
            continue;
        ModelFault fault;
        fault.Kind = FaultKind::FloorHeight;
        fault.Zone = z;
        fault.FloorVentilation = floor.FloorVentilation;
        found.push_back(fault);
    }
}

void checkWindows(const HouseModel& model, Found& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) {
                const double head = WholeMillimetres(model.WallWindows(z, w, k).HeadHeight); // mm
                const double height = WholeMillimetres(wall.ExtHeight);                      // mm
                if (head <= height) continue;
                ModelFault fault =
                    openingFault(model, FaultKind::WindowHeight, z, w, {WallOpening::Kind::Window, k});
                fault.Excess = head - height;
                fault.OpeningHeight = head;
                fault.WallHeight = height;
                found.push_back(fault);
            }
        }
    }
}

// Doors of external walls, against the external height, then those of partition walls, against the
// partition height.
void checkDoors(const HouseModel& model, Found& found) {
    for (const bool partitions : {false, true}) {
        for (int z = 1; z <= model.ZoneCount; ++z) {
            for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
                const TWallRec& wall = model.Walls(z, w);
                if ((wall.AdjZone != 0) != partitions) continue;
                const double height = WholeMillimetres(partitions ? wall.PartHeight : wall.ExtHeight); // mm
                for (int k = 1; k <= wall.DoorCount; ++k) {
                    const double door = WholeMillimetres(model.WallDoors(z, w, k).Height); // mm
                    if (door <= height) continue;
                    ModelFault fault =
                        openingFault(model, FaultKind::DoorHeight, z, w, {WallOpening::Kind::Door, k});
                    fault.Partition = partitions;
                    fault.Excess = door - height;
                    fault.OpeningHeight = door;
                    fault.WallHeight = height;
                    found.push_back(fault);
                }
            }
        }
    }
}

// A wall whose doors and windows cover more than the wall (its external or partition height by its
// length, measured on the plan as the pass measures it), or side by side are longer than it: it cannot
// be built or simulated as drawn.
void checkWallOpenings(const HouseModel& model, Found& found) {
    constexpr double kTolerance = 1e-9; // m2
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            const bool partition = wall.AdjZone != 0;
            const double length = Distance(model.ZoneNodes(z, w), model.ZoneNodes(z, model.NextWall(z, w))) /
                                  PixelsPerMetre(model);                                 // m
            const double area = (partition ? wall.PartHeight : wall.ExtHeight) * length; // m2
            double openings = 0.0;                                                       // m2
            for (int i = 1; i <= wall.DoorCount; ++i) openings += model.WallDoors(z, w, i).ElementArea;
            // Windows of a partition are deleted before the card file is written.
            if (!partition)
                for (int i = 1; i <= wall.WindowCount; ++i)
                    openings += model.WallWindows(z, w, i).ElementArea;
            const double width = OpeningsWidthMillimetres(model, z, w); // mm
            const double lengthMm = WholeMillimetres(length);
            const bool tooLarge = openings > area + kTolerance;
            if (!tooLarge && width <= lengthMm) continue;
            // The wall is known by its first opening.
            const WallOpening first = !partition && wall.WindowCount > 0
                                          ? WallOpening{WallOpening::Kind::Window, 1}
                                          : WallOpening{WallOpening::Kind::Door, 1};
            ModelFault fault = openingFault(
                model, tooLarge ? FaultKind::OpeningsArea : FaultKind::OpeningsLength, z, w, first);
            fault.Element = 0;
            fault.Excess = tooLarge ? openings - area : width - lengthMm;
            fault.OpeningsArea = openings;
            fault.WallArea = area;
            fault.OpeningsWidth = width;
            fault.WallLength = lengthMm;
            found.push_back(fault);
        }
    }
}

// A window or door that reaches past an end of its wall or covers another where it stands.  Two
// openings that only cover each other are one fault, named once, by the first of them.
void checkOpeningPlaces(const HouseModel& model, Found& found) {
    const std::vector<MisplacedOpening> every = MisplacedOpenings(model, 0);
    const auto namedAlready = [&every](const MisplacedOpening& m) {
        if (m.fault.kind != PlacementFault::Kind::Over) return false;
        const WallNeighbour& o = m.fault.other;
        for (const MisplacedOpening& earlier : every) {
            if (&earlier == &m) return false;
            const WallNeighbour& e = earlier.fault.other;
            if (earlier.zone == o.zone && earlier.wall == o.wall && earlier.opening.kind == o.opening.kind &&
                earlier.opening.number == o.opening.number && e.zone == m.zone && e.wall == m.wall &&
                e.opening.kind == m.opening.kind && e.opening.number == m.opening.number)
                return true;
        }
        return false;
    };
    for (const MisplacedOpening& misplaced : every) {
        if (namedAlready(misplaced)) continue;
        ModelFault fault =
            openingFault(model, FaultKind::OpeningPlace, misplaced.zone, misplaced.wall, misplaced.opening);
        fault.Misplaced = misplaced;
        const WallNeighbour& other = misplaced.fault.other;
        if (misplaced.fault.overMm > 0.0)
            fault.OtherPlace =
                placeInZone(model, other.zone, other.wall, other.opening.kind, other.opening.number);
        fault.Excess = misplaced.fault.byMm + misplaced.fault.overMm;
        found.push_back(fault);
    }
}

// A skylight of no area (a clerestory window is judged by its wall).
void checkSkylightAreas(const HouseModel& model, Found& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int k = 1; k <= model.Zones(z).SkylightCount; ++k) {
            const TSkylightRec& skylight = model.ZoneSkylights(z, k);
            if (skylight.Clerestory || skylight.Width * skylight.Height != 0.0) continue;
            ModelFault fault;
            fault.Kind = FaultKind::SkylightArea;
            fault.Zone = z;
            fault.Element = k;
            fault.SkylightWidth = skylight.Width;
            fault.SkylightHeight = skylight.Height;
            found.push_back(fault);
        }
    }
}

// The skylight of zone z at which skylights covering more than `fits` allows begin: skylights 1..k
// cover more, 1..k-1 do not (the last when all of them are needed).
template <class Fits> int skylightNoLongerFitting(const HouseModel& model, int z, double before, Fits fits) {
    double covered = before; // m2
    int k = 1;
    for (; k < model.Zones(z).SkylightCount; ++k) {
        const TSkylightRec& skylight = model.ZoneSkylights(z, k);
        if (!skylight.Clerestory) covered += SkylightArea(skylight);
        if (!fits(covered)) break;
    }
    return k;
}

// A skylight or clerestory window stands only where a roof is over its zone: each that does not is a
// fault of its own.
void checkSkylightsHaveRoof(const HouseModel& model, Found& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.Zones(z).SkylightCount == 0 || RoofIsOverZone(model, z)) continue;
        for (int k = 1; k <= model.Zones(z).SkylightCount; ++k) {
            ModelFault fault;
            fault.Kind = FaultKind::NoRoof;
            fault.Zone = z;
            fault.Element = k;
            fault.NoRoofReason = NoRoofReason(model, z);
            found.push_back(fault);
        }
    }
}

// The skylights of a zone under its own roof fit in the ceiling under that roof.
void checkSkylightsFitCeiling(const HouseModel& model, Found& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.Zones(z).SkylightCount == 0 || !RoofIsOverZone(model, z)) continue;
        const double skylights = CeilingSkylightsArea(model, z); // m2
        if (SkylightsFitCeiling(model, z, skylights)) continue;
        // The skylight at which they no longer fit is named: the one to make smaller, or delete.
        ModelFault fault;
        fault.Kind = FaultKind::SkylightsCeiling;
        fault.Zone = z;
        fault.Element = skylightNoLongerFitting(
            model, z, 0.0, [&](double covered) { return SkylightsFitCeiling(model, z, covered); });
        fault.CeilingIsRoof = model.ZoneCeilings(z).RoofSpace == kRoofNoCavity;
        fault.SkylightsArea = skylights;
        fault.CeilingArea = CeilingUnderRoof(model, z);
        fault.Excess = skylights - fault.CeilingArea;
        found.push_back(fault);
    }
}

// A ceiling under a roof space is raked no more steeply than the roof the engine puts over the space.
void checkCeilingsUnderRoofs(const HouseModel& model, Found& found) {
    for (const SharedZoneList& space : RoofSpaceZones(model)) {
        const double roof = model.ZoneRoofs(space(1)).Slope; // degrees
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
            const int z = space(slot);
            if (z == 0 || !CeilingSteeperThanRoof(model.ZoneCeilings(z).Slope, roof)) continue;
            ModelFault fault;
            fault.Kind = FaultKind::CeilingSlope;
            fault.Zone = z;
            fault.CeilingSlope = model.ZoneCeilings(z).Slope;
            fault.RoofSlope = roof;
            fault.Excess = fault.CeilingSlope - roof;
            found.push_back(fault);
        }
    }
}

// The skylights under a roof space leave the roof over it at least the least roof, by the rule by
// which the card writer writes that roof.  Where a zone's skylights do not even fit its ceiling, that
// fault names them already.
void checkRoofSpaceRoofs(const HouseModel& model, Found& found) {
    const auto fitsCeiling = [&model](int z) {
        return z == 0 || SkylightsFitCeiling(model, z, CeilingSkylightsArea(model, z));
    };
    for (const SharedZoneList& space : RoofSpaceZones(model)) {
        bool ceilingsHold = true;
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
            ceilingsHold = ceilingsHold && fitsCeiling(space(slot));
        if (!ceilingsHold) continue;
        const RoofOverRoofSpace over = RoofOverSpaceOf(model, space);
        if (!over.drawable || RoofKeptBy(over.roof.WholeRoof, over.roof.Skylights)) continue;
        // The skylight at which the roof is no longer kept is named, in the order of the space's zones.
        double covered = 0.0; // m2
        int zone = 0, k = 0;
        for (int slot = 1; slot <= kSharedZoneSlots && zone == 0; ++slot) {
            const int z = space(slot);
            if (z == 0 || model.Zones(z).SkylightCount == 0) continue;
            const double whole = over.roof.WholeRoof;
            const int named = skylightNoLongerFitting(model, z, covered,
                                                      [whole](double c) { return RoofKeptBy(whole, c); });
            const double own = CeilingSkylightsArea(model, z); // m2
            if (!RoofKeptBy(whole, covered + own)) {
                zone = z;
                k = named;
            }
            covered += own;
        }
        if (zone == 0) continue; // a roof too small with no skylight at all is the writer's to refuse
        ModelFault fault;
        fault.Kind = FaultKind::RoofSpaceRoof;
        fault.Zone = zone;
        fault.Element = k;
        fault.SpaceFounder = space(1);
        fault.SkylightsArea = over.roof.Skylights;
        fault.CeilingArea = over.roof.WholeRoof;
        fault.Excess = fault.SkylightsArea - fault.CeilingArea;
        found.push_back(fault);
    }
}

// The checks, in the order of the kinds they find.
constexpr void (*kElementChecks[])(const HouseModel&, Found&) = {
    checkExtFloors,
    checkWindows,
    checkDoors,
    checkWallOpenings,
    checkOpeningPlaces,
    checkSkylightAreas,
    checkSkylightsHaveRoof,
    checkSkylightsFitCeiling,
    checkCeilingsUnderRoofs,
    checkRoofSpaceRoofs,
};

// What a fault is, from one judgement to the next, and what it says.
struct FaultDescription {
    std::string identity; // its kind, its zone and element, and its cause where the kind has two
    std::string alias;    // the same with the window or door counted along the zone's outline
    std::string message;
};

std::string openingPlace(WallOpening::Kind kind, int place) {
    return (kind == WallOpening::Kind::Window ? "window #" : "door #") + number(place);
}

// The one description of every kind of fault.
FaultDescription describe(const ModelFault& f) {
    using namespace simulation_text;
    const std::string zone = number(f.Zone);
    const std::string at = "zone " + zone;
    const std::string wall = number(f.Wall + 1);
    const std::string element = number(f.Element);
    const std::string place = at + " " + openingPlace(f.PlaceKind, f.Place);
    const std::string onWall = at + " wall " + wall;
    // A window's head or a door above its wall: both heights, and the editors that change them.
    const auto higherThanWall = [&](std::string_view its, std::string_view remedy) {
        return OpeningName({f.PlaceKind, f.Element}) + std::string(kOfWall) + wall + std::string(kOfZone) +
               zone + std::string(kHigherThanItsWall) + std::string(its) + millimetresText(f.OpeningHeight) +
               std::string(f.Partition ? kMoreThanWallsPartitionHeight : kMoreThanWallsHeight) +
               millimetresText(f.WallHeight) + std::string(remedy);
    };
    const auto skylight = [&](std::string_view says) {
        return std::string(kSkylight) + element + std::string(kOfZone) + zone + std::string(says);
    };
    switch (f.Kind) {
    case FaultKind::None:
        break;
    case FaultKind::FloorHeight:
        return {"floor height, " + at, "",
                std::string(kExternalFloorOf) + zone + std::string(kStandsOver) +
                    ventilationName(f.FloorVentilation) + std::string(kUnderFloorSpace) + "0" +
                    std::string(kGiveSpaceHeight)};
    case FaultKind::WindowHeight:
        return {"window height, " + onWall + " window " + element, "window height, " + place,
                higherThanWall(kItsHeadHeight, kMakeWindowLower)};
    case FaultKind::DoorHeight: {
        const std::string against = f.Partition ? ", partition" : ", external";
        return {"door height, " + onWall + " door " + element + against, "door height, " + place + against,
                higherThanWall(kItsHeight, f.Partition ? kMakeDoorLowerThanPartition : kMakeDoorLower)};
    }
    case FaultKind::OpeningsArea:
        return {"openings' area, " + onWall, "openings' area, " + place + "'s wall",
                std::string(kWallOf) + wall + std::string(kOfZone) + zone + std::string(kOpeningsCover) +
                    areaText(f.OpeningsArea) + std::string(kMoreThanWall) + areaText(f.WallArea) +
                    std::string(kMakeOpeningsSmaller)};
    case FaultKind::OpeningsLength:
        return {"openings' length, " + onWall, "openings' length, " + place + "'s wall",
                std::string(kWallOf) + wall + std::string(kOfZone) + zone + std::string(kOpeningsSideBySide) +
                    areaText(f.OpeningsWidth / 1000.0) + std::string(kLongerThanWall) +
                    areaText(f.WallLength / 1000.0) + std::string(kMakeOpeningsNarrower)};
    case FaultKind::OpeningPlace: {
        // An opening past an end of its wall, over another, or both: each is a cause of its own.
        const PlacementFault& why = f.Misplaced.fault;
        const WallNeighbour& other = why.other;
        std::string cause = why.kind == PlacementFault::Kind::BeforeStart ? ", before its wall's start"
                            : why.kind == PlacementFault::Kind::PastEnd   ? ", past its wall's end"
                                                                          : "";
        std::string causeAlias = cause;
        if (why.overMm > 0.0) {
            cause += ", over " + OpeningName(other.opening) + " of zone " + number(other.zone) + " wall " +
                     number(other.wall + 1);
            causeAlias +=
                ", over zone " + number(other.zone) + " " + openingPlace(other.opening.kind, f.OtherPlace);
        }
        return {"opening's place, " + onWall + " " + OpeningName({f.PlaceKind, f.Element}) + cause,
                "opening's place, " + place + causeAlias,
                MisplacedOpeningText(f.Misplaced) + std::string(kMoveOpening)};
    }
    case FaultKind::SkylightArea:
        return {"skylight area, " + at + " skylight " + element, "",
                skylight(kZeroAreaItIs) + millimetresText(f.SkylightWidth) + std::string(kMmWideAnd) +
                    millimetresText(f.SkylightHeight) + std::string(kGiveSkylightSize)};
    case FaultKind::NoRoof:
        return {"no roof, " + at + " skylight " + element + ", " + f.NoRoofReason, "",
                skylight(kHasNoRoof) + f.NoRoofReason + std::string(kDeleteSkylight)};
    case FaultKind::SkylightsCeiling:
        // The ceiling that is the roof and the ceiling under a roof space are two causes.
        if (f.CeilingIsRoof)
            return {"skylights' ceiling, " + at + ", the roof", "",
                    skylight(kLeavesNoRoof) + zone + std::string(kCover) + areaText(f.SkylightsArea) +
                        std::string(kOfItsRoof) + areaText(f.CeilingArea) +
                        std::string(kMakeSkylightSmaller)};
        return {"skylights' ceiling, " + at + ", the ceiling", "",
                skylight(kLargerThanCeiling) + zone + std::string(kCover) + areaText(f.SkylightsArea) +
                    std::string(kMoreThanCeiling) + areaText(f.CeilingArea) +
                    std::string(kMakeSkylightSmaller)};
    case FaultKind::CeilingSlope:
        return {"ceiling slope, " + at, "",
                std::string(kCeilingOfZone) + zone + std::string(kSteeperThanRoof) +
                    common::angleText(f.CeilingSlope) + std::string(kMoreThanRoofs) +
                    common::angleText(f.RoofSlope) + std::string(kMakeCeilingFlatter)};
    case FaultKind::RoofSpaceRoof:
        return {"roof space's roof, founded by zone " + number(f.SpaceFounder), "",
                skylight(kLeavesRoofSpaceNoRoof) + areaText(f.SkylightsArea) + std::string(kOfItsRoof) +
                    areaText(f.CeilingArea) + std::string(kMakeSkylightSmaller)};
    }
    return {};
}

bool coordinateFails(double degrees) {
    return !(std::fabs(degrees) > kMinimumCoordinate);
}

std::string inQuotes(std::string_view text) {
    return "\""s + std::string(text) + "\"";
}

std::string tooLongMessage(std::string_view opening, std::string_view what, const std::string& path) {
    return std::string(opening) + inQuotes(what) + ". The path " + inQuotes(path) +
           std::string(simulation_text::kPathTakes) + std::to_string(path.size()) +
           std::string(simulation_text::kPathLimit);
}

// The climate file the card file names: the file of the climate folder in any letter case, or the
// path it would have.
std::filesystem::path climateFilePath(const HouseModel& model) {
    const std::string relative = std::string(kClimateFolder) + model.ClimateFileName;
    const auto found = common::findCaseInsensitive(model.RootDir, relative);
    return found ? *found : std::filesystem::path(inFolder(model.RootDir, relative));
}

} // namespace

std::vector<ModelFault> CheckForErrors(const HouseModel& model) {
    std::vector<ModelFault> found;
    for (const auto check : kElementChecks) check(model, found);
    return found;
}

ElementFaults ElementFaultsOf(const HouseModel& model) {
    ElementFaults faults;
    for (const ModelFault& f : CheckForErrors(model)) {
        FaultDescription d = describe(f);
        faults.push_back({std::move(d.identity), std::move(d.message), std::move(d.alias), f.Excess});
    }
    return faults;
}

ElementFaults FaultsSimulateFinds(const HouseModel& model) {
    return ElementFaultsOf(*PassedHouse(model));
}

std::string FaultMessage(const ModelFault& fault) {
    return describe(fault).message;
}

std::string ElementFaultsBox(const std::vector<ModelFault>& faults) {
    std::string box;
    for (const ModelFault& f : faults) box += (box.empty() ? "" : "\n\n") + FaultMessage(f);
    return box;
}

std::vector<std::string> ProjectFaultMessages(const HouseModel& model) {
    std::vector<std::string> messages;
    if (model.ZoneCount == 0) messages.emplace_back(simulation_text::kNoZones);
    if (model.ClimateFileName.empty()) messages.emplace_back(simulation_text::kNoClimateFile);
    if (coordinateFails(model.Latitude) || coordinateFails(model.Longitude))
        messages.emplace_back(simulation_text::kLatitudeOrLongitude);
    return messages;
}

std::vector<EngineFilePath> EngineFilePaths(const HouseModel& model) {
    const std::string& root = model.RootDir;
    return {
        {inFolder(root, std::string(kClimateFolder) + model.ClimateFileName), false},
        {inFolder(root, std::string(kWindowLibrary)), false},
        {inFolder(root, std::string(kSkylightLibrary)), false},
        {inFolder(root, std::string(kTemperatureFolder) + "/" +
                            HourlyTemperatureFileName(model.ProjectName, model.RunNumber)),
         true},
    };
}

std::vector<std::string> PathLengthMessages(const HouseModel& model) {
    const EngineFilePath* longestOfFolder = nullptr;
    const EngineFilePath* ofProject = nullptr;
    const std::vector<EngineFilePath> paths = EngineFilePaths(model);
    for (const EngineFilePath& p : paths) {
        if (p.path.size() <= kEnginePathField) continue;
        if (p.namedByProject) {
            ofProject = &p;
        } else if (longestOfFolder == nullptr || p.path.size() > longestOfFolder->path.size()) {
            longestOfFolder = &p;
        }
    }
    std::vector<std::string> messages;
    if (longestOfFolder != nullptr)
        messages.push_back(
            tooLongMessage(simulation_text::kFolderTooLong, model.RootDir, longestOfFolder->path));
    if (ofProject != nullptr)
        messages.push_back(
            tooLongMessage(simulation_text::kProjectNameTooLong, model.ProjectName, ofProject->path));
    return messages;
}

std::vector<std::string> ClimateYearMessages(const HouseModel& model) {
    using namespace simulation_text;
    const std::filesystem::path file = climateFilePath(model);
    std::size_t records = 0;
    try {
        const std::vector<std::string> lines = common::readTextLines(file);
        // Blank lines after the last hour end the file, as the engine reads it.
        records = lines.size();
        while (records > 0 && common::isBlankText(lines[records - 1])) --records;
    } catch (const std::exception&) {
        return {std::string(kClimateFile) + file.string() + std::string(kClimateFileMissing)};
    }
    if (records == static_cast<std::size_t>(common::kYearRecords)) return {};
    return {std::string(kClimateFile) + file.string() + std::string(kClimateFileHolds) +
            std::to_string(records) + std::string(kClimateYearNeeded) + std::to_string(common::kYearRecords) +
            std::string(kHourlyRecords)};
}

bool RunCompleted(const EngineResult& result, bool anyZoneConditioned, bool energyFileWritten) {
    if (!result.started || result.crashed || result.exitCode != 0) return false;
    return energyFileWritten || !anyZoneConditioned;
}

std::string FailedRunMessage(const EngineResult& result, bool anyZoneConditioned, bool energyFileWritten) {
    using namespace simulation_text;
    std::string text(kUnsuccessful);
    text += "\n\n";
    if (!result.started) {
        text += std::string(kEngineNotStarted) + result.startError;
    } else if (result.crashed) {
        text += kEngineCrashed;
    } else if (result.exitCode != 0) {
        text += std::string(kEngineExitStatus) + std::to_string(result.exitCode) + ".";
    } else if (anyZoneConditioned && !energyFileWritten) {
        text += kNoEnergyFile;
    }
    if (result.consoleLines.empty()) return text;
    text += "\n\n";
    text += kEngineLastLines;
    const std::size_t count = result.consoleLines.size();
    const std::size_t first = count > kFailedRunLines ? count - kFailedRunLines : 0;
    for (std::size_t i = first; i < count; ++i) text += "\n" + result.consoleLines[i];
    return text;
}

bool AnyZoneConditioned(const HouseModel& model) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.IsConditioned(z)) return true;
    }
    return false;
}

std::vector<std::filesystem::path> EnergyFiles(const std::filesystem::path& programFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(programFolder, error)) {
        if (common::equalsIgnoringCase(entry.path().filename().string(), kRunEnergyFile))
            files.push_back(entry.path());
    }
    return files;
}

std::vector<std::string> ReadOnlyRunFileMessages(const std::filesystem::path& programFolder,
                                                 bool energyFile) {
    std::vector<std::filesystem::path> files = {common::resolveForWriting(programFolder, kScratchFile)};
    if (energyFile)
        for (std::filesystem::path& file : EnergyFiles(programFolder)) files.push_back(std::move(file));
    std::vector<std::string> messages;
    for (const std::filesystem::path& file : files)
        if (common::isReadOnlyFile(file))
            messages.push_back(common::readOnlyRefusal(file) +
                               std::string(simulation_text::kReadOnlyRunFile));
    return messages;
}

void DeleteEnergyFile(const std::filesystem::path& programFolder) {
    for (const std::filesystem::path& file : EnergyFiles(programFolder)) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) throw std::runtime_error("Cannot delete " + file.string() + ": " + error.message());
    }
}

bool MessageStairwellQuestion::ConfirmStairwellDeletion(const std::string& text) {
    return messages_.confirm(QString::fromStdString(text), false) == platform::Answer::Yes;
}

void MessageStairwellQuestion::ReportDeletedWindows(const std::string& text) {
    messages_.information(QString::fromStdString(text));
}

void MessageStairwellQuestion::ShowProgress(const std::string& text, int done, int total) {
    messages_.progress(QString::fromStdString(text), done, total);
}

bool SimulationCommands::reportFaults(const std::vector<std::string>& messages) {
    if (messages.empty()) return false;
    s_.messages.beep();
    for (const std::string& text : messages) s_.messages.information(QString::fromStdString(text));
    return true;
}

bool SimulationCommands::prepareCardFile(bool forRun) {
    // The pass works on a copy: the house takes what the pass leaves only for a run that goes ahead.
    // A No to the stairwell question ends the command without a word.
    PassOnACopy pass(s_.model, s_.question);
    if (pass.RunCancelled()) return false;
    // The house is judged as the pass has left it, which the card file would give the engine.
    Faults = CheckForErrors(pass.House());
    if (!Faults.empty()) {
        if (forRun) {
            reportFaults({ElementFaultsBox(Faults)});
            return false;
        }
        reportFaults(
            {std::string(simulation_text::kInputOfRefusedHouse) + "\n\n" + ElementFaultsBox(Faults)});
    }
    s_.WriteScratchFile(pass.House());
    if (forRun) pass.HandOver(s_.model, s_.view, s_.question);
    s_.viewer.LoadTextIntoViewer(scratchFile());
    return true;
}

void SimulationCommands::SimulateSBClick() {
    s_.model.ResultsCurrent = false;
    EngineRan = false;
    LastRunCompleted = false;
    Faults.clear();
    // The project, the paths the card file names and the climate year: a box for each fault, after one
    // beep.  Any fault of the elements is listed with them, found in the house as the pass would leave
    // it, so that one Simulate names every fault; the pass itself runs only for a run.
    std::vector<std::string> messages = ProjectFaultMessages(s_.model);
    for (std::string& text : PathLengthMessages(s_.model)) messages.push_back(std::move(text));
    if (!s_.model.ClimateFileName.empty())
        for (std::string& text : ClimateYearMessages(s_.model)) messages.push_back(std::move(text));
    for (std::string& text : ReadOnlyRunFileMessages(programFolder(), true))
        messages.push_back(std::move(text));
    if (!messages.empty()) {
        if (s_.model.ZoneCount > 0) Faults = CheckForErrors(*PassedHouse(s_.model));
        if (!Faults.empty()) messages.push_back(ElementFaultsBox(Faults));
        reportFaults(messages);
        return;
    }
    if (!prepareCardFile(true)) return;

    DeleteEnergyFile(programFolder());
    RunEngine();
    const bool conditioned = AnyZoneConditioned(s_.model);
    const bool energyWritten = !EnergyFiles(programFolder()).empty();
    LastRunCompleted = RunCompleted(LastRun, conditioned, energyWritten);
    if (!LastRunCompleted) {
        s_.messages.beep();
        s_.messages.information(
            QString::fromStdString(FailedRunMessage(LastRun, conditioned, energyWritten)));
        return;
    }
    s_.results.ProcessSimulation();
    s_.results.ShowDelRecSB();
    s_.results.ShowAnalysis();
    s_.model.ResultsCurrent = true;
}

void SimulationCommands::ScratchSBClick() {
    if (reportFaults(ProjectFaultMessages(s_.model))) return;
    if (reportFaults(PathLengthMessages(s_.model))) return;
    if (reportFaults(ReadOnlyRunFileMessages(programFolder(), false))) return;
    if (!prepareCardFile(false)) return;
    s_.viewer.ShowViewer(scratchFile().string());
}

std::filesystem::path SimulationCommands::scratchFile() const {
    // The card file as the writer wrote it: an existing file in another letter case is the one.
    return common::resolveForWriting(programFolder(), kScratchFile);
}

int SimulationCommands::RunEngine() {
    LastRun = s_.engine.ExecAndWait(programFolder());
    EngineRan = true;
    if (!LastRun.started || LastRun.crashed) return -1;
    return LastRun.exitCode;
}

} // namespace pelmora
