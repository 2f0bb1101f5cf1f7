// The floors and ceilings of a zone as the card writer gives them to the engine, for the writer itself
// and for the reports and editors that show them: the area a zone shares with the level below (above),
// the floor and ceiling between two zones less the stairwells and voids that open through them, and
// whether a ceiling lies under a roof space.  Shared areas and voids are those the pre-simulation pass
// leaves in CommonFloorArea and VoidArea.
#pragma once

#include "modeller/model/house_model.h"
#include "modeller/model/roof_geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace pelmora {

inline constexpr double kSharedAreaThreshold = 0.5; // m2, a shared or exposed area below it counts as none
// The least roof that skylights may leave (m2): a roof card's area holds hundredths of a square metre,
// and a roof is never written as 0.
inline constexpr double kLeastRoofArea = 0.01;

// Area of zone z shared with the zones of the level below (above), 0 when below the threshold. m2
double FloorAreaBelow(const HouseModel& model, int zone);
double CeilingAreaAbove(const HouseModel& model, int zone);

// The construction between `upper` and `lower` on the level below, as the engine is given it (m2):
// their shared area less the stairwells and voids between them; 0 when that, or what they share, is
// below the threshold, or `lower` is not on the level below.  The upper zone's floor and the lower
// zone's ceiling are its two faces, so both take this one area: the heat that one zone gives the
// construction is the heat the other takes, and neither face is written without the other.
double BetweenLevelsArea(const HouseModel& model, int upper, int lower);
// The stairwells and voids (m2) that open from `upper` down into `lower`: the void area the pass
// allocates between them, counted from the zones' stairs now.
double StairwellArea(const HouseModel& model, int upper, int lower);
// BetweenLevelsArea with the stairwells and voids counted now: what the editors of the floor between
// levels show before a run has allocated the voids (the shared areas refreshed by the caller).
double BetweenLevelsAreaNow(const HouseModel& model, int upper, int lower);
// The floor of `upper` over `lower` and the ceiling of `lower` under `upper` (m2): BetweenLevelsArea.
inline double FloorOverZoneArea(const HouseModel& model, int upper, int lower) {
    return BetweenLevelsArea(model, upper, lower);
}
inline double CeilingUnderZoneArea(const HouseModel& model, int lower, int upper) {
    return BetweenLevelsArea(model, upper, lower);
}

// The area (m2) a skylight runs: a roof skylight's as its card's area field carries it, a clerestory
// window's its ClerestoryWindowArea.
double SkylightArea(const TSkylightRec& skylight);

// The plan area (m2) of the zone's skylights that open through its ceiling (a clerestory window stands
// in a wall of its own), each the area it runs, leaving out skylight `except` (0: none).  They take at
// most the zone's ceiling, its floor area in plan.
double CeilingSkylightsArea(const HouseModel& model, int zone, int except = 0);

// The net area (m2) of wall w of the zone that faces outside, earth or a neighbour: its length by its
// external height less the doors and windows in it, whose own cards carry their conduction.  With a
// `height` (m) the wall is taken that high, as its editor shows it before OK: worked out in the same
// order, so that editor and card round the same value.
double NetExternalWallArea(const HouseModel& model, int zone, int wall);
double NetExternalWallArea(const HouseModel& model, int zone, int wall, double height);
// The area (m2) of partition wall w of the zone: its length by its partition height less its own doors
// and the doors of the zone beyond mirrored onto it.
double PartitionWallArea(const HouseModel& model, int zone, int wall);
// The doors of the zone beyond partition wall w of the zone that a run mirrors onto it: those of the
// neighbour's first wall to this zone of the same length, less any that this wall holds itself at the
// same place.
std::vector<TDoorRec> DoorsFromBeyond(const HouseModel& model, int zone, int wall);
// The area (m2) of partition wall w of the zone `height` m high as a run will take it, the doors from
// beyond found now: what the partition's editor shows before any run has mirrored them.
double PartitionWallArea(const HouseModel& model, int zone, int wall, double height);
// The first wall of zone `other` that adjoins `zone` and is `length` m long, where a run mirrors the
// doors of a wall of `zone` that long; -1 when none is.
int MatchingPartitionWall(const HouseModel& model, int other, int zone, double length);
// A clerestory window (m2), the area it runs (WindowArea of its height and width), the gross area of
// the wall it stands in, and that wall less the window.
double ClerestoryWindowArea(const TSkylightRec& skylight);
double ClerestoryWallArea(const TSkylightRec& skylight);
inline double ClerestoryNetWallArea(const TSkylightRec& skylight) {
    return ClerestoryWallArea(skylight) - ClerestoryWindowArea(skylight);
}

// The area (m2) of a ceiling over `plan` m2 of the zone's plan at `slope` degrees with `skylights` m2 of
// skylights opening through it: plan / cos(slope) less the skylights, never below 0.  A slope of 90
// degrees or more has no sloped area and counts as flat.
double NetCeilingArea(double plan, double slope, double skylights);

// The zone's ceiling as the engine is given it and the reports print it (m2): the part of its floor area
// that no zone of the level above covers (0 when less than the threshold), sloped as what forms the
// ceiling lies (the ceiling's own slope under a roof space or another apartment, the roof's where the
// roof is the ceiling, "Roof, no Cavity"), less its skylights, whose own cards carry their conduction.
double SimulatedCeilingArea(const HouseModel& model, int zone);
// The slope (degrees) of what forms the zone's ceiling, as SimulatedCeilingArea takes it.
double CeilingSlope(const HouseModel& model, int zone);

// True when the zone's ceiling lies under a roof space (not "Roof, no Cavity" or "Another Apartment"),
// with at least the threshold area exposed.
bool CeilingFacesRoofSpace(const HouseModel& model, int zone);

// The part of the zone's floor area (m2) that no zone of the level above covers, 0 when less than
// the threshold: the plan of its ceiling to a roof space, to its roof or to another apartment.
double ExposedCeilingPlan(const HouseModel& model, int zone);
// True when a roof of the house is over the zone: the level above leaves some of it uncovered and
// that part lies under the house's own roof (over a roof space, or the roof itself), not under
// another apartment.  Only there can a skylight or a clerestory window stand.
bool RoofIsOverZone(const HouseModel& model, int zone);
// Why no roof is over the zone, in words: "the level above covers the zone" or "another apartment is
// above the zone"; empty when a roof is over it.
std::string NoRoofReason(const HouseModel& model, int zone);
// The ceiling under the zone's own roof (m2): its exposed plan at the slope of what forms the ceiling,
// before the skylights are taken out of it; 0 where no roof is over the zone.  The zone's skylights
// open through this ceiling and cover at most all of it.
double CeilingUnderRoof(const HouseModel& model, int zone);
// True when a roof of `whole` m2 keeps at least the least roof once skylights covering `skylights` m2
// open through it.  The card writer writes no roof that this refuses, and the checks before a run
// refuse the house first: one rule for both.
bool RoofKeptBy(double whole, double skylights);
// True when skylights covering `covered` m2 fit in the ceiling under the zone's own roof: no more
// than it, and where the roof is the ceiling ("Roof, no Cavity") leaving at least the least roof.
bool SkylightsFitCeiling(const HouseModel& model, int zone, double covered);

// The roof over a roof space as the engine is given it: over `planArea` m2 of the plan of `zones`
// (those whose ceilings face the space), on the rectangle of the half perimeter of the box that holds
// their outlines, of `shape` at `slope` degrees (below 90), less the skylights of those zones.
struct RoofOverSpace {
    double ExtentA = 0.0, ExtentB = 0.0; // m, the box that holds the zones' outlines
    bool Fits = false;                   // the plan area fits in a rectangle of that half perimeter
    double Width = 0.0;                  // m, the rectangle's short side; 0 when it does not fit
    double WholeRoof = 0.0;              // m2, the sloped roof with its gable or skillion walls
    double Skylights = 0.0;              // m2, opening through the zones' ceilings and the roof
    double Volume = 0.0;                 // m3, the roof space
    double Roof() const { return WholeRoof - Skylights; } // m2, the roof less its skylights
};
RoofOverSpace RoofOverZones(const HouseModel& model, const SharedZoneList& zones, double planArea,
                            RoofShapeKind shape, double slope);

// The plan (m2) of the roof space over `zones`: what the level above leaves of their floors.
double RoofSpacePlanArea(const HouseModel& model, const SharedZoneList& zones);
// The roof the engine puts over the roof space of `zones` (founding zone first): the founding zone's
// roof, of its shape and at its slope, over the space's plan, less the skylights of its zones.  Only
// where that roof can be drawn (`drawable`): a shape of the four, a slope below 90 degrees and a plan
// that fits its extents; the card writer refuses the others itself.
struct RoofOverRoofSpace {
    bool drawable = false;
    double planArea = 0.0; // m2
    RoofOverSpace roof;
};
RoofOverRoofSpace RoofOverSpaceOf(const HouseModel& model, const SharedZoneList& zones);

// True when a ceiling at `ceilingSlope` degrees under a roof space is raked more steeply than the roof
// over the space, at `roofSlope`: it cannot be built under that roof.
bool CeilingSteeperThanRoof(double ceilingSlope, double roofSlope);

// The zones of a new space that zones share (the ground or air under their floors, the roof space over
// their ceilings): the founding zone first, then, in the order of the list its element keeps of the
// zones sharing the space, those that face such a space (`faces`) and lie in no space yet (`listed`),
// as many as a list holds.
SharedZoneList SpaceMembers(const HouseModel& model, int founder, const SharedZoneList& shared,
                            const std::function<bool(int)>& faces, const std::function<bool(int)>& listed);

// The floor spaces of the house as the engine is given them, each as its zones with the founding zone
// first: in zone order, a zone whose floor faces a floor space (`faces`) and that no earlier space holds
// founds one, with the zones its floor lists as sharing it whose floors face one of the same kind: a
// slab on ground shares the ground under it only with slabs, a suspended floor the air under it only
// with suspended floors.  What the engine runs for the space is its founding zone's.
std::vector<SharedZoneList> FloorSpaceZones(const HouseModel& model, const std::function<bool(int)>& faces);

// Calls `give(founder, zone)` for every zone of each of `spaces` but its founding zone (the first): what
// the engine runs for a shared space is its founding zone's, and every zone of the space holds that too.
void GiveFoundersValues(const HouseModel& model, const std::vector<SharedZoneList>& spaces,
                        const std::function<void(int founder, int zone)>& give);

// Takes out of each other's lists (`list` of a zone: the zones its ceiling or its floor shares a space
// with) every two zones of one level that are not `alike`: whatever stands over or under the one, the
// other has none of it to share.
void SeparateUnalike(HouseModel& model, const std::function<SharedZoneList&(int zone)>& list,
                     const std::function<bool(int a, int b)>& alike);

// The roof spaces of the house as the engine is given them, each as its zones with the founding zone
// first: in zone order, a zone whose ceiling faces a roof space and that no earlier space holds founds
// one, with the zones its ceiling lists as sharing it.  The roof over a space is its founding zone's.
std::vector<SharedZoneList> RoofSpaceZones(const HouseModel& model);
// The zone whose roof the engine puts over `zone`: the founding zone of the roof space over it (the
// zone itself when it founds one); 0 when its ceiling faces no roof space.
int RoofSpaceFounder(const HouseModel& model, int zone);

} // namespace pelmora
