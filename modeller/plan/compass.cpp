/*
 * Converts between the plan's north angle and compass directions, and paints the compass needle.
 * Every angle here is in radians clockwise from the top of the image, with y growing downwards.
 * getBearing turns a pointer offset into such an angle, bearingsFor turns the north angle into the
 * four side bearings, northAngleFromTopBearing turns a typed top bearing back into the angle, and
 * drawCompass paints the needle for it.
 */
#include "modeller/plan/compass.h"

#include "common/rounding.h"
#include "modeller/plan/plan_drawing.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kMaroon = 0x000080;

int roundToInt(double x) {
    return static_cast<int>(common::roundHalfEvenToInt(x));
}

// The bearing k - D in whole degrees; 360 or more becomes 360 minus it (so 360 shows as 0), a
// negative one gains 360.
int bearing(double k, double northDegrees) {
    int b = roundToInt(k - northDegrees);
    if (b >= 360) b = 360 - b;
    if (b < 0) b += 360;
    return b;
}

} // namespace

// The y offset is negated so that up is positive. Example: (10, -10) gives atan(1) = pi/4; (10,
// 10) gives c = -10, so atan(-1) plus pi = 3pi/4; (-10, -10) gives -pi/4, which becomes 7pi/4.
double getBearing(int dx, int dy) {
    const double c = -dy;
    if (dx == 0 && c == 0) return 0.0;
    if (dx == 0) return c > 0 ? 0.0 : kPi;
    if (c == 0) return dx > 0 ? kPi / 2 : 3 * kPi / 2;
    double angle = std::atan(dx / c);
    if (c < 0) angle += kPi;
    if (angle < 0) angle += 2 * kPi;
    return angle;
}

// For a north angle of pi/2 (north to the right), d is 90 and the bearings are Top 270, Right 0,
// Bottom 90, Left 180.
Bearings bearingsFor(double northAngle) {
    const double d = northAngle * 180.0 / kPi;
    return {bearing(360, d), bearing(90, d), bearing(180, d), bearing(270, d)};
}

double northAngleFromTopBearing(int b) {
    // A bearing of 90 gives 270 degrees, which is 3pi/2.
    const double angle = (360 - b) * kPi / 180.0;
    if (angle < 0 || b < 0) return 0.0;
    return angle;
}

QImage drawCompass(QSize size, double northAngle, bool locked) {
    QImage face(size, QImage::Format_RGB32);
    face.fill(Qt::white);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    const int r = size.width() / 2 - 5;
    // Maps a radius and an angle to a pixel around the centre. The needle runs from the tip
    // through the centre to the opposite rim, with a 3-pixel crossbar, and the tip is joined to
    // both crossbar ends as its head.
    const auto at = [&](double radius, double theta) {
        return QPoint(roundToInt(std::sin(theta) * radius + cx), roundToInt(cy - radius * std::cos(theta)));
    };
    QPainter painter(&face);
    painter.setPen(QPen(modelColour(locked ? plan_colour::kBlack : kMaroon), 1));
    const QPoint tip = at(r, northAngle);
    const QPoint left = at(3, northAngle + kPi / 2);
    const QPoint right = at(3, northAngle - kPi / 2);
    painter.drawLine(tip, at(r, northAngle + kPi));
    painter.drawLine(left, right);
    painter.drawLine(tip, left);
    painter.drawLine(tip, right);
    return face;
}

} // namespace pelmora
