#include "engine/core/gap_and_space_zones.h"

#include <array>
#include <cmath>
#include <sstream>

#include "engine/core/result_files.h"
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
constexpr double kAirHeatPerChange = 0.3353454; // W/K per m³ of zone and air change an hour
constexpr std::string_view kGapLimit = "(1X,'Gap zone: ',I3,': more than ',I3,'iterations')";

// c(m→i), as sameStep gives it, inlined for the passes of the corrections.
inline double sameStepOf(const EngineState& state, int m, int i) {
    return state.rf.samestep(i, m);
}

// r(m→i): zone i's same-step response to a gain into zone m that rises evenly over the step, as the
// air exchange of a space's air does.
inline double risingOf(const EngineState& state, int m, int i) {
    return state.rf.samestepramp(i, m);
}

// The three nodes of a space: the surface below the air (ceiling or ground), the air, and the
// surface above it (roof or floor).
struct SpaceSurfaces {
    std::array<int, 3> zone{}; // bottom, air, top
    double areaBottom = 0.0;   // m², also the radiating area
    double lengthBottom = 0.0; // m
    double hBottom0 = 0.0;     // convective coefficient of the model, W/m²K
    double areaTop = 0.0, lengthTop = 0.0, hTop0 = 0.0;
    double hRad0 = 0.0;        // radiative coefficient of the model, W/m²K
    double emissivity = 0.0;   // emissivity factor between the two surfaces
    double slope = 0.0;        // degrees, of the top surface
    double crossSection = 0.0; // m² of the air path
    double flow = 0.0;         // m³/s
};

// What the free convection at a roof underside takes from the roof's slope theta (degrees): its
// sine and the critical Grashof number of a roof cooler than the air.  Both stay the same through
// a space's iteration.
struct RoofSlope {
    double theta = 0.0;
    double sine = 0.0;
    double grc = 5e9;
};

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

double roofUndersideFree(double ra, double gr, double pr, const RoofSlope& slope, bool roofWarmer) {
    const double theta = slope.theta, sine = slope.sine;
    if (roofWarmer) return theta > 2.0 ? 0.56 * std::pow(ra * sine, 0.25) : 0.58 * std::pow(ra, 0.2);
    if (theta <= 0.1) return horizontalFree(ra, true);
    const double grc = slope.grc;
    if (gr > grc)
        return 0.14 * (std::cbrt(ra) - std::cbrt(grc * pr)) + 0.56 * std::pow(grc * pr * sine, 0.25);
    return 0.56 * std::pow(ra * sine, 0.25);
}

// Convective coefficient of a surface at ts over air at ta moving at u (m/s), W/m²K; the model's
// value where the surface's length is unknown.  A top surface is a roof underside of the given slope.
double convection(double ts, double ta, double u, double length, double h0, const RoofSlope* top) {
    if (length <= 0.0) return h0;
    const double tm = (ts + ta) / 2.0 + kKelvin;
    double pr = 0.0, mu = 0.0, rho = 0.0, k = 0.0;
    airproperties(tm, pr, mu, rho, k);
    const double gr = length * length * length * std::fabs(ts - ta) * rho * rho * kGravity / (mu * mu * tm);
    const double ra = gr * pr;
    const double re = u * length * rho / mu;
    const double free = top ? roofUndersideFree(ra, gr, pr, *top, ts > ta) : horizontalFree(ra, ts >= ta);
    const double forced = forcedConvection(re, pr);
    const double nu = std::cbrt(forced * forced * forced + free * free * free);
    return k / length * nu;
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

// x solving a x = b for a 4 × 4 system, by elimination with the largest pivot; false when it is
// singular.
using Matrix4 = std::array<std::array<double, 4>, 4>;
using Vector4 = std::array<double, 4>;
bool solve4(Matrix4 a, Vector4 b, Vector4& x) {
    std::array<int, 4> row{0, 1, 2, 3};
    for (int c = 0; c < 4; ++c) {
        int best = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[row[r]][c]) > std::fabs(a[row[best]][c])) best = r;
        std::swap(row[c], row[best]);
        const double pivot = a[row[c]][c];
        if (pivot == 0.0 || !std::isfinite(pivot)) return false;
        for (int r = c + 1; r < 4; ++r) {
            const double f = a[row[r]][c] / pivot;
            for (int j = c; j < 4; ++j) a[row[r]][j] -= f * a[row[c]][j];
            b[row[r]] -= f * b[row[c]];
        }
    }
    for (int c = 3; c >= 0; --c) {
        double v = b[row[c]];
        for (int j = c + 1; j < 4; ++j) v -= a[row[c]][j] * x[j];
        x[c] = v / a[row[c]][c];
    }
    for (double v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

// Works out the gains of a space at the temperatures the step ends with and adds what they change to
// the step's gains to inject.
//
// The correction of the two surfaces is the heat that the actual film and radiation coefficients
// exchange with them beyond what the model's own coefficients do.  Those act on the differences
// between the nodes all through the step, and the differences move far within a step: at the first
// sunlit hour a bare roof warms from the space's air to several kelvin above it; after sunset it cools
// back as fast.  A correction held over the step at one value, whether that of the step's end or its
// mean, takes from the surfaces over the whole step what the coefficients only reached at one end of
// it, and drives them outside everything they exchange with.  So a surface's correction changes evenly
// over the step, from where the last step's ended to its value at the temperatures the step ends with:
// a surface that settles within minutes ends the step balanced on the correction at its end, and the
// room below, which answers slowly, takes its mean.
//
// The air of a space holds next to no heat: within minutes it stands where the actual films to its
// surfaces and the air it exchanges balance.  The zone model answers it more slowly than that, and at
// a sharp change (sunrise, sunset) would leave it kelvins outside its surfaces and outdoor air, which
// the correction's own film changes then widen.  So the air ends the step on that balance, and its gain
// is whatever takes it there from where the model would leave it, held over the step; in a steady
// state it is the correction's own.
//
// For given coefficients the surfaces' gains are linear in the three temperatures and the air's
// balance is linear too: each pass solves the three temperatures and the air's gain directly, as a
// 4 × 4 system, and works the coefficients out again at them, until they settle.  Returns the largest
// change of a node's gain at the step's end (W).  With a look, the gains go where the look says instead.
double adjustSpace(EngineState& state, const SpaceSurfaces& s, int space, const SpaceLook* look = nullptr) {
    ZoneStepBlock& w = state.zonestep;
    const auto& z = s.zone;
    // The gains at the step's start, and those injected so far at the start and at the end.
    std::array<double, 3> t0{}, start{}, doneStart{}, doneEnd{};
    for (int i = 0; i < 3; ++i) {
        t0[i] = look ? (*look->temps)(z[i]) : state.rf.fut(1, z[i]);
        start[i] = look ? w.spaceq(i + 1, space) : w.spacestart(i + 1, space);
        doneStart[i] = look ? 0.0 : w.spaceqs(i + 1, space);
        doneEnd[i] = look ? 0.0 : w.spaceq(i + 1, space);
        if (!std::isfinite(start[i])) start[i] = 0.0;
    }
    // held[m][n], rising[m][n]: node n's temperature at the step's end per watt held in node m over the
    // step, and per watt rising evenly from nothing over it.  The air of a space ventilated by its wind
    // term or a supply exchanges that air outside its response model: the exchange, f W/K, follows the
    // air through the step, so it acts through the responses to a gain rising over the step, and is
    // taken into the three nodes' responses, as a constant air change is in the model.
    const bool before = look && look->beforeAirFlows;
    const double f = before ? look->outdoorAir : (w.airinverse ? w.outflow(z[1]) : 0.0);
    const double air = 1.0 + risingOf(state, z[1], z[1]) * f;
    std::array<std::array<double, 3>, 3> held{}, rising{};
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 3; ++n) {
            const double exchange = risingOf(state, z[1], z[n]) * f / air;
            held[m][n] = sameStepOf(state, z[m], z[n]) - exchange * sameStepOf(state, z[m], z[1]);
            rising[m][n] = risingOf(state, z[m], z[n]) - exchange * risingOf(state, z[m], z[1]);
        }
    // Before the air flows, the exchange of the space's air with outdoors moves the three nodes first:
    // from its value at the step's start, g0, to its value at the end, g.
    double exchangeStart = 0.0, exchangeEnd = 0.0;
    if (before && f > 0.0) {
        exchangeStart = f * (look->toutStart - state.sysb.tzonea(z[1]));
        const double heldPart = sameStepOf(state, z[1], z[1]) - risingOf(state, z[1], z[1]);
        exchangeEnd = f * (look->tout - t0[1] - heldPart * exchangeStart) / air;
        for (int n = 0; n < 3; ++n)
            t0[n] += sameStepOf(state, z[1], z[n]) * exchangeStart +
                     risingOf(state, z[1], z[n]) * (exchangeEnd - exchangeStart);
    }
    // The nodes at the step's end are base + rising · q for the gains q at the step's end.
    // The air's gain is held over the step (see below).
    std::array<double, 3> base = t0;
    for (int m = 0; m < 3; ++m) {
        if (m == 1) {
            for (int n = 0; n < 3; ++n) base[n] -= held[1][n] * doneEnd[1];
            continue;
        }
        const double ds = start[m] - doneStart[m];
        for (int n = 0; n < 3; ++n) base[n] += (held[m][n] - rising[m][n]) * ds - rising[m][n] * doneEnd[m];
    }
    // The passes start from the gains last worked out for the space, in the step or the one before.
    auto& guess = w.spaceguess;
    std::array<double, 3> t = base, q{};
    for (int n = 0; n < 3; ++n)
        for (int m = 0; m < 3; ++m) t[n] += guess(m + 1, space) * (m == 1 ? held : rising)[m][n];
    // The air the space's air exchanges at the step's end, W/K: its constant air change and the outdoor
    // (or other zones') air its wind term or supply brings; and that conductance times the temperatures
    // the air comes from.
    const double tout = w.tvec(kMaxZones + 1);
    double vent = state.zn.zonea(z[1]) * state.zones.zvol(z[1]) * kAirHeatPerChange;
    double ventSource = vent * tout;
    if (before) {
        vent += f;
        ventSource += f * look->tout;
    } else if (f > 0.0) {
        vent += f;
        ventSource += w.fcond(z[1], 0) * tout;
        for (int l = w.linkfirst(z[1]); l < w.linkfirst(z[1] + 1); ++l) {
            const int from = w.linkfrom(l);
            ventSource += w.linkflow(l) * (look ? (*look->temps)(from) : state.rf.fut(1, from));
        }
    }
    const double u = s.crossSection > 0.0 ? s.flow / s.crossSection : 0.0;
    const RoofSlope slope = roofSlope(s.slope);
    const int passes = std::max(state.numerics.maxitg, 1);
    std::array<std::array<double, 3>, 3> k{};
    double airGain = guess(2, space);
    for (int pass = 1; pass <= passes; ++pass) {
        const double tb = t[0], ta = t[1], tt = t[2];
        const double tr = (tb + tt) / 2.0 + kKelvin;
        const double hrad = s.hRad0 > 0.0 ? s.emissivity * 4.0 * kStefanBoltzmann * tr * tr * tr : 0.0;
        const double hb = s.hBottom0 > 0.0 ? convection(tb, ta, u, s.lengthBottom, s.hBottom0, nullptr) : 0.0;
        const double ht = s.hTop0 > 0.0 ? convection(tt, ta, u, s.lengthTop, s.hTop0, &slope) : 0.0;
        // The conductances the correction adds between bottom and air, top and air, and top and bottom.
        const double gb = s.hBottom0 > 0.0 ? (hb - s.hBottom0) * s.areaBottom : 0.0;
        const double gt = s.hTop0 > 0.0 ? (ht - s.hTop0) * s.areaTop : 0.0;
        const double gr = s.hRad0 > 0.0 ? (hrad - s.hRad0) * s.areaBottom : 0.0;
        // The surfaces' gains q = k · t.
        k = {{{-gb - gr, gb, gr}, {gb, -gb - gt, gt}, {gr, gt, -gt - gr}}};
        // Unknowns: the three temperatures and the air's gain.  Each node ends the step at base + rising · q.
        Matrix4 a{};
        Vector4 rhs{}, x{};
        for (int n = 0; n < 3; ++n) {
            for (int j = 0; j < 3; ++j)
                a[n][j] = (n == j ? 1.0 : 0.0) - rising[0][n] * k[0][j] - rising[2][n] * k[2][j];
            a[n][3] = -held[1][n];
            rhs[n] = base[n];
        }
        // The air holds next to no heat over a step: it ends the step where the actual films and the air
        // it exchanges balance, a mean of the temperatures around it.  Its gain is what takes it there
        // from where the zone model would leave it; in a steady state that is the correction's own.  It
        // is held over the step: it answers the step's own end, and owes nothing to the step before.
        // A space whose model holds its films in its sections, out of the correction's sight, keeps the
        // model's air.
        const double around = hb * s.areaBottom + ht * s.areaTop + vent;
        if (s.hBottom0 > 0.0 && s.hTop0 > 0.0 && around > 0.0) {
            a[3] = {-hb * s.areaBottom, around, -ht * s.areaTop, 0.0};
            rhs[3] = ventSource;
        } else {
            a[3] = {-k[1][0], -k[1][1], -k[1][2], 1.0};
        }
        if (!solve4(a, rhs, x)) break;
        const double change = std::fabs(x[0] - tb) + std::fabs(x[1] - ta) + std::fabs(x[2] - tt);
        t = {x[0], x[1], x[2]};
        airGain = x[3];
        if (change / 3.0 < state.numerics.convg) break;
    }
    q[0] = k[0][0] * t[0] + k[0][1] * t[1] + k[0][2] * t[2];
    q[1] = airGain;
    q[2] = k[2][0] * t[0] + k[2][1] * t[1] + k[2][2] * t[2];
    for (int m = 0; m < 3; ++m)
        if (std::isfinite(q[m])) guess(m + 1, space) = q[m];
    if (look) {
        // The correction's effect on the air at the step's end changes the exchange the air makes.
        double airEnd = 0.0;
        for (int m = 0; m < 3; ++m) {
            if (!std::isfinite(q[m])) q[m] = 0.0;
            const double from = m == 1 ? q[m] : start[m];
            (*look->gain)(z[m]) += (from + q[m]) / 2.0;
            (*look->rise)(z[m]) += q[m] - from;
            airEnd += sameStepOf(state, z[m], z[1]) * from + risingOf(state, z[m], z[1]) * (q[m] - from);
        }
        if (before && f > 0.0) {
            const double end = exchangeEnd - f * airEnd / air;
            (*look->gain)(z[1]) += (exchangeStart + end) / 2.0;
            (*look->rise)(z[1]) += end - exchangeStart;
        }
        return 0.0;
    }
    double largest = 0.0;
    for (int m = 0; m < 3; ++m) {
        if (!std::isfinite(q[m])) continue;
        const double from = m == 1 ? q[m] : start[m];
        const double ds = from - doneStart[m], de = q[m] - doneEnd[m];
        w.addgain(z[m]) += (ds + de) / 2.0;
        w.addrise(z[m]) += de - ds;
        w.spaceqs(m + 1, space) = from;
        w.spaceq(m + 1, space) = q[m];
        largest = std::max(largest, std::fabs(de));
    }
    return largest;
}

bool validZone(const EngineState& state, int z) {
    return z >= 1 && z <= state.zones.nzones;
}

} // namespace

void airproperties(double t, double& pr, double& mu, double& rho, double& k) {
    pr = 0.788 - 0.0002631 * t;
    mu = 1.4593e-6 * std::pow(t, 1.5) / (t + 110.4);
    rho = 353.513 / t;
    k = 0.002645 * std::sqrt(t) / (1.0 + (245.4 / t) * std::exp(-27.63 / t));
}

double horizontalFree(double ra, bool unstable) {
    if (!unstable) return 0.58 * std::pow(ra, 0.2);
    return ra > 8e6 ? 0.15 * std::cbrt(ra) : 0.54 * std::pow(ra, 0.25);
}

double roofUndersideFree(double ra, double gr, double pr, double theta, bool roofWarmer) {
    return roofUndersideFree(ra, gr, pr, roofSlope(theta), roofWarmer);
}

double forcedConvection(double re, double pr) {
    if (re > 5e5) return std::cbrt(pr) * (0.037 * std::pow(re, 0.8) - 850.0);
    return 0.664 * std::cbrt(pr) * std::sqrt(re);
}

void gapadjust_s(EngineState& state, int g, int n) {
    const auto& gaps = state.airgaps;
    // A gap without its two resistances or its area has nothing to correct.
    if (!validZone(state, n) || gaps.gapr2(g) <= 0.0 || gaps.gapr3(g) <= 0.0 || gaps.gaparea(g) <= 0.0)
        return;
    const double u1 = 1.0 / gaps.gapr2(g), u2 = 1.0 / gaps.gapr3(g);
    const double um = (u1 + u2) / 2.0;
    const double area = gaps.gaparea(g);
    const double t0g = state.rf.fut(1, g), t0n = state.rf.fut(1, n);
    const double cgg = sameStepOf(state, g, g), cgn = sameStepOf(state, g, n);
    const double cng = sameStepOf(state, n, g), cnn = sameStepOf(state, n, n);
    double tg = t0g, tn = t0n, q = 0.0;
    double u = state.sysb.tzonea(g) <= state.sysb.tzonea(n) ? u1 : u2;
    const int passes = state.numerics.maxitg + 1;
    bool settled = false;
    for (int pass = 1; pass <= passes; ++pass) {
        q = (u - um) * area * (tn - tg);
        const double nextg = t0g + q * cgg - q * cng;
        const double nextn = t0n + q * cgn - q * cnn;
        const double change = (std::fabs(nextn - tn) + std::fabs(nextg - tg)) / 2.0;
        tg = nextg;
        tn = nextn;
        if (change <= state.numerics.convg) {
            settled = true;
            break;
        }
        u = tg <= tn ? u1 : u2;
    }
    if (!settled) {
        for (const std::string& line : ReportFormat(kGapLimit).lines(
                 {static_cast<long long>(g), static_cast<long long>(state.numerics.maxitg)}))
            consoleLine(state, line);
    }
    if (q == 0.0) return;
    injectGain(state, g, q);
    injectGain(state, n, -q);
}

namespace {

SpaceSurfaces roofSurfaces(const EngineState& state, int a, int c, int r, double v) {
    const auto& rs = state.roofspaces;
    SpaceSurfaces s;
    s.zone = {c, a, r};
    s.areaBottom = rs.arsc(a);
    s.lengthBottom = rs.lrsc(a);
    s.hBottom0 = rs.hrsc0(a);
    s.areaTop = rs.arsr(a);
    s.lengthTop = rs.lrsr(a);
    s.hTop0 = rs.hrsr0(a);
    s.hRad0 = rs.hrsrad0(a);
    s.emissivity = rs.remisr(a);
    s.slope = rs.rsslope(a);
    s.crossSection = rs.arsx(a);
    s.flow = v;
    return s;
}

SpaceSurfaces floorSurfaces(const EngineState& state, int a, int f, int g, double v) {
    const auto& sf = state.subflspaces;
    SpaceSurfaces s;
    s.zone = {g, a, f};
    s.areaBottom = sf.asfg(a);
    s.lengthBottom = sf.lsfg(a);
    s.hBottom0 = sf.hsfg0(a);
    s.areaTop = sf.asff(a);
    s.lengthTop = sf.lsff(a);
    s.hTop0 = sf.hsff0(a);
    s.hRad0 = sf.hsfrad0(a);
    s.emissivity = sf.remisf(a);
    s.slope = 0.0;
    s.crossSection = sf.asfx(a);
    s.flow = v;
    return s;
}

// Calls space(z, roof, one, two) for every roof space (roof) and subfloor space of the house,
// with the two zones it links in the order its routine takes them: ceiling and roof, floor and ground.
template <class Space> void forEachSpace(const EngineState& state, Space&& space) {
    const auto& links = state.specialzones;
    for (int z = 1; z <= state.zones.nzones; ++z) {
        const std::string& type = state.names.ztype(z);
        const bool roof = type.starts_with("RoofSA"), subfloor = type.starts_with("SubFlA");
        if (!roof && !subfloor) continue;
        space(z, roof, roof ? links.iceilz(z) : links.iflooz(z), roof ? links.iroofz(z) : links.igrouz(z));
    }
}

// The outdoor air through a space (m³/s): its air exchange (W/K) and its constant air change.
double spaceFlow(const EngineState& state, int z, double exchange) {
    return kFlowPerConductance * exchange + state.zones.zvol(z) * state.zn.zonea(z) * kHoursPerSecond;
}

} // namespace

double roofspaceadjust_s(EngineState& state, int a, int c, int r, double v) {
    if (!validZone(state, c) || !validZone(state, r)) return 0.0;
    return adjustSpace(state, roofSurfaces(state, a, c, r, v), a);
}

double subfladjust_s(EngineState& state, int a, int f, int g, double v) {
    if (!validZone(state, f) || !validZone(state, g)) return 0.0;
    return adjustSpace(state, floorSurfaces(state, a, f, g, v), a);
}

double spaceCorrections(EngineState& state, bool first) {
    ZoneStepBlock& w = state.zonestep;
    if (first)
        for (int z = 1; z <= state.zones.nzones; ++z) w.addgain(z) = w.addrise(z) = 0.0;
    double largest = 0.0;
    forEachSpace(state, [&](int z, bool roof, int one, int two) {
        // The step's correction starts where the last step's ended.
        if (first)
            for (int m = 1; m <= 3; ++m) {
                w.spacestart(m, z) = w.spaceq(m, z);
                w.spaceq(m, z) = w.spaceqs(m, z) = 0.0;
            }
        const double v = spaceFlow(state, z, w.fcond(z, 0));
        const double change =
            roof ? roofspaceadjust_s(state, z, one, two, v) : subfladjust_s(state, z, one, two, v);
        largest = std::max(largest, change);
    });
    return largest;
}

bool lookAtSpaces(EngineState& state, const PerZone<double>& temps, bool beforeAirFlows, double tout,
                  double ws, PerZone<double>& gain, PerZone<double>& rise) {
    bool any = false;
    forEachSpace(state, [&](int z, bool roof, int one, int two) {
        if (!validZone(state, one) || !validZone(state, two)) return;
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
        adjustSpace(state, roof ? roofSurfaces(state, z, one, two, v) : floorSurfaces(state, z, one, two, v),
                    z, &look);
    });
    return any;
}

} // namespace engine
