// Adding a level to the house above or below the current one, and the moving of a level's records
// that adding and deleting levels share.  Everything a level owns (its zones, eaves outline,
// background picture and element defaults) moves with its level, and a new level starts empty with
// the factory defaults.
#pragma once

#include "modeller/model/house_model.h"

namespace pelmora {

// Level `destination` takes over the eaves outline, background picture, element defaults and default
// wall thicknesses of level `source`, its floor default fitted to the level it now stands on
// (FitFloorDefaultToLevel).
void MoveLevelRecords(HouseModel& model, int destination, int source);

// Moves the records of every level from `level` up one level, setting aside those of level 6
// (LevelRecordsSetAside); level `level` keeps a copy of its old records.
void ShiftLevelRecordsUp(HouseModel& model, int level);
// Moves the records of every level above `level` down one level over those of `level`; level 6 gets
// back the records last set aside, or keeps its own when none are.
void ShiftLevelRecordsDown(HouseModel& model, int level);

// Inserts a new level directly above the current one and makes it current.  With 6 levels nothing
// changes and ModelError "Only 6 levels can be modelled" is raised.
void AddLevelAbove(HouseModel& model);

// Inserts a new level under the current one; the new level keeps the current level's number and
// stays current.  With 6 levels nothing changes and ModelError "Only 6 levels can be modelled" is
// raised.
void AddLevelBelow(HouseModel& model);

} // namespace pelmora
