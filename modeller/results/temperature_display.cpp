/*
 * Keeps the state of the temperature profile dialog and changes it as its handlers run. FormShow
 * resets the slots, reads the table of typical periods and draws the default period. The open
 * handlers read a temperature or climate file into state, possibly switch the calendar to a leap
 * year, then call keepPeriodInYear and ChangeDisplay. Each period control goes through setStart or
 * setLength, then keepPeriodInYear, setPeriodFields and ChangeDisplay, which derives the labels,
 * title and day axis from PeriodMonth, PeriodDay and PeriodDays. Curve picks copy a file's series
 * into the next curve slot, and each pick and each climate file read takes a number from one
 * shared counter.
 */
#include "modeller/results/temperature_display.h"

#include "common/file_lookup.h"
#include "common/rounding.h"
#include "modeller/model/file_names.h"
#include "modeller/model/house_model.h"
#include "modeller/model/model_error.h"
#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/message_service.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace pelmora {

namespace fs = std::filesystem;
using namespace temp_display_text;

namespace {

// A value right-aligned in three characters, as the period fields show it.
std::string field3(int value) {
    // Pads short numbers on the left: 7 becomes "  7", 45 becomes " 45". Numbers of three or more
    // characters come back unchanged.
    std::string text = std::to_string(value);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return text;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// What the year of a period belongs to, in the message that moves its start.
constexpr const char* kTemperatureFileYear = "temperature file";
constexpr const char* kClimateFileYear = "climate file";
constexpr const char* kFilesYear = "files";

// A date as the dialog's labels show it, without the blank that right-aligns the day: "5 FEB".
std::string dateText(int n, bool leapYear) {
    // convertdate may right-align the day with a leading blank, which erase strips. A text made
    // only of blanks is emptied, because find_first_not_of then returns npos.
    std::string text = convertdate(n, leapYear);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

} // namespace

TemperatureDisplay::TemperatureDisplay(const HouseModel& model, platform::MessageService& messages,
                                       platform::FileDialogService& files)
    : model_(model), messages_(messages), files_(files) {}

bool TemperatureDisplay::FormShow() {
    auto& s = state_;
    // Only the first file slot starts with its panel and open button shown; each later slot is
    // revealed as the one before it is used.
    for (int k = 1; k < kProjectSlots; ++k) {
        s.Projects[static_cast<std::size_t>(k)].PanelVisible = false;
        s.Projects[static_cast<std::size_t>(k)].OpenVisible = false;
    }
    s.Projects[0].PanelVisible = s.Projects[0].OpenVisible = true;
    s.CurveListVisible = false;
    s.ClimateLabelVisible = false;
    bool periodsRead = true;
    // This path only names the file in the error message; the lookup itself ignores case under
    // RootDir.
    const fs::path extremes = fs::path(model_.RootDir) / "Data" / "Climate" / "extremes.ext";
    try {
        const auto found = common::findCaseInsensitive(model_.RootDir, "Data/Climate/extremes.ext");
        if (!found) throw ModelError("File not found: " + extremes.string());
        s.TypicalPeriods = ReadExtremeFile(*found);
    } catch (const ModelError& e) {
        // Without the table the dialog still shows files; choosing a typical period then beeps.
        s.TypicalPeriods.clear();
        messages_.error(q(e.what()));
        periodsRead = false;
    }
    // The calendar goes back to a common year with a seven-day period from 1 January, until a file
    // read again says it is a leap year.
    s.LeapYearFile = false;
    s.LastHourIndex = kStartLastHourIndex;
    s.PeriodMonth = 1;
    s.PeriodDay = 1;
    s.PeriodDays = 7;
    setPeriodFields();
    for (auto& p : s.Projects) p.FileVisible = false;
    // The files read before stay in memory, but none of their curves is shown.
    s.WeatherChecked = false;
    s.LeftMinimum = kDesignedAxisMinimum;
    s.LeftMaximum = kDesignedAxisMaximum;
    // ClearChart drops every curve and hides the weather curve; ChangeDisplay then redraws the
    // labels and axes for the reset period.
    ClearChart();
    ChangeDisplay();
    return periodsRead;
}

void TemperatureDisplay::setPeriodFields() {
    state_.DayText = field3(state_.PeriodDay);
    state_.MonthText = field3(state_.PeriodMonth);
    state_.DurationText = field3(state_.PeriodDays);
}

int TemperatureDisplay::startDay() const {
    return DayOfYear(state_.PeriodDay, state_.PeriodMonth, state_.LeapYearFile);
}

int TemperatureDisplay::lastDay() const {
    return YearLength(state_.LeapYearFile);
}

void TemperatureDisplay::ChangeDisplay() {
    auto& s = state_;
    const int start = startDay();
    // Example: a start on 1 February (day 32) lasting 7 days ends on day 38.
    const int end = start + s.PeriodDays - 1;
    s.StartDayLabel = convertdate(start, s.LeapYearFile);
    s.StartNumLabel = std::to_string(start);
    s.EndNumLabel = std::to_string(end);
    s.EndDayLabel = convertdate(end, s.LeapYearFile);
    s.ChartTitle = std::string(kTitle) + " from the start of " + dateText(start, s.LeapYearFile) +
                   " to the end of " + dateText(end, s.LeapYearFile);
    // The day axis runs from the day before the start to the last day, so the default period from
    // day 1 of 7 days spans 0 to 7.
    s.BottomMinimum = start - 1;
    s.BottomMaximum = end;
    // The max with 1 keeps the length scroll bar from having an empty range, even when the start
    // is the year's last day.
    s.DurationMaximum = std::max(1, lastDay() - start + 1);
}

bool TemperatureDisplay::setStart(int month, int day) {
    auto& s = state_;
    const int length = MonthLength(month, s.LeapYearFile);
    if (day < 1 || day > length) {
        // month indexes kMonthNames, so it must be 1 to 12; the month field clamps it and the
        // up-down buttons wrap it before the call.
        const std::string name = kMonthNames[static_cast<std::size_t>(month - 1)];
        messages_.warn(q(std::to_string(day) + " " + name + " is not a date: " + name + " has " +
                         std::to_string(length) + " days."));
        return false;
    }
    s.PeriodMonth = month;
    s.PeriodDay = day;
    return true;
}

std::string TemperatureDisplay::mostDaysText(int start) const {
    const bool leap = state_.LeapYearFile;
    return "From " + dateText(start, leap) + " the period can last at most " +
           std::to_string(lastDay() - start + 1) + " days, to the end of the year on " +
           dateText(lastDay(), leap);
}

bool TemperatureDisplay::setLength(int days) {
    const int start = startDay();
    // Example: in a common year a start on day 300 with 70 days would end on day 369, past 365, so
    // it is refused.
    if (days < 1 || start + days - 1 > lastDay()) {
        messages_.warn(q(mostDaysText(start) + "."));
        return false;
    }
    state_.PeriodDays = days;
    return true;
}

// The day is corrected before the length is checked, because moving the day moves startDay and so
// changes the most days allowed.
void TemperatureDisplay::keepPeriodInYear(const char* yearOf) {
    auto& s = state_;
    const int monthLength = MonthLength(s.PeriodMonth, s.LeapYearFile);
    if (s.PeriodDay > monthLength) {
        // Only 29 February can be lost, to a file of a common year.
        s.PeriodDay = monthLength;
        messages_.information(q(std::string("The year of the ") + yearOf +
                                " has no 29 February: the period starts on " +
                                dateText(startDay(), s.LeapYearFile) + "."));
    }
    const int start = startDay();
    const int most = lastDay() - start + 1;
    // Example: a 10-day period starting on day 360 of a common year can last only 6 days, so it is
    // cut to 6.
    if (s.PeriodDays > most) {
        s.PeriodDays = most;
        messages_.information(
            q(mostDaysText(start) + ": it is shortened to " + std::to_string(most) + " days."));
    }
    // The fields are rewritten even when nothing changed, so they show the stored period after any
    // correction.
    setPeriodFields();
}

void TemperatureDisplay::fileError(const std::string& text) {
    messages_.error(q(text));
}

void TemperatureDisplay::message1(int climate) {
    messages_.warn(q("This project used CLIMAT" + std::to_string(climate) + " instead of CLIMAT" +
                     std::to_string(state_.TempFileClimate) + "."));
}

void TemperatureDisplay::SBOpenClick(int slot) {
    // slot is 1-based here and k is its index in Projects.
    if (slot < 1 || slot > kProjectSlots) return;
    auto& s = state_;
    const std::size_t k = static_cast<std::size_t>(slot - 1);
    // Opening a slot after the first shows the next slot's panel before its dialog.
    if (slot >= 2 && slot < kProjectSlots) s.Projects[k + 1].PanelVisible = true;
    platform::FileDialogRequest request;
    request.title = kOpenTemperatureTitle;
    request.folder = q((fs::path(model_.RootDir) / kTemperatureFolder).string());
    request.filter = kTemperatureFilter;
    request.mustExist = true;
    const auto chosen = files_.openFile(request);
    // A cancelled dialog leaves the slot as it was, even though the next slot's panel may already
    // be shown.
    if (!chosen) return;
    const fs::path file = chosen->toStdString();
    TemperatureFile tem;
    try {
        tem = ReadTemperatureFile(file);
        if (!tem.HeaderReadable)
            throw ModelError("The temperature file " + file.string() +
                             " cannot be read: line 1 does not hold the latitude and a climate file name.");
    } catch (const ModelError& e) {
        fileError(e.what());
        return;
    }
    ProjectSlot& p = s.Projects[k];
    // The first slot fixes the climate number that every later temperature file must match.
    if (slot == 1) {
        s.TempFileClimate = tem.Climate;
        s.ClimateLabel = kClimateLabel + tem.ClimateFileName;
        s.ClimateLabelVisible = true;
    } else if (tem.Climate != s.TempFileClimate) {
        message1(tem.Climate);
        // On a mismatch the slot keeps any series it read before, but its labels and the next
        // slot's open button are hidden.
        p.FileVisible = false;
        if (slot < kProjectSlots) s.Projects[k + 1].OpenVisible = false;
        return;
    }
    p.Folder = file.parent_path().string();
    p.Name = file.filename().string();
    p.FileVisible = true;
    // A leap year's file keeps its 29 February and 31 December on the calendar.
    if (tem.LeapYear) {
        s.LeapYearFile = true;
        s.LastHourIndex = kLeapLastHourIndex;
    }
    // The slot's earlier file, if any, is replaced by this one.
    p.Temps = std::move(tem);
    if (slot < kProjectSlots) s.Projects[k + 1].PanelVisible = s.Projects[k + 1].OpenVisible = true;
    // A leap-year file cannot remove a date, but the period is still checked against the year that
    // now applies.
    keepPeriodInYear(kTemperatureFileYear);
    ChangeDisplay();
}

void TemperatureDisplay::SBOpenWeatherClick() {
    auto& s = state_;
    platform::FileDialogRequest request;
    request.title = kOpenClimateTitle;
    request.folder = q((fs::path(model_.RootDir) / "Data" / "Climate").string());
    request.filter = kClimateFilter;
    request.mustExist = true;
    const auto chosen = files_.openFile(request);
    if (!chosen) return;
    const fs::path file = chosen->toStdString();
    WeatherFile weather;
    try {
        weather = ReadWeatherFile(file);
    } catch (const ModelError& e) {
        fileError(e.what());
        return;
    }
    s.WeatherChecked = true;
    s.WeatherVisible = true;
    s.WeatherFolder = file.parent_path().string();
    s.WeatherName = file.filename().string();
    // This climate number picks the row of typical periods that ComboBox1Change uses.
    s.TempFileClimate = ClimateNumberOfFileName(s.WeatherName);
    s.LeapYearFile = weather.LeapYear;
    // Unlike a temperature file, a climate file sets the calendar both ways, so a common-year
    // climate file can take away 29 February.
    s.LastHourIndex = weather.LeapYear ? kLeapLastHourIndex : kStartLastHourIndex;
    s.WeatherTemps = std::move(weather.Temps);
    // The weather stamp and the curve stamps come from the same counter, so no two reads or picks
    // share a number.
    s.WeatherStamp = ++stamps_;
    keepPeriodInYear(kClimateFileYear);
    ChangeDisplay();
}

CurveColour TemperatureDisplay::NewColour() const {
    // Takes the first palette colour that no visible curve uses; the first palette colour is the
    // fallback.
    for (CurveColour colour : kCurvePalette) {
        const bool used =
            std::any_of(state_.Curves.begin(), state_.Curves.end(),
                        [colour](const CurveSlot& c) { return c.Visible && c.Colour == colour; });
        if (!used) return colour;
    }
    return kCurvePalette.front();
}

void TemperatureDisplay::ListBoxClick(int slot, int series) {
    auto& s = state_;
    if (slot < 1 || slot > kProjectSlots) return;
    const auto& temps = s.Projects[static_cast<std::size_t>(slot - 1)].Temps;
    // A file holds ZoneCount + 1 series, so series runs from 0 to ZoneCount.
    if (!temps || series < 0 || series > temps->ZoneCount) return;
    // The curve list is shown even when the pick is then refused because every slot is full.
    s.CurveListVisible = true;
    if (s.CurveCount == kCurveSlots) {
        messages_.warn(kTooManyCurves);
        return;
    }
    // Deletions close up the gaps, so the slot at CurveCount is the first empty one.
    CurveSlot& curve = s.Curves[static_cast<std::size_t>(s.CurveCount)];
    curve.Colour = NewColour();
    ++s.CurveCount;
    curve.Visible = curve.Checked = true;
    curve.Label = "P" + std::to_string(slot) + "  " + temps->SeriesNames[static_cast<std::size_t>(series)];
    // The points are copied, so reading another file into the project slot later does not change
    // this curve.
    curve.Points = temps->Series[static_cast<std::size_t>(series)];
    curve.Stamp = ++stamps_;
}

void TemperatureDisplay::CheckBoxClick(int slot, bool checked) {
    if (slot < 1 || slot > kCurveSlots) return;
    state_.Curves[static_cast<std::size_t>(slot - 1)].Checked = checked;
}

void TemperatureDisplay::CheckBox7Click(bool checked) {
    state_.WeatherChecked = checked;
}

void TemperatureDisplay::SBDeleteClick(int slot) {
    auto& s = state_;
    // Empty slots are ignored, so CurveCount drops only when a real curve goes.
    if (slot < 1 || slot > kCurveSlots || !s.Curves[static_cast<std::size_t>(slot - 1)].Visible) return;
    // Each slot after the deleted one moves up by one; the last slot is emptied.
    for (std::size_t j = static_cast<std::size_t>(slot - 1); j + 1 < kCurveSlots; ++j)
        s.Curves[j] = s.Curves[j + 1];
    s.Curves.back() = CurveSlot{};
    --s.CurveCount;
}

void TemperatureDisplay::ClearChart() {
    for (auto& c : state_.Curves) c = CurveSlot{};
    state_.CurveCount = 0;
    state_.WeatherVisible = false;
}

void TemperatureDisplay::ClearAllButtonClick() {
    // Only the ticks are cleared; the curves, their colours and CurveCount stay.
    for (auto& c : state_.Curves) c.Checked = false;
}

void TemperatureDisplay::DayEBChange(int day) {
    auto& s = state_;
    // When setStart refuses, setPeriodFields puts the previous day back in the fields.
    if (setStart(s.PeriodMonth, day)) keepPeriodInYear(kFilesYear);
    setPeriodFields();
    ChangeDisplay();
}

void TemperatureDisplay::MonthEBChange(int month) {
    auto& s = state_;
    if (setStart(std::clamp(month, 1, 12), s.PeriodDay)) keepPeriodInYear(kFilesYear);
    setPeriodFields();
    ChangeDisplay();
}

void TemperatureDisplay::UpDownDayClick(int position) {
    auto& s = state_;
    int month = s.PeriodMonth;
    int day = position;
    if (position > MonthLength(month, s.LeapYearFile)) {
        // Stepping past a month's end goes to the 1st of the next month, and from December to
        // January through the modulo. Example: position 31 in April gives 1 May.
        month = month % 12 + 1;
        day = 1;
    } else if (position < 1) {
        // Stepping below 1 goes to the last day of the month before. Example: position 0 in March
        // gives 28 or 29 February.
        month = month == 1 ? 12 : month - 1;
        day = MonthLength(month, s.LeapYearFile);
    }
    if (setStart(month, day)) keepPeriodInYear(kFilesYear);
    setPeriodFields();
    ChangeDisplay();
}

void TemperatureDisplay::UpDownMonthClick(int position) {
    auto& s = state_;
    // The month buttons wrap: 13 becomes 1 and 0 becomes 12.
    const int month = position > 12 ? 1 : position < 1 ? 12 : position;
    if (setStart(month, s.PeriodDay)) keepPeriodInYear(kFilesYear);
    setPeriodFields();
    ChangeDisplay();
}

void TemperatureDisplay::DurationEBChange(int days) {
    auto& s = state_;
    // An accepted length is shown as typed, without padding; a refused one shows the previous
    // length, padded.
    if (setLength(std::clamp(days, 1, kMostPeriodDays))) {
        s.DurationText = std::to_string(s.PeriodDays);
    } else {
        s.DurationText = field3(s.PeriodDays);
    }
    ChangeDisplay();
}

void TemperatureDisplay::DurationSBChange(int position) {
    auto& s = state_;
    // Whether the new length is accepted or refused, the field shows the length that remains.
    setLength(std::clamp(position, 1, kMostPeriodDays));
    s.DurationText = field3(s.PeriodDays);
    ChangeDisplay();
}

void TemperatureDisplay::ComboBox1Change(int item) {
    auto& s = state_;
    // Before a temperature or climate file names the climate there is no row of periods to use.
    const bool known =
        s.TempFileClimate >= 1 && s.TempFileClimate <= static_cast<int>(s.TypicalPeriods.size());
    if (item < 0 || item >= static_cast<int>(kPeriodItems.size()) || !known) {
        messages_.beep();
        ChangeDisplay();
        return;
    }
    const PeriodItem& period = kPeriodItems[static_cast<std::size_t>(item)];
    // The row is the climate and the column is the typical period's number from kPeriodItems,
    // minus one.
    const CalendarDate start = s.TypicalPeriods[static_cast<std::size_t>(s.TempFileClimate - 1)]
                                               [static_cast<std::size_t>(period.period - 1)];
    // When the table's date does not exist in the current calendar, the start is refused and the
    // length is not changed either.
    if (setStart(start.month, start.day)) {
        s.PeriodDays = period.days;
        keepPeriodInYear(kFilesYear);
    }
    setPeriodFields();
    ChangeDisplay();
}

void TemperatureDisplay::ChangeDate(int n) {
    const CalendarDate date = DateOfDay(n, state_.LeapYearFile);
    state_.PeriodMonth = date.month;
    state_.PeriodDay = date.day;
}

void TemperatureDisplay::Chart1MouseUp(double bottomMinimum, double, double leftMinimum, double leftMaximum) {
    auto& s = state_;
    // Snaps to the nearest 5 °C, with halves going to the even multiple. Examples: 17.4 gives 15,
    // 17.5 gives 20, 12.5 gives 10.
    const auto snap = [](double t) {
        return common::roundHalfEven(t / kTemperatureAxisStep) * kTemperatureAxisStep;
    };
    s.LeftMinimum = snap(leftMinimum);
    // The top stays at least one step above the bottom, even if the drag inverts or collapses the
    // range.
    s.LeftMaximum = std::max(snap(leftMaximum), s.LeftMinimum + kTemperatureAxisStep);
    // The axis bottom is the day before the start, so it is rounded, kept from going below zero
    // and capped at the year's last day, then one is added. Example: 40.6 gives a start on day 42.
    const double minimum = std::max(0.0, common::roundHalfEven(bottomMinimum));
    int first = static_cast<int>(std::min(minimum, static_cast<double>(lastDay()))) + 1;
    // The period keeps its length and stays inside the year: dragged past its end, it ends there.
    if (first + s.PeriodDays - 1 > lastDay()) {
        // Example: a 7-day period dragged to start on day 362 of a common year would end on 368,
        // so it starts on day 359 instead.
        first = std::max(1, lastDay() - s.PeriodDays + 1);
        messages_.information(q("A period of " + std::to_string(s.PeriodDays) +
                                " days ends with the year on " + dateText(lastDay(), s.LeapYearFile) +
                                " at the latest: it is shown from " + dateText(first, s.LeapYearFile) + "."));
    }
    // DateOfDay returns a real date of the current calendar, so the start is set directly, without
    // the check in setStart.
    ChangeDate(first);
    s.DayText = field3(s.PeriodDay);
    s.MonthText = field3(s.PeriodMonth);
    // The fields redraw the period from the date they now show.
    ChangeDisplay();
}

void TemperatureDisplay::UpGraphSBClick() {
    auto& s = state_;
    // The top of the axis stays one step above its bottom.
    s.LeftMaximum = std::max(s.LeftMaximum - kTemperatureAxisStep, s.LeftMinimum + kTemperatureAxisStep);
}

void TemperatureDisplay::DownGraphSBClick() {
    // The top of the axis has no upper limit here.
    state_.LeftMaximum += kTemperatureAxisStep;
}

} // namespace pelmora
