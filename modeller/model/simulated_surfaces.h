// The floors and ceilings of a zone as the card writer gives them to the engine, for the writer itself
// and for the reports and editors that show them: the area a zone shares with the level below (above),
// the floor and ceiling between two zones less the stairwells and voids that open through them, and
// whether a ceiling lies under a roof space.  Shared areas and voids are those the pre-simulation pass
// leaves in CommonFloorArea and VoidArea.
#pragma once

#include "modeller/model/house_model.h"

namespace pelmora {

inline constexpr double kSharedAreaThreshold = 0.5; // m2, a shared or exposed area below it counts as none

// Area of zone z shared with the zones of the level below (above), 0 when below the threshold. m2
double FloorAreaBelow(const HouseModel& model, int zone);
double CeilingAreaAbove(const HouseModel& model, int zone);

// The floor of `upper` over `lower` on the level below, as the engine is given it (m2): their shared
// area less the stairwells and voids between them, never less than the threshold; 0 when they share
// less than the threshold or `lower` is not on the level below.
double FloorOverZoneArea(const HouseModel& model, int upper, int lower);
// The ceiling of `lower` under `upper` on the level above (m2): their shared area less the stairwells
// and voids between them; 0 when that, or what they share, is below the threshold, or `upper` is not
// on the level above.
double CeilingUnderZoneArea(const HouseModel& model, int lower, int upper);

// True when the zone's ceiling lies under a roof space (not "Roof, no Cavity" or "Another Apartment"),
// with at least the threshold area exposed.
bool CeilingFacesRoofSpace(const HouseModel& model, int zone);

} // namespace pelmora
