/*
 * Builds a reference house through the modeller's own model operations, writes its card file, runs
 * the engine on it and reads back the year's energy. `readClimateSites` turns the climate normals
 * into a `ClimateSite` for each zone. `prepareWorkFolder` copies one climate's data files into a
 * work folder. `simulateReferenceHouse` then opens the material tables from that folder's Data
 * copy, so it must run after `prepareWorkFolder` for the same climate. It builds the house
 * (`newHouse`, then `buildPlan`), runs the presimulation pass, writes the card file, runs the
 * engine and returns its energy with the floor area of the zones that are both heated and cooled.
 */
#include "data/ratings/reference_houses.h"

#include "common/file_lookup.h"
#include "engine/core/main_program.h"
#include "engine/core/state.h"
#include "modeller/engine_input/scratch_writer.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/presimulation_pass.h"
#include "modeller/model/product_libraries.h"
#include "modeller/model/wall_values.h"
#include "modeller/results/simulation_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace calibration {

namespace {

using namespace pelmora;

// The plan's pixel coordinates are (metres + margin) x 20, rounded: a corner at x = 10 m lands at
// pixel 240.
constexpr double kPixelsPerMetre = 20.0;  // the plan at magnification 1
constexpr double kPlanMargin = 2.0;       // m between the plan's edges and the house
constexpr double kAspect = 2.0;           // east-west length over north-south depth
constexpr double kWindowHeight = 1.5;     // m, when the level defaults give none
constexpr double kWallEndClearance = 0.6; // m of wall kept beside a window

enum ZoneType { LivingKitchen = 1, Sleeping = 2 };
// These indices match the node order in `addZone`: wall n starts at corner n, and corners run
// clockwise from the top left, with the top facing north. So wall 0 runs along the north edge.
enum Wall { North = 0, East = 1, South = 2, West = 3 };

// Records of the shipped construction tables (data/construction/tables) and generic window codes
// ("GGG-05-0NNa", NN = (glass row - 1) x 4 + frame row).
struct Construction {
    int wallInsulation;    // "WallInsulation" record
    double wallAddedR;     // m2K/W, for the record that takes an entered R
    int ceilingInsulation; // "CeilingInsulation" record
    double ceilingAddedR;  // m2K/W
    int glass;             // "Windowglass" record
    int frame;             // "Windowframe" record
    const char* windowCode;
};

// The throw after the switch is reached only for a value outside the three enumerators.
Construction constructionOf(Standard standard) {
    switch (standard) {
    case Standard::PoorlyInsulated: // no insulation, single clear glass in aluminium
        return {1, 0.0, 1, 0.0, 1, 1, "GGG-05-001a"};
    case Standard::Typical: // wall batts R2.0, ceiling batts R3.5, single clear glass in aluminium
        return {6, 0.0, 4, 0.0, 1, 1, "GGG-05-001a"};
    case Standard::WellInsulated: // wall bulk R2.8, ceiling bulk R6, double clear 3/12/3 in timber
        return {2, 2.8, 2, 6.0, 8, 3, "GGG-05-031a"};
    }
    throw std::logic_error("unknown standard");
}

// Window area per floor area of each zone's walls: most glass faces north.
struct Glazing {
    int wall;
    double fractionOfFloor;
};
constexpr Glazing kLivingGlazing[] = {{North, 0.16}, {East, 0.04}, {West, 0.04}};
constexpr Glazing kSleepingGlazing[] = {{South, 0.08}, {East, 0.03}, {West, 0.03}};

struct Point {
    double x, y; // m, y grows southwards
};

// Answers yes to deleting a stairwell, so the presimulation pass never waits on a person.
class NoQuestion : public StairwellQuestion {
  public:
    bool ConfirmStairwellDeletion(const std::string&) override { return true; }
    // The house is rated as the modeller rates it; the report is for a person at the screen.
    void ReportDeletedWindows(const std::string&) override {}
};

// Only level 1's defaults are set. `addWindow` copies glass, frame, code and the rest from these
// defaults, so this must run before `buildPlan`. Walls count as insulated unless the record is 1,
// the poorly insulated house's.
void applyConstruction(HouseModel& model, Standard standard) {
    const Construction c = constructionOf(standard);
    TLevelDefaultRec& d = model.LevelDefaults(1);
    d.DefExtInsulation = c.wallInsulation;
    d.DefExtAddedR = c.wallAddedR;
    d.DefExtInsulated = c.wallInsulation != 1;
    d.DefCeilingInsulation = c.ceilingInsulation;
    d.DefCeilingAddedR = c.ceilingAddedR;
    d.DefWinGlass = c.glass;
    d.DefWinFrame = c.frame;
    d.DefWinCode = c.windowCode;
}

void setSite(HouseModel& model, const ClimateSite& site) {
    model.LocationName = site.place;
    model.Postcode = site.postcode;
    model.Latitude = site.latitude;
    model.Longitude = site.longitude;
    model.ClimateZone = site.zone;
    char name[16];
    // Zone 7 gives "climat07.TXT", the same name `prepareWorkFolder` copies from Data/Climate.
    std::snprintf(name, sizeof name, "climat%02d.TXT", site.zone);
    model.ClimateFileName = name;
}

std::unique_ptr<HouseModel> newHouse(const std::filesystem::path& folder, MaterialTables& tables,
                                     const ClimateSite& site, Standard standard) {
    auto model = std::make_unique<HouseModel>();
    model->RootDir = folder.string();
    SetDefaultValues(*model, tables);
    // Shielding and every obstruction's shading (sides 1..4, three obstructions each) take the
    // model's defaults after `SetDefaultValues` has filled them.
    model->ShieldingFactor = model->DefaultShieldingFactor;
    for (int side = 1; side <= 4; ++side)
        for (int k = 1; k <= 3; ++k)
            model->SiteObstructions(side)(k).Shading = model->DefaultObstructionShading;
    model->ProjectName = std::string("Reference ") + standardName(standard);
    model->RunNumber = 1;
    model->SoftwareName = "VORT";
    model->SoftwareVersion = "4.1";
    model->Magnification = 1.0;
    model->LevelCount = 1;
    model->CurrentLevel = 1;
    setSite(*model, site);
    applyConstruction(*model, standard);
    ReadWindowLibrary(*model);
    ReadSkylightLibrary(*model);
    return model;
}

// A rectangular zone drawn clockwise on the plan; walls 0..3 face north, east, south and west.
int addZone(HouseModel& model, const char* name, ZoneType type, Point topLeft, Point bottomRight) {
    // A refused addition throws the model's own refusal text.
    const auto added = model.AddZone();
    if (!added) throw std::runtime_error(std::string(added.refusal));
    const int z = added.index;
    TZoneRec& zone = model.Zones(z);
    // The zone record is reset before its fields are set, so nothing is carried over from whatever
    // the slot held.
    zone = TZoneRec{};
    zone.Level = 1;
    zone.Name = name;
    zone.ZoneType = type;
    zone.Heated = zone.Cooled = true;
    zone.NodeCount = 4;
    zone.FanDiameter = model.NewZoneOptions.DefFanDiameter;
    const Point corners[4] = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    for (int n = 0; n < 4; ++n) {
        model.ZoneNodes(z, n) = {
            static_cast<std::int32_t>(std::lround((corners[n].x + kPlanMargin) * kPixelsPerMetre)),
            static_cast<std::int32_t>(std::lround((corners[n].y + kPlanMargin) * kPixelsPerMetre))};
        // Each wall is reset and starts at its own node; wall n runs from corner n to corner n+1.
        model.Walls(z, n) = TWallRec{};
        model.Walls(z, n).Start = model.ZoneNodes(z, n);
    }
    // The floor area is taken from the metre corners, not from the rounded pixel nodes.
    zone.FloorArea = (bottomRight.x - topLeft.x) * (bottomRight.y - topLeft.y);
    AllocateZoneProperties(model, z);
    return z;
}

void addWindow(HouseModel& model, int zone, Glazing glazing) {
    const TLevelDefaultRec& d = model.LevelDefaults(1);
    // The level defaults hold window sizes in mm. A height of zero or less falls back to 1.5 m,
    // and a head height of zero or less falls back to 2.1 m.
    const double height = d.DefWinHeight > 0 ? d.DefWinHeight / 1000.0 : kWindowHeight;
    const double length = model.Walls(zone, glazing.wall).Length;
    // The wanted width is capped by the wall's length less 0.6 m at each end. In a 100 m2 house
    // the living zone is 14.14 x 3.54 m. Its north window is 0.16 x 50 / 1.5 = 5.33 m wide, and
    // its east window 1.33 m, under the cap of 2.34 m.
    const double width = std::min(glazing.fractionOfFloor * model.Zones(zone).FloorArea / height,
                                  length - 2 * kWallEndClearance);
    // A wall too short for any glass gets no window. In a 10 m2 house the living zone's east wall
    // is 1.12 m, which leaves -0.08 m, so the window is skipped.
    if (width <= 0) return;
    const auto added = model.AddWindow(zone, glazing.wall);
    if (!added) throw std::runtime_error(std::string(added.refusal));
    TWindowRec& window = model.WallWindows(zone, glazing.wall, added.index);
    window = TWindowRec{};
    // The window is centred on its wall.
    window.Position = length / 2;
    window.Width = width;
    window.Height = height;
    window.HeadHeight = d.DefWinHeadHeight > 0 ? d.DefWinHeadHeight / 1000.0 : 2.1;
    window.Offset = d.DefWinOffset / 1000.0;
    window.ElementArea = width * height;
    window.Azimuth = model.Walls(zone, glazing.wall).Azimuth;
    window.Glass = d.DefWinGlass;
    window.Frame = d.DefWinFrame;
    window.Style = d.DefWinStyle;
    window.Shading = d.DefWinShading;
    window.Furnishing = d.DefWinFurnishing;
    window.ProductCode = d.DefWinCode;
    window.PermanentlyOpen = d.DefWinOpen;
    window.MonthlyShading = d.DefWinMonthlyShading;
}

void buildPlan(HouseModel& model, double floorArea) {
    // Taking length = sqrt(2A) makes the plan twice as long as deep: 200 m2 gives 20 x 10 m, split
    // into two zones of 20 x 5 m.
    const double length = std::sqrt(kAspect * floorArea); // m, east-west
    const double depth = floorArea / length;              // m, north-south
    const int living = addZone(model, "Living", LivingKitchen, {0, 0}, {length, depth / 2});
    const int sleeping = addZone(model, "Sleeping", Sleeping, {0, depth / 2}, {length, depth});
    // This sits between the zones and the windows because `addWindow` reads each wall's Length and
    // Azimuth, which `addZone` leaves at their reset values.
    FindAdjZonesOrientationsLength(model, 1);
    for (const Glazing& g : kLivingGlazing) addWindow(model, living, g);
    for (const Glazing& g : kSleepingGlazing) addWindow(model, sleeping, g);
}

std::string houseText(const ClimateSite& site, Standard standard, double floorArea) {
    std::ostringstream text;
    text << standardName(standard) << " house of " << floorArea << " m2 in climate " << site.zone;
    return text.str();
}

} // namespace

const char* standardName(Standard standard) {
    switch (standard) {
    case Standard::PoorlyInsulated:
        return "poor";
    case Standard::Typical:
        return "typical";
    case Standard::WellInsulated:
        return "well";
    }
    return "?";
}

std::map<int, ClimateSite> readClimateSites(const std::filesystem::path& normals) {
    std::ifstream in(normals);
    if (!in) throw std::runtime_error("Cannot read " + normals.string());
    std::map<int, ClimateSite> sites;
    std::string line;
    while (std::getline(in, line)) {
        // Only lines beginning "zone " are read; every other line of the normals is passed over.
        if (line.rfind("zone ", 0) != 0) continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '|');) {
            const auto first = field.find_first_not_of(' ');
            const auto last = field.find_last_not_of(" \r");
            // Fields are trimmed of spaces and a trailing carriage return; a field of only spaces
            // becomes empty.
            fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
        }
        if (fields.size() < 6) throw std::runtime_error("Short climate normals line: " + line);
        ClimateSite site;
        // Skipping the five characters of "zone " leaves the number: "zone 12" gives 12. A
        // non-numeric value here or in a later field makes `stoi` or `stod` throw.
        site.zone = std::stoi(fields[0].substr(5));
        site.place = fields[1];
        site.postcode = std::stoi(fields[3]);
        site.latitude = std::stod(fields[4]);
        site.longitude = std::stod(fields[5]);
        // A zone listed twice keeps its last line.
        sites[site.zone] = site;
    }
    return sites;
}

void prepareWorkFolder(const std::filesystem::path& programFolder, const std::filesystem::path& workFolder,
                       int climate) {
    char climateFile[32], occupancyFile[32];
    std::snprintf(climateFile, sizeof climateFile, "Data/Climate/climat%02d.TXT", climate);
    std::snprintf(occupancyFile, sizeof occupancyFile, "Data/Occupant/OCCUP%02d.DAT", climate);
    // The temperature subfolder is created before any file is copied.
    std::filesystem::create_directories(workFolder / "temperature");
    for (const char* name :
         {"matdata.bin", "BESTFIT.DAT", "Data/tables.db", "Data/WindowData/VORTwindows.VWG",
          "Data/WindowData/VORTskylights.VSG", "Data/WindowData/VORTwindows.txt",
          "Data/WindowData/VORTskylights.txt", static_cast<const char*>(climateFile),
          static_cast<const char*>(occupancyFile)}) {
        // The program folder is searched without regard to case, so "Data/tables.db" is found
        // whatever the capitals of its folder and name.
        const auto found = common::findCaseInsensitive(programFolder, name);
        if (!found) throw std::runtime_error(std::string(name) + " is not in the program folder");
        // Each file's subfolder under the work folder is created before the copy. Files already
        // there are overwritten.
        std::filesystem::create_directories((workFolder / name).parent_path());
        std::filesystem::copy_file(*found, workFolder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

RunResult simulateReferenceHouse(const std::filesystem::path& workFolder, const ClimateSite& site,
                                 Standard standard, double floorArea) {
    const std::string house = houseText(site, standard, floorArea);
    MaterialDatabase database;
    // The material database reads from the work folder's Data copy, not the program folder's.
    database.SetAlias(MaterialDatabase::kAlias, workFolder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    auto model = newHouse(workFolder, tables, site, standard);
    buildPlan(*model, floorArea);
    SilentPlanView view;
    NoQuestion question;
    // `ScratchCalcs` returns true when the pass is cancelled, which stops the run before any card
    // file is written.
    if (ScratchCalcs(*model, view, question)) throw std::runtime_error(house + ": the pass was cancelled");

    EditorBuffers buffers;
    Scratch scratch(*model, tables, buffers);
    // A fixed date keeps the written card file the same from one run to the next.
    scratch.Today = [] { return std::string("10/12/2026"); };
    WriteScratchFile(scratch);

    auto state = std::make_unique<engine::EngineState>();
    std::ostringstream console;
    // The engine reads its inputs from the work folder, and its console output is captured so each
    // failure can report it.
    state->workdir = workFolder;
    state->console = &console;
    // Any nonzero return from the engine throws, with the house named and the engine's console
    // output attached.
    if (engine::runEngine(*state) != 0)
        throw std::runtime_error(house + ": the engine stopped\n" + console.str());

    // The energy the modeller reads after a run, as it rates the house (not rounded as the rating
    // history keeps it), on the rating area: the zones both heated and cooled.
    auto record = std::make_unique<StarType>();
    ReadEnergyFile(*record, *model);
    double area = 0.0; // m2
    // Only zones both heated and cooled count toward the area. Here both zones are, so the area is
    // the drawn floor area.
    for (int z = 1; z <= model->ZoneCount; ++z)
        if (model->Zones(z).Heated && model->Zones(z).Cooled) area += model->Zones(z).FloorArea;
    // This guard keeps `RunResult::perArea` from dividing by zero and keeps a run with no energy
    // out of the tables.
    if (area <= 0 || record->Total <= 0)
        throw std::runtime_error(house + ": no conditioned area or no energy\n" + console.str());
    return {record->Total, area};
}

} // namespace calibration
