// The result writer: keeps the step values of the day, accumulates daily, monthly and run statistics
// of temperatures and of heating and cooling energies, and writes the hourly rows of the temperature
// file and of energy.txt once a day, the summaries of the text report, the console progress line,
// and at the end of the run the rating summary and the card-8 file.
#pragma once

#include <string_view>

#include "common/fixed_width.h"

namespace engine {

struct EngineState;

// What a figure of a result file is, as the message that refuses it names it.
struct ResultFigure {
    int zone = 0;               // the zone; 0 for the outdoor air or every conditioned zone together
    std::string_view subject;   // when zone is 0: "OUTDOOR", "ALL CONDITIONED ZONES"
    std::string_view quantity;  // "HEATING", "AIR TEMPERATURE", ...
    std::string_view unit = {}; // "MJ", "kW", "C"
};

// When a figure falls: hour `hour` (0..23) of day `day` of month `month`, a whole day (hour -1), a
// whole month (day 0) or the whole period (month 0).
struct ResultTime {
    int month = 0, day = 0, hour = -1;
};

// A figure too wide for its field of a result file ends the run, naming the zone, the hour or the
// period, the figure, its field and the file: written as asterisks it would be a result that no reader
// takes, in a run that ends as if complete.
[[noreturn]] void figureTooWide(EngineState& state, std::string_view file, const ResultFigure& figure,
                                double value, const fw::Descriptor& field, const ResultTime& when);

// Temperature bin 1..8 of a step temperature (°C): below 12, then 3-degree bins, 30 and above.
int temperatureBin(double t);

// True when step s of the day lies in the stated hours from-hour f to to-hour t (24 stored as 0).
bool inStatedHours(int s, int f, int t);

// Ends the run with a message naming the first result file that did not take everything written to
// it (a full disk, a failed write); with `close` set the files are closed first, so that what was
// still buffered is written and checked too.
void checkResultFiles(EngineState& state, bool close);

// The writer in the mode of `psa.iomode`: 1 heads, 2 step values of zone iz, 3 the day, 4 the month
// of `tim.imonth`, 5 the run.  Returns 0.
int scribe(EngineState& state, int iz);

} // namespace engine
