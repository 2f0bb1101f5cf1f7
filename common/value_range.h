// The physically possible range of a value that a file gives: a value outside it is damage to the
// file, and a house rated with it would get a wrong rating that looks like a good one.  Both programs
// judge their files' values through this one type.
#pragma once

#include <string>
#include <string_view>

namespace common {

struct ValueRange {
    std::string_view what; // as a message names the value
    double low, high;      // in the value's unit
    bool lowIncluded = true;

    // True when `value` lies in the range; a value that is not a number never does.
    bool contains(double value) const {
        const bool aboveLow = lowIncluded ? value >= low : value > low;
        return aboveLow && value <= high;
    }
    // "`what` `value` outside `low` to `high`".
    std::string refusal(double value) const;
};

// A number as a message shows it: as few digits as say it exactly enough ("0.3", "1e+308").
std::string numberText(double value);

// The largest U-value of any glazing, frame or whole window: single glass in still air is below 6
// W/m2K and a bare metal frame below 12.  The product libraries of the modeller and the glazing
// libraries and cards of the engine are all held to it.
inline constexpr double kMostGlazingU = 20.0; // W/m2K

// The frame of a window, roof window or skylight product: no frame insulates perfectly, none passes
// more than a bare metal frame.  The low end is the least U-value that the card's two decimals carry,
// so the product library and the card reader refuse the same frames.
inline constexpr ValueRange kFrameURange{"frame U-value", 0.01, kMostGlazingU, true}; // W/m2K

// Of the sun falling on a glazing at one angle, the share it passes and the shares its panes absorb
// are parts of one whole, the rest being reflected: together they are at most 1.  Any single share
// from 0 to 1 is taken, whether it rises or falls with the angle (a coated glazing passes a little
// more at 10 degrees than at normal incidence).  The margin takes the rounding of the shares as the
// libraries store them: four decimals in text, single precision in the engine's records.
inline constexpr double kSolarSharesMargin = 2e-4;
inline bool solarSharesFit(double transmittance, double absorbed) {
    return transmittance + absorbed <= 1.0 + kSolarSharesMargin;
}
// "solar transmittance 0.6 and absorptances 0.5 at 20 degrees add up to 1.1, more than 1"
std::string solarSharesRefusal(double transmittance, double absorbed, int angleDegrees);

} // namespace common
