/*
 * Computes every zone's default hourly gains and set-points from the occupancy profiles, keeps
 * editable copies of them, and drives the bar chart, daily totals and schedule files of the zone
 * the dialog shows. Prepare runs the profile read, CalcIntGain and AllocateThermostats in that
 * order, then selects zone 1. Every change to the shown zone's sensible gains ends in
 * CalcBarPercents, which derives BarPercent and then BarTop through PlaceBars, so the chart
 * follows the gains. Set-point edits touch no chart state. Schedule reads go through ReadSchedule,
 * which checks the whole file before the shown zone's arrays are written.
 */
#include "modeller/model/internal_gains.h"

#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/model/model_error.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// 24 hours for each of two families: sensible then latent gains, or heating then cooling
// set-points.
constexpr int kScheduleLines = 2 * kHoursPerDay;
// Bars far past the chart are only drawn past its edge; the limit keeps the pixel arithmetic in range.
constexpr double kBarPercentLimit = 10000.0;

// Clamping to the int32 range before the cast keeps an oversized value, such as a huge typed
// number, from overflowing the conversion.
std::int32_t RoundToGain(double watts) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(common::roundHalfEven(watts), lo, hi));
}

// Unlike RoundToGain, a number outside the int32 range is refused here rather than clamped, so a
// schedule file cannot hold a gain the arrays cannot store.
std::optional<std::int32_t> ParseGain(std::string_view text) {
    const auto value = common::parseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// The blank-separated piece of `line` that starts at or after `from`; `from` moves past it.
std::string_view NextPiece(std::string_view line, std::size_t& from) {
    // Skips leading blanks, then takes the run of non-blanks. For "  120 note" with from 0 it
    // returns "120" and leaves from at 5. A line of blanks gives an empty view.
    std::size_t start = from;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
    std::size_t end = start;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    from = end;
    return line.substr(start, end - start);
}

// Reads the 48 values of a schedule file, each with `parse`, into `values` (index 0..47): one value a
// line, words after it taken as a remark, a second value or a line after the 48th refused.  Nothing is
// changed unless every value was read.
template <class T, class Parse>
std::array<T, kScheduleLines> ReadSchedule(const std::filesystem::path& file, Parse parse, const char* kind) {
    // Any exception from reading becomes a ModelError naming the file.
    std::vector<std::string> lines;
    try {
        lines = common::readTextLines(file);
    } catch (const std::exception&) {
        throw ModelError("Cannot open the schedule file " + file.string());
    }
    // Values collect in this local array, so a throw at any line leaves the caller's arrays
    // untouched.
    std::array<T, kScheduleLines> values{};
    for (int i = 0; i < kScheduleLines; ++i) {
        const std::string where =
            "Cannot read the schedule file " + file.string() + ", line " + std::to_string(i + 1);
        if (static_cast<std::size_t>(i) >= lines.size())
            throw ModelError(where + ": the file ends before its " + std::to_string(kScheduleLines) +
                             " values");
        std::size_t at = 0;
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        const std::string_view text = NextPiece(line, at);
        const auto value = parse(text);
        if (!value)
            throw ModelError(where + ": " + kind + " was expected, not \"" + std::string(text) + "\"");
        // The rest of the line after the value goes to common::furtherValue, and whatever it
        // reports as a value makes the line fail, so it decides what counts as a remark.
        if (const auto more = common::furtherValue(line.substr(at)))
            throw ModelError(where + ": a second value, \"" + std::string(*more) + "\", follows the value");
        values[static_cast<std::size_t>(i)] = *value;
    }
    // lineAfterLast gives a zero-based index, hence the +1 in the message.
    if (const auto after = common::lineAfterLast(lines, kScheduleLines))
        throw ModelError("Cannot read the schedule file " + file.string() + ", line " +
                         std::to_string(*after + 1) + ": the file goes on after its " +
                         std::to_string(kScheduleLines) + " values");
    return values;
}

} // namespace

void InternalGains::ReadOccupancyProfiles() {
    // Qualified so it calls the free function that fills OccupantProfiles, not this member.
    pelmora::ReadOccupancyProfiles(model_, OccupantProfiles);
}

void InternalGains::Prepare() {
    // The profiles must be read first because both following steps read OccupantProfiles. A throw
    // skips the later steps, so DisplayZone changes only after all three succeed.
    ReadOccupancyProfiles();
    CalcIntGain();
    AllocateThermostats();
    model_.DisplayZone = 1;
}

void InternalGains::CalcIntGain() {
    // Occupants is computed before the zone loop because ZoneHourGain uses it for every zone and
    // hour.
    Occupants = CalcOccupantValues(model_);
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        const int type = model_.Zones(z).ZoneType;
        const double f = AreaFactor(model_, z);
        for (int h = 1; h <= kHoursPerDay; ++h) {
            // Zones without internal gains of their own (wet areas, corridors, garages and the two
            // "other" types) get none, as on the card file.
            const THourGain gain = ZoneHourGain(OccupantProfiles, Occupants, type, f, h);
            // Defaults and current values are both set, so ResetGains later returns to exactly
            // these numbers.
            DefaultSensibleGains(z, h) = RoundToGain(gain.Sensible);
            DefaultLatentGains(z, h) = RoundToGain(gain.Latent);
            SensibleGains(z, h) = DefaultSensibleGains(z, h);
            LatentGains(z, h) = DefaultLatentGains(z, h);
        }
    }
}

void InternalGains::AllocateThermostats() {
    using namespace occupancy_profile;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        const int type = model_.Zones(z).ZoneType;
        // Only living, living-kitchen and sleeping zones get profiles. Every other zone type keeps
        // 0 for each hour.
        int heating = 0, cooling = 0; // profile numbers, 0 for none
        if (type == zone_type::kLiving || type == zone_type::kLivingKitchen) {
            heating = kDayHeating;
            cooling = kDayCooling;
        } else if (type == zone_type::kSleeping) {
            heating = kSleepingHeating;
            cooling = kSleepingCooling;
        }
        for (int h = 1; h <= kHoursPerDay; ++h) {
            DefaultHeatingSetpoints(z, h) = heating ? OccupantProfiles(heating, h) : 0.0;
            DefaultCoolingSetpoints(z, h) = cooling ? OccupantProfiles(cooling, h) : 0.0;
            HeatingSetpoints(z, h) = DefaultHeatingSetpoints(z, h);
            CoolingSetpoints(z, h) = DefaultCoolingSetpoints(z, h);
        }
    }
}

int InternalGains::Zone() const {
    // max(1, ZoneCount) keeps the bounds ordered when there are no zones. DisplayZone 7 with 5
    // zones gives 5, and 0 zones gives 1.
    return std::clamp(model_.DisplayZone, 1, std::max(1, model_.ZoneCount));
}

void InternalGains::ScaleRGClick(int index) {
    // An index outside the eight scales is ignored and FullScale stays as it was. Index 3 gives
    // 2000 W.
    if (index < 0 || index >= static_cast<int>(kGainFullScales.size())) return;
    FullScale = kGainFullScales[static_cast<std::size_t>(index)];
    CalcBarPercents();
}

void InternalGains::CalcBarPercents() {
    const int z = Zone();
    for (int h = 1; h <= kHoursPerDay; ++h) {
        // E.g. 1500 W at a 2000 W scale is 75 %. The clamp to ±10000 % comes before the int cast
        // so a tiny scale or huge gain cannot overflow it.
        const double percent = SensibleGains(z, h) * 100.0 / FullScale;
        BarPercent(h) =
            static_cast<int>(common::roundHalfEven(std::clamp(percent, -kBarPercentLimit, kBarPercentLimit)));
    }
    PlaceBars();
}

void InternalGains::PlaceBars() {
    using namespace gain_chart;
    // 75 % gives row 210 - 150 = 60, and 100 % gives row 10. Negative gains put the top below the
    // base row.
    for (int h = 1; h <= kHoursPerDay; ++h) BarTop(h) = kBaseRow - kPixelsPerPercent * BarPercent(h);
}

TDailyGains InternalGains::ZonePercentBar() {
    BuildingDailyGain = 0;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        std::int64_t sum = 0;
        // Summed in 64 bits, because 24 hours of two int32 gains can exceed the int32 range. Each
        // hour's watts count as watt-hours.
        for (int h = 1; h <= kHoursPerDay; ++h) sum += std::int64_t{SensibleGains(z, h)} + LatentGains(z, h);
        ZoneDailyGain(z) = sum;
        BuildingDailyGain += sum;
    }
    TDailyGains totals;
    // With no zones there is no row to read, so the zone total is 0. The share is only set for a
    // non-zero building total, which avoids dividing by zero. Zone 12000 Wh of 48000 Wh gives 25
    // %.
    totals.Zone = model_.ZoneCount > 0 ? ZoneDailyGain(Zone()) : 0;
    totals.Building = BuildingDailyGain;
    if (BuildingDailyGain != 0)
        totals.SharePercent =
            100.0 * static_cast<double>(totals.Zone) / static_cast<double>(BuildingDailyGain);
    return totals;
}

bool InternalGains::MouseDown(int x, int y) {
    using namespace gain_chart;
    // Cleared first so a press that misses every grip releases any earlier hold.
    Dragging = false;
    for (int h = 1; h <= kHoursPerDay; ++h) {
        // The loop does not stop at a hit, so where grips overlap, the highest matching hour is
        // held.
        if (std::abs(x - kBarSpacing * h) < kGripReach && std::abs(y - BarTop(h)) < kGripReach) {
            Dragging = true;
            DragHour = h;
            BarPercent(h) = (kBaseRow - BarTop(h)) / kPixelsPerPercent;
        }
    }
    return Dragging;
}

bool InternalGains::MouseMove(int /*x*/, int y) {
    using namespace gain_chart;
    // The pointer's column plays no part once a bar is held; its row stays between 1 % and 100 %.
    if (!Dragging || y < kTopRow || y >= kBaseRow) return false;
    // Halving, rounding and doubling snaps the top to an even row, i.e. whole percent steps. y =
    // 124 gives top 124 and (210 - 124) / 2 = 43 %.
    BarTop(DragHour) = kPixelsPerPercent * static_cast<int>(common::roundHalfEvenToInt(y / 2.0));
    BarPercent(DragHour) = (kBaseRow - BarTop(DragHour)) / kPixelsPerPercent;
    const int z = Zone();
    // All 24 hours are rewritten from their bars, not only the dragged one, so every gain becomes
    // a multiple of FullScale / 100. At 2000 W, 43 % becomes 860 W.
    for (int h = 1; h <= kHoursPerDay; ++h)
        SensibleGains(z, h) = RoundToGain(BarPercent(h) * FullScale / 100.0);
    // Recomputing from the new gains brings BarPercent and BarTop back in line with the stored
    // values.
    CalcBarPercents();
    return true;
}

void InternalGains::TakeHourValue(HourBox box, int hour, double value) {
    // hour is used as given. Only typed sensible gains redraw bars, since the chart shows nothing
    // else.
    const int z = Zone();
    switch (box) {
    case HourBox::Sensible:
    case HourBox::Latent:
        (box == HourBox::Sensible ? SensibleGains : LatentGains)(z, hour) = RoundToGain(value);
        if (box == HourBox::Sensible) CalcBarPercents();
        return;
    case HourBox::Heating:
    case HourBox::Cooling:
        (box == HourBox::Heating ? HeatingSetpoints : CoolingSetpoints)(z, hour) = value;
        return;
    }
}

std::string InternalGains::HourText(HourBox box, int hour) const {
    const int z = Zone();
    switch (box) {
    case HourBox::Sensible:
        return std::to_string(SensibleGains(z, hour));
    case HourBox::Latent:
        return std::to_string(LatentGains(z, hour));
    case HourBox::Heating:
    case HourBox::Cooling: {
        // Set-points show one decimal, e.g. 20 becomes "20.0".
        const double value = (box == HourBox::Heating ? HeatingSetpoints : CoolingSetpoints)(z, hour);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }
    }
    // Reached only for an HourBox value outside the four enumerators.
    return {};
}

void InternalGains::MakeSameGains() {
    const int z = Zone();
    // Starts at hour 2 because hour 1 is the source. Only the shown zone changes.
    for (int h = 2; h <= kHoursPerDay; ++h) {
        SensibleGains(z, h) = SensibleGains(z, 1);
        LatentGains(z, h) = LatentGains(z, 1);
    }
    CalcBarPercents();
}

void InternalGains::ResetGains() {
    // Resets every zone, not only the shown one, to the defaults of the last CalcIntGain.
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        for (int h = 1; h <= kHoursPerDay; ++h) {
            SensibleGains(z, h) = DefaultSensibleGains(z, h);
            LatentGains(z, h) = DefaultLatentGains(z, h);
        }
    }
    CalcBarPercents();
}

void InternalGains::MakeSameSetpoints() {
    // No bars follow, since the chart shows gains only.
    const int z = Zone();
    for (int h = 2; h <= kHoursPerDay; ++h) {
        HeatingSetpoints(z, h) = HeatingSetpoints(z, 1);
        CoolingSetpoints(z, h) = CoolingSetpoints(z, 1);
    }
}

void InternalGains::ResetSetpoints() {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        for (int h = 1; h <= kHoursPerDay; ++h) {
            HeatingSetpoints(z, h) = DefaultHeatingSetpoints(z, h);
            CoolingSetpoints(z, h) = DefaultCoolingSetpoints(z, h);
        }
    }
}

void InternalGains::WriteGainSchedule(const std::filesystem::path& file) const {
    const int z = Zone();
    common::TextFileWriter out;
    // Sensible values fill the first 24 entries and latent the last 24, the layout
    // ReadGainSchedule expects.
    for (int h = 1; h <= kHoursPerDay; ++h) out.integer(SensibleGains(z, h));
    for (int h = 1; h <= kHoursPerDay; ++h) out.integer(LatentGains(z, h));
    out.save(file);
}

void InternalGains::WriteComfortSchedule(const std::filesystem::path& file) const {
    const int z = Zone();
    common::TextFileWriter out;
    for (int h = 1; h <= kHoursPerDay; ++h) out.real(HeatingSetpoints(z, h));
    for (int h = 1; h <= kHoursPerDay; ++h) out.real(CoolingSetpoints(z, h));
    out.save(file);
}

void InternalGains::ReadGainSchedule(const std::filesystem::path& file) {
    // ParseGain refuses numbers outside int32, so every value fits the arrays.
    const auto values = ReadSchedule<std::int32_t>(file, ParseGain, "a whole number of watts");
    const int z = Zone();
    for (int h = 1; h <= kHoursPerDay; ++h) {
        SensibleGains(z, h) = values[static_cast<std::size_t>(h - 1)];
        // Hour h takes entry h - 1 for sensible and h + 23 for latent: hour 1 reads entries 0 and
        // 24.
        LatentGains(z, h) = values[static_cast<std::size_t>(kHoursPerDay + h - 1)];
    }
    CalcBarPercents();
}

void InternalGains::ReadComfortSchedule(const std::filesystem::path& file) {
    const auto values = ReadSchedule<double>(
        file, [](std::string_view text) { return common::parseReal(text); }, "a temperature");
    const int z = Zone();
    for (int h = 1; h <= kHoursPerDay; ++h) {
        HeatingSetpoints(z, h) = values[static_cast<std::size_t>(h - 1)];
        // Heating takes entries 0..23 and cooling 24..47, matching WriteComfortSchedule's order.
        CoolingSetpoints(z, h) = values[static_cast<std::size_t>(kHoursPerDay + h - 1)];
    }
}

} // namespace pelmora
