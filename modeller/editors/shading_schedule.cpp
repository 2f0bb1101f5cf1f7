/*
 * Holds the twelve monthly percentages behind the shading schedule chart and maps the chart's
 * pixels to them. A press picks the month whose handle lies within kHandleReach of the point.
 * Moves during that drag set the month in 5 % steps, and reset and paste set all months at once.
 * edpercentage carries the text of the last value picked or dragged and is cleared by each
 * whole-schedule change. ReadFile and WriteFile move the values to and from a text file of one
 * whole percent per line, for twelve lines.
 */
#include "modeller/editors/shading_schedule.h"

#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/model/model_error.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace pelmora {

namespace {

using namespace schedule_chart;

int PercentAt(int y) {
    // Two pixels per percent, counted upward from kBaseRow: kBaseRow - 50 gives 25, and kBaseRow -
    // 51 also gives 25.
    return (kBaseRow - y) / 2; // truncated towards zero, as the handle rows are
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole number at the start of a line (blanks before it skipped); `end` is left just past it.
// Nothing when the line does not start with one.
std::optional<long long> LeadingInteger(const std::string& line, std::size_t& end) {
    // Example: in "  +42 x" the blanks are skipped, the sign and digits run from 2 to 5, and 42 is
    // returned with end at 5.
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    end = i;
    if (end < line.size() && (line[end] == '-' || line[end] == '+')) ++end;
    const std::size_t digits = end;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    // A sign with no digits after it gives nothing. So do ten digits or more, which keeps any
    // value read well inside long long.
    if (end == digits || end - digits > 9) return std::nullopt;
    return std::strtoll(line.substr(i, end - i).c_str(), nullptr, 10);
}

} // namespace

void ShadingSchedule::Load(const MonthlyPercent& values) {
    // Clearing the pick and the drag means a move before any press changes nothing.
    MonthPercent = values;
    PickedMonth = 0;
    Dragging = false;
    edpercentage.clear();
}

void ShadingSchedule::MouseDown(int x, int y) {
    Dragging = false;
    // Every month is tried without stopping. Where two handles lie within reach, the later month
    // is the one picked.
    for (int m = 1; m <= kScheduleMonths; ++m) {
        const int handleY = HandleY(MonthPercent(m));
        if (std::abs(x - BarX(m)) < kHandleReach && std::abs(y - handleY) < kHandleReach) {
            Dragging = true;
            PickedMonth = m;
            // The value is set again from its handle row, so the month holds what its handle
            // shows. A press on no handle ends any drag but keeps the last picked month and its
            // text.
            MonthPercent(m) = PercentAt(handleY);
            edpercentage = std::to_string(MonthPercent(m));
        }
    }
}

bool ShadingSchedule::MouseMove(int y) {
    // Only rows from kTopRow up to, but not including, kBaseRow move the handle. A pointer outside
    // that band leaves the month at its last value.
    if (!Dragging || PickedMonth < 1 || y < kTopRow || y >= kBaseRow) return false;
    // The handle snaps to the nearest row of ten pixels (halves to the even one): steps of 5 %.
    const int handleY = static_cast<int>(common::roundHalfEvenToInt(y / 10.0)) * 10;
    MonthPercent(PickedMonth) = PercentAt(handleY);
    edpercentage = std::to_string(MonthPercent(PickedMonth));
    return true;
}

void ShadingSchedule::ResetButtonClick() {
    // Every month goes back to kScheduleMaxPercent.
    for (int m = 1; m <= kScheduleMonths; ++m) MonthPercent(m) = kScheduleMaxPercent;
    edpercentage.clear();
}

void ShadingSchedule::PasteButtonClick() {
    const std::int32_t january = MonthPercent(1);
    // Every month takes January's value, January included.
    for (int m = 1; m <= kScheduleMonths; ++m) MonthPercent(m) = january;
    edpercentage.clear();
}

void ShadingSchedule::ReadFile(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    try {
        // Any failure to read the file becomes a ModelError that names the file.
        lines = common::readTextLines(file);
    } catch (const std::exception&) {
        throw ModelError("Cannot open the shading schedule " + file.string());
    }
    // Values are read into a local copy and assigned only at the end. A file refused at any line
    // leaves the schedule as it was.
    MonthlyPercent read{};
    for (int m = 1; m <= kScheduleMonths; ++m) {
        const std::string where =
            "Cannot read the shading schedule " + file.string() + ", line " + std::to_string(m);
        // Fewer than twelve lines is refused at the first month that is missing.
        if (static_cast<std::size_t>(m) > lines.size())
            throw ModelError(where + ": the file ends before its twelve months");
        const std::string& line = lines[static_cast<std::size_t>(m - 1)];
        std::size_t end = 0;
        const auto value = LeadingInteger(line, end);
        // The number must end at a blank or at the end of the line, so "12%" and "12.5" are both
        // refused.
        if (!value || (end < line.size() && !IsBlank(line[end])))
            throw ModelError(where + ": a whole number of percent was expected");
        // Accepted values run from 0 to kScheduleMaxPercent inclusive; the message states that
        // range as 0..100.
        if (*value < 0 || *value > kScheduleMaxPercent)
            throw ModelError(where + ": " + std::to_string(*value) + " lies outside 0..100 %");
        // Words after the month's value are a remark; a second number would be a value the file
        // states and the schedule cannot hold.
        if (const auto more = common::furtherValue(std::string_view(line).substr(end)))
            throw ModelError(where + ": a second value, \"" + std::string(*more) +
                             "\", follows the month's value");
        read(m) = static_cast<std::int32_t>(*value);
    }
    // Any line that lineAfterLast finds after the twelfth refuses the whole file; its index plus
    // one is reported as the line number.
    if (const auto after = common::lineAfterLast(lines, kScheduleMonths))
        throw ModelError("Cannot read the shading schedule " + file.string() + ", line " +
                         std::to_string(*after + 1) + ": the file goes on after its twelve months");
    MonthPercent = read;
    edpercentage.clear();
}

void ShadingSchedule::WriteFile(const std::filesystem::path& file) const {
    common::TextFileWriter out;
    // Twelve integers are written in month order, January first; any failure to save becomes a
    // ModelError that names the file.
    for (int m = 1; m <= kScheduleMonths; ++m) out.integer(MonthPercent(m));
    try {
        out.save(file);
    } catch (const std::exception&) {
        throw ModelError("Cannot write the shading schedule " + file.string());
    }
}

} // namespace pelmora
