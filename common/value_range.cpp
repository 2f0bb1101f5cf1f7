/*
 * Turns numbers and ranges into the wording of refusal messages, each number shown with at most
 * six significant digits ("1.23457e+06" for 1234567).
 */
#include "common/value_range.h"

#include <cstdio>

namespace common {

std::string numberText(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string ValueRange::refusal(double value) const {
    return std::string(what) + " " + numberText(value) + " outside " + numberText(low) + " to " +
           numberText(high);
}

// The sum is shown as computed, so 0.6 and 0.5 read 1.1.
std::string solarSharesRefusal(double transmittance, double absorbed, int angleDegrees) {
    return "solar transmittance " + numberText(transmittance) + " and absorptances " + numberText(absorbed) +
           " at " + std::to_string(angleDegrees) + " degrees add up to " +
           numberText(transmittance + absorbed) + ", more than 1";
}

} // namespace common
