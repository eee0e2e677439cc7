#pragma once
// A bar chart with a 95 % interval drawn as a line over each bar, and an optional level
// marked across the chart (100 % of the stake back, or an impact of 1.0).

#include <QChartView>
#include <optional>
#include <vector>

namespace pelko {

struct IntervalBar {
    QString category;
    double value = 0;  // NaN: no bar
    double low = 0;    // NaN: no interval
    double high = 0;
};

class IntervalBarChart : public QChartView {
    Q_OBJECT

public:
    explicit IntervalBarChart(const QString& value_title, QWidget* parent = nullptr);

    // Replaces the bars; `level` is drawn as a dashed line across.
    void show_bars(const QString& series_name, const std::vector<IntervalBar>& bars,
                   std::optional<double> level);
    // Styles the chart again after the palette and draws the last bars anew.
    void restyle();

    // What is shown, for tests: the bars, and the level when there is one.
    const std::vector<IntervalBar>& bars() const { return m_bars; }
    std::optional<double> level() const { return m_level; }

private:
    QString m_value_title;
    QString m_series_name;
    std::vector<IntervalBar> m_bars;
    std::optional<double> m_level;
};

}  // namespace pelko
