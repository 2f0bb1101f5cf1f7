// The axis titles a chart view draws: each titled axis's title as it stands on the screen, whole or
// cut short with an ellipsis, and where it stands in the view; and the figures its value axes draw.
#pragma once

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace test_support {

struct DrawnAxisTitle {
    QString title; // the axis's title
    QString shown; // the text drawn for it; empty when none was found
    QRect rect;    // where the drawn text stands, in the view's coordinates
};

inline std::vector<DrawnAxisTitle> DrawnAxisTitles(const QChartView& view) {
    std::vector<const QGraphicsTextItem*> texts;
    for (const QGraphicsItem* item : view.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
            texts.push_back(text);
    // The whole title if it is drawn, else the longest start of it drawn with an ellipsis.
    const auto drawnFor = [&texts](const QString& title) -> const QGraphicsTextItem* {
        const QGraphicsTextItem* found = nullptr;
        for (const QGraphicsTextItem* text : texts) {
            const QString shown = text->toPlainText();
            if (shown == title) return text;
            const QString start = shown.endsWith("...") ? shown.chopped(3) : QString();
            if (!start.isEmpty() && title.startsWith(start) &&
                (!found || found->toPlainText().size() < shown.size()))
                found = text;
        }
        return found;
    };
    std::vector<DrawnAxisTitle> titles;
    for (const QAbstractAxis* axis : view.chart()->axes()) {
        if (axis->titleText().isEmpty()) continue;
        DrawnAxisTitle drawn{axis->titleText(), {}, {}};
        if (const QGraphicsTextItem* text = drawnFor(drawn.title)) {
            drawn.shown = text->toPlainText();
            drawn.rect = view.mapFromScene(text->sceneBoundingRect()).boundingRect();
        }
        titles.push_back(drawn);
    }
    return titles;
}

// Every titled axis of the view's chart has its whole title drawn inside the view.
inline void ExpectAxisTitlesWhole(const QChartView& view) {
    const std::vector<DrawnAxisTitle> titles = DrawnAxisTitles(view);
    EXPECT_FALSE(titles.empty()) << "the chart has no titled axis";
    for (const DrawnAxisTitle& drawn : titles) {
        EXPECT_EQ(drawn.shown.toStdString(), drawn.title.toStdString());
        EXPECT_TRUE(view.rect().contains(drawn.rect))
            << drawn.title.toStdString() << " stands outside the view";
    }
}

// The figures the value axis `axis` of the view draws as its tick labels: every visible text that is a
// number and stands beside the plot on the axis's side (left of it for a vertical axis, under it for a
// horizontal one).
inline std::vector<double> DrawnFigures(const QChartView& view, const QValueAxis& axis) {
    const QRectF plot = view.chart()->mapToScene(view.chart()->plotArea()).boundingRect();
    std::vector<double> figures;
    for (const QGraphicsItem* item : view.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible()) {
            bool number = false;
            const double value = text->toPlainText().toDouble(&number);
            const QRectF at = text->sceneBoundingRect();
            const bool beside = axis.orientation() == Qt::Vertical ? at.center().x() < plot.left()
                                                                   : at.center().y() > plot.bottom();
            if (number && beside) figures.push_back(value);
        }
    return figures;
}

// Every tick of the view's value axis `axis` has its label drawn: each multiple of its tick interval
// from its anchor that lies on the axis is among the figures drawn beside it.
inline void ExpectEveryTickLabelled(const QChartView& view, const QValueAxis& axis,
                                    const std::string& where) {
    const std::vector<double> drawn = DrawnFigures(view, axis);
    const double interval = axis.tickInterval();
    ASSERT_GT(interval, 0.0) << where;
    int ticks = 0;
    for (double k = std::ceil((axis.min() - axis.tickAnchor()) / interval - 1e-9);
         axis.tickAnchor() + k * interval <= axis.max() + 1e-9; k += 1.0) {
        const double tick = axis.tickAnchor() + k * interval;
        ++ticks;
        EXPECT_TRUE(
            std::any_of(drawn.begin(), drawn.end(), [&](double v) { return std::abs(v - tick) < 1e-6; }))
            << where << ": no label at " << tick << " (axis " << axis.min() << " to " << axis.max() << " by "
            << interval << ")";
    }
    EXPECT_GE(ticks, 2) << where;
}

} // namespace test_support
