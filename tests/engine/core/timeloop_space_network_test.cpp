// Whole runs of a room over a subfloor space and of a room under a roof space, in a year of steady
// weather, against the steady network of the space solved by hand with the film coefficients that
// the published correlations, worked out in the tests, give at the network's temperatures.
#include "input_fixture.h"
#include "space_films_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/main_program.h"
#include "engine/core/state.h"

namespace {

using namespace engine::testing;

constexpr double kMJPerWattHour = 0.0036;
constexpr double kAirPerChange = 0.3353454; // W/K per m³ and air change an hour
constexpr double kWind = 3.0;               // m/s, every hour
constexpr double kWindFactor = 0.5;         // the zone cards' wind-speed reduction
constexpr double kRoomGain = 700.0;         // W
constexpr double kPlanArea = 50.0;          // m², of the room, the space and its surfaces
constexpr double kRoofSlope = 22.5;         // degrees
constexpr double kSigma = 5.6697e-8;        // W/m²K⁴
constexpr double kKelvin = 273.15;
constexpr double kFreeRunning = -99.0; // no heating set-point

// Zones: 1 the room, 2 the space's air, 3 the surface of the space next to the room (floor underside
// or ceiling top), 4 its other surface (top of ground or roof underside).
enum Node { Room, Bottom, Air, Top };

enum class Space { Floor, Roof };
enum class Route { Constant, Wind }; // the space's air changes as the card's A, or as B × wind speed

struct SpaceCase {
    Space space;
    double emissivity; // REmis of the space
    Route route;
    double airChanges = 6.0; // an hour
    const char* name = "";
    // The zone model's radiation film across the space (m²K/W); 0: that of a dark or a foil-lined pair.
    float radiationFilm = 0.0f;
    double roofAbsorptance = 0.6;   // of the roof's outer face, to the sun
    bool bareRoof = false;          // the roof a sheet of timber, without its insulation
    double roofSpaceDepth = 0.4;    // m: the roof space's volume per m² of plan
    double planArea = kPlanArea;    // m², of the room, the space and its surfaces
    double ceilingInsulation = 0.0; // mm of insulation in the ceiling or floor between room and space
    double roofEmittance = 0.9;     // of the roof's outer face, to the sky
    int radiationSection = 0;       // the section of the radiation across the space; 0: by the emissivity
    bool outerWatched = true;       // the surface facing outdoors is held to the lowest of the rest too
    double subfloorDepth = 2.0;     // m: the subfloor space's volume per m² of plan
    // The space's own walls, 19 mm of timber to outdoors: the four walls round a subfloor space as deep
    // as the space, or the two gables of a roof space.
    bool spaceWalls = false;
    double wallAbsorptance = 0.5;    // of the walls' outer face, to the sun
    bool earthGround = false;        // the ground under a subfloor space is the engine's earth
    bool airWatchedAbove = true;     // the air is held to the highest of its neighbours too
    bool insulationHoldsHeat = true; // the insulation between room and space, of ceilingInsulation mm
};

class SpaceRun : public EngineRun {
  protected:
    double spaceVolume(const SpaceCase& k) const {
        return k.space == Space::Floor ? k.subfloorDepth * k.planArea : k.roofSpaceDepth * k.planArea;
    }
    static double slopedArea(const SpaceCase& k) { return k.planArea / std::cos(kRoofSlope * 0.017453292); }
    // The space's own walls (see SpaceCase): each one's height, width and azimuth (degrees).
    struct SpaceWall {
        double height, width, azimuth;
        double area() const { return height * width; }
    };
    static std::vector<SpaceWall> spaceWalls(const SpaceCase& k) {
        if (!k.spaceWalls) return {};
        const double side = std::sqrt(k.planArea);
        if (k.space == Space::Floor) {
            std::vector<SpaceWall> walls;
            for (const double azimuth : {0.0, 90.0, 180.0, 270.0})
                walls.push_back({k.subfloorDepth, side, azimuth});
            return walls;
        }
        // A gable's triangle, given as the rectangle of the same area.
        const double rise = 0.5 * side * std::tan(kRoofSlope * 0.017453292);
        return {{0.5 * rise, side, 90.0}, {0.5 * rise, side, 270.0}};
    }
    static double spaceWallArea(const SpaceCase& k) {
        double area = 0.0;
        for (const SpaceWall& w : spaceWalls(k)) area += w.area();
        return area;
    }

    // The card file of the case: the room's steady gain (W) and heating set-point, and the climate
    // record of every hour.
    void writeHouse(const SpaceCase& k, double gain, double heating,
                    const std::function<std::string(int, int, int)>& climate,
                    const std::vector<std::string>& roomCards = {}) {
        writeStandardData();
        std::vector<Material> materials = standardMaterials();
        const std::array<std::pair<int, float>, 8> films = {{{908, 0.40f},
                                                             {909, 0.33f},
                                                             {910, 0.21f},
                                                             {911, 3.50f},
                                                             {912, 0.40f},
                                                             {913, 0.60f},
                                                             {914, 0.21f},
                                                             {915, 3.50f}}};
        for (const auto& [code, r] : films) materials.push_back({code, "Space film", 0.0f, r, r, 'N'});
        if (k.radiationFilm > 0.0f)
            materials.push_back({916, "Space film", 0.0f, k.radiationFilm, k.radiationFilm, 'N'});
        materials.push_back({500, "Insulation", 10.0f, 25.0f, 25.0f, 'Y'}); // resistivity 25 m K/W
        materials.push_back({501, "Insulation", 0.0f, 25.0f, 25.0f, 'Y'});  // the same, holding no heat
        writeMaterialFile(file("matdata.bin"), materials);
        writeText("climat01.TXT", climateYear(climate));

        auto all = projectCards();
        const bool floor = k.space == Space::Floor;
        const int insulation = k.insulationHoldsHeat ? 500 : 501;
        // The radiation between the space's two surfaces: a dark pair, or one lined with foil.
        const bool dark = k.emissivity > 0.5;
        const int radiation = k.radiationSection != 0 ? k.radiationSection
                              : floor                 ? (dark ? 123 : 124)
                                                      : (dark ? 127 : 128);
        const bool darkSection = radiation == 123 || radiation == 127;
        const int radiationFilm = k.radiationFilm > 0.0f ? 916
                                  : floor                ? (darkSection ? 914 : 915)
                                                         : (darkSection ? 910 : 911);
        std::vector<std::string> cards = {
            layersCard(21, {{100, 110.0}, {500, 80.0}}), // the room's walls
            k.bareRoof ? layersCard(31, {{300, 20.0}}) : layersCard(31, {{300, 20.0}, {500, 80.0}}), // a roof
            layersCard(41, {{300, 20.0}, {500, 80.0}}), // a floor over outdoor air
            // The floor or ceiling between the room and the space, from the room's side and from the space's:
            // a timber board, or a layer of light insulation.
            k.ceilingInsulation > 0.0 ? layersCard(floor ? 51 : 91, {{insulation, k.ceilingInsulation}})
                                      : layersCard(floor ? 51 : 91, {{300, 19.0}}),
            k.ceilingInsulation > 0.0 ? layersCard(floor ? 81 : 61, {{insulation, k.ceilingInsulation}})
                                      : layersCard(floor ? 81 : 61, {{300, 19.0}}),
            layersCard(floor ? 121 : 125, {{999, 0.0}, {floor ? 912 : 908, 0.0}, {999, 0.0}}),
            layersCard(floor ? 122 : 126, {{999, 0.0}, {floor ? 913 : 909, 0.0}, {999, 0.0}}),
            layersCard(radiation, {{999, 0.0}, {radiationFilm, 0.0}, {999, 0.0}}),
            layersCard(30, {{300, 19.0}}), // the space's own walls
            layersCard(50, {{902, 0.0}}),  // the earth
        };
        const double a = k.route == Route::Constant ? k.airChanges : 0.0;
        const double b = k.route == Route::Wind ? k.airChanges / (kWind * kWindFactor) : 0.0;
        const std::string type = floor ? "SubFlA" : "RoofSA";
        const std::vector<double> gains(12, gain), heat(12, heating);
        cards.insert(cards.end(),
                     {
                         zoneDefinition(1, "Room", 2.5 * k.planArea, "Normal"),
                         zoneCardLine(1, 21, {2.5, 24.0, 60.0, 0.0, 0.0, 0.5, 0.9, 0, 0, 0, 0, 0, 0.0, 0}),
                         floor ? zoneCardLine(1, 31, {k.planArea, 0.0, 0.0, 0.0, 0.5, 0.9, 0.0})
                               : zoneCardLine(1, 41, {k.planArea, 0.5, 0.0}),
                         zoneCardLine(1, floor ? 51 : 91, {k.planArea, 0.5, 3, 0.0}),
                         zoneCardLine(1, 300, {0.0, 2.5, 0.0, 0.0}),
                         zoneCardLine(1, 401, gains),
                         zoneCardLine(1, 402, gains),
                         card("(A2,2I3,A15,4F6.2,A6,4F6.2,I6)",
                              {std::string(" 3"), 2LL, 0LL, std::string("Space"), spaceVolume(k), a, b,
                               kWindFactor, type, 1.0, 3.0, 4.0, k.emissivity, 0LL}),
                         zoneDefinition(3, floor ? "UnderSideFl" : "TopOfCeiling", 0.0, "Normal"),
                         zoneDefinition(4, floor ? "TopOfGround" : "UnderSideRf", 0.0, "Normal"),
                     });
        if (floor) {
            // The subfloor space links its floor zone (3) and its ground zone (4).
            cards.insert(cards.end(), {
                                          zoneCardLine(2, 122, {k.planArea, 0.5, 3, 0.0}),
                                          zoneCardLine(2, 121, {k.planArea, 0.5, 4, 0.0}),
                                          zoneCardLine(3, 122, {k.planArea, 0.5, 2, 0.0}),
                                          zoneCardLine(3, radiation, {k.planArea, 0.5, 4, 0.0}),
                                          zoneCardLine(3, 81, {k.planArea, 0.5, 1, 0.0}),
                                          k.earthGround ? zoneCardLine(4, 50, {k.planArea, 0.5, 0.0})
                                                        : zoneCardLine(4, 41, {k.planArea, 0.5, 0.0}),
                                          zoneCardLine(4, radiation, {k.planArea, 0.5, 3, 0.0}),
                                          zoneCardLine(4, 121, {k.planArea, 0.5, 2, 0.0}),
                                      });
        } else {
            // The roof space links its ceiling zone (3) and its roof zone (4).
            cards.insert(cards.end(), {
                                          zoneCardLine(2, 126, {slopedArea(k), 0.5, 4, 0.0}),
                                          zoneCardLine(2, 125, {k.planArea, 0.5, 3, 0.0}),
                                          zoneCardLine(4, 126, {slopedArea(k), 0.5, 2, 0.0}),
                                          zoneCardLine(4, radiation, {k.planArea, 0.5, 3, 0.0}),
                                          zoneCardLine(4, 31,
                                                       {slopedArea(k), 0.0, kRoofSlope, k.roofAbsorptance,
                                                        0.5, k.roofEmittance, 0.0}),
                                          zoneCardLine(3, 61, {k.planArea, 0.5, 1, 0.0}),
                                          zoneCardLine(3, 125, {k.planArea, 0.5, 2, 0.0}),
                                          zoneCardLine(3, radiation, {k.planArea, 0.5, 4, 0.0}),
                                      });
        }
        for (const SpaceWall& w : spaceWalls(k))
            cards.push_back(zoneCardLine(2, 30,
                                         {w.height, w.width, w.area(), w.azimuth, k.wallAbsorptance, 0.5, 0.9,
                                          0, 0, 0, 0, 0, 0.0, 0}));
        if (heating > -99.0) {
            cards.push_back(zoneCardLine(1, 501, heat));
            cards.push_back(zoneCardLine(1, 502, heat));
        }
        cards.insert(cards.end(), roomCards.begin(), roomCards.end());
        cards.push_back(" 9");
        all.insert(all.end(), cards.begin(), cards.end());
        writeScratch(all);
    }

    double u(int section) { return state().bss.usec(section); }

    // The steady network of the space with 0 °C outdoors, its film coefficients worked at its own
    // temperatures: the temperatures of the room, the surface below the space's air, the air and the
    // surface above it.  The room either takes the steady gain, or is held at `held` °C; `load` is
    // then the heat (W) that holds it.  The space's own walls join its air to outdoors.  Over the
    // engine's earth, the top of the ground is held at `groundTop` °C, where the engine's ground left
    // it.
    std::array<double, 4> handNetwork(const SpaceCase& k, double held = kFreeRunning, double* load = nullptr,
                                      double groundTop = kFreeRunning) {
        const bool floor = k.space == Space::Floor;
        const double volume = spaceVolume(k);
        const double ventilation = volume * k.airChanges * kAirPerChange; // W/K
        const double flow = volume * k.airChanges / 3600.0;               // m³/s
        // The room's losses to outdoors, and the construction between the room and its space.
        const double roomOut = u(21) * 60.0 + (floor ? u(31) : u(41)) * k.planArea;
        const double link = u(floor ? 51 : 91) * k.planArea;
        const double surfaceOut = floor ? u(41) * k.planArea : u(31) * slopedArea(k);
        const double areaBottom = k.planArea;
        const double areaTop = floor ? k.planArea : slopedArea(k);
        const double lengthBottom = std::sqrt(k.planArea);
        const double lengthTop =
            floor ? std::sqrt(k.planArea) : 0.5 * lengthBottom / std::cos(kRoofSlope * 0.017453292);
        const double section =
            floor ? volume / lengthBottom : 0.25 * k.planArea * std::tan(kRoofSlope * 0.017453292);
        const double speed = flow / section;
        const double theta = floor ? 0.0 : kRoofSlope;

        auto film = [&](double ts, double ta, double length, bool top) {
            return handFilm(ts, ta, speed, length, top ? FilmSurface::Above : FilmSurface::Below, theta);
        };

        std::array<double, 4> t{20.0, 5.0, 1.0, 5.0};
        for (int pass = 0; pass < 200; ++pass) {
            const double hb = film(t[Bottom], t[Air], lengthBottom, false) * areaBottom;
            const double ht = film(t[Top], t[Air], lengthTop, true) * areaTop;
            const double tr = (t[Bottom] + t[Top]) / 2.0 + kKelvin;
            const double hr = k.emissivity * 4.0 * kSigma * tr * tr * tr * areaBottom;
            // Conductances between the nodes, g[i][j], and to outdoors at 0 °C, out[i].
            double g[4][4] = {};
            auto join = [&g](int i, int j, double v) {
                g[i][j] += v;
                g[j][i] += v;
            };
            join(Room, floor ? Top : Bottom, link);
            join(Bottom, Air, hb);
            join(Top, Air, ht);
            join(Bottom, Top, hr);
            const double walls = u(30) * spaceWallArea(k);
            double out[4] = {roomOut, floor ? surfaceOut : 0.0, ventilation + walls,
                             floor ? 0.0 : surfaceOut};
            // Kirchhoff's law at each node, solved by Gaussian elimination.
            double m[4][5] = {};
            for (int i = 0; i < 4; ++i) {
                m[i][i] = out[i];
                for (int j = 0; j < 4; ++j) {
                    m[i][i] += g[i][j];
                    if (j != i) m[i][j] -= g[i][j];
                }
                m[i][4] = i == Room ? kRoomGain : 0.0;
            }
            if (held != kFreeRunning) {
                for (int j = 0; j < 4; ++j) m[Room][j] = j == Room ? 1.0 : 0.0;
                m[Room][4] = held;
            }
            if (groundTop != kFreeRunning) {
                for (int j = 0; j < 4; ++j) m[Bottom][j] = j == Bottom ? 1.0 : 0.0;
                m[Bottom][4] = groundTop;
            }
            for (int c = 0; c < 4; ++c)
                for (int r = c + 1; r < 4; ++r) {
                    const double f = m[r][c] / m[c][c];
                    for (int j = c; j < 5; ++j) m[r][j] -= f * m[c][j];
                }
            std::array<double, 4> next{};
            for (int r = 3; r >= 0; --r) {
                double v = m[r][4];
                for (int j = r + 1; j < 4; ++j) v -= m[r][j] * next[static_cast<std::size_t>(j)];
                next[static_cast<std::size_t>(r)] = v / m[r][r];
            }
            t = next;
            if (load) *load = roomOut * t[Room] + link * (t[Room] - t[floor ? Top : Bottom]);
        }
        return t;
    }

    // How far the space's nodes went outside the temperatures they exchange with, in any hour of a
    // year: the lowest and the highest of the room they face, their neighbour nodes and outdoor air.
    // The surface the sun warms through the roof (or that the ground's mass holds) is driven by a gain
    // of its own and only held to the lowest of its neighbours.
    struct Excursion {
        // K, the largest excursion below the lowest and above the highest of the node next to the room,
        // the air and the surface facing outdoors, with the node's temperature, its range and the hour.
        std::array<double, 3> below{-99.0, -99.0, -99.0}, above{-99.0, -99.0, -99.0};
        std::array<std::string, 3> whereBelow, whereAbove;
    };
    void watchNodes(const SpaceCase& k, Excursion& worst) {
        state().loop.watchStep = [k, &worst](const engine::EngineState& s) {
            const auto t = [&s, &k](Node n) { return s.sysb.tzonea(zoneOf(k.space, n)); };
            const double outdoor = s.blank.drive(1, s.psa.istep);
            const bool floor = k.space == Space::Floor;
            const Node inner = floor ? Top : Bottom, outer = floor ? Bottom : Top;
            const Node nodes[] = {inner, Air, outer};
            const std::array<double, 3> with[] = {
                {t(Room), t(Air), t(outer)}, {t(Bottom), t(Top), outdoor}, {t(Air), t(inner), outdoor}};
            for (std::size_t i = 0; i < 3; ++i) {
                // The surface facing outdoors is driven too by the sun on the roof and by the mass of its
                // own construction: it is held only to the lowest of the rest, and only where outdoor air
                // that never changes leaves that mass nothing to lag behind.
                if (i == 2 && !k.outerWatched) continue;
                const double lo = *std::min_element(with[i].begin(), with[i].end());
                const double hi = *std::max_element(with[i].begin(), with[i].end());
                const double tn = t(nodes[i]);
                const auto where = [&] {
                    return "node " + std::to_string(nodes[i]) + " at " + std::to_string(tn) +
                           ", its drivers " + std::to_string(lo) + " to " + std::to_string(hi) + ", " +
                           std::to_string(s.tim.iday) + "/" + std::to_string(s.tim.imonth) + " step " +
                           std::to_string(s.psa.istep);
                };
                if (lo - tn > worst.below[i]) {
                    worst.below[i] = lo - tn;
                    worst.whereBelow[i] = where();
                }
                if (i != 2 && (i != 1 || k.airWatchedAbove) && tn - hi > worst.above[i]) {
                    worst.above[i] = tn - hi;
                    worst.whereAbove[i] = where();
                }
            }
        };
    }

    // The engine's zone of each node of the network.
    static int zoneOf(Space space, Node n) {
        if (n == Room) return 1;
        if (n == Air) return 2;
        const bool bottomIsThree = space == Space::Roof; // the ceiling top lies below the roof space's air
        return (n == Bottom) == bottomIsThree ? 3 : 4;
    }
};

// A climate record with sun: diffuse (W/m², written as a whole number of up to three digits) and
// beam irradiance.
std::string sunnyHour(int m, int d, int h, double air, double diffuse, double beam) {
    std::string line = climateLine(m, d, h, air, 8.0, kWind, 4, 9, 0.0, beam);
    constexpr std::size_t kDiffuseColumn = 37;
    const std::string field = std::to_string(static_cast<int>(std::lround(diffuse)));
    line.replace(kDiffuseColumn, 3, std::string(3 - field.size(), ' ') + field);
    return line;
}

// Outdoor air at 20 °C all year and sun from 6 h to 18 h: 150 W/m² diffuse and 700 W/m² beam.
std::string warmSunnyHour(int m, int d, int h) {
    const bool day = h >= 6 && h <= 18;
    return sunnyHour(m, d, h, 20.0, day ? 150.0 : 0.0, day ? 700.0 : 0.0);
}

// The cards that cool the room to `t` °C all year: with its heating to `t`, the room is held there.
std::vector<std::string> cooledTo(double t) {
    const std::vector<double> cooling(12, t);
    return {zoneCardLine(1, 503, cooling), zoneCardLine(1, 504, cooling)};
}

std::string steadyHour(int m, int d, int h) {
    return climateLine(m, d, h, 0.0, 4.0, kWind, 4, 9);
}

// A free-running room with a steady gain over a subfloor space and under a roof space, at 0 °C: the
// year ends on the steady corrected network, over a dark and a foil-lined space, whether the space's
// air changes are the card's constant A or the same number as B × wind speed.
TEST_F(SpaceRun, FreeRunningRoomLandsOnTheCorrectedNetwork) {
    const SpaceCase cases[] = {
        {Space::Floor, 0.05, Route::Constant, 6.0, "floor space, foil, A"},
        {Space::Floor, 0.82, Route::Constant, 6.0, "floor space, dark, A"},
        {Space::Roof, 0.82, Route::Constant, 2.0, "roof space, dark, A"},
        {Space::Roof, 0.05, Route::Constant, 2.0, "roof space, foil, A"},
        {Space::Floor, 0.05, Route::Wind, 6.0, "floor space, foil, B"},
        {Space::Floor, 0.82, Route::Wind, 6.0, "floor space, dark, B"},
        {Space::Roof, 0.82, Route::Wind, 2.0, "roof space, dark, B"},
    };
    // A cooling set-point of 99 °C never cools, but has the room's comfort decided on every step.
    const std::vector<double> noCooling(12, 99.0);
    for (const SpaceCase& k : cases) {
        TearDown(); // a fresh engine and folder for every year
        SetUp();
        writeHouse(k, kRoomGain, kFreeRunning, steadyHour,
                   {zoneCardLine(1, 503, noCooling), zoneCardLine(1, 504, noCooling)});
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        const std::array<double, 4> expected = handNetwork(k);
        EXPECT_GT(expected[Room], 5.0) << k.name; // the room's gain keeps it well above outdoors
        for (const Node n : {Room, Bottom, Air, Top})
            EXPECT_NEAR(state().sysb.tzonea(zoneOf(k.space, n)), expected[n], 0.02)
                << k.name << ", node " << n;
        // The step's comfort decision saw the room where the space's correction left it at the end of
        // the step, not where the air flows alone had it.
        EXPECT_NEAR(state().zonestep.decidetemp(1), state().sysb.tzonea(1), 0.002) << k.name;
    }
}

// A roof space held by card 1/12 to one pass of its corrections: in many hours of a sunny year a pass
// that starts from the last hour's corrections cannot settle, and the console says so for the space's
// zone once at each such hour, whether the room runs free or is heated (when the plant has run, the
// corrections are worked out again at its temperatures, in the same hour), and the year runs to its
// end.  With the card's usual 100 passes to 0.001 K every hour settles and the console says nothing of
// it.
TEST_F(SpaceRun, ASpaceThatDoesNotSettleIsReportedOnceWithItsHour) {
    const std::regex reported(
        R"( Roof space zone:   2: more than   1 iterations at hour [ 12]\d of day [ 123]\d of month [ 1]\d)");
    struct Case {
        double limit;   // passes
        double heating; // °C, the room's set-point
    };
    for (const Case c : {Case{1.0, kFreeRunning}, Case{1.0, 30.0}, Case{100.0, kFreeRunning}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " passes, set-point " + std::to_string(c.heating));
        TearDown();
        SetUp();
        const SpaceCase k{Space::Roof, 0.82, Route::Constant, 2.0, "roof space, dark, A"};
        writeHouse(k, kRoomGain, c.heating, warmSunnyHour);
        std::vector<std::string> cards;
        std::istringstream scratch(fileText("SCRATCH"));
        for (std::string line; std::getline(scratch, line);)
            cards.push_back(line.starts_with(" 1 12")
                                ? card("(A2,I3,3X,11F8.3)", {std::string(" 1"), 12LL, 100.0, 100.0, 0.001,
                                                             0.01, 0.2, 5.0, 100.0, 0.1, c.limit, 0.001, 0.2})
                                : line);
        writeScratch(cards);
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        std::set<std::string> hours;
        int unsettled = 0;
        std::istringstream lines(console());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("iterations") == std::string::npos) continue;
            EXPECT_TRUE(std::regex_match(line, reported)) << line;
            EXPECT_TRUE(hours.insert(line).second) << "named twice: " << line;
            ++unsettled;
        }
        if (c.limit == 1.0)
            EXPECT_GT(unsettled, 365) << "hours the one pass did not settle"; // more than one a day
        else
            EXPECT_EQ(unsettled, 0);
    }
}

// The same rooms held at 20 °C with no gain: the heating, and the space's temperatures, are those of
// the corrected network with the room at 20 °C, whichever way the space's air changes are given.  And
// over a subfloor space enclosed by its four walls of 19 mm timber, and under a roof space closed by two
// gables of it: the walls join the space's air to outdoors beside its films and the air it exchanges.
// The walled subfloor spaces stand on the engine's own earth, whose top the network takes where the
// engine's ground left it.  Among them the enclosed 0.6 m subfloor of 25 m² (15 m³) at 2 air changes,
// where the walls take the air 2.8 K below where it would stand without them.
TEST_F(SpaceRun, HeatedRoomLandsOnTheCorrectedNetwork) {
    const auto walled = [](SpaceCase k) {
        k.spaceWalls = true;
        if (k.space == Space::Floor) {
            k.planArea = 25.0;
            k.subfloorDepth = 0.6;
            k.earthGround = true;
        }
        return k;
    };
    const SpaceCase cases[] = {
        {Space::Floor, 0.82, Route::Constant, 6.0, "floor space, dark, A"},
        {Space::Floor, 0.05, Route::Constant, 6.0, "floor space, foil, A"},
        {Space::Floor, 0.82, Route::Wind, 6.0, "floor space, dark, B"},
        {Space::Roof, 0.05, Route::Constant, 2.0, "roof space, foil, A"},
        {Space::Roof, 0.82, Route::Wind, 2.0, "roof space, dark, B"},
        walled({Space::Floor, 0.82, Route::Constant, 2.0, "enclosed subfloor, dark, A"}),
        walled({Space::Floor, 0.82, Route::Wind, 2.0, "enclosed subfloor, dark, B"}),
        walled({Space::Floor, 0.05, Route::Constant, 6.0, "enclosed subfloor, foil, A"}),
        walled({Space::Roof, 0.82, Route::Constant, 2.0, "roof space with gables, dark, A"}),
        walled({Space::Roof, 0.82, Route::Wind, 2.0, "roof space with gables, dark, B"}),
        walled({Space::Roof, 0.05, Route::Constant, 2.0, "roof space with gables, foil, A"}),
    };
    constexpr double kSetPoint = 20.0;
    for (const SpaceCase& k : cases) {
        TearDown();
        SetUp();
        writeHouse(k, 0.0, kSetPoint, steadyHour);
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        const double ground = k.earthGround ? state().sysb.tzonea(zoneOf(k.space, Bottom)) : kFreeRunning;
        double load = 0.0;
        const std::array<double, 4> expected = handNetwork(k, kSetPoint, &load, ground);
        if (k.spaceWalls) {
            // The walls matter: without them the network's air stands well away.
            SpaceCase bare = k;
            bare.spaceWalls = false;
            EXPECT_GT(std::fabs(handNetwork(bare, kSetPoint, nullptr, ground)[Air] - expected[Air]), 0.5)
                << k.name;
        }
        EXPECT_NEAR(state().en1.eh(1) / kMJPerWattHour, load, 0.002 * load) << k.name; // the last hour
        for (const Node n : {Room, Bottom, Air, Top})
            EXPECT_NEAR(state().sysb.tzonea(zoneOf(k.space, n)), expected[n], 0.02)
                << k.name << ", node " << n;
    }
}

// Outdoor air at 20 °C all year and a room cooled to 20 °C over a subfloor space whose four walls the
// sun warms by day: nothing is ever cooler than 20 °C, so the room needs no heating; the walls' sun
// warms the space's air, and no node of the space ends an hour below what it exchanges with.  Under a
// floor of insulation that holds no heat, the floor's underside never ends an hour above what it
// exchanges with either; the underside of a timber floor may, by the heat its boards took in by day.
// Foil-lined and dark, the air changes as A and as B × wind, few and many, pale to dark walls round
// shallow and deep spaces.
TEST_F(SpaceRun, SunlitSubfloorWallsInWarmAirWarmTheSpaceAndNeedNoHeating) {
    constexpr double kSetPoint = 20.0;
    const std::vector<std::string> held = cooledTo(kSetPoint);
    for (const bool light : {true, false})
        for (const double emissivity : {0.05, 0.82})
            for (const Route route : {Route::Constant, Route::Wind})
                for (const double changes : {2.0, 6.0, 20.0})
                    for (const double absorptance : {0.3, 0.6, 0.9})
                        for (const double depth : {0.3, 0.6}) {
                            TearDown();
                            SetUp();
                            SpaceCase k{Space::Floor, emissivity, route, changes};
                            k.planArea = 25.0;
                            k.ceilingInsulation = light ? 100.0 : 0.0; // mm, or 19 mm of timber
                            k.insulationHoldsHeat = !light;
                            k.subfloorDepth = depth;
                            k.spaceWalls = true;
                            k.wallAbsorptance = absorptance;
                            k.airWatchedAbove = false; // the walls' sun is the air's own gain
                            writeHouse(k, 0.0, kSetPoint, warmSunnyHour, held);
                            Excursion worst;
                            watchNodes(k, worst);
                            double warmest = -99.0;
                            auto watch = state().loop.watchStep;
                            state().loop.watchStep = [&warmest, watch](const engine::EngineState& s) {
                                watch(s);
                                warmest = std::max(warmest, s.sysb.tzonea(2));
                            };
                            ASSERT_EQ(engine::runEngine(state()), 0) << console();
                            const std::string name =
                                std::string(light ? "light floor" : "timber floor") + ", REmis " +
                                std::to_string(emissivity) + (route == Route::Wind ? ", B " : ", A ") +
                                std::to_string(changes) + ", absorptance " + std::to_string(absorptance) +
                                ", depth " + std::to_string(depth);
                            EXPECT_LE(state().en1.ehrun(1), 0.05) << name; // MJ in the year
                            EXPECT_GT(warmest, kSetPoint + 1.0) << name;   // the walls' sun reaches the air
                            for (std::size_t i = 0; i < 3; ++i) {
                                EXPECT_LE(worst.below[i], 0.1) << name << ": " << worst.whereBelow[i];
                                if (light || i != 0) {
                                    EXPECT_LE(worst.above[i], 0.1) << name << ": " << worst.whereAbove[i];
                                }
                            }
                        }
}

// Outdoor air at 20 °C all year, sun on the roof alone by day: nothing around the room is ever
// cooler than its 20 °C set-point, so it needs no heating, and no node of the roof space, between a
// ceiling over the room and a roof the sun warms, is ever cooler than the room.  The roof is a bare
// sheet over a shallow space, as over many houses: at the first sunlit hour its underside warms from
// the space's air to well above it within the hour.  A dark space and a foil-lined one, under a pale
// and a dark roof.
TEST_F(SpaceRun, RoomUnderASunlitRoofSpaceInWarmAirNeedsNoHeating) {
    const auto sunny = [](int m, int d, int h) {
        const bool day = h >= 8 && h <= 16;
        return climateLine(m, d, h, 20.0, 8.0, kWind, 4, 9, day ? 90.0 : 0.0, day ? 600.0 : 0.0);
    };
    constexpr double kSetPoint = 20.0;
    // The space's air changes: the card's constant A, or B × wind speed, which the engine exchanges in
    // the step's air flows: a few, and the many that wind drives through a vented space, deep and
    // shallow.
    struct Exchange {
        Route route;
        double changes; // an hour
        double depth;   // m
    };
    const Exchange exchanges[] = {{Route::Constant, 2.0, 0.3},
                                  {Route::Wind, 2.0, 0.3},
                                  {Route::Wind, 15.0, 0.3},
                                  {Route::Wind, 30.0, 0.3},
                                  {Route::Wind, 30.0, 0.1}};
    for (const Exchange& air : exchanges) {
        for (const double emissivity : {0.82, 0.05}) {
            for (const double absorptance : {0.3, 0.7, 0.9}) {
                TearDown();
                SetUp();
                SpaceCase k{Space::Roof, emissivity, air.route, air.changes};
                k.roofAbsorptance = absorptance;
                k.bareRoof = true;
                k.roofSpaceDepth = air.depth;
                writeHouse(k, 0.0, kSetPoint, sunny);
                ASSERT_EQ(engine::runEngine(state()), 0) << console();
                const std::string name =
                    std::string(air.route == Route::Wind ? "B, " : "A, ") + std::to_string(air.changes) +
                    " air changes, depth " + std::to_string(air.depth) + " m, REmis " +
                    std::to_string(emissivity) + ", roof absorptance " + std::to_string(absorptance);
                EXPECT_LT(state().en1.ehrun(1), 0.05) << name; // MJ in the year
                // Every hour of the last month, kept by the result writer.
                double coolest = 99.0, warmest = -99.0;
                for (int d = 1; d <= 31; ++d)
                    for (int h = 1; h <= 24; ++h)
                        for (const Node n : {Room, Bottom, Air, Top}) {
                            const double t = state().writer.daystore(h, 1 + zoneOf(k.space, n), d);
                            coolest = std::min(coolest, t);
                            warmest = std::max(warmest, t);
                        }
                EXPECT_GT(coolest, kSetPoint - 0.005) << name;
                EXPECT_GT(warmest, kSetPoint + 5.0) << name; // the sun warmed the roof
            }
        }
    }
}

// The room of a small house held at 20 °C under a hip roof space, in outdoor air at 20 °C all year
// with no sky to lose heat to: only the sun on the bare roof, by day, drives anything, and only
// upwards.  Nothing is ever cooler than the room, so it needs no heating, and no node of the space
// ends an hour outside what it exchanges with.  Every pairing of the radiation section (dark, or
// foil-lined) with the lining's emittance, pale to dark roofs, the air changes the card writer gives
// as A and as B × wind, and shallow to deep spaces.
TEST_F(SpaceRun, HouseUnderASunlitRoofSpaceInWarmStillAirStaysWithinItsDrivers) {
    constexpr double kSetPoint = 20.0;
    const std::vector<std::string> held = cooledTo(kSetPoint);
    for (const int section : {127, 128})
        for (const double emissivity : {0.05, 0.82})
            for (const double depth : {0.26, 0.1, 1.0})
                for (const Route route : {Route::Constant, Route::Wind})
                    for (const double changes : {2.0, 6.0, 10.0, 20.0})
                        for (const double absorptance : {0.3, 0.7, 0.9}) {
                            TearDown();
                            SetUp();
                            SpaceCase k{Space::Roof, emissivity, route, changes};
                            k.planArea = 25.0;
                            k.ceilingInsulation = 100.0;
                            k.roofEmittance = 0.0;
                            k.radiationSection = section;
                            k.roofAbsorptance = absorptance;
                            k.bareRoof = true;
                            k.roofSpaceDepth = depth;
                            writeHouse(k, 0.0, kSetPoint, warmSunnyHour, held);
                            Excursion worst;
                            watchNodes(k, worst);
                            ASSERT_EQ(engine::runEngine(state()), 0) << console();
                            const std::string name =
                                "section " + std::to_string(section) + ", REmis " +
                                std::to_string(emissivity) + ", depth " + std::to_string(depth) +
                                (route == Route::Wind ? " m, B " : " m, A ") + std::to_string(changes) +
                                ", absorptance " + std::to_string(absorptance);
                            EXPECT_LE(state().en1.ehrun(1), 0.05) << name; // MJ in the year
                            for (std::size_t i = 0; i < 3; ++i) {
                                EXPECT_LE(worst.below[i], 0.1) << name << ": " << worst.whereBelow[i];
                                EXPECT_LE(worst.above[i], 0.1) << name << ": " << worst.whereAbove[i];
                            }
                        }
}

// Outdoor air at 15 °C by night that rises 2.5 K an hour from 6 h to 25 °C at 10 h, under sun from 6
// to 18 h, and falls back as fast in the evening, around a room held at 20 °C: no node of a
// roof space or of a subfloor space ends an hour outside what it exchanges with, whether the space's
// air changes are the card's constant A or B × wind, few or many.
TEST_F(SpaceRun, MorningRampOfOutdoorAirKeepsEverySpaceNodeWithinItsDrivers) {
    const auto ramp = [](int m, int d, int h) {
        const double air = std::clamp(15.0 + 2.5 * std::min(h - 6, 22 - h), 15.0, 25.0);
        const bool day = h >= 6 && h <= 18;
        return sunnyHour(m, d, h, air, day ? 150.0 : 0.0, day ? 700.0 : 0.0);
    };
    struct Lining {
        Space space;
        double emissivity;
        int section;
    };
    const std::vector<std::string> held = cooledTo(20.0);
    const Lining linings[] = {{Space::Roof, 0.05, 128},
                              {Space::Roof, 0.82, 127},
                              {Space::Roof, 0.05, 127},
                              {Space::Floor, 0.05, 124},
                              {Space::Floor, 0.82, 123}};
    for (const Lining& lining : linings)
        for (const Route route : {Route::Constant, Route::Wind})
            for (const double changes : {2.0, 20.0}) {
                TearDown();
                SetUp();
                SpaceCase k{lining.space, lining.emissivity, route, changes};
                k.planArea = 25.0;
                k.ceilingInsulation = 100.0;
                k.roofEmittance = 0.0;
                k.radiationSection = lining.section;
                k.roofAbsorptance = 0.7;
                k.bareRoof = true;
                k.roofSpaceDepth = 0.26;
                k.outerWatched = false;
                writeHouse(k, 0.0, 20.0, ramp, held);
                Excursion worst;
                watchNodes(k, worst);
                ASSERT_EQ(engine::runEngine(state()), 0) << console();
                const std::string name = std::string(lining.space == Space::Roof ? "roof" : "subfloor") +
                                         " space, section " + std::to_string(lining.section) + ", REmis " +
                                         std::to_string(lining.emissivity) +
                                         (route == Route::Wind ? ", B " : ", A ") + std::to_string(changes);
                // The ceiling over the room, under a foil-lined space, is the one node left short: in the
                // first sunlit hour after a cold night it ends up to 0.19 K below the room it sits on.
                const bool foilCeiling = lining.space == Space::Roof && lining.emissivity < 0.5;
                for (std::size_t i = 0; i < 3; ++i) {
                    EXPECT_LE(worst.below[i], i == 0 && foilCeiling ? 0.2 : 0.1)
                        << name << ": " << worst.whereBelow[i];
                    EXPECT_LE(worst.above[i], 0.1) << name << ": " << worst.whereAbove[i];
                }
            }
}

// A steady wind makes the space's B × wind speed the same air changes all year as a constant A, which
// the zone model holds in the space's own response, so that the exchange follows the air within each
// step.  The step's air flows exchange B's air at the step's end alone: its air must still keep the
// room as A's does, through days of sun on a bare roof and cool nights, whatever the room needs.
TEST_F(SpaceRun, WindDrivenAirChangesKeepTheRoomAsTheSameConstantAirChanges) {
    const auto days = [](int m, int d, int h) {
        const double air = 12.0 + 8.0 * std::sin(2.0 * 3.14159265 * (h - 9) / 24.0);
        const double sun = h >= 7 && h <= 17 ? std::sin(3.14159265 * (h - 6) / 12.0) : 0.0;
        return climateLine(m, d, h, air, 8.0, kWind, 4, 5, 90.0 * sun, 600.0 * sun);
    };
    const SpaceCase cases[] = {
        {Space::Roof, 0.05, Route::Wind, 15.0, "foil-lined, 0.3 m deep, 15 air changes"},
        {Space::Roof, 0.82, Route::Wind, 60.0, "dark, 0.1 m deep, 60 air changes"},
    };
    for (const SpaceCase& wind : cases) {
        SpaceCase constant = wind;
        constant.route = Route::Constant;
        const double depth = wind.emissivity < 0.5 ? 0.3 : 0.1;
        double heating[2] = {};
        std::vector<double> room[2];
        for (int r = 0; r < 2; ++r) {
            TearDown();
            SetUp();
            SpaceCase k = r == 0 ? constant : wind;
            k.roofAbsorptance = 0.7;
            k.bareRoof = true;
            k.roofSpaceDepth = depth;
            writeHouse(k, 0.0, 20.0, days);
            ASSERT_EQ(engine::runEngine(state()), 0) << console();
            heating[r] = state().en1.ehrun(1);
            for (int d = 1; d <= 31; ++d)
                for (int h = 1; h <= 24; ++h) room[r].push_back(state().writer.daystore(h, 2, d));
        }
        ASSERT_GT(heating[0], 1000.0) << wind.name; // MJ: the room is heated most of the time
        EXPECT_NEAR(heating[1], heating[0], 0.002 * heating[0]) << wind.name;
        double apart = 0.0;
        for (std::size_t i = 0; i < room[0].size(); ++i)
            apart = std::max(apart, std::fabs(room[1][i] - room[0][i]));
        EXPECT_LT(apart, 0.06) << wind.name; // K, in any hour of the last month
    }
}

// A room held at 9 °C whose windows open when it reaches its set-point (and shut below it), under a
// dark roof space that the zone model lets radiate with 1.67 W/m²K where its surfaces exchange about
// 4 W/m²K: the space's correction adds the rest and cools the ceiling and the room below.  On its gain
// alone the room settles 0.1 K below its set-point on the corrected network, so its windows never open
// and its heating makes up the 0.1 K all year: the hours times the corrected network's load at the
// set-point less the gain.  The windows move no air (no opening and no ventilation air changes): the
// decision alone shows.  The space's air changes are the card's constant A, or B × wind speed, which
// the engine exchanges in the step's air flows.
TEST_F(SpaceRun, WindowsOfARoomTheSpaceCorrectionCoolsStayShutBelowItsSetPoint) {
    const SpaceCase cases[] = {
        {Space::Roof, 0.82, Route::Constant, 2.0, "roof space, dark, model radiating less, A", 0.6f},
        {Space::Roof, 0.82, Route::Wind, 2.0, "roof space, dark, model radiating less, B", 0.6f},
    };
    constexpr double kSetPoint = 9.0;
    constexpr double kOwnGain = 8.9; // °C, where the room's gain alone holds it
    constexpr double kHours = 8760.0;
    for (const SpaceCase& k : cases) {
        TearDown();
        SetUp();
        writeHouse(k, 0.0, kSetPoint, steadyHour); // a first run gives the sections' U-values
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        double gain = 0.0, load = 0.0;
        handNetwork(k, kOwnGain, &gain);
        handNetwork(k, kSetPoint, &load);
        ASSERT_GT(load - gain, 5.0) << k.name; // W: the heating has something to make up

        TearDown();
        SetUp();
        writeHouse(k, gain, kSetPoint, steadyHour,
                   {zoneCardLine(1, 605, {0.0, 24.0, kSetPoint, kSetPoint, 0.0, 0.0})});
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        EXPECT_EQ(state().zonestep.vstate(1), 0) << k.name;
        EXPECT_NEAR(state().sysb.tzonea(1), kSetPoint, 0.001) << k.name;
        // Within the corrected network's 0.2 % of the whole load, as the held rooms above.
        const double year = (load - gain) * kHours * kMJPerWattHour;
        EXPECT_NEAR(state().en1.ehrun(1), year, 0.002 * load * kHours * kMJPerWattHour) << k.name; // MJ
        EXPECT_NEAR(state().en1.eh(1) / kMJPerWattHour, load - gain, 0.002 * load) << k.name; // the last hour
    }
}

} // namespace
