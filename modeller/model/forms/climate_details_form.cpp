/*
 * A modal dialog that charts the monthly climate statistics of the model's climate file: stacked
 * minimum and maximum temperature bars, humidity, and solar radiation. On every show it closes the
 * location form's other site dialogs, finds the climate file under the program folder, computes
 * the statistics and rebuilds all three charts from them. The location form holds a pointer to the
 * dialog, set by the constructor and cleared by the destructor. The table button writes a climate
 * summary and shows or refreshes the summary form that the location form holds, and OK closes that
 * summary with the dialog.
 */
#include "modeller/model/forms/climate_details_form.h"

#include "modeller/model/forms/climate_summary_form.h"
#include "modeller/model/forms/location_form.h"
#include "modeller/model/forms/location_search_forms.h"
#include "modeller/platform/application.h"
#include "modeller/platform/charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <exception>

namespace pelmora {

namespace {

// Twelve initials in calendar order; J, M and A repeat, and showBars keeps the repeats apart.
const char* const kMonthInitials[12] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
// Used both for ChartScaleFor's scale and for the tick labels, so ticks and labels fall on the
// same 5-unit steps.
constexpr double kAxisStep = 5.0;
const QColor kMinimumColour(Qt::blue);
const QColor kRangeColour(220, 40, 40);
const QColor kHumidityColour(Qt::blue);
const QColor kRadiationColour(240, 160, 0);

// A chart with its title and without a legend.
QChart* titledChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    return chart;
}

QChartView* chartView(QWidget* parent, const QString& title) {
    // The view takes ownership of the chart made by titledChart.
    auto* view = new QChartView(titledChart(title), parent);
    view->setMinimumSize(380, 300);
    return view;
}

QBarSet* barSet(const QString& name, const MonthlyValues& values, const QColor& colour) {
    auto* set = new QBarSet(name);
    // MonthlyValues is read by month number, 1 to 12, not from 0.
    for (int m = 1; m <= 12; ++m) set->append(values(m));
    set->setColor(colour);
    set->setBorderColor(colour);
    return set;
}

// Shows one series of bars over the months on a value axis of `scale`, in a chart of its own.  The
// chart is made afresh for each climate: an axis removed from a chart that a dialog shows stays
// drawn, over the axis that replaced it, until the event loop the dialog was opened from runs again.
void showBars(QChartView& view, QAbstractBarSeries* series, ChartScale scale, const QString& unit) {
    // The old chart is kept only long enough to copy its title; setChart releases it without
    // deleting it, so it is deleted below.
    QChart* old = view.chart();
    QChart* chart = titledChart(old->title());
    chart->addSeries(series);
    // A category axis keeps one of equal names, so a repeated initial carries zero-width spaces.
    QStringList initials;
    for (const char* initial : kMonthInitials) {
        QString label(initial);
        while (initials.contains(label)) label += QChar(0x200B);
        initials << label;
    }
    auto* months = new QBarCategoryAxis;
    months->append(initials);
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* values = new QValueAxis;
    values->setRange(scale.minimum, scale.maximum);
    values->setTickType(QValueAxis::TicksDynamic);
    // Anchored at zero, so ticks fall on whole multiples counted from 0 rather than from the axis
    // minimum.
    values->setTickAnchor(0.0);
    values->setTitleText(unit);
    values->setLabelFormat("%.0f");
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    view.setChart(chart);
    // Only deleted after the view shows the new chart, so the view never points at a deleted
    // chart.
    delete old;
    platform::KeepAxisTitlesWhole(view);
    platform::LabelEveryTick(view, *values, kAxisStep);
}

} // namespace

TClimateDetailsForm::TClimateDetailsForm(HouseModel& model, TLocationForm& location, QWidget* parent)
    : platform::Dialog(location.services().help, parent), model_(model), location_(location) {
    setObjectName("ClimateDetailsForm");
    setModal(true);
    // The temperature chart's title stands on two lines.
    TemperatureChart = chartView(this, "Mean Monthly <br>Max and Min Temperature");
    HumidityChart = chartView(this, "Mean Monthly Humidity");
    RadiationChart = chartView(this, "Mean Monthly Solar Radiation");
    SBZoneInfo = new platform::SpeedButton("View data in tabular form", "View data in tabular form", this);
    SBZoneInfo->setObjectName("SBZoneInfo");
    SBZoneInfo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    OKSB = new platform::SpeedButton("  OK", "Close", this);
    OKSB->setObjectName("OKSB");
    HelpButton = new platform::SpeedButton("Help", "Help", this);
    HelpButton->setObjectName("HelpButton");

    auto* charts = new QHBoxLayout;
    for (QChartView* view : {TemperatureChart, HumidityChart, RadiationChart}) charts->addWidget(view);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SBZoneInfo);
    buttons->addStretch();
    buttons->addWidget(HelpButton);
    buttons->addWidget(OKSB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(charts, 1);
    layout->addLayout(buttons);

    auto& messages = location.services().messages;
    // Only the table button's handler is run through platform::guarded with the location form's
    // messages; SBZoneInfoClick writes the climate summary.
    connect(SBZoneInfo, &QAbstractButton::clicked, this,
            platform::guarded(messages, [this] { SBZoneInfoClick(); }));
    connect(OKSB, &QAbstractButton::clicked, this, [this] { OKSBClick(); });
    connect(HelpButton, &QAbstractButton::clicked, this, [this] { HelpButtonClick(); });
    // Lets the location form reach this dialog; the destructor clears it so the location form is
    // not left pointing at a destroyed dialog.
    location.ClimateDetailsForm = this;
}

TClimateDetailsForm::~TClimateDetailsForm() {
    location_.ClimateDetailsForm = nullptr;
}

void TClimateDetailsForm::showEvent(QShowEvent* event) {
    // The base class sees the show first; FormShow then refreshes the title, statistics and charts
    // each time, not once at construction.
    platform::Dialog::showEvent(event);
    FormShow();
}

void TClimateDetailsForm::FormShow() {
    // Other open site dialogs of the location form are closed, this dialog being passed as the
    // caller.
    location_.CloseSiteDialogs(this);
    setWindowTitle(QString::fromStdString(model_.ClimateFileName));
    computeStatistics();
    fillCharts();
    // The table can only be written from statistics that were read, so the button follows
    // hasStatistics_.
    SBZoneInfo->setEnabled(hasStatistics_);
}

void TClimateDetailsForm::computeStatistics() {
    // Statistics of another file are never shown under this file's name: they go first.
    statistics_ = TClimateStatistics{};
    hasStatistics_ = false;
    climateFile_.clear();
    const std::filesystem::path root(model_.RootDir);
    // FindClimateFile gives no path when the file is not under the program folder.
    const auto file = FindClimateFile(root, model_.ClimateFileName);
    if (!file) {
        // The location dialog's location label names the file that is missing.
        location_.LocationLabel->setText(
            QString::fromStdString(ExpectedClimateFile(root, model_.ClimateFileName).string()));
        return;
    }
    try {
        // Any exception from reading the file is caught and shown through the location form's
        // messages; the dialog still opens with empty charts.
        statistics_ = ComputeClimateStatistics(*file, model_.Latitude);
    } catch (...) {
        statistics_ = TClimateStatistics{};
        platform::showEscapedError(&location_.services().messages, std::current_exception());
        return;
    }
    hasStatistics_ = true;
    // The resolved path is kept for WriteClimateSummary, which is given both it and the name as
    // the model holds it.
    climateFile_ = file->string();
}

void TClimateDetailsForm::fillCharts() {
    const TClimateStatistics& s = statistics_;
    // A stacked series draws each month's upper bar on top of its lower bar, so the two heights
    // add up.
    const TemperatureBars bars = TemperatureBarsOf(s);
    auto* temperature = new QStackedBarSeries;
    temperature->append(barSet("Minimum", bars.lower, kMinimumColour));
    temperature->append(barSet("Maximum", bars.upper, kRangeColour));
    // The scale is worked out from the monthly minima and maxima together with 0 and 40 and the
    // shared step.
    showBars(*TemperatureChart, temperature, ChartScaleFor(s.Minimum, s.Maximum, 0, 40, kAxisStep), "°C");

    auto* humidity = new QBarSeries;
    humidity->append(barSet("Humidity", s.Humidity, kHumidityColour));
    showBars(*HumidityChart, humidity, ChartScaleFor(s.Humidity, s.Humidity, 0, 20, kAxisStep), "g/kg");

    auto* radiation = new QBarSeries;
    radiation->append(barSet("Radiation", s.Radiation, kRadiationColour));
    showBars(*RadiationChart, radiation, ChartScaleFor(s.Radiation, s.Radiation, 0, 30, kAxisStep), "MJ/m²");
}

void TClimateDetailsForm::SBZoneInfoClick() {
    // A click that arrives while there are no statistics does nothing.
    if (!hasStatistics_) return;
    // The summary is written before the summary form is shown, so it reads the file of this
    // climate.
    WriteClimateSummary(model_.RootDir, model_.ClimateFileName, statistics_, climateFile_);
    TClimateSummaryForm* summary = location_.ClimateSummaryForm;
    if (!summary) return;
    // show() on a widget that is already visible does nothing, so a visible summary is refreshed
    // by calling FormShow directly.
    if (summary->isVisible())
        summary->FormShow();
    else
        summary->show();
    // Brings the summary in front of this modal dialog.
    summary->raise();
}

void TClimateDetailsForm::OKSBClick() {
    // The summary form belongs to this dialog's data, so it is closed with it.
    if (location_.ClimateSummaryForm) location_.ClimateSummaryForm->close();
    accept();
}

void TClimateDetailsForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both close through OK, so Escape accepts rather than rejects; every other
    // key goes to the base dialog.
    if (!IsEnterOrEscape(event)) return platform::Dialog::keyPressEvent(event);
    OKSBClick();
}

} // namespace pelmora
