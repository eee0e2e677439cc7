#pragma once
// The backtest window's two charts, on tabs: the cumulative return over the races of the
// range, and the return rate against the number of combinations N.

#include <QTabWidget>
#include <vector>

#include "gui/backtest_view_model.h"

class QChart;
class QChartView;

namespace pelko {

class BacktestCharts : public QTabWidget {
    Q_OBJECT

public:
    explicit BacktestCharts(QWidget* parent = nullptr);

    QChart* cumulative_chart() const;
    QChart* sweep_chart() const;

    // The chart of the tab shown.
    QChartView* current_view() const;
    // The theme after the palette; lines shown before keep their colours until shown again.
    void restyle();

    // Replaces the lines of both charts; empty lists leave the charts empty. A cumulative line
    // of more races than its chart has pixels across is drawn through the points that show
    // (thin_line), thinned again when the chart's plot changes.
    void show_series(std::vector<ChartSeries> cumulative, const std::vector<ChartSeries>& sweep);

private:
    // The pixel columns across the cumulative chart's view.
    int cumulative_columns() const;
    QList<QPointF> thin_cumulative(const QList<QPointF>& points) const;
    void rethin_cumulative();

    QChartView* m_cumulative;
    QChartView* m_sweep;
    // Every point of the cumulative lines, and the columns they are thinned to.
    std::vector<ChartSeries> m_cumulative_lines;
    int m_columns = 0;
};

}  // namespace pelko
