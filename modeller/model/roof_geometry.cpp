/*
 * Estimates a roof space from plan figures alone. RoofPlanFits and EffectiveRoofWidth turn the
 * plan's extents and area into the short side of an equivalent rectangle, and RoofShapeGeometry
 * turns that width, the area and the pitch into roof area and volume for one of the four shapes.
 */
#include "modeller/model/roof_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

// The share of the full hip ends that a hip-and-gable roof keeps: 1 - f^3 with the gable's scale
// f = 1 / sqrt 2.
const double kHipAndGableHipShare = 1.0 - 1.0 / (2.0 * std::numbers::sqrt2);

} // namespace

bool RoofPlanFits(double a, double b, double area) {
    const double halfPerimeter = a + b;
    const double square = halfPerimeter * halfPerimeter;
    // The tolerance scales with the square, so plans of any size get the same relative slack for
    // rounding.
    return square - 4.0 * area >= -1e-9 * square;
}

double EffectiveRoofWidth(double a, double b, double area) {
    if (!RoofPlanFits(a, b, area)) return 0.0;
    const double halfPerimeter = a + b;
    const double discriminant = halfPerimeter * halfPerimeter - 4.0 * area;
    // Smaller root of x^2 - (a + b)x + area = 0: a = 10, b = 6, area 60 gives (16 - sqrt(256 -
    // 240)) / 2 = 6.
    return (halfPerimeter - std::sqrt(std::max(0.0, discriminant))) / 2.0;
}

RoofShapeFigures RoofShapeGeometry(RoofShapeKind shape, double area, double width, double slope) {
    const double radians = slope * std::numbers::pi / 180.0;
    const double t = std::tan(radians);
    const double planes = area / std::cos(radians); // m2
    const double w = width;
    // Every shape starts from this gable prism; hips subtract their corner pyramids from it.
    const double prism = t * area * w / 4.0; // m3, the gable prism
    switch (shape) {
    case RoofShapeKind::Hip:
        return {planes, prism - t * w * w * w / 12.0};
    case RoofShapeKind::HipAndGable:
        return {planes + t * w * w / 4.0, prism - kHipAndGableHipShare * t * w * w * w / 12.0};
    case RoofShapeKind::GableBothEnds:
        return {planes + t * w * w / 2.0, prism};
    case RoofShapeKind::Skillion:
        // The skillion's extra terms are its two triangular side walls and its full-height high
        // wall.
        return {planes + t * w * w + t * area, t * area * w / 2.0};
    }
    return {planes, 0.0};
}

} // namespace pelmora
