/*
 * Turns skylight and clerestory window data into the text and geometry the skylight dialog shows.
 * The two figure builders fill a GlazingFigures record of ready-made labels from a product's U
 * values, glass fraction, areas and furnishing resistance. The drawing helpers add blue rectangles
 * to an ElevationPicture, scaled from millimetres and rounded to whole pixels. The tilt helpers
 * convert between a slope angle in degrees and a point in the slope drawing, and BearingCaptions
 * labels the eight plan directions with compass bearings measured from north.
 */
#include "modeller/editors/skylight_figures.h"

#include "common/rounding.h"
#include "modeller/editors/editor_controls.h"
#include "modeller/model/product_codes.h"

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

namespace t = skylight_text;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int Px(double value) {
    return static_cast<int>(common::roundHalfEvenToInt(value));
}

std::string Label(std::string_view prefix, double value) {
    return std::string(prefix) + FixedText(value, 2);
}

std::string Blank(std::string_view prefix) {
    return std::string(prefix);
}

std::string AreaText(std::string_view prefix, double area) {
    return Label(prefix, area) + std::string(t::kSquareMetres);
}

// The resistance labels of a glass and a frame U, each blank when its U is not positive.
void ResistanceLabels(GlazingFigures& f, double glassU, double frameU) {
    // R is the reciprocal of U, so a glass U of 2.0 gives an R of 0.50.
    f.RgLabel = glassU > 0.0 ? Label(t::kRglass, 1.0 / glassU) : Blank(t::kRglass);
    f.RfLabel = frameU > 0.0 ? Label(t::kRframe, 1.0 / frameU) : Blank(t::kRframe);
}

} // namespace

GlazingFigures SkylightProductFigures(const CustSkyType& p, double area, double furnishingAddR) {
    GlazingFigures f;
    f.AreaLabel = AreaText(t::kSkylightArea, area);
    f.NameEB = p.ProductCode;
    const double fraction = p.GlassFraction;
    if (HasThermalValues(p.GlassU, p.FrameU, fraction)) {
        // The U values are weighted by glass fraction: glass U 3.0, frame U 5.0 and fraction 0.8
        // give 2.4 + 1.0 = 3.4, so Rt is about 0.29 and UA is 3.4 times the area. The furnishing
        // resistance takes no part here, unlike in the clerestory figures.
        const double rt = 1.0 / (p.GlassU * fraction + (1.0 - fraction) * p.FrameU); // m2K/W
        f.WholeWindowU = 1.0 / rt;
        f.RtLabel = Label(t::kRt, rt);
        f.UALabel = Label(t::kUA, f.WholeWindowU * area);
    } else {
        f.RtLabel = Blank(t::kRt);
        f.UALabel = Blank(t::kUA);
    }
    ResistanceLabels(f, p.GlassU, p.FrameU);
    f.RfurnLl = Label(t::kSkylightRfurn, furnishingAddR);
    f.SHGCLabel.clear();
    return f;
}

GlazingFigures ClerestoryWindowFigures(const CustWinType& p, double wallArea, double windowArea,
                                       double furnishingAddR, double styleOpening) {
    GlazingFigures f;
    f.GrossWallAreaLabel = GrossWallAreaText(wallArea);
    f.NettWallAreaLabel = NetWallAreaText(wallArea, windowArea);
    f.AreaLabel = AreaText(t::kWindowArea, windowArea);
    f.BrandEB = p.Manufacturer;
    f.GlassEB = p.Brand;       // the glass description
    f.FrameEB = p.ProductName; // the frame description
    f.WindowNameEB = f.NameEB = p.ProductCode;
    const WholeWindowFigures whole = WholeWindowValues(p);
    f.WholeWindowSHGC = whole.SHGC;
    f.SHGCLabel = Label(t::kSHGC, whole.SHGC);
    if (HasThermalValues(p) && whole.U > 0.0) {
        // Here the furnishing resistance is added to the window's own resistance, so UA includes
        // it while WholeWindowU stays the bare window U: U 4.0, added R 0.25 and 2 m2 give Rt 0.50
        // and UA 4.00.
        const double rt = 1.0 / whole.U + furnishingAddR; // m2K/W
        f.WholeWindowU = whole.U;
        f.RtLabel = Label(t::kRt, rt);
        f.UALabel = Label(t::kUA, windowArea / rt);
    } else {
        f.RtLabel = Blank(t::kRt);
        f.UALabel = Blank(t::kUA);
    }
    ResistanceLabels(f, p.GlassU, p.FrameU);
    f.RfurnLl = Label(t::kWindowRfurn, furnishingAddR);
    // The opening percentage has no decimals, so 40 is shown as 40%.
    f.OpeningLl = std::string(t::kOpening) + FixedText(styleOpening, 0) + "%";
    return f;
}

std::string GrossWallAreaText(double wallArea) {
    return AreaText(t::kGrossWallArea, wallArea);
}

std::string NetWallAreaText(double wallArea, double windowArea) {
    // The result is not clamped, so a window larger than the wall gives a negative net area.
    return AreaText(t::kNetWallArea, wallArea - windowArea);
}

std::string TotalAreaText(double area) {
    return FixedText(area, 2) + std::string(t::kSquareMetres);
}

// Centres the bar in the picture. Each half is rounded on its own, so an odd size can lose a
// pixel: w = 5 gives Px(2.5) = 2 on each side and a drawn width of 4.
void DrawBar(ElevationPicture& picture, double scale, double width, double height) {
    const int w = Px(scale * width);
    const int h = Px(scale * height);
    const int cx = Px(picture.Width / 2.0);
    const int cy = Px(picture.Height / 2.0);
    const int left = cx - Px(w / 2.0);
    const int top = cy - Px(h / 2.0);
    const int right = cx + Px(w / 2.0);
    const int bottom = cy + Px(h / 2.0);
    picture.Rects.push_back({left, top, right - left, bottom - top, preview_colour::kBlue});
}

void DrawWall(ElevationPicture& picture, double scale, double wallWidth, double wallHeight) {
    picture.DrawWall(scale * wallWidth, scale * wallHeight);
}

void DrawWindow(ElevationPicture& picture, double scale, double width, double height, double wallHeight,
                double eavesOffset) {
    const int w = Px(scale * width);
    const int h = Px(scale * height);
    // The window is centred across the picture, and its top is measured up from the picture's
    // bottom by the scaled wall height less the eaves offset.
    const int left = Px((picture.Width - w) / 2.0);
    const int top = picture.Height - Px(scale * (wallHeight - eavesOffset));
    picture.Rects.push_back({left, top, w, h, preview_colour::kBlue});
}

PixelPoint TiltPointOf(double degrees) {
    const double s = degrees * std::numbers::pi / 180.0;
    // Screen y grows downward, so the sine is subtracted from the foot's y to draw the point above
    // the foot.
    return {Px(TiltDrawing::kLength * std::cos(s)),
            TiltDrawing::kFoot.Y - Px(TiltDrawing::kLength * std::sin(s))};
}

double DraggedSlope(int x, int y) {
    // A run of zero is replaced by a tiny one, so a point straight above the foot gives about 90
    // degrees instead of dividing by zero. Points to the left of x 0 give a negative run and so a
    // negative angle.
    const double run = x == 0 ? 0.000001 : static_cast<double>(x);
    return common::roundHalfEven(std::atan((TiltDrawing::kFoot.Y - y) / run) * 180.0 / std::numbers::pi);
}

std::array<std::string, 8> BearingCaptions(double northAngle) {
    std::array<std::string, 8> captions;
    // northAngle is taken in radians and converted to degrees.
    const double north = northAngle * 180.0 / std::numbers::pi; // degrees
    for (int k = 0; k < 8; ++k) {
        const double planDirection = k == 0 ? 360.0 : 45.0 * k;
        long long b = common::roundHalfEvenToInt(planDirection - north);
        // Direction 0 is computed as 360 so that subtracting north stays positive. With north at 0
        // it gives 360, which becomes 0. With north at 30 degrees, k = 0 gives 330 and k = 1 gives
        // 15. With north at 60 degrees, k = 1 gives -15, which becomes 345.
        if (b == 360) b = 0;
        if (b < 0) b += 360;
        captions[static_cast<std::size_t>(k)] = std::to_string(b) + "°";
    }
    return captions;
}

} // namespace pelmora
