// The one rule by which every number typed into a box of the modeller is judged, as plain C++: when
// the typing ends, a text that is not a number (a comma as decimal mark included), a fraction where a
// whole number is asked for, or a number outside the box's limits is refused with a message that says
// what the box takes; anything else is the number typed.  The controls (controls.h) apply it to their
// boxes, and the element editors to their plain boxes (editor_controls.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a box takes: a number from `min` to `max` (greater than `min` when `aboveMin`: a size that must
// be positive), a whole number when `whole`.  `unit` follows the numbers in the refusal (" mm", "°").
struct NumberLimits {
    double min = 0.0;
    double max = 0.0;
    bool aboveMin = false;
    bool whole = false;
    std::string_view unit;
};

// A typed text judged by the limits: the number taken, or the message that refuses the text.
struct JudgedNumber {
    std::optional<double> value;
    std::string refusal;
};
JudgedNumber judgeNumber(std::string_view text, const NumberLimits& limits);

} // namespace platform
