/*
 * Thins a line to the points that change the pixels it covers: points are grouped by the pixel
 * column their x falls in, and each group keeps only its first, lowest, highest and last point, in
 * index order.
 */
#include "gui/line_thinning.h"

#include <algorithm>
#include <cmath>

namespace pelko {

QList<QPointF> thin_line(const QList<QPointF>& points, double x_min, double x_max, int columns) {
    // An empty or reversed x range would give no column width. With four or fewer points, or fewer
    // than one column, the points are returned as they stand.
    if (columns < 1 || x_max <= x_min || points.size() <= 4) return points;
    const double per_column = double(columns) / (x_max - x_min);
    const auto column_of = [&](double x) {
        // Example: x_min 0, x_max 10, columns 5 gives 0.5 columns per unit. x 3.2 falls in column
        // floor(1.6) = 1, and x 10 falls in column 5, which is clamped to the last column, 4.
        return std::clamp(int(std::floor((x - x_min) * per_column)), 0, columns - 1);
    };
    QList<QPointF> kept;
    qsizetype first = 0;
    while (first < points.size()) {
        const int column = column_of(points[first].x());
        qsizetype low = first;
        qsizetype high = first;
        qsizetype last = first;
        // This relies on ascending x, so each column's points form one run. A point whose column
        // differs ends the run.
        while (last + 1 < points.size() && column_of(points[last + 1].x()) == column) {
            ++last;
            if (points[last].y() < points[low].y()) low = last;
            if (points[last].y() > points[high].y()) high = last;
        }
        // Sorting low and high keeps the points in line order. Since first ≤ min ≤ max ≤ last,
        // equal indices sit next to each other, so a one-point column adds that point once.
        qsizetype order[] = {first, std::min(low, high), std::max(low, high), last};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i == 0 || order[i] != order[i - 1]) kept.append(points[order[i]]);
        }
        first = last + 1;
    }
    return kept;
}

}  // namespace pelko
