/*
 * Converts values to and from the programs' line-per-value text. Reals go out in a fixed
 * 23-character scientific form and come back through a strict decimal parser. Files are read whole
 * in binary and split by splitLines, which judges every line end itself. A TextFileWriter gathers
 * CR LF lines and saves them through writeFileAtomically, which writes a temporary beside the file
 * and renames it over the old one.
 */
#include "text_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace common {

namespace {

// A trailing CR goes with the blanks, so a line split on LF alone still parses; a leading CR
// stays, and the line is then refused by the parsers.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

std::string formatReal23(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("a value that is not a finite number cannot be stored");
    char buffer[64];
    // Only the magnitude is formatted and the sign is written apart: 2400 gives
    // "2.40000000000000E+03", exponent 3, and so the result " 2.40000000000000E+0003".
    std::snprintf(buffer, sizeof buffer, "%.14E", std::fabs(value));
    std::string_view s(buffer);
    const std::size_t e = s.find('E');
    const int exponent = std::atoi(buffer + e + 1);
    char out[64];
    // -0.0 gets a blank sign like 0.0, and the exponent is widened to four digits, which is room
    // for any finite double's exponent.
    std::snprintf(out, sizeof out, "%c%.*sE%c%04d", std::signbit(value) && value != 0.0 ? '-' : ' ',
                  static_cast<int>(e), buffer, exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

std::optional<double> parseReal(std::string_view line) {
    std::string text(trimBlanks(line));
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        // strtod would also take hexadecimal, "inf" and "nan"; a stored real is none of these.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'E' ||
              c == 'e'))
            return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Overflow such as "1e999" comes back infinite and is refused; a sign inside the number, as in
    // "1-2", leaves characters unread and is refused too.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(std::string_view line) {
    std::string text(trimBlanks(line));
    if (text.empty()) return std::nullopt;
    // A lone sign or any non-digit is refused before strtoll, so only a range error is left to
    // check: twenty nines give nothing.
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

namespace {

bool isBlankCharacter(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

bool isBlankText(std::string_view text) {
    for (const char c : text)
        if (!isBlankCharacter(c)) return false;
    return true;
}

// The word returned views `rest` and lives only as long as the caller's text; a blank `rest` gives
// an empty word, which parseReal refuses.
std::optional<std::string_view> furtherValue(std::string_view rest) {
    std::size_t start = 0;
    while (start < rest.size() && isBlankCharacter(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !isBlankCharacter(rest[end])) ++end;
    const std::string_view word = rest.substr(start, end - start);
    if (!parseReal(word)) return std::nullopt;
    return word;
}

std::optional<std::size_t> lineAfterLast(const std::vector<std::string>& lines, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (!isBlankText(lines[i])) return i;
    return std::nullopt;
}

std::vector<std::string> splitLines(std::string_view text) {
    // A text without any LF ends its lines with CR alone; otherwise a line ends at LF, and every CR
    // just before the LF belongs to the line end (CR LF, or CR CR LF as some programs write it).
    const bool carriageReturnsOnly = text.find('\n') == std::string_view::npos;
    const char lineEnd = carriageReturnsOnly ? '\r' : '\n';
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty text gives no lines, and a final line end opens no empty line: "a\r\nb\r\n" gives
    // "a" and "b", while "a\n\nb" keeps its empty middle line.
    while (start < text.size()) {
        std::size_t end = text.find(lineEnd, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> readTextLines(const std::filesystem::path& file) {
    // Binary mode keeps every CR as stored, so line ends are judged alike on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + file.string());
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read " + file.string());
    return splitLines(buffer.str());
}

void TextFileWriter::line(std::string_view text) {
    text_.append(text);
    // text() thus already holds the file byte for byte as save writes it.
    text_.append("\r\n");
}

void TextFileWriter::save(const std::filesystem::path& file) const {
    writeFileAtomically(file, text_);
}

namespace {

using std::filesystem::perms;

bool noWriteBit(perms mode) {
    return (mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

} // namespace

bool isReadOnlyFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // A missing path, a path that cannot be examined, or a directory gives false.
    return !ec && std::filesystem::is_regular_file(status) && noWriteBit(status.permissions());
}

std::string readOnlyRefusal(const std::filesystem::path& file) {
    return "Cannot write " + file.string() + ": the file is read-only";
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::error_code missing;
    const std::filesystem::file_status existing = std::filesystem::status(file, missing);
    const bool replaces = !missing && std::filesystem::is_regular_file(existing);
    // The refusal comes before the temporary exists. A path that is missing or is not a regular
    // file is not replaced, so it has no permissions to pass on.
    if (replaces && noWriteBit(existing.permissions())) throw std::runtime_error(readOnlyRefusal(file));
    std::filesystem::path temporary = file;
    temporary += ".tmp~";
    {
        // The stream lives in this block so that it is closed before the rename; trunc overwrites
        // a temporary left by an earlier failed write.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Cannot write " + file.string());
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Cannot write " + file.string());
        }
    }
    // The new version takes the place of the old one with the old one's permissions.
    std::error_code ec;
    if (replaces)
        std::filesystem::permissions(temporary, existing.permissions(),
                                     std::filesystem::perm_options::replace, ec);
    // A failed permission copy skips the rename, so the old file stays untouched and the temporary
    // is removed below.
    if (!ec) std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("Cannot write " + file.string());
    }
}

} // namespace common
