#include "modeller/model/plan_operations.h"

#include "modeller/model/wall_values.h"

#include "common/rounding.h"
#include "modeller/model/model_error.h"
#include "modeller/model/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace pelmora {

namespace {

TPlanPoint scaled(TPlanPoint p, double factor) {
    return {static_cast<std::int32_t>(common::roundHalfEvenToInt(p.X * factor)),
            static_cast<std::int32_t>(common::roundHalfEvenToInt(p.Y * factor))};
}

// The wall from `start` through the node `joint` to `end` that removing the node leaves, as a
// straight wall from `start` to `end`.
struct joinedWall {
    TPlanPoint start;
    TPlanPoint joint;
    TPlanPoint end;
    double pixelsPerMetre;

    // Where along the joined wall (m from its start) an opening stands whose centre was `position`
    // metres from the start of the removed wall (from `joint` towards `end`): the nearest point of the
    // joined wall to that centre.  On a straight run this is the old wall's length plus `position`.
    double positionOf(double position) const {
        const double ax = joint.X - start.X, ay = joint.Y - start.Y; // px
        const double bx = end.X - joint.X, by = end.Y - joint.Y;     // px
        const double removedLength = std::hypot(bx, by);             // px
        const double along = removedLength > 0.0 ? position * pixelsPerMetre / removedLength : 0.0;
        const double cx = ax + along * bx, cy = ay + along * by; // centre from start, px
        const double wx = end.X - start.X, wy = end.Y - start.Y; // joined wall, px
        const double joinedLength = std::hypot(wx, wy);          // px
        if (joinedLength <= 0.0) return 0.0;
        const double onWall = std::clamp((cx * wx + cy * wy) / joinedLength, 0.0, joinedLength); // px
        return onWall / pixelsPerMetre;
    }
};

// Appends the openings of wall `from` to those of wall `to`, their positions measured on the joined
// wall.
template <class Rec>
void appendOpenings(common::Array3<Rec>& openings, int zone, int to, int from, std::int32_t& toCount,
                    std::int32_t fromCount, const joinedWall& joined) {
    for (int i = 1; i <= fromCount; ++i) {
        Rec opening = openings(zone, from, i);
        opening.Position = joined.positionOf(opening.Position);
        openings(zone, to, ++toCount) = opening;
    }
}

} // namespace

void ScalePlanCoordinates(HouseModel& model, double factor) {
    // The openings that did not stand before, measured at the magnification the plan was drawn at:
    // the callers have already set the new one.
    const double magnification = model.Magnification;
    model.Magnification = magnification / factor;
    const std::vector<MisplacedOpening> misplaced = MisplacedOpenings(model, 0);
    model.Magnification = magnification;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        for (int i = 1; i <= model.Zones(z).IntWallCount; ++i) {
            TIntWallRec& wall = model.ZoneIntWalls(z, i);
            wall.StartPoint = scaled(wall.StartPoint, factor);
            wall.EndPoint = scaled(wall.EndPoint, factor);
        }
        for (int n = 0; n < model.Zones(z).NodeCount; ++n) {
            model.ZoneNodes(z, n) = scaled(model.ZoneNodes(z, n), factor);
            model.Walls(z, n).Start = model.ZoneNodes(z, n);
        }
    }
    // An opening that reached the end of a wall that the rounding shortened is pulled back within it;
    // the openings stand where their positions put them on the rescaled walls.
    PullOpeningsIntoWalls(model, 0, [&misplaced](const MisplacedOpening& m) {
        return std::find(misplaced.begin(), misplaced.end(), m) == misplaced.end();
    });
    for (int z = 1; z <= model.ZoneCount; ++z) PlaceOpeningPoints(model, z);
    for (int level = 1; level <= model.LevelCount; ++level) {
        for (int p = 0; p < model.Eaves(level).Count; ++p) {
            model.EavesNodes(level, p) = scaled(model.EavesNodes(level, p), factor);
            model.Eaves(level).Points(p) = model.EavesNodes(level, p);
        }
    }
}

bool NodeOpeningsFit(const HouseModel& model, int zone, int node) {
    const TZoneRec& z = model.Zones(zone);
    if (node < 0 || node >= z.NodeCount) return false;
    const TWallRec& before = model.Walls(zone, (node + z.NodeCount - 1) % z.NodeCount);
    const TWallRec& removed = model.Walls(zone, node);
    return before.WindowCount + removed.WindowCount <= kMaxWindowsPerWall &&
           before.DoorCount + removed.DoorCount <= kMaxDoorsPerWall &&
           before.InterzoneDoorCount + removed.InterzoneDoorCount <= kMaxInterzoneDoorsPerWall;
}

std::optional<MisplacedOpening> NodeRemovalMisplaces(const HouseModel& model, int zone, int node) {
    using Kind = WallOpening::Kind;
    const TZoneRec& z = model.Zones(zone);
    if (node < 0 || node >= z.NodeCount || z.NodeCount < 2) return std::nullopt;
    const int before = (node + z.NodeCount - 1) % z.NodeCount;
    const int after = (node + 1) % z.NodeCount;
    const joinedWall joined{model.ZoneNodes(zone, before), model.ZoneNodes(zone, node),
                            model.ZoneNodes(zone, after), PixelsPerMetre(model)};
    const double length = Distance(joined.start, joined.end) / joined.pixelsPerMetre * 1000.0; // mm
    // The openings of the joined wall, each named by the wall it stands on now; the windows count only
    // on an external wall, as the pass removes those of a wall between two zones.
    std::vector<WallNeighbour> openings;
    const bool windows = model.Walls(zone, before).AdjZone == 0;
    for (const int w : {before, node}) {
        const TWallRec& wall = model.Walls(zone, w);
        const auto along = [&](double position) {
            return w == before ? position : joined.positionOf(position);
        };
        for (int k = 1; windows && k <= wall.WindowCount; ++k) {
            const TWindowRec& window = model.WallWindows(zone, w, k);
            openings.push_back({zone, w, {Kind::Window, k}, SpanOf(along(window.Position), window.Width)});
        }
        for (int k = 1; k <= wall.DoorCount; ++k) {
            const TDoorRec& door = model.WallDoors(zone, w, k);
            openings.push_back({zone, w, {Kind::Door, k}, SpanOf(along(door.Position), door.Width)});
        }
    }
    // A door in a wall shared with a neighbour stands in the neighbour's wall too.
    const std::vector<WallNeighbour> neighbours = NeighbourDoorsAlong(model, zone, joined.start, joined.end);
    // The openings of the two walls that do not stand where they are now.
    std::vector<MisplacedOpening> now = MisplacedOpeningsOfWall(model, zone, before);
    const std::vector<MisplacedOpening> onRemoved = MisplacedOpeningsOfWall(model, zone, node);
    now.insert(now.end(), onRemoved.begin(), onRemoved.end());
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const WallNeighbour& o = openings[i];
        const MisplacedOpening standing{o.zone, o.wall, o.opening, {}, 0.0, {}};
        if (std::find(now.begin(), now.end(), standing) != now.end()) continue; // it did not stand before
        std::vector<WallNeighbour> others = openings;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        const std::vector<WallNeighbour> theirs = WithoutTwin(neighbours, zone, o.opening, o.span);
        others.insert(others.end(), theirs.begin(), theirs.end());
        if (const PlacementFault fault = JudgePlacement(o.span, length, others))
            return MisplacedOpening{o.zone, o.wall, o.opening, o.span, length, fault};
    }
    return std::nullopt;
}

void DestroyNode(HouseModel& model, int zone, int node) {
    TZoneRec& z = model.Zones(zone);
    if (node < 0 || node >= z.NodeCount) {
        throw ModelError("Zone " + std::to_string(zone) + " has no node " + std::to_string(node));
    }
    if (!NodeOpeningsFit(model, zone, node)) {
        throw ModelError("Node " + std::to_string(node) + " of zone " + std::to_string(zone) +
                         " joins walls whose openings do not fit on one wall");
    }
    const int before = (node + z.NodeCount - 1) % z.NodeCount;
    const int after = (node + 1) % z.NodeCount;
    const joinedWall joined{model.ZoneNodes(zone, before), model.ZoneNodes(zone, node),
                            model.ZoneNodes(zone, after), PixelsPerMetre(model)};
    TWallRec& first = model.Walls(zone, before);
    const TWallRec& second = model.Walls(zone, node);
    appendOpenings(model.WallWindows, zone, before, node, first.WindowCount, second.WindowCount, joined);
    appendOpenings(model.WallDoors, zone, before, node, first.DoorCount, second.DoorCount, joined);
    for (int i = 1; i <= second.InterzoneDoorCount; ++i)
        model.InterzoneDoors(zone, before, ++first.InterzoneDoorCount) = model.InterzoneDoors(zone, node, i);

    for (int k = node; k <= z.NodeCount - 2; ++k) {
        model.ZoneNodes(zone, k) = model.ZoneNodes(zone, k + 1);
        MoveWallRecord(model.Walls(zone, k), model.Walls(zone, k + 1));
        MoveOpeningSlots(model, zone, k, k + 1);
    }
    --z.NodeCount;
}

} // namespace pelmora
