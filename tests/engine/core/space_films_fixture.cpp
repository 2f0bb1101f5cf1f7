#include "space_films_fixture.h"

#include <cmath>

#include "engine/core/gap_and_space_zones.h"

namespace engine::testing {

namespace {

constexpr double kGravity = 9.8; // m/s²
constexpr double kKelvin = 273.15;
constexpr double kRadiansPerDegree = 0.017453292;

// A level surface that the warmer air lies above, or below which the cooler air lies: the unstable
// form, turbulent above Ra = 8e6.
double unstable(double ra) {
    return ra > 8e6 ? 0.15 * std::pow(ra, 1.0 / 3.0) : 0.54 * std::pow(ra, 0.25);
}

double stable(double ra) {
    return 0.58 * std::pow(ra, 0.2);
}

double freeConvection(double ra, double gr, double pr, bool surfaceWarmer, FilmSurface surface,
                      double theta) {
    if (surface == FilmSurface::Below) return surfaceWarmer ? unstable(ra) : stable(ra);
    const double sine = std::sin(theta * kRadiansPerDegree);
    if (surfaceWarmer) return theta > 2.0 ? 0.56 * std::pow(ra * sine, 0.25) : stable(ra);
    if (theta <= 0.1) return unstable(ra);
    // A roof cooler than the air below it: laminar up to the critical Grashof number of its slope.
    double critical = 5e9;
    if (theta <= 15.0)
        critical = 1e6;
    else if (theta <= 75.0)
        critical = std::pow(10.0, theta / (0.087 * theta + 1.187));
    if (gr <= critical) return 0.56 * std::pow(ra * sine, 0.25);
    return 0.14 * (std::pow(ra, 1.0 / 3.0) - std::pow(critical * pr, 1.0 / 3.0)) +
           0.56 * std::pow(critical * pr * sine, 0.25);
}

} // namespace

double handFilm(double ts, double ta, double u, double length, FilmSurface surface, double theta) {
    // Air at the film's mean temperature; the engine's air properties are held to published values
    // in their own test.
    const double tm = (ts + ta) / 2.0 + kKelvin;
    double pr = 0.0, mu = 0.0, rho = 0.0, k = 0.0;
    engine::airproperties(tm, pr, mu, rho, k);
    const double gr = std::pow(length, 3) * std::fabs(ts - ta) * rho * rho * kGravity / (mu * mu * tm);
    const double ra = gr * pr;
    const double re = u * length * rho / mu;
    const double prandtl = std::pow(pr, 1.0 / 3.0);
    const double forced =
        re > 5e5 ? prandtl * (0.037 * std::pow(re, 0.8) - 850.0) : 0.664 * prandtl * std::sqrt(re);
    // At equal temperatures the surface below the air counts as warmer, the one above as cooler.
    const bool warmer = surface == FilmSurface::Below ? ts >= ta : ts > ta;
    const double free = freeConvection(ra, gr, pr, warmer, surface, theta);
    return k / length * std::cbrt(std::pow(forced, 3) + std::pow(free, 3));
}

} // namespace engine::testing
