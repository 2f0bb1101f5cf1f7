#include "rounding.h"

#include <cstdio>
#include <cstdlib>

namespace common {

double roundHalfEven(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    // printf rounds the exact binary value with ties to even, which is the rule we want.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return std::strtod(buffer, nullptr);
}

std::string fixedText(double value, int width, int decimals) {
    std::string text;
    if (std::isnan(value)) {
        text = "NAN";
    } else if (std::isinf(value)) {
        text = value > 0.0 ? "INF" : "-INF";
    } else {
        char buffer[400]; // room for any finite double in fixed notation
        // printf rounds the exact binary value, ties to even.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        text = buffer;
        if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    }
    const int size = static_cast<int>(text.size());
    return size >= width ? text : std::string(static_cast<std::size_t>(width - size), ' ') + text;
}

int angleDecimals(double degrees) {
    constexpr int kMostDecimals = 3;
    const std::string text = fixedText(degrees, 0, kMostDecimals);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    const std::size_t last = text.find_last_not_of('0');
    return last <= point ? 0 : static_cast<int>(last - point);
}

std::string angleText(double degrees) {
    return fixedText(degrees, 0, angleDecimals(degrees));
}

} // namespace common
