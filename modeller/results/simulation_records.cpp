#include "modeller/results/simulation_records.h"

#include "common/climate_record.h"
#include "common/control_characters.h"
#include "common/fixed_width.h"
#include "common/text_values.h"
#include "modeller/model/model_error.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/results/rating_history.h"
#include "modeller/results/text_tokens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pelmora {

namespace {

// "climat" + two digits + ".TXT": the digits are characters 7 and 8.
constexpr std::size_t kClimateDigitsOffset = 6;
constexpr std::size_t kClimateDigitsLength = 2;

// The three values of a zone in an hourly row, in order.
constexpr std::array<std::string_view, 3> kHourColumnNames{"heating", "sensible cooling", "latent cooling"};

// "the hourly energy -5000 outside 0 to 999999.9 MJ".
std::string hourRefusal(double value) {
    const common::ValueRange& range = record_range::kHourEnergy;
    char high[32]; // the bound has one decimal, as the engine writes it
    std::snprintf(high, sizeof high, "%.1f", range.high);
    return std::string(range.what) + " " + common::numberText(value) + " outside " +
           common::numberText(range.low) + " to " + high + " MJ";
}

void addHour(StarType& r, int zone, int month, double heat, double coolS, double coolL) {
    r.ZoneHeat(zone) += heat;
    r.ZoneCoolS(zone) += coolS;
    r.ZoneCoolL(zone) += coolL;
    if (month >= 1 && month <= kMonths) {
        r.ZoneMonthHeat(zone, month) += heat;
        r.ZoneMonthCoolS(zone, month) += coolS;
        r.ZoneMonthCoolL(zone, month) += coolL;
    }
    r.Heat += heat;
    r.CoolS += coolS;
    r.CoolL += coolL;
    r.Total = r.Heat + r.CoolS + r.CoolL;
}

// A figure as the rating history keeps it: rounded to `decimals` as its fixed-notation text is.
double keptFigure(double value, int decimals) {
    char text[400]; // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}

bool anyZoneConditioned(const HouseModel& model) {
    for (int z = 1; z <= model.ZoneCount; ++z)
        if (model.IsConditioned(z)) return true;
    return false;
}

// "2 heated or cooled zones", "1 conditioned zone".
std::string zonesText(int count, std::string_view kind) {
    return std::to_string(count) + " " + std::string(kind) + (count == 1 ? " zone" : " zones");
}

// The header's line that counts the conditioned zones.
constexpr int kEnergyFileCountLine = 2;

// The count of line 2, " Total number of conditioned zones =   2", or -1 when the line gives none.
int headerZoneCount(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return -1;
    const auto count = common::parseInteger(line.substr(equals + 1));
    return count && *count >= 0 && *count <= INT32_MAX ? static_cast<int>(*count) : -1;
}

// The five header lines: the count of line 2 is the house's count of heated or cooled zones, whose
// columns the rows hold.
void readEnergyHeader(TokenReader& reader, int conditioned) {
    reader.line();
    if (reader.pastLastLine()) reader.fail(kUnexpectedEnd);
    const int count = headerZoneCount(reader.rest());
    if (count < 0)
        reader.fail("the header counts no conditioned zones: \"" + common::printableExcerpt(reader.rest()) +
                    "\"");
    if (count != conditioned)
        reader.fail("the header counts " + zonesText(count, "conditioned") + ", where the house has " +
                    zonesText(conditioned, "heated or cooled") + ": the file is not of a run of this house");
    for (int i = 1; i < kEnergyFileHeaderLines; ++i) reader.line();
}

// The hourly rows after the header: month, day and hour, then three values for every conditioned
// zone in zone order, and nothing else.  A row must hold all its values on its own line.
void readEnergyRows(StarType& r, const HouseModel& model, const std::filesystem::path& rootDir) {
    const std::vector<std::string> lines = readResultFile(rootDir, kEnergyFile);
    // The file is named as it is spelt on disk.
    const std::string fileName = resultFilePath(rootDir, kEnergyFile).string();
    TokenReader reader(lines, fileName);
    int conditioned = 0, lastConditioned = 0;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        if (!model.IsConditioned(z)) continue;
        ++conditioned;
        lastConditioned = z;
    }
    readEnergyHeader(reader, conditioned);
    int rows = 0;
    // The rows run hour by hour from 1 January hour 0: a row of another date would drop its hour out
    // of its month, or count one twice.
    common::ClimateCalendar calendar(true);
    while (!reader.atEnd()) {
        ++rows;
        const int month = reader.integer();
        reader.requireOnLine();
        const int day = reader.integer();
        reader.requireOnLine();
        const int hour = reader.integer();
        if (!common::calendarHour(month, day, hour))
            reader.fail("the date month " + std::to_string(month) + ", day " + std::to_string(day) +
                        ", hour " + std::to_string(hour) + " is not an hour of the calendar");
        if (!calendar.take(month, day, hour)) reader.fail(calendar.faultText(month, day, hour));
        for (int z = 1; z <= model.ZoneCount; ++z) {
            if (!model.IsConditioned(z)) continue;
            double values[3];
            for (int k = 0; k < 3; ++k) {
                reader.requireOnLine();
                values[k] = reader.real();
                // A value the engine cannot have written would rate the house on it.
                if (!record_range::kHourEnergy.contains(values[k]))
                    reader.fail("the " + std::string(kHourColumnNames[k]) + " of zone " + std::to_string(z) +
                                ": " + hourRefusal(values[k]));
            }
            addHour(r, z, month, values[0], values[1], values[2]);
        }
        // A value after the last would be dropped unread.  Where the rows hold more from the first on,
        // the header's count is short of them: its line is named.
        if (!reader.lineEnded()) {
            std::string_view more = reader.rest();
            more.remove_prefix(std::min(more.size(), more.find_first_not_of(" \t")));
            while (!more.empty() && (more.back() == ' ' || more.back() == '\t')) more.remove_suffix(1);
            const std::string holds = "\"" + common::printableExcerpt(more) +
                                      "\" after the latent cooling of zone " +
                                      std::to_string(lastConditioned);
            if (rows == 1)
                reader.failAt(kEnergyFileCountLine,
                              "the header counts " + zonesText(conditioned, "conditioned") +
                                  ", short of the first row, line " + std::to_string(reader.lineNumber()) +
                                  ", which holds " + holds);
            reader.fail("the row holds " + holds + ", the last of its " +
                        zonesText(conditioned, "heated or cooled"));
        }
        reader.skipLine();
    }
    // A file of a run cut short, or of more than one year, would be rated as if it were the year.
    if (rows != kEnergyFileRows || !calendar.yearEnded()) {
        throw ModelError("The energy file " + fileName + " holds " + std::to_string(rows) +
                         " hourly rows, the last for " + calendar.lastText() +
                         "; a rating needs one for each of the " + std::to_string(kEnergyFileRows) +
                         " hours of the year, 1 January hour 0 to 31 December hour 23");
    }
}

} // namespace

int climateNumber(std::string_view climateFileName) {
    if (climateFileName.size() < kClimateDigitsOffset + kClimateDigitsLength) return 0;
    int climate = 0;
    const auto digits = climateFileName.substr(kClimateDigitsOffset, kClimateDigitsLength);
    if (!fw::readInteger(digits, climate, fw::Blanks::Null)) return 0;
    // "-5" reads as a number, but no climate has it.
    return climate >= 1 && climate <= kMaxClimates ? climate : 0;
}

bool OnRatingScale(double stars) {
    if (stars == kNoRating) return true;
    const double halves = stars / kStarStep;
    return stars >= 0.0 && stars <= kStarStep * kStarBandCount && halves == std::floor(halves);
}

void ReadEnergyFile(StarType& r, const HouseModel& model) {
    r.Heat = 0.0;
    r.CoolS = 0.0;
    r.CoolL = 0.0;
    r.Total = 0.0;
    r.Name = model.ProjectName + "_" + std::to_string(model.RunNumber);
    r.Zones = model.ZoneCount;
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const TZoneRec& zone = model.Zones(z);
        r.ZoneName(z) = zone.Name;
        r.ZoneColour(z) = zone.Colour;
        r.ZoneArea(z) = zone.FloorArea;
        r.ZoneConditioned(z) = zone.Heated || zone.Cooled;
        for (int m = 1; m <= kMonths; ++m) {
            r.ZoneMonthHeat(z, m) = 0.0;
            r.ZoneMonthCoolS(z, m) = 0.0;
            r.ZoneMonthCoolL(z, m) = 0.0;
        }
        r.ZoneHeat(z) = 0.0;
        r.ZoneCoolS(z) = 0.0;
        r.ZoneCoolL(z) = 0.0;
    }
    // With no heated or cooled zone every row would yield only its date: there is nothing to read,
    // and the engine writes no energy file for such a house.
    if (!anyZoneConditioned(model)) return;
    readEnergyRows(r, model, model.RootDir);
}

void StoreSimulationRecord(SimulationHistory& history, const HouseModel& model, const RatingTables& tables) {
    // The new record is built aside and enters the history only once the energy file was read.
    auto fresh = std::make_unique<StarType>();
    StarType& r = *fresh;
    r.Name = model.ProjectName;
    r.Climate = climateNumber(model.ClimateFileName);
    r.Zones = model.ZoneCount;
    r.Area = 0.0;
    for (int z = 1; z <= r.Zones; ++z) {
        r.ZoneArea(z) = model.Zones(z).FloorArea;
        r.ZoneColour(z) = model.Zones(z).Colour;
        if (model.Zones(z).Heated && model.Zones(z).Cooled) r.Area += r.ZoneArea(z);
    }
    r.AreaAdjust = AreaAdjustment(tables, model.ClimateZone, r.Area);
    ReadEnergyFile(r, model);
    for (int z = 1; z <= r.Zones; ++z) r.ZoneTotal(z) = r.ZoneHeat(z) + r.ZoneCoolS(z) + r.ZoneCoolL(z);
    SumMonthlyTotals(r);
    // A record the rating history could not keep would stop every later rewrite of it: it is refused
    // before it enters the history.
    if (const std::string fault = KeepingFault(r); !fault.empty()) throw ModelError(fault);

    // The record is kept with its figures as the history file holds them, from the moment it is first
    // shown: what is shown now, and what the file is written with now and after every restart, is
    // what the file reads back.  It is rated on those figures, as the adjusted rating and the
    // calibration of the star bands take them, so that one house has one rating at the reference area.
    std::unique_ptr<StarType> kept = KeptRecord(r);
    StarType& k = *kept;
    k.Stars = StarRating(tables, k.Climate, k.Area, k.Total);
    for (int z = 1; z <= k.Zones; ++z)
        k.ZoneStars(z) = StarRating(tables, k.Climate, k.ZoneArea(z), k.ZoneTotal(z));
    if (k.Area == 0.0) k.Stars = kNoRating;
    // A climate that a rating table has no row for gets no rating, never the 0 stars of empty limits.
    if (!RatingTableGap(tables, k.Climate, model.ClimateZone).empty()) k.Stars = kNoRating;

    auto& records = history.SimulationRecords;
    for (int k = history.SimulationRecordCount; k >= 1; --k)
        if (k < kMaxSimulationRecords) records(k + 1) = records(k);
    records(1) = std::move(*kept);
    if (history.SimulationRecordCount < kMaxSimulationRecords) ++history.SimulationRecordCount;
}

std::string RatingInputsDigest(std::string_view ratingInputs) {
    // The 64-bit Fowler-Noll-Vo hash (FNV-1a) of the text.
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = kOffsetBasis;
    for (const char c : ratingInputs) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    char text[kRatingInputsDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool RecordOfHouse(const StarType& r, const HouseModel& model,
                   const std::function<std::string()>& ratingInputsOfHouse) {
    // A run kept without what it was made from cannot be told from another house's.
    if (r.RatingInputs.empty()) return false;
    // The precision of the history's area lines.
    constexpr int kAreaDecimals = 2;
    const auto sameArea = [](double a, double b) {
        return keptFigure(a, kAreaDecimals) == keptFigure(b, kAreaDecimals);
    };
    // The history keeps a zone's name right-aligned in its field.
    const auto name = [](std::string_view text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : text.substr(first);
    };
    if (r.Name != model.ProjectName + "_" + std::to_string(model.RunNumber)) return false;
    if (r.Climate != climateNumber(model.ClimateFileName)) return false;
    int zones = 0;
    double ratingArea = 0.0; // m2
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const TZoneRec& zone = model.Zones(z);
        // A zone without floor area is removed before a run.
        if (zone.FloorArea == 0.0) continue;
        ++zones;
        if (zones > r.Zones) return false;
        const double area = Area(model, z); // m2, as the pass measures it before the run
        if (name(r.ZoneName(zones)) != name(zone.Name) || !sameArea(r.ZoneArea(zones), area) ||
            r.ZoneConditioned(zones) != model.IsConditioned(z))
            return false;
        if (zone.Heated && zone.Cooled) ratingArea += area;
    }
    if (zones != r.Zones || !sameArea(r.Area, ratingArea)) return false;
    return r.RatingInputs == ratingInputsOfHouse();
}

double AdjustedStarRating(const RatingTables& tables, const StarType& r) {
    if (r.Stars == kNoRating) return kNoRating;
    if (r.Climate < 1 || r.Climate > kMaxClimates || !tables.AreaCorrectionRow(r.Climate)) return kNoRating;
    // The precision of the history's total energy and area lines.
    constexpr int kTotalDecimals = 0;
    constexpr int kAreaDecimals = 2;
    const double area = keptFigure(r.Area, kAreaDecimals);    // m2
    const double total = keptFigure(r.Total, kTotalDecimals); // MJ
    return StarRating(tables, r.Climate, area, total * AreaAdjustment(tables, r.Climate, area));
}

void SumMonthlyTotals(StarType& r) {
    for (int m = 1; m <= kMonths; ++m) {
        r.MonthHeat(m) = 0.0;
        r.MonthCoolS(m) = 0.0;
        r.MonthCoolL(m) = 0.0;
        for (int z = 1; z <= r.Zones; ++z) {
            r.MonthHeat(m) += r.ZoneMonthHeat(z, m);
            r.MonthCoolS(m) += r.ZoneMonthCoolS(z, m);
            r.MonthCoolL(m) += r.ZoneMonthCoolL(z, m);
        }
    }
}

} // namespace pelmora
