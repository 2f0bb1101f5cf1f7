// The simulate and show-input-file commands of the main window as plain logic: the checks of the model
// before a run, the pre-simulation pass, the writing of the card file, the engine run and the
// judgement whether it completed, and the hand-over of the results.  The main window's buttons call
// SimulateSBClick and ScratchSBClick; everything on a screen (boxes, the engine's console window, the
// text viewer, the rating panel) is reached through the small interfaces below, so tests drive the
// whole road without widgets.
#pragma once

#include "modeller/model/element_fit.h"
#include "modeller/model/element_judge.h"
#include "modeller/model/house_model.h"
#include "modeller/model/plan_view.h"
#include "modeller/model/presimulation_pass.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MessageService;
}

namespace pelmora {

// The texts of the commands' message boxes.
namespace simulation_text {
inline constexpr std::string_view kNoZones = "No Zones have been modelled.";
inline constexpr std::string_view kNoClimateFile = "No climate file has been selected.";
inline constexpr std::string_view kLatitudeOrLongitude = "Latitude or Longitude is incorrect.";
// "The external floor of zone 2 stands over an "Enclosed" under floor space 0 mm high. Give the space a
// height in the external floor editor, or make its ventilation "Very Open"."
inline constexpr std::string_view kExternalFloorOf = "The external floor of zone ";
inline constexpr std::string_view kStandsOver = " stands over an \"";
inline constexpr std::string_view kUnderFloorSpace = "\" under floor space ";
inline constexpr std::string_view kGiveSpaceHeight =
    " mm high. Give the space a height in the external floor editor, or make its ventilation \"Very "
    "Open\".";
inline constexpr std::string_view kOfZone = " of zone ";
// "Window 1 of wall 3 of zone 2 is higher than its wall: its head height of 2400 mm is more than the
// wall's height of 2100 mm. Make the window lower in the window editor, or the wall higher in the
// external wall editor."  A door says "its height", and a door of a partition "the wall's partition
// height" and "the internal wall editor".
inline constexpr std::string_view kOfWall = " of wall ";
inline constexpr std::string_view kHigherThanItsWall = " is higher than its wall: ";
inline constexpr std::string_view kItsHeadHeight = "its head height of ";
inline constexpr std::string_view kItsHeight = "its height of ";
inline constexpr std::string_view kMoreThanWallsHeight = " mm is more than the wall's height of ";
inline constexpr std::string_view kMoreThanWallsPartitionHeight =
    " mm is more than the wall's partition height of ";
inline constexpr std::string_view kMakeWindowLower =
    " mm. Make the window lower in the window editor, or the wall higher in the external wall editor.";
inline constexpr std::string_view kMakeDoorLower =
    " mm. Make the door lower in the door editor, or the wall higher in the external wall editor.";
inline constexpr std::string_view kMakeDoorLowerThanPartition =
    " mm. Make the door lower in the door editor, or the wall higher in the internal wall editor.";
inline constexpr std::string_view kWallOf = "Wall ";
inline constexpr std::string_view kOpeningsCover = ": its doors and windows cover ";
inline constexpr std::string_view kMoreThanWall = " m², more than the wall's ";
inline constexpr std::string_view kMakeOpeningsSmaller = " m². Make them smaller, or delete one.";
inline constexpr std::string_view kOpeningsSideBySide = ": its doors and windows side by side are ";
inline constexpr std::string_view kLongerThanWall = " m long, more than the wall's ";
inline constexpr std::string_view kMakeOpeningsNarrower = " m. Make them narrower, or delete one.";
// After where a window or door stands and what it reaches or covers.
inline constexpr std::string_view kMoveOpening = ". Move it, make it narrower, or delete it.";
inline constexpr std::string_view kSkylight = "Skylight ";
// "Skylight 1 of zone 2 has zero area: it is 0 mm wide and 900 mm high. Give it a width and a height
// in the skylight editor, or delete it."
inline constexpr std::string_view kZeroAreaItIs = " has zero area: it is ";
inline constexpr std::string_view kMmWideAnd = " mm wide and ";
inline constexpr std::string_view kGiveSkylightSize =
    " mm high. Give it a width and a height in the skylight editor, or delete it.";
inline constexpr std::string_view kLargerThanCeiling =
    " is larger than the zone's ceiling: the skylights of zone ";
inline constexpr std::string_view kCover = " cover ";
inline constexpr std::string_view kMoreThanCeiling = " m², more than its ceiling of ";
// Where the roof is the ceiling ("Roof, no Cavity"): "Skylight 2 of zone 1 leaves the zone no roof: the
// skylights of zone 1 cover 20.00 m² of its roof of 20.00 m². Make the skylight ...".
inline constexpr std::string_view kLeavesNoRoof = " leaves the zone no roof: the skylights of zone ";
inline constexpr std::string_view kOfItsRoof = " m² of its roof of ";
inline constexpr std::string_view kMakeSkylightSmaller =
    " m². Make the skylight smaller, or delete it, in the skylight editor.";
// "Skylight 1 of zone 2 has no roof over it: the level above covers the zone. Delete it ...".
// "Skylight 1 of zone 2 leaves its roof space no roof: the skylights under it cover 31.00 m² of its
// roof of 30.46 m². Make the skylight ...".
inline constexpr std::string_view kLeavesRoofSpaceNoRoof =
    " leaves its roof space no roof: the skylights under it cover ";
// "The ceiling of zone 2 is steeper than the roof over it: its slope of 60 degrees is more than the
// roof's 10 degrees. Make the ceiling flatter in the ceiling editor, or the roof steeper in the roof
// editor."
inline constexpr std::string_view kCeilingOfZone = "The ceiling of zone ";
inline constexpr std::string_view kSteeperThanRoof = " is steeper than the roof over it: its slope of ";
inline constexpr std::string_view kMoreThanRoofs = " degrees is more than the roof's ";
inline constexpr std::string_view kMakeCeilingFlatter =
    " degrees. Make the ceiling flatter in the ceiling editor, or the roof steeper in the roof editor.";
inline constexpr std::string_view kHasNoRoof = " has no roof over it: ";
inline constexpr std::string_view kDeleteSkylight = ". Delete it in the skylight editor.";
// Heads the box of the faults that "Input" names before it shows the card file of a house Simulate
// refuses.
inline constexpr std::string_view kInputOfRefusedHouse =
    "Simulate refuses this house for what follows; its input file is shown all the same.";
inline constexpr std::string_view kUnsuccessful = "The simulation has been unsuccessful";
inline constexpr std::string_view kEngineNotStarted = "The simulation engine could not be started: ";
inline constexpr std::string_view kEngineExitStatus = "The simulation engine ended with status ";
inline constexpr std::string_view kEngineCrashed = "The simulation engine stopped abnormally.";
inline constexpr std::string_view kNoEnergyFile = "The simulation engine wrote no energy file.";
inline constexpr std::string_view kEngineLastLines = "The engine's last lines:";
inline constexpr std::string_view kFolderTooLong =
    "The program folder's path is too long for the simulation engine: ";
inline constexpr std::string_view kProjectNameTooLong =
    "The project name is too long for the simulation engine: ";
inline constexpr std::string_view kPathTakes = " takes ";
inline constexpr std::string_view kPathLimit = " characters, and the engine reads at most 120.";
inline constexpr std::string_view kClimateFile = "The climate file ";
inline constexpr std::string_view kClimateFileMissing = " cannot be read.";
inline constexpr std::string_view kClimateFileHolds = " holds ";
// Followed by the records of a year (8760) and kHourlyRecords.
inline constexpr std::string_view kClimateYearNeeded = " hourly records; a rating needs one year of ";
inline constexpr std::string_view kHourlyRecords = " hourly records.";
// After "Cannot write <file>: the file is read-only" of the card file or an earlier run's energy file.
inline constexpr std::string_view kReadOnlyRunFile =
    ". A run replaces it, so nothing is run and the file is left as it is.";
} // namespace simulation_text

// The program the simulate command starts in the program folder, and the files it deals with there.
inline constexpr std::string_view kEngineProgram = "varonellengine";
inline constexpr std::string_view kScratchFile = "SCRATCH";
// The energy file the engine leaves; deleted before each run so that only a fresh one counts.
inline constexpr std::string_view kRunEnergyFile = "energy.txt";

// Characters of a path field on the card file; the engine keeps no more of a path.
constexpr std::size_t kEnginePathField = 120;
// Latitude and longitude must each lie further than this from zero.
constexpr double kMinimumCoordinate = 0.1; // degrees
// The engine's console lines that a failed run shows.
constexpr std::size_t kFailedRunLines = 12;

// The kinds of element fault that the checks before a run find, in the order they are checked.  A kind
// is found by its check (simulation_run.cpp) and described by one switch there, which gives its
// message, what identifies it and how far it lies past its rule: adding a kind adds its check and its
// case, nothing else.
enum class FaultKind {
    None,
    FloorHeight,      // a suspended floor with no under-floor height
    WindowHeight,     // a window's head above its wall
    DoorHeight,       // a door above its wall's external or partition height
    OpeningsArea,     // a wall's doors and windows cover more than the wall
    OpeningsLength,   // side by side they are longer than the wall
    OpeningPlace,     // a window or door reaches past an end of its wall or covers another
    SkylightArea,     // a skylight of no area
    NoRoof,           // a skylight or clerestory window where no roof is over its zone
    SkylightsCeiling, // a zone's skylights cover more than the ceiling under its own roof
    CeilingSlope,     // a ceiling under a roof space is steeper than the roof over it
    RoofSpaceRoof,    // the skylights under a roof space leave it no roof
};

// One element fault of the house: its kind, where it is, and the figures its message gives.
struct ModelFault {
    FaultKind Kind = FaultKind::None;
    int Zone = 0;
    int Wall = -1;   // index, of a wall at fault or of the wall that holds the opening at fault
    int Element = 0; // the window, door or skylight named, counted from 1 on its wall or in its zone
    // The window or door named, counted from 1 along the zone's whole outline from its first wall: a
    // wall split in two or two walls joined into one keep this count where they change the number.
    // A wall at fault is known by its first opening.
    int Place = 0;
    WallOpening::Kind PlaceKind = WallOpening::Kind::None;
    bool Partition = false;     // a door judged against the partition height
    MisplacedOpening Misplaced; // where the opening named stands, and why it does not stand there
    int OtherPlace = 0;         // the Place of the opening it covers, in that opening's zone
    std::string NoRoofReason;   // why no roof is over the zone
    bool CeilingIsRoof = false; // the ceiling named is the roof ("Roof, no Cavity")
    int SpaceFounder = 0;       // the zone whose roof is over the roof space named
    double Excess = 0.0;        // how far past its rule the fault lies, in the unit of its kind
    double SkylightsArea = 0.0; // m2, of the zone's skylights (or the roof space's)
    double CeilingArea = 0.0;   // m2, of the ceiling under the zone's own roof (or the roof space's roof)
    double CeilingSlope = 0.0;  // degrees, of the ceiling named
    double RoofSlope = 0.0;     // degrees, of the roof over it
    double OpeningHeight = 0.0; // mm, of the window's head or of the door named
    double WallHeight = 0.0;    // mm, of the wall's external or partition height
    int FloorVentilation = 0;   // of the external floor named
    double SkylightWidth = 0.0, SkylightHeight = 0.0; // mm, of the skylight named
    double OpeningsArea = 0.0;                        // m2, of the wall's doors and windows
    double WallArea = 0.0;                            // m2, of the wall
    double OpeningsWidth = 0.0;                       // mm, of the wall's doors and windows side by side
    double WallLength = 0.0;                          // mm, of the wall
};

// Every element fault of the house as it stands, kind after kind in the order of FaultKind, each kind
// zone by zone, wall by wall and element by element.  The simulate command runs them on the house as
// the pre-simulation pass leaves it.
std::vector<ModelFault> CheckForErrors(const HouseModel& model);
// The same faults as a change is judged by them: each with its message, what identifies it and how far
// it lies past its rule.
ElementFaults ElementFaultsOf(const HouseModel& model);
// Every fault the simulate command would find in the house: those of a copy brought through the
// pre-simulation pass without a screen and without a question (a stairwell that two zones cannot share
// is kept).  Every change of elements and of the plan is judged by it.
ElementFaults FaultsSimulateFinds(const HouseModel& model);
// The message of one fault.
std::string FaultMessage(const ModelFault& fault);
// The box that lists every fault found, one after another; empty when there is none.
std::string ElementFaultsBox(const std::vector<ModelFault>& faults);
// The boxes of the project conditions (zones, climate file, latitude and longitude), in order.
std::vector<std::string> ProjectFaultMessages(const HouseModel& model);

// A path that the card file names, as the card writer builds it.
struct EngineFilePath {
    std::string path;
    bool namedByProject = false; // the project name and run number are part of it
};
// The full paths on the card file: the climate file, the two glazing libraries and the hourly
// temperature file.
std::vector<EngineFilePath> EngineFilePaths(const HouseModel& model);
// One box for every path that does not fit the engine's path field, saying which it is and how long.
// Lengths count bytes, as the engine counts columns.
std::vector<std::string> PathLengthMessages(const HouseModel& model);

// The box for a climate file that does not hold one year of 8760 hourly records (a leap year's 8784
// included: the energy file of such a year is not a year that the star bands rate), or that cannot
// be read; none when it holds the year.
std::vector<std::string> ClimateYearMessages(const HouseModel& model);

// The end of one engine run.
struct EngineResult {
    bool started = false;
    bool crashed = false; // ended by a signal or an abnormal stop, not by its own exit
    int exitCode = -1;    // -1 when it was not started
    std::string startError;
    std::vector<std::string> consoleLines; // every line the engine wrote to its console
};

// A run completed when the engine started, exited by itself with status 0, and (when some zone is
// conditioned) left a new energy file.
bool RunCompleted(const EngineResult& result, bool anyZoneConditioned, bool energyFileWritten);
// The box of a run that did not complete: why, and the engine's last console lines.
std::string FailedRunMessage(const EngineResult& result, bool anyZoneConditioned, bool energyFileWritten);

bool AnyZoneConditioned(const HouseModel& model);
// Every file of the program folder named energy.txt in any letter case; none when there is none.
std::vector<std::filesystem::path> EnergyFiles(const std::filesystem::path& programFolder);
// The files a run of the engine replaces in the program folder that the user has made read-only: the
// card file and, when `energyFile`, the energy file of an earlier run; a message for each, naming it.
std::vector<std::string> ReadOnlyRunFileMessages(const std::filesystem::path& programFolder, bool energyFile);
// Deletes the energy file of an earlier run, so that only this run's file can be read after it.
// Raises an error naming the file when it cannot be deleted.
void DeleteEnergyFile(const std::filesystem::path& programFolder);

// Starts the engine in the program folder and waits for it without a time limit.
class EngineRunner {
  public:
    virtual ~EngineRunner() = default;
    virtual EngineResult ExecAndWait(const std::filesystem::path& programFolder) = 0;
};

// The text viewer of the card file.
class ScratchViewer {
  public:
    virtual ~ScratchViewer() = default;
    virtual void LoadTextIntoViewer(const std::filesystem::path& file) = 0;
    // Shows the viewer, not modal, with the caption.
    virtual void ShowViewer(const std::string& caption) = 0;
};

// What follows a completed run: the results subsystem and the main window's star panel.
class SimulationHandOver {
  public:
    virtual ~SimulationHandOver() = default;
    // Reads the energy file into a new simulation record and shows its rating.
    virtual void ProcessSimulation() = 0;
    // Shows the star panel's "Delete Simulation Records" button.
    virtual void ShowDelRecSB() = 0;
    // Opens the analysis dialog modally; returns when it closes.
    virtual void ShowAnalysis() = 0;
};

// The stairwell question of the pre-simulation pass as a Yes/No box, its deleted windows as an
// information box, its progress as the message service shows progress.
class MessageStairwellQuestion : public StairwellQuestion {
  public:
    explicit MessageStairwellQuestion(platform::MessageService& messages) : messages_(messages) {}
    bool ConfirmStairwellDeletion(const std::string& text) override;
    void ReportDeletedWindows(const std::string& text) override;
    void ShowProgress(const std::string& text, int done, int total) override;

  private:
    platform::MessageService& messages_;
};

// Writes the card file SCRATCH in the model's program folder.
using ScratchWriter = std::function<void(HouseModel&)>;

struct SimulationServices {
    HouseModel& model;
    platform::MessageService& messages;
    PlanView& view;
    StairwellQuestion& question;
    ScratchWriter WriteScratchFile;
    EngineRunner& engine;
    ScratchViewer& viewer;
    SimulationHandOver& results;
};

class SimulationCommands {
  public:
    explicit SimulationCommands(SimulationServices services) : s_(std::move(services)) {}

    // The simulate button: checks, pass, card file, engine, hand-over.  The house takes what the pass
    // leaves only once the card file of a run that goes ahead is written; a refused or given-up run
    // leaves it as it was.
    void SimulateSBClick();
    // The "Display SCRATCH File" button: the project checks, the pass, a box naming the faults Simulate
    // would refuse the house for, the card file, the viewer.  The house stays as it is.
    void ScratchSBClick();
    // Starts the engine and waits for it; always sets EngineRan.  Returns the exit status, or -1 when
    // the engine could not be started or did not end by itself.
    int RunEngine();

    bool EngineRan = false;
    std::vector<ModelFault> Faults; // of the last CheckForErrors
    EngineResult LastRun;           // of the last RunEngine
    bool LastRunCompleted = false;

  private:
    // Beeps once and shows each box; true when there was any.
    bool reportFaults(const std::vector<std::string>& messages);
    // The pass and the card file of the house it leaves, judged first.  For a run a fault stops it, and
    // the house takes what the pass leaves once the card file is written; for the input file the faults
    // are named and the card file is written all the same, and the house stays as it is.  False when no
    // card file was written.
    bool prepareCardFile(bool forRun);
    std::filesystem::path programFolder() const { return s_.model.RootDir; }
    std::filesystem::path scratchFile() const;

    SimulationServices s_;
};

} // namespace pelmora
