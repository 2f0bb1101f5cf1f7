#include "modeller/editors/slope_box.h"

#include "common/rounding.h"
#include "modeller/platform/message_service.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace pelmora {

namespace {

using namespace slope_box;

constexpr double kDegree = std::numbers::pi / 180.0; // radians

} // namespace

double SlopeBox::LimitSlope(double slope) const {
    if (!(slope > 0.0)) return LowSlope;
    if (slope > HighSlope) return HighSlope;
    return slope;
}

SlopeBox::SlopeBox(double& slope, platform::MessageService& messages) : slope_(slope), messages_(messages) {
    AngleEdit.OnChange([this] { AngleEditChange(); });
    ComputeTiltPoint();
}

void SlopeBox::ComputeTiltPoint() {
    TiltPoint.X = static_cast<int>(common::roundHalfEvenToInt(std::cos(slope_ * kDegree) * kLineLength));
    TiltPoint.Y =
        kPivotY - static_cast<int>(common::roundHalfEvenToInt(std::sin(slope_ * kDegree) * kLineLength));
}

void SlopeBox::Redraw() {
    ComputeTiltPoint();
    if (OnRedraw) OnRedraw();
}

void SlopeBox::ShowSlope() {
    // A slope loaded is shown as it stands, as the run takes it: a flat one at 0 and one steeper than
    // a user may give at its own slope.  Only a slope the user types or drags is kept within the range.
    AngleEdit.Show(AngleText(slope_));
    Dragging = false;
    Redraw();
}

void SlopeBox::DrawNew() {
    // The box shows the slope held; showing it never writes it back.
    AngleEdit.Show(AngleText(slope_));
    Redraw();
}

SlopePicture SlopeBox::Picture() const {
    const int x = TiltPoint.X + kPivotX;
    const int y = TiltPoint.Y;
    SlopePicture p;
    p.Triangle[0] = {kPivotX, kPivotY};
    p.Triangle[1] = {x, y};
    p.Triangle[2] = {x, kPivotY};
    p.LineFrom = {kPivotX, kPivotY};
    p.LineTo = {x, y};
    p.HandleTopLeft = {x - 3, y - 3};
    p.HandleBottomRight = {x + 3, y + 3};
    return p;
}

void SlopeBox::AngleEditChange() {
    if (OnTyping) OnTyping();
    if (ReadOnly) {
        AngleEdit.Show(AngleText(slope_));
        return;
    }
    // A slope of 0 is kept as the flattest slope the box holds.
    const std::optional<double> typed = TakeNumber(AngleEdit, *limits_, messages_);
    if (!typed) return; // refused: the slope and its picture stay
    slope_ = LimitSlope(*typed);
    DrawNew();
}

void SlopeBox::PaintBoxTiltMouseDown(int x, int y) {
    if (ReadOnly) return;
    if (std::abs(x - TiltPoint.X) < GrabDistance && std::abs(y - TiltPoint.Y) < GrabDistance) Dragging = true;
}

void SlopeBox::PaintBoxTiltMouseMove(int x, int y) {
    if (!Dragging || x < 0) return;
    TiltPoint = {x, y};
    const double run = x == 0 ? 1e-6 : static_cast<double>(x); // px
    slope_ = LimitSlope(common::roundHalfEven(std::atan((kPivotY - y) / run) / kDegree));
    DrawNew();
}

} // namespace pelmora
