// A chart keeps its axis titles whole: the view is made large enough for the longest title along each
// axis, whatever size it was given.
#include "modeller/platform/charts.h"
#include "tests/support/chart_titles.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

TEST(Charts, AxisTitlesAreDrawnWholeInsideTheView) {
    const struct {
        const char* bottom;
        const char* left;
        QSize size; // the view's own minimum size, px
    } cases[] = {
        {"Angle of Incidence", "%", {260, 200}},
        {"A bottom title much longer than the chart is wide", "%", {200, 200}},
        {"Day", "A left title much longer than the chart is high", {400, 120}},
        {"Day Number", "Temperature °C", {640, 420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        auto* chart = new QChart;
        chart->setTitle("Chart");
        chart->legend()->hide();
        for (auto [title, side] : {std::pair{c.bottom, Qt::AlignBottom}, std::pair{c.left, Qt::AlignLeft}}) {
            auto* axis = new QValueAxis;
            axis->setRange(0, 100);
            axis->setTitleText(title);
            chart->addAxis(axis, side);
        }
        QChartView view(chart);
        view.setMinimumSize(c.size);
        platform::KeepAxisTitlesWhole(view);
        EXPECT_GE(view.minimumWidth(), c.size.width());
        EXPECT_GE(view.minimumHeight(), c.size.height());
        view.resize(view.minimumSize());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        test_support::ExpectAxisTitlesWhole(view);
    }
}

// The tick interval is the least of `least` x 1, 2, 5, 10, 20, 50, ... that is as wide as the room a
// label needs.
TEST(Charts, TheTickIntervalIsTheLeastNiceStepWithRoomForALabel) {
    const struct {
        double least, room, interval;
    } cases[] = {{5, 3, 5},   {5, 5, 5},      {5, 7, 10},  {5, 12, 25},
                 {5, 26, 50}, {50, 120, 250}, {1, 1.5, 2}, {1, 0.2, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::TickInterval(c.least, c.room), c.interval) << c.least << ", " << c.room;
}

// Every tick of a value axis gets its label, on a small chart and a large one, along either axis, and
// again after the range changes.
TEST(Charts, EveryTickOfAValueAxisHasItsLabel) {
    const struct {
        QSize size;
        double top;  // of the vertical axis
        double days; // of the horizontal axis
    } cases[] = {{{420, 230}, 80, 365}, {{300, 160}, 80, 30}, {{800, 600}, 400, 365}, {{420, 230}, 35, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + " x " + std::to_string(c.size.height()));
        auto* chart = new QChart;
        chart->legend()->hide();
        auto* days = new QValueAxis;
        auto* energy = new QValueAxis;
        for (QValueAxis* axis : {days, energy}) {
            axis->setLabelFormat("%.0f");
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickAnchor(0.0);
        }
        days->setRange(0, 10);
        energy->setRange(0, 10);
        chart->addAxis(days, Qt::AlignBottom);
        chart->addAxis(energy, Qt::AlignLeft);
        QChartView view(chart);
        view.resize(c.size);
        platform::LabelEveryTick(view, *days, 1.0);
        platform::LabelEveryTick(view, *energy, 5.0);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        days->setRange(0, c.days);
        energy->setRange(0, c.top);
        // The chart lays its axes out on the layout requests the change posts: every one is delivered.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        test_support::ExpectEveryTickLabelled(view, *energy, "energy to " + std::to_string(c.top));
        test_support::ExpectEveryTickLabelled(view, *days, "days to " + std::to_string(c.days));
    }
}

} // namespace
