/*
 * Builds the benchmark houses, runs each through the engine for a year and checks the per-zone
 * yearly results against stored figures. prepareFolder makes a scratch folder under /tmp and
 * copies in the program data and the climate and occupancy files. A writer then puts an engine
 * card file named SCRATCH into that folder. It either copies the sample card file, generates a row
 * house card by card, or builds a house model (drawn here or read from a saved house file) and
 * sends it through the pre-simulation pass and the card writer. simulateYear runs the engine in
 * that folder, and compareWithFigures or figureLine checks or records the zone totals. The
 * modeller writers point the material database at the folder's Data copy, so prepareFolder must
 * run before any writer.
 */
#include "bench/benchmark_houses.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "common/file_lookup.h"
#include "engine/core/main_program.h"
#include "engine/core/state.h"
#include "modeller/engine_input/scratch_writer.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/plan_view.h"
#include "modeller/model/presimulation_pass.h"
#include "modeller/model/product_libraries.h"
#include "modeller/model/wall_values.h"

namespace bench_houses {
namespace {

namespace fs = std::filesystem;
using namespace pelmora;

// The sample and row houses use this climate because both take their project cards from the sample
// card file.
constexpr int kSampleClimate = 21; // the climate the sample card file names

// Formats printf-style into a 256-byte buffer; snprintf cuts anything longer, so a result is at
// most 255 characters.
std::string line(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// The file is found case-insensitively in the program folder and copied to the same relative path
// under `folder`. Missing parent folders are created first, and an existing copy is overwritten. A
// name that is not found throws rather than leaving the engine to fail later on a missing file.
void copyFromProgramFolder(const fs::path& folder, const std::string& name) {
    const auto found = common::findCaseInsensitive(programFolder(), name);
    if (!found) throw std::runtime_error(name + " is not in the program folder");
    fs::create_directories((folder / name).parent_path());
    fs::copy_file(*found, folder / name, fs::copy_options::overwrite_existing);
}

// The sample card file's lines, with the program folder's paths moved to `folder`.
std::vector<std::string> sampleLines(const fs::path& folder) {
    // Every occurrence of the program folder's path in a line is replaced, so the cards name files
    // in the scratch folder.
    const std::string from = programFolder().string();
    // The sample card file is read from the "sample" folder beside the program folder, not from
    // inside it.
    std::ifstream in(programFolder().parent_path() / "sample" / "SCRATCH");
    if (!in) throw std::runtime_error("the sample card file is not built");
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) {
        for (auto at = l.find(from); at != std::string::npos; at = l.find(from))
            l.replace(at, from.size(), folder.string());
        lines.push_back(l);
    }
    return lines;
}

// The stream state is checked once after every line is written; a failed open or any failed write
// leaves it bad and throws here.
void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& c : lines) out << c << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// ---- Row houses ----------------------------------------------------------------------------------

// A zone card: data type 3, zone, card number, then six-column fields.
std::string zoneCard(int z, int c, const std::string& fields) {
    // The prefix is eight columns wide; for example, zone 4, card 21 gives " 3  4 21", and the
    // fields follow.
    return line("%2d%3d%3d", 3, z, c) + fields;
}

// Three six-column fields; for example, area(20, 0.5, 7) gives " 20.00  0.50     7".
std::string area(double a, double absorptance, int adjacent) {
    return line("%6.2f%6.2f%6d", a, absorptance, adjacent);
}

// The sample's project and construction cards, the sections of the spaces, then the rooms and the
// six zones of the subfloor space and the roof space.
std::vector<std::string> rowHouseCards(const fs::path& folder, int rooms) {
    std::vector<std::string> cards;
    for (const std::string& l : sampleLines(folder)) {
        // Copies the sample's lines up to, but not including, the first one starting "C Zone
        // data". If no line starts that way, the whole sample is kept.
        if (l.starts_with("C Zone data")) break;
        cards.push_back(l);
    }
    cards.push_back(" 2 61   209  61 10  10");
    cards.push_back(" 2 91    10  10209  61");
    // Eight cards pair s = 121..128 with 908 + s − 121, so 121 gets 908 and 128 gets 915.
    for (int s = 121; s <= 128; ++s) cards.push_back(line(" 2%3d   %3d   0", s, 908 + s - 121));

    const double room = 20.0; // m², 5 m × 4 m, 2.4 m high
    const double total = room * rooms;
    // Zones are numbered with no gaps: rooms 1..rooms, then f, f+1 and f+2, then r = f+3, r+1 and
    // r+2. For 10 rooms that gives rooms 1–10, subfloor zones 11–13 and roof zones 14–16.
    const int f = rooms + 1, r = rooms + 4;
    // 0.017453292 turns degrees into radians, so this is the floor area over cos 22.5°. For one
    // room it is 20 / 0.9239 ≈ 21.65 m².
    const double sloped = total / std::cos(22.5 * 0.017453292);
    for (int z = 1; z <= rooms; ++z) {
        // The name is right-aligned in 15 columns, and the volume 48.0 is one room's 20 m² times
        // 2.4 m.
        cards.push_back(zoneCard(z, 0,
                                 line("%15s%6.1f%6.2f%6.2f%6.2f%s%6d", ("Room" + std::to_string(z)).c_str(),
                                      48.0, 0.5, 0.0, 0.3, "Normal", 1)));
        // The third field alternates by room: 0 for odd rooms, 180 for even ones.
        cards.push_back(zoneCard(z, 1,
                                 line("%6.2f%6.2f%6d%6d%6d%6d%6d%6d%6d%6d%6d", 1.2, 1.5, z % 2 ? 0 : 180, 1,
                                      0, 0, 0, 0, 0, 1, 0)));
        const std::string wall = "  0.60  0.50  0.90     0     0     0     0     0  0.00     0";
        // Each room has two 5 m long walls at azimuths 0 and 180. The third field swaps between
        // them, so the 10.2 value sits on the azimuth-0 wall in odd rooms and on the azimuth-180
        // wall in even ones.
        cards.push_back(zoneCard(z, 21, line("%6.2f%6.2f%6.2f%6d", 2.4, 5.0, z % 2 ? 10.2 : 12.0, 0) + wall));
        cards.push_back(
            zoneCard(z, 21, line("%6.2f%6.2f%6.2f%6d", 2.4, 5.0, z % 2 ? 12.0 : 10.2, 180) + wall));
        // Only the end rooms get a 4 m end wall, zone 1 at 270 and the last room at 90. With one
        // room, zone 1 gets both.
        if (z == 1) cards.push_back(zoneCard(z, 21, line("%6.2f%6.2f%6.2f%6d", 2.4, 4.0, 9.6, 270) + wall));
        if (z == rooms)
            cards.push_back(zoneCard(z, 21, line("%6.2f%6.2f%6.2f%6d", 2.4, 4.0, 9.6, 90) + wall));
        // Every room's ceiling links to r+2 (TopOfCeiling), and its floor links to f+1
        // (UnderSideFl).
        cards.push_back(zoneCard(z, 91, area(room, 0.5, r + 2)));
        cards.push_back(zoneCard(z, 51, area(room, 0.5, f + 1)));
        // The 9.6 m² party walls (4 m × 2.4 m) link to the rooms on either side; the end rooms
        // have only one such wall.
        if (z > 1) cards.push_back(zoneCard(z, 111, area(9.6, 0.5, z - 1)));
        if (z < rooms) cards.push_back(zoneCard(z, 111, area(9.6, 0.5, z + 1)));
        cards.push_back(zoneCard(z, 300, "  0.00  2.40  0.00  0.00"));
        // The room's openings are numbered from 301 without a gap: its window, then the doors to the
        // rooms beside it.
        int opening = 300;
        // Each room's window is opening 301.
        cards.push_back(zoneCard(
            z, ++opening, "  1.00   0.6    50  0.90  2.10     1     1   0.5     0     1  0.00     0     0"));
        // The door to z+1 is tried before the door to z−1, and neighbours outside 1..rooms are
        // skipped. Room 1 therefore gets only 302 (to room 2), while a middle room gets 302 to z+1
        // and 303 to z−1.
        for (const int beside : {z + 1, z - 1})
            if (beside >= 1 && beside <= rooms)
                cards.push_back(zoneCard(
                    z, ++opening,
                    line("  0.82   0.6   100  0.00  2.04     0     1   0.5%6d     1  0.00     0     0",
                         beside)));
        // The 401–404 and 501–504 cards each carry twelve fields and are written the same for
        // every room.
        cards.push_back(
            zoneCard(z, 401, "   100   100   100   100   100   150   300   400   200   200   200   300"));
        cards.push_back(
            zoneCard(z, 402, "   300   200   200   200   300   500   800   800   600   400   200   100"));
        cards.push_back(
            zoneCard(z, 403, "    20    20    20    20    20    20    20    20    20    20    20    20"));
        cards.push_back(
            zoneCard(z, 404, "    40    40    40    40    40    40    80    80    80    20    20    20"));
        cards.push_back(
            zoneCard(z, 501, "   0.0   0.0   0.0   0.0   0.0   0.0  18.0  18.0  18.0  18.0  18.0  18.0"));
        cards.push_back(
            zoneCard(z, 502, "  20.0  20.0  20.0  20.0  20.0  20.0  20.0  20.0  20.0  20.0  20.0   0.0"));
        cards.push_back(
            zoneCard(z, 503, "  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0"));
        cards.push_back(
            zoneCard(z, 504, "  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0  25.0"));
        cards.push_back(zoneCard(z, 601, "    22     7  20.0  9999"));
        cards.push_back(zoneCard(z, 603, "  99.0  9999"));
        cards.push_back(zoneCard(z, 604, "  99.0  9999"));
        cards.push_back(zoneCard(z, 605, "     0     0  24.0  21.0  0.00  0.00"));
    }
    // Writes a header card in the rooms' layout with a zero fourth field, then appends `links`.
    // The pseudo zones below use it.
    auto pseudo = [&](int z, const char* name, double volume, double a, double b, const char* type,
                      const std::string& links) {
        cards.push_back(
            zoneCard(z, 0, line("%15s%6.1f%6.2f%6.2f%6.2f%s%6d", name, volume, a, b, 0.0, type, 1) + links));
    };
    // The floorspace's volume is 5 × total, so 100 m³ for one room. It links to its underside f+1
    // and to the ground surface f+2.
    pseudo(f, " Floorspace   1", 5.0 * total, 6.0, 2.5, "SubFlA", line("%6d%6d%6.2f", f + 1, f + 2, 0.82));
    cards.push_back(zoneCard(f, 122, area(total, 0.5, f + 1)));
    cards.push_back(zoneCard(f, 121, area(total, 0.5, f + 2)));
    pseudo(f + 1, "UnderSideFl   1", 0.0, 0.0, 0.0, "Normal", "");
    cards.push_back(zoneCard(f + 1, 122, area(total, 0.5, f)));
    cards.push_back(zoneCard(f + 1, 124, area(total, 0.5, f + 2)));
    // The floor's underside lists every room at 20 m², so its areas add up to `total`.
    for (int m = 1; m <= rooms; ++m) cards.push_back(zoneCard(f + 1, 81, area(room, 0.5, m)));
    pseudo(f + 2, "TopOfGround   1", 0.0, 0.0, 0.0, "Normal", "");
    cards.push_back(zoneCard(f + 2, 50, line("%6.2f%6.2f", total, 0.5)));
    cards.push_back(zoneCard(f + 2, 124, area(total, 0.5, f + 1)));
    cards.push_back(zoneCard(f + 2, 121, area(total, 0.5, f)));
    // The roof space's volume is 0.414 × total, so 8.28 m³ for one room. It links to the ceiling
    // top r+2 and the roof underside r+1.
    pseudo(r, "  Roofspace   1", 0.414 * total, 2.0, 1.0, "RoofSA", line("%6d%6d%6.2f", r + 2, r + 1, 0.82));
    cards.push_back(zoneCard(r, 126, area(sloped, 0.5, r + 1)));
    cards.push_back(zoneCard(r, 125, area(total, 0.5, r + 2)));
    pseudo(r + 1, "UnderSideRf   1", 0.0, 0.0, 0.0, "Normal", "");
    cards.push_back(zoneCard(r + 1, 126, area(sloped, 0.5, r)));
    cards.push_back(zoneCard(r + 1, 127, area(total, 0.5, r + 2)));
    // Only the sloped roof underside carries a card 31, sized by the sloped area.
    cards.push_back(zoneCard(r + 1, 31, line("%6.2f%6d%6d%6.2f%6.2f%6.2f", sloped, 0, 22, 0.6, 0.46, 0.9)));
    pseudo(r + 2, "TopOfCeiling  1", 0.0, 0.0, 0.0, "Normal", "");
    for (int m = 1; m <= rooms; ++m) cards.push_back(zoneCard(r + 2, 61, area(room, 0.5, m)));
    cards.push_back(zoneCard(r + 2, 125, area(total, 0.5, r)));
    cards.push_back(zoneCard(r + 2, 127, area(total, 0.5, r + 1)));
    // This card ends the zone data.
    cards.push_back(" 9");
    return cards;
}

// ---- Houses drawn in the modeller ---------------------------------------------------------------

constexpr double kPixelsPerMetre = 20.0; // the plan at magnification 1
constexpr double kPlanMargin = 2.0;      // m between the plan's edges and the house
constexpr double kRoomWidth = 5.0;       // m, east-west
constexpr double kRoomDepth = 4.0;       // m, north-south
constexpr double kWindowWidth = 1.8;     // m
constexpr double kWindowHeight = 1.5;    // m
constexpr double kSideWindowWidth = 1.2; // m, on the east and west ends

// The enumerators' values are written into the zone records, so they must stay 1 and 2.
enum ZoneType { LivingKitchen = 1, Sleeping = 2 };
// Matches the node order addRoom draws: wall n starts at node n, going clockwise from the top left
// corner.
enum Wall { North = 0, East = 1, South = 2, West = 3 };

// Answers yes to every stairwell deletion question during the pass, so no deletion is refused.
class YesToStairwells : public StairwellQuestion {
  public:
    bool ConfirmStairwellDeletion(const std::string&) override { return true; }
    // The house is written as the modeller writes it; the report is for a person at the screen.
    void ReportDeletedWindows(const std::string&) override {}
};

// Throws the model's refusal text if the window cannot be added. The record is cleared, centred on
// the wall and filled from level 1's defaults whatever the zone's level. Defaults held in mm are
// divided by 1000, and a head height default of zero or less falls back to 2.1 m.
void addWindow(HouseModel& model, int zone, int wall, double width) {
    const TLevelDefaultRec& d = model.LevelDefaults(1);
    const auto added = model.AddWindow(zone, wall);
    if (!added) throw std::runtime_error(std::string(added.refusal));
    TWindowRec& window = model.WallWindows(zone, wall, added.index);
    window = TWindowRec{};
    window.Position = model.Walls(zone, wall).Length / 2;
    window.Width = width;
    window.Height = kWindowHeight;
    window.HeadHeight = d.DefWinHeadHeight > 0 ? d.DefWinHeadHeight / 1000.0 : 2.1;
    window.Offset = d.DefWinOffset / 1000.0;
    window.ElementArea = width * kWindowHeight;
    window.Azimuth = model.Walls(zone, wall).Azimuth;
    window.Glass = d.DefWinGlass;
    window.Frame = d.DefWinFrame;
    window.Style = d.DefWinStyle;
    window.Shading = d.DefWinShading;
    window.Furnishing = d.DefWinFurnishing;
    window.ProductCode = d.DefWinCode;
    window.PermanentlyOpen = d.DefWinOpen;
    window.MonthlyShading = d.DefWinMonthlyShading;
}

// Throws the model's refusal text if the door cannot be added. The cleared record takes its width
// and height from level 1's defaults in mm, so, for example, 820 gives 0.82 m, and its area is
// their product.
void addDoor(HouseModel& model, int zone, int wall, double position) {
    const TLevelDefaultRec& d = model.LevelDefaults(1);
    const auto added = model.AddDoor(zone, wall);
    if (!added) throw std::runtime_error(std::string(added.refusal));
    TDoorRec& door = model.WallDoors(zone, wall, added.index);
    door = TDoorRec{};
    door.Position = position;
    door.Width = d.DefDoorWidth / 1000.0;
    door.Height = d.DefDoorHeight / 1000.0;
    door.ElementArea = door.Width * door.Height;
    door.Azimuth = model.Walls(zone, wall).Azimuth;
    door.Material = d.DefDoorMaterial;
}

// ---- Many-sided rooms --------------------------------------------------------------------------

using PlanOutline = std::vector<std::pair<double, double>>; // m, clockwise on the plan

// A rectangle drawn clockwise from its top left corner, its four sides cut into `cuts` walls each.
PlanOutline cutRectangle(double left, double top, double width, double depth, const int (&cuts)[4]) {
    // Each side is split into equal steps starting at its first corner. Its last corner is left
    // out because it is the next side's first, so the outline has cuts[0]+cuts[1]+cuts[2]+cuts[3]
    // points: 50 for both {13,12,13,12} and {15,10,15,10}.
    PlanOutline points;
    for (int i = 0; i < cuts[0]; ++i) points.emplace_back(left + width * i / cuts[0], top);
    for (int i = 0; i < cuts[1]; ++i) points.emplace_back(left + width, top + depth * i / cuts[1]);
    for (int i = 0; i < cuts[2]; ++i) points.emplace_back(left + width - width * i / cuts[2], top + depth);
    for (int i = 0; i < cuts[3]; ++i) points.emplace_back(left, top + depth - depth * i / cuts[3]);
    return points;
}

// The points sit at equal angles starting due east of the centre. Because y grows down the plan,
// as cutRectangle's clockwise order shows, a growing angle runs clockwise too.
PlanOutline roundRoom(double centreX, double centreY, double radius, int sides) {
    PlanOutline points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * std::numbers::pi * i / sides;
        points.emplace_back(centreX + radius * std::cos(a), centreY + radius * std::sin(a));
    }
    return points;
}

// Adds a zone with one node and one wall per outline point, with wall n starting at node n. Points
// in metres are moved by the plan margin and rounded to pixels; for example, x = 0 gives (0 + 2) ×
// 20 = 40. The model's level count is raised to cover `level`, and zone properties are allocated
// after the floor area is known.
int addOutlinedRoom(HouseModel& model, const std::string& name, ZoneType type, const PlanOutline& outline,
                    int level = 1) {
    const auto added = model.AddZone();
    if (!added) throw std::runtime_error(std::string(added.refusal));
    const int z = added.index;
    TZoneRec& zone = model.Zones(z);
    zone = TZoneRec{};
    zone.Level = level;
    model.LevelCount = std::max(model.LevelCount, level);
    zone.Name = name;
    zone.ZoneType = type;
    zone.Heated = zone.Cooled = true;
    // The zone's node count drives both the loop below and the number of walls, so it is set from
    // the outline before the nodes are written.
    zone.NodeCount = static_cast<std::int32_t>(outline.size());
    zone.FanDiameter = model.NewZoneOptions.DefFanDiameter;
    for (int n = 0; n < zone.NodeCount; ++n) {
        const auto [x, y] = outline[static_cast<std::size_t>(n)];
        model.ZoneNodes(z, n) = {static_cast<std::int32_t>(std::lround((x + kPlanMargin) * kPixelsPerMetre)),
                                 static_cast<std::int32_t>(std::lround((y + kPlanMargin) * kPixelsPerMetre))};
        model.Walls(z, n) = TWallRec{};
        model.Walls(z, n).Start = model.ZoneNodes(z, n);
    }
    // Area is measured only after every node has been placed.
    zone.FloorArea = Area(model, z);
    AllocateZoneProperties(model, z);
    return z;
}

// A rectangular zone drawn clockwise on the plan; walls 0..3 face north, east, south and west.  Its
// floor area is the rectangle's, as measured, not summed from its nodes.
int addRoom(HouseModel& model, const std::string& name, ZoneType type, double left, double top,
            int level = 1) {
    // The four points run clockwise from the top left, so walls 0..3 come out as North, East,
    // South and West.
    const int z = addOutlinedRoom(model, name, type,
                                  {{left, top},
                                   {left + kRoomWidth, top},
                                   {left + kRoomWidth, top + kRoomDepth},
                                   {left, top + kRoomDepth}},
                                  level);
    model.Zones(z).FloorArea = kRoomWidth * kRoomDepth;
    return z;
}

} // namespace

// A value outside the enumeration gives an empty string.
const char* manySidedName(ManySided kind) {
    switch (kind) {
    case ManySided::Apart:
        return "apart";
    case ManySided::Grid:
        return "grid";
    case ManySided::Round:
        return "round";
    }
    return "";
}

// Rooms are laid out ten to a row. Apart rooms sit at a 9 m column pitch and a 3.5 m row pitch,
// with widths growing 5 cm per room, so no two touch or match. Grid rooms are 3 m × 2.5 m at
// exactly that pitch, so neighbours share walls. Round rooms are 50-sided with radii growing 1 cm
// per room at a 3.5 m pitch.
void drawManySidedRooms(HouseModel& model, ManySided kind, int rooms) {
    constexpr int kSides = 50;
    constexpr int kApartCuts[4] = {13, 12, 13, 12};
    constexpr int kGridCuts[4] = {15, 10, 15, 10};
    for (int i = 0; i < rooms; ++i) {
        const int row = i / 10, column = i % 10;
        PlanOutline outline;
        switch (kind) {
        case ManySided::Apart:
            outline = cutRectangle(9.0 * column, 3.5 * row, 3.0 + 0.05 * i, 2.5, kApartCuts);
            break;
        case ManySided::Grid:
            outline = cutRectangle(3.0 * column, 2.5 * row, 3.0, 2.5, kGridCuts);
            break;
        case ManySided::Round:
            outline = roundRoom(1.5 + 3.5 * column, 1.5 + 3.5 * row, 1.2 + 0.01 * i, kSides);
            break;
        }
        addOutlinedRoom(model, "Room " + std::to_string(i + 1), Sleeping, outline);
    }
    // Adjacency is worked out after every room is drawn and before the openings are added; the
    // openings' positions read the walls' lengths.
    FindAdjZonesOrientationsLength(model, 1);
    // Openings small enough for the shortest wall (15 cm round a round room).
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const auto window = model.AddWindow(z, 0);
        if (!window) throw std::runtime_error(std::string(window.refusal));
        TWindowRec& w = model.WallWindows(z, 0, window.index);
        // Every zone gets a level 1 default window, shrunk to 0.1 m square and centred on wall 0.
        w = DefaultWindow(model, 1);
        w.Width = w.Height = 0.1;
        w.ElementArea = w.Width * w.Height;
        w.Position = model.Walls(z, 0).Length / 2.0;
        // The door just added is read back as door 1 because it is the only door on wall 2. Its
        // width is cut to 0.1 m, and its area is recomputed from that width.
        addDoor(model, z, 2, model.Walls(z, 2).Length / 2.0);
        TDoorRec& door = model.WallDoors(z, 2, 1);
        door.Width = 0.1;
        door.ElementArea = door.Width * door.Height;
    }
    // The eaves form one rectangle 0.6 m (12 pixels) outside the plan's bounding box, with corners
    // listed clockwise from the top left.
    const PlanLimits box = PlanLimit(model);
    const std::int32_t out = static_cast<std::int32_t>(std::lround(0.6 * kPixelsPerMetre));
    const TPlanPoint low = box.ZoneMin(0), high = box.ZoneMax(0);
    model.EavesDefined(1) = true;
    model.Eaves(1).Count = 4;
    const TPlanPoint corners[4] = {{low.X - out, low.Y - out},
                                   {high.X + out, low.Y - out},
                                   {high.X + out, high.Y + out},
                                   {low.X - out, high.Y + out}};
    // Each corner goes into both the eaves' points and the level's eaves nodes.
    for (int k = 0; k < 4; ++k) model.Eaves(1).Points(k) = model.EavesNodes(1, k) = corners[k];
}

// Defaults come from the material tables first; the fields set below then override them. The site,
// location and climate 21 are fixed here, and writeSpacesHouse changes the climate afterwards. The
// window and skylight libraries are read last, after RootDir names the scratch folder.
std::unique_ptr<HouseModel> newHouse(const fs::path& folder, MaterialTables& tables,
                                     const std::string& name) {
    auto model = std::make_unique<HouseModel>();
    model->RootDir = folder.string();
    SetDefaultValues(*model, tables);
    model->ShieldingFactor = model->DefaultShieldingFactor;
    // All four sides' three obstructions take the default shading.
    for (int side = 1; side <= 4; ++side)
        for (int k = 1; k <= 3; ++k)
            model->SiteObstructions(side)(k).Shading = model->DefaultObstructionShading;
    model->ProjectName = name;
    model->RunNumber = 1;
    model->SoftwareName = "VORT";
    model->SoftwareVersion = "4.1";
    model->Magnification = 1.0;
    model->LevelCount = 1;
    model->CurrentLevel = 1;
    model->LocationName = "MELBOURNE";
    model->Postcode = 3000;
    model->Latitude = -37.8;
    model->Longitude = 145.0;
    model->ClimateZone = 21;
    model->ClimateFileName = "climat21.TXT";
    // Wall batts R2.0 and ceiling batts R3.5 (records of the shipped insulation tables).
    TLevelDefaultRec& d = model->LevelDefaults(1);
    d.DefExtInsulation = 6;
    d.DefExtInsulated = true;
    d.DefCeilingInsulation = 4;
    ReadWindowLibrary(*model);
    ReadSkylightLibrary(*model);
    return model;
}

// The pass and the card writer, as the simulate command runs them.
void passAndWrite(HouseModel& model, MaterialTables& tables) {
    // The pass runs before the writer, as the comment above says, and each step throws or writes
    // on its own.
    prepareForRun(model);
    writeCards(model, tables);
}

// A true result from ScratchCalcs means the pass was cancelled, and this is turned into an
// exception. The view shows nothing, and stairwell deletions are always confirmed.
void prepareForRun(HouseModel& model) {
    SilentPlanView view;
    YesToStairwells question;
    if (ScratchCalcs(model, view, question))
        throw std::runtime_error("the pre-simulation pass was cancelled");
}

void writeCards(HouseModel& model, MaterialTables& tables) {
    EditorBuffers buffers;
    Scratch scratch(model, tables, buffers);
    // Today is replaced by a function that returns a fixed string, so the same model writes the
    // same card file on every run.
    scratch.Today = [] { return std::string("10/12/2026"); };
    WriteScratchFile(scratch);
}

// PROGRAM_FOLDER is supplied by the build.
fs::path programFolder() {
    return PROGRAM_FOLDER;
}

// The folder name ends in the process id, so runs in separate processes do not share a folder.
// Anything left there from before is removed. The climate number is padded to two digits; for
// example, 21 gives Data/Climate/climat21.TXT and Data/Occupant/OCCUP21.DAT. Any missing file
// throws from copyFromProgramFolder.
fs::path prepareFolder(const std::string& name, int climate) {
    const fs::path folder = fs::path("/tmp") / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "temperature");
    char climateFile[32], occupancyFile[32];
    std::snprintf(climateFile, sizeof climateFile, "Data/Climate/climat%02d.TXT", climate);
    std::snprintf(occupancyFile, sizeof occupancyFile, "Data/Occupant/OCCUP%02d.DAT", climate);
    for (const char* file : {"matdata.bin", "BESTFIT.DAT", "Data/tables.db",
                             "Data/WindowData/VORTwindows.VWG", "Data/WindowData/VORTskylights.VSG",
                             "Data/WindowData/VORTwindows.txt", "Data/WindowData/VORTskylights.txt"})
        copyFromProgramFolder(folder, file);
    copyFromProgramFolder(folder, climateFile);
    copyFromProgramFolder(folder, occupancyFile);
    return folder;
}

// The sample cards are written unchanged except for their paths.
void writeSampleCards(const fs::path& folder) {
    writeLines(folder / "SCRATCH", sampleLines(folder));
}

void writeRowHouse(const fs::path& folder, int rooms) {
    writeLines(folder / "SCRATCH", rowHouseCards(folder, rooms));
}

namespace {

// Rooms first..first + rooms - 1 of level `level`, drawn in two rows from (left, top), with a window
// on every outside wall, a door to the next room of the row and an outside door in the first room
// of each row.  The levels' walls are worked out first.
void addRows(HouseModel& m, int rooms, double left, double top, int level) {
    // Room names use their zone numbers, counting on from the zones already in the model. Each row
    // holds (rooms + 1) / 2 rooms, so 5 rooms make rows of 3 and 2. Columns 0, 3, 6 and so on are
    // living/kitchen zones and the rest are sleeping zones.
    const int first = m.ZoneCount + 1;
    const int perRow = (rooms + 1) / 2;
    for (int i = 0; i < rooms; ++i) {
        const int row = i / perRow, column = i % perRow;
        const ZoneType type = column % 3 == 0 ? LivingKitchen : Sleeping;
        addRoom(m, "Room " + std::to_string(first + i), type, left + column * kRoomWidth,
                top + row * kRoomDepth, level);
    }
    // Adjacency must be known before the openings are placed, because windows go only on walls
    // with no adjoining zone.
    FindAdjZonesOrientationsLength(m, level);
    for (int z = first; z <= m.ZoneCount; ++z) {
        for (int wall = North; wall <= West; ++wall) {
            if (m.Walls(z, wall).AdjZone != 0) continue;
            // North and south windows are 1.8 m wide; east and west ones are 1.2 m.
            addWindow(m, z, wall, wall == North || wall == South ? kWindowWidth : kSideWindowWidth);
        }
        // Doors between rooms go on east walls only, so each shared east–west wall gets exactly
        // one door. Walls shared between the two rows get none.
        if (m.Walls(z, East).AdjZone != 0) addDoor(m, z, East, kRoomDepth / 2);
        // The first room of each row gets an outside door 1 m along a wall. Row 0's first room
        // uses its north wall; row 1's first room faces row 0 on the north, so its door goes on
        // the south.
        if ((z - first) % perRow == 0) addDoor(m, z, m.Walls(z, North).AdjZone == 0 ? North : South, 1.0);
    }
}

// Lists every one of `zones` in each one's shared list of its floor or its ceiling, so that they
// stand over one under-floor space or under one roof space.
void shareSpace(HouseModel& m, const std::vector<int>& zones, bool floor) {
    // Each list is cleared, then holds the zone itself in slot 1 and the other zones in the order
    // given. For example, {1, 2, 3} gives zone 2 the list 2, 1, 3, and a single zone lists only
    // itself.
    for (int z : zones) {
        SharedZoneList& list = floor ? m.ZoneExtFloors(z).SharedZones : m.ZoneCeilings(z).SharedZones;
        list = SharedZoneList{};
        list(1) = z;
        int slot = 1;
        for (int other : zones)
            if (other != z) list(++slot) = other;
    }
}

// A skylight of the level's default kind, width by height mm, in zone z's ceiling.
void addSkylight(HouseModel& m, int z, double width, double height) {
    // Unlike addWindow, the defaults come from the zone's own level. The record is cleared before
    // it is filled, and the width and height are stored as given.
    const TLevelDefaultRec& d = m.LevelDefaults(m.Zones(z).Level);
    const auto added = m.AddSkylight(z);
    if (!added) throw std::runtime_error(std::string(added.refusal));
    TSkylightRec& sky = m.ZoneSkylights(z, added.index);
    sky = TSkylightRec{};
    sky.SkyProduct = d.DefSkyProduct;
    sky.SkyFrame = d.DefSkyFrame;
    sky.Furnishing = d.DefSkyFurnishing;
    sky.ProductCode = d.DefSkyCode;
    sky.WindowCode = d.DefSkyWindowCode;
    sky.Slope = d.DefSkySlope;
    sky.ShaftLength = d.DefShaftLength;
    sky.Width = width;
    sky.Height = height;
}

// Every zone's floor suspended over one under-floor space 600 mm high, of `ventilation` (open or
// enclosed, its vents of the second size).
void suspendFloors(HouseModel& m, const std::vector<int>& zones, int material, int ventilation) {
    for (int z : zones) {
        TExtFloorRec& floor = m.ZoneExtFloors(z);
        floor.Material = material;
        floor.FloorVentilation = ventilation;
        floor.FloorVentArea = 1;
        floor.UnderFloorHeight = 600.0;
    }
    shareSpace(m, zones, true);
}

// Every zone's roof and the roof space over its ceiling.
void coverRooms(HouseModel& m, const std::vector<int>& zones, int material, int insulation, int gapCode,
                int ventilation, int ceilingInsulation) {
    // Every zone gets roof shape 1, and the ventilation code goes into the ceiling's RoofSpace
    // field, not the roof's.
    for (int z : zones) {
        TRoofRec& roof = m.ZoneRoofs(z);
        roof.Material = material;
        roof.Insulation = insulation;
        roof.RoofGapCode = gapCode;
        roof.RoofShape = 1;
        m.ZoneCeilings(z).RoofSpace = ventilation;
        m.ZoneCeilings(z).Insulation = ceilingInsulation;
    }
    shareSpace(m, zones, false);
}

// The climate of the houses over and under spaces, by their number.
int spacesClimate(int house) {
    // Defined only for houses 1 to 3: house 1 gets climate 28, house 2 gets 21 and house 3 gets
    // 20.
    constexpr int kClimates[] = {28, 21, 20};
    return kClimates[house - 1];
}

} // namespace

// The database alias points at the scratch folder's Data copy, so prepareFolder must already have
// run. The tables are opened before the model is made, because the defaults read them, and closed
// after the cards are written.
void writeModellerHouse(const fs::path& folder, int rooms) {
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    auto model = newHouse(folder, tables, "House" + std::to_string(rooms));
    addRows(*model, rooms, 0.0, 0.0, 1);
    passAndWrite(*model, tables);
    CloseMaterialTables(tables);
}

void writeSpacesHouse(const fs::path& folder, int house) {
    constexpr int kTimberFloor = 2, kParticleboardFloor = 3; // records of ExtFloormaterial.DB
    constexpr int kTiledRoof = 1, kMetalDeckRoof = 3;        // records of Roofmaterial.DB
    constexpr int kNoRoofInsulation = 1, kReflectiveSarking = 2;
    constexpr int kNoCeilingInsulation = 1, kCeilingBatts = 4;
    constexpr int kDarkLining = 1, kFoilLining = 2;
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    auto model = newHouse(folder, tables, "Spaces" + std::to_string(house));
    HouseModel& m = *model;
    m.ClimateZone = spacesClimate(house);
    char climateFile[16];
    // The climate file name follows the climate number, so house 1 uses climat28.TXT. That is the
    // file prepareFolder copied, because the table passes the same spacesClimate value as the
    // climate.
    std::snprintf(climateFile, sizeof climateFile, "climat%02d.TXT", m.ClimateZone);
    m.ClimateFileName = climateFile;
    if (house == 1) {
        // Six rooms over one enclosed under-floor space, under one foil-lined roof space over batts: a
        // raked ceiling in room 2, a skylight in room 5.
        addRows(m, 6, 0.0, 0.0, 1);
        suspendFloors(m, {1, 2, 3, 4, 5, 6}, kTimberFloor, kEnclosedFloor);
        coverRooms(m, {1, 2, 3, 4, 5, 6}, kTiledRoof, kReflectiveSarking, kFoilLining, 0, kCeilingBatts);
        m.ZoneCeilings(2).Slope = 15.0;
        addSkylight(m, 5, 900.0, 900.0);
    } else if (house == 2) {
        // Six rooms over one open under-floor space, under one ventilated roof space of bare metal over
        // bare ceilings: a skylight in room 1, a raked ceiling in room 4.
        addRows(m, 6, 0.0, 0.0, 1);
        suspendFloors(m, {1, 2, 3, 4, 5, 6}, kParticleboardFloor, kOpenFloor);
        coverRooms(m, {1, 2, 3, 4, 5, 6}, kMetalDeckRoof, kNoRoofInsulation, kDarkLining, 1,
                   kNoCeilingInsulation);
        addSkylight(m, 1, 1200.0, 1200.0);
        m.ZoneCeilings(4).Slope = 25.0;
    } else {
        // Four rooms over one enclosed under-floor space; two rooms upstairs, one over room 1 and one
        // half over room 2 and half over outside air, under a roof space of their own with a raked
        // ceiling; the rooms below that no room covers under another.
        addRows(m, 4, 0.0, 0.0, 1);
        // Room 5 sits exactly over room 1. Room 6 spans x 7.5–12.5 m, while room 2 spans 5–10 m,
        // so half of room 6 is over room 2 and half is over outside air.
        addRoom(m, "Room 5", LivingKitchen, 0.0, 0.0, 2);
        addRoom(m, "Room 6", Sleeping, 1.5 * kRoomWidth, 0.0, 2);
        // The two upper rooms do not touch, so every one of their walls is an outside wall and
        // gets a 1.2 m window.
        FindAdjZonesOrientationsLength(m, 2);
        for (int z = 5; z <= 6; ++z)
            for (int wall = North; wall <= West; ++wall) addWindow(m, z, wall, kSideWindowWidth);
        suspendFloors(m, {1, 2, 3, 4}, kTimberFloor, kEnclosedFloor);
        // Room 1 is left out because room 5 covers it; rooms 5 and 6 share a roof space of their
        // own.
        coverRooms(m, {2, 3, 4}, kTiledRoof, kNoRoofInsulation, kDarkLining, 0, kCeilingBatts);
        coverRooms(m, {5, 6}, kMetalDeckRoof, kReflectiveSarking, kFoilLining, 0, kCeilingBatts);
        m.ZoneCeilings(6).Slope = 20.0;
    }
    passAndWrite(m, tables);
    CloseMaterialTables(tables);
}

// The saved house is read from the program folder's "house" directory, and its cards are written
// into `folder`.
void writeHouseFile(const fs::path& folder, const std::string& houseFile) {
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    const std::unique_ptr<HouseModel> model = readHouseFile(folder, tables, houseFile);
    passAndWrite(*model, tables);
    CloseMaterialTables(tables);
}

namespace {

// The two-storey sample house as `alter` leaves it, with a building 7 m high 4 m north of it along its
// whole north side (the plan's top is north: north angle 0), written through the pass and the writer.
void writeTwoStoreyUnderBuilding(const fs::path& folder, const std::function<void(HouseModel&)>& alter) {
    // `alter` changes the model before the building is put on side 1's first obstruction, and both
    // happen before the pass. Every shading value of the building is set to 100.
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    const std::unique_ptr<HouseModel> model = readHouseFile(folder, tables, "Sample two storey_1.VOR");
    HouseModel& m = *model;
    alter(m);
    TObstructionRec& building = m.SiteObstructions(1)(1);
    building.D = 4.0;
    building.L1 = -20.0;
    building.L2 = 60.0;
    building.H = 7.0;
    building.Shading.fill(100);
    passAndWrite(m, tables);
    CloseMaterialTables(tables);
}

} // namespace

// The ground storey is set to 3 m in two places: level 1's defaults in mm (3000) and every level-1
// wall's heights in metres. The int parameter is unused and is there only to match the houses
// table's signature.
void writeShadedTwoStorey(const fs::path& folder, int) {
    writeTwoStoreyUnderBuilding(folder, [](HouseModel& m) {
        constexpr double kGroundStorey = 3.0; // m
        m.LevelDefaults(1).DefExtHeight = m.LevelDefaults(1).DefPartHeight = kGroundStorey * 1000.0;
        for (int z = 1; z <= m.ZoneCount; ++z) {
            if (m.Zones(z).Level != 1) continue;
            for (int w = 0; w < m.Zones(z).NodeCount; ++w)
                m.Walls(z, w).ExtHeight = m.Walls(z, w).PartHeight = kGroundStorey;
        }
    });
}

void writeWingTwoStorey(const fs::path& folder, int) {
    writeTwoStoreyUnderBuilding(folder, [](HouseModel& m) {
        // The kitchen (zone 2) is the ground-floor room whose east wall (wall 1) ends the house under
        // the east end of the upper storey; its two east corners move 3 m east.
        constexpr int kKitchen = 2, kEastWall = 1;
        constexpr double kWing = 3.0;     // m
        constexpr double kWingWall = 3.6; // m
        // The shift is rounded to whole pixels at the model's own scale; at 20 pixels per metre,
        // for example, it is 60.
        const int shift = static_cast<int>(std::lround(kWing * PixelsPerMetre(m)));
        for (int node : {1, 2}) {
            m.ZoneNodes(kKitchen, node).X += shift;
            // Each moved corner is also copied into the wall that starts there, so the wall
            // follows its node.
            m.Walls(kKitchen, node).Start = m.ZoneNodes(kKitchen, node);
        }
        m.Walls(kKitchen, kEastWall).ExtHeight = kWingWall;
    });
}

void writeRaisedLivingTwoStorey(const fs::path& folder, int) {
    writeTwoStoreyUnderBuilding(folder, [](HouseModel& m) {
        // Living (zone 1) on a suspended timber floor over an enclosed under-floor space of its own,
        // 0.6 m high; the Kitchen (zone 2) stays on the slab.
        constexpr int kLiving = 1, kTimberFloor = 2; // zone; record of ExtFloormaterial.DB
        // Only one zone is passed, so its shared floor list holds only itself.
        suspendFloors(m, {kLiving}, kTimberFloor, kEnclosedFloor);
    });
}

// Defaults are set before the file is read, so values the file holds override them. RootDir is set
// after reading, so it names `folder` whatever the file left there. The libraries are read after
// that.
std::unique_ptr<HouseModel> readHouseFile(const fs::path& folder, MaterialTables& tables,
                                          const std::string& houseFile) {
    auto model = std::make_unique<HouseModel>();
    SetDefaultValues(*model, tables);
    ReadHouseFile(*model, programFolder() / "house" / houseFile);
    model->RootDir = folder.string();
    ReadWindowLibrary(*model);
    ReadSkylightLibrary(*model);
    return model;
}

// Each call starts from a new engine state whose console output goes into a string. The zone
// results are read whatever status the engine returns.
HouseYear simulateYear(const fs::path& folder) {
    auto state = std::make_unique<engine::EngineState>();
    std::ostringstream console;
    state->workdir = folder;
    state->console = &console;
    HouseYear year;
    year.status = engine::runEngine(*state);
    year.console = console.str();
    year.zones = yearOf(*state);
    return year;
}

std::vector<ZoneYear> yearOf(const engine::EngineState& s) {
    std::vector<ZoneYear> zones;
    // The divisor is the number of time steps in the run: 24 × steps per hour × days, with the day
    // count raised to at least 1. One step an hour over 365 days gives 8760.
    const int hours = 24 * s.time.nstphr * std::max(s.writer.ndayrun, 1);
    for (int z = 1; z <= s.zones.nzones; ++z) {
        ZoneYear y;
        y.heating = s.en1.ehrun(z);
        y.sensibleCooling = s.en1.ecsrun(z);
        y.latentCooling = s.en1.eclrun(z);
        // The temperature sum is read at z + 1, one slot past the zone number.
        y.meanTemperature = s.writer.tsumrun(z + 1) / hours;
        zones.push_back(y);
    }
    return zones;
}

// Each line holds a house name, a zone and four numbers; lines that do not parse or name another
// house are skipped. A value passes if |got − want| ≤ relative × |want| + 1e-9. With relative 1e-6
// and an expected 1000, up to 0.001 passes. Returns an empty string when every value passes and
// the zone counts agree.
std::string compareWithFigures(const fs::path& figures, const std::string& house,
                               const std::vector<ZoneYear>& zones, double relative) {
    constexpr double kNearZero = 1e-9; // MJ or K
    std::ifstream in(figures);
    if (!in) return "cannot read " + figures.string() + "\n";
    std::ostringstream differences;
    std::size_t seen = 0;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        std::string name;
        int zone = 0;
        ZoneYear want;
        if (!(fields >> name >> zone >> want.heating >> want.sensibleCooling >> want.latentCooling >>
              want.meanTemperature) ||
            name != house)
            continue;
        // Every matching line counts, including ones whose zone is out of range, so a zone listed
        // twice counts twice in the check below.
        ++seen;
        if (zone < 1 || zone > static_cast<int>(zones.size())) {
            differences << house << " zone " << zone << ": the run has " << zones.size() << " zones\n";
            continue;
        }
        const ZoneYear& got = zones[static_cast<std::size_t>(zone - 1)];
        const std::pair<const char*, std::pair<double, double>> values[] = {
            {"heating", {got.heating, want.heating}},
            {"sensible cooling", {got.sensibleCooling, want.sensibleCooling}},
            {"latent cooling", {got.latentCooling, want.latentCooling}},
            {"mean temperature", {got.meanTemperature, want.meanTemperature}}};
        for (const auto& [what, pair] : values) {
            const auto [g, w] = pair;
            if (std::fabs(g - w) <= relative * std::fabs(w) + kNearZero) continue;
            // When the expected value is zero, the printed relative figure is the value got
            // itself, so nothing is divided by zero.
            differences << line("%s zone %d %s: %.17g, expected %.17g (relative %.3g)\n", house.c_str(), zone,
                                what, g, w, w != 0.0 ? (g - w) / w : g);
        }
    }
    if (seen == 0)
        differences << house << ": no figures in " << figures.string() << "\n";
    else if (seen != zones.size())
        differences << house << ": " << seen << " zones in the figures, " << zones.size() << " in the run\n";
    return differences.str();
}

// Writes the fields in the order compareWithFigures reads them. %.17g keeps enough digits for a
// double to read back unchanged.
std::string figureLine(const std::string& house, int zone, const ZoneYear& y) {
    return line("%s %d %.17g %.17g %.17g %.17g", house.c_str(), zone, y.heating, y.sensibleCooling,
                y.latentCooling, y.meanTemperature);
}

// The list is built once, on the first call. Each entry gives a name, the climate prepareFolder
// copies, a writer, and the int passed to that writer (rooms for the row and modeller houses, the
// house number for the spaces houses, unused otherwise). Each modeller house's climate, 21,
// matches newHouse's climate file.
const std::vector<BenchmarkHouse>& benchmarkHouses() {
    static const std::vector<BenchmarkHouse> houses = {
        {"sample", kSampleClimate, [](const fs::path& f, int) { writeSampleCards(f); }, 0, true},
        {"single-level", 62, [](const fs::path& f, int) { writeHouseFile(f, "Sample single level_1.VOR"); },
         0, true},
        {"two-storey", 20, [](const fs::path& f, int) { writeHouseFile(f, "Sample two storey_1.VOR"); }, 0,
         true},
        {"two-storey-shaded", 20, writeShadedTwoStorey, 0, true},
        {"two-storey-wing", 20, writeWingTwoStorey, 0, true},
        {"two-storey-raised", 20, writeRaisedLivingTwoStorey, 0, true},
        {"row1", kSampleClimate, writeRowHouse, 1, true},
        {"row10", kSampleClimate, writeRowHouse, 10, true},
        {"row30", kSampleClimate, writeRowHouse, 30, false},
        {"modeller5", 21, writeModellerHouse, 5, true},
        {"modeller10", 21, writeModellerHouse, 10, true},
        {"modeller30", 21, writeModellerHouse, 30, false},
        {"spaces-enclosed", spacesClimate(1), writeSpacesHouse, 1, true},
        {"spaces-open", spacesClimate(2), writeSpacesHouse, 2, true},
        {"spaces-upper", spacesClimate(3), writeSpacesHouse, 3, true},
    };
    return houses;
}

} // namespace bench_houses
