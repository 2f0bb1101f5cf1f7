// Glazing layer heat balance: U-values against an independently solved pane balance, the solar
// terms against the resistance network, and the edge cases of curtains, frames and convergence.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/core/state.h"
#include "engine/solar_airflow/glazing_balance.h"
#include "engine/solar_airflow/solar_messages.h"

namespace engine {
namespace {

constexpr double kFourSigma = 2.26788e-7;
constexpr double kPaneResistance = 0.004; // 4 mm of glass at 1 W/mK

// A single clear pane: transmittance 0.85 falling to 0 at grazing, absorptance 0.08 rising to 0.1.
GlazingSystem singlePane(double hoL, double hiL) {
    GlazingSystem g;
    g.n = 1;
    g.hoL = hoL;
    g.hiL = hiL;
    g.Ug = 1.0 / (1.0 / hoL + kPaneResistance + 1.0 / hiL);
    g.Uf = 3.0;
    g.fg = 1.0;
    g.eo = 0.84;
    g.ei = 0.84;
    g.af = 0.5;
    g.sref = 0.87;
    g.tau = {0.85, 0.85, 0.84, 0.83, 0.81, 0.77, 0.70, 0.57, 0.35, 0.0};
    g.abs[0] = {0.08, 0.08, 0.08, 0.085, 0.09, 0.09, 0.1, 0.1, 0.1, 0.0};
    g.Rp = {kPaneResistance, 0.0, 0.0};
    g.Rg = {1.0 / hoL + 0.5 * kPaneResistance, 0.5 * kPaneResistance + 1.0 / hiL, 0.0, 0.0};
    return g;
}

// Films of a pane at temperature T between outdoor air To (wind V) and still zone air Ti.
double outsideFilm(double T, double To, double V) {
    const double Tm = (T + To) / 2.0 + 273.15;
    const double hoc =
        std::max(std::sqrt(5.6644 * std::pow(V, 1.78) + 0.7056 * std::pow(std::abs(To - T), 0.666667)), 2.0);
    return kFourSigma * 0.84 * Tm * Tm * Tm + hoc;
}
double insideFilm(double T, double Ti) {
    const double Tm = (T + Ti) / 2.0 + 273.15;
    return 1.2 * kFourSigma * 0.84 * Tm * Tm * Tm + std::max(2.3 * std::pow(std::abs(Ti - T), 0.24), 2.0);
}

// The pane temperature at which the heat from outside equals the heat to the room, by bisection.
double paneTemperature(double To, double Ti, double V) {
    const auto residual = [&](double T) {
        const double in = (To - T) / (0.5 * kPaneResistance + 1.0 / outsideFilm(T, To, V));
        const double out = (T - Ti) / (0.5 * kPaneResistance + 1.0 / insideFilm(T, Ti));
        return in - out;
    };
    double lo = std::min(To, Ti), hi = std::max(To, Ti);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((residual(mid) > 0.0) == (residual(lo) > 0.0))
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

GlazingConditions dark(double To, double Ti, double V) {
    GlazingConditions c;
    c.To = To;
    c.Ti = Ti;
    c.V = V;
    c.tol = 1e-7;
    return c;
}

TEST(GlazingBalance, SingleClearPaneInTheDarkGivesTheLibraryUValue) {
    // Library films taken at the conditions of the run: the dynamic U-value must come back as the
    // library's U, and the films as the library's films.
    struct Case {
        double To, Ti, V;
    };
    for (const Case c : {Case{0.0, 20.0, 5.0}, Case{-10.0, 21.0, 2.0}, Case{32.0, 24.0, 0.5}}) {
        const double T = paneTemperature(c.To, c.Ti, c.V);
        GlazingSystem g = singlePane(outsideFilm(T, c.To, c.V), insideFilm(T, c.Ti));
        const double libraryU = g.Ug;
        const GlazingResult r = solveGlazingBalance(g, dark(c.To, c.Ti, c.V));
        ASSERT_TRUE(r.settled);
        EXPECT_NEAR(r.U, libraryU, 1e-4) << c.To;
        EXPECT_NEAR(r.ho, g.hoL, 1e-4);
        EXPECT_NEAR(r.hi, g.hiL, 1e-4);
        EXPECT_GT(libraryU, 4.0); // a single pane: between 4 and 7 W/m2K
        EXPECT_LT(libraryU, 7.0);
        EXPECT_EQ(r.taus, 0.0);
        EXPECT_EQ(r.qf, 0.0);
        EXPECT_EQ(r.qp, 0.0);
        EXPECT_EQ(r.qc, 0.0);
    }
}

TEST(GlazingBalance, StillAirAtOneTemperatureGivesTheFloorCoefficients) {
    // No wind, panes at the air temperature: both convective coefficients take their floor of 2.
    GlazingSystem g = singlePane(20.0, 8.0);
    const GlazingResult r = solveGlazingBalance(g, dark(15.0, 15.0, 0.0));
    const double T3 = std::pow(15.0 + 273.15, 3);
    EXPECT_NEAR(r.ho, kFourSigma * 0.84 * T3 + 2.0, 1e-9);
    EXPECT_NEAR(r.hic, 2.0, 1e-12);
    EXPECT_NEAR(r.hir, 1.2 * kFourSigma * 0.84 * T3, 1e-9);
    GlazingConditions forced = dark(15.0, 15.0, 0.0);
    forced.forced = 1;
    EXPECT_NEAR(solveGlazingBalance(g, forced).hic, 4.5, 1e-12);
}

TEST(GlazingBalance, AbsorbedSunFlowsInwardInTheShareOfTheOutsideResistance) {
    GlazingSystem g = singlePane(20.0, 8.0);
    GlazingConditions c = dark(20.0, 20.0, 3.0);
    c.cb = 1.0; // normal incidence: the 0 degree entries
    c.Ib = 600.0;
    c.Id = 100.0;
    c.cd = 0.5; // 60 degrees: tau 0.70, absorptance 0.1
    const GlazingResult r = solveGlazingBalance(g, c);
    // 57.29578 degrees per radian puts acos(0.5) a hair past 60 degrees.
    EXPECT_NEAR(r.taus, 0.85 * 600.0 + 0.70 * 100.0, 1e-4);
    const double absorbed = 0.08 * 600.0 + 0.1 * 100.0;
    const double outside = 0.5 * kPaneResistance + 1.0 / r.ho;
    const double inside = 0.5 * kPaneResistance + 1.0 / r.hi;
    EXPECT_NEAR(r.qp, absorbed * outside / (outside + inside), 1e-4);
    EXPECT_GT(r.qp, 0.0);
    EXPECT_LT(r.qp, absorbed);
}

TEST(GlazingBalance, FrameTakesItsInwardShareByItsUValue) {
    // Normal beam on the frame: the frame curve gives 0.99895 of Ib x absorptance.
    for (const double Uf : {5.0, 7.0}) {
        GlazingSystem g = singlePane(20.0, 8.0);
        g.Uf = Uf;
        g.fg = 0.8;
        GlazingConditions c = dark(20.0, 20.0, 3.0);
        c.Ib = 500.0;
        const GlazingResult r = solveGlazingBalance(g, c);
        const double share = Uf <= 6.0 ? Uf / 20.0 : 8.0 / 28.0;
        EXPECT_NEAR(r.qf, 0.2 * share * 0.99895 * 500.0 * 0.5, 0.01) << Uf;
    }
    GlazingSystem g = singlePane(20.0, 8.0);
    g.fg = 0.8;
    GlazingConditions grazing = dark(20.0, 20.0, 3.0);
    grazing.cb = 0.0;
    grazing.cd = 0.0;
    grazing.Ib = 500.0;
    grazing.Id = 100.0;
    EXPECT_NEAR(solveGlazingBalance(g, grazing).qf, 0.0, 1e-12);
}

// A pane without a frame (frame fraction 0) may give its frame no U-value: the frame's terms vanish.
// No step of the balance may pass through an infinity or a NaN to get there, so the floating-point
// flags of a division by zero and of an invalid operation stay clear; and the pane is the limit of
// one whose frame is a billionth of the opening.
TEST(GlazingBalance, PaneWithoutAFrameHasNoFrameTermsAndNoDivisionByZero) {
    GlazingConditions open = dark(0.0, 20.0, 3.0);
    open.Ib = 300.0;
    open.Id = 80.0;
    GlazingConditions drawn = open;
    drawn.cov = 1;
    drawn.Rc = 0.15;
    drawn.Tc = 0.4;
    drawn.Ac = 0.3;
    for (const GlazingConditions& c : {open, drawn, dark(0.0, 20.0, 3.0)}) {
        SCOPED_TRACE(c.cov != 0 ? "curtain drawn" : c.Ib > 0.0 ? "open, in sun" : "open, dark");
        GlazingSystem frameless = singlePane(20.0, 8.0);
        frameless.Uf = 0.0;
        frameless.fg = 1.0;
        std::feclearexcept(FE_ALL_EXCEPT);
        const GlazingResult r = solveGlazingBalance(frameless, c);
        EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO)) << "a division by zero";
        EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << "an invalid operation";
        ASSERT_TRUE(std::isfinite(r.U));
        EXPECT_EQ(r.qf, 0.0);

        GlazingSystem thin = singlePane(20.0, 8.0);
        thin.fg = 1.0 - 1e-9;
        const GlazingResult limit = solveGlazingBalance(thin, c);
        EXPECT_NEAR(r.U, limit.U, 1e-8);
        EXPECT_NEAR(r.taus, limit.taus, 1e-6);
        EXPECT_NEAR(r.qp, limit.qp, 1e-6);
        EXPECT_NEAR(r.qc, limit.qc, 1e-6);
    }
}

TEST(GlazingBalance, CurtainsInsulateAndShadeUnlessTheyAreNothing) {
    GlazingSystem g = singlePane(20.0, 8.0);
    GlazingConditions open = dark(0.0, 20.0, 3.0);
    open.Ib = 300.0;
    const GlazingResult bare = solveGlazingBalance(g, open);

    GlazingConditions nothing = open;
    nothing.cov = 1; // drawn, but R 0, transmittance 1, absorptance 0
    const GlazingResult same = solveGlazingBalance(g, nothing);
    EXPECT_DOUBLE_EQ(same.U, bare.U);
    EXPECT_DOUBLE_EQ(same.taus, bare.taus);

    GlazingConditions drawn = open;
    drawn.cov = 1;
    drawn.Rc = 0.15;
    drawn.Tc = 0.4;
    drawn.Ac = 0.3;
    const GlazingResult curtain = solveGlazingBalance(g, drawn);
    ASSERT_TRUE(curtain.settled);
    EXPECT_LT(curtain.U, bare.U);
    // The curtain's resistance adds in series: 1/U grows by about Rc (films change a little too).
    EXPECT_NEAR(1.0 / curtain.U, 1.0 / bare.U + 0.15, 0.05);
    EXPECT_NEAR(curtain.taus, bare.taus * 0.4, 1e-9);
    EXPECT_GT(curtain.qc, 0.0);
    EXPECT_LT(curtain.qc, bare.taus * 0.3); // at most what the curtain absorbs
}

TEST(GlazingBalance, ScalingValueScalesTheSolarTermsOnly) {
    GlazingSystem g = singlePane(20.0, 8.0);
    g.fg = 0.85;
    GlazingConditions c = dark(5.0, 20.0, 3.0);
    c.Ib = 400.0;
    c.Id = 80.0;
    const GlazingResult plain = solveGlazingBalance(g, c);
    c.Sc = 0.5; // against the library reference 0.87
    const GlazingResult scaled = solveGlazingBalance(g, c);
    const double ratio = 0.5 / 0.87;
    EXPECT_NEAR(scaled.taus, plain.taus * ratio, 1e-9);
    EXPECT_NEAR(scaled.qp, plain.qp * ratio,
                0.02 * plain.qp); // the pane temperatures shift the films slightly
    EXPECT_NEAR(scaled.qf, plain.qf, 1e-9);
    EXPECT_NEAR(scaled.U, plain.U, 0.05);
}

TEST(GlazingBalance, ScalingValueWithoutALibraryReferenceIsIgnored) {
    GlazingSystem g = singlePane(20.0, 8.0);
    g.sref = 0.0;
    GlazingConditions c = dark(5.0, 20.0, 3.0);
    c.Ib = 400.0;
    const GlazingResult plain = solveGlazingBalance(g, c);
    c.Sc = 0.5;
    const GlazingResult r = solveGlazingBalance(g, c);
    EXPECT_TRUE(std::isfinite(r.taus));
    EXPECT_DOUBLE_EQ(r.taus, plain.taus);
    EXPECT_DOUBLE_EQ(r.qp, plain.qp);
}

TEST(GlazingBalance, CardReplacementsStayInTheSystem) {
    GlazingSystem g = singlePane(20.0, 8.0);
    GlazingConditions c = dark(0.0, 20.0, 3.0);
    c.UgOverride = 2.5;
    c.fgOverride = 0.7;
    solveGlazingBalance(g, c);
    EXPECT_EQ(g.Ug, 2.5);
    EXPECT_EQ(g.fg, 0.7);
    EXPECT_EQ(g.Uf, 3.0);
}

TEST(GlazingBalance, UnsettledFilmsStopOpenGlazingButNotACurtain) {
    auto state = std::make_unique<EngineState>();
    std::ostringstream report, console;
    state->textReport = &report;
    state->console = &console;
    GlazingSystem g = singlePane(20.0, 8.0);
    GlazingConditions c = dark(0.0, 20.0, 3.0);
    c.tol = -1.0; // never settles
    c.zone = 3;
    c.step = 14;
    state->tim.iday = 5;
    state->tim.imonth = 7;
    EXPECT_THROW(uvalsg(*state, g, c), RunStopped);
    EXPECT_EQ(report.str(), "\nMore than 10 iterations\n");
    // The stop's reason reaches the console too, which is all the modeller shows of a failed run,
    // with the zone and the step where it happened.
    EXPECT_EQ(console.str(), "\n More than 10 iterations\n " + std::string(kGlazingUnsettled) +
                                 "\n IN ZONE            3 AT STEP           14 OF DAY            5 OF MONTH"
                                 "            7\n");
    report.str("");
    console.str("");
    c.cov = 1;
    c.Rc = 0.1;
    const GlazingResult r = uvalsg(*state, g, c);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.passes, 11);
    EXPECT_EQ(report.str(), "\nMore than 10 iterations\n");
    EXPECT_EQ(console.str(), "") << "a drawn curtain goes on: nothing stopped";
    EXPECT_TRUE(std::isfinite(r.U));
}

void expectSameResult(const GlazingResult& a, const GlazingResult& b, const char* what) {
    EXPECT_EQ(a.ho, b.ho) << what;
    EXPECT_EQ(a.hi, b.hi) << what;
    EXPECT_EQ(a.hic, b.hic) << what;
    EXPECT_EQ(a.hir, b.hir) << what;
    EXPECT_EQ(a.U, b.U) << what;
    EXPECT_EQ(a.taus, b.taus) << what;
    EXPECT_EQ(a.qf, b.qf) << what;
    EXPECT_EQ(a.qp, b.qp) << what;
    EXPECT_EQ(a.qc, b.qc) << what;
    EXPECT_EQ(a.passes, b.passes) << what;
}

TEST(GlazingBalance, FilmRecordIsTakenOnlyForTheSameIterationInputs) {
    GlazingSystem g = singlePane(20.0, 8.0);
    GlazingConditions base = dark(0.0, 20.0, 3.0);
    base.cb = 0.9;
    base.tol = 0.01;
    struct Case {
        const char* what;
        void (*change)(GlazingConditions&);
        bool taken;
    };
    const Case cases[] = {
        {"same conditions", [](GlazingConditions&) {}, true},
        {"other beam incidence in the dark", [](GlazingConditions& c) { c.cb = 0.3; }, true},
        {"other zone air", [](GlazingConditions& c) { c.Ti = 21.0; }, false},
        {"other outdoor air", [](GlazingConditions& c) { c.To = 0.5; }, false},
        {"other wind", [](GlazingConditions& c) { c.V = 3.5; }, false},
        {"some sun", [](GlazingConditions& c) { c.Id = 50.0; }, false},
        {"drawn curtain", [](GlazingConditions& c) { c.cov = 1, c.Rc = 0.1; }, false},
        {"thermostat active", [](GlazingConditions& c) { c.forced = 1; }, false},
    };
    for (const Case& k : cases) {
        GlazingConditions c = base;
        k.change(c);
        const GlazingResult fresh = solveGlazingBalance(g, c);

        // Taken or not, the result is the one of a balance solved afresh.
        GlazingFilms films;
        solveGlazingBalance(g, base, &films);
        ASSERT_TRUE(films.valid);
        expectSameResult(solveGlazingBalance(g, c, &films), fresh, k.what);
        EXPECT_EQ(films.ho, fresh.ho) << k.what; // the record holds the latest iteration

        // A marked record shows in the result only where it is taken.
        solveGlazingBalance(g, base, &films);
        const double marked = films.ho + 1.0;
        films.ho = marked;
        const GlazingResult r = solveGlazingBalance(g, c, &films);
        EXPECT_EQ(r.ho, k.taken ? marked : fresh.ho) << k.what;
    }
}

} // namespace
} // namespace engine
