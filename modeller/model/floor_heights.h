// Where the zones of the house stand: the height each zone's walls reach, the height of each zone's
// floor above the floor of the ground level and above the ground, and the top of the house.  Every card
// that places something above a floor takes it from here: a zone's floor and ceiling heights (card
// 300), the height of an obstruction above a wall or window, the building height of the wind's
// profile.
//
// A floor stands on the walls beneath it, plus the floor between the two levels.  The walls beneath a
// zone are the walls of the zones of the level below that share its plan (at least the shared-area
// threshold), wherever such a wall runs under the zone's outline or along it: an outside wall at its
// external height, a partition at its partition height.  A wall of such a zone that stands beyond the
// zone above (the end of a single-storey wing) does not carry it, and neither does a zone beside it.
// Where a zone of the level below shares the plan but none of its walls runs under the zone above (a
// room standing within a larger one), the room below carries it at its ceiling height.  Over several
// zones, the floor stands on the highest of them.
//
// A zone of an upper level that stands over no zone of the level below (a room over a carport) stands
// level with the highest floor of its level's zones that stand over one; where none of its level does,
// on the level below: the highest floor of that level plus its default external wall height.
//
// A zone of the ground level stands on the ground, raised by its own under-floor space where its floor
// has one; the zones above carry that raise up with them.  The house has one ground floor, the lowest
// floor of the ground level's zones: an obstruction's height is measured from it, so that every wall
// and window of the house sees one top of it, whichever ground-level zone it stands on.
#pragma once

#include "modeller/model/house_model.h"

#include <functional>
#include <vector>

namespace pelmora {

// The floor structure between two levels, from the ceiling below to the floor above. m
inline constexpr double kFloorBetweenLevels = 0.3;

// The height a zone's walls reach above its floor (m): the tallest of its walls, an outside wall at
// its external height and a partition at its partition height; 0 for a zone without walls.  The
// engine sees the zone as this high.
double ZoneCeilingHeight(const HouseModel& model, int zone);

// The height (m) of the walls of `lower` that carry the floor of `upper` on the level above: the
// tallest of its walls that run under the outline of `upper` or along it; its ceiling height when
// none does.
double CarryingWallHeight(const HouseModel& model, int lower, int upper);

// True when some length of wall `wall` of `lower` runs inside the outline of `upper` or along its
// edge, as seen on the plan (whatever the zones' levels).
bool WallRunsUnder(const HouseModel& model, int lower, int wall, int upper);

// How far (m) the floor of a ground-level zone stands above the ground on its own under-floor space.
using GroundFloorRaise = std::function<double(int zone)>;

// The floors of every zone of the house, worked out level by level from the ground up.
class ZoneFloorHeights {
  public:
    // `raise` gives the raise of each ground-level zone's floor; none: every one stands on the ground.
    explicit ZoneFloorHeights(const HouseModel& model, const GroundFloorRaise& raise = {});

    // The height of the zone's floor above the house's ground floor, the lowest floor of the ground
    // level's zones (m); 0 for a zone of the ground level that stands as low as any.
    double AboveGroundFloor(int zone) const { return AboveGround(zone) - groundFloor_; }
    // The height of the zone's floor above the ground (m).
    double AboveGround(int zone) const { return at(zone).Raise + at(zone).Floor; }
    // The height the zone's walls reach above its floor (m): ZoneCeilingHeight.
    double Ceiling(int zone) const { return at(zone).Ceiling; }
    // The top of the house above the ground (m): the highest top of its zones; for a house without
    // zones, the ground level's default external wall height.
    double BuildingHeight() const { return building_; }

  private:
    struct Standing {
        double Floor = 0.0;   // m above the floor of the ground-level zone it stands on
        double Raise = 0.0;   // m, that zone's floor above the ground
        double Ceiling = 0.0; // m above its floor
        double AboveGround() const { return Raise + Floor; }
        double Top() const { return Raise + Floor + Ceiling; }
    };
    const Standing& at(int zone) const { return zones_[static_cast<std::size_t>(zone)]; }

    std::vector<Standing> zones_; // [zone], entry 0 unused
    double building_ = 0.0;       // m
    double groundFloor_ = 0.0;    // m above the ground; 0 for a house without ground-level zones
};

} // namespace pelmora
