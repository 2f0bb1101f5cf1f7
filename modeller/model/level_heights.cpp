// Storey heights and floor heights of the levels.
#include "modeller/model/level_heights.h"

#include <algorithm>

namespace pelmora {

// Only walls with AdjZone 0 count, so a wall shared with another zone never raises the storey. The
// first such wall seeds the maximum: walls of 2.4 and 2.7 m give 2.7.
double StoreyHeight(const HouseModel& model, int level) {
    double tallest = 0.0; // m
    bool hasWall = false;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (model.Zones(z).Level != level) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = model.Walls(z, w);
            if (wall.AdjZone != 0) continue;
            tallest = hasWall ? std::max(tallest, wall.ExtHeight) : wall.ExtHeight;
            hasWall = true;
        }
    }
    // DefExtHeight is in millimetres, so the factory 2400 gives 2.4 m.
    return hasWall ? tallest : model.LevelDefaults(level).DefExtHeight / 1000.0;
}

double LevelFloorHeight(const HouseModel& model, int level) {
    double height = 0.0; // m
    // Example: level 3 stands at StoreyHeight(1) + 0.3 + StoreyHeight(2) + 0.3; each call rescans
    // every zone.
    for (int below = 1; below < level; ++below) height += StoreyHeight(model, below) + kFloorBetweenLevels;
    return height;
}

} // namespace pelmora
