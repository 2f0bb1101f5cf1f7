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

// One climate number and its `count` values after it, then the rest of the line skipped (a remark),
// unless it goes on with a further value, which would be dropped unread; a later row of a climate
// overwrites an earlier one.  `checkRow` (table, climate) returns the fault of a row
// just read, or nothing.  The table and its rows change only when the whole file was read.
template <class Table, class Check>
void readClimateRows(Table& table, ClimateRows& rows, int count, const std::filesystem::path& rootDir,
                     std::string_view relative, Check checkRow) {
    const std::vector<std::string> lines = readResultFile(rootDir, relative);
    TokenReader reader(lines, (rootDir / std::filesystem::path(relative)).string());
    Table loaded{};
    ClimateRows present{};
    while (!reader.atEnd()) {
        const int climate = reader.integer();
        if (!knownClimate(climate)) reader.fail("Climate number outside 1..99");
        for (int j = 1; j <= count; ++j) loaded(climate, j) = reader.real();
        std::string_view more = reader.rest();
        more.remove_prefix(std::min(more.size(), more.find_first_not_of(" \t\r")));
        more = more.substr(0, std::min(more.size(), more.find_first_of(" \t\r")));
        if (common::parseReal(more))
            reader.fail("\"" + std::string(more) + "\" follows the " + std::to_string(count) +
                        " values of climate " + std::to_string(climate));
        if (const std::string fault = checkRow(loaded, climate); !fault.empty()) reader.fail(fault);
        present(climate) = true;
        reader.skipLine();
    }
    table = loaded;
    rows = present;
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
                    [](const auto&, int) { return std::string(); });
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
