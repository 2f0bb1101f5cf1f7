/*
 * Writes the run's results, driven by scribe according to psa.iomode. Mode 1 completes the
 * formats, zeroes the sums and writes the file heads. Mode 2, called once per zone per step,
 * accumulates extremes, sums and stated-hour bins and stores the step's values in daystore. Mode 3
 * writes the day's 24 hour lines to the temperature and energy files, adds the daily summary to
 * the report and rolls the day's energies into the month. Mode 4 writes the monthly summary and
 * rolls it into the run totals; mode 5 writes the period summary, natrep.dt2 and the card-8 file.
 * A number too wide for its field stops the run through figureTooWide, which names the figure.
 */
#include "engine/core/result_writer.h"

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/card_fields.h"
#include "engine/core/result_files.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"

namespace engine {
namespace {

namespace rf = resultformat;

// Column offsets into daystore: column 1 holds the outdoor air and column 1+z the air of zone z.
// For zone 2, heating goes to column 153, sensible cooling to 303 and latent cooling to 453.
constexpr int kEnergyColumn = 151;   // 151 + z heating of zone z
constexpr int kSensibleColumn = 301; // 301 + z sensible cooling
constexpr int kLatentColumn = 451;   // 451 + z latent cooling
constexpr std::string_view kNoCard8File = "None";
constexpr std::string_view kNatrepFile = "natrep.dt2";
constexpr std::string_view kCannotWrite = "Cannot write result file ";

using Figure = ResultFigure;
using When = ResultTime;

// Builds the time part of an overflow message: month 0 means the whole period, day 0 a month, a
// negative hour a day. substr(1) drops the first character of the list-directed text.
std::string whenText(const When& when) {
    if (when.month == 0) return " OVER THE WHOLE PERIOD";
    const auto month = static_cast<long long>(when.month), day = static_cast<long long>(when.day);
    if (when.day == 0) return listDirected({" IN MONTH", month}).substr(1);
    if (when.hour < 0) return listDirected({" ON DAY", day, " OF MONTH", month}).substr(1);
    return listDirected({" AT HOUR", static_cast<long long>(when.hour), " OF DAY", day, " OF MONTH", month})
        .substr(1);
}

// Labels "0000" to "2300" for hours 0 to 23, indexed by the stated-hour bounds; for example hour 7
// gives "0700".
const std::vector<std::string> kHourLabels = [] {
    std::vector<std::string> labels;
    for (int h = 0; h < 24; ++h) labels.push_back((h < 10 ? "0" : "") + std::to_string(h) + "00");
    return labels;
}();

// Parses the format on every call; it is used only for lines written once or a few times.
void write(std::ostream& out, std::string_view format, std::initializer_list<fw::Value> values) {
    writeLines(out, ReportFormat(format).lines(values));
}

// The first value of a line that its field cannot hold: its place among the values (0-based), -1 when
// every value fits.
struct TooWide {
    int index = -1;
    fw::Descriptor field{};
};

// Appends one line of plain fields (X, I, F) from `values`, and its line end, to `block`: the fields
// are taken in order until the values run out.  A value too wide for its field stops the line there
// and is returned.  The block's room is reserved before the first day, so this does not allocate.
TooWide appendFields(std::string& block, const fw::Format& fields, const double* values, int count) {
    // Blanks from X are held back and written only before the next value. A line that ends after
    // an X therefore carries no trailing blanks, following the ReportFormat rule.
    int next = 0, blanks = 0;
    for (const fw::Descriptor& d : fields) {
        if (d.edit == fw::Edit::X) {
            blanks += d.width;
            continue;
        }
        if (next >= count) break;
        fw::appendBlanks(block, blanks);
        blanks = 0;
        const double v = values[next++];
        const bool fits =
            d.edit == fw::Edit::I
                ? fw::appendInteger(block, static_cast<long long>(v), d.width, fw::Overflow::Refuse)
                : fw::appendFixed(block, v, d.width, d.decimals, fw::Overflow::Refuse);
        // next has already moved past the value, so next - 1 is its place. The block keeps the
        // part of the line written so far.
        if (!fits) return {next - 1, d};
    }
    block += kLineEnd;
    return {};
}

// Writes a summary line of the text report (or of another result file); a figure too wide for its
// field stops the run, named by `figureOf` (its place among the values -> Figure) and `when`.
template <class FigureOf>
void writeSummary(EngineState& s, std::ostream& out, std::string_view file, const ReportFormat& format,
                  std::span<const fw::Value> values, const When& when, FigureOf figureOf) {
    // On overflow, figureTooWide is told which figure failed by passing the value's index through
    // figureOf.
    std::vector<std::string> lines;
    try {
        format.write(values, lines);
    } catch (const ResultFieldOverflow& wide) {
        figureTooWide(s, file, figureOf(wide.index), wide.value, wide.field, when);
    }
    writeLines(out, lines);
}

// Room for a day of hour lines of the widest run (every zone listed, or conditioned, with three
// F9.1 energies each) or for the day's summary lines.
constexpr std::size_t kDayBlockRoom = 24 * (64 + 3 * 9 * kMaxZones);

// Turns a one-count template into the plain field list that appendFields walks.
fw::Format completedFields(std::string_view templateText, int count) {
    const int counts[] = {count};
    return fw::parseFormat(completeTemplate(templateText, counts));
}

std::string zoneName(const EngineState& s, int z) {
    return s.names.zname(z);
}

// The day's extremes and sums of one temperature column.
void account(ResultWriterBlock& w, int k, double t, bool lastStep) {
    // tseen marks the first sample since clearExtremes, which starts max and min from it. At the
    // day's last step the day's range is added: samples 10, 14 and 12 add 4.
    w.tsum(k) += t;
    if (w.tseen(k) == 0) {
        w.tmax(k) = w.tmin(k) = t;
        w.tseen(k) = 1;
    } else {
        w.tmax(k) = std::max(w.tmax(k), t);
        w.tmin(k) = std::min(w.tmin(k), t);
    }
    if (lastStep) w.rngsum(k) += w.tmax(k) - w.tmin(k);
}

// Only the flags are cleared; tmax and tmin are overwritten by the next first sample.
void clearExtremes(ResultWriterBlock& w) {
    for (int k = 1; k <= kTemperatureColumns; ++k) w.tseen(k) = 0;
}

void prepareDailyLines(EngineState& s);

// The formats must be completed before temHeadLines and energyHeadLines, which read them.
// prepareDailyLines fixes the year into the date lines at this point.
void headsMode(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    const int nzones = s.zones.nzones;
    w.ndays = 0;
    // runMode reads ndays and nmonths to decide whether to write the period summary; each
    // monthMode call adds 1 to nmonths.
    w.nmonths = 1;
    w.ndayrun = 0;
    completeResultFormats(w.formats, nzones, s.sysa.ncond);
    // With humidity (ihumid 1) the hour line takes two more fields, wind speed and moisture.
    w.temHourFields = completedFields(s.wshum.ihumid == 1 ? rf::kTemHourHumid : rf::kTemHour,
                                      s.wshum.ihumid == 1 ? nzones + 2 : nzones);
    if (s.sysa.iconon != 0) {
        w.energyHourFields = completedFields(rf::kEnergyHour, 3 * s.sysa.ncond);
        prepareDailyLines(s);
    }
    // Reserves the room for one day's block here, so that appendFields does not allocate during
    // the days.
    w.line.reserve(kDayBlockRoom);
    w.tstsum.fill(0.0);
    w.tstsumrun.fill(0.0);
    w.nbin.fill(0);
    w.nbinrun.fill(0);
    for (auto* a : {&w.tsum, &w.rngsum, &w.tsumrun, &w.rngsumrun}) a->fill(0.0);
    clearExtremes(w);
    // The store is indexed as step of the day by column by day of the month, and starts at zero.
    w.daystore.allocate(1, 24 * s.time.nstphr, 1, kDayColumns, 1, kMaxDaysPerMonth, 0.0);
    En1Block& e = s.en1;
    for (auto* a : {&e.eh, &e.ecs, &e.ecl, &e.ehsum, &e.ecssum, &e.eclsum, &e.ehmon, &e.ecsmon, &e.eclmon,
                    &e.ehrun, &e.ecsrun, &e.eclrun})
        a->fill(0.0);
    PeakBlock& p = s.peaks;
    for (auto* a : {&p.pkh1, &p.pkh2, &p.pkh3, &p.pkcs1, &p.pkcs2, &p.pkcs3, &p.pkcl1, &p.pkcl2, &p.pkcl3})
        a->fill(0.0);

    std::vector<std::string> listed;
    for (int i = 1; i <= s.prin2.ntemp; ++i) {
        w.temname(i) = zoneName(s, static_cast<int>(s.prin2.tempz(i)));
        listed.push_back(w.temname(i));
    }
    writeLines(s.units.temperature, temHeadLines(w.formats, listed));
    if (s.sysa.iconon == 0) return;
    std::vector<std::string> conditioned;
    for (int i = 1; i <= s.sysa.ncond; ++i) conditioned.push_back(zoneName(s, s.sysa.icondz(i)));
    // Cut to 36 characters, the width of the A36 job field.
    writeLines(s.units.energy,
               energyHeadLines(w.formats, std::string_view(s.ch.jobname).substr(0, 36), conditioned));
}

void stepMode(EngineState& s, int iz) {
    ResultWriterBlock& w = s.writer;
    const int step = s.psa.istep;
    const int d = s.tim.iday;
    // The last step of a day is 24 * nstphr; it is the step at which the day's ranges are booked.
    const bool last = step == 24 * s.time.nstphr;
    if (iz == 1) {
        const double t = s.psa.toutstep(step);
        account(w, 1, t, last);
        // Column 1 of daystore is the outdoor air, and zone iz goes to column iz + 1.
        w.daystore(step, 1, d) = t;
        // The plant books the step's energies before the zones are written, and nothing changes them
        // while they are: they are stored once a step, with the first zone.
        for (int i = 1; i <= s.sysa.ncond; ++i) {
            const int z = s.sysa.icondz(i);
            w.daystore(step, kEnergyColumn + z, d) = s.en1.eh(z);
            w.daystore(step, kSensibleColumn + z, d) = s.en1.ecs(z);
            w.daystore(step, kLatentColumn + z, d) = s.en1.ecl(z);
        }
    }
    const double t = s.psa.tzstep(step);
    account(w, iz + 1, t, last);
    w.daystore(step, iz + 1, d) = t;
    // Each stated-hours entry j belongs to zone istatz(j). Only steps inside its window are binned
    // and summed.
    for (int j = 1; j <= s.blank.nstath; ++j) {
        if (s.zn.istatz(j) != iz || !inStatedHours(step, s.blank.ihrfrom(j), s.blank.ihrto(j))) continue;
        w.nbin(temperatureBin(t), j) += 1;
        w.tstsum(j) += t;
    }
}

// The daily lines: heating, heating peak, sensible and latent cooling, their peaks.
enum DayLine { kDayHeat = 1, kDayHeatPeak, kDaySensible, kDayLatent, kDaySensiblePeak, kDayLatentPeak };
// Listed in DayLine order, starting at 1, so entry k - 1 is the format of line k.
constexpr std::string_view kDayFormats[] = {rf::kDayHeating,         rf::kDayHeatingPeak,
                                            rf::kDaySensibleCooling, rf::kDayLatentCooling,
                                            rf::kDaySensiblePeak,    rf::kDayLatentPeak};
constexpr int kDayValueWidth = 9;  // F9.1, the last field of every daily energy and peak line
constexpr int kDayNumberWidth = 3; // I3, the last field of the date line

// The last line that a format writes with a dummy last value, without that value's field.
std::vector<std::string> linesBeforeLastField(std::string_view format,
                                              std::initializer_list<fw::Value> values, int width) {
    // Writes the format with a dummy last value and cuts that value's width from the last line.
    // What is left is the text that appendEnding completes with the real figure.
    std::vector<std::string> lines = ReportFormat(format).lines(values);
    lines.back().resize(lines.back().size() - static_cast<std::size_t>(width));
    return lines;
}

// Built once before the first day, so the daily summary formats only the last number of each line.
void prepareDailyLines(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    for (int m = 1; m <= 12; ++m)
        w.dateLines(m) = linesBeforeLastField(
            rf::kDayDate, {monthAbbreviation(m), static_cast<long long>(s.tim.iyear), 0LL}, kDayNumberWidth);
    for (int i = 1; i <= s.sysa.ncond; ++i)
        for (int k = kDayHeat; k <= kDayLatentPeak; ++k)
            w.dayLines(k, i) =
                linesBeforeLastField(kDayFormats[k - 1], {zoneName(s, s.sysa.icondz(i)), 0.0}, kDayValueWidth)
                    .back();
}

constexpr fw::Descriptor kDayNumberField{fw::Edit::I, kDayNumberWidth, 0};
constexpr fw::Descriptor kDayValueField{fw::Edit::F, kDayValueWidth, 1};

// Appends a daily line: its text made before the first day, then its last field, `figure` of the day;
// a value too wide for the field stops the run.
void appendEnding(EngineState& s, std::string& block, const std::string& start, double value,
                  const Figure& figure) {
    block += start;
    // An empty quantity marks the day number of the date line; dailySummary passes Figure{} for
    // it.
    const bool integer = figure.quantity.empty();
    const bool fits = integer ? fw::appendInteger(block, static_cast<long long>(value), kDayNumberWidth,
                                                  fw::Overflow::Refuse)
                              : fw::appendFixed(block, value, kDayValueWidth, 1, fw::Overflow::Refuse);
    if (!fits)
        figureTooWide(s, s.reader.repfile, integer ? Figure{0, "THE DAY", "NUMBER"} : figure, value,
                      integer ? kDayNumberField : kDayValueField, When{s.tim.imonth, s.tim.iday});
    block += kLineEnd;
}

void dailySummary(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    std::string& block = w.line;
    block.clear();
    const auto& e = s.en1;
    const auto& p = s.peaks;
    const std::vector<std::string>& date = w.dateLines(s.tim.imonth);
    // The date format starts with two '/', so it yields leading empty lines; all lines but the
    // last are copied whole.
    for (std::size_t i = 0; i + 1 < date.size(); ++i) {
        block += date[i];
        block += kLineEnd;
    }
    appendEnding(s, block, date.back(), s.tim.iday, Figure{});
    auto separator = [&block] { block += kLineEnd; };
    separator();
    const int n = s.sysa.ncond;
    // Heating lines appear only for zones with iheat, and cooling lines only for zones with icool,
    // in the order of icondz.
    for (int i = 1; i <= n; ++i)
        if (s.sysa.iheat(s.sysa.icondz(i)) != 0)
            appendEnding(s, block, w.dayLines(kDayHeat, i), e.ehsum(s.sysa.icondz(i)),
                         {s.sysa.icondz(i), {}, "HEATING", "MJ"});
    separator();
    for (int i = 1; i <= n; ++i)
        if (s.sysa.iheat(s.sysa.icondz(i)) != 0)
            appendEnding(s, block, w.dayLines(kDayHeatPeak, i), p.pkh1(s.sysa.icondz(i)),
                         {s.sysa.icondz(i), {}, "PEAK HEATING DEMAND", "kW"});
    separator();
    for (int i = 1; i <= n; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.icool(z) == 0) continue;
        appendEnding(s, block, w.dayLines(kDaySensible, i), e.ecssum(z), {z, {}, "SENSIBLE COOLING", "MJ"});
        appendEnding(s, block, w.dayLines(kDayLatent, i), e.eclsum(z), {z, {}, "LATENT COOLING", "MJ"});
    }
    separator();
    for (int i = 1; i <= n; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.icool(z) == 0) continue;
        appendEnding(s, block, w.dayLines(kDaySensiblePeak, i), p.pkcs1(z),
                     {z, {}, "PEAK SENSIBLE COOLING DEMAND", "kW"});
        appendEnding(s, block, w.dayLines(kDayLatentPeak, i), p.pkcl1(z),
                     {z, {}, "PEAK LATENT COOLING DEMAND", "kW"});
    }
    s.units.report.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// The figure at place `index` of an hour line of the temperature file: month, day, hour, the outdoor air,
// each listed zone's air, and with humidity the wind speed and the moisture.
Figure temperatureFigure(const EngineState& s, int index) {
    // Places 0 to 2 are the date and 3 is the outdoor air, followed by the listed zones, wind and
    // moisture. With ntemp 2, place 5 is zone tempz(2), 6 the wind speed and 7 the moisture.
    if (index < 3) return {0, "THE HOUR'S", "DATE"};
    if (index == 3) return {0, "OUTDOOR", "AIR TEMPERATURE", "C"};
    const int listed = index - 3;
    if (listed <= s.prin2.ntemp) return {static_cast<int>(s.prin2.tempz(listed)), {}, "AIR TEMPERATURE", "C"};
    if (listed == s.prin2.ntemp + 1) return {0, "OUTDOOR", "WIND SPEED", "m/s"};
    return {0, "OUTDOOR", "MOISTURE", "g/kg"};
}

// The figure at place `index` of an hour line of the energy file: month, day, hour, then heating,
// sensible and latent cooling of each conditioned zone.
Figure energyFigure(const EngineState& s, int index) {
    // After the date, each conditioned zone takes three places. Place 7 gives k 4, so zone
    // icondz(2) and sensible cooling.
    static constexpr std::string_view kQuantities[] = {"HEATING", "SENSIBLE COOLING", "LATENT COOLING"};
    if (index < 3) return {0, "THE HOUR'S", "DATE"};
    const int k = index - 3;
    return {s.sysa.icondz(k / 3 + 1), {}, kQuantities[k % 3], "MJ"};
}

void dayMode(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    const int d = s.tim.iday;
    w.ndays += 1;
    clearExtremes(w);
    // Sized for the widest line: date and outdoor air, up to three values per zone, and the two
    // humidity fields.
    std::array<double, 4 + 3 * kMaxZones + 2> values{};
    // Each file receives the day's 24 hour lines in one write.
    std::string& block = w.line;
    // Any other ihumid value writes no hour lines to the temperature file.
    if (s.wshum.ihumid == 0 || s.wshum.ihumid == 1) {
        block.clear();
        for (int h = 1; h <= 24; ++h) {
            // Each hour takes its last step; with nstphr 4, hour 1 reads step 4 and is labelled 0.
            const int step = h * s.time.nstphr;
            int n = 0;
            values[n++] = s.tim.imonth;
            values[n++] = d;
            values[n++] = h - 1;
            values[n++] = w.daystore(step, 1, d);
            for (int i = 1; i <= s.prin2.ntemp; ++i)
                values[n++] = w.daystore(step, static_cast<int>(1 + s.prin2.tempz(i)), d);
            if (s.wshum.ihumid == 1) {
                values[n++] = s.clim.wspeed(step);
                values[n++] = s.clim.wmoist(step);
            }
            const TooWide wide = appendFields(block, w.temHourFields, values.data(), n);
            if (wide.index >= 0)
                figureTooWide(s, s.reader.temfile, temperatureFigure(s, wide.index), values[wide.index],
                              wide.field, When{s.tim.imonth, d, h - 1});
        }
        s.units.temperature.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // Without conditioning, neither the energy file nor the daily summary is written.
    if (s.sysa.iconon == 0) return;
    block.clear();
    for (int h = 1; h <= 24; ++h) {
        const int step = h * s.time.nstphr;
        int n = 0;
        values[n++] = s.tim.imonth;
        values[n++] = d;
        values[n++] = h - 1;
        for (int i = 1; i <= s.sysa.ncond; ++i) {
            const int z = s.sysa.icondz(i);
            values[n++] = w.daystore(step, kEnergyColumn + z, d);
            values[n++] = w.daystore(step, kSensibleColumn + z, d);
            values[n++] = w.daystore(step, kLatentColumn + z, d);
        }
        const TooWide wide = appendFields(block, w.energyHourFields, values.data(), n);
        if (wide.index >= 0)
            figureTooWide(s, s.reader.enfile, energyFigure(s, wide.index), values[wide.index], wide.field,
                          When{s.tim.imonth, d, h - 1});
    }
    s.units.energy.write(block.data(), static_cast<std::streamsize>(block.size()));
    dailySummary(s);
    En1Block& e = s.en1;
    PeakBlock& p = s.peaks;
    // The day's totals move into the month's, and the day's sums and daily peaks are zeroed, only
    // for zones that heat or cool.
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.iheat(z) != 0) {
            e.ehmon(z) += e.ehsum(z);
            e.ehsum(z) = 0.0;
            p.pkh1(z) = 0.0;
        }
        if (s.sysa.icool(z) != 0) {
            e.ecsmon(z) += e.ecssum(z);
            e.eclmon(z) += e.eclsum(z);
            e.ecssum(z) = e.eclsum(z) = 0.0;
            p.pkcs1(z) = p.pkcl1(z) = 0.0;
        }
    }
}

// The mean-temperature table: names, means and mean ranges of the outdoor air and every zone.
void temperatureTable(EngineState& s, const ReportFormat& format, const double* sums, const double* ranges,
                      int days, bool monthly) {
    // Means are sum / (days * 24) and mean ranges are range sum / days; zero days gives zeros. For
    // example, a sum of 14400 over 30 days gives 20.0.
    const int nzones = s.zones.nzones;
    std::vector<fw::Value> values;
    if (monthly) {
        values.emplace_back(monthAbbreviation(s.tim.imonth));
        values.emplace_back(static_cast<long long>(s.tim.iyear));
    }
    for (int z = 1; z <= nzones; ++z) values.emplace_back(zoneName(s, z));
    for (int k = 1; k <= nzones + 1; ++k) values.emplace_back(days > 0 ? sums[k - 1] / (days * 24.0) : 0.0);
    for (int k = 1; k <= nzones + 1; ++k) values.emplace_back(days > 0 ? ranges[k - 1] / days : 0.0);
    // With nzones 2 and a monthly table, first is 4. Place 8 gives k 4, which is above nzones, so
    // it is a range in column 1, that of zone 1.
    const int first = (monthly ? 2 : 0) + nzones; // the place of the outdoor mean
    writeSummary(s, s.units.report, s.reader.repfile, format, values, monthly ? When{s.tim.imonth} : When{},
                 [&](std::size_t index) {
                     const int k = static_cast<int>(index) - first; // 0..nzones means, then the ranges
                     const bool range = k > nzones;
                     const int column = range ? k - nzones - 1 : k;
                     const std::string_view what =
                         range ? "MEAN DAILY TEMPERATURE RANGE" : "MEAN TEMPERATURE";
                     return column == 0 ? Figure{0, "OUTDOOR", what, range ? "K" : "C"}
                                        : Figure{column, {}, what, range ? "K" : "C"};
                 });
}

// The six per-zone sums and peaks of either the month or the whole run, so energyBlock serves both
// summaries.
struct EnergySet {
    const PerZone<double>&heat, &sensible, &latent, &peakHeat, &peakSensible, &peakLatent;
};

void energyBlock(EngineState& s, const EnergySet& e, std::string_view heatingPeakFormat, const When& when) {
    std::ostream& out = s.units.report;
    // One line of a zone: its name, then the figure.
    const auto line = [&](std::string_view format, int z, double value, std::string_view quantity,
                          std::string_view unit) {
        // Each line parses its format anew; these lines are written once per month or run.
        const fw::Value values[] = {zoneName(s, z), value};
        writeSummary(s, out, s.reader.repfile, ReportFormat(format), values, when, [&](std::size_t) {
            return Figure{z, {}, quantity, unit};
        });
    };
    write(out, rf::kSeparator, {});
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.iheat(z) != 0) line(rf::kMonthHeating, z, e.heat(z), "HEATING", "MJ");
    }
    write(out, rf::kSeparator, {});
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.iheat(z) != 0) line(heatingPeakFormat, z, e.peakHeat(z), "PEAK HEATING DEMAND", "kW");
    }
    write(out, rf::kSeparator, {});
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.icool(z) == 0) continue;
        line(rf::kSensibleCooling, z, e.sensible(z), "SENSIBLE COOLING", "MJ");
        line(rf::kLatentCooling, z, e.latent(z), "LATENT COOLING", "MJ");
    }
    write(out, rf::kSeparator, {});
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        if (s.sysa.icool(z) == 0) continue;
        line(rf::kSensiblePeak, z, e.peakSensible(z), "PEAK SENSIBLE COOLING DEMAND", "kW");
        line(rf::kLatentPeak, z, e.peakLatent(z), "PEAK LATENT COOLING DEMAND", "kW");
    }
}

// The temperature distribution over the stated hours from the counts and sums given.
void distribution(EngineState& s, const common::FixedArray2<int, 1, kTemperatureBins, 1, kMaxZones>& bins,
                  const PerZone<double>& sums, const When& when) {
    std::ostream& out = s.units.report;
    for (int j = 1; j <= s.blank.nstath; ++j) {
        const std::string name = zoneName(s, s.zn.istatz(j));
        const std::string& from = kHourLabels[static_cast<std::size_t>(s.blank.ihrfrom(j))];
        const std::string& to = kHourLabels[static_cast<std::size_t>(s.blank.ihrto(j))];
        write(out, rf::kStatedHoursZone, {name, from, to});
        std::vector<fw::Value> counts, percentages;
        // Bin 9 holds the total, filled by monthMode from bins 1 to 8; a zero total gives zero
        // percentages.
        const int total = bins(9, j);
        for (int b = 1; b <= 9; ++b) {
            counts.emplace_back(static_cast<long long>(bins(b, j)));
            percentages.emplace_back(total > 0 ? 100.0 * bins(b, j) / total : 0.0);
        }
        const int z = s.zn.istatz(j);
        writeSummary(s, out, s.reader.repfile, ReportFormat(rf::kOccurrences), counts, when,
                     [z](std::size_t) {
                         return Figure{z, {}, "STATED-HOURS COUNT"};
                     });
        writeSummary(s, out, s.reader.repfile, ReportFormat(rf::kPercentages), percentages, when,
                     [z](std::size_t) {
                         return Figure{z, {}, "STATED-HOURS PERCENTAGE"};
                     });
    }
    write(out, rf::kStatedHoursMeansHeading, {});
    // Parsed once and kept for every later call.
    static const ReportFormat mean(rf::kStatedHoursMean);
    for (int j = 1; j <= s.blank.nstath; ++j) {
        const int total = bins(9, j);
        const int z = s.zn.istatz(j);
        const fw::Value values[] = {zoneName(s, z), kHourLabels[static_cast<std::size_t>(s.blank.ihrfrom(j))],
                                    kHourLabels[static_cast<std::size_t>(s.blank.ihrto(j))],
                                    total > 0 ? sums(j) / total : 0.0};
        writeSummary(s, out, s.reader.repfile, mean, values, when, [z](std::size_t) {
            return Figure{z, {}, "STATED-HOURS MEAN TEMPERATURE", "C"};
        });
    }
}

void monthMode(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    // idaymo is the month's day count, used as the divisor of the monthly means.
    const int n = s.psa.idaymo;
    w.nmonths += 1;
    for (const std::string& line : ReportFormat(rf::kProgress).lines({monthAbbreviation(s.tim.imonth)}))
        consoleLine(s, line);
    write(s.units.report, rf::kMonthHeading, {});
    temperatureTable(s, w.formats.monthTemperatures, w.tsum.data(), w.rngsum.data(), n, true);
    En1Block& e = s.en1;
    PeakBlock& p = s.peaks;
    if (s.sysa.iconon != 0) {
        energyBlock(s, {e.ehmon, e.ecsmon, e.eclmon, p.pkh2, p.pkcs2, p.pkcl2}, rf::kMonthHeatingPeak,
                    When{s.tim.imonth});
        for (int i = 1; i <= s.sysa.ncond; ++i) {
            const int z = s.sysa.icondz(i);
            e.ehrun(z) += e.ehmon(z);
            e.ecsrun(z) += e.ecsmon(z);
            e.eclrun(z) += e.eclmon(z);
        }
    }
    if (s.blank.nstath != 0) {
        for (int j = 1; j <= s.blank.nstath; ++j) {
            // The total is formed before the bins are added to the run, so nbinrun(9) sums the
            // monthly totals.
            w.nbin(9, j) = 0;
            for (int b = 1; b <= 8; ++b) w.nbin(9, j) += w.nbin(b, j);
            w.tstsumrun(j) += w.tstsum(j);
            for (int b = 1; b <= 9; ++b) w.nbinrun(b, j) += w.nbin(b, j);
        }
        write(s.units.report, rf::kMonthDistributionHeading,
              {monthAbbreviation(s.tim.imonth), static_cast<long long>(s.tim.iyear)});
        distribution(s, w.nbin, w.tstsum, When{s.tim.imonth});
    }
    // The month's sums pass to the run only after the monthly table has used them.
    for (int k = 1; k <= kTemperatureColumns; ++k) {
        w.tsumrun(k) += w.tsum(k);
        w.rngsumrun(k) += w.rngsum(k);
        w.tsum(k) = w.rngsum(k) = 0.0;
    }
    w.ndayrun += n;
    // Month, day and peak values are zeroed for every conditioned zone, whether or not it heats or
    // cools.
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        e.ehmon(z) = e.ecsmon(z) = e.eclmon(z) = 0.0;
        e.ehsum(z) = e.ecssum(z) = e.eclsum(z) = 0.0;
        p.pkh2(z) = p.pkcs2(z) = p.pkcl2(z) = 0.0;
        p.pkh1(z) = p.pkcs1(z) = p.pkcl1(z) = 0.0;
    }
    clearExtremes(w);
    for (int j = 1; j <= s.blank.nstath; ++j) {
        w.tstsum(j) = 0.0;
        for (int b = 1; b <= 9; ++b) w.nbin(b, j) = 0;
    }
}

void runMode(EngineState& s) {
    ResultWriterBlock& w = s.writer;
    En1Block& e = s.en1;
    PeakBlock& p = s.peaks;
    // The period summary is written when more than 31 days have passed or nmonths exceeds 1.
    if (w.ndays > 31 || w.nmonths > 1) {
        write(s.units.report, rf::kPeriodHeading,
              {static_cast<long long>(s.dates.dday0), static_cast<long long>(s.dates.dmonth0),
               static_cast<long long>(s.tim.iyear), static_cast<long long>(s.dates.dday),
               static_cast<long long>(s.dates.dmonth), static_cast<long long>(s.tim.iyear),
               static_cast<long long>(w.ndayrun)});
        temperatureTable(s, w.formats.periodTemperatures, w.tsumrun.data(), w.rngsumrun.data(), w.ndayrun,
                         false);
        if (s.sysa.iconon != 0)
            energyBlock(s, {e.ehrun, e.ecsrun, e.eclrun, p.pkh3, p.pkcs3, p.pkcl3}, rf::kPeriodHeatingPeak,
                        When{});
        if (s.blank.nstath != 0) {
            write(s.units.report, rf::kOverallDistributionHeading, {});
            distribution(s, w.nbinrun, w.tstsumrun, When{});
        }
    }
    if (s.blank.iprnt1 >= 2) write(s.units.report, rf::kTerminatedNormally, {});
    NatrepTotals totals;
    for (int i = 1; i <= s.sysa.ncond; ++i) {
        const int z = s.sysa.icondz(i);
        totals.heating += e.ehrun(z);
        totals.sensibleCooling += e.ecsrun(z);
        totals.latentCooling += e.eclrun(z);
        totals.heatingPeak += p.pkh3(z);
        totals.sensiblePeak += p.pkcs3(z);
        totals.latentPeak += p.pkcl3(z);
    }
    // The fan energy is booked as sensible cooling of the rating summary.
    totals.sensibleCooling += s.ceilingfans.fanen;
    // The rating summary: the year's energies and peaks of the conditioned zones together.
    const auto summary = [&](std::string_view file, auto lines) {
        try {
            return lines();
        } catch (const ResultFieldOverflow& wide) {
            figureTooWide(s, file, {0, "ALL CONDITIONED ZONES", "RATING SUMMARY FIGURE"}, wide.value,
                          wide.field, When{});
        }
    };
    writeLines(s.units.natrep, summary(kNatrepFile, [&] {
                   return natrepLines(totals, s.ceilingfans.fanen, s.condfa.cfarea);
               }));
    s.units.natrep.close();
    const std::string_view card8 = s.prin2.c8file;
    // The card-8 name is trimmed before it is compared with "None". An all-blank name makes
    // find_last_not_of return npos, npos + 1 wraps to 0, and the name trims to empty.
    if (card8.substr(0, card8.find_last_not_of(' ') + 1) == kNoCard8File || !s.units.card8.is_open()) return;
    writeLines(s.units.card8, summary(card8, [&] { return natrepRecord1(totals); }));
    s.units.card8.close();
}

} // namespace

// Builds the stop message from the zone number or the subject, the quantity, the figure with its
// field's decimals, the unit, the time, the field descriptor and the file name.
void figureTooWide(EngineState& s, std::string_view file, const ResultFigure& figure, double value,
                   const fw::Descriptor& field, const ResultTime& when) {
    const std::string who = figure.zone > 0
                                ? listDirected({"ZONE", static_cast<long long>(figure.zone)}).substr(1)
                                : std::string(figure.subject);
    const std::string number = figureText(value, field);
    const std::string unit = figure.unit.empty() ? "" : " " + std::string(figure.unit);
    const std::string format = fieldText(field);
    const std::string name = trimRight(file);
    const std::string at = whenText(when);
    stopRun(s, {who, " ", figure.quantity, " OF ", number, unit, at, " DOES NOT FIT ITS FIELD (", format,
                ") IN ", name, ". CALCULATION STOPPED"});
}

// With close set, each stream is closed before its state is checked, so failures from the final
// write also stop the run. The report is checked last.
void checkResultFiles(EngineState& state, bool close) {
    ResultUnits& u = state.units;
    const ReaderState& r = state.reader;
    struct Unit {
        std::ofstream& out;
        std::string_view name;
    };
    const Unit units[] = {{u.temperature, r.temfile},    {u.energy, r.enfile},     {u.natrep, kNatrepFile},
                          {u.card8, state.prin2.c8file}, {u.airflow, r.flowfname}, {u.report, r.repfile}};
    for (const Unit& unit : units) {
        if (close && unit.out.is_open()) unit.out.close();
        if (!unit.out) stopRun(state, {kCannotWrite, trimRight(unit.name)});
    }
}

// Between 12 and 30, a bin is (t - 5.999999) / 3 truncated: 12 gives 2, 14.9 gives 2, 15 gives 3
// and 29.9 gives 7. Bins 2 to 7 are thus the 3 K bands of the table.
int temperatureBin(double t) {
    if (t < 12.0) return 1;
    if (t >= 30.0) return 8;
    return static_cast<int>((t - 5.999999) * 0.33333334);
}

// Hours f and t map to steps f + 1 and t + 1. With f 8 and t 17 the window is steps 9 to 18; with
// f 22 and t 5 it wraps past midnight to steps 23 and above or 6 and below.
bool inStatedHours(int s, int f, int t) {
    if (f < t) return f + 1 <= s && s <= t + 1;
    return s >= f + 1 || s <= t + 1;
}

// Any other iomode does nothing, and the result is always 0.
int scribe(EngineState& state, int iz) {
    switch (state.psa.iomode) {
    case 1:
        headsMode(state);
        break;
    case 2:
        stepMode(state, iz);
        break;
    case 3:
        dayMode(state);
        break;
    case 4:
        monthMode(state);
        break;
    case 5:
        runMode(state);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace engine
