// Text files the modeller writes and reads back (house file, defaults file, schedules, client and
// assessor details): one value per line, lines ending in CR LF.  Integers and strings are written
// as they are, reals in a 23-character scientific form, booleans as TRUE and FALSE.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// " 2.40000000000000E+0003": a sign character (blank or "-"), one digit, a point, 14 digits, "E",
// the exponent's sign and four exponent digits.  Throws std::invalid_argument for NaN or infinity.
std::string formatReal23(double value);

// A real in any decimal or scientific form, blanks around it allowed.
std::optional<double> parseReal(std::string_view line);
// An integer, blanks around it allowed.
std::optional<long long> parseInteger(std::string_view line);
// True only when the whole line is exactly "TRUE".
inline bool parseBoolean(std::string_view line) {
    return line == "TRUE";
}
inline const char* formatBoolean(bool value) {
    return value ? "TRUE" : "FALSE";
}

// ---- What may follow the last value --------------------------------------------------------------
// Every reader of the programs' text files holds to the same two rules, judged here:
// - a line holds no further value after the ones it is read for: words after them are a remark, but a
//   number there would be a value the file states and the reader drops unread;
// - nothing follows the last value of a file but blank lines: a line there would be lost unread (and, of
//   a file the program writes back, lost at the next save).

// True when `text` holds only blanks, tabs and carriage returns (or nothing).
bool isBlankText(std::string_view text);
// The first blank-separated word of `rest` (what a line holds after the values it is read for) when it
// is a number: a further value.  Nothing when `rest` is blank or goes on with a word that is no number.
std::optional<std::string_view> furtherValue(std::string_view rest);
// The index of the first line of `lines`, from index `from` on, that is not blank: a line after the
// last.  Nothing when only blank lines follow.
std::optional<std::size_t> lineAfterLast(const std::vector<std::string>& lines, std::size_t from);

// Takes the line end off a line read up to its LF: every CR before the LF belongs to it (CR LF, or CR
// CR LF as some programs write it).
inline void dropLineEnd(std::string& line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
}

// Splits a file's text into lines.  Line ends of any kind end a line and are never part of it: LF,
// CR LF, CR CR LF, and CR alone in a text that has no LF.  A last line without an end counts.  Bytes
// are kept as they are (8-bit text passes through).
std::vector<std::string> splitLines(std::string_view text);

// Reads a whole text file into lines.  Throws std::runtime_error naming the file when it cannot be
// read.
std::vector<std::string> readTextLines(const std::filesystem::path& file);

// Collects lines and writes them with CR LF.  The file is first written beside its destination and
// then moved over it, so a failed write never leaves half a file in place of the old one.
class TextFileWriter {
  public:
    void line(std::string_view text);
    void integer(long long value) { line(std::to_string(value)); }
    void real(double value) { line(formatReal23(value)); }
    void boolean(bool value) { line(formatBoolean(value)); }

    const std::string& text() const { return text_; }

    // Throws std::runtime_error naming the file when it cannot be written.
    void save(const std::filesystem::path& file) const;

  private:
    std::string text_;
};

// True when `file` stands and its mode lets no one write it: the user has made it read-only.  The mode
// is judged, not what the running user may do, so a file made read-only is kept from the superuser too.
bool isReadOnlyFile(const std::filesystem::path& file);
// "Cannot write <file>: the file is read-only"
std::string readOnlyRefusal(const std::filesystem::path& file);

// Writes `contents` to `file` through a temporary file beside it and a rename.  A file the user has
// made read-only is left as it is (std::runtime_error, `readOnlyRefusal`); a file replaced keeps its
// permissions.
void writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace common
