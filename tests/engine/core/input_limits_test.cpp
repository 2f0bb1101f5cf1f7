// Every limit and consistency stop of the input: the message on the console and a non-zero exit.
#include <gtest/gtest.h>

#include "engine/core/input_messages.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

// Scheme numbers of 1000 and more cannot be written in the three columns that the reader takes, so
// the scheme-number limits are shown by scheme 999 being accepted.
struct LimitCase {
    // Used as the `SCOPED_TRACE` label, so a failing assertion names its case.
    std::string name;
    std::vector<std::string> cards; // after the project cards; the end card follows
    std::string message;            // the console line, without its leading blank
};

// `times` identical copies, used to push a per-zone count just past or up to its limit.
std::vector<std::string> repeat(const std::string& line, int times) {
    return std::vector<std::string>(times, line);
}

// `a` is taken by value, so a chain of `+` builds one list without changing any operand the caller
// still holds.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Section 1 with GGG-05-001a from glazing library 1, the WINDOWS.VWG file that project card 4
// names through `writeStandardData`.
std::string windowSection() {
    return windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 0.0, 0.0});
}
// Section 11 of kind 1 with GEN-04-001a, the only system of SKY.VSG.
std::string skylightSection() {
    return skylightSectionCard(11, 1, "GEN-04-001a", {5.0, 0.1, 0.0, 0.0, 0.0, 0.0, 0.0});
}
// The type must be spelled "Normal" as given; the "zone type" case shows that "normal" is refused.
std::string zoneA() {
    return zoneDefinition(1, "A", 50.0, "Normal");
}
// Card 51 names building section 51, so a test needs `floorSection` as well, or it meets the
// "section without its card" stop.
std::string floorOf(int z) {
    return zoneCardLine(z, 51, {10.0, 0.5, 0, 0.0});
}
std::string floorSection() {
    return layerCard(51);
}
// The seventh field, 7, is the pressure coefficient set defined by project card 13. `top` is the
// fifth field and is checked against the height from card 300. The ninth field is the zone the
// opening leads to (0 here), and the last field is the louvre flag.
std::string opening(int z, int c, double top = 2.0, int type = 1) {
    return zoneCardLine(z, c,
                        {0.8, 0.6, 100.0, 0.0, top, 7, static_cast<double>(type), 0.5, 0, 1, 0.0, 0, 0});
}
// Data type 1 with the card number and index in I3 each, followed by the values as F6.2 fields.
std::string projectCard(int number, int index, const std::vector<double>& values) {
    std::vector<fw::Value> v = {std::string(" 1"), static_cast<long long>(number),
                                static_cast<long long>(index)};
    for (double x : values) v.emplace_back(x);
    return card("(A2,I3,I3," + std::to_string(values.size()) + "F6.2)", v);
}
// Twelve equal monthly factors for the shading scheme cards.
std::vector<double> monthly(double factor) {
    return std::vector<double>(12, factor);
}
// The head fields come first and the twelve monthly factors follow them on the same card.
std::vector<double> withMonthly(std::vector<double> head, double factor) {
    auto m = monthly(factor);
    head.insert(head.end(), m.begin(), m.end());
    return head;
}
// Azimuth (fourth field) is 0, so every `wallCard` wall shares one sol-air path; the last field is
// the louvre flag.
std::string wallCard(int z, double louvre = 0) {
    return zoneCardLine(z, 21, {2.4, 1.0, 2.4, 0.0, 0.6, 0.5, 0.9, 0, 0, 0, 0, 0, 0.0, louvre});
}
// The azimuth is the second field, so roofs with different azimuths need separate roof paths.
std::string roofCard(int z, double azimuth) {
    return zoneCardLine(z, 31, {1.0, azimuth, 22.5, 0.7, 0.5, 0.9, 0.0});
}

// Azimuths 0 to count−1; with 101 of them the building passes the roof path limit by one.
std::vector<std::string> distinctRoofs(int count) {
    std::vector<std::string> cards;
    for (int i = 0; i < count; ++i) cards.push_back(roofCard(1, i));
    return cards;
}

// Walls of zone z facing azimuths first, first + 1, ...: each needs a sol-air path of its own.
std::vector<std::string> distinctWalls(int z, int count, int first) {
    // The first 150 walls of zone 1 in the limit case use azimuths 0 to 149, and zone 2's walls
    // start at 150, so none of them share a path.
    std::vector<std::string> cards;
    for (int i = 0; i < count; ++i)
        cards.push_back(zoneCardLine(z, 21, {2.4, 1.0, 2.4, static_cast<double>(first + i), 0.6, 0.5, 0.9}));
    return cards;
}

// Openings 1..count of zone z, cards 301 on.
std::vector<std::string> openings(int z, int count) {
    // Cards 301 to 300+count, each with top 2.4, which equals the ceiling height from card 300 and
    // so passes the height check.
    std::vector<std::string> cards;
    for (int k = 1; k <= count; ++k) cards.push_back(opening(z, 300 + k, 2.4));
    return cards;
}

// Pressure coefficient sets of `count` (at most 999) different numbers from 0 on, leaving out 7, the
// number of the project cards' set.
std::vector<std::string> pressureSets(int count) {
    // Set numbers skip 7, so `count` = 999 uses 0 to 999. Together with the project cards' set 7
    // that makes 1000 sets, while 998 makes 999.
    std::vector<std::string> cards;
    for (int number = 0; static_cast<int>(cards.size()) < count; ++number)
        if (number != 7) cards.push_back(projectCard(13, number, {0.5}));
    return cards;
}

// Card number 1 names glazing section 1. All scheme, curtain and blind fields are 0; other cases
// set fields 4, 6, 8, 10 and 11 to name a horizontal scheme, vertical scheme, screen, curtain and
// blind.
std::string window(int z) {
    return zoneCardLine(z, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0});
}

// Built once on first use. Each case's cards are merged after the project cards by `withCards`, so
// a case card of a held-once kind replaces the standard one.
const std::vector<LimitCase>& limitCases() {
    static const std::vector<LimitCase> cases = {
        {"107th window of a zone",
         std::vector<std::string>{windowSection(), zoneA()} + repeat(window(1), 107),
         "TOO MANY WINDOWS IN ZONE            1"},
        {"11th skylight of a zone",
         std::vector<std::string>{skylightSection(), zoneA()} +
             repeat(zoneCardLine(1, 11, {1.0, 0, 0, 0, 0, 1}), 11),
         "TOO MANY SKYLIGHTS IN ZONE            1"},
        {"skylight lighting zone 0",
         {skylightSection(), zoneA(), zoneCardLine(1, 11, {1.0, 0, 0, 0, 0, 0})},
         "INDEX OUT OF RANGE ON CARD OF ZONE            1, CARD           11"},
        {"skylight lighting a zone the input does not have",
         {skylightSection(), zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 11, {1.0, 0, 0, 0, 0, 2})},
         "SKYLIGHT LIGHTS A ZONE WITHOUT ZONE CARD: ZONE            1, SKYLIGHT            1, LIT ZONE       "
         "     2"},
        {"201st wall path of the building",
         std::vector<std::string>{zoneA()} + distinctWalls(1, 150, 0) +
             std::vector<std::string>{zoneDefinition(2, "B", 50.0, "Normal")} + distinctWalls(2, 51, 150),
         "TOO MANY WALL SOL-AIR PATHS"},
        {"101st roof path of the building", std::vector<std::string>{zoneA()} + distinctRoofs(101),
         "TOO MANY ROOF SOL-AIR PATHS"},
        {"zone type",
         {zoneDefinition(3, "A", 50.0, "normal")},
         "Zone type not recognised: zone            3"},
        {"1000th pressure coefficient set", pressureSets(999),
         "TOO MANY PRESSURE COEFFICIENT SETS. MAXIMUM ALLOWED = 999"},
        {"curtain 21",
         {projectCard(16, 21, {0.1, 0.5, 0.2})},
         "TOO MANY INDOOR CURTAINS (MAX = 20). CALCULATION STOPPED"},
        {"roof-window curtain 21",
         {projectCard(17, 21, {0.1, 0.5, 0.2})},
         "TOO MANY INDOOR CURTAINS (MAX = 20). CALCULATION STOPPED"},
        {"curtain transmittance above 1",
         {projectCard(16, 1, {0.0, 1.2, 0.0})},
         "WINDOW CURTAIN DATA UNPHYSICAL. CALCULATION STOPPED"},
        {"roof-window curtain absorptance above 1",
         {projectCard(17, 1, {0.0, 0.5, 1.1})},
         "ROOF WINDOW CURTAIN DATA UNPHYSICAL. CALCULATION STOPPED"},
        {"window blind 21",
         {projectCard(18, 21, {0.5})},
         "TOO MANY OUTDOOR BLINDS FOR WINDOWS (MAX = 20). CALCULATION STOPPED"},
        {"window blind factor above 1",
         {projectCard(18, 1, {1.5})},
         "***** ERROR: WINDOW BLIND DATA UNPHYSICAL. CALCULATION STOPPED"},
        {"skylight blind 21",
         {projectCard(19, 21, {0.5})},
         "TOO MANY OUTDOOR BLINDS FOR SKYLIGHTS IR ROOF WINDOWS (MAX = 20). CALCULATION STOPPED"},
        {"skylight blind factor below 0",
         {projectCard(19, 1, {-0.1})},
         "***** ERROR: SKYLIGHT OR ROOF WINDOW BLIND DATA UNPHYSICAL. CALCULATION STOPPED"},
        {"pergola factor above 1",
         {projectCard(20, 5, withMonthly({0, 0, 0, 0}, 1.01))},
         "* ERROR: HORIZONTAL SHADING SCHEME BLOCKING FACTOR NOT BETWEEN 0 AND 1 *"},
        {"screen factor below 0",
         {projectCard(22, 1, withMonthly({0, 0, 0, 0, 0}, -0.5))},
         "* ERROR: SCREEN SCHEME BLOCKING FACTOR NOT BETWEEN 0 AND 1*"},
        // A zone's openings are cards 301 to 400, each held once: a 101st opening is a second copy of one
        // of them, refused as such (InputMends), so the opening table cannot run over.
        {"opening top above the ceiling",
         {zoneA(), zoneCardLine(1, 300, {0.0, 2.4}), opening(1, 301, 2.5)},
         "TOP OF OPENING            1 IN ZONE            1 IS HIGHER THAN CEILING HEIGHT"},
        {"opening without heights card",
         {zoneA(), opening(1, 301, 0.1)},
         "TOP OF OPENING            1 IN ZONE            1 IS HIGHER THAN CEILING HEIGHT"},
        {"fan faster than 1.5 m/s",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 701, {1.51, 50.0})},
         "ERROR: Ceiling fan air speed for zone            1 too large. Max. value = 1.5"},
        {"no zone in the temperature output",
         {zoneDefinition(1, "A", 50.0, "Normal", 0.0, {1, 0, 0, 0}, 1), floorOf(1)},
         "NO ZONES AVAILABLE FOR TEMPERATURE OUTPUT. RUN STOPPED"},
        {"ventilation factors beside openings",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 300, {0.0, 2.4}), opening(1, 301),
          zoneCardLine(1, 605, {0, 0, 99, 99, 1.0, 0.0})},
         "CONFLICTING VENTILATION DATA, ZONE            1"},
        // Limits that keep the cards inside the engine's tables.
        {"zone 151",
         {zoneDefinition(151, "A", 50.0, "Normal")},
         "ZONE NUMBER OUT OF RANGE (1 TO 150):          151"},
        {"surface of zone 0",
         {zoneCardLine(0, 51, {10.0})},
         "ZONE NUMBER OUT OF RANGE (1 TO 150):            0"},
        {"275th surface of a zone", std::vector<std::string>{zoneA()} + repeat(floorOf(1), 275),
         "TOO MANY SURFACES IN ZONE            1, MAX. =          274"},
        {"zone beyond an opening past the table",
         {zoneA(), zoneCardLine(1, 300, {0.0, 2.4}),
          zoneCardLine(1, 301, {0.8, 0.6, 100.0, 0.0, 2.0, 7, 1, 0.5, 151, 1, 0.0, 0, 0})},
         "INDEX OUT OF RANGE ON CARD OF ZONE            1, CARD          301"},
        {"zone beyond a surface past the table",
         {zoneA(), zoneCardLine(1, 111, {10.0, 0.5, 200})},
         "INDEX OUT OF RANGE ON CARD OF ZONE            1, CARD          111"},
        {"window curtain number past the table",
         {windowSection(), zoneA(), zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 21, 0})},
         "INDEX OUT OF RANGE ON CARD OF ZONE            1, CARD            1"},
        {"shading scheme number past the table",
         {windowSection(), zoneA(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0}).replace(26, 6, "  1000")},
         "INDEX OUT OF RANGE ON CARD OF ZONE            1, CARD            1"},
        {"linked zone past the table",
         {zoneDefinition(2, "Roof", 50.0, "RoofSA", 0.0, {0, 1, 151, 0.9})},
         "LINKED ZONE NUMBER OUT OF RANGE (0 TO 150) IN ZONE            2"},
        {"curtain number 0",
         {projectCard(16, 0, {0.1, 0.5, 0.2})},
         "SCHEME, CURTAIN OR BLIND NUMBER BELOW 1 ON PROJECT CARD           16"},
        {"scheme number 0",
         {projectCard(21, 0, {0.5, 0.0, 0.5, 0.0})},
         "SCHEME, CURTAIN OR BLIND NUMBER BELOW 1 ON PROJECT CARD           21"},
        {"glazing library number 21",
         {card("(A2,I3,I3,A20)", {std::string(" 1"), 4LL, 21LL, std::string("x")})},
         "GLAZING LIBRARY NUMBER OUT OF RANGE (1 TO 20):           21"},
        {"glazing card naming an empty library slot",
         {windowSectionCard(1, "GGG-05-001a", {6.0, 0.2, 0.5, 0.0, 0.0, 0.0, 0.0}, 2)},
         "No glazing library file given for library number            2"},
        {"shading grid of 101",
         {card("(A2,I3,3X,5F6.1)", {std::string(" 1"), 23LL, 10.0, 0.0, -99.0, 101.0, 0.0})},
         "SHADING GRID SIZE MUST LIE BETWEEN 1 AND 100"},
        {"layer material past the table",
         {card("(A2,I3,3X,2(I3,F4.0))", {std::string(" 2"), 21LL, 100LL, 110.0, -1LL, 10.0})},
         "MATERIAL CODE OUT OF RANGE (0 TO 999) IN SECTION           21"},
        {"opaque louvre without a louvre wall",
         {zoneA(), zoneCardLine(1, 300, {0.0, 2.4}),
          zoneCardLine(1, 301, {0.8, 0.6, 100.0, 0.0, 2.0, 7, 1, 0.5, 0, 1, 0.0, 0, 1})},
         "NO LOUVRE WALL LEFT FOR LOUVRE OPENING            1 IN ZONE            1"},
        // Every card names what the input holds: a window or skylight its glazing section, curtain
        // and blind; a special zone, a surface and an opening the zones they link.
        {"window of a glazing section without its card (a gain card 404 read as 004)",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 4, {0.0, 0.0, 0.0, 0.0})},
         "GLAZING SECTION WITHOUT SECTION CARD: ZONE            1, CARD            4"},
        {"skylight of a glazing section without its card",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 12, {1.0, 0, 0, 0, 0, 1})},
         "GLAZING SECTION WITHOUT SECTION CARD: ZONE            1, CARD           12"},
        {"window curtain without its card",
         {windowSection(), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 3, 0})},
         "WINDOW NAMES A CURTAIN WITHOUT CARD 1/16: ZONE            1, CARD            1, NUMBER            "
         "3"},
        {"window blind without its card",
         {windowSection(), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 2})},
         "WINDOW NAMES A BLIND WITHOUT CARD 1/18: ZONE            1, CARD            1, NUMBER            2"},
        {"skylight curtain without its card",
         {skylightSection(), zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 11, {1.0, 0, 0, 4, 0, 1})},
         "SKYLIGHT NAMES A ROOF-WINDOW CURTAIN WITHOUT CARD 1/17: ZONE            1, CARD           11, "
         "NUMBER            4"},
        {"skylight blind without its card",
         {skylightSection(), zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 11, {1.0, 0, 0, 0, 5, 1})},
         "SKYLIGHT NAMES A BLIND WITHOUT CARD 1/19: ZONE            1, CARD           11, NUMBER            "
         "5"},
        {"roof space over zone 99",
         {zoneA(), floorOf(1), floorSection(),
          zoneDefinition(2, "Roof", 50.0, "RoofSA", 0.0, {1, 99, 1, 0.9}),
          zoneCardLine(2, 125, {10.0, 0.5, 1}), layerCard(125)},
         "LINKED ZONE WITHOUT ZONE CARD: ZONE            2, LINKED ZONE           99"},
        {"roof space over zone 0",
         {zoneA(), floorOf(1), floorSection(), zoneDefinition(2, "Roof", 50.0, "RoofSA", 0.0, {1, 0, 1, 0.9}),
          zoneCardLine(2, 125, {10.0, 0.5, 1}), layerCard(125)},
         "LINKED ZONE WITHOUT ZONE CARD: ZONE            2, LINKED ZONE            0"},
        {"subfloor space over ground zone 5 without its card",
         {zoneA(), floorOf(1), floorSection(),
          zoneDefinition(2, "Floor", 50.0, "SubFlA", 0.0, {1, 1, 5, 0.82}),
          zoneCardLine(2, 122, {10.0, 0.5, 1}), layerCard(122)},
         "LINKED ZONE WITHOUT ZONE CARD: ZONE            2, LINKED ZONE            5"},
        {"air gap beside zone 7 without its card",
         {zoneA(), floorOf(1), floorSection(), zoneDefinition(2, "Gap", 5.0, "AirGpT", 0.0, {1, 7, 0, 0}),
          zoneCardLine(2, 111, {10.0, 0.5, 1}), layerCard(111)},
         "LINKED ZONE WITHOUT ZONE CARD: ZONE            2, LINKED ZONE            7"},
        {"surface facing zone 4 without its card",
         {zoneA(), zoneCardLine(1, 111, {10.0, 0.5, 4}), layerCard(111)},
         "SURFACE FACES A ZONE WITHOUT ZONE CARD: ZONE            1, CARD          111, ZONE            4"},
        {"opening leading to zone 6 without its card",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 300, {0.0, 2.4}),
          zoneCardLine(1, 301, {0.8, 0.6, 100.0, 0.0, 2.0, 7, 1, 0.5, 6, 1, 0.0, 0, 0})},
         "OPENING LEADS TO A ZONE WITHOUT ZONE CARD: ZONE            1, CARD          301, ZONE            "
         "6"},
        // A surface names its building section; a window or wall its shading schemes; an opening to
        // outdoors its pressure coefficient set.
        {"floor of a building section without its card",
         {zoneA(), floorOf(1)},
         "BUILDING SECTION WITHOUT SECTION CARD: ZONE            1, CARD           51"},
        {"wall of a building section without its card",
         {zoneA(), floorOf(1), floorSection(), wallCard(1)},
         "BUILDING SECTION WITHOUT SECTION CARD: ZONE            1, CARD           21"},
        {"roof of a building section without its card",
         {zoneA(), floorOf(1), floorSection(), roofCard(1, 0.0)},
         "BUILDING SECTION WITHOUT SECTION CARD: ZONE            1, CARD           31"},
        {"wall within the zone of a building section without its card",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 141, {10.0, 0.5, 0.0})},
         "BUILDING SECTION WITHOUT SECTION CARD: ZONE            1, CARD          141"},
        {"window under a horizontal scheme without its card",
         {windowSection(), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 4, 0, 0, 0, 0, 0, 0, 0})},
         "WINDOW NAMES A HORIZONTAL SHADING SCHEME WITHOUT CARD 1/20: ZONE            1, CARD            1, "
         "NUMBER            4"},
        {"window beside a vertical scheme without its card",
         {windowSection(), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 5, 0, 0, 0, 0, 0})},
         "WINDOW NAMES A VERTICAL SHADING SCHEME WITHOUT CARD 1/21: ZONE            1, CARD            1, "
         "NUMBER            5"},
        {"window behind a screen without its card",
         {windowSection(), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 1, {1.0, 1.0, 0.0, 0, 0, 0, 0, 6, 0, 0, 0})},
         "WINDOW NAMES A SCREEN SCHEME WITHOUT CARD 1/22: ZONE            1, CARD            1, NUMBER       "
         "     6"},
        {"wall under a horizontal scheme without its card",
         {layerCard(21), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 21, {2.4, 1.0, 2.4, 0.0, 0.6, 0.5, 0.9, 7, 0, 0, 0, 0, 0.0, 0})},
         "WALL NAMES A HORIZONTAL SHADING SCHEME WITHOUT CARD 1/20: ZONE            1, CARD           21, "
         "NUMBER            7"},
        {"wall behind a screen without its card",
         {layerCard(21), zoneA(), floorOf(1), floorSection(),
          zoneCardLine(1, 21, {2.4, 1.0, 2.4, 0.0, 0.6, 0.5, 0.9, 0, 0, 0, 0, 8, 0.0, 0})},
         "WALL NAMES A SCREEN SCHEME WITHOUT CARD 1/22: ZONE            1, CARD           21, NUMBER         "
         "   8"},
        {"opening to outdoors of a pressure coefficient set without its card",
         {zoneA(), floorOf(1), floorSection(), zoneCardLine(1, 300, {0.0, 2.4}),
          zoneCardLine(1, 301, {0.8, 0.6, 100.0, 0.0, 2.0, 9, 1, 0.5, 0, 1, 0.0, 0, 0})},
         "OPENING NAMES A PRESSURE COEFFICIENT SET WITHOUT CARD 1/13: ZONE            1, CARD          301, "
         "NUMBER            9"},
        // A layer names a material of the material file or of a material change card; earth and the
        // no-layer code need none.
        {"floor of a material held nowhere",
         {zoneA(), floorOf(1), layerCard(51, 450)},
         "LAYER NAMES A MATERIAL NEITHER IN matdata.bin NOR ON A MATERIAL CHANGE CARD: SECTION           51, "
         "LAYER            1, MATERIAL          450"},
        {"wall whose second layer is of a material held nowhere, the wall unused",
         {card("(A2,I3,3X,3(I3,F4.0))", {std::string(" 2"), 21LL, 100LL, 110.0, 77LL, 10.0, 999LL, 0.0}),
          zoneA(), floorOf(1), floorSection()},
         "LAYER NAMES A MATERIAL NEITHER IN matdata.bin NOR ON A MATERIAL CHANGE CARD: SECTION           21, "
         "LAYER            2, MATERIAL           77"},
        {"window frame of a material held nowhere",
         {card("(A2,I3,3X,I3,F4.0,28X,I7,A11,7F7.2)",
               {std::string(" 2"), 1LL, 78LL, 30.0, 1LL, std::string("GGG-05-001a"), 6.0, 0.2, 0.5, 0.0, 0.0,
                0.0, 0.0}),
          zoneA(), floorOf(1), floorSection(), window(1)},
         "LAYER NAMES A MATERIAL NEITHER IN matdata.bin NOR ON A MATERIAL CHANGE CARD: SECTION            1, "
         "LAYER            1, MATERIAL           78"},
        {"air gap surface on a section without a second layer",
         {card("(A2,I3,3X,2(I3,F4.0))", {std::string(" 2"), 111LL, 100LL, 10.0, 0LL, 0.0}),
          zoneDefinition(1, "Gap", 5.0, "AirGpT", 0.0, {0, 2, 0, 0}), zoneCardLine(1, 111, {10.0, 0.5, 2})},
         "AIR GAP SURFACE HAS NO SECOND LAYER MATERIAL, ZONE            1"},
    };
    // The returned reference stays valid for the whole program because the vector is a
    // function-local static.
    return cases;
}

// No members of its own; all cases run on `EngineRun`'s directory and state.
class InputLimits : public EngineRun {};

// The fixture's `SetUp` has already run once; each case tears it down and sets it up again so it
// starts with a new directory, console and state. The final `TearDown` comes from the framework
// after the loop.
TEST_F(InputLimits, EachLimitStopsTheRunWithItsMessage) {
    for (const LimitCase& c : limitCases()) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeStandardData();
        auto cards = withCards(projectCards(), c.cards);
        // " 9" is the end card, added after `withCards` so that it is never a replacement key.
        cards.push_back(" 9");
        writeScratch(cards);
        EXPECT_NE(run(), 0);
        // The leading "\n" lets a message on the first console line match "\n " + message + "\n",
        // so only a whole line equal to the message counts.
        const std::string out = "\n" + console();
        EXPECT_NE(out.find("\n " + c.message + "\n"), std::string::npos) << out;
        // A limit stop must come from the limit check itself, without the abnormal-end text and
        // before the calculation phase starts.
        EXPECT_EQ(out.find(msg::kAbnormalEnd), std::string::npos) << "a limit stop is not an input error";
        EXPECT_EQ(out.find("CALCULATIONS IN PROGRESS"), std::string::npos);
    }
}

// The tables hold what the card writer can write for a house the modeller holds: a zone of 100
// ventilation openings (cards 301 to 400), 106 windows and 274 surfaces, and 200 different walls in
// the sun; walls alike in their sun and shade share a sol-air path however many there are.
TEST_F(InputLimits, ValuesAtTheLimitsAreAccepted) {
    // Expected counts: surfaces are 106 windows plus 168 floors of zone 1 (one `floorOf` and 167
    // repeats), which makes 274. Pressure sets are 998 plus set 7, which makes 999. Wall paths are
    // zone 2's 250 identical walls (one path) plus zone 3's 199 azimuths 1 to 199, which makes
    // 200.
    writeStandardData();
    std::vector<std::string> cards =
        projectCards() +
        std::vector<std::string>{windowSection(), floorSection(), layerCard(21), zoneA(), floorOf(1)} +
        repeat(zoneCardLine(1, 1, {1.0, 1.0, 0.0, 999, 0, 0, 0, 0, 0, 20, 20}), 106) +
        repeat(floorOf(1), 167) + pressureSets(998) +
        std::vector<std::string>{
            projectCard(16, 20, {0.1, 1.0, 1.0}),
            projectCard(18, 20, {1.0}),
            projectCard(20, 999, withMonthly({0, 0, 0, 0}, 1.0)),
            projectCard(22, 999, withMonthly({0, 0, 0, 0, 0}, 0.0)),
            zoneCardLine(1, 300, {0.0, 2.4}),
        } +
        openings(1, 99) +
        std::vector<std::string>{opening(1, 400, 2.4, 2), zoneCardLine(1, 701, {1.5, 50.0})} +
        std::vector<std::string>{zoneDefinition(2, "B", 50.0, "Normal"), floorOf(2)} +
        repeat(wallCard(2), 250) +
        std::vector<std::string>{zoneDefinition(3, "C", 50.0, "Normal"), floorOf(3)} +
        distinctWalls(3, 199, 1) + std::vector<std::string>{" 9"};
    // All cards go into one SCRATCH file, so the run must accept every limit value at the same
    // time.
    writeScratch(cards);
    ASSERT_EQ(run(), 0) << console();
    // Each window card names horizontal scheme 999 and curtain and blind 20, the highest accepted
    // numbers, defined by the project cards 20, 16 and 18 above.
    EXPECT_EQ(state().shad.nwin(1), 106);
    EXPECT_EQ(state().blank.npath(1), 274);
    EXPECT_EQ(state().wind.ncpset, 999);
    // Cards 301 to 399 and card 400 give the 100 openings.
    EXPECT_EQ(state().open1.nopen(1), 100);
    EXPECT_EQ(state().shad.nwpath, 200);
    // Only card 400 is written with opening type 2, and it gives the single counted opening.
    EXPECT_EQ(state().horizontalopenings.ihoriz, 1);
    // The expected value is built from the fan speed 1.5 m/s of card 701 and 1.69, which is 1.3
    // squared.
    EXPECT_NEAR(state().ceilingfans.fandt(1), 6.0 * 1.3 - 1.6 * 1.69, 1e-6);
    EXPECT_NEAR(state().shad.scrf(999, 7), 1.0, 1e-12);
}

// A material change card gives a layer its material whether it comes before the layer card or after
// it; earth and the no-layer code are no materials of the file.  The floor of 100 mm of resistivity
// 2 m K/W between two inside films of 0.12 m2K/W has U = 1 / (0.12 + 0.2 + 0.12) = 2.2727 W/m2K.
TEST_F(InputLimits, ALayerTakesItsMaterialFromAChangeCardBeforeOrAfterIt) {
    // Change card: data type 2, card 0, material 450, three real values (the second is 2.0), an I6
    // field and a 60-column name. `heldOnceKey` keys it by its material, so it never replaces
    // another change card.
    const std::string change = card("(A2,I3,3X,I6,3F6.1,I6,A60)", {std::string(" 2"), 0LL, 450LL, 1200.0, 2.0,
                                                                   0.0, 1LL, std::string("Test block")});
    // Section 50 uses only codes 902 and 999, which are not in matdata.bin and need no change
    // card, so it must pass the material check.
    const std::string earth =
        card("(A2,I3,3X,2(I3,F4.0))", {std::string(" 2"), 50LL, 902LL, 0.0, 999LL, 0.0});
    // Each order runs on a fresh directory and state through `TearDown` and `SetUp`.
    for (bool changeFirst : {true, false}) {
        SCOPED_TRACE(changeFirst ? "change card first" : "layer card first");
        TearDown();
        SetUp();
        writeStandardData();
        std::vector<std::string> sections = {layerCard(51, 450, 100.0), earth};
        // Inserting at the front puts the change card before layer card 51, and inserting at the
        // end puts it after section 50.
        sections.insert(changeFirst ? sections.begin() : sections.end(), change);
        writeScratch(projectCards() + sections + std::vector<std::string>{zoneA(), floorOf(1), " 9"});
        ASSERT_EQ(run(), 0) << console();
        // 100 mm at 2.0 gives 0.2 m2K/W; with two 0.12 films the total is 0.44, so U = 1/0.44 ≈
        // 2.2727.
        EXPECT_NEAR(state().bss.usec(51), 1.0 / 0.44, 1e-5);
    }
}

// Wall path 1 is the azimuth-0 wall without the louvre flag. The azimuth-90 wall (section 21) and
// the azimuth-180 wall (section 22) both carry the flag. Opening 301 has no louvre flag, while 302
// and 303 have it, so in card order 302 takes path 2 and 303 takes path 3.
TEST_F(InputLimits, OpaqueLouvresAreBoundToTheZonesLouvreWallsInCardOrder) {
    writeStandardData();
    auto cards =
        projectCards() +
        std::vector<std::string>{
            layerCard(21), card("(A2,I3,3X,2(I3,F4.0))", {std::string(" 2"), 22LL, 100LL, 10.0, 0LL, 0.0}),
            zoneA(),
            // Three walls facing three ways: each a sol-air path of its own.
            wallCard(1), zoneCardLine(1, 21, {2.4, 1.0, 2.4, 90.0, 0.6, 0.5, 0.9, 0, 0, 0, 0, 0, 0.0, 1}),
            zoneCardLine(1, 22, {2.4, 1.0, 2.4, 180.0, 0.6, 0.5, 0.9, 0, 0, 0, 0, 0, 0.0, 1}),
            zoneCardLine(1, 300, {0.0, 2.4}), opening(1, 301),
            zoneCardLine(1, 302, {0.8, 0.6, 100.0, 0.0, 2.0, 7, 1, 0.5, 0, 1, 0.0, 0, 1}),
            zoneCardLine(1, 303, {0.8, 0.6, 100.0, 0.0, 2.0, 7, 1, 0.5, 0, 1, 0.0, 0, 1}), " 9"};
    writeScratch(cards);
    ASSERT_EQ(run(), 0) << console();
    const auto& t = state().type;
    // Opening 1 is not a louvre, so it has no binding.
    EXPECT_EQ(t.ilouv(1, 1), 0);
    EXPECT_EQ(t.iwplink(1, 2), 2);
    EXPECT_EQ(t.ilvsec(1, 2), 21);
    EXPECT_EQ(t.ilvdrv(1, 2), 103);
    EXPECT_EQ(t.iwplink(1, 3), 3);
    EXPECT_EQ(t.ilvsec(1, 3), 22);
    EXPECT_EQ(t.ilouvz(1), 1);
    EXPECT_EQ(t.iwpzone(1), 1);
}

} // namespace
} // namespace engine::testing
