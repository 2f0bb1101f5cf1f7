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

// The climate file, the glazing libraries and the hourly temperature file, as the card file names them.
constexpr std::string_view kClimateFolder = "Data/Climate/";
constexpr std::string_view kWindowLibrary = "data/windowdata/VORTwindows.VWG";
constexpr std::string_view kSkylightLibrary = "data/windowdata/VORTskylights.VSG";

// A file of the program folder as the card file names it.
std::string inFolder(const std::string& root, const std::string& relative) {
    if (root.empty() || root.back() == '/') return root + relative;
    return root + "/" + relative;
}

// Each check hands every fault it finds to `found`, one record for each, and goes on while `found`
// answers true.  A check returns false when it was stopped.
using FaultFound = std::function<bool(const ModelFaults&)>;

bool checkExtFloors(const HouseModel& model, const FaultFound& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const TExtFloorRec& floor = model.ZoneExtFloors(z);
        if (floor.FloorVentilation != kVeryOpenFloor && floor.UnderFloorHeight == 0.0 &&
            isSuspendedFloorMaterial(floor.Material)) {
            ModelFaults faults;
            faults.ExtFloorHeightOK = false;
            faults.FaultZone = number(z);
            if (!found(faults)) return false;
        }
    }
    return true;
}

void setOpeningFault(ModelFaults& faults, int zone, int wall, int element) {
    faults.FaultZone = number(zone);
    faults.FaultWall = number(wall + 1);
    faults.FaultElement = number(element);
}

bool checkWindows(const HouseModel& model, const FaultFound& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) {
                if (WholeMillimetres(model.WallWindows(z, w, k).HeadHeight) <=
                    WholeMillimetres(wall.ExtHeight))
                    continue;
                ModelFaults faults;
                faults.WindowHeightOK = false;
                setOpeningFault(faults, z, w, k);
                if (!found(faults)) return false;
            }
        }
    }
    return true;
}

// Doors of external walls (against the external height) or of partition walls (the partition height).
bool checkDoors(const HouseModel& model, const FaultFound& found, bool partitions) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if ((wall.AdjZone != 0) != partitions) continue;
            const double height = partitions ? wall.PartHeight : wall.ExtHeight; // m
            for (int k = 1; k <= wall.DoorCount; ++k) {
                if (WholeMillimetres(model.WallDoors(z, w, k).Height) <= WholeMillimetres(height)) continue;
                ModelFaults faults;
                faults.DoorHeightOK = false;
                setOpeningFault(faults, z, w, k);
                if (!found(faults)) return false;
            }
        }
    }
    return true;
}

bool checkExternalDoors(const HouseModel& model, const FaultFound& found) {
    return checkDoors(model, found, false);
}

bool checkPartitionDoors(const HouseModel& model, const FaultFound& found) {
    return checkDoors(model, found, true);
}

// A wall whose doors and windows cover more than the wall (its external or partition height by its
// length, measured on the plan as the pass will measure it), or side by side are longer than it: it
// cannot be built or simulated as drawn.
bool checkWallOpenings(const HouseModel& model, const FaultFound& found) {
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
            if (openings <= area + kTolerance && width <= lengthMm) continue;
            ModelFaults faults;
            (openings > area + kTolerance ? faults.OpeningsFitWall : faults.OpeningsFitLength) = false;
            faults.FaultZone = number(z);
            faults.FaultWall = number(w + 1);
            faults.OpeningsArea = openings;
            faults.WallArea = area;
            faults.OpeningsWidth = width;
            faults.WallLength = lengthMm;
            if (!found(faults)) return false;
        }
    }
    return true;
}

// A window or door that reaches past an end of its wall or covers another where it stands.  Two
// openings that only cover each other are one fault, named once, by the first of them.
bool checkOpeningPlaces(const HouseModel& model, const FaultFound& found) {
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
        ModelFaults faults;
        faults.OpeningsStandApart = false;
        setOpeningFault(faults, misplaced.zone, misplaced.wall, misplaced.opening.number);
        faults.OpeningPlace = MisplacedOpeningText(misplaced);
        faults.OpeningName = OpeningName(misplaced.opening);
        if (!found(faults)) return false;
    }
    return true;
}

// A skylight of no area (a clerestory window is judged by its wall).
bool checkSkylightAreas(const HouseModel& model, const FaultFound& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int k = 1; k <= model.Zones(z).SkylightCount; ++k) {
            const TSkylightRec& skylight = model.ZoneSkylights(z, k);
            if (skylight.Clerestory || skylight.Width * skylight.Height != 0.0) continue;
            ModelFaults faults;
            faults.SkylightAreaOK = false;
            faults.FaultZone = number(z);
            faults.FaultElement = number(k);
            if (!found(faults)) return false;
        }
    }
    return true;
}

// The skylight of zone z at which skylights covering more than `fits` allows begin: skylights 1..k
// cover more, 1..k-1 do not (the last when all of them are needed).
template <class Fits> int skylightNoLongerFitting(const HouseModel& model, int z, double before, Fits fits) {
    double covered = before; // m2
    int k = 1;
    for (; k < model.Zones(z).SkylightCount; ++k) {
        const TSkylightRec& skylight = model.ZoneSkylights(z, k);
        if (!skylight.Clerestory) covered += skylight.Width * skylight.Height / 1.0e6;
        if (!fits(covered)) break;
    }
    return k;
}

// A skylight or clerestory window stands only where a roof is over its zone, and the zone's skylights
// fit in the ceiling under that roof.
bool checkSkylightsHaveRoof(const HouseModel& model, const FaultFound& found) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.Zones(z).SkylightCount == 0) continue;
        ModelFaults faults;
        faults.FaultZone = number(z);
        if (!RoofIsOverZone(model, z)) {
            faults.SkylightsHaveRoof = false;
            faults.FaultElement = number(1);
            faults.NoRoofReason = NoRoofReason(model, z);
            if (!found(faults)) return false;
            continue;
        }
        const double skylights = CeilingSkylightsArea(model, z); // m2
        if (SkylightsFitCeiling(model, z, skylights)) continue;
        // The skylight at which they no longer fit is named: the one to make smaller, or delete.
        const int k = skylightNoLongerFitting(
            model, z, 0.0, [&](double covered) { return SkylightsFitCeiling(model, z, covered); });
        faults.SkylightsFitCeiling = false;
        faults.CeilingIsRoof = model.ZoneCeilings(z).RoofSpace == kRoofNoCavity;
        faults.FaultElement = number(k);
        faults.SkylightsArea = skylights;
        faults.CeilingArea = CeilingUnderRoof(model, z);
        if (!found(faults)) return false;
    }
    return true;
}

// A ceiling under a roof space is raked no more steeply than the roof the engine puts over the space.
bool checkCeilingsUnderRoofs(const HouseModel& model, const FaultFound& found) {
    for (const SharedZoneList& space : RoofSpaceZones(model)) {
        const double roof = model.ZoneRoofs(space(1)).Slope; // degrees
        for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
            const int z = space(slot);
            if (z == 0 || !CeilingSteeperThanRoof(model.ZoneCeilings(z).Slope, roof)) continue;
            ModelFaults faults;
            faults.CeilingsUnderRoof = false;
            faults.FaultZone = number(z);
            faults.CeilingSlope = model.ZoneCeilings(z).Slope;
            faults.RoofSlope = roof;
            if (!found(faults)) return false;
        }
    }
    return true;
}

// The skylights under a roof space leave the roof over it at least the least roof, by the rule by
// which the card writer writes that roof.  Where a zone's skylights do not even fit its ceiling, that
// fault names them already.
bool checkRoofSpaceRoofs(const HouseModel& model, const FaultFound& found) {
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
        ModelFaults faults;
        faults.RoofSpaceKeepsRoof = false;
        faults.FaultZone = number(zone);
        faults.FaultElement = number(k);
        faults.SpaceFounder = number(space(1));
        faults.SkylightsArea = over.roof.Skylights;
        faults.CeilingArea = over.roof.WholeRoof;
        if (!found(faults)) return false;
    }
    return true;
}

// The element checks before the pre-simulation pass, in their order.
constexpr bool (*kElementChecks[])(const HouseModel&, const FaultFound&) = {
    checkExtFloors,    checkWindows,       checkExternalDoors, checkPartitionDoors,
    checkWallOpenings, checkOpeningPlaces, checkSkylightAreas,
};
// The checks of the skylights and ceilings where they stand, on the house as the pass leaves it.
constexpr bool (*kStandingChecks[])(const HouseModel&, const FaultFound&) = {
    checkSkylightsHaveRoof,
    checkCeilingsUnderRoofs,
    checkRoofSpaceRoofs,
};

// The first fault the checks find, or a record with none.
template <class Checks> ModelFaults firstFault(const HouseModel& model, const Checks& checks) {
    ModelFaults first;
    const FaultFound stop = [&first](const ModelFaults& faults) {
        first = faults;
        return false;
    };
    for (const auto check : checks)
        if (!check(model, stop)) break;
    return first;
}

// What identifies a fault from one judgement to the next: its kind and where it is.  A skylight too
// large for its ceiling or roof is the zone's fault, whichever skylight the figures name.
std::string faultIdentity(const ModelFaults& f) {
    const std::string at = "zone " + f.FaultZone;
    if (!f.ExtFloorHeightOK) return "floor height, " + at;
    if (!f.WindowHeightOK)
        return "window height, " + at + " wall " + f.FaultWall + " window " + f.FaultElement;
    if (!f.DoorHeightOK) return "door height, " + at + " wall " + f.FaultWall + " door " + f.FaultElement;
    if (!f.OpeningsFitWall) return "openings' area, " + at + " wall " + f.FaultWall;
    if (!f.OpeningsFitLength) return "openings' length, " + at + " wall " + f.FaultWall;
    if (!f.OpeningsStandApart) return "opening's place, " + at + " wall " + f.FaultWall + " " + f.OpeningName;
    if (!f.SkylightAreaOK) return "skylight area, " + at + " skylight " + f.FaultElement;
    if (!f.SkylightsHaveRoof) return "no roof, " + at;
    if (!f.SkylightsFitCeiling) return "skylights' ceiling, " + at;
    if (!f.CeilingsUnderRoof) return "ceiling slope, " + at;
    if (!f.RoofSpaceKeepsRoof) return "roof space's roof, founded by zone " + f.SpaceFounder;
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

ModelFaults CheckForErrors(const HouseModel& model) {
    return firstFault(model, kElementChecks);
}

ModelFaults CheckSkylightsStand(const HouseModel& model) {
    return firstFault(model, kStandingChecks);
}

std::vector<ModelFaults> EveryElementFault(const HouseModel& model) {
    std::vector<ModelFaults> every;
    const FaultFound keep = [&every](const ModelFaults& faults) {
        every.push_back(faults);
        return true;
    };
    for (const auto check : kElementChecks) check(model, keep);
    for (const auto check : kStandingChecks) check(model, keep);
    return every;
}

ElementFaults ElementFaultsOf(const HouseModel& model) {
    ElementFaults faults;
    for (const ModelFaults& f : EveryElementFault(model))
        for (std::string& message : ElementFaultMessages(f))
            faults.push_back({faultIdentity(f), std::move(message)});
    return faults;
}

std::vector<std::string> ProjectFaultMessages(const HouseModel& model) {
    std::vector<std::string> messages;
    if (model.ZoneCount == 0) messages.emplace_back(simulation_text::kNoZones);
    if (model.ClimateFileName.empty()) messages.emplace_back(simulation_text::kNoClimateFile);
    if (coordinateFails(model.Latitude) || coordinateFails(model.Longitude))
        messages.emplace_back(simulation_text::kLatitudeOrLongitude);
    return messages;
}

std::vector<std::string> ElementFaultMessages(const ModelFaults& f) {
    using namespace simulation_text;
    const auto opening = [&f](std::string_view kind) {
        return std::string(kind) + f.FaultElement + std::string(kWall) + f.FaultWall + std::string(kOfZone) +
               f.FaultZone + std::string(kHigherThanWall);
    };
    if (!f.ExtFloorHeightOK) return {std::string(kExternalFloorHeight) + f.FaultZone + std::string(kIsZero)};
    if (!f.WindowHeightOK) return {opening(kWindow)};
    if (!f.DoorHeightOK) return {opening(kDoor)};
    if (!f.OpeningsFitWall)
        return {std::string(kWallOf) + f.FaultWall + std::string(kOfZone) + f.FaultZone +
                std::string(kOpeningsCover) + areaText(f.OpeningsArea) + std::string(kMoreThanWall) +
                areaText(f.WallArea) + std::string(kMakeOpeningsSmaller)};
    if (!f.OpeningsFitLength)
        return {std::string(kWallOf) + f.FaultWall + std::string(kOfZone) + f.FaultZone +
                std::string(kOpeningsSideBySide) + areaText(f.OpeningsWidth / 1000.0) +
                std::string(kLongerThanWall) + areaText(f.WallLength / 1000.0) +
                std::string(kMakeOpeningsNarrower)};
    if (!f.OpeningsStandApart) return {f.OpeningPlace + std::string(kMoveOpening)};
    if (!f.SkylightAreaOK)
        return {std::string(kSkylight) + f.FaultElement + std::string(kOfZone) + f.FaultZone +
                std::string(kZeroArea)};
    if (!f.SkylightsHaveRoof)
        return {std::string(kSkylight) + f.FaultElement + std::string(kOfZone) + f.FaultZone +
                std::string(kHasNoRoof) + f.NoRoofReason + std::string(kDeleteSkylight)};
    if (!f.SkylightsFitCeiling && f.CeilingIsRoof)
        return {std::string(kSkylight) + f.FaultElement + std::string(kOfZone) + f.FaultZone +
                std::string(kLeavesNoRoof) + f.FaultZone + std::string(kCover) + areaText(f.SkylightsArea) +
                std::string(kOfItsRoof) + areaText(f.CeilingArea) + std::string(kMakeSkylightSmaller)};
    if (!f.SkylightsFitCeiling)
        return {std::string(kSkylight) + f.FaultElement + std::string(kOfZone) + f.FaultZone +
                std::string(kLargerThanCeiling) + f.FaultZone + std::string(kCover) +
                areaText(f.SkylightsArea) + std::string(kMoreThanCeiling) + areaText(f.CeilingArea) +
                std::string(kMakeSkylightSmaller)};
    if (!f.CeilingsUnderRoof)
        return {std::string(kCeilingOfZone) + f.FaultZone + std::string(kSteeperThanRoof) +
                common::angleText(f.CeilingSlope) + std::string(kMoreThanRoofs) +
                common::angleText(f.RoofSlope) + std::string(kMakeCeilingFlatter)};
    if (!f.RoofSpaceKeepsRoof)
        return {std::string(kSkylight) + f.FaultElement + std::string(kOfZone) + f.FaultZone +
                std::string(kLeavesRoofSpaceNoRoof) + areaText(f.SkylightsArea) + std::string(kOfItsRoof) +
                areaText(f.CeilingArea) + std::string(kMakeSkylightSmaller)};
    return {};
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
        records = common::readTextLines(file).size();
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

bool SimulationCommands::prepareCardFile(bool judgeSkylights) {
    if (ScratchCalcs(s_.model, s_.view, s_.question)) return false;
    if (judgeSkylights) {
        Faults = CheckSkylightsStand(s_.model);
        if (reportFaults(ElementFaultMessages(Faults))) return false;
    }
    s_.WriteScratchFile(s_.model);
    s_.viewer.LoadTextIntoViewer(scratchFile());
    return true;
}

void SimulationCommands::SimulateSBClick() {
    s_.model.ResultsCurrent = false;
    EngineRan = false;
    LastRunCompleted = false;
    Faults = CheckForErrors(s_.model);
    std::vector<std::string> messages = ProjectFaultMessages(s_.model);
    for (std::string& text : ElementFaultMessages(Faults)) messages.push_back(std::move(text));
    if (reportFaults(messages)) return;
    if (reportFaults(PathLengthMessages(s_.model))) return;
    if (reportFaults(ClimateYearMessages(s_.model))) return;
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
