#include "common/climate_record.h"

#include "common/fixed_width.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace common {

namespace {

const fw::Format kRecordFormat = fw::parseFormat(kClimateRecordLayout);

constexpr std::size_t kRecordValues = 10;

// Reads the numeric fields of `line` under `format` into `values`, in order.  Returns 0, or the first
// column of an illegal field.
template <std::size_t N>
int readNumbers(std::string_view line, const fw::Format& format, std::array<double, N>& values) {
    fw::FieldCursor cursor(line);
    std::size_t next = 0;
    for (const fw::Descriptor& d : format) {
        if (d.edit == fw::Edit::X) {
            cursor.skip(d.width);
            continue;
        }
        assert(next < N);
        const int column = cursor.column();
        if (d.edit == fw::Edit::I) {
            long long value = 0;
            if (!cursor.readInt(d.width, value)) return column;
            values[next++] = static_cast<double>(value);
            continue;
        }
        if (!cursor.readReal(d.width, d.decimals, values[next++])) return column;
    }
    return 0;
}

// What each field of the layout is called in a message, in the layout's order.
constexpr std::array<std::string_view, kRecordValues> kFieldNames{"month",
                                                                  "day",
                                                                  "hour",
                                                                  "dry bulb",
                                                                  "moisture",
                                                                  "wind speed",
                                                                  "wind direction code",
                                                                  "cloud cover",
                                                                  "diffuse irradiance",
                                                                  "direct irradiance"};

// The columns of a field: its first (1-based) and its width.
struct FieldColumns {
    int first = 0, width = 0;
};

// The columns of every field of the layout, in its order.
const std::array<FieldColumns, kRecordValues> kFieldColumns = [] {
    std::array<FieldColumns, kRecordValues> fields{};
    std::size_t next = 0;
    int column = 1;
    for (const fw::Descriptor& d : kRecordFormat) {
        if (d.edit != fw::Edit::X) fields[next++] = {column, d.width};
        column += d.width;
    }
    assert(next == kRecordValues);
    return fields;
}();

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view fieldText(std::string_view line, const FieldColumns& field) {
    return line.substr(static_cast<std::size_t>(field.first - 1), static_cast<std::size_t>(field.width));
}

bool fieldBlank(std::string_view line, const FieldColumns& field) {
    return isBlank(fieldText(line, field));
}

// A field without a digit is no reading: blanks, or a sign, a point or an exponent letter standing for
// a gap.  Read as zero it would be a calm, a cloudless night or a dark sky (a July without its
// irradiance nearly doubles a house's heating, a dry bulb of "-" in every hour 45 times), never the
// weather of the hour.
bool fieldWithoutDigit(std::string_view line, const FieldColumns& field) {
    return fieldText(line, field).find_first_of("0123456789") == std::string_view::npos;
}

std::string columnsText(const FieldColumns& field) {
    if (field.width == 1) return "(column " + std::to_string(field.first) + ")";
    return "(columns " + std::to_string(field.first) + "-" + std::to_string(field.first + field.width - 1) +
           ")";
}

} // namespace

int readClimateRecord(std::string_view line, ClimateRecordFields& record) {
    // A record cut short would read its missing fields as zeros: no weather, but a rating all the same.
    if (line.size() < kClimateRecordWidth) return static_cast<int>(line.size()) + 1;
    std::array<double, kRecordValues> v{};
    // A field without a digit is reported as no reading, whatever else the record holds after it.
    for (const FieldColumns& field : kFieldColumns)
        if (fieldWithoutDigit(line, field)) {
            if (const int column = readNumbers(line, kRecordFormat, v); column != 0 && column < field.first)
                return column;
            return field.first;
        }
    if (const int column = readNumbers(line, kRecordFormat, v); column != 0) return column;
    record.month = static_cast<int>(v[0]);
    record.day = static_cast<int>(v[1]);
    record.hour = static_cast<int>(v[2]);
    record.dryBulb = v[3];
    record.moisture = v[4];
    record.windSpeed = v[5];
    record.windCode = v[6];
    record.cloud = static_cast<int>(v[7]);
    record.diffuse = v[8];
    record.direct = v[9];
    return 0;
}

bool climateReadingMissing(std::string_view line, int column) {
    if (line.size() < kClimateRecordWidth) return true;
    for (const FieldColumns& field : kFieldColumns)
        if (column == field.first && fieldWithoutDigit(line, field)) return true;
    return false;
}

std::string climateRecordFaultText(std::string_view line, int column) {
    if (isBlank(line)) return "a blank line";
    if (static_cast<std::size_t>(column) == line.size() + 1)
        return "the record ends after column " + std::to_string(line.size()) + "; its fields run to column " +
               std::to_string(kClimateRecordWidth);
    if (!climateReadingMissing(line, column))
        return "illegal data in field, column " + std::to_string(column);
    // Every field of the record without a digit, so that one message shows how much of it is missing;
    // "blank" when they all are.
    std::vector<std::string> missing;
    bool allBlank = true;
    for (std::size_t i = 0; i < kRecordValues; ++i) {
        if (!fieldWithoutDigit(line, kFieldColumns[i])) continue;
        missing.push_back("the " + std::string(kFieldNames[i]) + " " + columnsText(kFieldColumns[i]));
        allBlank = allBlank && fieldBlank(line, kFieldColumns[i]);
    }
    std::string text = missing.front();
    for (std::size_t i = 1; i < missing.size(); ++i)
        text += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    const bool one = missing.size() == 1;
    if (allBlank) return text + (one ? " is" : " are") + " blank: no reading";
    return text + (one ? " holds" : " hold") + " no digit: no reading";
}

int daysInMonth(int month) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

bool calendarHour(int month, int day, int hour) {
    return day >= 1 && day <= daysInMonth(month) && hour >= 0 && hour <= 23;
}

namespace {

constexpr double kHighestIrradiance = 1420.0; // W/m², the extraterrestrial irradiance at perihelion

struct ClimateFieldRange {
    ClimateField field;
    std::string_view name;    // as a message names it
    std::string_view columns; // of the record
    double lowest, highest;   // in the field's unit
    std::string_view unit;
};

// The range of every measured field, in record order.
//   dry bulb -70 to 60 °C: below the coldest and above the hottest air ever measured where people live;
//   moisture 0 to 50 g/kg: saturated air at 40 °C holds 49 g/kg;
//   wind speed 0 to 60 m/s: above any hourly mean wind but a tornado's;
//   wind direction code 0 (calm) to 16 (north);
//   diffuse and direct 0 to 1420 W/m²: no irradiance exceeds the sun's outside the atmosphere at
//   perihelion (1367 W/m² × 1.035).
constexpr std::array<ClimateFieldRange, 6> kRanges{{
    {ClimateField::DryBulb, "dry bulb", "11-14", -70.0, 60.0, "°C"},
    {ClimateField::Moisture, "moisture", "15-17", 0.0, 50.0, "g/kg"},
    {ClimateField::WindSpeed, "wind speed", "22-24", 0.0, 60.0, "m/s"},
    {ClimateField::WindCode, "wind direction code", "25-26", 0.0, 16.0, "sixteenths of a circle"},
    {ClimateField::Diffuse, "diffuse irradiance", "38-40", 0.0, kHighestIrradiance, "W/m²"},
    {ClimateField::Direct, "direct irradiance", "41-44", 0.0, kHighestIrradiance, "W/m²"},
}};

double valueOf(ClimateField field, const ClimateRecordFields& r) {
    switch (field) {
    case ClimateField::DryBulb:
        return r.dryBulb;
    case ClimateField::Moisture:
        return r.moisture;
    case ClimateField::WindSpeed:
        return r.windSpeed;
    case ClimateField::WindCode:
        return r.windCode;
    case ClimateField::Diffuse:
        return r.diffuse;
    case ClimateField::Direct:
        return r.direct;
    case ClimateField::None:
        break;
    }
    return 0.0;
}

// A value as a message shows it: as few digits as say it exactly enough.
std::string shortNumber(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

constexpr std::array<std::string_view, 13> kMonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

std::string dateText(int month, int day, int hour) {
    return std::to_string(day) + " " + std::string(kMonthNames[static_cast<std::size_t>(month)]) + " hour " +
           std::to_string(hour);
}

} // namespace

ClimateField fieldOutOfRange(const ClimateRecordFields& record) {
    for (const ClimateFieldRange& range : kRanges) {
        const double value = valueOf(range.field, record);
        // Written so that a value that is not a number fails too.
        if (!(value >= range.lowest && value <= range.highest)) return range.field;
    }
    return ClimateField::None;
}

std::string fieldRangeText(ClimateField field, const ClimateRecordFields& record) {
    for (const ClimateFieldRange& range : kRanges) {
        if (range.field != field) continue;
        return std::string(range.name) + " (columns " + std::string(range.columns) + ") " +
               shortNumber(valueOf(field, record)) + " outside " + shortNumber(range.lowest) + " to " +
               shortNumber(range.highest) + " " + std::string(range.unit);
    }
    return "no field out of range";
}

bool ClimateCalendar::take(int month, int day, int hour) {
    bool follows = false;
    if (taken_ == 0) {
        follows = hour == 0 && (!yearStart_ || (month == 1 && day == 1));
    } else if (hour_ < 23) {
        follows = month == month_ && day == day_ && hour == hour_ + 1;
    } else if (hour == 0) {
        // The next day: the same month while it has days left (29 February only after the 28th),
        // else the 1st of the next month; nothing follows 31 December.
        const bool sameMonth = month == month_ && day == day_ + 1 && day <= daysInMonth(month_);
        const bool nextMonth = month == month_ + 1 && day == 1 && day_ >= daysInMonth(month_) - (month_ == 2);
        follows = sameMonth || nextMonth;
    }
    if (!follows) return false;
    ++taken_;
    month_ = month;
    day_ = day;
    hour_ = hour;
    return true;
}

std::string ClimateCalendar::faultText(int month, int day, int hour) const {
    const bool valid = month >= 1 && month <= 12;
    const std::string date = valid ? dateText(month, day, hour)
                                   : "month " + std::to_string(month) + " day " + std::to_string(day) +
                                         " hour " + std::to_string(hour);
    if (taken_ == 0)
        return "the first record is " + date + ", not " +
               (yearStart_ ? "1 January hour 0" : "hour 0 of a day");
    if (month_ == 12 && day_ == 31 && hour_ == 23)
        return date + " follows 31 December hour 23, the end of the year";
    return date + " does not follow " + dateText(month_, day_, hour_);
}

std::string ClimateCalendar::lastText() const {
    return taken_ == 0 ? std::string("no date") : dateText(month_, day_, hour_);
}

} // namespace common
