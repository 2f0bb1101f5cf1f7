#include "modeller/results/rating_history.h"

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

// The value at the start of a value line, within its bound; the caption after it is skipped.
double realLine(TokenReader& in, Bound bound) {
    in.requireOnLine();
    const double value = in.real();
    if (const std::string fault = boundFault(bound, value); !fault.empty()) in.fail(fault);
    in.skipLine();
    return value;
}

int integerLine(TokenReader& in, Bound bound) {
    in.requireOnLine();
    const int value = in.integer();
    if (const std::string fault = boundFault(bound, value); !fault.empty()) in.fail(fault);
    in.skipLine();
    return value;
}

// The heading, twelve month lines (the month number is not read) and the empty line.
template <class Store> void readMonths(TokenReader& in, Store store) {
    in.line();
    for (int m = 1; m <= kMonths; ++m) {
        std::array<double, 3> values{};
        for (double& v : values) {
            in.requireOnLine();
            v = in.real();
            if (const std::string fault = boundFault(Bound::Energy, v); !fault.empty()) in.fail(fault);
        }
        store(m, values[0], values[1], values[2]);
        in.skipLine();
    }
    in.line();
}

void readZone(TokenReader& in, StarType& r, int z) {
    r.ZoneName(z) = in.line();
    r.ZoneArea(z) = realLine(in, kZoneLines[0].bound);
    r.ZoneColour(z) = integerLine(in, kZoneLines[1].bound);
    r.ZoneHeat(z) = realLine(in, kZoneLines[2].bound);
    r.ZoneCoolS(z) = realLine(in, kZoneLines[3].bound);
    r.ZoneCoolL(z) = realLine(in, kZoneLines[4].bound);
    r.ZoneTotal(z) = realLine(in, kZoneLines[5].bound);
    r.ZoneStars(z) = realLine(in, kZoneLines[6].bound);
    // Any text but these two leaves the flag as it was.
    const std::string& conditioned = in.line();
    if (conditioned == common::formatBoolean(true)) r.ZoneConditioned(z) = true;
    if (conditioned == common::formatBoolean(false)) r.ZoneConditioned(z) = false;
    readMonths(in, [&](int m, double coolL, double coolS, double heat) {
        r.ZoneMonthCoolL(z, m) = coolL;
        r.ZoneMonthCoolS(z, m) = coolS;
        r.ZoneMonthHeat(z, m) = heat;
    });
}

// The digest on the line that ends a record, or nothing when the line is empty.
std::string ratingInputsLine(TokenReader& in) {
    if (in.lineEnded()) {
        in.line();
        return {};
    }
    const std::string digest = in.word();
    const bool hex = digest.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (digest.size() != kRatingInputsDigits || !hex)
        in.fail("The line that ends a record holds other than the digest of its rating inputs");
    in.skipLine();
    return digest;
}

void readRecord(TokenReader& in, StarType& r) {
    r.Name = in.line();
    r.Zones = integerLine(in, kRecordLines[0].bound);
    r.Climate = integerLine(in, kRecordLines[1].bound);
    r.Heat = realLine(in, kRecordLines[2].bound);
    r.CoolS = realLine(in, kRecordLines[3].bound);
    r.CoolL = realLine(in, kRecordLines[4].bound);
    r.Total = realLine(in, kRecordLines[5].bound);
    r.Area = realLine(in, kRecordLines[6].bound);
    r.Stars = realLine(in, kRecordLines[7].bound);
    r.AreaAdjust = realLine(in, kRecordLines[8].bound);
    readMonths(in, [&](int m, double coolL, double coolS, double heat) {
        r.MonthCoolL(m) = coolL;
        r.MonthCoolS(m) = coolS;
        r.MonthHeat(m) = heat;
    });
    for (int z = 1; z <= r.Zones; ++z) readZone(in, r, z);
    r.RatingInputs = ratingInputsLine(in);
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
        readRecord(in, *kept);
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
    TokenReader in(lines, (rootDir / std::string(kPastRatingsFile)).string());
    auto loaded = std::make_unique<SimulationHistory>(history);
    const int count = integerLine(in, Bound::Any);
    if (count < 0 || count > kMaxSimulationRecords) in.fail("Record count outside 0..9");
    for (int k = 1; k <= count; ++k) readRecord(in, loaded->SimulationRecords(k));
    loaded->SimulationRecordCount = count;
    history = std::move(*loaded);
}

} // namespace pelmora
