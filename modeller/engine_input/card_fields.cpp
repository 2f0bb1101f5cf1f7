#include "modeller/engine_input/card_fields.h"

#include "common/fixed_width.h"

#include <charconv>
#include <cmath>

namespace pelmora {

CardText& CardText::real(double value, int width, int decimals, std::string_view quantity) {
    if (!std::isfinite(value)) {
        throw ScratchError(
            element_ + ": a value that is not a finite number cannot be written to the engine input file");
    }
    // A value too wide for its decimals is written with fewer, down to a whole number without its point:
    // the engine takes a written point as it stands, and reads every real of the card file but the site
    // card's (whose values always fit) with no implied decimals.
    if (!fw::appendFittedReal(text_, value, width, decimals))
        overflow(ShortestDecimal(value), width, quantity);
    return *this;
}

CardText& CardText::integer(long long value, int width) {
    if (!fw::appendInteger(text_, value, width, fw::Overflow::Refuse))
        overflow(std::to_string(value), width, {});
    return *this;
}

CardText& CardText::field(std::string_view value, int width) {
    if (!fw::appendText(text_, value, width, fw::Overflow::Refuse)) {
        throw ScratchError(element_ + ": the value \"" + std::string(value) +
                           "\" does not fit in its field of " + std::to_string(width) +
                           " characters of the engine input file");
    }
    return *this;
}

CardText& CardText::text(std::string_view value) {
    text_ += value;
    return *this;
}

CardText& CardText::blanks(int count) {
    fw::appendBlanks(text_, count);
    return *this;
}

void CardText::overflow(std::string_view value, int width, std::string_view quantity) const {
    // The widest whole number of the value's sign that the field holds: what the value must be mended to.
    const bool negative = !value.empty() && value.front() == '-';
    const std::string bound = negative
                                  ? "no less than -" + std::string(static_cast<std::size_t>(width - 1), '9')
                                  : "no more than " + std::string(static_cast<std::size_t>(width), '9');
    const std::string what = quantity.empty() ? "the value " : "its " + std::string(quantity) + " ";
    throw ScratchError(element_ + ": " + what + std::string(value) + " does not fit in its field of " +
                       std::to_string(width) + " characters of the engine input file, which holds " + bound);
}

std::string RealField(double value, int width, int decimals, std::string_view element) {
    return CardText(std::string(element)).real(value, width, decimals).str();
}

std::string IntegerField(long long value, int width, std::string_view element) {
    return CardText(std::string(element)).integer(value, width).str();
}

std::string MonthlyShadingField(long long percent, int month, std::string_view element) {
    constexpr long long kWhole = 100; // %
    if (percent < 0 || percent > kWhole) {
        throw ScratchError(std::string(element) + ": the shading of month " + std::to_string(month) + " is " +
                           std::to_string(percent) + " %; it must lie within 0..100 %");
    }
    return RealField(static_cast<double>(percent) / kWhole, 6, 2, element);
}

std::string ShortestDecimal(double value) {
    char buffer[400]; // room for any double in fixed notation
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace pelmora
