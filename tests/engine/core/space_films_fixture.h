// The film coefficient of a surface of a roof or subfloor space worked from the published
// correlations, written out here for the tests to hold the engine's films against: free convection,
// and forced convection of the air moving along the surface, their Nusselt numbers combined as
// (Nu_forced³ + Nu_free³)^(1/3).
#pragma once

namespace engine::testing {

enum class FilmSurface {
    Below, // a level surface below the air: a ceiling's or the ground's top
    Above  // a surface above the air: a roof's underside, or a floor's at a slope of 0
};

// W/m²K, of a surface at ts under or over air at ta (°C) that moves along it at u (m/s), over its
// characteristic length (m); a surface above the air slopes at theta degrees.
double handFilm(double ts, double ta, double u, double length, FilmSurface surface, double theta = 0.0);

} // namespace engine::testing
