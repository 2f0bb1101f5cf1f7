// The results' text files (the star band and area correction tables, the engine's energy file and the
// rating history) hold numbers separated by blanks, tabs or line ends.  This reader walks such a file
// token by token and reports a fault with the file's name and line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// The texts of the input/output errors the results raise.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidNumericFormat = "Invalid numeric format";
inline constexpr std::string_view kUnexpectedEnd = "Unexpected end of file";
inline constexpr std::string_view kUnexpectedEndOfLine = "Unexpected end of line";

// The path of `relative` under `folder` as it is spelt on disk (names matched without regard to case),
// or as given when it does not exist.
std::filesystem::path resultFilePath(const std::filesystem::path& folder, std::string_view relative);

// Reads `relative` under `folder` (names matched without regard to case) into lines.  Raises
// ModelError "File not found: <path>" when it does not exist or cannot be read.
std::vector<std::string> readResultFile(const std::filesystem::path& folder, std::string_view relative);

// How many decimal places the value of a number's text needs: 0 for "1234", "1234.0" and "1.5E3",
// 1 for "1234.5" and "12345E-1", 3 for "80.005".  `number` is a number as common::parseReal takes it.
int DecimalPlaces(std::string_view number);

class TokenReader {
  public:
    // `lines` must outlive the reader; `fileName` names the file in error texts.
    TokenReader(const std::vector<std::string>& lines, std::string fileName)
        : lines_(lines), fileName_(std::move(fileName)) {}

    // True when only blanks are left.
    bool atEnd();
    // True when only blanks are left on the current line.
    bool lineEnded() const;
    // Raises "Unexpected end of line" (or "of file") when the current line holds no further token.
    void requireOnLine() const;
    // The next token as an integer or a real.  Raise ModelError naming the file and line when the
    // token is not a number or the file ends.
    int integer();
    double real();
    // The next token as it stands.
    std::string word();
    // Skips the rest of the current line (the next token is read from the next line).
    void skipLine();
    // The next whole line, as it stands; raises at the end of the file.
    const std::string& line();
    // The rest of the current line, as it stands, without moving on.
    std::string_view rest() const;
    // True once every line has been taken.
    bool pastLastLine() const { return row_ >= lines_.size(); }
    // The 1-based line that the next token comes from.
    int lineNumber() const { return static_cast<int>(row_) + 1; }

    // What is being read ("Record 2, zone 1 of 3, Zone Area"): every fault names it first.  Empty for
    // nothing.
    void setPlace(std::string place) { place_ = std::move(place); }

    // The further value on the current line after the tokens read from it (common::furtherValue):
    // nothing when the rest is blank or a remark.
    std::optional<std::string_view> furtherValue() const;

    // A fault at the current line: "<place>: <text> in <file>, line <n>".
    [[noreturn]] void fail(std::string_view text) const;
    // The same fault at 1-based line `line`.
    [[noreturn]] void failAt(int line, std::string_view text) const;

  private:
    std::string_view next();
    [[noreturn]] void failNumber(std::string_view token) const;

    const std::vector<std::string>& lines_;
    std::string fileName_;
    std::string place_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
};

} // namespace pelmora
