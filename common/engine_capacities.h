// The capacities of the simulation engine that a house the modeller holds can reach: the engine sizes
// its tables by them, and the card writer refuses a house past them before the run, saying what to
// change.
#pragma once

namespace common {

// Zones of the engine, the real zones and the pseudo zones of floor and roof spaces together.
inline constexpr int kEngineZones = 150;

// Wall sol-air paths of the whole building: walls, doors and clerestory walls in the sun, each kind of
// them that differs in size, orientation, absorptance or shading.  They are rows 102..301 of the
// driver table, and every row in use costs the response tables a column for every zone.
inline constexpr int kEngineWallPaths = 200;

// Ventilation openings of one zone: cards 301..400.
inline constexpr int kEngineOpeningsPerZone = 100;

} // namespace common
