/*
 * Writes the engine's project data cards (data type 1) from the HouseModel held in a Scratch, and
 * builds the numbered lists those cards carry. WriteProjectData runs the steps in a fixed order.
 * PrepareProjectData first sets the wind speed factor. Each writer then fills its list from the
 * model (wind pressure sets, curtains, blinds, horizontal, vertical and screen schemes) just
 * before it prints one numbered card per entry. Several builders write back into the model: each
 * wall's CpSetIndex, the wall and window fins, and the wall and window obstructions. A
 * ScratchError stops the run when a list outgrows three-column entry numbers, a path is too long
 * for the engine, or a name cannot serve as a file name.
 */
#include "modeller/engine_input/project_cards.h"

#include "modeller/model/file_names.h"
#include "modeller/model/plan_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace pelmora {

namespace {

// Texts of data type 1.
constexpr std::string_view kCommentLine =
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"; // 78 letters
// Fixed values under the column heads printed in WriteNumericsAndCpCards; the blanks place each
// value in its column, so the spacing is part of the card.
constexpr std::string_view kNumericsCard =
    " 1 12        100     100 0.00100 0.01000    0.20       5     100 0.10000     100 0.00100    0.20";
constexpr std::string_view kRunControlCard = " 1 23       10     0 -99.0    40";
constexpr std::string_view kOpeningControlCard = " 1 26        3   2.5";
constexpr std::string_view kRunCardSwitches = "0020000000";
constexpr std::string_view kCurtainNone = "None";
constexpr std::string_view kBlindNone = "No Shading";
constexpr std::string_view kZeroField = "  0.00";
constexpr std::string_view kOneField = "  1.00";
constexpr int kPathWidth = 120; // characters of a file name field on the engine's cards

constexpr double kDegree = std::numbers::pi / 180.0; // rad per degree
constexpr double kSmallFin = 0.03;                   // m: shorter fins and offsets count as none

// Joins `times` copies of the piece; zero or a negative count gives an empty string. For example,
// Repeat(kZeroField, 3) gives three six-character zero fields.
std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A file name on a card: the engine reads 120 characters of it, so a longer one would name another
// file.
std::string PathText(const std::string& path, std::string_view what) {
    // A path of exactly 120 characters still passes; only 121 and more throw.
    if (path.size() > static_cast<std::size_t>(kPathWidth)) {
        throw ScratchError("the " + std::string(what) + " \"" + path + "\" is longer than the " +
                           std::to_string(kPathWidth) +
                           " characters the engine reads; move the program folder to a shorter path or "
                           "shorten the project name");
    }
    return path;
}

// A name of the house that becomes a file name in a folder of the program folder; one that would
// leave the folder would make the engine read or write a file outside the program folder.
const std::string& FileNameText(const std::string& name, std::string_view what, std::string_view file) {
    // FileNameFault gives an empty text for a usable name and a reason otherwise, and that reason
    // ends the message. On success the argument itself is returned by reference, so the caller's
    // string must outlive the use.
    const std::string fault = FileNameFault(name);
    if (fault.empty()) return name;
    throw ScratchError("the " + std::string(what) + " \"" + name + "\" cannot name the " + std::string(file) +
                       ": " + fault);
}

// Joins with exactly one slash: an empty root gives the relative part alone, and a root already
// ending in '/' gets no second one. For example, "root" and "Data/x" give "root/Data/x".
std::string InFolder(const std::string& root, std::string_view relative) {
    if (root.empty() || root.back() == '/') return root + std::string(relative);
    return root + "/" + std::string(relative);
}

// Zones are numbered from 1 and a zone's walls from 0, one wall per plan node, so each call gets a
// zone number and a node index.
template <class Visit> void ForEachWall(const HouseModel& model, Visit visit) {
    for (int z = 1; z <= model.ZoneCount; ++z)
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) visit(z, w);
}

// AdjZone 0 means no zone lies on the wall's other side, so only outside walls are visited.
template <class Visit> void ForEachExternalWall(const HouseModel& model, Visit visit) {
    ForEachWall(model, [&](int z, int w) {
        if (model.Walls(z, w).AdjZone == 0) visit(z, w);
    });
}

// Windows are numbered from 1 within their wall, and walls with a zone behind them are scanned
// too.
template <class Visit> void ForEachWindow(const HouseModel& model, Visit visit) {
    ForEachWall(model, [&](int z, int w) {
        for (int n = 1; n <= model.Walls(z, w).WindowCount; ++n) visit(z, w, n);
    });
}

template <class Visit> void ForEachSkylight(const HouseModel& model, Visit visit) {
    for (int z = 1; z <= model.ZoneCount; ++z)
        for (int s = 1; s <= model.Zones(z).SkylightCount; ++s) visit(z, s);
}

// Element texts like this name the window in error messages and card descriptions.
std::string WindowElement(const HouseModel& model, int zone, int wall, int window) {
    return WallText(model, zone, wall) + ", window " + std::to_string(window);
}

std::string SkylightElement(const HouseModel& model, int zone, int skylight) {
    return ZoneText(model, zone) + ", skylight " + std::to_string(skylight);
}

void SmallFinRule(double& depth, double& offset) {
    if (std::fabs(offset) < kSmallFin) offset = 0.0;
    if (std::fabs(depth) < kSmallFin) {
        depth = 0.0;
        offset = 0.0;
    }
}

// A single step each way: the difference of two angles that each lie in [0, 360) lands in [0,
// 360). For example, -90 gives 270 and 10 stays 10.
double FoldDegrees(double d) {
    if (d >= 360.0) d -= 360.0;
    if (d < 0.0) d += 360.0;
    return d;
}

// The fin that wall `other` (of length `length`) makes at a corner, d degrees round from this wall.
void CornerFin(double d, double length, double& depth, double& offset) {
    // The other wall's length is split along and across this wall. For d 90, phi is 90°, so depth
    // equals the length and the offset is almost 0 (then cut to 0). For d 135 and length 2, phi is
    // 45°, giving depth 1.41 and offset -1.41. A d near 0 gives a depth under kSmallFin, so there
    // is no fin.
    const double phi = (180.0 - d) * kDegree;
    depth = std::fabs(std::sin(phi) * length);
    offset = -std::cos(phi) * length;
    SmallFinRule(depth, offset);
}

// ---- The lines of data type 1 ------------------------------------------------------------------

void WriteRunAndFileCards(Scratch& s) {
    const HouseModel& m = s.model;
    s.Card("C  Data type 1: Project data");
    s.Card("C");
    const std::string today = s.Today();
    // Keeps at most the first 10 characters of the date text; a shorter text is used whole.
    const std::string date = today.substr(0, std::min<std::size_t>(today.size(), 10));
    // Fixed runs of blanks place the date and the switch digits in their columns of the run card.
    s.Card(" 1  1" + std::string(39, ' ') + date + std::string(13, ' ') + "0000" +
           std::string(kRunCardSwitches));
    // The name is checked before it is joined into a path, so a name that would leave the climate
    // folder stops the run before any path is written.
    const std::string& climate = FileNameText(m.ClimateFileName, "climate file name", "climate file");
    s.Card(" 1  2   " + PathText(InFolder(m.RootDir, "Data/Climate/" + climate), "climate file"));
    s.Card(SiteCardText(s));
    s.Card(" 1  4  1" +
           PathText(InFolder(m.RootDir, "data/windowdata/VORTwindows.VWG"), "window glazing library"));
    s.Card(" 1  6  1" +
           PathText(InFolder(m.RootDir, "data/windowdata/VORTskylights.VSG"), "skylight glazing library"));
    s.Card(" 1  7   output.txt");
    // The project name becomes part of the hourly temperature file name, together with the run
    // number, so it gets the same file name check.
    const std::string& project = FileNameText(m.ProjectName, "project name", "hourly temperature file");
    s.Card(" 1  9   " + PathText(InFolder(m.RootDir, std::string(kTemperatureFolder) + "/" +
                                                         HourlyTemperatureFileName(project, m.RunNumber)),
                                 "hourly temperature file"));
    s.Card(" 1 10   energy.txt");
    s.Card(" 1 11   airflow.txt");
    s.Card(std::string(kCommentLine));
}

// The cards of a list carry the entry's number in three columns, and the engine's tables hold 999.
void RequireListFits(const NumberedList& list, std::string_view what, std::string_view change) {
    // An entry number must fit three card columns, so 999 entries pass and 1000 throw, with the
    // given advice appended.
    constexpr int kMostEntries = 999;
    if (list.Count() <= kMostEntries) return;
    throw ScratchError("The house needs " + std::to_string(list.Count()) + " different " + std::string(what) +
                       ", and the simulation engine holds at most " + std::to_string(kMostEntries) + ". " +
                       std::string(change));
}

void WriteNumericsAndCpCards(Scratch& s) {
    s.Card("C Basic data for ventilation modelling and numerics");
    s.Card(
        "C         MaxItV  MaxIVI   ConvV  ConvVI    UrfV  RungeK  MaxItT   ConvT  MaxItG   ConvG    UrfT");
    s.Card(std::string(kNumericsCard));
    s.Card("C Cp data");
    // The sets are built here, right before the size check and the cards, and each wall's
    // CpSetIndex is set to its entry number.
    BuildCpSets(s);
    RequireListFits(s.CpSets, "sets of wind pressure coefficients (one for each way its outside walls face)",
                    "Let more outside walls face the same way.");
    // Each card carries the set number in three columns followed by the eight printed
    // coefficients, which are the entry's key.
    for (int n = 1; n <= s.CpSets.Count(); ++n)
        s.Card(CardText("pressure coefficient set " + std::to_string(n), " 1 13")
                   .integer(n, 3)
                   .text(s.CpSets[n].key));
    s.Card("C Shielding factor");
    // The shielding factor is printed four wide with two decimals, for example 0.74 as "0.74".
    s.Card(CardText("the shielding factor", " 1 14     ").real(s.model.ShieldingFactor, 4, 2));
    s.Card(std::string(kCommentLine));
}

void WriteGroundCards(Scratch& s) {
    s.Card("C Ground model data");
    s.Card("C Ground refl, sog area, perim, wall thick, conductance, diffusivity, edge insul, cond fl area");
    // The three totals must be computed before the card reads them; each is printed six wide with
    // no decimals.
    GroundModelTotals(s);
    s.Card(CardText("the ground model", " 1 15      0.2")
               .real(s.SlabArea, 6, 0)
               .real(s.SlabPerimeter, 6, 0)
               .text("   0.2   1.5   4.6  0.00")
               .real(s.ConditionedFloorArea, 6, 0));
}

void WriteCurtainAndBlindCards(Scratch& s) {
    s.Card("C Curtain data for windows, maximum 20");
    s.Card("C       AddedR Trans   Abs");
    // Entry 1 is always the "None" curtain, given by Reset, so materials found on windows and
    // skylights follow from number 2.
    BuildCurtains(s);
    for (int i = 1; i <= s.Curtains.Count(); ++i) {
        // A comment card with the entry's name comes before each numbered curtain card, so the
        // deck shows which material each number stands for.
        s.Card("C " + s.Curtains[i].key);
        s.Card(CardText("curtain " + s.Curtains[i].key, " 1 16").integer(i, 3).text(s.Curtains[i].text));
    }
    s.Card("C Curtain data for roof windows (AddedR, Trans, Abs). 20 maximum");
    s.Card("C 17 Not used");
    s.Card("C Outdoor blinds shading factor for windows. 999 maximum");
    // Only windows give blinds; entry 1 is "No Shading" with factor 0.00.
    BuildBlinds(s);
    for (int i = 1; i <= s.Blinds.Count(); ++i) {
        s.Card("C " + s.Blinds[i].key);
        s.Card(CardText("outdoor blind " + s.Blinds[i].key, " 1 18").integer(i, 3).text(s.Blinds[i].text));
    }
    s.Card("C Outdoor blinds shading factor for skylights and roof windows. 999 maximum");
    s.Card("C 19 Not used");
}

// Prints entries 1 to Count in order: the header, the entry number in three columns, then the key,
// which for scheme lists is the whole field text.
void WriteSchemeCards(Scratch& s, const NumberedList& list, std::string_view header, std::string_view what) {
    for (int i = 1; i <= list.Count(); ++i)
        s.Card(CardText(std::string(what) + " " + std::to_string(i), std::string(header))
                   .integer(i, 3)
                   .text(list[i].key));
}

void WriteShadingCards(Scratch& s) {
    s.Card("C Horizontal shading schemes. 999 maximum");
    s.Card("C Scheme no., eave proj., eave offset, pergola proj, pergola offset, pergola shading factors");
    s.Card("C        EaveP EaveO PergP PergO");
    // Each scheme list is built and checked before its cards are printed, so a list that is too
    // long throws before any of its scheme cards are written.
    BuildHorizontalSchemes(s);
    RequireListFits(
        s.HorizontalSchemes,
        "horizontal shading schemes (the eaves, pergolas and monthly shading over its windows and "
        "walls)",
        "Give more windows and walls the same eaves and shading.");
    WriteSchemeCards(s, s.HorizontalSchemes, " 1 20", "horizontal shading scheme");
    s.Card("C Vertical shading schemes. 999 maximum");
    s.Card("C Left proj., left offset, right proj., right offset");
    s.Card("C        LeftP LeftORightPRightO");
    BuildVerticalSchemes(s);
    RequireListFits(s.VerticalSchemes, "vertical shading schemes (the fins beside its windows and walls)",
                    "Give more windows and walls the same fins.");
    WriteSchemeCards(s, s.VerticalSchemes, " 1 21", "vertical shading scheme");
    // Screens are built and checked before their heading cards, so an obstruction error stops the
    // run before any screen card.
    BuildScreens(s);
    RequireListFits(s.Screens, "screen schemes (the obstructions in front of its windows and walls)",
                    "Give more windows and walls the same obstructions.");
    s.Card("C Screen schemes. 1-999 maximum");
    s.Card("C Scheme no., screen height, width, dist, offset horiz, offset vert, shading factors");
    s.Card("C       Height Width  Dist  OffH  OffV");
    WriteSchemeCards(s, s.Screens, " 1 22", "screen scheme");
}

void WriteRunControlCards(Scratch& s) {
    s.Card("C  Number of repeats of day 1, repeat flag, starting temp, grid size for shade calcs");
    // Fixed run control values under the heading above; the spacing is the card layout.
    s.Card(std::string(kRunControlCard));
    s.Card("C  Stickiness period for controlled openings, Cooling thermostat leeway,");
    s.Card(std::string(kOpeningControlCard));
    s.Card(std::string(kCommentLine));
    // The last card opens the heading of data type 2.
    s.Card("C  Data type 2: Construction data");
}

void PrepareProjectData(Scratch& s) {
    HouseModel& m = s.model;
    // Wind speed at the building's height against the 10 m of the climate file, by shielding class.
    struct Shielding {
        double factor, a, b;
    };
    // Rows are ordered by falling factor. The loop below keeps the last row whose factor is not
    // below the house's factor (within 0.0001). For example, 0.74 gives a 0.85 and b 0.20, and 0.6
    // gives the same row, because 0.57 is below it.
    constexpr std::array<Shielding, 4> kShielding{
        {{0.88, 1.00, 0.15}, {0.74, 0.85, 0.20}, {0.57, 0.67, 0.25}, {0.31, 0.47, 0.35}}};
    double a = 0.0;
    double b = 0.0;
    for (const Shielding& k : kShielding) {
        if (m.ShieldingFactor - k.factor < 0.0001) {
            a = k.a;
            b = k.b;
        }
    }
    // The building's height: the top of its tallest storey as drawn, above the ground.
    const double height = FloorHeightsOf(s).BuildingHeight(); // m
    // Power law from the climate file's 10 m to the building height. For example, a 0.85, b 0.20
    // and height 6 m give 0.85 × 0.6^0.2 ≈ 0.77.
    s.WindSpeedFactor = a * std::pow(height / 10.0, b);
    // The printed text is stored next to the number, six wide with two decimals; the description
    // names the value if it cannot be printed.
    s.WindSpeedFactorText = RealField(s.WindSpeedFactor, 6, 2, "the wind speed factor");
}

// Appends twelve monthly fields, January first; a null pointer means 100 percent in every month.
// The text's own element name is passed on for messages.
std::string FactorsText(CardText& text, const MonthlyPercent* percent) {
    for (int month = 1; month <= 12; ++month)
        text.text(MonthlyShadingField(percent ? (*percent)(month) : 100, month, text.element()));
    return text.str();
}

} // namespace

// The meridian is 15 degrees per hour of time zone, so the three results stand for 9.5, 8 and 10
// hours. Any postcode outside the two named ranges, including 0 or a negative one, gives 150.
double StandardMeridian(int postcode) {
    if ((postcode >= 5000 && postcode <= 5999) || (postcode >= 800 && postcode <= 899)) return 142.5;
    if (postcode >= 6000 && postcode <= 6999) return 120.0;
    return 150.0;
}

// Latitude, longitude and the postcode's standard meridian, each six wide with one decimal.
std::string SiteCardText(const Scratch& scratch) {
    const HouseModel& m = scratch.model;
    return CardText("the site", " 1  3   ")
        .real(m.Latitude, 6, 1)
        .real(m.Longitude, 6, 1)
        .real(StandardMeridian(m.Postcode), 6, 1)
        .str();
}

// Gives a wall's pressure coefficient for a wind `angle` degrees (0 to 180) off its normal. g is
// the log of the ratio of the wall's own plan extent to the other one, so both extents must be
// positive. For angle 0 and equal extents, g is 0 and the result is ln(1.248 + 0.769 + 0.717) ≈
// 1.006. For angle 180, it is ln(0.545) ≈ -0.61.
double WindPressureCoefficient(double angle, double ownSide, double adjacentSide) {
    const double g = std::log(ownSide / adjacentSide);
    const double t = angle * kDegree;
    const double sinHalf = std::sin(t / 2.0);
    const double cosHalf = std::cos(t / 2.0);
    const double sinT = std::sin(t);
    const double sin2gt = std::sin(2.0 * g * t);
    return std::log(1.248 - 0.703 * sinHalf - 1.175 * sinT * sinT + 0.131 * sin2gt * sin2gt * sin2gt +
                    0.769 * cosHalf + 0.07 * g * g * sinHalf * sinHalf + 0.717 * cosHalf * cosHalf);
}

// Measures the plan extent over the start nodes of all outside walls. Then, for each outside wall,
// it prints eight coefficients as one set's text and stores the entry number that Add returns in
// the wall's CpSetIndex.
void BuildCpSets(Scratch& s) {
    HouseModel& m = s.model;
    s.CpSets.Reset();
    // The limits start at opposite extremes, so the first node sets both its minimum and its
    // maximum.
    double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
    double minY = minX, maxY = maxX;
    ForEachExternalWall(m, [&](int z, int w) {
        const TPlanPoint p = m.ZoneNodes(z, w);
        minX = std::min<double>(minX, p.X);
        maxX = std::max<double>(maxX, p.X);
        minY = std::min<double>(minY, p.Y);
        maxY = std::max<double>(maxY, p.Y);
    });
    const double extentX = maxX - minX; // px; only the ratio of the two extents counts
    const double extentY = maxY - minY; // px
    ForEachExternalWall(m, [&](int z, int w) {
        TWallRec& wall = m.Walls(z, w);
        const double pa = wall.PlanAzimuth;
        // A plan azimuth within 45° of 0 or 180 means the wall runs along the plan's X axis, so
        // its own side is the X extent and the adjacent side the Y extent.
        const bool alongX = pa < 45.0 || pa > 315.0 || (pa > 135.0 && pa < 225.0);
        const double own = alongX ? extentX : extentY;
        const double adjacent = alongX ? extentY : extentX;
        CardText text("the pressure coefficients of " + WallText(m, z, w));
        // One coefficient for every 45° of wind direction, from 0 to 315: eight fields in all.
        for (int direction = 0; direction < 360; direction += 45) {
            // The angle between wind and wall, folded into 0 to 180 because the coefficient is
            // treated as the same on either side. For example, Azimuth 90 and direction 315 give
            // 225, which becomes 135.
            double theta = direction - wall.Azimuth; // degrees
            if (theta < 0.0) theta += 360.0;
            if (theta > 180.0) theta = 360.0 - theta;
            // Each coefficient is scaled by 0.6 and printed six wide with two decimals. For angle
            // 0 and equal extents, 0.6 × 1.006 prints as 0.60.
            text.real(0.6 * WindPressureCoefficient(theta, own, adjacent), 6, 2);
        }
        wall.CpSetIndex = s.CpSets.Add({text.str(), {}, {}});
    });
}

// Resets and sums the ground model totals, so calling it again gives the same values.
void GroundModelTotals(Scratch& s) {
    const HouseModel& m = s.model;
    s.SlabArea = 0.0;
    s.SlabPerimeter = 0.0;
    s.ConditionedFloorArea = 0.0;
    for (int z = 1; z <= m.ZoneCount; ++z) {
        const TZoneRec& zone = m.Zones(z);
        const TExtFloorRec& floor = m.ZoneExtFloors(z);
        // A level-1 zone counts toward the slab when its floor is slab on ground or its floor
        // ventilation is anything but very open. It adds its floor area, plus the length of each
        // of its outside walls to the perimeter.
        if (zone.Level == 1 &&
            (floor.Material == kSlabOnGroundFloor || floor.FloorVentilation != kVeryOpenFloor)) {
            s.SlabArea += zone.FloorArea;
            for (int w = 0; w < zone.NodeCount; ++w)
                if (m.Walls(z, w).AdjZone == 0) s.SlabPerimeter += m.Walls(z, w).Length;
        }
        // Only zones both heated and cooled count as conditioned, on every level.
        if (zone.Heated && zone.Cooled) s.ConditionedFloorArea += zone.FloorArea;
    }
}

namespace {

// The material description is both the key and the name of the entry, and the values are added
// resistance, transmittance and absorptance, each six wide with two decimals.
NumberedEntry CurtainEntry(MaterialTable& table, int record, const std::string& element) {
    SeekElementRecord(table, record, element);
    const std::string name = table.FieldAsString("Material Description");
    const std::string values = CardText("the curtain of " + element)
                                   .real(table.FieldAsFloat("AddR"), 6, 2)
                                   .real(table.FieldAsFloat("Trans"), 6, 2)
                                   .real(table.FieldAsFloat("Absorp"), 6, 2)
                                   .str();
    return {name, name, values};
}

} // namespace

// Gives the same description that BuildCurtains uses as the window's curtain key, so the window's
// curtain can be matched to its entry.
std::string WindowCurtainName(Scratch& s, int zone, int wall, int window) {
    MaterialTable& table = s.tables.GlazingForm.furnishingstable;
    SeekElementRecord(table, s.model.WallWindows(zone, wall, window).Furnishing,
                      WindowElement(s.model, zone, wall, window));
    return table.FieldAsString("Material Description");
}

std::string SkylightCurtainName(Scratch& s, int zone, int skylight) {
    MaterialTable& table = s.tables.SkylightForm.furnishingstable;
    SeekElementRecord(table, s.model.ZoneSkylights(zone, skylight).Furnishing,
                      SkylightElement(s.model, zone, skylight));
    return table.FieldAsString("Material Description");
}

// Shading flagged as scheduled gives an empty name: BuildBlinds adds no blind for it, and
// WindowHorizontalSchemeText turns it into a pergola.
std::string WindowBlindName(Scratch& s, int zone, int wall, int window) {
    MaterialTable& table = s.tables.GlazingForm.shadingtable;
    SeekElementRecord(table, s.model.WallWindows(zone, wall, window).Shading,
                      WindowElement(s.model, zone, wall, window));
    if (table.FieldAsBoolean("Schedule")) return {};
    return table.FieldAsString("Material Description");
}

// Entry 1 is "None"; after it come window curtains, zone by zone and wall by wall, then skylight
// curtains.
void BuildCurtains(Scratch& s) {
    const HouseModel& m = s.model;
    s.Curtains.Reset({std::string(kCurtainNone), std::string(kCurtainNone), {}});
    ForEachWindow(m, [&](int z, int w, int n) {
        s.Curtains.Add(CurtainEntry(s.tables.GlazingForm.furnishingstable, m.WallWindows(z, w, n).Furnishing,
                                    WindowElement(m, z, w, n)));
    });
    ForEachSkylight(m, [&](int z, int k) {
        s.Curtains.Add(CurtainEntry(s.tables.SkylightForm.furnishingstable, m.ZoneSkylights(z, k).Furnishing,
                                    SkylightElement(m, z, k)));
    });
}

void BuildBlinds(Scratch& s) {
    const HouseModel& m = s.model;
    s.Blinds.Reset({std::string(kBlindNone), std::string(kBlindNone), std::string(kZeroField)});
    MaterialTable& table = s.tables.GlazingForm.shadingtable;
    ForEachWindow(m, [&](int z, int w, int n) {
        SeekElementRecord(table, m.WallWindows(z, w, n).Shading, WindowElement(m, z, w, n));
        // Scheduled shading is left out here and appears as a pergola in the window's horizontal
        // scheme.
        if (table.FieldAsBoolean("Schedule")) return;
        const std::string name = table.FieldAsString("Material Description");
        // The card carries the fraction of light let through. For example, Shade 70 percent gives
        // 1 - 0.70 = 0.30.
        const std::string values = RealField(1.0 - table.FieldAsFloat("Shade") / 100.0, 6, 2,
                                             "the outdoor blind of " + WindowElement(m, z, w, n));
        s.Blinds.Add({name, name, values});
    });
}

// The wall's eaves depth, then zero eave offset, pergola projection and pergola offset, then
// twelve months at 100 percent.
std::string WallHorizontalSchemeText(const Scratch& s, int zone, int wall) {
    CardText text("the eaves of " + WallText(s.model, zone, wall));
    text.real(s.model.Walls(zone, wall).EavesDepth, 6, 2).text(Repeat(kZeroField, 3));
    return FactorsText(text, nullptr);
}

std::string WindowHorizontalSchemeText(Scratch& s, int zone, int wall, int window) {
    const TWindowRec& win = s.model.WallWindows(zone, wall, window);
    MaterialTable& table = s.tables.GlazingForm.shadingtable;
    SeekElementRecord(table, win.Shading, WindowElement(s.model, zone, wall, window));
    // Scheduled shading becomes a pergola projecting 6 m; otherwise there is no pergola.
    const double pergola = table.FieldAsBoolean("Schedule") ? 6.0 : 0.0; // m
    CardText text("the horizontal shading of " + WindowElement(s.model, zone, wall, window));
    // A nonzero second eaves depth is used in place of the window's eaves depth.
    text.real(win.SecondEaves != 0.0 ? win.SecondEaves : win.EavesDepth, 6, 2)
        .real(win.Offset, 6, 2)
        .real(pergola, 6, 2)
        .text(kZeroField);
    return FactorsText(text, &win.MonthlyShading);
}

// Skylight eaves values are divided by 1000 for the card, so 600 prints as 0.60. Without the
// offset flag, the offset field is 0.
std::string SkylightHorizontalSchemeText(const Scratch& s, int zone, int skylight, bool withOffset) {
    const TSkylightRec& sky = s.model.ZoneSkylights(zone, skylight);
    CardText text("the clerestory eaves of " + SkylightElement(s.model, zone, skylight));
    text.real(sky.ClereEavesWidth / 1000.0, 6, 2)
        .real(withOffset ? sky.ClereEavesOffset / 1000.0 : 0.0, 6, 2)
        .text(Repeat(kZeroField, 2));
    return FactorsText(text, nullptr);
}

// Entry 1 is the scheme without shading (four zeros and twelve factors of 1.00). Then come outside
// walls, windows, skylights with their eaves offset, and skylights without it. The entry numbers
// Add returns are not kept here.
void BuildHorizontalSchemes(Scratch& s) {
    const HouseModel& m = s.model;
    s.HorizontalSchemes.Reset({Repeat(kZeroField, 4) + Repeat(kOneField, 12), {}, {}});
    ForEachExternalWall(m, [&](int z, int w) {
        s.HorizontalSchemes.Add({WallHorizontalSchemeText(s, z, w), {}, {}});
    });
    ForEachWindow(m, [&](int z, int w, int n) {
        s.HorizontalSchemes.Add({WindowHorizontalSchemeText(s, z, w, n), {}, {}});
    });
    ForEachSkylight(m, [&](int z, int k) {
        s.HorizontalSchemes.Add({SkylightHorizontalSchemeText(s, z, k, true), {}, {}});
    });
    ForEachSkylight(m, [&](int z, int k) {
        s.HorizontalSchemes.Add({SkylightHorizontalSchemeText(s, z, k, false), {}, {}});
    });
}

// Clears the fins of every wall, then finds each outside wall's corner fins from the outside walls
// of zones on the same level that meet it at a plan node. Last, it gives each window of an outside
// wall its side fins.
void CalcFins(Scratch& s) {
    HouseModel& m = s.model;
    ForEachWall(m, [&](int z, int w) {
        TWallRec& wall = m.Walls(z, w);
        // Walls with a zone behind them keep these zeros, because the loops below set only outside
        // walls.
        wall.StartFinDepth = wall.EndFinDepth = wall.StartFinOffset = wall.EndFinOffset = 0.0;
    });
    ForEachExternalWall(m, [&](int z, int w) {
        TWallRec& wall = m.Walls(z, w);
        const TPlanPoint start = m.ZoneNodes(z, w);
        const TPlanPoint end = m.ZoneNodes(z, m.NextWall(z, w));
        // Every zone on the same level is searched, so a wall of a neighbouring zone that meets
        // this one also forms a corner. When several meet, the last one found sets the fin.
        for (int z2 = 1; z2 <= m.ZoneCount; ++z2) {
            if (m.Zones(z2).Level != m.Zones(z).Level) continue;
            for (int w2 = 0; w2 < m.Zones(z2).NodeCount; ++w2) {
                const TWallRec& other = m.Walls(z2, w2);
                if (other.AdjZone != 0) continue;
                // A wall that ends where this one starts makes the start fin.
                if (m.ZoneNodes(z2, m.NextWall(z2, w2)) == start) {
                    // Only a turn of under 180° makes a fin; larger turns leave the fin at 0.
                    const double d = FoldDegrees(other.PlanAzimuth - wall.PlanAzimuth);
                    if (d < 180.0) CornerFin(d, other.Length, wall.StartFinDepth, wall.StartFinOffset);
                }
                // A wall that starts where this one ends makes the end fin.
                if (m.ZoneNodes(z2, w2) == end) {
                    const double d = FoldDegrees(wall.PlanAzimuth - other.PlanAzimuth);
                    if (d < 180.0) CornerFin(d, other.Length, wall.EndFinDepth, wall.EndFinOffset);
                }
            }
        }
    });
    ForEachExternalWall(m, [&](int z, int w) {
        const TWallRec& wall = m.Walls(z, w);
        for (int n = 1; n <= wall.WindowCount; ++n) {
            TWindowRec& win = m.WallWindows(z, w, n);
            // A window's own vertical shade width, if nonzero, replaces the corner fin on that
            // side.
            if (win.VertShadeLeftWidth != 0.0) {
                win.LeftFinDepth = win.VertShadeLeftWidth;
                win.LeftFinOffset = win.VertShadeLeftOffset;
            } else {
                win.LeftFinDepth = wall.StartFinDepth;
                // The corner fin's offset is moved to the window's left edge. For example, start
                // offset 0, Position 2.0 and Width 1.2 give 1.4.
                win.LeftFinOffset = wall.StartFinOffset + win.Position - win.Width / 2.0;
            }
            if (win.VertShadeRightWidth != 0.0) {
                win.RightFinDepth = win.VertShadeRightWidth;
                win.RightFinOffset = win.VertShadeRightOffset;
            } else {
                win.RightFinDepth = wall.EndFinDepth;
                // Measured from the wall's end. For example, end offset 0, Length 5, Position 2.0
                // and Width 1.2 give 5 - 2 - 0.6 = 2.4.
                win.RightFinOffset = wall.EndFinOffset + wall.Length - win.Position - win.Width / 2.0;
            }
            // The small-fin rule runs again on the window values, because a shifted offset or a
            // window's own shade can be short too.
            SmallFinRule(win.LeftFinDepth, win.LeftFinOffset);
            SmallFinRule(win.RightFinDepth, win.RightFinOffset);
        }
    });
}

std::string WallVerticalSchemeText(const Scratch& s, int zone, int wall) {
    const TWallRec& w = s.model.Walls(zone, wall);
    return CardText("the corner fins of " + WallText(s.model, zone, wall))
        .real(w.StartFinDepth, 6, 2)
        .real(w.StartFinOffset, 6, 2)
        .real(w.EndFinDepth, 6, 2)
        .real(w.EndFinOffset, 6, 2)
        .str();
}

// Left and right fin depth and offset of the window, each six wide with two decimals, under the
// vertical scheme columns.
std::string WindowVerticalSchemeText(const Scratch& s, int zone, int wall, int window) {
    const TWindowRec& w = s.model.WallWindows(zone, wall, window);
    return CardText("the side fins of " + WindowElement(s.model, zone, wall, window))
        .real(w.LeftFinDepth, 6, 2)
        .real(w.LeftFinOffset, 6, 2)
        .real(w.RightFinDepth, 6, 2)
        .real(w.RightFinOffset, 6, 2)
        .str();
}

void BuildVerticalSchemes(Scratch& s) {
    const HouseModel& m = s.model;
    // The fins must be computed first, because the scheme texts read them from the model.
    CalcFins(s);
    // Entry 1 is four zero fields. Then every wall follows (those with a zone behind them carry
    // zeros), then every window.
    s.VerticalSchemes.Reset({Repeat(kZeroField, 4), {}, {}});
    ForEachWall(m, [&](int z, int w) { s.VerticalSchemes.Add({WallVerticalSchemeText(s, z, w), {}, {}}); });
    ForEachWindow(m, [&](int z, int w, int n) {
        s.VerticalSchemes.Add({WindowVerticalSchemeText(s, z, w, n), {}, {}});
    });
}

// Sets the three obstruction slots of each outside wall and of each of its windows to a record
// with 100 percent shading in every month, so earlier results do not remain.
void ResetObstructions(Scratch& s) {
    HouseModel& m = s.model;
    TSurfaceObstructionRec none;
    for (int month = 1; month <= 12; ++month) none.Shading(month) = 100;
    ForEachExternalWall(m, [&](int z, int w) {
        for (int k = 1; k <= 3; ++k) m.Walls(z, w).WallObstructions(k) = none;
        for (int n = 1; n <= m.Walls(z, w).WindowCount; ++n)
            for (int k = 1; k <= 3; ++k) m.WallWindows(z, w, n).WindowObstructions(k) = none;
    });
}

namespace {

// The plan side (1 top, 2 right, 3 bottom, 4 left) that a wall of this plan azimuth faces.
int FacedSide(double planAzimuth) {
    // Examples: 45 gives 1 (top), 90 gives 2 (right), 180 gives 3 (bottom), and 315 gives 4
    // (left), because the top starts only above 315.
    if (planAzimuth > 315.0 || planAzimuth <= 45.0) return 1;
    if (planAzimuth <= 135.0) return 2;
    if (planAzimuth <= 225.0) return 3;
    return 4;
}

} // namespace

namespace {

// Indexed by side minus 1, for messages.
constexpr std::array<const char*, 4> kSideNames = {"top", "right", "bottom", "left"};

// Where the obstructions of one side of the plan stand, in plan metres.  As the obstructions dialog
// shows them, D is the distance from the house (from its outermost wall on that side) and L1 and L2
// are the obstruction's ends along the side, measured from the house's left end for the top and
// bottom sides and from its top end for the right and left sides.
struct ObstructionFrame {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0; // m, the house's extent on the plan

    // Plan limits in pixels become metres through the model's pixels per metre.
    explicit ObstructionFrame(const HouseModel& m) {
        const PlanLimits limits = PlanLimit(m);
        const double pxPerMetre = PixelsPerMetre(m);
        left = limits.ZoneMin(0).X / pxPerMetre;
        top = limits.ZoneMin(0).Y / pxPerMetre;
        right = limits.ZoneMax(0).X / pxPerMetre;
        bottom = limits.ZoneMax(0).Y / pxPerMetre;
    }
    // The plan line on which an obstruction of the side at distance D from the house stands.
    double line(int side, double d) const {
        // Plan Y grows toward the bottom side, because top is the smallest Y. So the top line lies
        // at top - D and the bottom line at bottom + D.
        switch (side) {
        case 1:
            return top - d;
        case 2:
            return right + d;
        case 3:
            return bottom + d;
        default:
            return left - d;
        }
    }
    // The plan position of a length along the side.
    double along(int side, double l) const { return (side == 1 || side == 3 ? left : top) + l; }
};

// An obstruction at no distance or less from the house would stand inside or behind the walls that
// face it; the obstructions dialog refuses one, and one kept in an older house file stops the run.
void checkInFront(const TObstructionRec& ob, int side, int k) {
    // Only a distance above 0 passes; 0 and negative distances throw, and the distance is printed
    // with two decimals.
    if (ob.D > 0.0) return;
    char distance[48];
    std::snprintf(distance, sizeof distance, "%.2f", ob.D);
    throw ScratchError("Obstruction " + std::to_string(k) + " on the " + kSideNames[side - 1] +
                       " side of the plan stands " + distance +
                       " m from the house: an obstruction must stand more than 0 m in front of the house");
}

} // namespace

// Places the site obstructions of each plan side in front of the outside walls facing that side.
// Each gets a distance, a lateral position, and a height relative to the wall's own floor. Every
// window of the wall gets a copy shifted to the window.
void MapObstructions(Scratch& s) {
    HouseModel& m = s.model;
    // The reset comes first, so slots left without an obstruction hold the plain record and not an
    // older result.
    ResetObstructions(s);
    const double pxPerMetre = PixelsPerMetre(m);
    const ObstructionFrame frame(m);
    // An obstruction's height is measured from the house's ground floor, the lowest floor of its
    // ground level; a wall sees it from its own floor.
    const ZoneFloorHeights floors = FloorHeightsOf(s);
    ForEachExternalWall(m, [&](int z, int w) {
        TWallRec& wall = m.Walls(z, w);
        // Each outside wall sees only the three obstructions of the one side it faces.
        const int side = FacedSide(wall.PlanAzimuth);
        const TPlanPoint sp = m.ZoneNodes(z, w);
        const TPlanPoint ep = m.ZoneNodes(z, m.NextWall(z, w));
        const double sx = sp.X / pxPerMetre, sy = sp.Y / pxPerMetre; // m
        const double ex = ep.X / pxPerMetre, ey = ep.Y / pxPerMetre; // m
        for (int k = 1; k <= 3; ++k) {
            const TObstructionRec& ob = m.SiteObstructions(side)(k);
            // An obstruction with no height, or with equal ends, is treated as absent and is not
            // checked for distance.
            if (std::fabs(ob.H) <= 0.001 || std::fabs(ob.L1 - ob.L2) <= 0.001) continue;
            checkInFront(ob, side, k);
            const double line = frame.line(side, ob.D); // m
            // The reference end is the larger L on the top and right sides and the smaller one on
            // the bottom and left.
            const double b =
                frame.along(side, side <= 2 ? std::max(ob.L1, ob.L2) : std::min(ob.L1, ob.L2)); // m
            double lateral = 0.0, distance = 0.0;                                               // m
            // Example for the top side: frame top 0 and D 5 give line -5, so a wall ending at y 0
            // is 5 m away. With left 0 and L from 2 to 8, b is 8, and a wall ending at x 3 gives
            // lateral 5.
            switch (side) {
            case 1:
                lateral = b - ex;
                distance = ey - line;
                break;
            case 2:
                lateral = b - ey;
                distance = line - sx;
                break;
            case 3:
                lateral = ex - b;
                distance = line - sy;
                break;
            default:
                lateral = ey - b;
                distance = sx - line;
                break;
            }
            TSurfaceObstructionRec& entry = wall.WallObstructions(k);
            entry.Distance = distance;
            // The height is measured above the wall zone's floor. For example, H 4 with the zone
            // 2.7 m above the ground floor gives 1.3.
            entry.RelativeHeight = ob.H - floors.AboveGroundFloor(z);
            entry.LateralPosition = lateral;
            entry.VerticalOffset = 0.0;
            entry.Width = std::fabs(ob.L2 - ob.L1);
            entry.Shading = ob.Shading;
            // Each window starts from the wall's record and shifts its lateral position and
            // vertical offset to its own place on the wall.
            for (int n = 1; n <= wall.WindowCount; ++n) {
                TWindowRec& win = m.WallWindows(z, w, n);
                TSurfaceObstructionRec& we = win.WindowObstructions(k);
                we = entry;
                // Adds the distance from the window's right edge to the wall's end. For example,
                // Length 5, Position 2 and Width 1.2 give lateral + 2.4.
                we.LateralPosition = lateral + wall.Length - win.Position - win.Width / 2.0;
                // Window Height minus HeadHeight. For example, 1.2 and 2.1 give -0.9.
                we.VerticalOffset = win.Height - win.HeadHeight;
            }
        }
    });
}

// Height, width, distance, lateral position and vertical offset, each six wide with two decimals,
// then the obstruction's twelve monthly shading factors.
std::string ScreenText(const TSurfaceObstructionRec& ob, std::string_view element) {
    CardText text("the obstruction of " + std::string(element));
    text.real(ob.RelativeHeight, 6, 2)
        .real(ob.Width, 6, 2)
        .real(ob.Distance, 6, 2)
        .real(ob.LateralPosition, 6, 2)
        .real(ob.VerticalOffset, 6, 2);
    return FactorsText(text, &ob.Shading);
}

void BuildScreens(Scratch& s) {
    HouseModel& m = s.model;
    // Obstructions are mapped into the model first, since the screen texts read them.
    MapObstructions(s);
    // Entry 1 is the scheme without a screen: five zero fields and twelve factors of 1.00.
    s.Screens.Reset({Repeat(kZeroField, 5) + Repeat(kOneField, 12), {}, {}});
    ForEachWall(m, [&](int z, int w) {
        const TWallRec& wall = m.Walls(z, w);
        if (wall.AdjZone == 0) {
            for (int k = 1; k <= 3; ++k) {
                const TSurfaceObstructionRec& ob = wall.WallObstructions(k);
                // A wall slot with a distance near 0 holds no mapped obstruction and is skipped.
                // Window slots below are added in every case.
                if (std::fabs(ob.Distance) < 0.001) continue;
                s.Screens.Add({ScreenText(ob, WallText(m, z, w)), {}, {}});
            }
        }
        for (int n = 1; n <= wall.WindowCount; ++n)
            for (int k = 1; k <= 3; ++k)
                s.Screens.Add(
                    {ScreenText(m.WallWindows(z, w, n).WindowObstructions(k), WindowElement(m, z, w, n)),
                     {},
                     {}});
    });
}

// Order matters: the wind speed factor comes first, and each writer after it builds its own lists
// and prints them in deck order.
void WriteProjectData(Scratch& s) {
    PrepareProjectData(s);
    WriteRunAndFileCards(s);
    WriteNumericsAndCpCards(s);
    WriteGroundCards(s);
    WriteCurtainAndBlindCards(s);
    WriteShadingCards(s);
    WriteRunControlCards(s);
}

} // namespace pelmora
