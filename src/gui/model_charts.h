#pragma once
// The charts of the backtest window's モデル tab: the calibration of combined and market
// (observed win rate against predicted, per bin, with Wilson 95 % bars and the diagonal of
// a perfect calibration), and the value-threshold sweep (win_value's return rate against T,
// with its 95 % band and the line of 100 %).

#include <QChartView>
#include <vector>

#include "backtest/backtest_report.h"
#include "backtest/model_scores.h"

namespace pelko {

class CalibrationChart : public QChartView {
    Q_OBJECT

public:
    explicit CalibrationChart(QWidget* parent = nullptr);

    void show_bins(const std::vector<CalibrationBin>& combined,
                   const std::vector<CalibrationBin>& market);
    void restyle() { show_bins(m_combined, m_market); }
    // Bins with runners drawn, for tests.
    int points_shown() const { return m_points; }

private:
    std::vector<CalibrationBin> m_combined, m_market;
    int m_points = 0;
};

class ValueSweepChart : public QChartView {
    Q_OBJECT

public:
    explicit ValueSweepChart(QWidget* parent = nullptr);

    void show_sweep(const std::vector<ValueSweepPoint>& sweep);
    void restyle() { show_sweep(m_sweep); }
    int points_shown() const { return m_points; }

private:
    std::vector<ValueSweepPoint> m_sweep;
    int m_points = 0;
};

}  // namespace pelko
