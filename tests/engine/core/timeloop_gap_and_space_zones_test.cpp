// Correlations of the special zones and the arithmetic of the loop's schedules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/gap_and_space_zones.h"
#include "engine/core/response_factors.h"
#include "engine/core/state.h"
#include "engine/core/time_loop.h"
#include "engine/core/zone_heat_balance.h"
#include "space_films_fixture.h"

namespace {

using namespace engine;

TEST(SpecialZones, AirPropertiesAtRoomTemperature) {
    double pr = 0.0, mu = 0.0, rho = 0.0, k = 0.0;
    airproperties(300.0, pr, mu, rho, k);
    // Published values for dry air at 300 K.
    EXPECT_NEAR(pr, 0.707, 0.005);
    EXPECT_NEAR(mu, 1.846e-5, 0.02e-5);
    EXPECT_NEAR(rho, 1.177, 0.005);
    EXPECT_NEAR(k, 0.0263, 0.0005);
}

TEST(SpecialZones, CriticalGrashofNumberFollowsTheSlope) {
    // The critical Grashof number of a roof cooler than the air: 1e6 up to 15 degrees,
    // 10^(θ / (0.087 θ + 1.187)) up to 75 (15.1: 10^6.03831; 75: 10^9.72510), 5e9 above.
    const struct {
        double theta, grc;
    } slopes[] = {{15.0, 1e6}, {15.1, 1.092218e6}, {75.0, 5.310113e9}, {75.1, 5e9}};
    for (const auto& k : slopes) EXPECT_NEAR(roofSlope(k.theta).grc, k.grc, 1e-6 * k.grc) << k.theta;
    EXPECT_NEAR(roofSlope(30.0).sine, 0.5, 1e-7); // the engine's degree is 0.017453292 rad
    // Below the critical Grashof number the inclined-plate form holds; compare the two sides of each
    // break through the Nusselt number at a Grashof number just above 1e6 and 5e9.
    const double pr = 0.71;
    auto nu = [pr](double gr, double theta) {
        return roofUndersideFree(gr * pr, gr, pr, roofSlope(theta), false);
    };
    EXPECT_NEAR(nu(1.05e6, 15.0), nu(1.05e6, 15.1), 0.02 * nu(1.05e6, 15.0));
    EXPECT_NEAR(nu(5.2e9, 75.0), nu(5.2e9, 75.1), 0.02 * nu(5.2e9, 75.0));
    // A flat roof cooler than the air: the horizontal unstable form.
    EXPECT_DOUBLE_EQ(nu(2e7, 0.0), 0.15 * std::cbrt(2e7 * pr));
}

TEST(SpecialZones, CeilingWarmerThanTheAirUsesTheUnstableForm) {
    EXPECT_DOUBLE_EQ(horizontalFree(1e6, true), 0.54 * std::pow(1e6, 0.25));
    EXPECT_DOUBLE_EQ(horizontalFree(1e7, true), 0.15 * std::cbrt(1e7));
    EXPECT_DOUBLE_EQ(horizontalFree(1e7, false), 0.58 * std::pow(1e7, 0.2));
}

// A ceiling's top under the air of a roof space, 4 m long, worked by hand.  Air at 20 °C (293.15 K):
// Pr 0.710872, μ 1.815023e-5 Pa s, ρ 1.205912 kg/m³, k 0.025705 W/mK.  At 1 m/s, Re = 1 × 4 × ρ / μ =
// 265 762, laminar: Nu = 0.664 Pr^(1/3) Re^(1/2) = 305.501, h = k / 4 × Nu = 1.96319 W/m²K.  At
// 3 m/s, Re = 797 287, turbulent: Nu = Pr^(1/3) (0.037 Re^0.8 - 850) = 979.558, h = 6.29477 W/m²K.
// A ceiling at 30 °C under air at 20 °C moving at 0.2 m/s, at 25 °C: Pr 0.709557, μ 1.838872e-5,
// ρ 1.185688, k 0.026094; Gr = 4³ × 10 × ρ² × 9.8 / (μ² × 298.15) = 8.746e10, Ra = 6.2058e10, free
// Nu = 0.15 Ra^(1/3) = 593.868; Re = 51 583, forced Nu = 134.509; Nu = (134.509³ + 593.868³)^(1/3) =
// 596.159, h = 3.88912 W/m²K.  The same ceiling at 10 °C, at 15 °C: Ra = 7.2740e10, stable, free Nu =
// 0.58 Ra^(1/5) = 86.255; forced Nu = 138.812; Nu = 149.128, h = 0.94370 W/m²K.
TEST(SpecialZones, FilmCombinesForcedAndFreeConvectionAsWorkedByHand) {
    const struct {
        double ts, ta, u, h;
    } cases[] = {{20.0, 20.0, 1.0, 1.96319},
                 {20.0, 20.0, 3.0, 6.29477},
                 {30.0, 20.0, 0.2, 3.88912},
                 {10.0, 20.0, 0.2, 0.94370}};
    for (const auto& k : cases)
        EXPECT_NEAR(convection(k.ts, k.ta, k.u, 4.0, 2.5, nullptr), k.h, 2e-5 * k.h) << k.ts << " " << k.u;
    // Where the surface's length is unknown the model's coefficient stands.
    EXPECT_DOUBLE_EQ(convection(30.0, 20.0, 1.0, 0.0, 2.5, nullptr), 2.5);
}

TEST(TimeLoopSchedules, CoveringStatesFollowTheirHours) {
    struct Case {
        int h, c, o;
        double t;
        int expected;
    };
    // Closing 18, opening 6: closed 19..23 and 0..6, solar-controlled 7..18, open when cool.
    for (const Case& k :
         {Case{19, 18, 6, 25.0, 1}, Case{3, 18, 6, 25.0, 1}, Case{6, 18, 6, 25.0, 1}, Case{7, 18, 6, 25.0, 2},
          Case{18, 18, 6, 25.0, 2}, Case{12, 18, 6, 10.0, 0}, Case{10, 6, 18, 25.0, 1},
          Case{20, 6, 18, 25.0, 2}, Case{20, 6, 18, 10.0, 0}, Case{5, 8, 8, 25.0, 2}, Case{5, 8, 8, 10.0, 0}})
        EXPECT_EQ(coveringState(k.h, k.c, k.o, k.t, 15.0), k.expected) << k.h << " " << k.c << " " << k.o;
}

TEST(TimeLoopSchedules, HourTwentyFourFoldsToMidnight) {
    int c = 24, o = 0;
    EXPECT_TRUE(foldScheduleHours(c, o)); // closed all day
    c = 24, o = 5;
    EXPECT_FALSE(foldScheduleHours(c, o));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(o, 5);
    c = 7, o = 24;
    EXPECT_FALSE(foldScheduleHours(c, o));
    EXPECT_EQ(o, 0);
}

} // namespace

namespace {

// Three zones whose same-step responses to a watt in each other are set by hand.
class SpecialZoneStep : public ::testing::Test {
  protected:
    void SetUp() override {
        s.zones.nzones = 3;
        s.rf.nd = 24;
        s.rf.rfac.allocate(1, 24 + engine::kLongTermPoints, 1, engine::kResponseDriverRows, 1, 3, 0.0);
        s.rf.fut.allocate(1, 24 + engine::kFuturePoints, 1, 3, 0.0);
        for (int m = 1; m <= 3; ++m)
            for (int n = 1; n <= 3; ++n)
                for (int j = 1; j <= 24 + engine::kLongTermPoints; ++j)
                    s.rf.rfac(j, 451 + m, n) = (m == n ? 0.002 : 0.0005) / j;
        s.hz.nzc = 3;
        engine::tabulateSameStep(s);
        s.numerics.maxitg = 100;
        s.numerics.convg = 0.001;
    }
    double c(int m, int n) { return s.rf.rfac(1, 451 + m, n); }
    // Zone 2 a roof space between a ceiling of 100 m² and a roof of 120 m² sloping at 22.5 degrees, both
    // 10 m long, over an air path of 10 m²; the model's films 2 W/m²K and its radiation 5 W/m²K.
    void roofSpace() {
        auto& rs = s.roofspaces;
        rs.arsc(2) = 100.0;
        rs.lrsc(2) = 10.0;
        rs.hrsc0(2) = 2.0;
        rs.arsr(2) = 120.0;
        rs.lrsr(2) = 10.0;
        rs.hrsr0(2) = 2.0;
        rs.hrsrad0(2) = 5.0;
        rs.remisr(2) = 0.8;
        engine::setRoofSlope(rs, 2, 22.5);
        rs.arsx(2) = 10.0;
    }
    // Zone `z` becomes a space of `type` ("AirGpT", "RoofSA" or "SubFlA") between zones `one` and `two`
    // (an air gap has its neighbour `one` alone), with `flow` m³/s of outdoor air through it as its
    // constant air change; the other zones are rooms.  correct() then makes the step's corrections as
    // the run makes them, from where the last step's ended.
    void space(int z, const char* type, int one, int two = 0, double flow = 0.0) {
        for (int n = 1; n <= s.zones.nzones; ++n) s.names.ztype(n) = "Normal";
        s.names.ztype(z) = type;
        auto& links = s.specialzones;
        links.igapz(z) = one;
        links.iceilz(z) = links.iflooz(z) = one;
        links.iroofz(z) = links.igrouz(z) = two;
        s.zones.zvol(z) = 10.0;                          // m³
        s.zn.zonea(z) = flow * 3600.0 / s.zones.zvol(z); // air changes an hour
    }
    void correct() { engine::spaceCorrections(s, true); }
    void temperatures(double t1, double t2, double t3) {
        for (int j = 1; j <= 24 + engine::kFuturePoints; ++j) {
            s.rf.fut(j, 1) = t1;
            s.rf.fut(j, 2) = t2;
            s.rf.fut(j, 3) = t3;
        }
    }

    engine::EngineState s;
};

TEST_F(SpecialZoneStep, AirGapWithEqualResistancesAddsNoGain) {
    temperatures(10.0, 20.0, 0.0);
    s.airgaps.gapr2(1) = s.airgaps.gapr3(1) = 0.5;
    s.airgaps.gaparea(1) = 20.0;
    space(1, "AirGpT", 2);
    correct();
    engine::injectWithAirExchange(s, s.zonestep.addgain, s.zonestep.addrise);
    EXPECT_DOUBLE_EQ(s.rf.fut(1, 1), 10.0);
    EXPECT_DOUBLE_EQ(s.rf.fut(1, 2), 20.0);
}

// A gap colder than its neighbour takes its resistance for heat flowing into it (0.2 m²K/W), where the
// model holds the harmonic mean of that and the other (1.0), 1/3 m²K/W, in series with the link's
// other layers and films.  Alone (nothing in series) the link's conductance goes from 3 to 5 W/m²K;
// with 1 m²K/W in series, from 0.75 to 1/1.2 W/m²K.  The gain q = (U - Um) A (Tn - Tg) goes into the
// gap, -q into the neighbour, at the settled temperatures.
TEST_F(SpecialZoneStep, AirGapColderThanItsNeighbourTakesItsOwnResistanceInSeriesWithTheLink) {
    for (const double rest : {0.0, 1.0}) {
        SCOPED_TRACE(rest);
        temperatures(10.0, 20.0, 0.0);
        s.sysb.tzonea(1) = 10.0;
        s.sysb.tzonea(2) = 20.0;
        s.airgaps.gapr2(1) = 0.2; // while the gap is the colder side
        s.airgaps.gapr3(1) = 1.0; // the other way
        s.airgaps.gaprest(1) = rest;
        s.airgaps.gaparea(1) = 20.0;
        space(1, "AirGpT", 2);
        correct();
        engine::injectWithAirExchange(s, s.zonestep.addgain, s.zonestep.addrise);
        const double tg = s.rf.fut(1, 1), tn = s.rf.fut(1, 2);
        const double q = (1.0 / (rest + 0.2) - 1.0 / (rest + 1.0 / 3.0)) * 20.0 * (tn - tg);
        EXPECT_NEAR(tg, 10.0 + q * (c(1, 1) - c(2, 1)), 0.002);
        EXPECT_NEAR(tn, 20.0 + q * (c(1, 2) - c(2, 2)), 0.002);
        EXPECT_GT(tg, 10.0);
        EXPECT_LT(tn, 20.0);
        s.zonestep.spaceq(1, 1) = s.zonestep.spaceq(2, 1) = 0.0; // the next case starts afresh
        s.zonestep.spaceqs(1, 1) = s.zonestep.spaceqs(2, 1) = 0.0;
        s.zonestep.spaceguess(1, 1) = s.zonestep.spaceguess(2, 1) = 0.0;
    }
}

// The correction injected by a space is the whole one at its settled temperatures, changing evenly
// over the step from where the last step's ended: with the temperatures the step ends with, each
// link's conductance (the actual coefficient's less the model's) times the difference between its two
// nodes gives the gains at the step's end, q, and those the step started with, q0, move each node by
// c q0 + r (q - q0), r the response to a gain rising evenly from nothing.  What one node gains, another
// loses: the three gains sum to nothing.
TEST_F(SpecialZoneStep, RoofSpaceInjectsTheWholeCorrectionAtItsSettledTemperatures) {
    temperatures(20.0, 30.0, 45.0); // ceiling, roof-space air, roof
    for (int m = 1; m <= 3; ++m)
        for (int n = 1; n <= 3; ++n) s.rf.samestepramp(n, m) = (m == n ? 0.8 : 0.4) * c(m, n);
    const double start[] = {-150.0, 50.0, 100.0}; // W, where the last step's correction ended
    for (int m = 1; m <= 3; ++m) s.zonestep.spaceq(m, 2) = start[m - 1];
    roofSpace();
    const double flow = 0.5; // m³/s
    space(2, "RoofSA", 1, 3, flow);
    correct();
    engine::injectWithAirExchange(s, s.zonestep.addgain, s.zonestep.addrise);
    const double tc = s.rf.fut(1, 1), ta = s.rf.fut(1, 2), tr = s.rf.fut(1, 3);

    using engine::testing::FilmSurface;
    const double u = flow / 10.0; // m/s through the air path's cross-section
    const double hr = engine::testing::handFilm(tr, ta, u, 10.0, FilmSurface::Above, 22.5);
    const double hc = engine::testing::handFilm(tc, ta, u, 10.0, FilmSurface::Below);
    const double hrad = 0.8 * 4.0 * 5.6697e-8 * std::pow((tc + tr) / 2.0 + 273.15, 3);
    const double qr = (ta - tr) * 120.0 * (hr - 2.0) + (tc - tr) * 100.0 * (hrad - 5.0);
    const double qc = (ta - tc) * 100.0 * (hc - 2.0) - (tc - tr) * 100.0 * (hrad - 5.0);
    const double qa = -(qr + qc);
    EXPECT_GT(std::fabs(qr) + std::fabs(qc), 100.0);
    const double end[] = {qc, qa, qr};
    for (int m = 1; m <= 3; ++m) {
        // The passes settle the temperatures to 0.001 K, the coefficients with them.
        EXPECT_NEAR(s.zonestep.spaceq(m, 2), end[m - 1], 1e-3 * std::fabs(end[m - 1])) << "node " << m;
        EXPECT_DOUBLE_EQ(s.zonestep.spaceqs(m, 2), start[m - 1]) << "node " << m;
    }
    const double superposed[] = {20.0, 30.0, 45.0};
    for (int n = 1; n <= 3; ++n) {
        double expected = superposed[n - 1];
        for (int m = 1; m <= 3; ++m)
            expected += c(m, n) * start[m - 1] + s.rf.samestepramp(n, m) * (end[m - 1] - start[m - 1]);
        EXPECT_NEAR(s.rf.fut(1, n), expected, 0.005) << "node " << n;
    }
}

// A roof space whose three nodes are a steady network: the ceiling's top joined to a room at 20 °C,
// the air ventilated with outdoor air at 20 °C, the roof's underside joined to a sun-warmed outer
// face at 60 °C, and the model's films between them.  Step after step, each step's correction
// starting from the temperatures the one before ended with, the space settles where the network
// with the actual coefficients stands, solved here by hand: convection from the correlations and
// radiation ε 4σT³ between ceiling and roof, for a foil-lined and a dark space.
TEST(SpecialZoneNetwork, RoofSpaceSettlesOnTheHandSolvedNetwork) {
    enum { C, A, R }; // ceiling top, air, roof underside
    constexpr double kAreaC = 50.0, kAreaR = 54.0, kSlope = 22.5, kSection = 2.0; // m², degrees
    constexpr double kFlow = 0.01;                                                // m³/s of outdoor air
    const double lengthC = std::sqrt(kAreaC), lengthR = 0.5 * lengthC / std::cos(kSlope * 0.017453292);
    // Each node's conductance to its boundary (W/K): the room, the outdoor air, the roof's outer face.
    const std::array<double, 3> toBoundary{25.0, 1207.0 * kFlow, 300.0};
    const std::array<double, 3> boundary{20.0, 20.0, 60.0}; // °C

    // The steady temperatures of the nodes, joined by films hc and hr (convection at the ceiling and
    // the roof) and hrad (radiation between them), W/m²K, with `in` W entering each node from outside
    // the three films.
    using Nodes = std::array<double, 3>;
    auto network = [&](double hc, double hr, double hrad, const Nodes& in) {
        double g[3][4] = {};
        auto join = [&g](int i, int j, double v) {
            g[i][i] += v;
            g[j][j] += v;
            g[i][j] -= v;
            g[j][i] -= v;
        };
        join(C, A, hc * kAreaC);
        join(R, A, hr * kAreaR);
        join(C, R, hrad * kAreaC);
        for (int i = 0; i < 3; ++i) {
            g[i][i] += toBoundary[static_cast<std::size_t>(i)];
            g[i][3] = in[static_cast<std::size_t>(i)];
        }
        for (int c = 0; c < 3; ++c)
            for (int r = c + 1; r < 3; ++r) {
                const double f = g[r][c] / g[c][c];
                for (int j = c; j < 4; ++j) g[r][j] -= f * g[c][j];
            }
        Nodes t{};
        for (int r = 2; r >= 0; --r) {
            double v = g[r][3];
            for (int j = r + 1; j < 3; ++j) v -= g[r][j] * t[static_cast<std::size_t>(j)];
            t[static_cast<std::size_t>(r)] = v / g[r][r];
        }
        return t;
    };
    Nodes fromBoundary{};
    for (std::size_t i = 0; i < 3; ++i) fromBoundary[i] = toBoundary[i] * boundary[i];
    // Film of a surface at ts over air at ta: free convection with the forced flow along it.
    auto film = [&](double ts, double ta, double length, bool roof) {
        using engine::testing::FilmSurface;
        return engine::testing::handFilm(ts, ta, kFlow / kSection, length,
                                         roof ? FilmSurface::Above : FilmSurface::Below, kSlope);
    };

    constexpr double kCeilingFilm = 2.5, kRoofFilm = 3.03; // W/m²K, the model's
    for (const auto& [emissivity, radiationFilm] :
         {std::pair{0.05, 1.0 / 3.5}, std::pair{0.82, 1.0 / 0.21}}) {
        SCOPED_TRACE(emissivity);
        // The model: the network with its own films, and each node's rise per watt held at another.
        const Nodes model = network(kCeilingFilm, kRoofFilm, radiationFilm, fromBoundary);
        // The state is too large for a thread's stack.
        const auto state = std::make_unique<engine::EngineState>();
        engine::EngineState& s = *state;
        s.zones.nzones = 3;
        s.rf.nd = 24;
        s.rf.rfac.allocate(1, 24 + engine::kLongTermPoints, 1, engine::kResponseDriverRows, 1, 3, 0.0);
        s.rf.fut.allocate(1, 24 + engine::kFuturePoints, 1, 3, 0.0);
        for (int m = 0; m < 3; ++m) {
            Nodes watt{};
            watt[static_cast<std::size_t>(m)] = 1.0;
            const Nodes rise = network(kCeilingFilm, kRoofFilm, radiationFilm, watt);
            for (int n = 0; n < 3; ++n) s.rf.rfac(1, 452 + m, n + 1) = rise[static_cast<std::size_t>(n)];
        }
        s.hz.nzc = 3;
        engine::tabulateSameStep(s);
        s.numerics.maxitg = 100;
        s.numerics.convg = 0.001;
        s.names.ztype(2) = "RoofSA";
        s.specialzones.iceilz(2) = C + 1;
        s.specialzones.iroofz(2) = R + 1;
        s.zones.zvol(2) = 10.0;
        s.zn.zonea(2) = kFlow * 3600.0 / 10.0;                // the flow, as the space's constant air changes
        s.zonestep.tvec(engine::kMaxZones + 1) = boundary[A]; // the step's outdoor air
        auto& rs = s.roofspaces;
        rs.arsc(2) = kAreaC;
        rs.lrsc(2) = lengthC;
        rs.hrsc0(2) = kCeilingFilm;
        rs.arsr(2) = kAreaR;
        rs.lrsr(2) = lengthR;
        rs.hrsr0(2) = kRoofFilm;
        rs.hrsrad0(2) = radiationFilm;
        rs.remisr(2) = emissivity;
        engine::setRoofSlope(rs, 2, kSlope);
        rs.arsx(2) = kSection;

        Nodes t = model;
        for (int step = 0; step < 100; ++step) {
            for (int n = 1; n <= 3; ++n) {
                s.rf.fut(1, n) = model[static_cast<std::size_t>(n - 1)];
                s.sysb.tzonea(n) = t[static_cast<std::size_t>(n - 1)];
            }
            engine::spaceCorrections(s, true);
            engine::injectWithAirExchange(s, s.zonestep.addgain, s.zonestep.addrise);
            for (int n = 1; n <= 3; ++n) t[static_cast<std::size_t>(n - 1)] = s.rf.fut(1, n);
        }

        Nodes hand = model;
        for (int pass = 0; pass < 200; ++pass) {
            const double tr = (hand[C] + hand[R]) / 2.0 + 273.15;
            hand = network(film(hand[C], hand[A], lengthC, false), film(hand[R], hand[A], lengthR, true),
                           emissivity * 4.0 * 5.6697e-8 * tr * tr * tr, fromBoundary);
        }
        EXPECT_GT(hand[R] - hand[A], 3.0);             // a sun-warmed roof over cooler air
        EXPECT_GT(std::fabs(hand[A] - model[A]), 1.0); // a correction that moves the air
        for (std::size_t n = 0; n < 3; ++n) EXPECT_NEAR(t[n], hand[n], 0.01) << "node " << n;
    }
}

// A special zone whose passes do not settle within the pass limit of card 1/12 says so on the console,
// naming the zone, and a roof or subfloor space the hour too: one pass from nothing cannot settle a
// correction of some watts, nor can any number of passes to a tolerance of nothing.  A pass limit too
// wide for the line's I3 reads as asterisks, and the step goes on.  With the usual limit and tolerance
// each settles and says nothing.
TEST_F(SpecialZoneStep, PassesThatDoNotSettleAreReportedWithTheZoneAndTheHour) {
    enum class Kind { Gap, Roof, Subfloor };
    const struct {
        Kind kind;
        int limit;
        double tolerance; // K
        std::string line;
    } cases[] = {
        {Kind::Gap, 0, 0.001, " Gap zone:   1: more than   0iterations"},
        {Kind::Gap, 1000, 0.0, " Gap zone:   1: more than ***iterations"},
        {Kind::Roof, 1, 0.001,
         " Roof space zone:   2: more than   1 iterations at hour 14 of day  3 of month  7"},
        {Kind::Subfloor, 1, 0.001,
         " Subfloor space zone:   2: more than   1 iterations at hour 14 of day  3 of month  7"},
        {Kind::Roof, 5, 0.0,
         " Roof space zone:   2: more than   5 iterations at hour 14 of day  3 of month  7"},
        {Kind::Gap, 100, 0.001, ""},
        {Kind::Roof, 100, 0.001, ""},
        {Kind::Subfloor, 100, 0.001, ""},
    };
    std::ostringstream console;
    s.console = &console;
    s.psa.istep = 14;
    s.tim.iday = 3;
    s.tim.imonth = 7;
    // An air gap (zone 1) colder than the zone beyond it (2); a roof space's air (2) between its ceiling
    // (1) and its sun-warmed roof (3); a subfloor space's air (2) between its floor (1) and the ground (3).
    s.airgaps.gapr2(1) = 0.2;
    s.airgaps.gapr3(1) = 1.0;
    s.airgaps.gaparea(1) = 20.0;
    roofSpace();
    auto& sf = s.subflspaces;
    sf.asfg(2) = sf.asff(2) = 50.0;
    sf.lsfg(2) = sf.lsff(2) = 7.0;
    sf.hsfg0(2) = sf.hsff0(2) = 2.0;
    sf.hsfrad0(2) = 5.0;
    sf.remisf(2) = 0.8;
    sf.asfx(2) = 10.0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        s.numerics.maxitg = k.limit;
        s.numerics.convg = k.tolerance;
        // Each case is a run of its own at that hour: none has named the space yet.
        for (int z = 1; z <= 2; ++z) {
            s.zonestep.unsettledstep(z) = 0;
            for (int m = 1; m <= 3; ++m)
                s.zonestep.spaceq(m, z) = s.zonestep.spaceqs(m, z) = s.zonestep.spacestart(m, z) =
                    s.zonestep.spaceguess(m, z) = 0.0;
        }
        switch (k.kind) {
        case Kind::Gap:
            temperatures(10.0, 20.0, 0.0);
            s.sysb.tzonea(1) = 10.0;
            s.sysb.tzonea(2) = 20.0;
            space(1, "AirGpT", 2);
            break;
        case Kind::Roof:
            temperatures(20.0, 30.0, 45.0);
            space(2, "RoofSA", 1, 3, 0.5);
            break;
        case Kind::Subfloor:
            temperatures(18.0, 14.0, 12.0);
            space(2, "SubFlA", 1, 3, 0.5);
            break;
        }
        correct();
        EXPECT_EQ(console.str(), k.line.empty() ? "" : k.line + "\n");
        console.str("");
    }
}

// A subfloor space whose zone model holds no film the correction can see (their resistances lie in
// the sections' own layers) changes nothing, however much outdoor air its air exchanges.
TEST_F(SpecialZoneStep, SubfloorWithoutFilmsOrLengthsChangesNothing) {
    temperatures(18.0, 14.0, 12.0);               // floor, subfloor air, ground
    s.zonestep.tvec(engine::kMaxZones + 1) = 0.0; // the step's outdoor air
    s.subflspaces.asff(2) = 50.0;
    s.subflspaces.asfg(2) = 50.0;
    s.subflspaces.remisf(2) = 0.9;
    space(2, "SubFlA", 1, 3, 0.1);
    correct();
    engine::injectWithAirExchange(s, s.zonestep.addgain, s.zonestep.addrise);
    EXPECT_DOUBLE_EQ(s.rf.fut(1, 1), 18.0);
    EXPECT_DOUBLE_EQ(s.rf.fut(1, 2), 14.0);
    EXPECT_DOUBLE_EQ(s.rf.fut(1, 3), 12.0);
}

} // namespace
