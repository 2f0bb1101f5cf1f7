/*
 * Writes and reads files of one value per line, turning library and parse failures into
 * ModelError. The writer refuses non-finite reals and replaces line breaks in text, so each value
 * keeps to one line. The reader hands out lines in order through take, which advances next_ so
 * that each failure names the file and the 1-based line concerned. end is called after the last
 * value to refuse lines beyond it.
 */
#include "modeller/model/value_lines.h"

#include "common/control_characters.h"

#include <cmath>

namespace pelmora {

void ValueLineWriter::real(double value, std::string_view name) {
    // A NaN or infinite value is refused with the field's name before anything reaches the output.
    if (!std::isfinite(value)) throw ModelError(std::string(name) + " is not a number and cannot be saved");
    out_.real(value);
}

void ValueLineWriter::text(std::string_view value) {
    std::string line(value);
    // A carriage return or line feed would split the value over two lines and shift every later
    // field, so each becomes a space.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    out_.line(line);
}

void ValueLineWriter::save(const std::filesystem::path& file) const {
    try {
        out_.save(file);
    } catch (const std::exception& e) {
        throw ModelError(e.what());
    }
}

ValueLineReader ValueLineReader::open(const std::filesystem::path& file) {
    try {
        return ValueLineReader(common::readTextLines(file), file.string());
    } catch (const std::exception& e) {
        throw ModelError(e.what());
    }
}

void ValueLineReader::fail(const std::string& what) const {
    throw ModelError(fileName_ + ", line " + std::to_string(next_) + ": " + what);
}

const std::string& ValueLineReader::take() {
    if (next_ >= lines_.size()) {
        ++next_;
        fail("the file ends here; it is incomplete");
    }
    return lines_[next_++];
}

std::int32_t ValueLineReader::integer(std::string_view name, std::int32_t lowest, std::int32_t highest) {
    const std::string& line = take();
    // Parses the first space-delimited word alone, so the message can say the line is not a
    // number. The later parse of the whole line is what refuses text after the number.
    const std::size_t start = line.find_first_not_of(' ');
    // On an empty or all-space line start is npos; the min calls below make the substring empty,
    // and it fails as not a whole number.
    const std::size_t end =
        start == std::string::npos ? line.size() : std::min(line.find(' ', start), line.size());
    const auto value = common::parseInteger(
        std::string_view(line).substr(std::min(start, line.size()), end - std::min(start, line.size())));
    if (!value)
        fail(std::string(name) + ": \"" + common::printableExcerpt(line) + "\" is not a whole number");
    // A value after it would be dropped unread.
    if (!common::parseInteger(line))
        fail(std::string(name) + ": \"" + common::printableExcerpt(line) +
             "\" holds more than a whole number");
    // The range is checked on the parsed value before the cast, so 3000000000 is reported as
    // outside the range rather than wrapping.
    if (*value < lowest || *value > highest) {
        fail(std::string(name) + " " + std::to_string(*value) + " is outside " + std::to_string(lowest) +
             ".." + std::to_string(highest));
    }
    return static_cast<std::int32_t>(*value);
}

double ValueLineReader::real(std::string_view name) {
    const std::string& line = take();
    const auto value = common::parseReal(line);
    if (!value) fail(std::string(name) + ": \"" + common::printableExcerpt(line) + "\" is not a number");
    return *value;
}

void ValueLineReader::end() {
    const auto after = common::lineAfterLast(lines_, next_);
    if (!after) return;
    // next_ becomes the 1-based number of the first line after the last value, for the message.
    next_ = *after + 1;
    fail("the file goes on after its last value");
}

// No name is taken and no failure is raised here; whatever parseBoolean makes of the line is
// returned.
bool ValueLineReader::boolean() {
    return common::parseBoolean(take());
}

std::string ValueLineReader::text(std::size_t maxLength) {
    const std::string& line = take();
    // A maxLength of 0 allows any length. A 30-character line with maxLength 20 keeps only its
    // first 20 characters.
    if (maxLength == 0 || line.size() <= maxLength) return line;
    return line.substr(0, maxLength);
}

} // namespace pelmora
