// The charts of the modeller's dialogs: room for every axis title to be drawn whole, and a label for
// every tick of a value axis.
#pragma once

class QChartView;
class QValueAxis;

namespace platform {

// Raises the view's minimum size until every titled axis of its chart is long enough for its whole
// title.  A chart draws an axis title no longer than its axis and cuts the rest off with an ellipsis,
// so a small chart, or a long title, loses the end of the title.  Call it once the chart has its
// axes, and again whenever an axis or its title is replaced.
void KeepAxisTitlesWhole(QChartView& view);

// Keeps every tick of a value axis of the view's chart labelled.  A chart leaves out the label of a
// tick that stands closer to the one before than a label is high (wide, along a horizontal axis), so
// an axis to 80 in steps of 10 on a small chart shows 80, 70, 50, 40, 30, 10 and 0.  The ticks are
// spaced from the axis's minimum by the least interval among `least` x 1, 2, 5, 10, 20, 50, ... that
// leaves a label's room between two ticks on the plot as it is laid out; the interval is worked out
// again whenever the plot area or the axis's range changes.  The figures are drawn whole, never cut
// to an ellipsis.  Call it once the axis is attached.
void LabelEveryTick(QChartView& view, QValueAxis& axis, double least);
// A chart whose least step follows what it shows (a longer period, a larger maximum) sets it here.
void SetLeastTickInterval(QValueAxis& axis, double least);
// The interval LabelEveryTick chooses: the least among `least` x 1, 2, 5, 10, ... that is at least
// `room` (in axis units) wide.
double TickInterval(double least, double room);

} // namespace platform
