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

    // Replaces the lines of both charts; empty lists leave the charts empty.
    void show_series(const std::vector<ChartSeries>& cumulative,
                     const std::vector<ChartSeries>& sweep);

private:
    QChartView* m_cumulative;
    QChartView* m_sweep;
};

}  // namespace pelko
