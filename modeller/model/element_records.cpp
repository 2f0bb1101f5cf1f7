#include "modeller/model/element_records.h"

#include "common/fixed_width.h"

namespace pelmora {

namespace {

// A length or area as its card field carries it.
double AsCarried(double value) {
    return fw::fittedRealValue(value, kOpeningFieldWidth, kOpeningFieldDecimals);
}

} // namespace

double WindowArea(double width, double height) {
    return AsCarried(height) * AsCarried(width);
}

double WindowAreaOfMillimetres(double widthMm, double heightMm) {
    return WindowArea(widthMm / 1000.0, heightMm / 1000.0);
}

double SkylightAreaOfMillimetres(double widthMm, double heightMm) {
    return AsCarried(widthMm * heightMm / 1.0e6);
}

} // namespace pelmora
