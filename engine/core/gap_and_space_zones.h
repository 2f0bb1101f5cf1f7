// Special zones: air gaps, roof spaces and subfloor spaces are zones of their own whose surfaces the
// response model couples with fixed film coefficients.  After the zone temperatures of a step are
// settled, each routine finds the extra heat exchange that the actual coefficients (direction of heat
// flow, temperature differences, air moving through the space) add to the model's, and adds it to the
// zones' future temperatures as sensible gains, what one node gains another losing.
#pragma once

#include "engine/core/input_blocks.h"

namespace engine {

struct EngineState;

// Air properties at T (kelvin): Prandtl number, dynamic viscosity (Pa s), density (kg/m³) and
// thermal conductivity (W/mK).
void airproperties(double t, double& pr, double& mu, double& rho, double& k);

// What the free convection at the underside of a roof takes from the roof's slope: the slope, its
// sine and the critical Grashof number of a roof cooler than the air below it.  A roof space's are
// worked out once, when the input is completed (block `roofspaces`).
struct RoofSlope {
    double theta = 0.0; // degrees
    double sine = 0.0;
    double grc = 5e9;
};
RoofSlope roofSlope(double theta);
// Sets the slope of roof space z's roof (degrees) and what its free convection takes from it.
void setRoofSlope(RoofspacesBlock& rs, int z, double theta);

// Nusselt number of free convection at the underside of a roof of the given slope over the air of
// a space; roofWarmer when the roof is warmer than the air.
double roofUndersideFree(double ra, double gr, double pr, const RoofSlope& slope, bool roofWarmer);
// Nusselt number of free convection at a horizontal surface; unstable when the warmer side lies
// below (a ceiling warmer than the air above it, a floor underside cooler than the air below it).
double horizontalFree(double ra, bool unstable);

// Convective coefficient (W/m²K) of a surface at ts over air at ta (°C) that moves along it at u
// (m/s), over the surface's characteristic length (m): the Nusselt numbers of free and of forced
// convection combined as (Nu_forced³ + Nu_free³)^(1/3).  The free convection is that at the
// underside of a roof of slope `top` (a floor's underside is a roof of slope 0), or with no slope
// that at a surface below the air (a ceiling's or the ground's top).  The model's coefficient h0
// where the length is unknown (0).
double convection(double ts, double ta, double u, double length, double h0, const RoofSlope* top);

// Each special zone is a small network: its nodes (the zones of a space's air and its two surfaces,
// an air gap and the zone beyond it) and the links between them whose coefficients the model holds
// fixed.  A correction is a conductance between the two nodes of its link, the actual coefficient's
// less the model's, and changes evenly over the step from where the last step's ended to its value at
// the temperatures the step ends with, solved with the nodes' same-step responses.  Each correction
// adds the gains it changes to the step's gains to inject (zonestep.addgain, and their rise over
// the step, zonestep.addrise).
//
// An air gap next to its zone: the link between them takes the gap's resistance for the direction in
// which heat flows through it, in series with the link's other layers and films.  A roof space over its
// ceiling zone under its roof zone, and a subfloor space under its floor zone over its ground zone, with
// the outdoor air that flows through it: the convection of the air at the two surfaces and the radiation
// between them.  Passes that do not settle are reported on the console, a roof or subfloor space's with
// the hour.

// The corrections of every roof space, subfloor space and air gap, worked out at the zones' present
// temperatures: `first` starts the step's corrections from none; a later call (after the plant has
// moved the zones) adds only what the corrections change.  The gains are left in zonestep.addgain for
// the caller to inject with the air exchange they cause.  Returns the largest change of a gain (W).
double spaceCorrections(EngineState& state, bool first);

// A look ahead at the corrections of every roof space, subfloor space and air gap, for the decisions
// that the step takes before they are made: the gains that the corrections would add, worked out from
// the zone temperatures `temps`, are left in `gain` (every zone's mean over the step, in W) and `rise`
// (their rise over the step, W), and nothing is injected.  After the step's air flows are solved, the look
// matches the corrections the step then makes.  Before them (`beforeAirFlows`), each space's air also
// exchanges the outdoor air at `tout` that its wind term or supply brings at wind speed `ws`, and
// that exchange is in `gain` and `rise` too.  Returns false, leaving both as they were, when the house
// has no space.
bool lookAtSpaces(EngineState& state, const PerZone<double>& temps, bool beforeAirFlows, double tout,
                  double ws, PerZone<double>& gain, PerZone<double>& rise);

} // namespace engine
