#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/core/card_ranges.h"
#include "engine/core/input_messages.h"
#include "engine/core/main_program.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

class CardRanges : public EngineRun {
  protected:
    // One heated and cooled zone with a floor; `extra` stands before the end card, a card of `extra` of
    // a kind held once in place of the house's.
    std::vector<std::string> house(const std::vector<std::string>& extra) const {
        std::vector<std::string> cards = projectCards();
        for (const std::string& c :
             {layerCard(51), zoneDefinition(1, "A", 50.0, "Normal"), zoneCardLine(1, 51, {10.0, 0.5, 0, 0.0}),
              zoneCardLine(1, 300, {0.0, 2.4}),
              zoneCardLine(1, 501, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}),
              zoneCardLine(1, 502, std::vector<double>(12, 0.0)),
              zoneCardLine(1, 503, {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25}),
              zoneCardLine(1, 504, std::vector<double>(12, 0.0))})
            cards.push_back(c);
        cards = withCards(cards, extra);
        cards.push_back(" 9");
        return cards;
    }
};

std::string outOfRange(const std::string& where) {
    return std::string(msg::kValueRange) + where + std::string(msg::kOnAboveCard);
}

// Twelve hourly values with `value` in the third field (columns 21-26).
std::vector<double> hours(double value, double others) {
    std::vector<double> v(12, others);
    v[2] = value;
    return v;
}

// A value outside what its quantity can be is illegal input: the card is echoed with a line that
// names the zone, the card, the field and its columns, the value and its range; nothing of the card
// is kept, the later cards are still read, and no rating comes of the run.
TEST_F(CardRanges, ValuesOutsideTheirPhysicalRangeAreIllegalInputNamingZoneCardAndField) {
    struct Case {
        const char* what;
        std::string card;
        std::string where; // of the error line
        std::function<bool(EngineState&)> untouched;
    };
    // The refused card takes the place of the house's: its zone keeps no set-point of it.
    const auto heating = [](EngineState& s) { return s.sysa.theat(3, 1) == -99.0; };
    const auto cooling = [](EngineState& s) { return s.sysa.tcool(3, 1) == 99.0; };
    const Case cases[] = {
        {"a heating set-point of 1000 °C", zoneCardLine(1, 501, hours(20.0, 20.0)).replace(20, 6, "1000.0"),
         "zone 1, card 501, field 3 (columns 21-26): heating set-point 1000 outside -99 to 60 °C", heating},
        {"a heating set-point of 9.9E99 °C", zoneCardLine(1, 501, hours(20.0, 20.0)).replace(20, 6, "9.9E99"),
         "zone 1, card 501, field 3 (columns 21-26): heating set-point 9.9e+99 outside -99 to 60 °C",
         heating},
        {"a cooling set-point of -99999 °C", zoneCardLine(1, 503, hours(25.0, 25.0)).replace(20, 6, "-99999"),
         "zone 1, card 503, field 3 (columns 21-26): cooling set-point -99999 outside 0 to 99 °C", cooling},
        {"a negative sensible gain", zoneCardLine(1, 401, hours(100.0, 100.0)).replace(20, 6, "-300.0"),
         "zone 1, card 401, field 3 (columns 21-26): internal gain -300 outside 0 to 999999 W",
         [](EngineState& s) { return s.bss.igains(1) == 0; }},
        {"a covering closed at hour 30", zoneCardLine(1, 601, {30, 7, 20.0, 300.0}),
         "zone 1, card 601, field 1 (columns 9-14): hour 30 outside 0 to 24",
         [](EngineState& s) { return s.var.covclw(1) == 0; }},
        {"a negative ceiling height", zoneCardLine(1, 300, {0.0, -2.4}),
         "zone 1, card 300, field 2 (columns 15-20): ceiling height -2.4 outside 0 to 1000 m",
         [](EngineState& s) { return s.geo.zceilht(1) == 0.0; }},
        {"a discharge coefficient of 6", zoneCardLine(1, 301, {0.9, 6.0, 50.0, 0.0, 2.1, 7, 1, 0.5, 0, 1}),
         "zone 1, card 301, field 2 (columns 15-20): discharge coefficient 6 outside 0 to 1",
         [](EngineState& s) { return s.open1.nopen(1) == 0 && s.ventzones.nvz == 0; }},
        {"a fan of negative power", zoneCardLine(1, 701, {1.0, -60.0}),
         "zone 1, card 701, field 2 (columns 15-20): fan power -60 outside 0 to 99999 W",
         [](EngineState& s) { return s.ceilingfans.fanv(1) == 0.0; }},
        {"a wall of negative area", zoneCardLine(1, 21, {2.7, 10.0, -25.9, 0.0, 0.6, 0.5, 0.9}),
         "zone 1, card 21, field 3 (columns 21-26): area -25.9 outside 0 to 999999 m2",
         [](EngineState& s) { return s.shad.nwpath == 0; }},
        {"a roof absorptance of 1.5", zoneCardLine(1, 31, {50.0, 0.0, 22.5, 1.5, 0.5, 0.9}),
         "zone 1, card 31, field 4 (columns 27-32): absorptance 1.5 outside 0 to 1",
         [](EngineState& s) { return s.shad.nrpath == 0; }},
        {"a window azimuth of 720 degrees", zoneCardLine(1, 1, {1.2, 0.9, 0.0}).replace(20, 6, " 720.0"),
         "zone 1, card 1, field 3 (columns 21-26): azimuth 720 outside -360 to 360 degrees",
         [](EngineState& s) { return s.shad.nwin(1) == 0; }},
        {"a zone volume of 9.9E99", zoneDefinition(2, "B", 50.0, "Normal").replace(23, 6, "9.9E99"),
         "zone 2, card 0, field 2 (columns 24-29): volume 9.9e+99 outside 0 to 999999 m3",
         [](EngineState& s) { return s.zones.zvol(2) == 0.0; }},
        {"a layer of negative thickness",
         card("(A2,I3,3X,2(I3,F4.0))", {std::string(" 2"), 25LL, 100LL, -11.0, 0LL, 0.0}),
         "card 2/25, field 2 (columns 12-15): layer thickness -11 outside 0 to 9999 mm",
         [](EngineState& s) { return s.bss.isecdef(25) == 0; }},
        {"a ground reflectance of 2", card("(A2,I3,3X,2F6.1)", {std::string(" 1"), 15LL, 2.0, 120.0}),
         "card 1/15, field 1 (columns 9-14): ground reflectance 2 outside 0 to 1",
         [](EngineState& s) { return s.groundr.grefl == 0.0 && s.gground.slabar == 0.0; }},
        {"a curtain of negative transmittance",
         card("(A2,I3,I3,3F6.2)", {std::string(" 1"), 16LL, 1LL, 0.3, -0.5, 0.1}),
         "card 1/16, field 3 (columns 15-20): transmittance -0.5 outside 0 to 1",
         [](EngineState& s) { return s.wind41.curtr(1) == 0.0; }},
        // The glazing card's replacements of the library's glass U, frame U, glass fraction and solar
        // value: a glass fraction of 1401 gave 2 173 times the cooling, a shading coefficient of 50 no
        // heating at all.
        {"a glass fraction replacement of 1401",
         windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 1401.0, 0.0}),
         "card 2/1, field 18 (columns 97-103): glass fraction 1401 outside 0 to 1",
         [](EngineState& s) { return s.bss.isecdef(1) == 0; }},
        {"a glass U replacement of 999999",
         windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 0.0, 0.0}).replace(82, 7, " 999999"),
         "card 2/1, field 16 (columns 83-89): glass U-value 999999 outside 0 to 20 W/m2K",
         [](EngineState& s) { return s.bss.isecdef(1) == 0; }},
        {"a shading coefficient of 50",
         windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 0.0, 50.0}),
         "card 2/1, field 19 (columns 104-110): shading coefficient 50 outside 0 to 1",
         [](EngineState& s) { return s.bss.isecdef(1) == 0; }},
        {"a negative frame U replacement of a roof window",
         skylightSectionCard(11, 3, "GGG-05-001a", {5.0, 0.1, 0.5, 0.0, -4.0, 0.0, 0.0}),
         "card 2/11, field 7 (columns 97-103): frame U-value -4 outside 0 to 20 W/m2K",
         [](EngineState& s) { return s.bss.isecdef(11) == 0; }},
        {"a pressure coefficient of 50",
         card("(A2,I3,I3,8F6.2)",
              {std::string(" 1"), 13LL, 8LL, 0.6, 50.0, -0.3, -0.5, -0.4, -0.5, -0.3, 0.4}),
         "card 1/13, field 3 (columns 15-20): pressure coefficient 50 outside -10 to 10",
         [](EngineState& s) { return s.wind.ncpset == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        writeStandardData();
        writeScratch(house({c.card, zoneCardLine(1, 51, {20.0, 0.5, 0, 0.0})}));
        EXPECT_NE(run(), 0);
        const std::string expected = " " + c.card.substr(0, 80) + "\n" + outOfRange(c.where) + "\n";
        EXPECT_NE(console().find(expected), std::string::npos) << console();
        EXPECT_NE(console().find(msg::kAbnormalEnd), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file("energy.txt")));
        EXPECT_EQ(state().blank.npath(1), 2) << "the card after the refused one is read";
        EXPECT_TRUE(c.untouched(state())) << "nothing of the refused card is kept";
    }
}

// ---- Every row of the range table in force at the reader ------------------------------------------

// A card of one ranged kind in the columns the card layout gives its fields, every field at a value
// inside its range, with the fields it reads that no range bounds and the cards it needs before it (a
// glazing section, a construction, the zone's heights, the other half of a profile, a surface of a
// heated or cooled zone; zone 1's card always stands first).
struct RangedCardCase {
    RangedCard kind;
    std::string layout;     // the card's format
    int used;               // fields 1..used are read
    std::set<int> unranged; // reals read that the table does not bound (flags, numbers, links)
    std::string card;       // the card with every field set
    std::string place;      // where the error line says the card stands
    std::vector<std::string> before = {};
};

// A card of `count` six-column fields of `value` after `head`.
std::string values(std::string head, int count, double value) {
    char text[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%6.2f", value);
        head += text;
    }
    return head;
}

std::string hourly(int c, double value) {
    return zoneCardLine(1, c, std::vector<double>(12, value));
}

const std::string kSurface = "(8X,15F6.0)";
const std::string kValues = "(8X,13F6.0)";

// Card c of zone 1 with twelve zeros: no gain, no heating or no cooling in its hours.
std::string otherHalf(int c) {
    return zoneCardLine(1, c, std::vector<double>(12, 0.0));
}

// The other half of a thermostat's profile, and a floor with its construction: a heated or cooled
// zone has a surface.
std::vector<std::string> conditioned(std::string half) {
    return {std::move(half), zoneCardLine(1, 41, {50.0, 0.5, 0.1}), layerCard(41)};
}

std::vector<RangedCardCase> rangedCards() {
    // The glazing cards with a frame layer in each of their five places, so that every thickness field
    // is a layer's: beside the code 0 that ends a list, a thickness is refused.
    std::string frames;
    for (int k = 0; k < 5; ++k) frames += "100   1"; // material 100, 1 mm
    const std::string window = windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 0.0, 0.0})
                                   .replace(8, frames.size(), frames);
    const std::string skylight =
        skylightSectionCard(11, 1, "GEN-04-001a", {5.0, 0.1, 0.5, 0.0, 0.0, 0.0, 0.0})
            .replace(8, frames.size(), frames);
    std::string layers = " 2 21   ";
    for (int k = 0; k < 10; ++k) layers += "100  10"; // material 100, 10 mm
    std::string numerics = " 1 12   ";
    for (const double v : {100.0, 100.0, 0.001, 0.01, 0.2, 5.0, 100.0, 0.1, 100.0, 0.001, 0.2}) {
        char text[16];
        std::snprintf(text, sizeof text, "%8.3f", v);
        numerics += text;
    }
    return {
        // Field 6 is read for the contaminant routines, which no run reaches.
        {RangedCard::Numerics, "(8X,11F8.0)", 11, {6}, numerics, "card 1/12"},
        {RangedCard::PressureSet, "(5X,I3,8F6.0)", 9, {}, values(" 1 13  8", 8, 0.5), "card 1/13"},
        // Field 2 is the control value, an integer.
        {RangedCard::Shielding, "(8X,2F6.0)", 2, {2}, values(" 1 14   ", 2, 0.8), "card 1/14"},
        // Fields 9 and 10 are read and used nowhere.
        {RangedCard::Ground, "(8X,10F6.0)", 10, {9, 10}, values(" 1 15   ", 10, 0.2), "card 1/15"},
        {RangedCard::Curtain, "(5X,I3,3F6.0)", 4, {}, values(" 1 16  1", 3, 0.2), "card 1/16"},
        {RangedCard::Curtain, "(5X,I3,3F6.0)", 4, {}, values(" 1 17  1", 3, 0.2), "card 1/17"},
        // The monthly blocking factors are held to 0..1 by a stop of their own.
        {RangedCard::HorizontalShade,
         "(5X,I3,16F6.0)",
         17,
         {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         values(" 1 20  1", 16, 0.5),
         "card 1/20"},
        {RangedCard::VerticalShade, "(5X,I3,4F6.0)", 5, {}, values(" 1 21  1", 4, 0.5), "card 1/21"},
        {RangedCard::Screen,
         "(5X,I3,17F6.0)",
         18,
         {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         values(" 1 22  1", 17, 0.5),
         "card 1/22"},
        // The repeat flag, and the shading grid held to 1..100 by a stop of its own.
        {RangedCard::RunControl, "(8X,5F6.0)", 5, {2, 4}, values(" 1 23   ", 5, 1.0), "card 1/23"},
        {RangedCard::Controls, "(8X,6F6.0)", 6, {}, values(" 1 24   ", 6, 0.5), "card 1/24"},
        {RangedCard::OpeningControl, "(8X,2F6.0)", 2, {}, values(" 1 26   ", 2, 2.0), "card 1/26"},
        {RangedCard::MaterialChange,
         "(8X,I6,3F6.0,I6,A60)",
         6,
         {},
         values(" 2  0      100", 3, 0.5) + "     1 Stone",
         "card 2/0"},
        // The frame U-value and fraction are held to what a frame can be by a test of their own.
        {RangedCard::WindowSystem, "(8X,5(I3,F4.0),I7,A11,7F7.0)", 19, {13, 14}, window, "card 2/1"},
        {RangedCard::SkylightLayers, "(8X,5(I3,F4.0),I7)", 11, {}, skylight, "card 2/11"},
        {RangedCard::SkylightSystem, "(50X,I7,A11,7F7.0)", 9, {3, 4}, skylight, "card 2/11"},
        {RangedCard::Layers, "(8X,10(I3,F4.0))", 20, {}, layers, "card 2/21"},
        // The solar distribution flag and the links of a special zone.
        {RangedCard::Zone,
         "(8X,A15,4F6.0,A6,4F6.0,I6)",
         11,
         {7, 8, 9},
         zoneDefinition(2, "B", 50.0, "Normal"),
         "zone 2, card 0"},
        // Shading scheme, curtain and blind numbers are held to their tables, zone numbers to the
        // zones; the rest are flags.
        {RangedCard::WindowPath,
         kSurface,
         11,
         {4, 5, 6, 7, 8, 9, 10, 11},
         zoneCardLine(1, 1, {1.2, 0.9, 90.0}),
         "zone 1, card 1",
         {window}},
        {RangedCard::SkylightPath,
         kSurface,
         13,
         {4, 5, 6, 11, 13},
         zoneCardLine(1, 11, {1.0, 90.0, 20.0, 0, 0, 1, 0.5, 1.0, 0.6, 0.5, 0, 0.0, 0}),
         "zone 1, card 11",
         {skylight}},
        {RangedCard::WallPath,
         kSurface,
         14,
         {8, 9, 10, 11, 12, 14},
         zoneCardLine(1, 21, {2.4, 5.0, 12.0, 90.0, 0.6, 0.5, 0.9, 0, 0, 0, 0, 0, 0.1, 0}),
         "zone 1, card 21",
         {layerCard(21)}},
        {RangedCard::RoofPath,
         kSurface,
         7,
         {},
         zoneCardLine(1, 31, {50.0, 0.0, 22.5, 0.7, 0.5, 0.9, 0.1}),
         "zone 1, card 31",
         {layerCard(31)}},
        {RangedCard::OuterFloorPath,
         kSurface,
         3,
         {},
         zoneCardLine(1, 41, {50.0, 0.5, 0.1}),
         "zone 1, card 41",
         {layerCard(41)}},
        {RangedCard::AdjacentPath,
         kSurface,
         4,
         {3},
         zoneCardLine(1, 51, {50.0, 0.5, 0, 0.1}),
         "zone 1, card 51",
         {layerCard(51)}},
        {RangedCard::OtherPath,
         kSurface,
         3,
         {},
         zoneCardLine(1, 141, {20.0, 0.5, 0.1}),
         "zone 1, card 141",
         {layerCard(141)}},
        {RangedCard::Heights, kValues, 4, {}, zoneCardLine(1, 300, {0.5, 2.4, 0.1, 0.1}), "zone 1, card 300"},
        // An opening of type 0, so that its top is not held to the ceiling.
        {RangedCard::Opening,
         kValues,
         13,
         {6, 7, 9, 10, 12, 13},
         zoneCardLine(1, 301, {0.9, 0.6, 50.0, 0.0, 2.1, 7, 0, 0.5, 0, 1, 1.0, 0, 0}),
         "zone 1, card 301",
         {zoneCardLine(1, 300, {0.0, 2.4})}},
        // Each half of a day's profile with its other half, which a zone never holds alone.
        {RangedCard::SensibleGains,
         kValues,
         12,
         {},
         hourly(401, 100.0),
         "zone 1, card 401",
         {otherHalf(402)}},
        {RangedCard::SensibleGains,
         kValues,
         12,
         {},
         hourly(402, 100.0),
         "zone 1, card 402",
         {otherHalf(401)}},
        {RangedCard::LatentGains, kValues, 12, {}, hourly(403, 10.0), "zone 1, card 403", {otherHalf(404)}},
        {RangedCard::Heating,
         kValues,
         12,
         {},
         hourly(501, 20.0),
         "zone 1, card 501",
         conditioned(otherHalf(502))},
        {RangedCard::Cooling,
         kValues,
         12,
         {},
         hourly(504, 25.0),
         "zone 1, card 504",
         conditioned(otherHalf(503))},
        {RangedCard::Coverings,
         kValues,
         4,
         {},
         zoneCardLine(1, 601, {22, 7, 20.0, 300.0}),
         "zone 1, card 601"},
        {RangedCard::Coverings,
         kValues,
         4,
         {},
         zoneCardLine(1, 602, {22, 7, 20.0, 300.0}),
         "zone 1, card 602"},
        {RangedCard::Blinds, kValues, 2, {}, zoneCardLine(1, 603, {28.0, 500.0}), "zone 1, card 603"},
        {RangedCard::Blinds, kValues, 2, {}, zoneCardLine(1, 604, {28.0, 500.0}), "zone 1, card 604"},
        {RangedCard::Ventilation,
         kValues,
         6,
         {},
         zoneCardLine(1, 605, {8, 22, 24.0, 21.0, 0.5, 0.5}),
         "zone 1, card 605"},
        // The cooling benefit flag.
        {RangedCard::Fan, kValues, 3, {3}, zoneCardLine(1, 701, {1.0, 60.0, 0.0}), "zone 1, card 701"},
        {RangedCard::StatedHours, kValues, 2, {}, zoneCardLine(1, 801, {9, 24}), "zone 1, card 801"},
    };
}

// First column (1-based) and width of field i of a layout, X descriptors not counted.
std::pair<int, int> columnsOf(const std::string& layout, int i) {
    int column = 1, field = 0;
    for (const fw::Descriptor& d : fw::parseFormat(layout)) {
        if (d.edit != fw::Edit::X && ++field == i) return {column, d.width};
        column += d.width;
    }
    return {0, 0};
}

// The real fields 1..used of a layout.
std::set<int> realFields(const std::string& layout, int used) {
    std::set<int> fields;
    int field = 0;
    for (const fw::Descriptor& d : fw::parseFormat(layout)) {
        if (d.edit == fw::Edit::X) continue;
        ++field;
        if (d.edit == fw::Edit::F && field <= used) fields.insert(field);
    }
    return fields;
}

double readBack(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// `value` written right-aligned in `width` columns so that it reads back exactly, or nothing when the
// field cannot hold it.
std::optional<std::string> exactText(double value, int width) {
    char text[64];
    for (int decimals = 4; decimals >= 0; --decimals) {
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
        if (static_cast<int>(std::string(text).size()) <= width && readBack(text) == value) return text;
    }
    return std::nullopt;
}

// The value nearest `bound` on its far side (direction +1 or -1) that `width` columns hold, as text.
std::optional<std::string> beyondText(double bound, int direction, int width) {
    char text[64];
    for (int decimals = 4; decimals >= 0; --decimals) {
        const double value = bound + direction * std::pow(10.0, -decimals);
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
        if (static_cast<int>(std::string(text).size()) <= width && (readBack(text) - bound) * direction > 0.0)
            return text;
    }
    // A round number beyond a bound as wide as its field: 1E6 beyond 999999.
    for (int power = 1; power <= 9; ++power) {
        const double value = bound + direction * std::pow(10.0, power);
        std::snprintf(text, sizeof text, "%.0E", value);
        std::string compact(text);
        const auto e = compact.find('E');
        const int exponent = std::atoi(compact.c_str() + e + 1);
        compact = compact.substr(0, e) + ".E" + std::to_string(exponent);
        if (static_cast<int>(compact.size()) > width || (readBack(compact) - bound) * direction <= 0.0)
            continue;
        return std::string(static_cast<std::size_t>(width) - compact.size(), ' ') + compact;
    }
    return std::nullopt;
}

std::string withField(std::string card, int column, int width, const std::string& text) {
    card.resize(std::max(card.size(), static_cast<std::size_t>(column - 1 + width)), ' ');
    return card.replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width), text);
}

class RangeTable : public CardRanges {
  protected:
    // Reads a card file of the glazing libraries, pressure coefficient set 7, zone 1, `cards` (an empty
    // one left out) and the end card in a fresh run.  A card file without a climate file reads to its
    // end and then stops for want of one.
    void readCards(const std::vector<std::string>& cards) {
        const std::string folder = dir_.string() + "/";
        std::vector<std::string> all = {
            card("(A2,I3,I3,A120)", {std::string(" 1"), 4LL, 1LL, folder + "WINDOWS.VWG"}),
            card("(A2,I3,I3,A120)", {std::string(" 1"), 6LL, 1LL, folder + "SKY.VSG"}),
            // The pressure coefficient set that an opening to outdoors names.
            card("(A2,I3,I3,8F6.2)",
                 {std::string(" 1"), 13LL, 7LL, 0.6, 0.4, -0.3, -0.5, -0.4, -0.5, -0.3, 0.4}),
            zoneDefinition(1, "A", 50.0, "Normal")};
        for (const std::string& c : cards)
            if (!c.empty()) all.push_back(c);
        all.push_back(" 9");
        writeScratch(all);
        console_.str("");
        state_ = std::make_unique<EngineState>();
        state_->workdir = dir_;
        state_->console = &console_;
        setTimeConstants(*state_);
        run();
    }
    bool readToTheEnd() const {
        return console().find(msg::kNoClimateFile) != std::string::npos &&
               console().find("**ERROR**") == std::string::npos;
    }
};

// Where the card layout gives a value beyond its range a stop of its own, with its own message, that
// stop comes first: a curtain's transmittance or absorptance above 1, a fan faster than 1.5 m/s.
std::optional<std::string_view> stopBeyondHigh(const std::string& place, int field) {
    if (place == "card 1/16" && (field == 3 || field == 4)) return msg::kWindowCurtainUnphysical;
    if (place == "card 1/17" && (field == 3 || field == 4)) return msg::kRoofWindowCurtainUnphysical;
    if (place == "zone 1, card 701" && field == 1) return msg::kFanSpeed;
    return std::nullopt;
}

// Every row of the table is in force at the reader: for every field of every card it bounds, a card
// with the field at either end of the range is read, and one with the field just beyond an end is
// refused with the line that names that field and its columns.  And every real value a card reads is
// bounded by a row, unless it is a flag, a number of a table entry or a link to a zone (held to those),
// so a row dropped from the table, or one given the wrong card or field, fails here.
TEST_F(RangeTable, EveryRowKeepsTheEndsOfItsRangeAndRefusesJustBeyondThem) {
    writeStandardData();
    const std::vector<RangedCardCase> cases = rangedCards();
    std::map<RangedCard, std::set<int>> bounded;
    for (const FieldRange& row : cardRangeTable())
        for (int i = row.first; i <= row.last; i += row.step) bounded[row.card].insert(i);

    std::set<RangedCard> tried;
    for (const RangedCardCase& c : cases) {
        SCOPED_TRACE(c.place);
        tried.insert(c.kind);
        std::set<int> expected = realFields(c.layout, c.used);
        for (int i : c.unranged) expected.erase(i);
        EXPECT_EQ(bounded[c.kind], expected) << "the fields the table bounds";

        std::vector<std::string> cards = c.before;
        cards.push_back(c.card);
        readCards(cards);
        ASSERT_TRUE(readToTheEnd()) << "the card as it stands: " << console();

        for (const FieldRange& row : cardRangeTable()) {
            if (row.card != c.kind) continue;
            for (int i = row.first; i <= row.last; i += row.step) {
                const auto [column, width] = columnsOf(c.layout, i);
                for (const auto& [bound, direction] :
                     {std::pair{row.range.low, -1}, std::pair{row.range.high, 1}}) {
                    SCOPED_TRACE("field " + std::to_string(i) + ", " + std::string(row.range.what) + " " +
                                 std::to_string(bound));
                    // A bound that its field cannot hold is the field's own.
                    const std::optional<std::string> inside = exactText(bound, width);
                    if (!inside) continue;
                    std::vector<std::string> cards = c.before;
                    cards.push_back(withField(c.card, column, width, *inside));
                    readCards(cards);
                    EXPECT_TRUE(readToTheEnd()) << cards.back() << "\n" << console();

                    const std::optional<std::string> outside = beyondText(bound, direction, width);
                    ASSERT_TRUE(outside);
                    cards.back() = withField(c.card, column, width, *outside);
                    readCards(cards);
                    const std::string echo = " " + cards.back().substr(0, 80) + "\n";
                    const auto stop = direction > 0 ? stopBeyondHigh(c.place, i) : std::nullopt;
                    const std::string why = stop ? " " + std::string(*stop)
                                                 : std::string(msg::kValueRange) + c.place + ", field " +
                                                       std::to_string(i) + " (columns " +
                                                       std::to_string(column) + "-" +
                                                       std::to_string(column + width - 1) + "): ";
                    EXPECT_NE(console().find(stop ? why : echo + why), std::string::npos)
                        << cards.back() << "\n"
                        << console();
                }
            }
        }
    }
    for (const FieldRange& row : cardRangeTable())
        EXPECT_TRUE(tried.count(row.card)) << "a row of a card kind that no case reads: " << row.range.what;
}

// The ends of the ranges are values a house can have: the codes for no heating and no cooling, an
// open window of discharge coefficient 1 and percent 100, a covering closed at hour 24; a zone may take
// up moisture (a latent gain below zero, as the modeller writes for a small kitchen zone).  Unusual is
// not impossible: the comfort test of cooled zones may be offset 20 K down (an ideal cooling
// thermostat), the warm-up repeat day 1 as often as its field can say, and a pane without a frame
// need not give its frame a U-value, which then counts for nothing.
TEST_F(CardRanges, ValuesAtTheEndsOfTheirRangesAreAccepted) {
    writeStandardData();
    writeScratch(house({
        card("(A2,I3,3X,2F6.1)", {std::string(" 1"), 26LL, 3.0, -20.0}),
        card("(A2,I3,3X,I6,4F6.1)", {std::string(" 1"), 23LL, 999999LL, 0.0, -99.0, 0.0, 0.0}),
        windowSectionCard(2, "GGG-05-001a", {0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0}),
        // Replacements at the top of their ranges: the worst glass and frame, all glass, the solar value
        // of bare glass.
        windowSectionCard(3, "GGG-05-001a", {6.0, 0.2, 0.5, 20.0, 20.0, 1.0, 1.0}),
        zoneCardLine(1, 501, hours(-99.0, 60.0)),
        zoneCardLine(1, 503, hours(99.0, 0.0)),
        zoneCardLine(1, 301, {0.9, 1.0, 100.0, 0.0, 2.1, 7, 1, 1.0, 0, 1}),
        zoneCardLine(1, 601, {24, 0, -99.0, 0.0}).replace(26, 6, "9999.0"),
        zoneCardLine(1, 403, hours(-26.0, 10.0)),
        zoneCardLine(1, 404, std::vector<double>(12, 0.0)),
        layerCard(21),
        zoneCardLine(1, 21, {2.7, 10.0, 0.0, 0.0, 1.0, 0.0, 1.0}).replace(26, 6, "-360.0"),
    }));
    ASSERT_EQ(run(), 0) << console();
    EXPECT_EQ(state().sysa.theat(4, 1), -99.0);
    EXPECT_EQ(state().sysa.theat(3, 1), 60.0);
    EXPECT_EQ(state().sysa.tcool(4, 1), 99.0);
    EXPECT_EQ(state().var.covclw(1), 24);
    EXPECT_EQ(state().latent.latgain(1, 4), -26.0);
    EXPECT_EQ(state().additionalcontrol.cleeway, -20.0);
    EXPECT_EQ(state().zn.ndrep, 999999);
    // The whole window is glass: its U-value is the centre-of-glass value of the library, 5.8 W/m2K.
    EXPECT_NEAR(state().wind41.uwin(2), 5.8, 1e-6);
    EXPECT_EQ(state().wind41.gsys6(3), 1.0);
    EXPECT_EQ(state().wind41.gsys7(3), 1.0);
}

} // namespace
} // namespace engine::testing
