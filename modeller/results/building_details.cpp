/*
 * Builds a text report of a house as a ReportDocument of fixed-width lines: a header, an optional
 * summary of areas with tallies of windows, external and internal walls and external floors, and a
 * section per zone listing its air movement, voids, skylights, floors, ceilings, roof, walls,
 * doors and windows. Display opens the material tables for the whole build, runs a PassOnACopy of
 * the model with a ReportPass that declines each stairwell deletion, and reports on the house that
 * pass yields through a second BuildingDetails. Construction names come from the tables through
 * RowReader, by the record number an element stores. Columns are built with FixedPart and the
 * IntField and RealField padders, so a wide value shifts later columns but never past a column's
 * limit.
 */
#include "modeller/results/building_details.h"

#include "common/rounding.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/simulated_surfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

namespace pelmora {

namespace text = building_details_text;

namespace {

constexpr const char* kSquareMetres = " m\xC2\xB2"; // " m²"

// A negative count gives an empty string rather than an invalid length.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// Left-pads to `width` characters.
std::string rightAligned(std::string value, int width) {
    // Never cuts: a value longer than the width comes back whole, so "123" at width 2 stays "123"
    // and can only push later columns right.
    const int size = static_cast<int>(value.size());
    return size >= width ? value : blanks(width - size) + value;
}

// The first `count` characters of a text.
std::string firstChars(std::string_view text, std::size_t count) {
    // substr clamps the count, so a text shorter than count comes back whole.
    return std::string(text.substr(0, count));
}

// The fixed part of a report row: each step appends a piece and cuts the row at its limit, so a
// value wider than its field shifts what follows but never past the step's limit.
class FixedPart {
  public:
    explicit FixedPart(std::string start = {}) : text_(std::move(start)) {}
    FixedPart& add(std::string_view piece, std::size_t limit) {
        text_ += piece;
        // The limit applies to the whole text so far: "Zone", " 3" and six blanks make 12
        // characters under a limit of 18, so the limit bites only when an earlier value overflowed
        // its field.
        if (text_.size() > limit) text_.resize(limit);
        return *this;
    }
    std::string str() const { return text_; }

  private:
    std::string text_;
};

// A slope as x:w:d with the decimals the angle is held with, as the card file writes it: 22.5 prints
// "22.5", 30 prints "30".
std::string slopeField(double degrees, int width) {
    return RealField(degrees, width, common::angleDecimals(degrees));
}

// An element number of an opening row, n:2 kept to 2 characters.
std::string twoChars(long long value) {
    // IntField pads 5 to " 5" but never cuts, so 123 would give "123"; the cut keeps "12" and the
    // column's two-character width.
    return firstChars(IntField(value, 2), 2);
}

// The fixed part of a door or window row: its label, width, height, eaves depth, azimuth and area.
template <class Opening> std::string openingFields(const std::string& label, const Opening& opening) {
    // A 13-character label such as "Door E( 1, 2)", five 8-wide fields and three blanks make
    // exactly 56 characters, the column where a window's second row starts; the limit of 56 cuts
    // only when a field overflowed.
    return FixedPart(label)
        .add(RealField(opening.Width, 8, 2), 56)
        .add(RealField(opening.Height, 8, 2), 56)
        .add(RealField(opening.EavesDepth, 8, 2), 56)
        .add(RealField(opening.Azimuth, 8, 0), 56)
        .add(RealField(opening.ElementArea, 8, 2), 56)
        .add("   ", 56)
        .str();
}

std::string word(std::span<const std::string_view> words, int index) {
    // An index outside the list, such as a stored code with no name, gives an empty text and so a
    // blank column.
    if (index < 0 || static_cast<std::size_t>(index) >= words.size()) return {};
    return std::string(words[static_cast<std::size_t>(index)]);
}

// Reads one row of a material table by the record number an element stores.  A record outside the
// table has no row: its texts are empty and its flags false.
class RowReader {
  public:
    explicit RowReader(MaterialTable& table) : table_(table) {}
    std::string text(int record, std::string_view field) const {
        if (!moveTo(record)) return {};
        return table_.FieldAsString(field);
    }
    bool flag(int record, std::string_view field) const {
        if (!moveTo(record)) return false;
        return table_.FieldAsBoolean(field);
    }
    std::string material(int record) const { return text(record, "Material Description"); }
    std::string insulation(int record) const { return text(record, "Insulation Description"); }
    bool showR(int record) const { return flag(record, "ShowR"); }

  private:
    // Each read moves the table's current record first, so no read depends on where an earlier
    // read left it; the const methods still move the shared table's cursor.
    bool moveTo(int record) const {
        // Records count from 1: zero, a negative number or one past RecordCount reads nothing.
        if (record < 1 || record > table_.RecordCount()) return false;
        table_.SetRecNo(record);
        return true;
    }
    MaterialTable& table_;
};

// The R text of a zone row: " R" and the added R as x:4:2 when the insulation row shows added R.
std::string rowRText(const RowReader& insulation, int record, double addedR) {
    // Rows and summary keys print the same added R differently: two decimals in a 4-wide field
    // here, one decimal in the key, so 2.5 shows as 2.50 in a row and 2.5 in a key.
    return insulation.showR(record) ? " R" + RealField(addedR, 4, 2) : std::string();
}

// The R text of a summary key: " R " and fixed(4, 1) of the added R.
std::string tallyRText(const RowReader& insulation, int record, double addedR) {
    return insulation.showR(record) ? " R " + FixedText(addedR, 4, 1) : std::string();
}

// Closes the tables however the build ends.
class OpenTables {
  public:
    // The tables are opened once per report and closed by the destructor even when an exception
    // ends the build; copying is deleted so they are never closed twice.
    explicit OpenTables(MaterialTables& tables) : tables_(tables) { OpenMaterialTables(tables_); }
    ~OpenTables() { CloseMaterialTables(tables_); }
    OpenTables(const OpenTables&) = delete;
    OpenTables& operator=(const OpenTables&) = delete;

  private:
    MaterialTables& tables_;
};

} // namespace

void ReportSwitches::setAll(bool on) {
    // Sets every switch to the same value at once.
    ExtWall = IntWall = ExtFloor = IntCeiling = IntFloorCover = ExtCeiling = Roof = Door = Window = Skylight =
        StairWell = AirFlow = ZoneHeading = Summary = on;
}

std::string IntField(long long value, int width) {
    return rightAligned(std::to_string(value), width);
}

std::string RealField(double value, int width, int decimals) {
    return common::fixedText(value, width, decimals);
}

std::string FixedText(double value, int precision, int decimals) {
    // With precision 4, 123456 is at least 10⁴: "%.3E" gives "1.235E+05", the exponent digits "05"
    // are padded to "005", and the result is "1.235E+005".
    if (std::isfinite(value) && std::fabs(value) >= std::pow(10.0, precision)) {
        // d.ddddE+XXX with `precision` significant digits.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*E", std::max(precision - 1, 0), value);
        std::string s = buffer;
        const std::size_t e = s.find('E');
        std::string exponent = s.substr(e + 2);
        while (exponent.size() < 3) exponent.insert(0, "0");
        return s.substr(0, e + 2) + exponent;
    }
    // NaN, infinity and values below the threshold use plain fixed notation at the given decimals,
    // with no width padding.
    return common::fixedText(value, 0, decimals);
}

std::string IntText(long long value) {
    return std::to_string(value);
}

int PrintLineHeight(double fontPoints, int dotsPerInch) {
    // 8 points at 300 dots per inch is 33.3, rounded to 33, plus 13 gives 46, the same line height
    // the distribution table's printed picture uses; abs keeps a negative size from giving a
    // negative height.
    const int h = static_cast<int>(std::abs(std::nearbyint(fontPoints * dotsPerInch / 72.0)));
    return h + (4 * h) / 10;
}

// ---- The whole report ----------------------------------------------------------------------------

namespace {

// The pass of a report: it asks nothing and tells of nothing it would delete, for the house keeps it,
// and shows how far it has got.
class ReportPass : public StairwellQuestion {
  public:
    explicit ReportPass(StairwellQuestion& progress) : progress_(progress) {}
    bool ConfirmStairwellDeletion(const std::string&) override { return false; }
    void ReportDeletedWindows(const std::string&) override {}
    void ShowProgress(const std::string& text, int done, int total) override {
        // Progress is the one thing passed through, to the caller's progress.
        progress_.ShowProgress(text, done, total);
    }

  private:
    StairwellQuestion& progress_;
};

} // namespace

ReportDocument BuildingDetails::Display(const ReportSwitches& switches, int selectedZone) {
    // The tables open before any row is read and stay open until `open` is destroyed on return,
    // after the whole document is built.
    OpenTables open(tables_);
    ReportPass asksNothing(progress_);
    PassOnACopy pass(model_, asksNothing);
    // The report describes the house the pass yields, not model_ directly, read with the same
    // tables and progress.
    BuildingDetails passed(pass.House(), tables_, progress_);
    ReportDocument document;
    passed.Header(document);
    if (switches.Summary) passed.Summary(document);
    // selectedZone 0 lists every zone; any other number lists only that zone, and a number
    // matching no zone leaves just the header and summary.
    for (int zone = 1; zone <= pass.House().ZoneCount; ++zone)
        if (selectedZone == 0 || selectedZone == zone) passed.ZoneSection(document, switches, zone);
    return document;
}

void BuildingDetails::Header(ReportDocument& document) const {
    // The project name is never cut; the run number is kept to 8 characters.
    document.add(1,
                 "Project   " + model_.ProjectName + "    Run " + firstChars(IntText(model_.RunNumber), 8));
    std::string site = firstChars(model_.LocationName, 28) + "  PC " +
                       firstChars(IntText(model_.Postcode), 4) + "  Lat" + RealField(model_.Latitude, 8, 2) +
                       "  Long" + RealField(model_.Longitude, 8, 2) + "   Climate File " +
                       firstChars(model_.ClimateFileName, 12);
    // Each field is cut to its own width and the whole site line to 92 characters.
    document.add(5, firstChars(site, 92));
    document.add(5, "");
}

// ---- Summary -------------------------------------------------------------------------------------

BuildingDetails::TallyEntry& BuildingDetails::addToTally(std::vector<TallyEntry>& tally,
                                                         const std::string& key, double area, bool& added) {
    // Keys must match exactly, so keys differing only in spacing make separate entries. A repeat
    // adds its area and sets added false; a new key is appended, so entries keep the order they
    // were first met. The returned reference points into the vector and holds only until the next
    // append.
    for (TallyEntry& entry : tally) {
        if (entry.key != key) continue;
        entry.area += area;
        added = false;
        return entry;
    }
    TallyEntry entry;
    entry.key = key;
    entry.area = area;
    tally.push_back(std::move(entry));
    added = true;
    return tally.back();
}

void BuildingDetails::Summary(ReportDocument& document) {
    double conditioned = 0.0, unconditioned = 0.0, glazed = 0.0, doors = 0.0, grossWall = 0.0; // m2
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        const TZoneRec& zone = model_.Zones(z);
        (zone.Heated && zone.Cooled ? conditioned : unconditioned) += zone.FloorArea;
        for (int w = 0; w < zone.NodeCount; ++w) {
            const TWallRec& wall = model_.Walls(z, w);
            // Walls with an adjoining zone are partitions and add nothing to the glazing, door or
            // gross wall totals.
            if (wall.AdjZone != 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) glazed += model_.WallWindows(z, w, k).ElementArea;
            for (int k = 1; k <= wall.DoorCount; ++k) doors += model_.WallDoors(z, w, k).ElementArea;
            grossWall += wall.Length * wall.ExtHeight;
        }
        // A clerestory window is glazing in a wall of its own, as the card file holds both.
        for (int n = 1; n <= zone.SkylightCount; ++n) {
            const TSkylightRec& sky = model_.ZoneSkylights(z, n);
            if (!sky.Clerestory) continue;
            // A clerestory adds its window to the glazing and its wall to the gross wall, so the
            // net wall below subtracts its glass.
            glazed += ClerestoryWindowArea(sky);
            grossWall += ClerestoryWallArea(sky);
        }
    }
    const double totalFloor = conditioned + unconditioned;
    // A house without floor area has no glass to floor ratio to speak of: it shows 0.0.
    const double glassToFloor = totalFloor > 0.0 ? glazed * 100.0 / totalFloor : 0.0; // %
    document.add(1, "Summary");
    // FixedText switches a value of 10^precision or more to exponent form, so at precision 5 a
    // total of 100000 m² would print as 1.0000E+005.
    const auto figure = [&](const char* caption, double value, int precision, const char* unit) {
        document.add(5, caption + FixedText(value, precision, 1) + unit);
    };
    figure("Conditioned Area                 ", conditioned, 5, kSquareMetres);
    figure("Unconditioned Area               ", unconditioned, 5, kSquareMetres);
    figure("Total Floor Area                 ", totalFloor, 5, kSquareMetres);
    figure("Total Glazed Area                ", glazed, 4, kSquareMetres);
    figure("Total External Solid door Area   ", doors, 4, kSquareMetres);
    figure("Glass to Floor Area              ", glassToFloor, 4, " %");
    figure("Gross External Wall Area         ", grossWall, 4, kSquareMetres);
    figure("Net External Wall Area           ", grossWall - doors - glazed, 4, kSquareMetres);
    document.add(5, "");

    windowTally(document);
    externalWallTally(document);
    internalWallTally(document);
    externalFloorTally(document);
}

void BuildingDetails::windowTally(ReportDocument& document) {
    std::vector<TallyEntry> tally;
    const auto addWindow = [&](const std::string& code, double area) {
        // The key joins the code with the product's maker, glass and frame texts, so one product
        // met in several zones makes one entry with the areas summed.
        const int index = WindowProductIndexOf(model_, code);
        // A code outside the library names no product: the code alone, with no U or SHGC.
        static const CustWinType kNoProduct{};
        const CustWinType& product = index > 0 ? model_.WindowProducts(index) : kNoProduct;
        const std::string key = code + " " + product.Manufacturer + " " + GlassDescription(product) + " " +
                                FrameDescription(product);
        bool added = false;
        TallyEntry& entry = addToTally(tally, key, area, added);
        // Only the first meeting of a key fills its label, glass, frame and figures; later ones
        // only add area.
        if (!added) return;
        // Without a library product, U and SHGC stay blank on the printed row.
        entry.hasProduct = index > 0;
        entry.label = index > 0 ? code + " " + product.Manufacturer : code;
        entry.glass = GlassDescription(product);
        entry.frame = FrameDescription(product);
        if (entry.hasProduct) {
            const WholeWindowFigures figures = WholeWindowValues(product);
            entry.U = figures.U;
            entry.SHGC = figures.SHGC;
        }
    };
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model_.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) {
                const TWindowRec& window = model_.WallWindows(z, w, k);
                addWindow(window.ProductCode, window.ElementArea);
            }
        }
        for (int n = 1; n <= model_.Zones(z).SkylightCount; ++n) {
            const TSkylightRec& sky = model_.ZoneSkylights(z, n);
            // A clerestory is tallied under its window code with only its window's area; other
            // skylights do not enter the window tally.
            if (sky.Clerestory) addWindow(sky.WindowCode, ClerestoryWindowArea(sky));
        }
    }
    document.add(1, "Window");
    // Each entry prints three lines: the area with label and figures, then its glass and then its
    // frame.
    for (const TallyEntry& entry : tally) {
        const std::string u = entry.hasProduct ? FixedText(entry.U, 4, 2) : std::string();
        const std::string shgc = entry.hasProduct ? FixedText(entry.SHGC, 3, 2) : std::string();
        document.add(2, "Area " + FixedText(entry.area, 4, 1) + kSquareMetres + "  " + entry.label +
                            "  Uval " + u + "  SHGC " + shgc);
        document.add(2, "              Glass  " + entry.glass);
        document.add(2, "              Frame  " + entry.frame);
    }
    document.add(5, "");
}

void BuildingDetails::externalWallTally(ReportDocument& document) {
    const RowReader material(tables_.ExtWallForm.materialstable);
    const RowReader insulation(tables_.ExtWallForm.insulationtable);
    std::vector<TallyEntry> tally;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model_.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            std::string key = material.material(wall.ExtMaterial);
            // Beyond codes 2 and 3 enter the key, so such walls tally apart from walls of the same
            // construction with other Beyond values.
            if (wall.Beyond == 2) key += " to neighbour ";
            if (wall.Beyond == 3) key += " to earth ";
            key += "  " + insulation.insulation(wall.ExtInsulation) +
                   tallyRText(insulation, wall.ExtInsulation, wall.ExtAddedR);
            bool added = false;
            addToTally(tally, key, NetExternalWallArea(model_, z, w), added);
        }
        // The wall of a clerestory window is of the level-1 default external wall, as it is simulated.
        const TLevelDefaultRec& d = model_.LevelDefaults(1);
        for (int n = 1; n <= model_.Zones(z).SkylightCount; ++n) {
            const TSkylightRec& sky = model_.ZoneSkylights(z, n);
            // The negated test also skips a NaN wall area; such a wall adds the default
            // construction with no Beyond text, and the area tallied is the clerestory's net wall
            // area.
            if (!sky.Clerestory || !(ClerestoryWallArea(sky) > 0.0)) continue;
            const std::string key = material.material(d.DefExtMaterial) + "  " +
                                    insulation.insulation(d.DefExtInsulation) +
                                    tallyRText(insulation, d.DefExtInsulation, d.DefExtAddedR);
            bool added = false;
            addToTally(tally, key, ClerestoryNetWallArea(sky), added);
        }
    }
    document.add(1, "External Wall");
    for (const TallyEntry& entry : tally)
        document.add(2, "Area " + FixedText(entry.area, 4, 1) + kSquareMetres + "  " + entry.key);
    document.add(5, "");
}

void BuildingDetails::internalWallTally(ReportDocument& document) {
    const RowReader material(tables_.IntWallForm.materialstable);
    const RowReader insulation(tables_.IntWallForm.insulationtable);
    std::vector<TallyEntry> tally;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model_.Walls(z, w);
            if (wall.AdjZone == 0) continue;
            const std::string key = material.material(wall.PartMaterial) + "  " +
                                    insulation.insulation(wall.PartInsulation) +
                                    tallyRText(insulation, wall.PartInsulation, wall.PartAddedR);
            bool added = false;
            // A partition's area is its length times its partition height.
            addToTally(tally, key, wall.Length * wall.PartHeight, added);
        }
    }
    document.add(1, "Internal Wall");
    // Each partition was met from both of its zones.
    for (const TallyEntry& entry : tally)
        document.add(2, "Area " + FixedText(entry.area / 2.0, 4, 1) + kSquareMetres + "  " + entry.key);
    document.add(5, "");
}

void BuildingDetails::externalFloorTally(ReportDocument& document) {
    const RowReader material(tables_.ExtFloorForm.materialstable);
    const RowReader insulation(tables_.ExtFloorForm.insulationtable);
    const RowReader covering(tables_.ExtFloorForm.FloorCoverTable);
    std::vector<TallyEntry> tally;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        // Only the part of a floor that is not over a zone of the level below is an external floor.
        const double exposed = model_.Zones(z).FloorArea - FloorAreaBelow(model_, z); // m2
        // A zone whose exposed floor falls below kSharedAreaThreshold adds nothing, so a zone
        // wholly over lower zones has no external floor entry.
        if (exposed < kSharedAreaThreshold) continue;
        const TExtFloorRec floor = FloorAsSimulated(model_, z);
        const std::string key = material.material(floor.Material) + "  " +
                                insulation.insulation(floor.Insulation) +
                                tallyRText(insulation, floor.Insulation, floor.AddedR) + "  " +
                                covering.material(floor.FloorCovering);
        bool added = false;
        addToTally(tally, key, exposed, added);
    }
    document.add(1, "External Floor");
    for (const TallyEntry& entry : tally)
        document.add(2, "Area " + FixedText(entry.area, 4, 1) + kSquareMetres + "  " + entry.key);
    document.add(5, "");
}

// ---- Zone sections -------------------------------------------------------------------------------

void BuildingDetails::ZoneSection(ReportDocument& document, const ReportSwitches& on, int z) {
    const TZoneRec& zone = model_.Zones(z);
    // The floor, ceilings and roof as the engine is given them: the floor over and the ceiling under the
    // zones of the neighbouring levels, less the stairwells and voids through them; the rest of the
    // floor is external, and the rest of the ceiling lies under a roof or another apartment.
    const double below = FloorAreaBelow(model_, z);       // m2 shared with the level below
    const double above = CeilingAreaAbove(model_, z);     // m2 shared with the level above
    double floorOverZones = 0.0, ceilingUnderZones = 0.0; // m2
    for (int j = 1; j <= model_.ZoneCount; ++j) {
        floorOverZones += FloorOverZoneArea(model_, z, j);
        ceilingUnderZones += CeilingUnderZoneArea(model_, z, j);
    }
    // A zone of 60 m² with 60 m² shared above leaves 0 m² of its own ceiling, below any positive
    // threshold, so it shows neither ceiling nor roof; a roof is shown only when a ceiling is and
    // the space above is not another apartment.
    const bool showIntCeiling = ceilingUnderZones > 0.0;
    const bool showCeilingAndRoof = zone.FloorArea - above >= kSharedAreaThreshold;
    const bool showRoof = showCeilingAndRoof && model_.ZoneCeilings(z).RoofSpace != kAnotherApartment;
    const bool showExtFloor = zone.FloorArea - below >= kSharedAreaThreshold;
    const bool showFloorCover = floorOverZones > 0.0;

    // 1. Heading.
    if (on.ZoneHeading) {
        // "Zone" and a 2-wide zone number padded by six blanks make 12 characters; the limit of 18
        // only caps an overflowing number.
        const std::string start = FixedPart("Zone").add(IntField(z, 2), 18).add("      ", 18).str();
        // A zone type outside the names list prints blank; the level is cut to 2 characters.
        document.add(1, start + zone.Name + "      " + word(text::kZoneTypes, zone.ZoneType) +
                            " Area on Level " + firstChars(IntText(zone.Level), 2));
    }

    // 2. Air movement.
    if (on.AirFlow) {
        document.add(2, "Air Movement  Screens   Seals   Chimney   Gas vent  Wall vents  Downlights Ex Fans  "
                        "Ceilin fans");
        // Each yes and no text is padded to the same width, so the values stay under their
        // headings whichever is printed.
        std::string line = zone.InsectScreens ? "                  Yes" : "                   No";
        line += zone.DraughtSeals ? "    Yes" : "     No";
        line += zone.UnsealedChimney ? "   Unsealed" : "         No";
        line += zone.GasHeaterVent ? "     Yes" : "      No";
        line += "         " + IntText(zone.VentCount);
        line += "          " + IntText(zone.DownlightCount);
        line += "          " + IntText(zone.ExhaustFanCount);
        // Ceiling fans print as count × diameter in mm, or No when there are none.
        if (zone.CeilingFanCount > 0)
            line +=
                "       " + IntText(zone.CeilingFanCount) + "x" + FixedText(zone.FanDiameter, 4, 0) + "mm";
        else
            line += "       No";
        document.add(5, line);
    }

    // 3. Voids.
    if (on.StairWell) {
        bool anyVoid = false;
        // The heading appears when any void area is non-zero; the listing skips the zone itself
        // and zero areas, and c numbers the listed voids from 1 without gaps.
        for (int j = 1; j <= model_.ZoneCount; ++j) anyVoid = anyVoid || model_.VoidArea(z, j) != 0.0;
        if (anyVoid) {
            document.add(2, "Void             Area   To Zone");
            int c = 0;
            for (int j = 1; j <= model_.ZoneCount; ++j) {
                if (j == z || model_.VoidArea(z, j) == 0.0) continue;
                ++c;
                // "Void " and a 2-wide count make 7 characters, six blanks 13, the 8-wide area 21,
                // five blanks 26 and the 2-wide zone 28, each within its limit unless a field
                // overflowed.
                document.add(5, FixedPart("Void ")
                                    .add(IntField(c, 2), 13)
                                    .add("      ", 19)
                                    .add(RealField(model_.VoidArea(z, j), 8, 2), 27)
                                    .add("     ", 32)
                                    .add(IntField(j, 2), 40)
                                    .str());
            }
        }
    }

    // 4. Skylights.
    if (on.Skylight && zone.SkylightCount > 0) {
        document.add(
            2, "Skylight         Area   Slope  Orient  Length   Width     Name          Type                 "
               "Frame");
        const RowReader product(tables_.SkylightForm.materialstable);
        const RowReader skyFrame(tables_.SkylightForm.SkyFrameTable);
        const RowReader glass(tables_.SkylightForm.glasstable);
        const RowReader frame(tables_.SkylightForm.frametable);
        for (int n = 1; n <= zone.SkylightCount; ++n) {
            const TSkylightRec& sky = model_.ZoneSkylights(z, n);
            double azimuth =
                sky.Orientation * 45.0 - model_.NorthAngle * 180.0 / std::numbers::pi + 360.0; // deg
            if (azimuth < 0.0) azimuth += 360.0;
            if (azimuth >= 360.0) azimuth -= 360.0;
            // A clerestory window is vertical, so its slope prints as 90.
            const double slope = sky.Clerestory ? 90.0 : sky.Slope; // degrees
            // The code simulated, with the type and frame it names: those of the rows for a generic
            // skylight code, the product's own for a library product (a clerestory window's glass and
            // frame as the window rows print them).
            const std::string name = sky.Clerestory ? sky.WindowCode : SkylightCodeOf(sky);
            std::string type = sky.Clerestory ? glass.material(sky.Glass) : product.material(sky.SkyProduct);
            std::string frameText =
                sky.Clerestory ? frame.material(sky.Frame) : skyFrame.material(sky.SkyFrame);
            if (sky.Clerestory) {
                if (const int index = WindowProductIndexOf(model_, name); index > 0) {
                    type = GlassDescription(model_.WindowProducts(index));
                    frameText = FrameDescription(model_.WindowProducts(index));
                }
            } else if (!RowsOfGenericSkylightCode(name)) {
                if (const int index = SkylightProductIndexOf(model_, name); index > 0) {
                    const std::string& product = model_.SkylightProducts(index).ProductName;
                    // Leading blanks of the product name are dropped; a name of blanks only gives
                    // npos, clamped to the size, so the type prints empty.
                    type = product.substr(std::min(product.find_first_not_of(' '), product.size()));
                    // A library skylight product carries no separate frame, so the frame column is
                    // left empty.
                    frameText.clear();
                }
            }
            // Height and width are divided by 1000 before printing, and the height goes under the
            // Length heading.
            document.add(5, "Skylight   " + IntText(n) + " " + RealField(SkylightArea(sky), 8, 2) +
                                slopeField(slope, 8) + RealField(azimuth, 8, 0) +
                                RealField(sky.Height / 1000.0, 8, 2) + RealField(sky.Width / 1000.0, 8, 2) +
                                "    " + name + "   " + type + "   " + frameText);
        }
    }

    // 5. External floor.
    if (showExtFloor && on.ExtFloor) {
        const TExtFloorRec floor = FloorAsSimulated(model_, z);
        const RowReader material(tables_.ExtFloorForm.materialstable);
        const RowReader insulation(tables_.ExtFloorForm.insulationtable);
        const RowReader covering(tables_.ExtFloorForm.FloorCoverTable);
        document.add(
            2,
            "External Floor                                   Area                                         "
            "        Under Floor");
        // A suspended floor names the air under it; only an under-floor space (open or enclosed) has a
        // height, as outside air under a very open floor has none.
        const bool suspended = material.flag(floor.Material, "UF");
        const bool underFloorSpace = suspended && floor.FloorVentilation != kVeryOpenFloor;
        const std::string height =
            underFloorSpace ? "Floor Height " + RealField(floor.UnderFloorHeight, 4, 0) : std::string();
        const std::string vent =
            suspended ? word(kFloorVentilationNames, floor.FloorVentilation) : std::string();
        const std::string fixed =
            FixedPart(blanks(45)).add(RealField(zone.FloorArea - below, 8, 2), 56).add("   ", 56).str();
        document.add(5,
                     fixed + covering.material(floor.FloorCovering) + "  " +
                         material.material(floor.Material) + "  " + insulation.insulation(floor.Insulation) +
                         rowRText(insulation, floor.Insulation, floor.AddedR) + "  " + height + "  " + vent);
    }

    // 6. Ceiling between levels.
    if (showIntCeiling && on.IntCeiling) {
        const TIntCeilingRec& ceiling = model_.ZoneIntCeilings(z);
        const RowReader material(tables_.IntCeilingForm.materialstable);
        const RowReader insulation(tables_.IntCeilingForm.insulationtable);
        document.add(2, "Internal Ceiling                                 Area");
        const std::string fixed =
            FixedPart(blanks(45)).add(RealField(ceilingUnderZones, 8, 2), 71).add(blanks(18), 71).str();
        document.add(5, fixed + material.material(ceiling.Material) + "  " +
                            insulation.insulation(ceiling.Insulation) +
                            rowRText(insulation, ceiling.Insulation, ceiling.AddedR));
    }

    // 7. Floor covering between levels.
    if (showFloorCover && on.IntFloorCover) {
        const RowReader covering(tables_.FloorCoverForm.FloorCoverTable);
        document.add(2, "Int Floor Cover                                  Area");
        const std::string fixed =
            FixedPart(blanks(45)).add(RealField(floorOverZones, 8, 2), 71).add(blanks(18), 71).str();
        document.add(5, fixed + covering.material(model_.ZoneFloorCovers(z).FloorCovering));
    }

    // 8. Ceiling.
    if (showCeilingAndRoof && on.ExtCeiling) {
        const TCeilingRec& ceiling = model_.ZoneCeilings(z);
        const RowReader material(tables_.CeilingForm.materialstable);
        const RowReader insulation(tables_.CeilingForm.insulationtable);
        document.add(2, "Ceiling                 Slope                    Area");
        // The ceiling as the card file holds it, at the slope of what forms it (the roof's where the
        // roof is the ceiling).
        const double area = SimulatedCeilingArea(model_, z); // m2
        // 21 blanks, the 8-wide slope, 16 blanks, the 8-wide area and three blanks make 56
        // characters, each limit reached only by the normal widths.
        const std::string fixed = FixedPart(blanks(21))
                                      .add(slopeField(CeilingSlope(model_, z), 8), 29)
                                      .add(blanks(16), 45)
                                      .add(RealField(area, 8, 2), 53)
                                      .add("   ", 56)
                                      .str();
        const std::string space = ceiling.RoofSpace == kAnotherApartment ? "Another apartment above ceiling"
                                                                         : "Roofspace or roof above ceiling";
        document.add(5, fixed + material.material(ceiling.Material) + "  " +
                            insulation.insulation(ceiling.Insulation) + "  " +
                            rowRText(insulation, ceiling.Insulation, ceiling.AddedR) + "  " + space);
    }

    // 9. Roof: over a roof space the roof of the zone that founds the space, as the engine is given it.
    if (showRoof && on.Roof) {
        const int founder = RoofSpaceFounder(model_, z);
        // With no founder, RoofSpaceFounder gives 0 and the zone's own roof is shown.
        const TRoofRec& roof = model_.ZoneRoofs(founder != 0 ? founder : z);
        const RowReader material(tables_.RoofForm.materialstable);
        const RowReader insulation(tables_.RoofForm.insulationtable);
        document.add(2, "Roof                    Slope           Shape           Type             ");
        document.add(5, blanks(21) + slopeField(roof.Slope, 8) + word(text::kRoofShapes, roof.RoofShape) +
                            blanks(11) + material.material(roof.Material) + "  " +
                            insulation.insulation(roof.Insulation) + "  " +
                            rowRText(insulation, roof.Insulation, roof.AddedR));
    }

    // These readers serve both the internal and partition wall rows, and the door reader serves
    // interior and exterior doors.
    const RowReader intMaterial(tables_.IntWallForm.materialstable);
    const RowReader intInsulation(tables_.IntWallForm.insulationtable);
    const RowReader doorMaterial(tables_.DoorForm.DoorTable);

    // 10. Internal walls.
    if (zone.IntWallCount > 0 && on.IntWall) {
        document.add(2, "Internal Wall  Length  Height                    Area   Type           ");
        for (int n = 1; n <= zone.IntWallCount; ++n) {
            const TIntWallRec& wall = model_.ZoneIntWalls(z, n);
            // "Wall I", a 3-wide number, four blanks, length, height, 16 blanks, area and three
            // blanks make 56 characters, each limit five past its field's normal end.
            const std::string fixed = FixedPart("Wall I")
                                          .add(IntField(n, 3), 14)
                                          .add("    ", 18)
                                          .add(RealField(wall.IntWallLength, 8, 2), 26)
                                          .add(RealField(wall.Height, 8, 2), 34)
                                          .add(blanks(16), 50)
                                          .add(RealField(wall.IntWallLength * wall.Height, 8, 2), 58)
                                          .add("   ", 61)
                                          .str();
            document.add(5, fixed + intMaterial.material(wall.Material) + "  " +
                                intInsulation.insulation(wall.Insulation) + "  " +
                                rowRText(intInsulation, wall.Insulation, wall.AddedR));
        }
    }

    // 11. Partition walls and their doors.
    if (on.IntWall) document.add(2, "Partition Wall Length  Height            AdjZ    Area   Type       ");
    if (on.Door) document.add(2, "Door Int        Width  Height            AdjZ    Area   Type");
    for (int w = 0; w < zone.NodeCount; ++w) {
        const TWallRec& wall = model_.Walls(z, w);
        if (wall.AdjZone == 0) continue;
        const double area = PartitionWallArea(model_, z, w); // m2
        if (on.IntWall) {
            // Walls are stored from 0 but numbered from 1 in the report; the adjoining zone fills
            // the 8-wide column where external walls show their azimuth.
            const std::string fixed = FixedPart("Wall P ")
                                          .add(IntField(w + 1, 2), 15)
                                          .add("    ", 19)
                                          .add(RealField(wall.Length, 8, 2), 27)
                                          .add(RealField(wall.PartHeight, 8, 2), 35)
                                          .add(blanks(8), 43)
                                          .add(IntField(wall.AdjZone, 8), 51)
                                          .add(RealField(area, 8, 2), 59)
                                          .add("   ", 62)
                                          .str();
            document.add(5, fixed + intMaterial.material(wall.PartMaterial) + "  " +
                                intInsulation.insulation(wall.PartInsulation) + "  " +
                                rowRText(intInsulation, wall.PartInsulation, wall.PartAddedR));
        }
        if (on.Door) {
            const auto doorRow = [&](int k, double width, double height, double elementArea, int material) {
                // The label, width, height, an empty eaves column, the adjoining zone and the area
                // make 56 characters, as in the external door rows.
                const std::string fixed = FixedPart("Door I(" + twoChars(w + 1) + "," + twoChars(k) + ")")
                                              .add(RealField(width, 8, 2), 56)
                                              .add(RealField(height, 8, 2), 56)
                                              .add(blanks(8), 56)
                                              .add(IntField(wall.AdjZone, 8), 56)
                                              .add(RealField(elementArea, 8, 2), 56)
                                              .add("   ", 56)
                                              .str();
                document.add(5, fixed + doorMaterial.material(material));
            };
            for (int k = 1; k <= wall.DoorCount; ++k) {
                const TDoorRec& door = model_.WallDoors(z, w, k);
                doorRow(k, door.Width, door.Height, door.ElementArea, door.Material);
            }
            // Interzone doors are numbered from 1 of their own, so a wall with one door of each
            // kind shows two rows with the same pair.
            for (int k = 1; k <= wall.InterzoneDoorCount; ++k) {
                const TInterzoneDoorRec& door = model_.InterzoneDoors(z, w, k);
                doorRow(k, door.Width, door.Height, door.ElementArea, door.Material);
            }
        }
    }

    // 12. Column headings of the external walls.
    if (on.Window) {
        document.add(
            2,
            "Window          Width  Height   Eaves  Orient    Area   Name            Glass          Frame");
        // The second heading names the columns of each window's second row, which starts at column
        // 56.
        document.add(
            2,
            "                                                        Opening        Covering      Shading");
    }
    if (on.Door) document.add(2, "Door Ext        Width  Height   Eaves  Orient    Area   Type");
    if (on.ExtWall) document.add(2, "External Wall  Length  Height   Eaves  Orient    Area   Type       ");

    // 13. External walls with their doors and windows.
    const RowReader extMaterial(tables_.ExtWallForm.materialstable);
    const RowReader extInsulation(tables_.ExtWallForm.insulationtable);
    const RowReader style(tables_.GlazingForm.styletable);
    const RowReader furnishing(tables_.GlazingForm.furnishingstable);
    const RowReader shading(tables_.GlazingForm.shadingtable);
    for (int w = 0; w < zone.NodeCount; ++w) {
        const TWallRec& wall = model_.Walls(z, w);
        if (wall.AdjZone != 0) continue;
        const double area = NetExternalWallArea(model_, z, w); // m2
        if (on.ExtWall) {
            // The same layout as the partition rows, with eaves and azimuth in place of the blank
            // and the adjoining zone, ending at 56 characters.
            const std::string fixed = FixedPart("Wall E ")
                                          .add(IntField(w + 1, 2), 15)
                                          .add("    ", 19)
                                          .add(RealField(wall.Length, 8, 2), 27)
                                          .add(RealField(wall.ExtHeight, 8, 2), 35)
                                          .add(RealField(wall.EavesDepth, 8, 2), 43)
                                          .add(RealField(wall.Azimuth, 8, 0), 51)
                                          .add(RealField(area, 8, 2), 59)
                                          .add("   ", 62)
                                          .str();
            std::string beyond;
            // Beyond codes 2 and 3 name what lies beyond the wall; any other code adds nothing
            // after the material.
            if (wall.Beyond == 2) beyond = " to neighbour ";
            if (wall.Beyond == 3) beyond = " to earth ";
            document.add(5, fixed + extMaterial.material(wall.ExtMaterial) + beyond + "  " +
                                extInsulation.insulation(wall.ExtInsulation) + "  " +
                                rowRText(extInsulation, wall.ExtInsulation, wall.ExtAddedR));
        }
        if (on.Door) {
            for (int k = 1; k <= wall.DoorCount; ++k) {
                const TDoorRec& door = model_.WallDoors(z, w, k);
                const std::string fixed =
                    openingFields("Door E(" + twoChars(w + 1) + "," + twoChars(k) + ")", door);
                document.add(5, fixed + doorMaterial.material(door.Material));
            }
        }
        if (on.Window) {
            for (int k = 1; k <= wall.WindowCount; ++k) {
                const TWindowRec& window = model_.WallWindows(z, w, k);
                const std::string fixed =
                    openingFields("Window(" + twoChars(w + 1) + "," + twoChars(k) + ")", window);
                // A code outside the product library shows the code alone.
                std::string product = window.ProductCode;
                // A window code found in the library adds the product's glass and frame; otherwise
                // the code prints alone.
                if (const int index = WindowProductIndexOf(model_, window.ProductCode); index > 0)
                    product += "  " + GlassDescription(model_.WindowProducts(index)) + "   " +
                               FrameDescription(model_.WindowProducts(index));
                document.add(5, fixed + product);
                // The second row starts under the Opening heading at column 56 with the window's
                // style, furnishing and shading names.
                document.add(5, blanks(56) + style.material(window.Style) + "  " +
                                    furnishing.material(window.Furnishing) + "  " +
                                    shading.material(window.Shading));
            }
        }
    }

    // 14. The block's end.
    document.add(5, "");
}

} // namespace pelmora
