/*
 * Writes the air-flow report for one call of the network: a block for each active zone, then a
 * building summary of air-change rates, then each zone's pressures. Each text line is built by a
 * short-lived Record in the shared buffer `s.airflowreport.line`, using fixed-width fields, and is
 * written to `s.units.airflow` when the Record is destroyed. A figure too wide for its field goes
 * to figureTooWide, which does not return, so that line is never written. The stream is opened on
 * the first call, and after the last record it is flushed and checked.
 */
#include "engine/solar_airflow/airflow_report.h"

#include "common/fixed_width.h"
#include "engine/core/card_fields.h"
#include "engine/core/result_units.h"
#include "engine/core/result_writer.h"
#include "engine/core/state.h"
#include "engine/solar_airflow/opening_flows.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {

// These fixed texts, together with the field widths used below, set the columns of every record.
constexpr std::string_view kBlank = "   ";
constexpr std::string_view kZoneOpen = "====== Zone ";
constexpr std::string_view kZoneClose = "======";
constexpr std::string_view kMonth = " Month ";
constexpr std::string_view kDay = " Day ";
constexpr std::string_view kTimeStep = " Time step ";
constexpr std::string_view kConverged = " Converged = ";
constexpr std::string_view kOverall = "Overall flow rate";
constexpr std::string_view kInflow = " Total inflow:  ";
constexpr std::string_view kOutflow = " Total outflow: ";
constexpr std::string_view kSupply = " Mech. ventflow:";
constexpr std::string_view kAchLocal = " ACH(local zone)  ";
constexpr std::string_view kFlowUnit = " m3/s";
constexpr std::string_view kDetailed = "Detailed flow rates through each opening";
constexpr std::string_view kOpeningHeading = " Opening  N'bor-Zone  Inflow(m3/s) Outflow(m3/s) ";
constexpr std::string_view kSummary = "------------------Summary ------------------";
constexpr std::string_view kZoneSummary = "zone, inf, exf,  qs,  qe (m3/s)";
constexpr std::string_view kVolume = "Total volume of the entire building (m3)  ";
constexpr std::string_view kInfiltration = "Total infiltration rate (ach) for the building";
constexpr std::string_view kExfiltration = "Total exfiltration rate (ach) for the building";
constexpr std::string_view kSupplyRate = "Total mech. supply rate (ach) for the building";
constexpr std::string_view kExhaustRate = "Total mech exhaust rate (ach) for the building";
constexpr std::string_view kPressures = "Calculated pressures in each zone -------------";
constexpr std::string_view kPressureHeading = "Zone  Pressure  Neutral-P RL-Height H'Stat-P";
constexpr std::string_view kAirChanges = "AIR CHANGES PER HOUR";

// Turns a flow in m3/s into m3 per hour, so that dividing by a volume gives air changes per hour.
constexpr double kSecondsPerHour = 3600.0;

// The file name is trimmed on the right before it goes into refusals and write errors.
std::string reportName(const EngineState& s) {
    return trimRight(s.reader.flowfname);
}

// A figure of zone `zone`, or of the whole building for zone 0, as a refusal names it.
ResultFigure figureOf(int zone, std::string_view quantity, std::string_view unit = {}) {
    return zone > 0 ? ResultFigure{zone, {}, quantity, unit}
                    : ResultFigure{0, "THE BUILDING", quantity, unit};
}

// Builds one record at a time with the fixed-width fields of the report and writes it with CR LF.  A
// figure too wide for its field stops the run, naming what it is, the step and the file; the record
// is then not written.
class Record {
  public:
    // The constructor clears the shared buffer, so only one Record may be live at a time. Each
    // temporary Record is destroyed at the end of its own statement, which writes its line before
    // the next one starts.
    Record(EngineState& s, int istep) : s_(s), istep_(istep), line_(s.airflowreport.line) { line_.clear(); }
    Record& x(int n) {
        fw::appendBlanks(line_, n);
        return *this;
    }
    Record& a(std::string_view text) {
        line_.append(text);
        return *this;
    }
    // Appends an integer in a field of `width`. If it does not fit, tooWide is called and never
    // returns, so the chain goes no further.
    Record& i(long long value, int width, const ResultFigure& figure) {
        if (!fw::appendInteger(line_, value, width, fw::Overflow::Refuse))
            tooWide(figure, static_cast<double>(value), {fw::Edit::I, width, 0});
        return *this;
    }
    Record& f(double value, int width, int decimals, const ResultFigure& figure) {
        if (!fw::appendFixed(line_, value, width, decimals, fw::Overflow::Refuse))
            tooWide(figure, value, {fw::Edit::F, width, decimals});
        return *this;
    }
    // Skips a line whose field was refused, so that a partly built record is never written if this
    // destructor runs afterwards.
    ~Record() {
        if (refused_) return;
        line_.append("\r\n");
        s_.units.airflow << line_;
    }

  private:
    // The refusal's time carries the step as istep_ - 1, which is one less than the step the zone
    // header prints.
    [[noreturn]] void tooWide(const ResultFigure& figure, double value, const fw::Descriptor& field) {
        refused_ = true;
        figureTooWide(s_, reportName(s_), figure, value, field,
                      ResultTime{s_.tim.imonth, s_.tim.iday, istep_ - 1});
    }

    EngineState& s_;
    int istep_;
    std::string& line_;
    bool refused_ = false;
};

// A record that holds only three blanks, used as a spacer line.
void blank(EngineState& s, int istep) {
    Record(s, istep).a(kBlank);
}

// Air changes per hour of a flow in a volume; 0 for a zone or building without volume.
double airChanges(double flow, double volume) {
    // For example, 0.05 m3/s in a 150 m3 zone gives 3600 × 0.05 / 150 = 1.2 air changes per hour.
    return volume > 0.0 ? kSecondsPerHour * flow / volume : 0.0;
}

// Writes one flow line for zone i: its air changes (F10.5), then the flow itself (F10.5, m3/s).
// Each figure carries `quantity` so that a refusal can name it.
void zoneFlowLine(EngineState& s, int istep, int i, std::string_view label, std::string_view quantity,
                  double flow) {
    Record(s, istep)
        .x(1)
        .a(label)
        .f(airChanges(flow, s.zones.zvol(i)), 10, 5, figureOf(i, quantity, kAirChanges))
        .a(kAchLocal)
        .f(flow, 10, 5, figureOf(i, quantity, "m3/s"))
        .a(kFlowUnit);
}

// Writes a zone's block: a header with zone, month, day, step and network status, then four flow
// lines, then a table of openings. Openings are numbered 1..nopen(i), and only those that
// openingActive accepts are listed, each with the zone beyond it and its inflow and outflow.
void zoneBlock(EngineState& s, int i, int istep, int istat) {
    const auto& q = s.flow;
    blank(s, istep);
    Record(s, istep)
        .x(1)
        .a(kZoneOpen)
        .i(i, 2, figureOf(i, "ZONE NUMBER"))
        .a(kZoneClose)
        .a(kMonth)
        .i(s.tim.imonth, 2, figureOf(i, "MONTH"))
        .a(kDay)
        .i(s.tim.iday, 2, figureOf(i, "DAY"))
        .a(kTimeStep)
        .i(istep, 4, figureOf(i, "TIME STEP"))
        .a(kConverged)
        .i(istat, 3, figureOf(i, "NETWORK STATUS"));
    blank(s, istep);
    Record(s, istep).x(1).a(kOverall);
    blank(s, istep);
    zoneFlowLine(s, istep, i, kInflow, "INFLOW", q.qzin(i));
    zoneFlowLine(s, istep, i, kOutflow, "OUTFLOW", q.qzout(i));
    zoneFlowLine(s, istep, i, kSupply, "MECHANICAL SUPPLY", q.qmsup(i));
    zoneFlowLine(s, istep, i, kSupply, "MECHANICAL EXHAUST", q.qmex(i));
    blank(s, istep);
    Record(s, istep).x(1).a(kDetailed);
    blank(s, istep);
    Record(s, istep).x(1).a(kOpeningHeading);
    for (int k = 1; k <= s.open1.nopen(i); ++k) {
        if (!openingActive(s, i, k)) continue;
        Record(s, istep)
            .x(4)
            .i(k, 3, figureOf(i, "OPENING NUMBER"))
            .x(4)
            .i(s.type.iadjz(i, k), 3, figureOf(i, "ZONE BEYOND AN OPENING"))
            .x(5)
            .f(q.qin(i, k), 10, 5, figureOf(i, "INFLOW THROUGH AN OPENING", "m3/s"))
            .x(5)
            .f(q.qout(i, k), 10, 5, figureOf(i, "OUTFLOW THROUGH AN OPENING", "m3/s"));
    }
}

} // namespace

// On the first call the stream is not open yet, so it is opened here under the name given on card
// 1/11.
void writeflowreport(EngineState& s, int istep, int istat) {
    std::ofstream& out = s.units.airflow;
    if (!out.is_open()) openResultFile(s, out, s.reader.flowfname, "card 1/11");
    const auto& q = s.flow;
    forEachActiveZone(s, [&](int i) { zoneBlock(s, i, istep, istat); });
    blank(s, istep);
    Record(s, istep).x(1).a(kSummary);
    // Building totals, gathered while the summary line of each active zone is written.
    double inflow = 0.0, outflow = 0.0, supply = 0.0, exhaust = 0.0;
    forEachActiveZone(s, [&](int i) {
        Record(s, istep)
            .x(1)
            .a(kZoneSummary)
            .x(1)
            .i(i, 4, figureOf(i, "ZONE NUMBER"))
            .x(1)
            .f(q.qinx(i), 8, 2, figureOf(i, "INFILTRATION", "m3/s"))
            .x(1)
            .f(q.qoutx(i), 8, 2, figureOf(i, "EXFILTRATION", "m3/s"))
            .x(1)
            .f(q.qmsup(i), 8, 2, figureOf(i, "MECHANICAL SUPPLY", "m3/s"))
            .x(1)
            .f(q.qmex(i), 8, 2, figureOf(i, "MECHANICAL EXHAUST", "m3/s"));
        // Infiltration and exfiltration are summed with their signs as stored.
        inflow += q.qinx(i);
        outflow += q.qoutx(i);
        // Supply counts only positive qmsup. Exhaust adds the magnitude of negative qmex, so qmex
        // = -0.2 m3/s adds 0.2 to exhaust.
        if (q.qmsup(i) > 0.0) supply += q.qmsup(i);
        if (q.qmex(i) < 0.0) exhaust -= q.qmex(i);
    });
    const double voltot = s.others.voltot;
    // Writes one building-wide figure with two decimals. Zone 0 makes a refusal name the whole
    // building.
    const auto building = [&](std::string_view label, std::string_view quantity, double value, int width,
                              std::string_view unit) {
        Record(s, istep).x(1).a(label).x(2).f(value, width, 2, figureOf(0, quantity, unit));
    };
    // Each rate divides a total by the building volume voltot. A voltot of 0 or less prints 0 air
    // changes.
    blank(s, istep);
    building(kVolume, "VOLUME", voltot, 11, "m3");
    building(kInfiltration, "INFILTRATION", airChanges(inflow, voltot), 8, kAirChanges);
    building(kExfiltration, "EXFILTRATION", airChanges(outflow, voltot), 8, kAirChanges);
    building(kSupplyRate, "MECHANICAL SUPPLY", airChanges(supply, voltot), 8, kAirChanges);
    building(kExhaustRate, "MECHANICAL EXHAUST", airChanges(exhaust, voltot), 8, kAirChanges);
    blank(s, istep);
    blank(s, istep);
    Record(s, istep).x(1).a(kPressures);
    blank(s, istep);
    Record(s, istep).x(1).a(kPressureHeading);
    // r is the height of the zone's mid-point above the reference mid-height. For example, with r
    // = 3 m the neutral pressure is p + 3 × kHydrostaticFactor and the hydrostatic pressure is -3
    // × kHydrostaticFactor.
    const double refHeight = referenceMidHeight(s);
    forEachActiveZone(s, [&](int i) {
        const double r = s.geo.zmidabs(i) - refHeight;
        const double p = s.pressure.pz(i, 0);
        Record(s, istep)
            .x(2)
            .i(i, 3, figureOf(i, "ZONE NUMBER"))
            .x(1)
            .f(p, 9, 3, figureOf(i, "PRESSURE", "Pa"))
            .x(1)
            .f(r * kHydrostaticFactor + p, 9, 3, figureOf(i, "NEUTRAL PRESSURE", "Pa"))
            .x(1)
            .f(r, 9, 3, figureOf(i, "HEIGHT ABOVE THE REFERENCE ZONE", "m"))
            .x(1)
            .f(-r * kHydrostaticFactor, 9, 3, figureOf(i, "HYDROSTATIC PRESSURE", "Pa"));
    });
    // The flush pushes out the buffered records. A failure in any earlier write also leaves the
    // stream failed, so a single check here covers the whole call.
    out.flush();
    if (!out) throw std::runtime_error("Cannot write the air-flow report " + reportName(s));
}

} // namespace engine
