/*
 * Finds and reads the results' text files under a folder, matching names without regard to case,
 * and walks their lines token by token. TokenReader keeps a row and a column into the lines it was
 * given. atEnd and next move them forward over blanks, tabs and carriage returns; skipLine and
 * line move to the next line; rest, lineEnded and furtherValue look ahead without moving. Every
 * fault goes through fail or failAt, which throw ModelError with the place, the text, the file
 * name and a 1-based line number.
 */
#include "modeller/results/text_tokens.h"

#include "common/control_characters.h"
#include "common/file_lookup.h"
#include "common/text_values.h"
#include "modeller/model/model_error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pelmora {

namespace {

// A carriage return counts as a blank, so one left at a line's end never forms a token.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

std::filesystem::path resultFilePath(const std::filesystem::path& folder, std::string_view relative) {
    const auto found = common::findCaseInsensitive(folder, relative);
    return found ? *found : folder / std::filesystem::path(relative);
}

std::vector<std::string> readResultFile(const std::filesystem::path& folder, std::string_view relative) {
    const auto found = common::findCaseInsensitive(folder, relative);
    const std::filesystem::path shown = found ? *found : folder / std::filesystem::path(relative);
    if (!found) throw ModelError(std::string(kFileNotFound) + ": " + shown.string());
    // A file that exists but cannot be read raises the same text as a missing one.
    try {
        return common::readTextLines(*found);
    } catch (const std::exception&) {
        throw ModelError(std::string(kFileNotFound) + ": " + shown.string());
    }
}

int DecimalPlaces(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    const long long exponent =
        e == std::string_view::npos ? 0 : std::atoll(std::string(number.substr(e + 1)).c_str());
    if (!mantissa.empty() && (mantissa.front() == '+' || mantissa.front() == '-')) mantissa.remove_prefix(1);
    // The value is digits x 10^(exponent - fraction digits); the zeros that end the digits need no place.
    const std::size_t point = mantissa.find('.');
    std::string digits(mantissa);
    long long fraction = 0;
    if (point != std::string_view::npos) {
        digits = std::string(mantissa.substr(0, point)) + std::string(mantissa.substr(point + 1));
        fraction = static_cast<long long>(mantissa.size() - point - 1);
    }
    const std::size_t last = digits.find_last_not_of('0');
    // Digits that are all zeros, or no digits at all, need no places.
    if (last == std::string::npos) return 0;
    const auto zeros = static_cast<long long>(digits.size() - 1 - last);
    // For "80.005": digits "80005", fraction 3, zeros 0, exponent 0, giving 3. For "12345E-1": 0 -
    // 0 - (-1) gives 1. For "1.5E3": 1 - 0 - 3 gives -2, returned as 0.
    const long long places = fraction - zeros - exponent;
    return places > 0 ? static_cast<int>(std::min<long long>(places, INT32_MAX)) : 0;
}

// Not const: it moves past blank lines and leading blanks, so next starts on a character that is
// not a separator.
bool TokenReader::atEnd() {
    while (row_ < lines_.size()) {
        const std::string& text = lines_[row_];
        while (column_ < text.size() && isSeparator(text[column_])) ++column_;
        if (column_ < text.size()) return false;
        ++row_;
        column_ = 0;
    }
    return true;
}

bool TokenReader::lineEnded() const {
    if (row_ >= lines_.size()) return true;
    const std::string& text = lines_[row_];
    for (std::size_t c = column_; c < text.size(); ++c)
        if (!isSeparator(text[c])) return false;
    return true;
}

// Past the last line the fault is the end of the file. Otherwise a blank rest of the line is the
// end of the line.
void TokenReader::requireOnLine() const {
    if (row_ >= lines_.size()) fail(kUnexpectedEnd);
    if (lineEnded()) fail(kUnexpectedEndOfLine);
}

// The token is never empty, since atEnd left the column on a non-separator. The view points into
// the caller's lines.
std::string_view TokenReader::next() {
    if (atEnd()) fail(kUnexpectedEnd);
    const std::string& text = lines_[row_];
    const std::size_t start = column_;
    while (column_ < text.size() && !isSeparator(text[column_])) ++column_;
    return std::string_view(text).substr(start, column_ - start);
}

int TokenReader::integer() {
    const std::string_view token = next();
    const auto value = common::parseInteger(token);
    // A number that parses but lies outside int counts as a bad number, not as a clipped value.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) failNumber(token);
    return static_cast<int>(*value);
}

double TokenReader::real() {
    const std::string_view token = next();
    const auto value = common::parseReal(token);
    // Infinite or NaN results are refused like text that is not a number.
    if (!value || !std::isfinite(*value)) failNumber(token);
    return *value;
}

void TokenReader::failNumber(std::string_view token) const {
    fail(std::string(kInvalidNumericFormat) + " \"" + common::printableExcerpt(token) + "\"");
}

std::string TokenReader::word() {
    return std::string(next());
}

void TokenReader::skipLine() {
    if (row_ < lines_.size()) ++row_;
    column_ = 0;
}

std::string_view TokenReader::rest() const {
    if (row_ >= lines_.size()) return {};
    return std::string_view(lines_[row_]).substr(std::min(column_, lines_[row_].size()));
}

// Gives the whole current line from its first character, even the part tokens have already taken.
const std::string& TokenReader::line() {
    if (row_ >= lines_.size()) fail(kUnexpectedEnd);
    const std::string& text = lines_[row_];
    skipLine();
    return text;
}

std::optional<std::string_view> TokenReader::furtherValue() const {
    return common::furtherValue(rest());
}

void TokenReader::fail(std::string_view text) const {
    failAt(static_cast<int>(row_ < lines_.size() ? row_ + 1 : lines_.size()), text);
}

void TokenReader::failAt(int line, std::string_view text) const {
    throw ModelError((place_.empty() ? std::string() : place_ + ": ") + std::string(text) + " in " +
                     fileName_ + ", line " + std::to_string(line));
}

} // namespace pelmora
