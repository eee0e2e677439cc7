/*
 * Draws value bars with interval whiskers and an optional dashed level line on a Qt Charts view.
 * show_bars() stores its inputs and rebuilds the whole chart on every call. It removes all series
 * and axes, adds fresh category and value axes, one bar set, three line segments for each interval
 * and the level line. None of the lines appear in the legend. restyle() replays the stored inputs
 * through show_bars(), so a palette change restyles everything.
 */
#include "gui/interval_bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "gui/chart_style.h"

namespace pelko {
namespace {

// A line that is no entry of the legend.
QLineSeries* add_line(QChart* chart, const QList<QPointF>& points, const QPen& pen) {
    auto* line = new QLineSeries;
    line->replace(points);
    line->setPen(pen);
    chart->addSeries(line);
    // The lines attach to every axis present, so they must be added after the axes. On the
    // category axis they are placed by category index.
    for (QAbstractAxis* axis : chart->axes()) line->attachAxis(axis);
    for (QLegendMarker* marker : chart->legend()->markers(line)) marker->setVisible(false);
    return line;
}

}  // namespace

IntervalBarChart::IntervalBarChart(const QString& value_title, QWidget* parent)
    : QChartView(new QChart, parent), m_value_title(value_title) {
    setRenderHint(QPainter::Antialiasing);
    restyle();
}

// Called from the constructor with nothing stored, it draws empty axes.
void IntervalBarChart::restyle() { show_bars(m_series_name, m_bars, m_level); }

void IntervalBarChart::show_bars(const QString& series_name, const std::vector<IntervalBar>& bars,
                                 std::optional<double> level) {
    m_series_name = series_name;
    m_bars = bars;
    m_level = level;
    QChart* chart = this->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // removeAxis() hands ownership back to the caller, so each axis is deleted here.
        chart->removeAxis(axis);
        delete axis;
    }
    auto* categories = new QBarCategoryAxis;
    auto* values = new QValueAxis;
    values->setTitleText(m_value_title);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    style_chart(chart);
    chart->legend()->setAlignment(Qt::AlignTop);
    // Without bars the legend would show a square that stands for nothing.
    chart->legend()->setVisible(!bars.empty() && !series_name.isEmpty());

    auto* set = new QBarSet(series_name);
    // The range starts from the level, or zero, and its low end is kept at or below zero so the
    // bars rise from zero. Example: values from 0.8 to 1.3 with level 1.0 give a range of 0 to 1.3
    // before the nice numbers are applied.
    double low = level.value_or(0), high = level.value_or(0);
    low = std::min(low, 0.0);
    for (const IntervalBar& bar : bars) {
        categories->append(bar.category);
        *set << (std::isnan(bar.value) ? 0 : bar.value);
        for (double v : {bar.value, bar.low, bar.high}) {
            if (std::isnan(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    series->attachAxis(categories);
    series->attachAxis(values);
    // When everything is zero, high equals low; a unit range then keeps the axis from collapsing,
    // so an empty chart shows 0 to 1.
    values->setRange(low, high > low ? high : low + 1);
    values->applyNiceNumbers();

    // Intervals in the colour of the axis labels, so they read on either palette.
    QPen whisker(values->labelsBrush().color(), 2);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const IntervalBar& bar = bars[i];
        if (std::isnan(bar.low) || std::isnan(bar.high)) continue;
        const double x = double(i);
        add_line(chart, {{x, bar.low}, {x, bar.high}}, whisker);
        // The caps reach 0.1 to each side of the bar's centre.
        add_line(chart, {{x - 0.1, bar.low}, {x + 0.1, bar.low}}, whisker);
        add_line(chart, {{x - 0.1, bar.high}, {x + 0.1, bar.high}}, whisker);
    }
    if (level) {
        QPen dashed(values->labelsBrush().color(), 1, Qt::DashLine);
        // The level line spans from −0.5 to n − 0.5, the full width of the categories.
        add_line(chart, {{-0.5, *level}, {double(bars.size()) - 0.5, *level}}, dashed);
    }
}

}  // namespace pelko
