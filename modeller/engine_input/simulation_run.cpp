#include "modeller/engine_input/simulation_run.h"

#include "common/climate_record.h"
#include "common/file_lookup.h"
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

bool checkExtFloors(const HouseModel& model, ModelFaults& faults) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const TExtFloorRec& floor = model.ZoneExtFloors(z);
        if (floor.FloorVentilation != kVeryOpenFloor && floor.UnderFloorHeight == 0.0 &&
            isSuspendedFloorMaterial(floor.Material)) {
            faults.ExtFloorHeightOK = false;
            faults.FaultZone = number(z);
            return false;
        }
    }
    return true;
}

void setOpeningFault(ModelFaults& faults, int zone, int wall, int element) {
    faults.FaultZone = number(zone);
    faults.FaultWall = number(wall + 1);
    faults.FaultElement = number(element);
}

bool checkWindows(const HouseModel& model, ModelFaults& faults) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) {
                if (WholeMillimetres(model.WallWindows(z, w, k).HeadHeight) <=
                    WholeMillimetres(wall.ExtHeight))
                    continue;
                faults.WindowHeightOK = false;
                setOpeningFault(faults, z, w, k);
                return false;
            }
        }
    }
    return true;
}

// Doors of external walls (against the external height) or of partition walls (the partition height).
bool checkDoors(const HouseModel& model, ModelFaults& faults, bool partitions) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if ((wall.AdjZone != 0) != partitions) continue;
            const double height = partitions ? wall.PartHeight : wall.ExtHeight; // m
            for (int k = 1; k <= wall.DoorCount; ++k) {
                if (WholeMillimetres(model.WallDoors(z, w, k).Height) <= WholeMillimetres(height)) continue;
                faults.DoorHeightOK = false;
                setOpeningFault(faults, z, w, k);
                return false;
            }
        }
    }
    return true;
}

// A wall whose doors and windows cover more than the wall (its external or partition height by its
// length, measured on the plan as the pass will measure it), or side by side are longer than it: it
// cannot be built or simulated as drawn.
bool checkWallOpenings(const HouseModel& model, ModelFaults& faults) {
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
            (openings > area + kTolerance ? faults.OpeningsFitWall : faults.OpeningsFitLength) = false;
            faults.FaultZone = number(z);
            faults.FaultWall = number(w + 1);
            faults.OpeningsArea = openings;
            faults.WallArea = area;
            faults.OpeningsWidth = width;
            faults.WallLength = lengthMm;
            return false;
        }
    }
    return true;
}

// A window or door that reaches past an end of its wall or covers another where it stands.
bool checkOpeningPlaces(const HouseModel& model, ModelFaults& faults) {
    const std::vector<MisplacedOpening> misplaced = MisplacedOpenings(model, 0);
    if (misplaced.empty()) return true;
    const MisplacedOpening& first = misplaced.front();
    faults.OpeningsStandApart = false;
    setOpeningFault(faults, first.zone, first.wall, first.opening.number);
    faults.OpeningPlace = MisplacedOpeningText(first);
    return false;
}

// A skylight of no area (a clerestory window is judged by its wall).
bool checkSkylightAreas(const HouseModel& model, ModelFaults& faults) {
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int k = 1; k <= model.Zones(z).SkylightCount; ++k) {
            const TSkylightRec& skylight = model.ZoneSkylights(z, k);
            if (skylight.Clerestory || skylight.Width * skylight.Height != 0.0) continue;
            faults.SkylightAreaOK = false;
            faults.FaultZone = number(z);
            faults.FaultElement = number(k);
            return false;
        }
    }
    return true;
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
    ModelFaults faults;
    if (!checkExtFloors(model, faults)) return faults;
    if (!checkWindows(model, faults)) return faults;
    if (!checkDoors(model, faults, false)) return faults;
    if (!checkDoors(model, faults, true)) return faults;
    if (!checkWallOpenings(model, faults)) return faults;
    if (!checkOpeningPlaces(model, faults)) return faults;
    checkSkylightAreas(model, faults);
    return faults;
}

ModelFaults CheckSkylightsStand(const HouseModel& model) {
    ModelFaults faults;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.Zones(z).SkylightCount == 0) continue;
        faults.FaultZone = number(z);
        if (!RoofIsOverZone(model, z)) {
            faults.SkylightsHaveRoof = false;
            faults.FaultElement = number(1);
            faults.NoRoofReason = NoRoofReason(model, z);
            return faults;
        }
        const double skylights = CeilingSkylightsArea(model, z); // m2
        if (SkylightsFitCeiling(model, z, skylights)) continue;
        // The skylight at which they no longer fit is named: the one to make smaller, or delete.
        double covered = 0.0; // m2, by skylights 1..k
        int k = 1;
        for (; k < model.Zones(z).SkylightCount; ++k) {
            const TSkylightRec& skylight = model.ZoneSkylights(z, k);
            if (!skylight.Clerestory) covered += skylight.Width * skylight.Height / 1.0e6;
            if (!SkylightsFitCeiling(model, z, covered)) break;
        }
        faults.SkylightsFitCeiling = false;
        faults.CeilingIsRoof = model.ZoneCeilings(z).RoofSpace == kRoofNoCavity;
        faults.FaultElement = number(k);
        faults.SkylightsArea = skylights;
        faults.CeilingArea = CeilingUnderRoof(model, z);
        return faults;
    }
    faults.FaultZone.clear();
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
