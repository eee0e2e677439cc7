#pragma once
// A line of many more points than the pixels it is drawn across, thinned to what changes
// the pixels it covers.

#include <QList>
#include <QPointF>

namespace pelko {

// The points of a line in ascending x, drawn across `columns` pixel columns from `x_min` to
// `x_max`: in each column only its first, lowest, highest and last point are kept, in their
// order. A line through them covers the same pixels of each column as the whole line, and
// joins the next column from the same point. Every point is kept when `columns` < 1.
QList<QPointF> thin_line(const QList<QPointF>& points, double x_min, double x_max, int columns);

}  // namespace pelko
