#include "modeller/results/star_rating.h"

#include "common/file_lookup.h"
#include "common/text_values.h"
#include "common/value_range.h"
#include "modeller/model/model_error.h"
#include "modeller/results/text_tokens.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

namespace pelmora {

namespace {

bool knownClimate(int climate) {
    return climate >= 1 && climate <= kMaxClimates;
}

using ClimateRows = common::FixedArray1<bool, 1, kMaxClimates>;

// The area correction of row `climate` of `k`, at `a` m2 as given.
template <class Table> double correctionPolynomial(const Table& k, int climate, double a) {
    std::array<double, kAreaCorrectionCoeffCount> row{};
    for (int i = 1; i <= kAreaCorrectionCoeffCount; ++i) row[static_cast<std::size_t>(i - 1)] = k(climate, i);
    return CorrectionPolynomial(row, a);
}

// How many blank-separated numbers `line` starts with.
std::size_t leadingNumbers(std::string_view line) {
    std::size_t numbers = 0;
    for (std::size_t at = 0;;) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return numbers;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        if (!common::parseReal(line.substr(at, end - at))) return numbers;
        ++numbers;
        at = end;
    }
}

// "1 value", "19 values".
std::string valuesText(int count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

// One climate number and its `count` values after it, on its line or running on over the lines after
// it; the rest of the line of the last value is a remark, but a further value there is refused.  A row
// that ran on to a line holding more than the rest of it lacks a value: that line begins a row of its
// own.  A climate's row given twice, or a row in which `checkRow` (table, climate) finds a fault, is
// refused naming the row's line and its climate.  The table and its rows change only when the whole
// file was read.
template <class Table, class Check>
void readClimateRows(Table& table, ClimateRows& rows, int count, const std::filesystem::path& rootDir,
                     std::string_view relative, Check checkRow) {
    const std::vector<std::string> lines = readResultFile(rootDir, relative);
    TokenReader reader(lines, resultFilePath(rootDir, relative).string());
    Table loaded{};
    ClimateRows present{};
    common::FixedArray1<int, 1, kMaxClimates> rowLine{};
    while (!reader.atEnd()) {
        const int line = reader.lineNumber();
        const int climate = reader.integer();
        if (!knownClimate(climate)) reader.failAt(line, "Climate number outside 1..99");
        const std::string row = "The row of climate " + std::to_string(climate);
        if (present(climate))
            reader.failAt(line, "Climate " + std::to_string(climate) +
                                    " is given a second row (its first is on line " +
                                    std::to_string(rowLine(climate)) + ")");
        int lastLine = line;    // the line of the value read last
        int onEarlierLines = 0; // the values read before that line
        for (int j = 1; j <= count; ++j) {
            if (reader.atEnd())
                reader.failAt(line, row + " holds " + valuesText(j - 1) + " where " + std::to_string(count) +
                                        " are needed: a value is missing before the file ends");
            if (reader.lineNumber() != lastLine) {
                onEarlierLines = j - 1;
                lastLine = reader.lineNumber();
            }
            loaded(climate, j) = reader.real();
        }
        if (const auto more = reader.furtherValue()) {
            const std::string further = "\"" + std::string(*more) + "\"";
            // A line the row ran on to that holds a whole row (a climate number and its values) is a
            // row of its own, and this one is short of it.
            if (lastLine != line && leadingNumbers(lines[static_cast<std::size_t>(lastLine - 1)]) ==
                                        static_cast<std::size_t>(count + 1))
                reader.failAt(line, row + " holds " + valuesText(onEarlierLines) + " where " +
                                        std::to_string(count) + " are needed: a value is missing (line " +
                                        std::to_string(lastLine) + ", a row of its own, goes on with " +
                                        further + " past the value that would complete it)");
            reader.failAt(line,
                          "A value too many: " + further + " follows the " + std::to_string(count) +
                              " values of climate " + std::to_string(climate) +
                              (lastLine == line ? std::string() : " on line " + std::to_string(lastLine)));
        }
        if (const std::string fault = checkRow(loaded, climate); !fault.empty()) reader.failAt(line, fault);
        present(climate) = true;
        rowLine(climate) = line;
        reader.skipLine();
    }
    table = loaded;
    rows = present;
}

// A house earns the stars of the highest limit its energy per square metre stays within: the limits
// must fall strictly, each star below the one before, and the last stay above 0, or a house would
// earn stars the band above it does not give (a limit raised in the middle of a row would rate a
// 1-star house at 10 stars).
template <class Table> std::string bandFault(const Table& bands, int climate) {
    const auto limit = [&](int j) {
        return common::numberText(kStarStep * j) + (j == 2 ? " star" : " stars") + ", " +
               common::numberText(bands(climate, j)) + " MJ/m2";
    };
    for (int j = 2; j <= kStarBandCount; ++j) {
        if (bands(climate, j) < bands(climate, j - 1)) continue;
        return "The limits of climate " + std::to_string(climate) + " do not fall: the limit of " + limit(j) +
               ", is not below that of " + limit(j - 1);
    }
    if (bands(climate, kStarBandCount) > 0.0) return {};
    return "The limit of " + limit(kStarBandCount) + ", of climate " + std::to_string(climate) +
           " is not above 0";
}

// The area adjustment is the reciprocal of the correction, so the correction must be a positive
// number wherever it is used: at every area of the fitted range (it is held at the range's ends).
template <class Table> std::string correctionFault(const Table& k, int climate) {
    for (double a = kAreaCorrectionSmallestArea; a <= kAreaCorrectionLargestArea; a += 1.0) {
        const double value = correctionPolynomial(k, climate, a);
        if (std::isfinite(value) && value > 0.0) continue;
        return "The area correction of climate " + std::to_string(climate) + " is " +
               common::numberText(value) + " at " + common::numberText(a) + " m2, not a positive number";
    }
    return {};
}

// The lines of a table of the program folder; none when it cannot be read.
std::vector<std::string> tableLines(const std::filesystem::path& rootDir, std::string_view relative) {
    const auto file = common::findCaseInsensitive(rootDir, relative);
    if (!file) return {};
    try {
        return common::readTextLines(*file);
    } catch (const std::exception&) {
        return {};
    }
}

// The blank-separated whole numbers of a line from its `first` (1-based) on, those of 1..99 only.
void addClimates(std::set<int>& climates, const std::string& line, int first) {
    std::istringstream tokens(line);
    std::string token;
    for (int position = 1; tokens >> token; ++position) {
        if (position < first) continue;
        const auto value = common::parseInteger(token);
        if (value && knownClimate(static_cast<int>(*value))) climates.insert(static_cast<int>(*value));
    }
}

// "1, 4-7, 12": the climates in increasing order with runs joined.
std::string climateList(const std::vector<int>& climates) {
    std::string text;
    for (std::size_t i = 0; i < climates.size();) {
        std::size_t last = i;
        while (last + 1 < climates.size() && climates[last + 1] == climates[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(climates[i]);
        if (last > i) text += "-" + std::to_string(climates[last]);
        i = last + 1;
    }
    return text;
}

void checkRows(const ClimateRows& rows, std::string_view file, std::string_view table,
               const std::filesystem::path& rootDir) {
    bool any = false;
    for (int c = 1; c <= kMaxClimates; ++c) any = any || rows(c);
    std::vector<int> missing;
    for (const int c : LocationTableClimates(rootDir))
        if (!rows(c)) missing.push_back(c);
    const std::string path = (rootDir / std::filesystem::path(file)).string();
    if (!missing.empty()) {
        throw ModelError("The " + std::string(table) + " " + path + " has no row for climate" +
                         (missing.size() > 1 ? "s " : " ") + climateList(missing) +
                         ", which the location tables name: a house in " +
                         (missing.size() > 1 ? "these climates" : "this climate") + " cannot be rated.");
    }
    if (!any)
        throw ModelError("The " + std::string(table) + " " + path +
                         " holds no climate: no house can be rated.");
}

} // namespace

void ReadStarBands(RatingTables& tables, const std::filesystem::path& rootDir) {
    readClimateRows(tables.StarBands, tables.StarBandRow, kStarBandCount, rootDir, kStarBandFile,
                    [](const auto& bands, int climate) { return bandFault(bands, climate); });
}

void ReadAreaCorrection(RatingTables& tables, const std::filesystem::path& rootDir) {
    readClimateRows(tables.AreaCorrectionCoeffs, tables.AreaCorrectionRow, kAreaCorrectionCoeffCount, rootDir,
                    kAreaCorrectionFile,
                    [](const auto& k, int climate) { return correctionFault(k, climate); });
}

std::vector<int> LocationTableClimates(const std::filesystem::path& rootDir) {
    std::set<int> climates;
    // A zone line: its number first.  A postcode line: postcode, longitude, latitude, then its zones.
    for (const std::string& line : tableLines(rootDir, kClimateZoneTable)) {
        std::istringstream tokens(line);
        std::string first;
        if (tokens >> first) addClimates(climates, first, 1);
    }
    for (const std::string& line : tableLines(rootDir, kClimatePostcodeTable)) addClimates(climates, line, 4);
    return {climates.begin(), climates.end()};
}

void CheckStarBandRows(const RatingTables& tables, const std::filesystem::path& rootDir) {
    checkRows(tables.StarBandRow, kStarBandFile, "star band table", rootDir);
}

void CheckAreaCorrectionRows(const RatingTables& tables, const std::filesystem::path& rootDir) {
    checkRows(tables.AreaCorrectionRow, kAreaCorrectionFile, "area correction table", rootDir);
}

std::string RatingTableGap(const RatingTables& tables, int climate, int climateZone) {
    const auto gap = [](std::string_view table, std::string_view file, int c) {
        return "The " + std::string(table) + " " + std::string(file) + " has no row for climate " +
               std::to_string(c) + ", so the house cannot be rated.";
    };
    if (!knownClimate(climate) || !tables.StarBandRow(climate))
        return gap("star band table", kStarBandFile, climate);
    if (!knownClimate(climateZone) || !tables.AreaCorrectionRow(climateZone))
        return gap("area correction table", kAreaCorrectionFile, climateZone);
    return {};
}

double StarRating(const RatingTables& tables, int climate, double area, double energy) {
    if (energy == 0.0 || area == 0.0) return kNoRating;
    const double x = energy / area; // MJ/m2
    if (!knownClimate(climate) || !tables.StarBandRow(climate)) return kNoRating;
    for (int j = kStarBandCount; j >= 1; --j)
        if (x <= tables.StarBands(climate, j)) return kStarStep * j;
    return 0.0;
}

double CorrectionPolynomial(const std::array<double, kAreaCorrectionCoeffCount>& k, double a) {
    return k[0] * std::pow(a, 5) + 1.0 + k[1] * std::pow(a, 4) + k[2] * std::pow(a, 3) + k[3] * a * a +
           k[4] * a + k[5];
}

double AreaCorrection(const RatingTables& tables, int climate, double area) {
    if (!knownClimate(climate)) return 1.0;
    const double a = std::clamp(area, kAreaCorrectionSmallestArea, kAreaCorrectionLargestArea); // m2
    return correctionPolynomial(tables.AreaCorrectionCoeffs, climate, a);
}

double AreaAdjustment(const RatingTables& tables, int climate, double area) {
    if (area == 0.0 || climate == 0) return 1.0;
    const double correction = AreaCorrection(tables, climate, area);
    if (!std::isfinite(correction) || correction <= 0.0) return 1.0;
    return 1.0 / correction;
}

} // namespace pelmora
