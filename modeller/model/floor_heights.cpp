// The heights the zones stand at, level by level from the ground up.
#include "modeller/model/floor_heights.h"

#include "modeller/model/plan_geometry.h"
#include "modeller/model/simulated_surfaces.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

// A point this close to an edge of an outline lies on it; the plan's points are whole pixels, so a
// wall drawn along an edge lies on it exactly. px
constexpr double kOnEdge = 1e-6;

double Cross(PlanPointD a, PlanPointD b) {
    return a.X * b.Y - a.Y * b.X;
}
double Dot(PlanPointD a, PlanPointD b) {
    return a.X * b.X + a.Y * b.Y;
}
PlanPointD Minus(PlanPointD a, PlanPointD b) {
    return {a.X - b.X, a.Y - b.Y};
}

// The height of a wall as the zone's records hold it: an outside wall's external height, a
// partition's partition height. m
double WallHeight(const TWallRec& wall) {
    return wall.AdjZone != 0 ? wall.PartHeight : wall.ExtHeight;
}

bool OnSegment(PlanPointD p, PlanPointD a, PlanPointD b) {
    const PlanPointD d = Minus(b, a);
    const double length2 = Dot(d, d);
    const double t = length2 > 0.0 ? std::clamp(Dot(Minus(p, a), d) / length2, 0.0, 1.0) : 0.0;
    const PlanPointD nearest{a.X + t * d.X, a.Y + t * d.Y};
    return std::hypot(p.X - nearest.X, p.Y - nearest.Y) <= kOnEdge;
}

// True when p lies inside the zone's outline or on its edge.
bool InsideOrOnOutline(const HouseModel& model, int zone, PlanPointD p) {
    const int n = model.Zones(zone).NodeCount;
    bool inside = false;
    for (int k = 0; k < n; ++k) {
        const PlanPointD a = toReal(model.ZoneNodes(zone, k));
        const PlanPointD b = toReal(model.ZoneNodes(zone, model.NextWall(zone, k)));
        if (OnSegment(p, a, b)) return true;
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
            inside = !inside;
    }
    return inside;
}

int LevelOf(const HouseModel& model, int zone) {
    return std::max(1, static_cast<int>(model.Zones(zone).Level));
}

} // namespace

double ZoneCeilingHeight(const HouseModel& model, int zone) {
    double height = 0.0; // m
    for (int w = 0; w < model.Zones(zone).NodeCount; ++w)
        height = std::max(height, WallHeight(model.Walls(zone, w)));
    return height;
}

bool WallRunsUnder(const HouseModel& model, int lower, int wall, int upper) {
    if (model.Zones(upper).NodeCount < 3) return false;
    const PlanPointD a = toReal(model.ZoneNodes(lower, wall));
    const PlanPointD d = Minus(toReal(model.ZoneNodes(lower, model.NextWall(lower, wall))), a);
    const double length2 = Dot(d, d);
    if (length2 == 0.0) return false;
    // The wall is cut where it crosses an edge of the outline or where an edge along it ends; each
    // piece between two cuts lies wholly inside, along the edge, or outside, as its middle does.
    std::vector<double> cuts{0.0, 1.0};
    for (int k = 0; k < model.Zones(upper).NodeCount; ++k) {
        const PlanPointD c = toReal(model.ZoneNodes(upper, k));
        const PlanPointD e = toReal(model.ZoneNodes(upper, model.NextWall(upper, k)));
        const PlanPointD f = Minus(e, c);
        const double across = Cross(d, f);
        if (across != 0.0) {
            const double t = Cross(Minus(c, a), f) / across;
            const double u = Cross(Minus(c, a), d) / across;
            if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) cuts.push_back(t);
            continue;
        }
        for (const PlanPointD end : {c, e}) {
            const double t = Dot(Minus(end, a), d) / length2;
            if (t > 0.0 && t < 1.0) cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    const double length = std::sqrt(length2); // px
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        if ((cuts[i + 1] - cuts[i]) * length <= kOnEdge) continue;
        const double t = 0.5 * (cuts[i] + cuts[i + 1]);
        if (InsideOrOnOutline(model, upper, {a.X + t * d.X, a.Y + t * d.Y})) return true;
    }
    return false;
}

double CarryingWallHeight(const HouseModel& model, int lower, int upper) {
    bool carried = false;
    double height = 0.0; // m
    for (int w = 0; w < model.Zones(lower).NodeCount; ++w) {
        if (!WallRunsUnder(model, lower, w, upper)) continue;
        height =
            carried ? std::max(height, WallHeight(model.Walls(lower, w))) : WallHeight(model.Walls(lower, w));
        carried = true;
    }
    return carried ? height : ZoneCeilingHeight(model, lower);
}

ZoneFloorHeights::ZoneFloorHeights(const HouseModel& model, const GroundFloorRaise& raise)
    : zones_(static_cast<std::size_t>(model.ZoneCount) + 1) {
    int levels = std::max(1, static_cast<int>(model.LevelCount));
    for (int z = 1; z <= model.ZoneCount; ++z) {
        levels = std::max(levels, LevelOf(model, z));
        zones_[static_cast<std::size_t>(z)].Ceiling = ZoneCeilingHeight(model, z);
    }
    Standing levelBelow; // the highest floor of the level below
    for (int level = 1; level <= levels; ++level) {
        std::vector<int> overNothing; // zones of the level over no zone of the level below
        int highest = 0;              // the zone of the level that stands highest on the level below
        for (int z = 1; z <= model.ZoneCount; ++z) {
            if (LevelOf(model, z) != level) continue;
            Standing& s = zones_[static_cast<std::size_t>(z)];
            if (level == 1) {
                s.Raise = raise ? raise(z) : 0.0;
            } else {
                int carrier = 0;
                double carrierTop = 0.0, carrierWalls = 0.0; // m
                for (int j = 1; j <= model.ZoneCount; ++j) {
                    if (LevelOf(model, j) != level - 1 || model.CommonFloorArea(j, z) < kSharedAreaThreshold)
                        continue;
                    const double walls = CarryingWallHeight(model, j, z);
                    const double top = at(j).AboveGround() + walls;
                    if (carrier != 0 && top <= carrierTop) continue;
                    carrier = j;
                    carrierTop = top;
                    carrierWalls = walls;
                }
                if (carrier == 0) {
                    overNothing.push_back(z);
                    continue;
                }
                s.Raise = at(carrier).Raise;
                s.Floor = at(carrier).Floor + carrierWalls + kFloorBetweenLevels;
            }
            if (highest == 0 || s.AboveGround() > at(highest).AboveGround()) highest = z;
        }
        Standing base;
        if (highest != 0) {
            base = at(highest);
        } else if (level > 1) {
            base = levelBelow;
            base.Floor += model.LevelDefaults(level - 1).DefExtHeight / 1000.0 + kFloorBetweenLevels;
        }
        for (int z : overNothing) {
            zones_[static_cast<std::size_t>(z)].Floor = base.Floor;
            zones_[static_cast<std::size_t>(z)].Raise = base.Raise;
        }
        levelBelow = base;
    }
    building_ = model.ZoneCount == 0 ? model.LevelDefaults(1).DefExtHeight / 1000.0 : 0.0;
    bool grounded = false;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        building_ = std::max(building_, at(z).Top());
        if (LevelOf(model, z) != 1) continue;
        groundFloor_ = grounded ? std::min(groundFloor_, at(z).Raise) : at(z).Raise;
        grounded = true;
    }
}

} // namespace pelmora
