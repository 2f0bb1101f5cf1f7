#include "engine/core/gap_and_space_zones.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/fixed_width.h"

#include "engine/core/run_stop.h"
#include "engine/core/state.h"
#include "engine/core/zone_heat_balance.h"

namespace engine {
namespace {

constexpr double kStefanBoltzmann = 5.6697e-8; // W/m²K⁴
constexpr double kKelvin = 273.15;
constexpr double kGravity = 9.8; // m/s²
constexpr double kDegree = 0.017453292;
constexpr double kFlowPerConductance = 0.00082850043; // m³/s of air per W/K
constexpr double kHoursPerSecond = 0.00027777778;
// The cube of 0.664, of laminar forced convection's Nusselt number 0.664 Pr^(1/3) Re^(1/2).
constexpr double kLaminarCubed = 0.664 * 0.664 * 0.664;
// A floor's underside takes the free convection of a roof's underside at no slope.
constexpr RoofSlope kLevelUnderside{0.0, 0.0, 1e6};

// c(m→i), as sameStep gives it, inlined for the passes of the corrections.
inline double sameStepOf(const EngineState& state, int m, int i) {
    return state.rf.samestep(i, m);
}

// r(m→i): zone i's same-step response to a gain into zone m that rises evenly over the step, as the
// air exchange of a space's air does.
inline double risingOf(const EngineState& state, int m, int i) {
    return state.rf.samestepramp(i, m);
}

enum class SpaceKind { Roof, Subfloor, Gap };

// The pieces of the console line of a special zone whose passes did not settle.
constexpr std::string_view kGapZone = " Gap zone: ";
constexpr std::string_view kRoofSpaceZone = " Roof space zone: ";
constexpr std::string_view kSubfloorSpaceZone = " Subfloor space zone: ";
constexpr std::string_view kMoreThan = ": more than ";
constexpr std::string_view kIterations = "iterations";
constexpr std::string_view kIterationsAtHour = " iterations at hour ";
constexpr std::string_view kOfDay = " of day ";
constexpr std::string_view kOfMonth = " of month ";

// The console line of special zone z whose passes did not settle within the pass limit of card 1/12:
// an air gap's as (1X,'Gap zone: ',I3,': more than ',I3,'iterations'), a roof or subfloor space's in
// the same form with the step of the day simulated, once for each step of the calendar.  The line is
// built in the room the time loop made for it before the first day, so that reporting from the hourly
// loop allocates nothing.
void reportUnsettled(EngineState& state, SpaceKind kind, int z) {
    constexpr auto kAsterisks = fw::Overflow::Asterisks;
    if (kind != SpaceKind::Gap) {
        int& last = state.zonestep.unsettledstep(z);
        const int hour = (state.tim.imonth * 32 + state.tim.iday) * (kMaxStepsPerDay + 1) + state.psa.istep;
        if (hour <= last) return;
        last = hour;
    }
    std::string& line = state.zonestep.unsettled;
    line.clear();
    line += kind == SpaceKind::Gap ? kGapZone : kind == SpaceKind::Roof ? kRoofSpaceZone : kSubfloorSpaceZone;
    fw::appendInteger(line, z, 3, kAsterisks);
    line += kMoreThan;
    fw::appendInteger(line, state.numerics.maxitg, 3, kAsterisks);
    if (kind == SpaceKind::Gap) {
        line += kIterations;
    } else {
        line += kIterationsAtHour;
        fw::appendInteger(line, state.psa.istep, 2, kAsterisks);
        line += kOfDay;
        fw::appendInteger(line, state.tim.iday, 2, kAsterisks);
        line += kOfMonth;
        fw::appendInteger(line, state.tim.imonth, 2, kAsterisks);
    }
    consoleLine(state, line);
}

// The three nodes of a space: the surface below the air (ceiling or ground), the air, and the
// surface above it (roof or floor).
struct SpaceSurfaces {
    SpaceKind kind = SpaceKind::Roof;
    std::array<int, 3> zone{}; // bottom, air, top
    double areaBottom = 0.0;   // m², also the radiating area
    double lengthBottom = 0.0; // m
    double hBottom0 = 0.0;     // convective coefficient of the model, W/m²K
    double areaTop = 0.0, lengthTop = 0.0, hTop0 = 0.0;
    double hRad0 = 0.0;        // radiative coefficient of the model, W/m²K
    double emissivity = 0.0;   // emissivity factor between the two surfaces
    RoofSlope slope{};         // of the top surface
    double crossSection = 0.0; // m² of the air path
    double flow = 0.0;         // m³/s
};

double fourthRoot(double x) {
    return std::sqrt(std::sqrt(x));
}

// The cube of the Nusselt number of forced convection along a surface: Pr^(1/3) (0.037 Re^0.8 - 850)
// above Re = 5e5, 0.664 Pr^(1/3) Re^(1/2) up to it.  The film adds it to the cube of free
// convection's, so it is kept as the cube, Pr (the cube of Pr^(1/3)) times that of the rest.
double forcedConvectionCubed(double re, double pr) {
    if (re > 5e5) {
        const double turbulent = 0.037 * std::pow(re, 0.8) - 850.0;
        return pr * turbulent * turbulent * turbulent;
    }
    return kLaminarCubed * pr * re * std::sqrt(re);
}

// A look at what a space's correction will add, for the step's decisions: worked out from the
// temperatures `temps` and from nothing injected, its gains added to `gain` and `rise` and nothing
// injected.  Before the step's air flows the space's air has not yet exchanged the outdoor air that
// its wind term or supply brings (`outdoorAir`, W/K, with outdoor air at `tout`): that exchange is
// solved with the correction and added at the air too.
struct SpaceLook {
    const PerZone<double>* temps = nullptr;
    bool beforeAirFlows = false;
    double outdoorAir = 0.0;
    double tout = 0.0;
    double toutStart = 0.0; // °C, at the step's start
    PerZone<double>* gain = nullptr;
    PerZone<double>* rise = nullptr;
};

template <std::size_t N> using Vector = std::array<double, N>;
template <std::size_t N> using Matrix = std::array<Vector<N>, N>;

// x solving a x = b for two or three unknowns by Cramer's rule; false when the system is singular or
// its solution not finite.
bool solveSmall(const Matrix<2>& a, const Vector<2>& b, Vector<2>& x) {
    const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    if (det == 0.0 || !std::isfinite(det)) return false;
    x[0] = (b[0] * a[1][1] - a[0][1] * b[1]) / det;
    x[1] = (a[0][0] * b[1] - b[0] * a[1][0]) / det;
    return std::isfinite(x[0]) && std::isfinite(x[1]);
}
bool solveSmall(const Matrix<3>& a, const Vector<3>& b, Vector<3>& x) {
    const double c0 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c1 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c2 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c0 + a[0][1] * c1 + a[0][2] * c2;
    if (det == 0.0 || !std::isfinite(det)) return false;
    x[0] = (b[0] * c0 + a[0][1] * (b[2] * a[1][2] - b[1] * a[2][2]) +
            a[0][2] * (b[1] * a[2][1] - b[2] * a[1][1])) /
           det;
    x[1] = (a[0][0] * (b[1] * a[2][2] - b[2] * a[1][2]) + b[0] * c1 +
            a[0][2] * (b[2] * a[1][0] - b[1] * a[2][0])) /
           det;
    x[2] = (a[0][0] * (b[2] * a[1][1] - b[1] * a[2][1]) + a[0][1] * (b[1] * a[2][0] - b[2] * a[1][0]) +
            b[0] * c2) /
           det;
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

// A space as the small network its correction acts on: its nodes (zones), one of which exchanges the
// air the step's air flows bring, and the links between two of them whose coefficients the correction
// takes from the heat that actually flows.  A link's correction is a conductance between its two nodes
// (W/K), the actual coefficient's less the model's: what leaves one node enters the other, and the
// model's own conductance with it is the actual one, never negative.
struct SpaceLink {
    int one = 0, two = 0; // node indexes
};
template <std::size_t N> struct SpaceNetwork {
    std::array<int, N> zone{};
    int exchanging = 0; // the node whose air the step's air flows exchange
    std::array<SpaceLink, N*(N - 1) / 2> link{};
};

// Works out the corrections of a space at the temperatures the step ends with and adds what they
// change to the step's gains to inject; `conductances(t, g)` gives each link's correction (W/K) at the
// node temperatures t.
//
// The corrections act on the differences between the nodes all through the step, and the differences
// move far within a step: at the first sunlit hour a bare roof warms from the space's air to several
// kelvin above it; after sunset it cools back as fast.  A correction held over the step at one value,
// whether that of the step's end or its mean, takes from the nodes over the whole step what the
// coefficients only reached at one end of it.  So each link's correction changes evenly over the step,
// from where the last step's ended to its value at the temperatures the step ends with: a node that
// settles within minutes (the air, a surface) ends the step balanced on the corrections at its end, and
// a room, which answers slowly, takes their mean.
//
// The end values are solved with the nodes' temperatures, implicitly: each node ends the step at where
// the model and what was injected before leave it, plus its responses to the corrections' gains, and
// those gains are the links' conductances times the differences the step ends with.  With the model's
// responses, whose conductances are symmetric, and the actual conductances, none negative, that keeps
// every node that holds no heat of its own within what it exchanges with.  The conductances depend on
// the temperatures: each pass works them out again at the last pass's temperatures, until they settle.
// Returns the largest change of a node's gain at the step's end (W) and whether the passes settled;
// passes that did not settle are reported on the console as those of the space's kind.  With a look,
// the gains go where the look says instead, and nothing is reported.
struct Adjusted {
    double largest = 0.0;
    bool settled = true;
};
template <std::size_t N, class Conductances>
Adjusted adjustNetwork(EngineState& state, const SpaceNetwork<N>& net, int space, SpaceKind kind, int passes,
                       Conductances&& conductances, const SpaceLook* look = nullptr) {
    using Nodes = Vector<N>;
    ZoneStepBlock& w = state.zonestep;
    constexpr int n = static_cast<int>(N);
    const auto& z = net.zone;
    const int x = net.exchanging;
    // The gains at the step's start, and those injected so far at the start and at the end.
    Nodes t0{}, start{}, doneStart{}, doneEnd{};
    for (int i = 0; i < n; ++i) {
        t0[i] = look ? (*look->temps)(z[i]) : state.rf.fut(1, z[i]);
        start[i] = look ? w.spaceq(i + 1, space) : w.spacestart(i + 1, space);
        doneStart[i] = look ? 0.0 : w.spaceqs(i + 1, space);
        doneEnd[i] = look ? 0.0 : w.spaceq(i + 1, space);
        if (!std::isfinite(start[i])) start[i] = 0.0;
    }
    // held[m][k], rising[m][k]: node k's temperature at the step's end per watt held in node m over the
    // step, and per watt rising evenly from nothing over it.  The air of a space ventilated by its wind
    // term or a supply exchanges that air outside its response model: the exchange, f W/K, follows the
    // air through the step, so it acts through the responses to a gain rising over the step, and is
    // taken into the nodes' responses, as a constant air change is in the model.
    const bool before = look && look->beforeAirFlows;
    const double f = before ? look->outdoorAir : (w.airinverse ? w.outflow(z[x]) : 0.0);
    const double air = 1.0 + risingOf(state, z[x], z[x]) * f;
    Matrix<N> held{}, rising{};
    for (int m = 0; m < n; ++m)
        for (int k = 0; k < n; ++k) {
            const double exchange = risingOf(state, z[x], z[k]) * f / air;
            held[m][k] = sameStepOf(state, z[m], z[k]) - exchange * sameStepOf(state, z[m], z[x]);
            rising[m][k] = risingOf(state, z[m], z[k]) - exchange * risingOf(state, z[m], z[x]);
        }
    // Before the air flows, the exchange of the space's air with outdoors moves the nodes first: from
    // its value at the step's start, g0, to its value at the end, g.
    double exchangeStart = 0.0, exchangeEnd = 0.0;
    if (before && f > 0.0) {
        exchangeStart = f * (look->toutStart - state.sysb.tzonea(z[x]));
        const double heldPart = sameStepOf(state, z[x], z[x]) - risingOf(state, z[x], z[x]);
        exchangeEnd = f * (look->tout - t0[x] - heldPart * exchangeStart) / air;
        for (int k = 0; k < n; ++k)
            t0[k] += sameStepOf(state, z[x], z[k]) * exchangeStart +
                     risingOf(state, z[x], z[k]) * (exchangeEnd - exchangeStart);
    }
    // The nodes at the step's end are base + rising · q for the gains q at the step's end, each gain
    // rising evenly from its value at the step's start.
    Nodes base = t0;
    for (int m = 0; m < n; ++m) {
        const double ds = start[m] - doneStart[m];
        for (int k = 0; k < n; ++k) base[k] += (held[m][k] - rising[m][k]) * ds - rising[m][k] * doneEnd[m];
    }
    // The passes start from the gains last worked out for the space, in the step or the one before.
    auto& guess = w.spaceguess;
    Nodes t = base, q{};
    for (int k = 0; k < n; ++k)
        for (int m = 0; m < n; ++m) t[k] += guess(m + 1, space) * rising[m][k];
    // The gains at the step's end, q = K t: K holds the links' conductances, each between its two nodes,
    // K = -Σ g e eᵀ with e the link's difference of its two nodes.  risingᵀ e of every link, once.
    constexpr std::size_t kLinks = N * (N - 1) / 2;
    std::array<Nodes, kLinks> reach{};
    for (std::size_t l = 0; l < kLinks; ++l)
        for (int k = 0; k < n; ++k) reach[l][k] = rising[net.link[l].one][k] - rising[net.link[l].two][k];
    Matrix<N> kq{};
    Adjusted result;
    result.settled = false;
    for (int pass = 1; pass <= passes; ++pass) {
        std::array<double, kLinks> g{};
        conductances(t, g);
        kq = {};
        // (I - risingᵀ K) t = base, risingᵀ K = -Σ g (risingᵀ e) eᵀ.
        Matrix<N> a{};
        for (int k = 0; k < n; ++k) a[k][k] = 1.0;
        for (std::size_t l = 0; l < kLinks; ++l) {
            const int one = net.link[l].one, two = net.link[l].two;
            kq[one][one] -= g[l];
            kq[two][two] -= g[l];
            kq[one][two] += g[l];
            kq[two][one] += g[l];
            for (int k = 0; k < n; ++k) {
                a[k][one] += g[l] * reach[l][k];
                a[k][two] -= g[l] * reach[l][k];
            }
        }
        Nodes next{};
        if (!solveSmall(a, base, next)) break;
        double change = 0.0;
        for (int k = 0; k < n; ++k) change += std::fabs(next[k] - t[k]);
        t = next;
        if (change / n < state.numerics.convg) {
            result.settled = true;
            break;
        }
    }
    if (!look && !result.settled) reportUnsettled(state, kind, space);
    for (int m = 0; m < n; ++m) {
        q[m] = 0.0;
        for (int j = 0; j < n; ++j) q[m] += kq[m][j] * t[j];
        if (std::isfinite(q[m])) guess(m + 1, space) = q[m];
    }
    if (look) {
        // The correction's effect on the exchanging air at the step's end changes the exchange it makes.
        double airEnd = 0.0;
        for (int m = 0; m < n; ++m) {
            if (!std::isfinite(q[m])) q[m] = 0.0;
            (*look->gain)(z[m]) += (start[m] + q[m]) / 2.0;
            (*look->rise)(z[m]) += q[m] - start[m];
            airEnd +=
                sameStepOf(state, z[m], z[x]) * start[m] + risingOf(state, z[m], z[x]) * (q[m] - start[m]);
        }
        if (before && f > 0.0) {
            const double end = exchangeEnd - f * airEnd / air;
            (*look->gain)(z[x]) += (exchangeStart + end) / 2.0;
            (*look->rise)(z[x]) += end - exchangeStart;
        }
        return result;
    }
    for (int m = 0; m < n; ++m) {
        if (!std::isfinite(q[m])) continue;
        const double ds = start[m] - doneStart[m], de = q[m] - doneEnd[m];
        w.addgain(z[m]) += (ds + de) / 2.0;
        w.addrise(z[m]) += de - ds;
        w.spaceqs(m + 1, space) = start[m];
        w.spaceq(m + 1, space) = q[m];
        result.largest = std::max(result.largest, std::fabs(de));
    }
    return result;
}

// The corrections of a roof or subfloor space: the convection of the air at its two surfaces and the
// radiation between them.
double adjustSpace(EngineState& state, const SpaceSurfaces& s, int space, const SpaceLook* look = nullptr) {
    SpaceNetwork<3> net;
    net.zone = s.zone;
    net.exchanging = 1;
    net.link = {SpaceLink{0, 1}, SpaceLink{2, 1}, SpaceLink{0, 2}}; // bottom-air, top-air, bottom-top
    const double u = s.crossSection > 0.0 ? s.flow / s.crossSection : 0.0;
    const int passes = std::max(state.numerics.maxitg, 1);
    auto conductances = [&s, u](const Vector<3>& t, Vector<3>& g) {
        const double tb = t[0], ta = t[1], tt = t[2];
        const double tr = (tb + tt) / 2.0 + kKelvin;
        const double hrad = s.hRad0 > 0.0 ? s.emissivity * 4.0 * kStefanBoltzmann * tr * tr * tr : 0.0;
        const double hb = s.hBottom0 > 0.0 ? convection(tb, ta, u, s.lengthBottom, s.hBottom0, nullptr) : 0.0;
        const double ht = s.hTop0 > 0.0 ? convection(tt, ta, u, s.lengthTop, s.hTop0, &s.slope) : 0.0;
        // A link whose film the model holds in its sections, out of the correction's sight, keeps the
        // model's.
        g[0] = s.hBottom0 > 0.0 ? (hb - s.hBottom0) * s.areaBottom : 0.0;
        g[1] = s.hTop0 > 0.0 ? (ht - s.hTop0) * s.areaTop : 0.0;
        g[2] = s.hRad0 > 0.0 ? (hrad - s.hRad0) * s.areaBottom : 0.0;
    };
    return adjustNetwork(state, net, space, s.kind, passes, conductances, look).largest;
}

bool validZone(const EngineState& state, int z) {
    return z >= 1 && z <= state.zones.nzones;
}

} // namespace

void airproperties(double t, double& pr, double& mu, double& rho, double& k) {
    pr = 0.788 - 0.0002631 * t;
    const double root = std::sqrt(t);
    mu = 1.4593e-6 * t * root / (t + 110.4);
    rho = 353.513 / t;
    k = 0.002645 * root / (1.0 + (245.4 / t) * std::exp(-27.63 / t));
}

double horizontalFree(double ra, bool unstable) {
    if (!unstable) return 0.58 * std::pow(ra, 0.2);
    return ra > 8e6 ? 0.15 * std::cbrt(ra) : 0.54 * fourthRoot(ra);
}

RoofSlope roofSlope(double theta) {
    RoofSlope r;
    r.theta = theta;
    r.sine = std::sin(theta * kDegree);
    if (theta <= 15.0)
        r.grc = 1e6;
    else if (theta <= 75.0)
        r.grc = std::pow(10.0, theta / (0.087 * theta + 1.187));
    return r;
}

void setRoofSlope(RoofspacesBlock& rs, int z, double theta) {
    const RoofSlope r = roofSlope(theta);
    rs.rsslope(z) = theta;
    rs.rssine(z) = r.sine;
    rs.rsgrc(z) = r.grc;
}

double roofUndersideFree(double ra, double gr, double pr, const RoofSlope& slope, bool roofWarmer) {
    const double theta = slope.theta, sine = slope.sine;
    if (roofWarmer) return theta > 2.0 ? 0.56 * fourthRoot(ra * sine) : 0.58 * std::pow(ra, 0.2);
    if (theta <= 0.1) return horizontalFree(ra, true);
    const double grc = slope.grc;
    if (gr > grc) return 0.14 * (std::cbrt(ra) - std::cbrt(grc * pr)) + 0.56 * fourthRoot(grc * pr * sine);
    return 0.56 * fourthRoot(ra * sine);
}

double convection(double ts, double ta, double u, double length, double h0, const RoofSlope* top) {
    if (length <= 0.0) return h0;
    const double tm = (ts + ta) / 2.0 + kKelvin;
    double pr = 0.0, mu = 0.0, rho = 0.0, k = 0.0;
    airproperties(tm, pr, mu, rho, k);
    const double gr = length * length * length * std::fabs(ts - ta) * rho * rho * kGravity / (mu * mu * tm);
    const double ra = gr * pr;
    const double re = u * length * rho / mu;
    const double free = top ? roofUndersideFree(ra, gr, pr, *top, ts > ta) : horizontalFree(ra, ts >= ta);
    const double nu = std::cbrt(forcedConvectionCubed(re, pr) + free * free * free);
    return k / length * nu;
}

namespace {

// The correction of an air gap g next to zone n: the link between them takes the gap's resistance for
// the direction in which heat flows through it, in series with the link's other layers and films,
// where the model holds the mean of its two conductances.
Adjusted adjustGap(EngineState& state, int g, int n, const SpaceLook* look = nullptr) {
    const auto& gaps = state.airgaps;
    // A gap without its two resistances or its area has nothing to correct.
    if (!validZone(state, n) || gaps.gapr2(g) <= 0.0 || gaps.gapr3(g) <= 0.0 || gaps.gaparea(g) <= 0.0)
        return {};
    const double up = gaps.gapr2(g), down = gaps.gapr3(g); // m²K/W
    const double rest = std::max(gaps.gaprest(g), 0.0);
    const double model = 1.0 / (rest + 2.0 * up * down / (up + down)); // W/m²K
    const double area = gaps.gaparea(g);
    SpaceNetwork<2> net;
    net.zone = {g, n};
    net.exchanging = 0;
    net.link[0] = {0, 1};
    auto conductances = [=](const Vector<2>& t, Vector<1>& c) {
        // The gap's own resistance while it is not warmer than the zone beyond, the other otherwise.
        const double r = t[0] <= t[1] ? up : down;
        c[0] = area * (1.0 / (rest + r) - model);
    };
    return adjustNetwork(state, net, g, SpaceKind::Gap, state.numerics.maxitg + 1, conductances, look);
}

SpaceSurfaces roofSurfaces(const EngineState& state, int a, int c, int r, double v) {
    const auto& rs = state.roofspaces;
    SpaceSurfaces s;
    s.kind = SpaceKind::Roof;
    s.zone = {c, a, r};
    s.areaBottom = rs.arsc(a);
    s.lengthBottom = rs.lrsc(a);
    s.hBottom0 = rs.hrsc0(a);
    s.areaTop = rs.arsr(a);
    s.lengthTop = rs.lrsr(a);
    s.hTop0 = rs.hrsr0(a);
    s.hRad0 = rs.hrsrad0(a);
    s.emissivity = rs.remisr(a);
    s.slope = RoofSlope{rs.rsslope(a), rs.rssine(a), rs.rsgrc(a)};
    s.crossSection = rs.arsx(a);
    s.flow = v;
    return s;
}

SpaceSurfaces floorSurfaces(const EngineState& state, int a, int f, int g, double v) {
    const auto& sf = state.subflspaces;
    SpaceSurfaces s;
    s.kind = SpaceKind::Subfloor;
    s.zone = {g, a, f};
    s.areaBottom = sf.asfg(a);
    s.lengthBottom = sf.lsfg(a);
    s.hBottom0 = sf.hsfg0(a);
    s.areaTop = sf.asff(a);
    s.lengthTop = sf.lsff(a);
    s.hTop0 = sf.hsff0(a);
    s.hRad0 = sf.hsfrad0(a);
    s.emissivity = sf.remisf(a);
    s.slope = kLevelUnderside;
    s.crossSection = sf.asfx(a);
    s.flow = v;
    return s;
}

// Calls space(z, kind, one, two) for every roof space, subfloor space and air gap of the house, with
// the zones it links in the order its routine takes them: ceiling and roof, floor and ground, the zone
// beyond the gap (and 0).
template <class Space> void forEachSpace(const EngineState& state, Space&& space) {
    const auto& links = state.specialzones;
    for (int z = 1; z <= state.zones.nzones; ++z) {
        const std::string& type = state.names.ztype(z);
        if (type.starts_with("RoofSA"))
            space(z, SpaceKind::Roof, links.iceilz(z), links.iroofz(z));
        else if (type.starts_with("SubFlA"))
            space(z, SpaceKind::Subfloor, links.iflooz(z), links.igrouz(z));
        else if (type.starts_with("AirGpT"))
            space(z, SpaceKind::Gap, links.igapz(z), 0);
    }
}

// The outdoor air through a space (m³/s): its air exchange (W/K) and its constant air change.
double spaceFlow(const EngineState& state, int z, double exchange) {
    return kFlowPerConductance * exchange + state.zones.zvol(z) * state.zn.zonea(z) * kHoursPerSecond;
}

// The corrections of the space of zone z, at the zones' present temperatures or, with a look, at the
// look's.
double adjustKind(EngineState& state, int z, SpaceKind kind, int one, int two, double v,
                  const SpaceLook* look) {
    switch (kind) {
    case SpaceKind::Roof:
        return adjustSpace(state, roofSurfaces(state, z, one, two, v), z, look);
    case SpaceKind::Subfloor:
        return adjustSpace(state, floorSurfaces(state, z, one, two, v), z, look);
    case SpaceKind::Gap:
        return adjustGap(state, z, one, look).largest;
    }
    return 0.0;
}

bool linksValid(const EngineState& state, SpaceKind kind, int one, int two) {
    return validZone(state, one) && (kind == SpaceKind::Gap || validZone(state, two));
}

} // namespace

double spaceCorrections(EngineState& state, bool first) {
    ZoneStepBlock& w = state.zonestep;
    if (first)
        for (int z = 1; z <= state.zones.nzones; ++z) w.addgain(z) = w.addrise(z) = 0.0;
    double largest = 0.0;
    forEachSpace(state, [&](int z, SpaceKind kind, int one, int two) {
        // The step's correction starts where the last step's ended.
        if (first)
            for (int m = 1; m <= 3; ++m) {
                w.spacestart(m, z) = w.spaceq(m, z);
                w.spaceq(m, z) = w.spaceqs(m, z) = 0.0;
            }
        if (!linksValid(state, kind, one, two)) return;
        const double v = spaceFlow(state, z, w.fcond(z, 0));
        largest = std::max(largest, adjustKind(state, z, kind, one, two, v, nullptr));
    });
    return largest;
}

bool lookAtSpaces(EngineState& state, const PerZone<double>& temps, bool beforeAirFlows, double tout,
                  double ws, PerZone<double>& gain, PerZone<double>& rise) {
    bool any = false;
    forEachSpace(state, [&](int z, SpaceKind kind, int one, int two) {
        if (!linksValid(state, kind, one, two)) return;
        SpaceLook look;
        look.temps = &temps;
        look.gain = &gain;
        look.rise = &rise;
        if (beforeAirFlows) {
            look.beforeAirFlows = true;
            look.outdoorAir = shutOutdoorAir(state, z, ws);
            look.tout = tout;
            look.toutStart = state.zonestep.tvec(0);
        }
        const double v = spaceFlow(state, z, beforeAirFlows ? look.outdoorAir : state.zonestep.fcond(z, 0));
        if (!any)
            for (int i = 1; i <= state.zones.nzones; ++i) gain(i) = rise(i) = 0.0;
        any = true;
        adjustKind(state, z, kind, one, two, v, &look);
    });
    return any;
}

} // namespace engine
