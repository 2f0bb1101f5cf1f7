#include "modeller/platform/typed_numbers.h"

#include "common/text_values.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// A limit as the refusal names it: as many decimals as it has, up to ten significant digits.
std::string limitText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// What the box takes, as every refusal of the box ends: "Type a number from 0 to 360°" (without the
// full stop, so that a refusal may add to it).
std::string limitsText(const NumberLimits& limits) {
    const std::string unit(limits.unit);
    const std::string what = limits.whole ? "a whole number " : "a number ";
    if (limits.aboveMin)
        return "Type " + what + "above " + limitText(limits.min) + unit + " and up to " +
               limitText(limits.max) + unit;
    return "Type " + what + "from " + limitText(limits.min) + " to " + limitText(limits.max) + unit;
}

} // namespace

JudgedNumber judgeNumber(std::string_view text, const NumberLimits& limits) {
    const std::string typed(text);
    const std::optional<double> value = common::parseReal(text);
    if (!value) {
        // A comma is the commonest such text: a decimal mark of another convention.  A box of whole
        // numbers takes no decimal mark at all, so it says only what it takes rather than lead to a
        // second refusal of the same number typed with a point.
        const bool comma = !limits.whole && typed.find(',') != std::string::npos;
        return {std::nullopt, "'" + typed + "' is not a number. " + limitsText(limits) +
                                  (comma ? ", with a point for the decimal mark." : ".")};
    }
    if (limits.whole && *value != std::trunc(*value))
        return {std::nullopt, "'" + typed + "' is not a whole number. " + limitsText(limits) + "."};
    const bool below = limits.aboveMin ? !(*value > limits.min) : *value < limits.min;
    if (below) return {std::nullopt, "'" + typed + "' is too small. " + limitsText(limits) + "."};
    if (*value > limits.max)
        return {std::nullopt, "'" + typed + "' is too large. " + limitsText(limits) + "."};
    return {value, {}};
}

} // namespace platform
