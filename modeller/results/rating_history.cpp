#include "modeller/results/rating_history.h"

#include "common/control_characters.h"
#include "common/file_lookup.h"
#include "common/fixed_width.h"
#include "common/rounding.h"
#include "common/text_values.h"
#include "common/value_range.h"
#include "modeller/model/model_error.h"
#include "modeller/results/star_rating.h"
#include "modeller/results/text_tokens.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace pelmora {

namespace {

// What a value of the file may be: the same for the writer, which keeps no other, and the reader,
// which takes any other for damage.
enum class Bound { Any, Zones, Climate, Energy, TotalEnergy, HouseArea, ZoneArea, Stars, AreaAdjust };

// One value line: the value rounded to `decimals` and right-aligned in `width` (with no decimal
// point when `decimals` is 0), then the caption.  A value wider than its field is written whole.
constexpr int kInteger = -1; // a whole number of the record (a count, a climate, a colour, a month)
struct ValueLine {
    int width;
    int decimals;
    std::string_view caption;
    Bound bound;
};

// Lines 2..10 of a record, in order.
constexpr std::array<ValueLine, 9> kRecordLines{{
    {15, kInteger, " Zones", Bound::Zones},
    {15, kInteger, " Climate Number", Bound::Climate},
    {15, 0, " House Heating, MJ", Bound::Energy},
    {15, 0, " House Cooling Sensible, MJ", Bound::Energy},
    {15, 0, " House Cooling Latent, MJ", Bound::Energy},
    {15, 0, " House Energy Total, MJ", Bound::TotalEnergy},
    {15, 2, " House Total Area", Bound::HouseArea},
    {15, 1, " House Star Rating", Bound::Stars},
    {4, 2, " Area Adjustment", Bound::AreaAdjust},
}};

// Lines 2..8 of a zone, in order.
constexpr std::array<ValueLine, 7> kZoneLines{{
    {15, 2, " Zone Area  ", Bound::ZoneArea},
    {15, kInteger, " Drawing Colour", Bound::Any},
    {15, 0, " Zone Heating, MJ", Bound::Energy},
    {15, 0, " Zone Cooling Sensible, MJ", Bound::Energy},
    {15, 0, " Zone Cooling Latent, MJ", Bound::Energy},
    {15, 0, " Zone Energy Total, MJ", Bound::TotalEnergy},
    {15, 1, " Zone Star Rating", Bound::Stars},
}};

std::string rangeFault(const common::ValueRange& range, double value, std::string_view unit) {
    if (range.contains(value)) return {};
    return range.refusal(value) + std::string(unit);
}

// Empty when `value` lies within `bound`; otherwise what is wrong with it.
std::string boundFault(Bound bound, double value) {
    namespace rr = record_range;
    switch (bound) {
    case Bound::Any:
        return {};
    case Bound::Zones:
        if (value >= 0 && value <= kMaxZones) return {};
        return "Zone count outside 0..100";
    case Bound::Climate:
        return rangeFault(rr::kClimate, value, "");
    case Bound::Energy:
        return rangeFault(rr::kEnergy, value, " MJ");
    case Bound::TotalEnergy:
        return rangeFault(rr::kTotalEnergy, value, " MJ");
    case Bound::HouseArea:
        return rangeFault(rr::kHouseArea, value, " m2");
    case Bound::ZoneArea:
        return rangeFault(rr::kZoneArea, value, " m2");
    case Bound::Stars:
        if (OnRatingScale(value)) return {};
        return "the star rating " + common::numberText(value) +
               " lies off the rating scale (0 to 10 in half stars, or 11 for no rating)";
    case Bound::AreaAdjust:
        return rangeFault(rr::kAreaAdjust, value, "");
    }
    return {};
}

constexpr std::string_view kMonthHeading = " CoolL     CoolS      Heat       Month";
// A month line: latent cooling, sensible cooling and heating (MJ) and the month number.
constexpr int kMonthValueWidth = 8;
constexpr int kMonthValueDecimals = 1;
constexpr std::string_view kMonthValueGap = "  ";
constexpr std::string_view kMonthNumberGap = "        ";
constexpr int kMonthNumberWidth = 2;
constexpr int kZoneNameWidth = 15;
// The line that ends a record holds the digest of the rating inputs the run was made from, then this
// caption; it is empty for a run whose rating inputs are not known, as in files written before.
constexpr std::string_view kRatingInputsCaption = " Rating Inputs";

// A value whole, rounded to `decimals` (halves to even) in fixed notation, without a decimal point
// when `decimals` is 0: "-3150", "12.50".  A value that rounds to zero has no minus sign.
std::string fixedText(double value, int decimals) {
    char buffer[400]; // room for any finite double in fixed notation
    if (decimals == kInteger) {
        std::snprintf(buffer, sizeof buffer, "%lld", common::roundHalfEvenToInt(value));
    } else {
        // printf rounds the exact binary value, ties to even.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    }
    std::string_view text(buffer);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
    return std::string(text);
}

// Writes the value right-aligned in its field, or whole when it is wider.  A value outside its bound
// could not be read back, and the rewritten file would lose every kept rating: it stops the writing
// of the whole file, naming the record and the value.
void appendWhole(std::string& out, double value, int width, int decimals, Bound bound, const StarType& r,
                 std::string_view what) {
    if (const std::string fault = boundFault(bound, value); !fault.empty()) {
        while (!what.empty() && what.back() == ' ') what.remove_suffix(1);
        throw ModelError("The rating of \"" + r.Name + "\" cannot be kept in " +
                         std::string(kPastRatingsFile) + ": its" + std::string(what) + ": " + fault);
    }
    const std::string text = fixedText(value, decimals);
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
}

std::string valueLine(double value, const ValueLine& format, const StarType& r) {
    std::string text;
    appendWhole(text, value, format.width, format.decimals, format.bound, r, format.caption);
    text += format.caption;
    return text;
}

std::string monthLine(double coolL, double coolS, double heat, int month, const StarType& r) {
    const std::string what = " energy of month " + std::to_string(month);
    std::string text;
    appendWhole(text, coolL, kMonthValueWidth, kMonthValueDecimals, Bound::Energy, r, what);
    text += kMonthValueGap;
    appendWhole(text, coolS, kMonthValueWidth, kMonthValueDecimals, Bound::Energy, r, what);
    text += kMonthValueGap;
    appendWhole(text, heat, kMonthValueWidth, kMonthValueDecimals, Bound::Energy, r, what);
    text += kMonthNumberGap;
    appendWhole(text, month, kMonthNumberWidth, kInteger, Bound::Any, r, what);
    return text;
}

// A name line as it stands; a line break inside it would split the file, so each becomes a blank.
std::string nameLine(std::string name) {
    for (char& c : name)
        if (c == '\r' || c == '\n') c = ' ';
    return name;
}

void writeZone(common::TextFileWriter& out, StarType& r, int z) {
    std::string name;
    if (!fw::appendText(name, r.ZoneName(z), kZoneNameWidth, fw::Overflow::Refuse, fw::Align::Right))
        name = r.ZoneName(z);
    out.line(nameLine(name));
    r.ZoneTotal(z) = r.ZoneHeat(z) + r.ZoneCoolS(z) + r.ZoneCoolL(z);
    const std::array<double, kZoneLines.size()> values{r.ZoneArea(z),  static_cast<double>(r.ZoneColour(z)),
                                                       r.ZoneHeat(z),  r.ZoneCoolS(z),
                                                       r.ZoneCoolL(z), r.ZoneTotal(z),
                                                       r.ZoneStars(z)};
    for (std::size_t i = 0; i < values.size(); ++i) out.line(valueLine(values[i], kZoneLines[i], r));
    out.boolean(r.ZoneConditioned(z));
    out.line(kMonthHeading);
    for (int m = 1; m <= kMonths; ++m)
        out.line(monthLine(r.ZoneMonthCoolL(z, m), r.ZoneMonthCoolS(z, m), r.ZoneMonthHeat(z, m), m, r));
    out.line("");
}

void writeRecord(common::TextFileWriter& out, StarType& r) {
    out.line(nameLine(r.Name));
    r.Total = r.Heat + r.CoolS + r.CoolL;
    const std::array<double, kRecordLines.size()> values{static_cast<double>(r.Zones),
                                                         static_cast<double>(r.Climate),
                                                         r.Heat,
                                                         r.CoolS,
                                                         r.CoolL,
                                                         r.Total,
                                                         r.Area,
                                                         r.Stars,
                                                         r.AreaAdjust};
    for (std::size_t i = 0; i < values.size(); ++i) out.line(valueLine(values[i], kRecordLines[i], r));
    out.line(kMonthHeading);
    for (int m = 1; m <= kMonths; ++m)
        out.line(monthLine(r.MonthCoolL(m), r.MonthCoolS(m), r.MonthHeat(m), m, r));
    out.line("");
    for (int z = 1; z <= r.Zones; ++z) writeZone(out, r, z);
    out.line(r.RatingInputs.empty() ? std::string() : r.RatingInputs + std::string(kRatingInputsCaption));
}

common::TextFileWriter pastRatingsWriter(SimulationHistory& history) {
    common::TextFileWriter out;
    out.integer(history.SimulationRecordCount);
    for (int k = 1; k <= history.SimulationRecordCount; ++k) writeRecord(out, history.SimulationRecords(k));
    return out;
}

// The reader holds what the file states and nothing else: every line is read as its place in the
// file gives it, and a line that holds less or more (a value finer than its field keeps, a value or
// text after the last value, a caption or heading of another line, a count that disagrees with what
// follows it) is refused naming the place, the file and the line.  A history read otherwise would be
// written back without what it did not hold.

std::string trimmedRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

bool isBlank(std::string_view text) {
    return common::isBlankText(text);
}

// A text of the file as a message quotes it.
std::string inQuotes(std::string_view text) {
    return "\"" + common::printableExcerpt(text) + "\"";
}

// A caption as a message names its line: "House Heating, MJ".
std::string captionName(std::string_view caption) {
    const std::size_t first = caption.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : trimmedRight(caption.substr(first));
}

// The number at the current place of the line: a whole number for kInteger, else a real with at most
// `decimals` places, within `bound`.  `token` is its text as the file holds it.
double numberAt(TokenReader& in, int decimals, Bound bound, std::string& token) {
    in.requireOnLine();
    token = in.word();
    double value = 0.0;
    if (decimals == kInteger) {
        const auto whole = common::parseInteger(token);
        if (!whole || *whole < INT32_MIN || *whole > INT32_MAX)
            in.fail(std::string(kInvalidNumericFormat) + " " + inQuotes(token));
        value = static_cast<double>(*whole);
    } else {
        const auto real = common::parseReal(token);
        if (!real) in.fail(std::string(kInvalidNumericFormat) + " " + inQuotes(token));
        value = *real;
    }
    if (const std::string fault = boundFault(bound, value); !fault.empty()) in.fail(fault);
    if (decimals == kInteger) return value;
    // A figure finer than its field would be rounded by the next rewrite: a kept rating would move.
    if (const int places = DecimalPlaces(token); places > decimals) {
        if (decimals == 0) in.fail(token + " is not a whole number (the line keeps whole numbers)");
        in.fail(token + " has " + std::to_string(places) + " decimals (the line keeps " +
                std::to_string(decimals) + ")");
    }
    return value;
}

// A value line of `place`: the value, then its caption and nothing else.
double valueLine(TokenReader& in, const std::string& place, const ValueLine& format) {
    in.setPlace(place + ", " + captionName(format.caption));
    std::string token;
    const double value = numberAt(in, format.decimals, format.bound, token);
    if (trimmedRight(in.rest()) != trimmedRight(format.caption))
        in.fail(inQuotes(trimmedRight(format.caption)) + " was expected after " + token + ", not " +
                inQuotes(trimmedRight(in.rest())));
    in.skipLine();
    return value;
}

// A line of text that the file holds at this place, such as a heading.
void fixedLine(TokenReader& in, const std::string& place, std::string_view what, std::string_view text) {
    in.setPlace(place);
    if (in.pastLastLine()) in.fail(kUnexpectedEnd);
    if (trimmedRight(in.rest()) != trimmedRight(text))
        in.fail(std::string(what) + " " + inQuotes(trimmedRight(text)) + " was expected, not " +
                inQuotes(trimmedRight(in.rest())));
    in.skipLine();
}

void emptyLine(TokenReader& in, const std::string& place) {
    in.setPlace(place);
    if (in.pastLastLine()) in.fail(kUnexpectedEnd);
    if (!isBlank(in.rest())) in.fail("an empty line was expected, not " + inQuotes(in.rest()));
    in.skipLine();
}

// The heading, twelve month lines (latent cooling, sensible cooling, heating and the month's number,
// nothing else) and the empty line.
template <class Store> void readMonths(TokenReader& in, const std::string& place, Store store) {
    fixedLine(in, place, "the heading", kMonthHeading);
    static constexpr std::array<std::string_view, 3> kColumns{"latent cooling", "sensible cooling",
                                                              "heating"};
    for (int m = 1; m <= kMonths; ++m) {
        std::array<double, 3> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            in.setPlace(place + ", " + std::string(kColumns[i]) + " of month " + std::to_string(m));
            std::string token;
            values[i] = numberAt(in, kMonthValueDecimals, Bound::Energy, token);
        }
        in.setPlace(place + ", month line " + std::to_string(m));
        std::string token;
        const int month = static_cast<int>(numberAt(in, kInteger, Bound::Any, token));
        if (month != m)
            in.fail("the month number is " + token + ", where month " + std::to_string(m) + " stands");
        if (!isBlank(in.rest())) in.fail(inQuotes(in.rest()) + " follows the month number");
        in.skipLine();
        store(m, values[0], values[1], values[2]);
    }
    emptyLine(in, place);
}

void readZone(TokenReader& in, StarType& r, const std::string& record, int z) {
    const std::string place = record + ", zone " + std::to_string(z) + " of " + std::to_string(r.Zones);
    in.setPlace(place + ", name");
    r.ZoneName(z) = in.line();
    r.ZoneArea(z) = valueLine(in, place, kZoneLines[0]);
    r.ZoneColour(z) = static_cast<std::int32_t>(valueLine(in, place, kZoneLines[1]));
    r.ZoneHeat(z) = valueLine(in, place, kZoneLines[2]);
    r.ZoneCoolS(z) = valueLine(in, place, kZoneLines[3]);
    r.ZoneCoolL(z) = valueLine(in, place, kZoneLines[4]);
    r.ZoneTotal(z) = valueLine(in, place, kZoneLines[5]);
    r.ZoneStars(z) = valueLine(in, place, kZoneLines[6]);
    // Any text but these two leaves the flag as it was.
    in.setPlace(place + ", conditioned");
    const std::string& conditioned = in.line();
    if (conditioned == common::formatBoolean(true)) r.ZoneConditioned(z) = true;
    if (conditioned == common::formatBoolean(false)) r.ZoneConditioned(z) = false;
    readMonths(in, place, [&](int m, double coolL, double coolS, double heat) {
        r.ZoneMonthCoolL(z, m) = coolL;
        r.ZoneMonthCoolS(z, m) = coolS;
        r.ZoneMonthHeat(z, m) = heat;
    });
}

// The digest on the line that ends a record, or nothing when the line is empty.
std::string ratingInputsLine(TokenReader& in, const std::string& place) {
    in.setPlace(place);
    if (in.lineEnded()) {
        in.line();
        return {};
    }
    const std::string digest = in.word();
    const bool hex = digest.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (digest.size() != kRatingInputsDigits || !hex)
        in.fail("The line that ends a record holds other than the digest of its rating inputs");
    if (trimmedRight(in.rest()) != kRatingInputsCaption)
        in.fail(inQuotes(kRatingInputsCaption) + " was expected after the digest " + digest + ", not " +
                inQuotes(trimmedRight(in.rest())));
    in.skipLine();
    return digest;
}

// Record `k` of the file.
void readRecord(TokenReader& in, StarType& r, int k) {
    const std::string place = "Record " + std::to_string(k);
    in.setPlace(place + ", name");
    r.Name = in.line();
    r.Zones = static_cast<int>(valueLine(in, place, kRecordLines[0]));
    r.Climate = static_cast<int>(valueLine(in, place, kRecordLines[1]));
    r.Heat = valueLine(in, place, kRecordLines[2]);
    r.CoolS = valueLine(in, place, kRecordLines[3]);
    r.CoolL = valueLine(in, place, kRecordLines[4]);
    r.Total = valueLine(in, place, kRecordLines[5]);
    r.Area = valueLine(in, place, kRecordLines[6]);
    r.Stars = valueLine(in, place, kRecordLines[7]);
    r.AreaAdjust = valueLine(in, place, kRecordLines[8]);
    readMonths(in, place, [&](int m, double coolL, double coolS, double heat) {
        r.MonthCoolL(m) = coolL;
        r.MonthCoolS(m) = coolS;
        r.MonthHeat(m) = heat;
    });
    for (int z = 1; z <= r.Zones; ++z) readZone(in, r, place, z);
    r.RatingInputs = ratingInputsLine(in, place);
}

std::string recordsText(int count) {
    return std::to_string(count) + (count == 1 ? " record" : " records");
}

} // namespace

std::string KeepingFault(const StarType& record) {
    // The record as the writer would write it, totals and all.
    auto copy = std::make_unique<StarType>(record);
    common::TextFileWriter out;
    try {
        writeRecord(out, *copy);
    } catch (const ModelError& error) {
        return error.what();
    }
    return {};
}

std::unique_ptr<StarType> KeptRecord(const StarType& record) {
    auto kept = std::make_unique<StarType>(record);
    common::TextFileWriter out;
    try {
        writeRecord(out, *kept);
    } catch (const ModelError&) {
        return std::make_unique<StarType>(record);
    }
    const std::vector<std::string> lines = common::splitLines(out.text());
    TokenReader in(lines, std::string(kPastRatingsFile));
    try {
        readRecord(in, *kept, 1);
    } catch (const ModelError&) {
        return std::make_unique<StarType>(record);
    }
    // The file's total lines hold the sums of the energies of the record written: exact right after a
    // run, whole MJ once the history has been read again (1501 of 1000.4 + 500.4 + 0.4 MJ, then 1500
    // of 1000 + 500 + 0).  The totals shown are always the sums of the kept energies.
    StarType& r = *kept;
    r.Total = r.Heat + r.CoolS + r.CoolL;
    for (int z = 1; z <= r.Zones; ++z) r.ZoneTotal(z) = r.ZoneHeat(z) + r.ZoneCoolS(z) + r.ZoneCoolL(z);
    return kept;
}

std::string pastRatingsText(SimulationHistory& history) {
    return pastRatingsWriter(history).text();
}

void WritePastRatings(SimulationHistory& history, const std::filesystem::path& rootDir) {
    const common::TextFileWriter out = pastRatingsWriter(history);
    try {
        out.save(common::resolveForWriting(rootDir, kPastRatingsFile));
    } catch (const std::exception& error) {
        throw ModelError(error.what());
    }
}

void ReadPastRatings(SimulationHistory& history, const std::filesystem::path& rootDir) {
    const std::vector<std::string> lines = readResultFile(rootDir, kPastRatingsFile);
    // The file is named as it is spelt on disk.
    TokenReader in(lines, resultFilePath(rootDir, kPastRatingsFile).string());
    auto loaded = std::make_unique<SimulationHistory>(history);
    // Line 1: the record count alone.
    if (in.pastLastLine()) in.fail(kUnexpectedEnd);
    const std::string countLine = trimmedRight(in.rest());
    std::string token;
    const int count = static_cast<int>(numberAt(in, kInteger, Bound::Any, token));
    if (!isBlank(in.rest())) in.fail("Line 1 holds " + inQuotes(countLine) + ", not a record count alone");
    if (count < 0 || count > kMaxSimulationRecords) in.fail("Record count outside 0..9");
    in.skipLine();
    for (int k = 1; k <= count; ++k) {
        if (in.atEnd()) {
            in.setPlace("");
            in.fail("Line 1 gives " + recordsText(count) + ", but the file ends " +
                    (k == 1 ? std::string("without one") : "after record " + std::to_string(k - 1)));
        }
        readRecord(in, loaded->SimulationRecords(k), k);
    }
    // Whatever follows the last record is a record or a zone that the counts leave out.
    in.setPlace("");
    if (!in.atEnd()) {
        in.fail(count == 0 ? std::string("The file goes on after line 1, which gives no record")
                           : "The file goes on after record " + std::to_string(count) + ", the last of the " +
                                 std::to_string(count) + " that line 1 gives");
    }
    loaded->SimulationRecordCount = count;
    history = std::move(*loaded);
}

} // namespace pelmora
