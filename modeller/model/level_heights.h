// Where the levels of the house stand: the height a level's walls reach and the height of its floor
// above the floor of the ground level.  Every card that places something above a floor (a zone's
// floor height, the height of an obstruction above a wall or window) takes its level's floor from here.
#pragma once

#include "modeller/model/house_model.h"

namespace pelmora {

// The floor structure between two levels, from the ceiling below to the floor above. m
inline constexpr double kFloorBetweenLevels = 0.3;

// The height a level's walls reach above its floor (m): the tallest external wall of its zones, as
// the assessor set it wall by wall; the level's default external wall height for a level that holds
// no external wall.
double StoreyHeight(const HouseModel& model, int level);

// The height of a level's floor above the floor of level 1 (m): over every level below it, the height
// its walls reach plus the floor between.  Level 1 stands at 0.
double LevelFloorHeight(const HouseModel& model, int level);

} // namespace pelmora
