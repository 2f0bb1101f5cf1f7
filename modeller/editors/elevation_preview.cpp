/*
 * Turns the house model into the rectangles of the elevation preview: the wall, its windows and
 * doors, and the doors that a neighbouring zone holds in a partition wall. All sizes are rounded
 * half-even to whole pixels. OutlineOpeningOrder decides from the zone outline's winding whether
 * positions are measured from the left or the right end of the wall rectangle. Rectangles are
 * painted in the order they are added, so the wall must be drawn before its openings.
 */
#include "modeller/editors/elevation_preview.h"

#include "common/rounding.h"
#include "modeller/model/simulated_surfaces.h"

namespace pelmora {

namespace {

// Uses half-even rounding, so 2.5 gives 2 and 3.5 gives 4.
int Px(double value) {
    return static_cast<int>(common::roundHalfEvenToInt(value));
}

// Left edge of an opening `widthPx` wide centred `position` metres from the wall's start.
double OpeningLeft(const ElevationPicture& picture, OpeningOrder order, double scale, double length,
                   double position, double widthPx) {
    // The wall spans (Width - s·L)/2 to (Width + s·L)/2. With Width 520, s 20 and L 10 it spans
    // 160 to 360. A 1 m window at position 2 then has its left edge at 160+40-10 = 190 from the
    // left, or 360-40-10 = 310 from the right.
    if (order == OpeningOrder::FromRight)
        return (scale * length + picture.Width) / 2.0 - scale * position - widthPx / 2.0;
    return (picture.Width - scale * length) / 2.0 + scale * position - widthPx / 2.0;
}

} // namespace

void ElevationPicture::DrawWall(double widthPx, double heightPx) {
    const int w = Px(widthPx);
    const int h = Px(heightPx);
    // The top is Height - h, so the wall stands on the bottom edge. For example, widthPx 201 gives
    // a left edge of Px(159.5) = 160.
    Rects.push_back({Px((Width - w) / 2.0), Height - h, w, h, preview_colour::kYellow});
}

void ElevationPicture::DrawOpening(double leftPx, double topPx, double widthPx, double heightPx,
                                   std::int32_t colour) {
    Rects.push_back({Px(leftPx), Px(topPx), Px(widthPx), Px(heightPx), colour});
}

OpeningOrder OutlineOpeningOrder(const HouseModel& model, int zone) {
    const int n = model.Zones(zone).NodeCount;
    double sum = 0.0;
    // The closing edge, from the last node back to node 0, is included. A zone with no nodes sums
    // to 0, which gives FromLeft.
    for (int i = 0; i < n; ++i) {
        const TPlanPoint& a = model.ZoneNodes(zone, i);
        const TPlanPoint& b = model.ZoneNodes(zone, i + 1 < n ? i + 1 : 0);
        // For the square (0,0),(10,0),(10,10),(0,10), only the edge from (10,10) to (0,10)
        // contributes: 20·(-10)/2 = -100. The sum is therefore negative, which gives FromRight.
        sum += (static_cast<double>(a.Y) + b.Y) * (static_cast<double>(b.X) - a.X) / 2.0;
    }
    return sum < 0.0 ? OpeningOrder::FromRight : OpeningOrder::FromLeft;
}

double DrawWallOpenings(ElevationPicture& picture, const HouseModel& model, int zone, int wall, double length,
                        OpeningOrder order) {
    const double s = PreviewScale(model); // px per metre
    const TWallRec& w = model.Walls(zone, wall);
    double area = 0.0; // m2
    // Windows and doors are numbered from 1 to their counts.
    for (int k = 1; k <= w.WindowCount; ++k) {
        const TWindowRec& window = model.WallWindows(zone, wall, k);
        const double width = s * window.Width;
        // A window's top lies HeadHeight metres above the bottom edge; its height then extends
        // downwards from that top.
        picture.DrawOpening(OpeningLeft(picture, order, s, length, window.Position, width),
                            picture.Height - s * window.HeadHeight, width, s * window.Height,
                            preview_colour::kBlue);
        // The area is summed in metres, not in pixels.
        area += window.Width * window.Height;
    }
    for (int k = 1; k <= w.DoorCount; ++k) {
        const TDoorRec& door = model.WallDoors(zone, wall, k);
        const double width = s * door.Width;
        picture.DrawOpening(OpeningLeft(picture, order, s, length, door.Position, width),
                            picture.Height - s * door.Height, width, s * door.Height, preview_colour::kGreen);
        area += door.Width * door.Height;
    }
    return area;
}

void DrawDoorsFromBeyond(ElevationPicture& picture, const HouseModel& model, int zone, int wall,
                         double length, OpeningOrder order) {
    const double s = PreviewScale(model); // px per metre
    for (const TDoorRec& door : DoorsFromBeyond(model, zone, wall)) {
        const double width = s * door.Width;
        // The neighbour measures the wall from its other end, so the position is mirrored: a door
        // at 3 m on a 10 m wall is drawn at 7 m.
        picture.DrawOpening(OpeningLeft(picture, order, s, length, length - door.Position, width),
                            picture.Height - s * door.Height, width, s * door.Height, preview_colour::kGreen);
    }
}

} // namespace pelmora
