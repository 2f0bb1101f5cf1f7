// Rounding rules shared by both programs.
#pragma once

#include <cmath>
#include <string>

namespace common {

// The modeller rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline double roundHalfEven(double x) {
    return std::nearbyint(x);
}
inline long long roundHalfEvenToInt(double x) {
    return std::llrint(x);
}

// Rounds to `decimals` places, halves to even on the exact binary value (0.125 gives 0.12).
double roundHalfEven(double x, int decimals);

// A value in fixed notation with `decimals` places, right-aligned in `width` characters (" 10.00"
// for 10 in 6 with 2; 0: as wide as it needs).  Halves of the exact binary value go to even, a value
// that rounds to zero shows no minus sign, and a value that is not finite reads NAN, INF or -INF.
// Every number the modeller shows or prints in fixed notation is written through it.
std::string fixedText(double value, int width, int decimals);

// The decimals an angle is held with: to a thousandth of a degree, none for a whole angle and else as
// many as its fraction needs (1 for 22.5, 3 for 27.125).  Every angle the modeller shows, prints or
// writes keeps them, so that one angle reads alike in its box, its report and its card.
int angleDecimals(double degrees);
// The angle with those decimals, as wide as it needs ("22.5", "30", "0" for 0.0001).
std::string angleText(double degrees);

// Fortran's NINT: halves away from zero, as the engine rounds.
inline long long nint(double x) {
    return std::llround(x);
}

} // namespace common
