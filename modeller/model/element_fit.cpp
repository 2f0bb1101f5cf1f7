#include "modeller/model/element_fit.h"

#include "common/rounding.h"
#include "modeller/model/plan_geometry.h"

#include <algorithm>
#include <cmath>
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

Outline outlineOf(const HouseModel& model, int zone) {
    const double mmPerPixel = 1000.0 / PixelsPerMetre(model);
    Outline outline;
    for (int n = 0; n < model.Zones(zone).NodeCount; ++n) {
        const TPlanPoint p = model.ZoneNodes(zone, n);
        outline.push_back({p.X * mmPerPixel, p.Y * mmPerPixel});
    }
    return outline;
}

Outline turned(const Outline& outline, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    Outline out;
    for (const Point& p : outline) out.push_back({p.x * c + p.y * s, -p.x * s + p.y * c});
    return out;
}

// The directions (radians, within a quarter turn) of the walls of both outlines: a stairwell is laid
// along a wall, one way or across.
std::vector<double> wallDirections(const Outline& a, const Outline& b) {
    std::vector<double> directions;
    for (const Outline* outline : {&a, &b}) {
        const std::size_t n = outline->size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = (*outline)[i];
            const Point& q = (*outline)[(i + 1) % n];
            if (p.x == q.x && p.y == q.y) continue;
            double angle = std::fmod(std::atan2(q.y - p.y, q.x - p.x), std::numbers::pi / 2.0);
            if (angle < 0.0) angle += std::numbers::pi / 2.0;
            directions.push_back(angle);
        }
    }
    std::sort(directions.begin(), directions.end());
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
        if ((p.y > y) == (q.y > y)) continue;
        xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    Spans spans;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) spans.push_back({xs[i], xs[i + 1]});
    return spans;
}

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
    if (across > room + kTolerance) return false;
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    std::vector<double> bottoms;
    const double last = std::max(low, high - across); // the highest bottom
    for (const double c : corners) bottoms.insert(bottoms.end(), {c, c - across});
    for (int k = 0; k <= kSteps; ++k) bottoms.push_back(low + (last - low) * k / kSteps);
    const auto both = [&](double y) { return intersect(insideAt(a, y), insideAt(b, y)); };
    for (double y0 : bottoms) {
        y0 = std::clamp(y0, low, last);
        const double y1 = std::min(y0 + across, high);
        Spans held = intersect(both(y0 + kInside), both(y1 - kInside));
        for (const double c : corners) {
            if (held.empty()) break;
            if (c <= y0 || c >= y1) continue;
            held = intersect(held, intersect(both(c - kInside), both(c + kInside)));
        }
        for (const Span& span : held)
            if (span.hi - span.lo >= along - kTolerance) return true;
    }
    return false;
}

} // namespace

double WholeMillimetres(double metres) {
    return common::roundHalfEven(metres * 1000.0);
}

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

double OpeningsWidthMillimetres(const HouseModel& model, int zone, int wall, WallOpening except) {
    using Kind = WallOpening::Kind;
    const TWallRec& w = model.Walls(zone, wall);
    double width = 0.0; // mm
    if (w.AdjZone == 0)
        for (int i = 1; i <= w.WindowCount; ++i)
            if (!(except.kind == Kind::Window && except.number == i))
                width += WholeMillimetres(model.WallWindows(zone, wall, i).Width);
    for (int i = 1; i <= w.DoorCount; ++i)
        if (!(except.kind == Kind::Door && except.number == i))
            width += WholeMillimetres(model.WallDoors(zone, wall, i).Width);
    return width;
}

double RoomLeftOnWall(const HouseModel& model, int zone, int wall, WallOpening except) {
    const double left = WallLengthMillimetres(model.Walls(zone, wall)) -
                        OpeningsWidthMillimetres(model, zone, wall, except); // mm
    return std::max(0.0, left);
}

std::string WiderThanRoomLeft(std::string_view element, int wall, double roomMm) {
    return std::string(element) + " Width can not be greater than the " + millimetres(roomMm) + " mm Wall " +
           std::to_string(wall + 1) + " has left beside its other doors and windows";
}

std::string OpeningWidthRefusal(double widthMm, double wallLengthMm, double roomMm,
                                std::string_view beyondWall, std::string_view element, int wall) {
    if (widthMm > wallLengthMm) return std::string(beyondWall);
    if (widthMm > roomMm) return WiderThanRoomLeft(element, wall, roomMm);
    return {};
}

std::string NoRoomOnWall(std::string_view element, int zone, int wall, double roomMm) {
    return "Wall " + std::to_string(wall + 1) + " of Zone " + std::to_string(zone) + " has " +
           millimetres(roomMm) + " mm left beside its doors and windows, too little for a " +
           std::string(element) + ": make them narrower, or delete one.";
}

bool StairwellFits(const HouseModel& model, int upper, int lower, double lengthMm, double widthMm) {
    const auto valid = [&model](int z) {
        return z >= 1 && z <= model.ZoneCount && model.Zones(z).NodeCount >= 3;
    };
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
