#include "modeller/platform/charts.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QPointer>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The length a title takes along its axis, as a text item of the title's face draws it.  The item's
// own margins make it a few pixels longer than the chart's, so the room found is never too small.
double TitleLength(const QAbstractAxis& axis) {
    QGraphicsTextItem text;
    text.setFont(axis.titleFont());
    text.setHtml(axis.titleText());
    return text.boundingRect().width();
}

// How much the plot area of `chart`, laid out at `size`, falls short of the longest title along
// each direction (px).
QSize Shortfall(QChart& chart, QSize size) {
    chart.resize(size);
    chart.layout()->activate();
    const QRectF plot = chart.plotArea();
    double across = 0.0, up = 0.0;
    for (const QAbstractAxis* axis : chart.axes()) {
        if (!axis->isVisible() || !axis->isTitleVisible() || axis->titleText().isEmpty()) continue;
        const double length = TitleLength(*axis);
        if (axis->orientation() == Qt::Horizontal)
            across = std::max(across, length - plot.width());
        else
            up = std::max(up, length - plot.height());
    }
    return {static_cast<int>(std::ceil(across)), static_cast<int>(std::ceil(up))};
}

constexpr const char* kLeastIntervalProperty = "leastTickInterval";
// A chart hides a label that reaches into the one before it; two labels may touch.  Half a pixel more
// keeps a spacing of exactly one label clear of rounding.
constexpr double kLabelGap = 0.5;    // px
constexpr double kLabelMargin = 0.5; // px

// The room (px) that a label of the axis takes along it: its height on a vertical axis, the width of
// its widest figure on a horizontal one, as a text item of the labels' face draws it.
double LabelExtent(const QValueAxis& axis) {
    QGraphicsTextItem text;
    text.setFont(axis.labelsFont());
    // The chart measures its labels with half a pixel of margin round the text.
    text.document()->setDocumentMargin(kLabelMargin);
    if (axis.orientation() == Qt::Vertical) {
        text.setPlainText("0");
        return text.boundingRect().height() + kLabelGap;
    }
    double widest = 0.0;
    for (double value : {axis.min(), axis.max()}) {
        text.setPlainText(QString::asprintf(axis.labelFormat().toLatin1().constData(), value));
        widest = std::max(widest, text.boundingRect().width());
    }
    return widest + kLabelGap;
}

void SpaceTicks(QChart& chart, QValueAxis& axis) {
    const double least = axis.property(kLeastIntervalProperty).toDouble();
    const double span = axis.max() - axis.min();
    const QRectF plot = chart.plotArea();
    const double length = axis.orientation() == Qt::Vertical ? plot.height() : plot.width(); // px
    if (!(least > 0.0) || !(span > 0.0) || !(length > 0.0)) return;
    const double interval = TickInterval(least, LabelExtent(axis) * span / length);
    if (axis.tickInterval() != interval) axis.setTickInterval(interval);
}

} // namespace

double TickInterval(double least, double room) {
    constexpr double kSteps[] = {1.0, 2.0, 5.0};
    for (double decade = 1.0; decade < 1e12; decade *= 10.0)
        for (double step : kSteps)
            if (least * step * decade >= room) return least * step * decade;
    return least * 1e12;
}

void SetLeastTickInterval(QValueAxis& axis, double least) {
    axis.setProperty(kLeastIntervalProperty, least);
    if (auto* chart = qobject_cast<QChart*>(axis.parent())) SpaceTicks(*chart, axis);
}

void LabelEveryTick(QChartView& view, QValueAxis& axis, double least) {
    QChart* chart = view.chart();
    if (!chart) return;
    axis.setTickType(QValueAxis::TicksDynamic);
    // An axis keeps the label width of the range it was first laid out with, and would cut the figures
    // of a wider range to an ellipsis: its figures are few and short, and drawn whole.
    axis.setTruncateLabels(false);
    axis.setProperty(kLeastIntervalProperty, least);
    const QPointer<QValueAxis> guarded(&axis);
    const auto respace = [chart, guarded] {
        if (guarded) SpaceTicks(*chart, *guarded);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, &axis, respace);
    QObject::connect(&axis, &QValueAxis::rangeChanged, chart, respace);
    respace();
}

void KeepAxisTitlesWhole(QChartView& view) {
    QChart* chart = view.chart();
    if (!chart) return;
    const QSizeF shown = chart->size();
    QSize size = view.minimumSize().expandedTo(view.minimumSizeHint()).expandedTo(QSize(1, 1));
    // The axes' labels may take a little more room on a larger chart, so the size is tried again.
    for (int trial = 0; trial < 4; ++trial) {
        const QSize shortfall = Shortfall(*chart, size);
        if (shortfall.width() <= 0 && shortfall.height() <= 0) break;
        size += shortfall.expandedTo(QSize(0, 0));
    }
    view.setMinimumSize(size);
    // The chart goes back to the view's size; a view that grows lays it out again.
    chart->resize(shown);
}

} // namespace platform
