#include "modeller/model/wall_values.h"

#include "common/rounding.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/plan_operations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace pelmora {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

std::int32_t nearestPixel(double x) {
    return static_cast<std::int32_t>(common::roundHalfEvenToInt(x));
}

TPlanPoint midpoint(TPlanPoint a, TPlanPoint b) {
    return {nearestPixel((static_cast<double>(a.X) + b.X) / 2.0),
            nearestPixel((static_cast<double>(a.Y) + b.Y) / 2.0)};
}

bool onLevel(const HouseModel& model, int zone, int level) {
    return model.Zones(zone).Level == level;
}

// Brings an angle in degrees into [0, 360).
double intoFullCircle(double degrees) {
    while (degrees >= 360.0) degrees -= 360.0;
    while (degrees < 0.0) degrees += 360.0;
    return degrees;
}

// Copies a wall's stored fields except the derived ones that the wall pass recomputes (AdjZone and
// EavesDepth), which stay with the slot like the working fields.
void copyStoredWallFields(TWallRec& to, const TWallRec& from) {
    const std::int32_t adjZone = to.AdjZone;
    const double eavesDepth = to.EavesDepth; // m
    MoveWallRecord(to, from);
    to.AdjZone = adjZone;
    to.EavesDepth = eavesDepth;
}

// Moves the openings of wall `from` whose centre lies more than `split` metres from its start onto
// wall `to`, which starts there; the others keep their order on `from`.
template <class Rec>
void moveOpeningsBeyond(common::Array3<Rec>& openings, int zone, int from, int to, std::int32_t& fromCount,
                        std::int32_t& toCount, double split) {
    int kept = 0;
    for (int i = 1; i <= fromCount; ++i) {
        Rec opening = openings(zone, from, i);
        if (opening.Position > split) {
            opening.Position -= split;
            openings(zone, to, ++toCount) = opening;
        } else {
            openings(zone, from, ++kept) = opening;
        }
    }
    fromCount = kept;
}

// Lengths, adjacency and directions of wall w of zone i, from AdjZone 0.
void wallValues(HouseModel& model, const LevelZoneFinder& zones, int i, int w) {
    const TPlanPoint a = model.ZoneNodes(i, w);
    const TPlanPoint b = model.ZoneNodes(i, model.NextWall(i, w));
    TWallRec& wall = model.Walls(i, w);
    wall.AdjZone = 0;
    wall.Length = Distance(a, b) / PixelsPerMetre(model);

    const TPlanPoint m = midpoint(a, b);
    TPlanPoint p1{m.X - 1, m.Y};
    TPlanPoint p2{m.X + 1, m.Y};
    double angle = 90.0; // degrees, direction of the wall
    if (a.X != b.X) {
        const double slope = static_cast<double>(b.Y - a.Y) / static_cast<double>(b.X - a.X);
        angle = common::roundHalfEven(std::atan(slope) * kDegreesPerRadian, 2);
        if (slope >= 0.0) {
            p1 = {m.X - 1, m.Y + 1};
            p2 = {m.X + 1, m.Y - 1};
        } else {
            p1 = {m.X + 1, m.Y + 1};
            p2 = {m.X - 1, m.Y - 1};
        }
    }
    const int zone1 = zones.ZoneAtPoint(p1);
    const int zone2 = zones.ZoneAtPoint(p2);
    // A probe in another zone makes it the neighbour; the higher number wins.
    for (const int other : {zone1, zone2})
        if (other != 0 && other != i) wall.AdjZone = std::max(wall.AdjZone, other);

    const double north = model.NorthAngle * kDegreesPerRadian; // degrees
    for (const auto& [probeZone, turn] : {std::pair{zone1, 0.0}, std::pair{zone2, 180.0}}) {
        if (probeZone != i) continue;
        wall.PlanAzimuth = intoFullCircle(angle + turn);
        wall.Azimuth = intoFullCircle(angle - north + turn);
    }
    for (int k = 1; k <= wall.WindowCount; ++k) model.WallWindows(i, w, k).Azimuth = wall.Azimuth;
    for (int k = 1; k <= wall.DoorCount; ++k) model.WallDoors(i, w, k).Azimuth = wall.Azimuth;
}

// True when node b of the zone, between wall w before it and wall b after it, can go: both walls are
// equal in every property that the wall pass does not derive from the plan, and the openings of the
// second move onto the first, where every opening that stood before stands still.  A node that another
// zone's corner once put in a wall thus goes once nothing holds it there, whatever openings the wall
// has on either side of it.
bool redundantNode(const HouseModel& model, int zone, int w, int b) {
    const TWallRec& first = model.Walls(zone, w);
    const TWallRec& second = model.Walls(zone, b);
    const bool alike = first.AdjZone == second.AdjZone && first.PlanAzimuth == second.PlanAzimuth &&
                       first.ExtMaterial == second.ExtMaterial &&
                       first.ExtInsulation == second.ExtInsulation &&
                       first.PartMaterial == second.PartMaterial &&
                       first.PartInsulation == second.PartInsulation && first.Beyond == second.Beyond &&
                       first.ExtInsulated == second.ExtInsulated && first.ExtAddedR == second.ExtAddedR &&
                       first.PartAddedR == second.PartAddedR && first.ExtHeight == second.ExtHeight &&
                       first.ExtThickness == second.ExtThickness && first.PartHeight == second.PartHeight &&
                       first.PartThickness == second.PartThickness && first.Colour == second.Colour;
    if (!alike || !NodeOpeningsFit(model, zone, b)) return false;
    return (second.WindowCount == 0 && second.DoorCount == 0) || !NodeRemovalMisplaces(model, zone, b);
}

// A wall's probes lie a pixel from its midpoint, so within a pixel of the box of its ends.
constexpr int kProbeReach = 1; // px
// Colinear takes a point 3 pixels off a segment.
constexpr int kColinearReach = 3; // px

// Redraws of the plan while the walls of a level change.  The plan is drawn in the inverting mode: it
// is erased once before the first change and drawn once after the last, which leaves on the screen what
// erasing and drawing it round every single change leaves, without drawing the whole plan each time.
class PlanChanges {
  public:
    explicit PlanChanges(PlanView& view) : view_(view) {}
    PlanChanges(const PlanChanges&) = delete;
    PlanChanges& operator=(const PlanChanges&) = delete;
    ~PlanChanges() {
        if (erased_) view_.DrawAllOnCurrentLevel();
    }
    // Called before each change.
    void Changing() {
        if (!erased_) view_.DrawAllOnCurrentLevel();
        erased_ = true;
    }
    PlanView& View() { return view_; }

  private:
    PlanView& view_;
    bool erased_ = false;
};

// CalcNewNode on the zones of the finder, looking only at the zones whose box comes within Colinear's
// reach of p; the box of a zone that takes p as a node widens to hold it.
void insertPoint(HouseModel& model, LevelZoneFinder& zones, TPlanPoint p, PlanChanges& changes) {
    for (const int z : zones.Zones()) {
        if (!zones.Box(z).Meets(p, p, kColinearReach)) continue;
        const int wallsAtStart = model.Zones(z).NodeCount;
        for (int w = 0; w < wallsAtStart; ++w) {
            const TPlanPoint a = model.ZoneNodes(z, w);
            const TPlanPoint b = model.ZoneNodes(z, model.NextWall(z, w));
            if (p == a || p == b || !Colinear(p, a, b)) continue;
            if (model.Zones(z).NodeCount >= kMaxNodes) continue; // no room for another node
            changes.Changing();
            InsertNode(model, z, w, p);
            zones.Include(z, p);
        }
    }
}

// ExtraNodes: the nodes of the level's zones that lie on an edge of the level, collected in the order of
// the edges, then inserted.  A node can lie on an edge only where its zone's box meets the edge's box.
void splitAtNodes(HouseModel& model, int level, PlanChanges& changes) {
    LevelZoneFinder zones(model, level);
    std::vector<TPlanPoint> points;
    std::set<std::pair<std::int32_t, std::int32_t>> collected;
    for (const int z : zones.Zones()) {
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const TPlanPoint a = model.ZoneNodes(z, w);
            const TPlanPoint b = model.ZoneNodes(z, model.NextWall(z, w));
            for (const int other : zones.Zones()) {
                if (!zones.Box(other).Meets(a, b)) continue;
                for (int n = 0; n < model.Zones(other).NodeCount; ++n) {
                    const TPlanPoint q = model.ZoneNodes(other, n);
                    if (q == a || q == b || !CoLin(toReal(q), toReal(a), toReal(b))) continue;
                    // A point collected twice would find itself a node already the second time.
                    if (collected.insert({q.X, q.Y}).second) points.push_back(q);
                }
            }
        }
    }
    for (const TPlanPoint p : points) insertPoint(model, zones, p, changes);
}

void findAll(HouseModel& model, const LevelZoneFinder& zones) {
    for (const int z : zones.Zones()) {
        for (int k = 1; k <= model.Zones(z).IntWallCount; ++k) {
            TIntWallRec& intWall = model.ZoneIntWalls(z, k);
            intWall.IntWallLength = Distance(intWall.StartPoint, intWall.EndPoint) / PixelsPerMetre(model);
        }
    }
    for (const int z : zones.Zones())
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) wallValues(model, zones, z, w);
}

// The first node that ReduceNodes would remove, looking from the zone at `from` in the finder's list
// on: its place in the list, its zone and the node; nothing when no node is redundant.
struct RedundantNode {
    std::size_t Place = 0;
    int Zone = 0;
    int Node = 0;
};
std::optional<RedundantNode> firstRedundantNode(const HouseModel& model, const LevelZoneFinder& zones,
                                                std::size_t from) {
    constexpr int kFewestNodes = 3;
    const std::vector<int>& list = zones.Zones();
    for (std::size_t place = from; place < list.size(); ++place) {
        const int z = list[place];
        if (model.Zones(z).NodeCount <= kFewestNodes) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const int b = model.NextWall(z, w);
            if (redundantNode(model, z, w, b)) return RedundantNode{place, z, b};
        }
    }
    return std::nullopt;
}

// Removes the redundant node and works out again every wall whose values the removal can change: the
// wall that now runs past the node, and every wall of the level with a probe in the box of the three
// nodes round it, where alone a point can change from inside the zone to outside or back.  Every
// other wall would be given the values it has.  Returns the first place in the finder's list of a zone
// whose walls were worked out again.
std::size_t removeRedundantNode(HouseModel& model, const LevelZoneFinder& zones, const RedundantNode& node,
                                PlanChanges& changes) {
    const int z = node.Zone;
    const int nodes = model.Zones(z).NodeCount;
    const int before = (node.Node + nodes - 1) % nodes;
    OutlineBox changed;
    for (const int n : {before, node.Node, model.NextWall(z, node.Node)})
        changed.Include(model.ZoneNodes(z, n));
    changes.Changing();
    changes.View().NodeDestroyed(z, node.Node);
    DestroyNode(model, z, node.Node);
    // The joined wall keeps the number of the wall before the node, one less when node 0 went.
    wallValues(model, zones, z, node.Node == 0 ? before - 1 : before);

    std::size_t first = node.Place;
    const std::vector<int>& list = zones.Zones();
    for (std::size_t place = 0; place < list.size(); ++place) {
        const int y = list[place];
        if (!zones.Box(y).Meets(changed.Low, changed.High, kProbeReach)) continue;
        for (int v = 0; v < model.Zones(y).NodeCount; ++v) {
            if (!changed.Meets(model.ZoneNodes(y, v), model.ZoneNodes(y, model.NextWall(y, v)), kProbeReach))
                continue;
            wallValues(model, zones, y, v);
            first = std::min(first, place);
        }
    }
    return first;
}

} // namespace

void MoveOpeningSlots(HouseModel& model, int zone, int to, int from) {
    for (int i = 1; i <= kMaxWindowsPerWall; ++i)
        model.WallWindows(zone, to, i) = model.WallWindows(zone, from, i);
    for (int i = 1; i <= kMaxDoorsPerWall; ++i) model.WallDoors(zone, to, i) = model.WallDoors(zone, from, i);
    for (int i = 1; i <= kMaxInterzoneDoorsPerWall; ++i)
        model.InterzoneDoors(zone, to, i) = model.InterzoneDoors(zone, from, i);
}

void MoveWallRecord(TWallRec& to, const TWallRec& from) {
    TWallRec moved = from;
    moved.WallObstructions = to.WallObstructions;
    moved.StartFinDepth = to.StartFinDepth;
    moved.EndFinDepth = to.EndFinDepth;
    moved.StartFinOffset = to.StartFinOffset;
    moved.EndFinOffset = to.EndFinOffset;
    moved.CpSetIndex = to.CpSetIndex;
    to = moved;
}

void InsertNode(HouseModel& model, int zone, int w, TPlanPoint p) {
    TZoneRec& z = model.Zones(zone);
    ++z.NodeCount;
    for (int k = z.NodeCount - 1; k >= w + 2; --k) {
        model.ZoneNodes(zone, k) = model.ZoneNodes(zone, k - 1);
        copyStoredWallFields(model.Walls(zone, k), model.Walls(zone, k - 1));
        MoveOpeningSlots(model, zone, k, k - 1);
    }
    model.ZoneNodes(zone, w + 1) = p;
    TWallRec& first = model.Walls(zone, w);
    TWallRec& second = model.Walls(zone, w + 1);
    copyStoredWallFields(second, first);
    second.Start = p;
    second.WindowCount = second.DoorCount = second.InterzoneDoorCount = 0;
    const double split = Distance(model.ZoneNodes(zone, w), p) / PixelsPerMetre(model); // m
    moveOpeningsBeyond(model.WallWindows, zone, w, w + 1, first.WindowCount, second.WindowCount, split);
    moveOpeningsBeyond(model.WallDoors, zone, w, w + 1, first.DoorCount, second.DoorCount, split);
}

// Each removal of a redundant node is followed by the walls it can change being worked out again, and
// the search for the next redundant node starts at the first zone any of them belongs to: the zones
// before it are as they were when the search last passed them without finding one.  The walls come out
// as working out every wall of the level again after each removal would give them.
void CalculateWallValues(HouseModel& model, PlanView& view, int level) {
    PlanChanges changes(view);
    splitAtNodes(model, level, changes);
    const LevelZoneFinder zones(model, level);
    findAll(model, zones);
    std::size_t from = 0;
    while (const std::optional<RedundantNode> node = firstRedundantNode(model, zones, from))
        from = removeRedundantNode(model, zones, *node, changes);
}

void ExtraNodes(HouseModel& model, PlanView& view, int level) {
    PlanChanges changes(view);
    splitAtNodes(model, level, changes);
}

void CalcNewNode(HouseModel& model, PlanView& view, int level, TPlanPoint p) {
    PlanChanges changes(view);
    LevelZoneFinder zones(model, level);
    insertPoint(model, zones, p, changes);
}

void FindAdjZonesOrientationsLength(HouseModel& model, int level) {
    findAll(model, LevelZoneFinder(model, level));
}

bool ReduceNodes(HouseModel& model, PlanView& view, int level) {
    constexpr int kFewestNodes = 3;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (!onLevel(model, z, level) || model.Zones(z).NodeCount <= kFewestNodes) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const int b = model.NextWall(z, w);
            if (!redundantNode(model, z, w, b)) continue;
            view.DrawAllOnCurrentLevel();
            view.NodeDestroyed(z, b);
            DestroyNode(model, z, b);
            view.DrawAllOnCurrentLevel();
            return false;
        }
    }
    return true;
}

std::vector<RemovedWindow> DelWindowsBnZones(HouseModel& model, PlanView& view) {
    std::vector<RemovedWindow> removed;
    view.DrawAllOnCurrentLevel();
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (!onLevel(model, z, model.CurrentLevel)) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            TWallRec& wall = model.Walls(z, w);
            if (wall.AdjZone == 0) continue;
            for (int k = 1; k <= wall.WindowCount; ++k) {
                const TWindowRec& window = model.WallWindows(z, w, k);
                removed.push_back({z, w, k, window.Width, window.Position});
            }
            wall.WindowCount = 0;
        }
    }
    view.DrawAllOnCurrentLevel();
    return removed;
}

} // namespace pelmora
