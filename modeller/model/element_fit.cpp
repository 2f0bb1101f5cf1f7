/*
 * Judges where doors and windows stand along walls, and whether a stairwell rectangle fits where
 * one zone lies over another, and builds the messages shown when they do not. Lengths the model
 * holds in metres are compared as whole millimetres, and plan lengths are taken from zone nodes in
 * pixels. OpeningsBeside gathers what a wall holds: its own windows (external walls only), its
 * doors, and the doors of same-level zones whose walls lie along the same line. JudgePlacement and
 * NearestFreeCentre work on those spans, and PlaceOpening combines them for one opening.
 * MisplacedOpenings and PullOpeningsIntoWalls do the same for a whole level, and OpeningPositions
 * keeps positions so a change can be undone.
 */
#include "modeller/model/element_fit.h"

#include "common/rounding.h"
#include "modeller/model/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace pelmora {

namespace {

std::string millimetres(double mm) {
    return common::fixedText(mm, 0, 0);
}

// ---- A stairwell in the plan two zones share -------------------------------------------------------

struct Point {
    double x = 0.0; // mm
    double y = 0.0; // mm
};
using Outline = std::vector<Point>;

// Converts the zone's plan nodes from pixels to millimetres; at 50 px per metre a node at X = 100
// px becomes 2000 mm.
Outline outlineOf(const HouseModel& model, int zone) {
    const double mmPerPixel = 1000.0 / PixelsPerMetre(model);
    Outline outline;
    for (int n = 0; n < model.Zones(zone).NodeCount; ++n) {
        const TPlanPoint p = model.ZoneNodes(zone, n);
        outline.push_back({p.X * mmPerPixel, p.Y * mmPerPixel});
    }
    return outline;
}

// Rotates every point by minus `angle`, so a wall whose direction is `angle` comes to lie along x:
// the point (cos a, sin a) maps to (1, 0).
Outline turned(const Outline& outline, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    Outline out;
    for (const Point& p : outline) out.push_back({p.x * c + p.y * s, -p.x * s + p.y * c});
    return out;
}

// The directions (radians, within a quarter turn) of the walls of both outlines: a stairwell is laid
// along a wall, one way or across.
std::vector<double> wallDirections(const Outline& a, const Outline& b) {
    // Each direction is folded into [0, pi/2), because a wall and one at a quarter turn to it lay
    // a rectangle the same way; 100 degrees and -80 degrees both fold to 10 degrees.
    std::vector<double> directions;
    for (const Outline* outline : {&a, &b}) {
        const std::size_t n = outline->size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = (*outline)[i];
            const Point& q = (*outline)[(i + 1) % n];
            // A repeated node gives a zero-length edge, whose atan2 of 0 would add a direction no
            // wall has.
            if (p.x == q.x && p.y == q.y) continue;
            double angle = std::fmod(std::atan2(q.y - p.y, q.x - p.x), std::numbers::pi / 2.0);
            if (angle < 0.0) angle += std::numbers::pi / 2.0;
            directions.push_back(angle);
        }
    }
    std::sort(directions.begin(), directions.end());
    // Near-equal directions are merged so each orientation is tried once.
    directions.erase(std::unique(directions.begin(), directions.end(),
                                 [](double u, double v) { return std::fabs(u - v) < 1e-9; }),
                     directions.end());
    return directions;
}

struct Span {
    double lo = 0.0, hi = 0.0; // mm
};
using Spans = std::vector<Span>;

// Where the outline lies on the line y, as spans of x in increasing order.  An edge crosses the line
// when its ends lie on either side (an end on the line counts above it).
Spans insideAt(const Outline& outline, double y) {
    std::vector<double> xs;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = outline[i];
        const Point& q = outline[(i + 1) % n];
        // Edges lying along the line have both ends on one side and are skipped, so the division
        // below never meets q.y == p.y.
        if ((p.y > y) == (q.y > y)) continue;
        xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    Spans spans;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) spans.push_back({xs[i], xs[i + 1]});
    return spans;
}

// Every pair of spans is cut against each other; only pieces of positive width are kept, and the
// result need not be sorted.
Spans intersect(const Spans& a, const Spans& b) {
    Spans both;
    for (const Span& u : a)
        for (const Span& v : b) {
            const Span w{std::max(u.lo, v.lo), std::min(u.hi, v.hi)};
            if (w.hi > w.lo) both.push_back(w);
        }
    return both;
}

// True when a rectangle `along` (x) by `across` (y), in mm, lies inside both turned outlines.  Between
// two corners' heights every side of an outline is straight, so the x that the rectangle may take
// between heights y0 and y0 + across is what both outlines hold just inside those heights and just
// either side of every corner between them.  The heights y0 tried are those that put the rectangle's
// bottom or top at a corner (where the room it has changes on a plan of upright and level walls) and
// even steps between.  Sizes are judged to half a millimetre.
bool fitsAlongAxes(const Outline& a, const Outline& b, double along, double across) {
    constexpr double kTolerance = 0.5; // mm
    constexpr double kInside = 1e-6;   // mm, just inside a height
    constexpr int kSteps = 64;
    // low and high become the band of heights that both outlines reach, so a rectangle can only
    // stand within it.
    double low = -1e300, high = 1e300;
    std::vector<double> corners;
    for (const Outline* outline : {&a, &b}) {
        double lowest = 1e300, highest = -1e300;
        for (const Point& p : *outline) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            corners.push_back(p.y);
        }
        low = std::max(low, lowest);
        high = std::min(high, highest);
    }
    const double room = high - low; // mm, across both outlines
    // The rectangle is taller than the shared band even with the tolerance, so no bottom height
    // can hold it.
    if (across > room + kTolerance) return false;
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    std::vector<double> bottoms;
    // When `across` exceeds the band by up to the tolerance, `last` falls back to `low` and only
    // that bottom is left.
    const double last = std::max(low, high - across); // the highest bottom
    // Each corner height is tried as the rectangle's bottom and as its top (corner minus across).
    for (const double c : corners) bottoms.insert(bottoms.end(), {c, c - across});
    // 65 evenly spaced bottoms from low to last also cover slanted sides, where the room changes
    // between corners.
    for (int k = 0; k <= kSteps; ++k) bottoms.push_back(low + (last - low) * k / kSteps);
    const auto both = [&](double y) { return intersect(insideAt(a, y), insideAt(b, y)); };
    for (double y0 : bottoms) {
        y0 = std::clamp(y0, low, last);
        // The top is capped at `high`, so a rectangle allowed by the tolerance is still sampled
        // inside both outlines.
        const double y1 = std::min(y0 + across, high);
        // Heights are sampled a hair inside the band, because exactly at a corner's height the
        // crossing rule can count a vertex on one side only.
        Spans held = intersect(both(y0 + kInside), both(y1 - kInside));
        for (const double c : corners) {
            if (held.empty()) break;
            if (c <= y0 || c >= y1) continue;
            // A corner inside the band can narrow the outline between its sampled ends, so the x
            // room just below and just above it is also cut in.
            held = intersect(held, intersect(both(c - kInside), both(c + kInside)));
        }
        for (const Span& span : held)
            if (span.hi - span.lo >= along - kTolerance) return true;
    }
    return false;
}

} // namespace

double WholeMillimetres(double metres) {
    // Ties go to the even millimetre: 2400.5 mm becomes 2400 and 2401.5 becomes 2402.
    return common::roundHalfEven(metres * 1000.0);
}

double HeldOrShownMetres(double heldMetres, double shownMillimetres) {
    // Keeps the held value while the box still shows its rounding, so an untouched box loses no
    // fraction of a millimetre: held 2.4003 m with 2400 shown stays 2.4003; 2450 shown gives 2.45.
    return WholeMillimetres(heldMetres) == shownMillimetres ? heldMetres : shownMillimetres / 1000.0;
}

// Windows are checked before doors, and the first head or door top whose whole millimetres exceed
// heightMm is named; a head at 2.1004 m rounds to 2100 and passes a 2100 mm wall. Empty when all
// pass.
std::string OpeningAboveWall(const HouseModel& model, int zone, int wall, double heightMm) {
    const TWallRec& w = model.Walls(zone, wall);
    for (int i = 1; i <= w.WindowCount; ++i) {
        const double head = WholeMillimetres(model.WallWindows(zone, wall, i).HeadHeight);
        if (head > heightMm)
            return "Wall Height can not be lower than the head of Window " + std::to_string(i) + " (" +
                   millimetres(head) + " mm)";
    }
    for (int i = 1; i <= w.DoorCount; ++i) {
        const double top = WholeMillimetres(model.WallDoors(zone, wall, i).Height);
        if (top > heightMm)
            return "Wall Height can not be lower than Door " + std::to_string(i) + " (" + millimetres(top) +
                   " mm)";
    }
    return {};
}

double WallLengthMillimetres(const TWallRec& wall) {
    return WholeMillimetres(wall.Length);
}

double OpeningsWidthMillimetres(const HouseModel& model, int zone, int wall) {
    const TWallRec& w = model.Walls(zone, wall);
    double width = 0.0; // mm
    // Windows count only on an external wall (AdjZone 0), as in OpeningsBeside; doors count on any
    // wall.
    if (w.AdjZone == 0)
        for (int i = 1; i <= w.WindowCount; ++i)
            width += WholeMillimetres(model.WallWindows(zone, wall, i).Width);
    for (int i = 1; i <= w.DoorCount; ++i) width += WholeMillimetres(model.WallDoors(zone, wall, i).Width);
    return width;
}

std::string WiderThanRoomLeft(std::string_view element, int wall, double roomMm) {
    // Walls are numbered from 0 here and from 1 in every message.
    return std::string(element) + " Width can not be greater than the " + millimetres(roomMm) + " mm Wall " +
           std::to_string(wall + 1) + " has free in one stretch beside its other doors and windows";
}

std::string OpeningWidthRefusal(double widthMm, double wallLengthMm, double roomMm,
                                std::string_view beyondWall, std::string_view element, int wall) {
    // Being longer than the whole wall is reported before lacking a free stretch, so the
    // wall-length message wins when both hold.
    if (widthMm > wallLengthMm) return std::string(beyondWall);
    if (widthMm > roomMm) return WiderThanRoomLeft(element, wall, roomMm);
    return {};
}

std::string NoRoomOnWall(std::string_view element, int zone, int wall, double roomMm) {
    return "Wall " + std::to_string(wall + 1) + " of Zone " + std::to_string(zone) + " has " +
           millimetres(roomMm) + " mm free beside its doors and windows, too little for a " +
           std::string(element) + ": make them narrower, or delete one.";
}

// ---- Where an opening stands along its wall ---------------------------------------------------------

namespace {

// An overhang or an overlap of up to half a millimetre is none in whole millimetres.
constexpr double kWholeMillimetre = 0.5; // mm
// Two walls of the plan lie along one line when both ends of one lie this close to the other's line.
constexpr double kOnLine = 0.5; // px
// Ends of places that differ by no more than rounding are one place.
constexpr double kSamePlace = 1e-6; // mm

std::string metres(double mm) {
    return common::fixedText(mm / 1000.0, 0, 2);
}

std::string wallName(int zone, int wall) {
    return "wall " + std::to_string(wall + 1) + " of zone " + std::to_string(zone);
}

// A door of a neighbouring zone at the very stretch of a door judged is that door, held by both zones:
// the pass gives the engine one door there.
bool isTwin(const WallNeighbour& other, int zone, WallOpening which, WallSpan span) {
    // Only doors have twins; a window on another zone's wall is never treated as this one.
    return which.kind == WallOpening::Kind::Door && other.zone != zone &&
           std::fabs(other.span.from - span.from) <= kWholeMillimetre &&
           std::fabs(other.span.to - span.to) <= kWholeMillimetre;
}

struct Gap {
    double lo = 0.0, hi = 0.0; // mm
};

// The centres at which an opening `widthMm` wide stands, as closed gaps in increasing order, each
// stretch it may not take narrowed by `slack` at both ends.
std::vector<Gap> freeCentres(double widthMm, double lengthMm, const std::vector<WallNeighbour>& others,
                             double slack) {
    const double half = widthMm / 2.0;
    Gap wall{half - slack, lengthMm - half + slack};
    // The opening is wider than the wall by more than twice the slack, so no centre exists.
    if (wall.hi < wall.lo - kSamePlace) return {};
    // Within rounding of fitting, the allowed centres collapse to the single point wall.lo.
    wall.hi = std::max(wall.hi, wall.lo);
    std::vector<Gap> taken;
    for (const WallNeighbour& o : others) {
        const Gap t{o.span.from - half + slack, o.span.to + half - slack};
        if (t.hi > t.lo) taken.push_back(t);
    }
    std::sort(taken.begin(), taken.end(), [](const Gap& a, const Gap& b) { return a.lo < b.lo; });
    std::vector<Gap> free;
    double at = wall.lo;
    for (const Gap& t : taken) {
        // Forbidden stretches that begin before the end of earlier ones merge into them, so no
        // stretch is pushed twice; gaps are closed, so an opening may just touch a neighbour.
        if (t.lo >= at - kSamePlace && at <= wall.hi)
            free.push_back({at, std::min(std::max(t.lo, at), wall.hi)});
        at = std::max(at, t.hi);
    }
    if (at <= wall.hi) free.push_back({at, wall.hi});
    return free;
}

// Each gap offers the centre clamped into it, and the closest one wins; on a tie the earlier,
// lower gap stays. Empty when there are no gaps.
std::optional<double> nearestIn(const std::vector<Gap>& free, double centreMm) {
    std::optional<double> best;
    for (const Gap& g : free) {
        const double c = std::clamp(centreMm, g.lo, g.hi);
        if (!best || std::fabs(c - centreMm) < std::fabs(*best - centreMm)) best = c;
    }
    return best;
}

} // namespace

WallSpan SpanOf(double positionM, double widthM) {
    // Takes a centre and width in metres and gives the ends in millimetres: centre 1.5 m, width
    // 0.9 m gives 1050 to 1950 mm.
    return {(positionM - widthM / 2.0) * 1000.0, (positionM + widthM / 2.0) * 1000.0};
}

PlacementFault JudgePlacement(WallSpan span, double lengthMm, const std::vector<WallNeighbour>& others) {
    using Kind = PlacementFault::Kind;
    PlacementFault fault;
    // Only the first neighbour covered by more than half a millimetre is recorded.
    for (const WallNeighbour& o : others) {
        const double overlap = std::min(span.to, o.span.to) - std::max(span.from, o.span.from); // mm
        if (overlap <= kWholeMillimetre) continue;
        fault = {Kind::Over, overlap, o, overlap};
        break;
    }
    // The end checks replace the kind and amount but leave the covered neighbour, so one fault can
    // both reach past an end and cover another opening; a start overhang is reported before an end
    // one.
    if (-span.from > kWholeMillimetre) {
        fault.kind = Kind::BeforeStart;
        fault.byMm = -span.from;
    } else if (span.to - lengthMm > kWholeMillimetre) {
        fault.kind = Kind::PastEnd;
        fault.byMm = span.to - lengthMm;
    }
    return fault;
}

std::optional<double> NearestFreeCentre(double widthMm, double centreMm, double lengthMm,
                                        const std::vector<WallNeighbour>& others) {
    // Where the opening stands exactly clear of its ends and neighbours; else where it stands to the
    // whole millimetre, as a width kept to the millimetre in a stretch of a fraction more needs.
    if (const auto exact = nearestIn(freeCentres(widthMm, lengthMm, others, 0.0), centreMm)) return exact;
    return nearestIn(freeCentres(widthMm, lengthMm, others, kWholeMillimetre), centreMm);
}

double WidestFreeStretch(double lengthMm, const std::vector<WallNeighbour>& others) {
    std::vector<Gap> taken;
    for (const WallNeighbour& o : others) {
        // Neighbours are clipped to the wall, so a door reaching past its end takes no length from
        // outside it.
        const Gap t{std::max(0.0, o.span.from), std::min(lengthMm, o.span.to)};
        if (t.hi > t.lo) taken.push_back(t);
    }
    std::sort(taken.begin(), taken.end(), [](const Gap& a, const Gap& b) { return a.lo < b.lo; });
    double widest = 0.0; // mm
    double at = 0.0;     // mm, the end of what is taken so far
    for (const Gap& t : taken) {
        // Stretches that begin inside earlier ones give a negative gap, which max drops; on a 3000
        // mm wall with 500..1400 and 1200..2000 taken the gaps are 500 and 1000, so 1000 is
        // returned.
        widest = std::max(widest, t.lo - at);
        at = std::max(at, t.hi);
    }
    widest = std::max(widest, lengthMm - at);
    return common::roundHalfEven(widest);
}

double WallPlanLengthMillimetres(const HouseModel& model, int zone, int wall) {
    // The length comes from the wall's nodes on the plan, not from the wall record's Length.
    return Distance(model.ZoneNodes(zone, wall), model.ZoneNodes(zone, model.NextWall(zone, wall))) /
           PixelsPerMetre(model) * 1000.0;
}

std::vector<WallNeighbour> NeighbourDoorsAlong(const HouseModel& model, int zone, TPlanPoint start,
                                               TPlanPoint end) {
    using Kind = WallOpening::Kind;
    std::vector<WallNeighbour> doors;
    const PlanPointD a = toReal(start);
    const PlanPointD b = toReal(end);
    const double length = WallLength(a, b); // px
    if (length <= 0.0) return doors;
    const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
    // `along` is the distance from `start` toward `end` and `across` the signed distance off that
    // line, both in pixels.
    const auto along = [&](PlanPointD p) { return (p.X - a.X) * ux + (p.Y - a.Y) * uy; };  // px
    const auto across = [&](PlanPointD p) { return (p.Y - a.Y) * ux - (p.X - a.X) * uy; }; // px
    const double ppm = PixelsPerMetre(model);
    for (int y = 1; y <= model.ZoneCount; ++y) {
        if (y == zone || model.Zones(y).Level != model.Zones(zone).Level) continue;
        for (int v = 0; v < model.Zones(y).NodeCount; ++v) {
            if (model.Walls(y, v).DoorCount == 0) continue;
            const PlanPointD c = toReal(model.ZoneNodes(y, v));
            const PlanPointD d = toReal(model.ZoneNodes(y, model.NextWall(y, v)));
            // Only walls of other zones on the same level that hold doors and have both ends
            // within half a pixel of this wall's line are taken.
            if (std::fabs(across(c)) > kOnLine || std::fabs(across(d)) > kOnLine) continue;
            const double shared = std::min(std::max(along(c), along(d)), length) -
                                  std::max(std::min(along(c), along(d)), 0.0); // px
            const double other = WallLength(c, d);                             // px
            // The walls must share more than half a pixel along this wall; a wall that only meets
            // it at an end adds nothing.
            if (shared <= kOnLine || other <= 0.0) continue;
            for (int k = 1; k <= model.Walls(y, v).DoorCount; ++k) {
                const TDoorRec& door = model.WallDoors(y, v, k);
                // A door's position is measured from its own wall's start c, so it is turned into
                // a fraction of that wall and projected onto this one; on a wall running the other
                // way, a door 1 m from a c lying 4 m along this wall stands at 3 m.
                const double s = door.Position * ppm / other;
                const PlanPointD centre{c.X + s * (d.X - c.X), c.Y + s * (d.Y - c.Y)};
                const double at = along(centre) / ppm; // m
                // The span is not clipped to this wall, so a neighbour door may reach past it.
                doors.push_back({y, v, {Kind::Door, k}, SpanOf(at, door.Width)});
            }
        }
    }
    return doors;
}

std::vector<WallNeighbour> WithoutTwin(std::vector<WallNeighbour> others, int zone, WallOpening which,
                                       WallSpan span) {
    std::erase_if(others, [&](const WallNeighbour& o) { return isTwin(o, zone, which, span); });
    return others;
}

std::vector<WallNeighbour> OpeningsBeside(const HouseModel& model, int zone, int wall, WallOpening except) {
    using Kind = WallOpening::Kind;
    std::vector<WallNeighbour> beside;
    const TWallRec& w = model.Walls(zone, wall);
    // Windows are kept only on an external wall (AdjZone 0); doors of the wall and of neighbours
    // along it always are.
    if (w.AdjZone == 0)
        for (int k = 1; k <= w.WindowCount; ++k) {
            if (except.kind == Kind::Window && except.number == k) continue;
            const TWindowRec& window = model.WallWindows(zone, wall, k);
            beside.push_back({zone, wall, {Kind::Window, k}, SpanOf(window.Position, window.Width)});
        }
    for (int k = 1; k <= w.DoorCount; ++k) {
        if (except.kind == Kind::Door && except.number == k) continue;
        const TDoorRec& door = model.WallDoors(zone, wall, k);
        beside.push_back({zone, wall, {Kind::Door, k}, SpanOf(door.Position, door.Width)});
    }
    // The neighbours' doors include any twin of the opening judged; callers that need it gone pass
    // the list through WithoutTwin.
    const std::vector<WallNeighbour> doors = NeighbourDoorsAlong(
        model, zone, model.ZoneNodes(zone, wall), model.ZoneNodes(zone, model.NextWall(zone, wall)));
    beside.insert(beside.end(), doors.begin(), doors.end());
    return beside;
}

double WidestFreeStretch(const HouseModel& model, int zone, int wall, WallOpening except) {
    return WidestFreeStretch(WallPlanLengthMillimetres(model, zone, wall),
                             OpeningsBeside(model, zone, wall, except));
}

OpeningPlacement PlaceOpening(const HouseModel& model, int zone, int wall, WallOpening which, double widthMm,
                              double positionM) {
    const double length = WallPlanLengthMillimetres(model, zone, wall); // mm
    const WallSpan span = SpanOf(positionM, widthMm / 1000.0);
    const std::vector<WallNeighbour> others =
        WithoutTwin(OpeningsBeside(model, zone, wall, which), zone, which, span);
    OpeningPlacement placed;
    placed.fault = JudgePlacement(span, length, others);
    if (!placed.fault) {
        placed.found = true;
        placed.position = positionM;
        return placed;
    }
    const std::optional<double> centre = NearestFreeCentre(widthMm, positionM * 1000.0, length, others);
    // With no free centre only the fault is returned and `found` stays false.
    if (!centre) return placed;
    placed.found = true;
    placed.moved = true;
    placed.position = *centre / 1000.0;
    return placed;
}

std::string OpeningName(WallOpening opening) {
    return (opening.kind == WallOpening::Kind::Door ? "Door " : "Window ") + std::to_string(opening.number);
}

std::string OpeningPlacedText(WallOpening opening, int wall, double positionM) {
    return OpeningName(opening) + " has been placed " + common::fixedText(positionM, 0, 2) +
           " m from the start of Wall " + std::to_string(wall + 1) +
           ", the nearest place where it stands within the wall, clear of its other doors and windows.";
}

std::string NoPlaceOnWall(std::string_view element, int wall, double widthMm, double freeMm) {
    return "No place on Wall " + std::to_string(wall + 1) + " holds a " + std::string(element) + " " +
           millimetres(widthMm) +
           " mm wide within the wall and clear of its other doors and windows: its "
           "widest free stretch is " +
           millimetres(freeMm) + " mm.";
}

std::vector<MisplacedOpening> MisplacedOpeningsOfWall(const HouseModel& model, int z, int w) {
    using Kind = WallOpening::Kind;
    std::vector<MisplacedOpening> misplaced;
    const TWallRec& wall = model.Walls(z, w);
    // A wall with no openings is not measured or searched for neighbours.
    if (wall.WindowCount == 0 && wall.DoorCount == 0) return misplaced;
    const double length = WallPlanLengthMillimetres(model, z, w); // mm
    const std::vector<WallNeighbour> all = OpeningsBeside(model, z, w, {});
    const auto judge = [&](WallOpening which, WallSpan span) {
        std::vector<WallNeighbour> others;
        // Each opening is judged against every other one except itself and its twin, so two
        // overlapping doors each appear, each covering the other.
        for (const WallNeighbour& o : all)
            if (!(o.zone == z && o.opening.kind == which.kind && o.opening.number == which.number) &&
                !isTwin(o, z, which, span))
                others.push_back(o);
        if (const PlacementFault fault = JudgePlacement(span, length, others))
            misplaced.push_back({z, w, which, span, length, fault});
    };
    if (wall.AdjZone == 0)
        for (int k = 1; k <= wall.WindowCount; ++k) {
            const TWindowRec& window = model.WallWindows(z, w, k);
            judge({Kind::Window, k}, SpanOf(window.Position, window.Width));
        }
    for (int k = 1; k <= wall.DoorCount; ++k) {
        const TDoorRec& door = model.WallDoors(z, w, k);
        judge({Kind::Door, k}, SpanOf(door.Position, door.Width));
    }
    // An opening beyond the wall's end is named before the one it covers there.
    std::stable_partition(misplaced.begin(), misplaced.end(), [](const MisplacedOpening& m) {
        return m.fault.kind != PlacementFault::Kind::Over;
    });
    return misplaced;
}

// Level 0 takes the zones of every level.
std::vector<MisplacedOpening> MisplacedOpenings(const HouseModel& model, int level) {
    std::vector<MisplacedOpening> misplaced;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (level != 0 && model.Zones(z).Level != level) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            const std::vector<MisplacedOpening> onWall = MisplacedOpeningsOfWall(model, z, w);
            misplaced.insert(misplaced.end(), onWall.begin(), onWall.end());
        }
    }
    return misplaced;
}

namespace {

// Returns a reference into the model, so assigning to it moves that door or window.
double& positionOf(HouseModel& model, int zone, int wall, WallOpening opening) {
    return opening.kind == WallOpening::Kind::Door ? model.WallDoors(zone, wall, opening.number).Position
                                                   : model.WallWindows(zone, wall, opening.number).Position;
}

} // namespace

std::vector<MisplacedOpening> PullOpeningsIntoWalls(HouseModel& model, int level,
                                                    const std::function<bool(const MisplacedOpening&)>& pick,
                                                    std::vector<MovedOpening>* moved) {
    using Kind = PlacementFault::Kind;
    // The list is taken before any move, and only openings reaching past a wall end are pulled in;
    // overlaps are left as they are.
    for (const MisplacedOpening& m : MisplacedOpenings(model, level)) {
        if (m.fault.kind != Kind::BeforeStart && m.fault.kind != Kind::PastEnd) continue;
        if (pick && !pick(m)) continue;
        const double width = m.span.to - m.span.from; // mm
        // An opening more than 1 mm wider than its wall cannot be pulled inside and stays.
        if (width - m.wallLengthMm > 2.0 * kWholeMillimetre) continue;
        const double half = std::min(width, m.wallLengthMm) / 2.0;                             // mm
        const double centre = (m.span.from + m.span.to) / 2.0;                                 // mm
        // The centre is clamped to half the width from each end: on a 3000 mm wall a 900 mm window
        // at 2400..3300 has centre 2850 and moves to 2550, spanning 2100..3000.
        const double fitted = std::clamp(centre, half, std::max(half, m.wallLengthMm - half)); // mm
        positionOf(model, m.zone, m.wall, m.opening) = fitted / 1000.0;
        // Only openings that actually moved are reported, with their new span at full width.
        if (moved && fitted != centre) moved->push_back({m, {fitted - width / 2.0, fitted + width / 2.0}});
    }
    // The level is judged again, so a pulled opening that now covers another is returned.
    return MisplacedOpenings(model, level);
}

OpeningPositions::OpeningPositions(const HouseModel& model, int level) {
    using Kind = WallOpening::Kind;
    // Positions are kept zone by zone and wall by wall, windows before doors, for level 0 meaning
    // every level.
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (level != 0 && model.Zones(z).Level != level) continue;
        for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
            for (int k = 1; k <= model.Walls(z, w).WindowCount; ++k)
                kept_.push_back({z, w, {Kind::Window, k}, model.WallWindows(z, w, k).Position});
            for (int k = 1; k <= model.Walls(z, w).DoorCount; ++k)
                kept_.push_back({z, w, {Kind::Door, k}, model.WallDoors(z, w, k).Position});
        }
    }
}

void OpeningPositions::Restore(HouseModel& model) const {
    // Positions are written back by the kept zone, wall and number, so those openings must still
    // exist.
    for (const Kept& k : kept_) positionOf(model, k.zone, k.wall, k.opening) = k.position;
}

bool OpeningPositions::Moved(const HouseModel& model, const MisplacedOpening& m) const {
    for (const Kept& k : kept_) {
        if (k.zone != m.zone || k.wall != m.wall || k.opening.kind != m.opening.kind ||
            k.opening.number != m.opening.number)
            continue;
        const double now = m.opening.kind == WallOpening::Kind::Door
                               ? model.WallDoors(m.zone, m.wall, m.opening.number).Position
                               : model.WallWindows(m.zone, m.wall, m.opening.number).Position;
        // Positions are compared exactly; an opening not kept returns false.
        return now != k.position;
    }
    return false;
}

std::string MisplacedOpeningText(const MisplacedOpening& m, bool wouldBe) {
    using Kind = PlacementFault::Kind;
    const auto stretch = [](WallSpan s) { return metres(s.from) + " to " + metres(s.to) + " m"; };
    // wouldBe switches the wording from what is to what a change would bring.
    std::string text = OpeningName(m.opening) + " of " + wallName(m.zone, m.wall) + " (" + stretch(m.span) +
                       " along the wall) ";
    const std::string by = metres(m.fault.byMm) + " m";
    const auto covers = [&]() {
        const WallNeighbour& o = m.fault.other;
        std::string other = OpeningName(o.opening);
        // The covered opening's wall is named only when it belongs to another zone or wall.
        if (o.zone != m.zone || o.wall != m.wall) other += " of " + wallName(o.zone, o.wall);
        return (wouldBe ? "would cover " : "covers ") + other + " (" + stretch(o.span) + ") by " +
               metres(m.fault.overMm) + " m";
    };
    // An opening reaching past an end also names the opening it covers when it covers one.
    const std::string andCovers = m.fault.overMm > 0.0 ? " and " + covers() : "";
    switch (m.fault.kind) {
    case Kind::BeforeStart:
        return text + (wouldBe ? "would reach " : "reaches ") + by + " before the wall's start" + andCovers;
    case Kind::PastEnd:
        return text + (wouldBe ? "would reach " : "reaches ") + by + " past the wall's end at " +
               metres(m.wallLengthMm) + " m" + andCovers;
    case Kind::Over:
        return text + covers();
    case Kind::None:
        break;
    }
    return text;
}

bool StairwellFits(const HouseModel& model, int upper, int lower, double lengthMm, double widthMm) {
    const auto valid = [&model](int z) {
        return z >= 1 && z <= model.ZoneCount && model.Zones(z).NodeCount >= 3;
    };
    // A zone needs at least three nodes to have an outline to fit into.
    if (!valid(upper) || !valid(lower)) return false;
    const Outline a = outlineOf(model, upper);
    const Outline b = outlineOf(model, lower);
    // Along a wall, one way or across.
    for (const double direction : wallDirections(a, b)) {
        const Outline ta = turned(a, direction), tb = turned(b, direction);
        if (fitsAlongAxes(ta, tb, lengthMm, widthMm) || fitsAlongAxes(ta, tb, widthMm, lengthMm)) return true;
    }
    return false;
}

std::string StairwellDoesNotFit(int upper, int lower, double lengthMm, double widthMm) {
    return "A stairwell or void " + millimetres(lengthMm) + " mm long and " + millimetres(widthMm) +
           " mm wide does not fit where Zone " + std::to_string(upper) + " lies over Zone " +
           std::to_string(lower) + ".";
}

} // namespace pelmora
