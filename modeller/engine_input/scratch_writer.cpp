/*
 * Drives the card-file writer and holds the services its writers share. MakeScratchCards clears
 * the lines and opens the material tables for the whole run. It then calls the occupancy read and
 * the project, construction, zone, floor-space and roof-space writers in a fixed order, and
 * appends the end card. WriteScratchFile builds every card in memory before it writes the joined
 * text atomically, so a raised error leaves the previous file as it was. The shared services are
 * the construction-kind table, record seeking, element names for messages, product lookups that
 * store the found index in the writer state, and the section-number lookup.
 */
#include "modeller/engine_input/scratch_writer.h"

#include "common/file_lookup.h"
#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/engine_input/construction_sections.h"
#include "modeller/engine_input/project_cards.h"
#include "modeller/engine_input/zone_writers.h"
#include "modeller/model/product_codes.h"

#include <cmath>
#include <ctime>
#include <numbers>

namespace pelmora {

namespace {

// Entries must stay in the order of ConstructionKind, because KindInfo indexes this array by the
// enum's value. For example, WallToNeighbour is the last enumerator and so takes base 185.
constexpr std::array<ConstructionKindInfo, kConstructionKindCount> kKinds{{
    {0, 10, " Window   ", "window glazing system"},
    {10, 10, " Skylight ", "skylight glazing system"},
    // Section 30 is the fixed floor-space wall, so the external walls have nine places.
    {20, 9, " External Wall  ", "external wall"},
    {30, 10, " Roof  ", "roof"},
    // Section 50 is the fixed floor on earth, so these floors have nine places.
    {40, 9, " External Floor  ", "external floor over a very open space"},
    {50, 10, " External Floor  ", "external floor over an open or enclosed space"},
    {60, 10, " Reverse External Ceiling  ", "external ceiling"},
    {70, 10, " Internal Floor  ", "floor between levels"},
    {80, 10, " Reverse External Floor  ", "external floor"},
    {90, 10, " External Ceiling  ", "external ceiling"},
    {100, 10, " Internal Ceiling  ", "floor between levels"},
    {110, 10, " InterZone Wall  ", "wall between zones"},
    {140, 15, " IntraZone Wall  ", "internal wall"},
    {155, 10, " Floor to neighbour ", "floor to a neighbour"},
    {170, 10, " Ceiling to neighbour ", "ceiling to a neighbour"},
    {185, 10, " External Wall  ", "wall to a neighbour"},
}};

// The card file's end of line.
constexpr std::string_view kLineEnd = "\r\n";

// Closes the material tables however the writing ends.
class TablesOpen {
  public:
    // Opening in the constructor and closing in the destructor means the tables are closed even
    // when a writer raises.
    explicit TablesOpen(MaterialTables& tables) : tables_(tables) { OpenMaterialTables(tables_); }
    // Copying is deleted so that the tables are closed exactly once.
    TablesOpen(const TablesOpen&) = delete;
    TablesOpen& operator=(const TablesOpen&) = delete;
    ~TablesOpen() { CloseMaterialTables(tables_); }

  private:
    // This is a reference, so the tables must outlive the guard; here they belong to the Scratch
    // that the run uses.
    MaterialTables& tables_;
};

// The skylight index is printed as given, whereas WallText adds 1 to the wall index.
std::string SkylightText(const HouseModel& model, int zone, int skylight) {
    return ZoneText(model, zone) + ", skylight " + std::to_string(skylight);
}

std::string WindowText(const HouseModel& model, int zone, int wall, int window) {
    return WallText(model, zone, wall) + ", window " + std::to_string(window);
}

} // namespace

const ConstructionKindInfo& KindInfo(ConstructionKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// A record outside 1..RecordCount raises before SetRecNo, so the table stays on its previous
// record.
void SeekElementRecord(MaterialTable& table, int record, const std::string& element) {
    if (record < 1 || record > table.RecordCount()) {
        throw ScratchError(element + ": record " + std::to_string(record) + " of the table " +
                           table.TableName() + " does not exist");
    }
    table.SetRecNo(record);
}

std::string ZoneText(const HouseModel& model, int zone) {
    return "zone " + std::to_string(zone) + " (" + model.Zones(zone).Name + ")";
}

// For example, wall index 0 is shown as "wall 1".
std::string WallText(const HouseModel& model, int zone, int wall) {
    // Walls are named as the editors and the plan name them, counted from 1.
    return ZoneText(model, zone) + ", wall " + std::to_string(wall + 1);
}

// The 16-byte buffer holds the 10 characters of "dd/mm/yyyy" plus the terminator. If strftime
// cannot fit its output it returns 0, and the text is then empty.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d/%m/%Y", &local);
    return std::string(buffer, n);
}

// Every line gets CR LF, including the last one.
std::string ScratchText(const Scratch& scratch) {
    std::string text;
    for (const std::string& line : scratch.Lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

void MakeScratchCards(Scratch& scratch) {
    // Clearing first means a second run on the same Scratch does not append to the cards of the
    // previous run.
    scratch.Lines.clear();
    // The guard lives until the function returns, so the tables stay open through the end card and
    // are closed on any raise.
    TablesOpen open(scratch.tables);
    ReadOccupancyFile(scratch); // the gains and set-points of the site's climate zone
    CheckEngineZoneCount(scratch);
    WriteProjectData(scratch);
    WriteConstructionData(scratch);
    WriteZoneData(scratch);
    GroupFloorSpaces(scratch);
    WriteFloorSpaces(scratch);
    GroupRoofSpaces(scratch);
    WriteRoofSpaces(scratch);
    CheckEngineWallPaths(scratch);
    scratch.Card(std::string(kEndCard));
}

void WriteScratchFile(Scratch& scratch) {
    // All cards are made before the path is resolved, so a raise here means no file is written.
    MakeScratchCards(scratch);
    const std::filesystem::path file = common::resolveForWriting(scratch.model.RootDir, kScratchFileName);
    common::writeFileAtomically(file, ScratchText(scratch));
    // The viewer is optional and is called only when one has been set.
    if (scratch.LoadTextIntoViewer) scratch.LoadTextIntoViewer(file);
}

// Orientation 0 maps to 360 degrees rather than 0, and each other step is 45 degrees. NorthAngle
// is in radians. For example, orientation 2 (90°) with a north angle of π/6 (30°) gives 60.
// Orientation 1 (45°) with a north angle of 90° gives -45, which wraps to 315.
void SetSkylightAzimuth(Scratch& scratch, int zone, int skylight) {
    HouseModel& model = scratch.model;
    TSkylightRec& rec = model.ZoneSkylights(zone, skylight);
    const double plan = rec.Orientation == 0 ? 360.0 : 45.0 * rec.Orientation; // degrees
    double azimuth = common::roundHalfEven(plan - model.NorthAngle * 180.0 / std::numbers::pi);
    // There is only one wrap in each direction, so the result lands in [0, 360) only when the
    // rounded difference lies in [-360, 720).
    if (azimuth >= 360.0) azimuth -= 360.0;
    if (azimuth < 0.0) azimuth += 360.0;
    rec.SkyAzimuth = azimuth;
}

// For example, walls of 4 m at 2.4 m and 6 m at 2.7 m give (9.6 + 16.2) / 10 = 2.58 m; with a
// floor area of 20 m², the volume is 51.6 m³. A wall with AdjZone set uses PartHeight instead of
// ExtHeight.
double ZoneVolume(const Scratch& scratch, int zone) {
    const HouseModel& model = scratch.model;
    double heightTimesLength = 0.0; // m2
    double length = 0.0;            // m
    for (int w = 0; w < model.Zones(zone).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        const double height = wall.AdjZone != 0 ? wall.PartHeight : wall.ExtHeight; // m
        heightTimesLength += height * wall.Length;
        length += wall.Length;
    }
    // A zone with no wall length returns 0 rather than dividing by zero.
    if (length == 0.0) return 0.0;
    return model.Zones(zone).FloorArea * heightTimesLength / length;
}

// Each zone's call moves the ExtFloor table to that zone's floor record. UnderFloorHeight is in mm
// and is converted to m. A floor whose record lacks UF stands at 0.
ZoneFloorHeights FloorHeightsOf(Scratch& scratch) {
    const HouseModel& model = scratch.model;
    MaterialTable& floors = scratch.tables.ExtFloorForm.materialstable;
    return ZoneFloorHeights(model, [&](int zone) {
        const TExtFloorRec& floor = model.ZoneExtFloors(zone);
        SeekElementRecord(floors, floor.Material, "the floor of " + ZoneText(model, zone));
        return floors.FieldAsBoolean("UF") ? floor.UnderFloorHeight / 1000.0 : 0.0; // m
    });
}

namespace {

// This is a linear search over 1..last inclusive. The first matching entry wins, and `index` is
// untouched when nothing matches.
template <class Products>
bool FindProduct(const Products& products, int last, const std::string& code, std::int32_t& index) {
    for (int i = 1; i <= last; ++i) {
        if (products(i).ProductCode == code) {
            index = i;
            return true;
        }
    }
    return false;
}

// The [[noreturn]] attribute lets the Require forms end after this call without a return.
[[noreturn]] void MissingProduct(const std::string& element, std::string_view library,
                                 const std::string& code) {
    throw ScratchError(element + ": the product code \"" + code + "\" is in no entry of the " +
                       std::string(library) + " product library");
}

} // namespace

// The index goes to WriterWindowProduct, the same field FindClerestoryProduct sets, so each lookup
// replaces the other's result.
bool FindWindowProduct(Scratch& scratch, int zone, int wall, int window) {
    const HouseModel& model = scratch.model;
    return FindProduct(model.WindowProducts, kMaxWindowProducts,
                       model.WallWindows(zone, wall, window).ProductCode, scratch.WriterWindowProduct);
}

bool FindClerestoryProduct(Scratch& scratch, int zone, int skylight) {
    const HouseModel& model = scratch.model;
    return FindProduct(model.WindowProducts, kMaxWindowProducts,
                       model.ZoneSkylights(zone, skylight).WindowCode, scratch.WriterWindowProduct);
}

// Unlike the window lookups, the index goes to the editor buffers' SkylightProductIndex rather
// than a writer field.
bool FindSkylightProduct(Scratch& scratch, int zone, int skylight) {
    const HouseModel& model = scratch.model;
    return FindProduct(model.SkylightProducts, kMaxSkylightProducts,
                       SkylightCodeOf(model.ZoneSkylights(zone, skylight)),
                       scratch.buffers.SkylightProductIndex);
}

void RequireWindowProduct(Scratch& scratch, int zone, int wall, int window) {
    if (FindWindowProduct(scratch, zone, wall, window)) return;
    MissingProduct(WindowText(scratch.model, zone, wall, window), "window",
                   scratch.model.WallWindows(zone, wall, window).ProductCode);
}

void RequireClerestoryProduct(Scratch& scratch, int zone, int skylight) {
    if (FindClerestoryProduct(scratch, zone, skylight)) return;
    MissingProduct(SkylightText(scratch.model, zone, skylight) + " (clerestory)", "window",
                   scratch.model.ZoneSkylights(zone, skylight).WindowCode);
}

void RequireSkylightProduct(Scratch& scratch, int zone, int skylight) {
    if (FindSkylightProduct(scratch, zone, skylight)) return;
    MissingProduct(SkylightText(scratch.model, zone, skylight), "skylight",
                   SkylightCodeOf(scratch.model.ZoneSkylights(zone, skylight)));
}

int SectionNumber(const Scratch& scratch, ConstructionKind kind, std::string_view layers,
                  std::string_view element) {
    const int position = scratch.List(kind).Position(layers);
    if (position < 0) {
        // An empty `element` falls back to the element in hand, which is scratch.Element.
        const std::string who = element.empty() ? scratch.Element : std::string(element);
        throw ScratchError(who + ": its " + std::string(KindInfo(kind).what) +
                           " construction is not among the building sections written");
    }
    return KindInfo(kind).base + position;
}

} // namespace pelmora
