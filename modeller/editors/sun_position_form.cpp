/*
 * Computes and charts the sun's position for a clock time, date and place in a modeless dialog.
 * Edit boxes and spinners feed input_, and each handler that changes it calls CalcAndDisplay or
 * refreshPaths, which fill the read-only result boxes and redraw the chart. The chart is kept in
 * three images: grid_ is the background read from grid.bmp, paths_ is grid_ with the optional day
 * curves and hourly analemmas painted over it, and shown_ is paths_ plus the sun disc, so the disc
 * can move without repainting the paths. Box and spinner updates made by the code itself are
 * wrapped in signal blockers, so setting one control does not run another control's handler.
 */
#include "modeller/editors/sun_position_form.h"

#include "common/file_lookup.h"
#include "common/rounding.h"
#include "modeller/editors/editor_controls.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>
#include <vector>

namespace pelmora {

namespace {

// Turns the radian results of CalcSunPosition into the degrees used for display and charting.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Points of a curve further apart than this are not joined: the curve left the chart on one side and
// came back on the other.
constexpr double kJoinDistance = 80.0; // px

// What the input boxes take: a clock time in h.mm of the day, a day and a month of the year, and a
// place on the globe.
constexpr platform::NumberLimits kClockLimits{0.0, 24.0, false, false, " h"};
constexpr platform::NumberLimits kDayLimits{1.0, 31.0, false, true, ""};
constexpr platform::NumberLimits kMonthLimits{1.0, 12.0, false, true, ""};
// Latitude may be typed over the full globe, but LatitudeChange and UpDownLatClick pass the value
// through UsableLatitude before storing it.
constexpr platform::NumberLimits kLatitudeLimits{-90.0, 90.0, false, false, "°"};
constexpr platform::NumberLimits kLongitudeLimits{-180.0, 180.0, false, false, "°"};

// Read-only result boxes are plain EditBoxes and editable ones are NumberBoxes; both are returned
// through the EditBox pointer at a fixed 90 px width.
platform::EditBox* box(QWidget* parent, const char* name, bool readOnly = false) {
    auto* b = readOnly ? new platform::EditBox(parent) : new platform::NumberBox(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    b->setFixedWidth(90);
    return b;
}

// Creates a spinner over the inclusive range minimum..maximum; with wrapping on, stepping past one
// end lands on the other.
platform::UpDown* upDown(QWidget* parent, const char* name, int minimum, int maximum, bool wrapping) {
    auto* u = new platform::UpDown(minimum, maximum, parent);
    u->setObjectName(name);
    u->setWrapping(wrapping);
    return u;
}

// Draws a curve of chart points: the first and last point are only moved to, and a point is joined to
// the one before it when it is near.
void drawCurve(QPainter& p, const std::vector<QPoint>& points) {
    // Each segment is tested on its own, so a curve broken at a chart edge carries on from the far
    // side with the next near pair of points.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const QPoint d = points[i] - points[i - 1];
        if (std::hypot(d.x(), d.y()) < kJoinDistance) p.drawLine(points[i - 1], points[i]);
    }
}

} // namespace

// Mouse tracking makes mouseMoveEvent fire without a button held, so the status bar follows the
// pointer.
SkyChart::SkyChart(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
}

// Sends the pointer position as whole widget pixels through moved, then lets QLabel handle the
// event as usual.
void SkyChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y());
    QLabel::mouseMoveEvent(event);
}

// Maps degrees to chart pixels at 2 px per degree with a 20 px margin: azimuth -180..180 gives x
// 20..740 and altitude 90..-90 gives y 20..380, so a sun below the horizon lies in the lower half.
// Example: azimuth 0 and altitude 45 give (360+20, 90+20) = (380, 110). ImageMouseMove inverts
// this mapping.
QPoint TSunPosForm::ChartPoint(double azimuthDegrees, double altitudeDegrees) {
    return {static_cast<int>(common::roundHalfEvenToInt((azimuthDegrees + 180.0) * 2.0 + 20.0)),
            static_cast<int>(common::roundHalfEvenToInt((90.0 - altitudeDegrees) * 2.0 + 20.0))};
}

// Builds the controls, lays the inputs beside the results above the chart, and connects each
// control to its handler. Edits and spinner changes go through platform::guarded with the message
// service, while the chart's mouse moves and the close button are connected directly.
TSunPosForm::TSunPosForm(const std::filesystem::path& programFolder, platform::Services& services,
                         QWidget* parent)
    : Dialog(services.help, parent), programFolder_(programFolder), messages_(services.messages) {
    setObjectName("SunPosForm");
    setWindowTitle(kCaption);
    setModal(false);
    LocalT = box(this, "LocalT");
    Day1 = box(this, "Day1");
    Month1 = box(this, "Month1");
    Latitude = box(this, "Latitude");
    Longitude = box(this, "Longitude");
    TZone = box(this, "TZone");
    Time1 = box(this, "Time1", true);
    Declin = box(this, "Declin", true);
    Altitude = box(this, "Altitude", true);
    Azimuth = box(this, "Azimuth", true);
    // The time spinner counts quarter hours, 0 to 95 for 00:00 to 23:45, and wraps at midnight.
    UpDownTime = upDown(this, "UpDownTime", 0, 95, true);
    // The day and month spinners go one step past each end (0 and 32, 0 and 13) without wrapping;
    // UpDownDayClick and UpDownMonthClick read those outer values as a step into the neighbouring
    // month or year.
    UpDownDay = upDown(this, "UpDownDay", 0, 32, false);
    UpDownMonth = upDown(this, "UpDownMonth", 0, 13, false);
    // Latitude steps in whole degrees and wraps between 90 and -90.
    UpDownLat = upDown(this, "UpDownLat", -90, 90, true);
    Image = new SkyChart(this);
    Image->setObjectName("Image");
    Image->setFixedSize(kChartWidth, kChartHeight);
    CheckBox1 = new QCheckBox("Show Sun Path", this);
    CheckBox1->setObjectName("CheckBox1");
    // Paths are shown by default, and refreshPaths reads this state each time.
    CheckBox1->setChecked(true);
    // Two panels of 150 and 50 px; ImageMouseMove writes the cursor position into panel 1.
    StatusBar1 = new platform::PanelStatusBar({150, 50}, this);
    StatusBar1->setObjectName("StatusBar1");
    CancelSB = new platform::SpeedButton("Cancel", "Close", this);
    CancelSB->setObjectName("CancelSB");

    // Puts a box and its optional spinner on one row, pushed left by a stretch; Longitude and
    // TZone have no spinner and are added to the form directly.
    auto withUpDown = [](platform::EditBox* b, platform::UpDown* u) {
        auto* row = new QHBoxLayout;
        row->addWidget(b);
        if (u) row->addWidget(u);
        row->addStretch();
        return row;
    };
    auto* inputs = new QFormLayout;
    inputs->addRow("Local Time", withUpDown(LocalT, UpDownTime));
    inputs->addRow("Day", withUpDown(Day1, UpDownDay));
    inputs->addRow("Month", withUpDown(Month1, UpDownMonth));
    inputs->addRow("Latitude", withUpDown(Latitude, UpDownLat));
    inputs->addRow("Longitude", Longitude);
    inputs->addRow("Time Zone Meridian", TZone);
    auto* results = new QFormLayout;
    results->addRow("SolarTime", Time1);
    results->addRow("Declination", Declin);
    results->addRow("Altitude", Altitude);
    results->addRow("Azimuth", Azimuth);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addLayout(results);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(CancelSB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Image);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar1);

    auto& m = services.messages;
    connect(LocalT, &platform::EditBox::changed, this, platform::guarded(m, [this] { LocalTChange(); }));
    connect(Day1, &platform::EditBox::changed, this, platform::guarded(m, [this] { Day1Change(); }));
    connect(Month1, &platform::EditBox::changed, this, platform::guarded(m, [this] { Month1Change(); }));
    connect(Latitude, &platform::EditBox::changed, this, platform::guarded(m, [this] { LatitudeChange(); }));
    connect(Longitude, &platform::EditBox::changed, this,
            platform::guarded(m, [this] { LongitudeChange(); }));
    connect(TZone, &platform::EditBox::changed, this, platform::guarded(m, [this] { TZoneChange(); }));
    connect(UpDownTime, &QSpinBox::valueChanged, this, platform::guarded(m, [this] { UpDownTimeClick(); }));
    connect(UpDownDay, &QSpinBox::valueChanged, this, platform::guarded(m, [this] { UpDownDayClick(); }));
    connect(UpDownMonth, &QSpinBox::valueChanged, this, platform::guarded(m, [this] { UpDownMonthClick(); }));
    connect(UpDownLat, &QSpinBox::valueChanged, this, platform::guarded(m, [this] { UpDownLatClick(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, platform::guarded(m, [this] { CheckBox1Click(); }));
    // Mouse moves only set status bar text.
    connect(Image, &SkyChart::moved, this, [this](int x, int y) { ImageMouseMove(x, y); });
    connect(CancelSB, &QAbstractButton::clicked, this, [this] { CancelSBClick(); });
}

// Each time the dialog is shown, FormShow sets the inputs back to their defaults and redraws, so
// entries from before a close are not kept.
void TSunPosForm::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    FormShow();
}

// Sets a spinner without emitting valueChanged, so syncing a spinner to a typed value does not run
// that spinner's own handler and recompute a second time.
void TSunPosForm::setPosition(platform::UpDown* u, int position) {
    const QSignalBlocker quiet(u);
    u->setValue(position);
}

// Resets input_ and position_ to the defaults of their types, rebuilds the chart background,
// writes the defaults into the boxes and spinners, and then draws everything once.
void TSunPosForm::FormShow() {
    input_ = SunPositionInput{};
    position_ = SunPosition{};
    // The chart background; without it the chart stays empty.
    grid_ = QImage(kChartWidth, kChartHeight, QImage::Format_RGB32);
    grid_.fill(Qt::white);
    // A missing or unreadable file is reported, and the white fill stays as the background.
    const auto file = common::findCaseInsensitive(programFolder_, "grid.bmp");
    QImage loaded;
    if (!file || !loaded.load(QString::fromStdString(file->string())))
        messages_.error(QString::fromStdString("The sun chart " + (programFolder_ / "grid.bmp").string() +
                                               " cannot be read."));
    else
        grid_ = loaded.convertToFormat(QImage::Format_RGB32).copy(0, 0, kChartWidth, kChartHeight);
    // Paths start as the bare grid; refreshPaths adds the curves when the box is checked.
    paths_ = grid_;
    {
        // The boxes are filled before anything is computed from them.
        const QSignalBlocker b1(LocalT), b2(Month1), b3(Day1), b4(Longitude), b5(Latitude), b6(TZone);
        LocalT->setText(FixedBoxText(input_.LocalTime, 5, 2));
        Month1->setText(FixedBoxText(input_.Month, 5, 0));
        Day1->setText(FixedBoxText(input_.Day, 5, 0));
        Longitude->setText(FixedBoxText(input_.Longitude, 5, 1));
        Latitude->setText(FixedBoxText(input_.Latitude, 5, 1));
        TZone->setText(FixedBoxText(input_.TimeZone, 5, 1));
    }
    // LocalTime is in hours, so multiplying by 4 gives the quarter-hour spinner position; for
    // example, 12.5 h gives 50.
    setPosition(UpDownTime, static_cast<int>(common::roundHalfEvenToInt(input_.LocalTime * 4)));
    setPosition(UpDownDay, static_cast<int>(input_.Day));
    setPosition(UpDownMonth, static_cast<int>(input_.Month));
    setPosition(UpDownLat, static_cast<int>(common::roundHalfEvenToInt(input_.Latitude)));
    refreshPaths();
}

// Passes the previous position_ to CalcSunPosition along with input_, then shows the numbers and
// moves the sun over the current path layer; paths are not redrawn here.
void TSunPosForm::CalcAndDisplay() {
    position_ = CalcSunPosition(input_, position_);
    DisplayResults();
    DrawSun();
}

void TSunPosForm::DisplayResults() {
    // Altitude below zero marks night. The "Night " prefix goes on both azimuth and altitude,
    // while solar time and declination always get three spaces.
    const double altitude = position_.Altitude * kDegreesPerRadian;
    const QString dayOrNight = altitude >= 0.0 ? "   " : "Night ";
    Time1->setText("   " + FixedBoxText(HoursToClock(position_.SolarTime), 5, 2));
    Declin->setText("   " + FixedBoxText(position_.Declination * kDegreesPerRadian, 5, 2));
    Azimuth->setText(dayOrNight + FixedBoxText(position_.Azimuth * kDegreesPerRadian, 5, 2));
    Altitude->setText(dayOrNight + FixedBoxText(altitude, 5, 2));
}

// Starts from a fresh copy of paths_ each time, so earlier discs never pile up; the yellow disc of
// radius 6 px is centred at ChartPoint of the current azimuth and altitude.
void TSunPosForm::DrawSun() {
    shown_ = paths_;
    QPainter p(&shown_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::yellow);
    p.drawEllipse(ChartPoint(position_.Azimuth * kDegreesPerRadian, position_.Altitude * kDegreesPerRadian),
                  6, 6);
    // The painter is ended before shown_ is turned into a pixmap.
    p.end();
    Image->setPixmap(QPixmap::fromImage(shown_));
}

// Drops all curves by returning to the bare grid, then redraws the results and the sun on it.
void TSunPosForm::HideSunpaths() {
    paths_ = grid_;
    DisplayResults();
    DrawSun();
}

// Paints onto paths_ in place, so callers first reset it with HideSunpaths; otherwise curves from
// an earlier date or latitude would stay on the chart.
void TSunPosForm::ShowSunpaths() {
    QPainter p(&paths_);
    // Computes one chart point for a changed copy of the input, passing position_ as
    // CalcSunPosition's second argument.
    auto point = [&](SunPositionInput in) {
        const SunPosition s = CalcSunPosition(in, position_);
        return ChartPoint(s.Azimuth * kDegreesPerRadian, s.Altitude * kDegreesPerRadian);
    };
    auto dayCurve = [&](double day, double month) {
        std::vector<QPoint> points;
        SunPositionInput in = input_;
        in.Day = day;
        in.Month = month;
        // 96 quarter hours from 00:15 to 24:00 give one point for every 15 minutes of local time.
        for (int quarter = 1; quarter <= 96; ++quarter) {
            in.LocalTime = quarter * 0.25;
            points.push_back(point(in));
        }
        return points;
    };
    // The paths of the first day of every month: dotted in the first half of the year.
    for (int month = 1; month <= 12; ++month) {
        // Months 1 to 6 are dotted and months 7 to 12 are solid.
        p.setPen(QPen(QColor(128, 128, 128), 1, month <= 6 ? Qt::DotLine : Qt::SolidLine));
        drawCurve(p, dayCurve(1, month));
    }
    // The chosen day.
    p.setPen(QPen(QColor(0, 0, 128), 1, Qt::SolidLine));
    // Drawn after the monthly curves in dark blue, so it lies on top of them.
    drawCurve(p, dayCurve(input_.Day, input_.Month));
    // The analemma of each hour: the sun at that clock time on the 1st and 15th of the months, from
    // the 15th of December round to the 1st of December.
    std::vector<std::pair<int, int>> dates{{15, 12}};
    // The list ends up with 24 dates: 15 December, then the 1st and 15th of January to November,
    // then 1 December.
    for (int month = 1; month <= 11; ++month) {
        dates.push_back({1, month});
        dates.push_back({15, month});
    }
    dates.push_back({1, 12});
    // One analemma for each whole hour from 1 to 24, each joining the 24 dates in list order.
    for (int hour = 1; hour <= 24; ++hour) {
        std::vector<QPoint> points;
        for (const auto& [day, month] : dates) {
            SunPositionInput in = input_;
            in.LocalTime = hour;
            in.Day = day;
            in.Month = month;
            points.push_back(point(in));
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Segments 1 to 11 run from 15 December to 1 June and are dotted; the rest are solid,
            // matching the monthly day curves.
            p.setPen(QPen(QColor(0, 128, 0), 1, i < 12 ? Qt::DotLine : Qt::SolidLine));
            const QPoint d = points[i] - points[i - 1];
            if (std::hypot(d.x(), d.y()) < kJoinDistance) p.drawLine(points[i - 1], points[i]);
        }
        // When UsableLatitude of the latitude is negative, the loop is closed from 1 December back
        // to 15 December without the distance test.
        if (UsableLatitude(input_.Latitude) < 0.0) p.drawLine(points.back(), points.front());
    }
    p.end();
    DrawSun();
}

// Order matters: the new position must exist before HideSunpaths draws the sun, and the path layer
// is cleared before ShowSunpaths paints, so only curves for the current inputs remain.
void TSunPosForm::refreshPaths() {
    CalcAndDisplay();
    HideSunpaths();
    if (CheckBox1->isChecked()) ShowSunpaths();
}

// The typed value is h.mm, so its fraction holds minutes over 100. A fraction below 0.6 (under 60
// minutes) is accepted; for example, 10.45 is converted by ClockToHours, while 10.75 is replaced
// by the whole hour 10 with two decimals.
void TSunPosForm::LocalTChange() {
    const std::optional<double> value = platform::takeNumber(LocalT, kClockLimits, messages_);
    if (!value) return; // refused: the last good time stays
    const double whole = std::trunc(*value);
    if (std::fabs(*value - whole) < 0.599999999) {
        input_.LocalTime = ClockToHours(*value);
        CalcAndDisplay();
        // Only the sun is recomputed, so the day curves stay as drawn.
        setPosition(UpDownTime, static_cast<int>(common::roundHalfEvenToInt(input_.LocalTime * 4)));
        return;
    }
    // Minutes of 60 or more: the whole hour.
    LocalT->setText(FixedBoxText(whole, 8, 2));
}

// Stores the day as typed, fractions included, while the spinner gets the nearest whole day; a new
// date changes the curves, so the paths are redrawn.
void TSunPosForm::Day1Change() {
    const std::optional<double> value = platform::takeNumber(Day1, kDayLimits, messages_);
    if (!value) return;
    input_.Day = *value;
    setPosition(UpDownDay, static_cast<int>(common::roundHalfEvenToInt(*value)));
    refreshPaths();
}

// Same path as Day1Change: the month is stored as typed, the spinner is rounded, and the curves
// are rebuilt.
void TSunPosForm::Month1Change() {
    const std::optional<double> value = platform::takeNumber(Month1, kMonthLimits, messages_);
    if (!value) return;
    input_.Month = *value;
    setPosition(UpDownMonth, static_cast<int>(common::roundHalfEvenToInt(*value)));
    refreshPaths();
}

// The value after UsableLatitude, not the typed one, is what sets the spinner and drives the
// curves.
void TSunPosForm::LatitudeChange() {
    const std::optional<double> value = platform::takeNumber(Latitude, kLatitudeLimits, messages_);
    if (!value) return;
    input_.Latitude = UsableLatitude(*value);
    setPosition(UpDownLat, static_cast<int>(common::roundHalfEvenToInt(input_.Latitude)));
    refreshPaths();
}

// Longitude goes through CalcAndDisplay only, so the sun moves but the path layer stays as drawn.
void TSunPosForm::LongitudeChange() {
    const std::optional<double> value = platform::takeNumber(Longitude, kLongitudeLimits, messages_);
    if (!value) return;
    input_.Longitude = *value;
    CalcAndDisplay();
}

// The time zone meridian shares the longitude limits of -180 to 180 degrees.
void TSunPosForm::TZoneChange() {
    const std::optional<double> value = platform::takeNumber(TZone, kLongitudeLimits, messages_);
    if (!value) return;
    input_.TimeZone = *value;
    CalcAndDisplay();
}

// For example, spinner position 50 gives 12.5 hours. The box is written with signals blocked, so
// LocalTChange does not read it back.
void TSunPosForm::UpDownTimeClick() {
    input_.LocalTime = UpDownTime->value() / 4.0;
    {
        const QSignalBlocker quiet(LocalT);
        LocalT->setText(FixedBoxText(HoursToClock(input_.LocalTime), 6, 2));
    }
    CalcAndDisplay();
}

void TSunPosForm::UpDownDayClick() {
    int day = UpDownDay->value();
    // A month outside 1 to 12 is treated as January before the day rules are applied.
    int month = static_cast<int>(input_.Month);
    if (month < 1 || month > 12) month = 1;
    // One past the month's length rolls to day 1 of the next month, with December going to
    // January; for example, if MonthLength gives 30, spinner day 31 becomes day 1 of the next
    // month.
    if (day == MonthLength(month) + 1) {
        day = 1;
        month = month == 12 ? 1 : month + 1;
    } else if (day == 0) {
        month = month == 1 ? 12 : month - 1;
        day = MonthLength(month);
    } else if (day > MonthLength(month)) {
        day = MonthLength(month);
    }
    input_.Day = day;
    input_.Month = month;
    // Both spinners are set to the corrected date, so the next step starts from it.
    setPosition(UpDownDay, day);
    setPosition(UpDownMonth, month);
    {
        const QSignalBlocker b1(Day1), b2(Month1);
        Day1->setText(FixedBoxText(day, 6, 0));
        Month1->setText(FixedBoxText(month, 6, 0));
    }
    refreshPaths();
}

void TSunPosForm::UpDownMonthClick() {
    int month = UpDownMonth->value();
    // The outer values 13 and 0 wrap to January and December, because the spinner itself does not
    // wrap.
    if (month == 13) month = 1;
    if (month == 0) month = 12;
    setPosition(UpDownMonth, month);
    // The day is held within the new month; for example, day 31 becomes 30 when MonthLength of the
    // new month gives 30.
    if (input_.Day > MonthLength(month)) input_.Day = MonthLength(month);
    input_.Month = month;
    setPosition(UpDownDay, static_cast<int>(input_.Day));
    {
        const QSignalBlocker b1(Day1), b2(Month1);
        Day1->setText(FixedBoxText(input_.Day, 6, 0));
        Month1->setText(FixedBoxText(month, 6, 0));
    }
    refreshPaths();
}

void TSunPosForm::UpDownLatClick() {
    // input_ stores the spinner value passed through UsableLatitude, while the box shows the
    // spinner value itself.
    input_.Latitude = UsableLatitude(UpDownLat->value());
    {
        const QSignalBlocker quiet(Latitude);
        Latitude->setText(FixedBoxText(UpDownLat->value(), 8, 0));
    }
    refreshPaths();
}

// Rebuilds the path layer from the grid and repaints curves only when checked; the sun's position
// is not recomputed.
void TSunPosForm::CheckBox1Click() {
    HideSunpaths();
    if (CheckBox1->isChecked()) ShowSunpaths();
}

// Inverts ChartPoint to whole degrees: x 380 and y 110 give (0, 45). Positions inside the 20 px
// margin give values beyond ±180 and ±90; for example, x 0 gives -190.
void TSunPosForm::ImageMouseMove(int x, int y) {
    const int azimuth = static_cast<int>(common::roundHalfEvenToInt((x - 20) / 2.0)) - 180;
    const int altitude = 90 - static_cast<int>(common::roundHalfEvenToInt((y - 20) / 2.0));
    StatusBar1->setPanelText(1, QString::asprintf("Current: (%d, %d)", azimuth, altitude));
}

} // namespace pelmora
