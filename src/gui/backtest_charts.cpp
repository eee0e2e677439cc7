#include "gui/backtest_charts.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

#include "gui/application_setup.h"
#include "gui/chart_style.h"

namespace pelko {

namespace {

QChartView* make_view(const QString& x_title, const QString& y_title, QWidget* parent) {
    auto* chart = new QChart;
    chart->setFont(QFont(kGothicFont, 9));
    chart->legend()->setAlignment(Qt::AlignRight);
    // Each entry drawn as its line, so that a dashed baseline reads dashed.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(QFont(kGothicFont, 9));
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    x->setTitleText(x_title);
    y->setTitleText(y_title);
    for (QValueAxis* axis : {x, y}) {
        axis->setTitleFont(QFont(kGothicFont, 9));
        axis->setLabelsFont(QFont(kGothicFont, 8));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    style_chart(chart);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Axis ranges that show every point of `lines`: round ticks, or with `x_ticks` one tick per
// whole x.
void fit_axes(QChart* chart, const std::vector<ChartSeries>& lines, int x_ticks) {
    double x_max = 1;
    double y_min = 0;
    double y_max = 0;
    bool any = false;
    for (const ChartSeries& line : lines) {
        for (const QPointF& point : line.points) {
            y_min = any ? std::min(y_min, point.y()) : point.y();
            y_max = any ? std::max(y_max, point.y()) : point.y();
            any = true;
        }
        if (!line.points.isEmpty()) x_max = std::max(x_max, line.points.constLast().x());
    }
    if (!any || y_min == y_max) {
        y_min -= 1;
        y_max += 1;
    }
    const double x_min = 1;
    auto* x = static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
    auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
    y->setRange(y_min, y_max);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    if (x_ticks > 0) {
        x->setRange(x_min, x_min + x_ticks - 1);
        x->setTickCount(x_ticks);
    } else {
        x->setRange(x_min, std::max(x_max, x_min + 1));
        x->applyNiceNumbers();
    }
    x->setLabelFormat(QStringLiteral("%d"));
}

// Every change of an axis or of a line's points lays out each line again, in time that
// grows with its points (a line per race of the range): the axes are fitted before any line
// is added, and each line gets its points once, after it is attached.
void set_lines(QChart* chart, const std::vector<ChartSeries>& lines, int x_ticks) {
    chart->removeAllSeries();
    fit_axes(chart, lines, x_ticks);
    QColor method_colour;
    for (const ChartSeries& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        chart->addSeries(series);
        // A baseline is dashed in the colour of the kind before it, so each pair reads as one.
        QPen pen = series->pen();
        if (line.baseline) {
            pen.setStyle(Qt::DashLine);
            if (method_colour.isValid()) pen.setColor(method_colour);
            series->setPen(pen);
        } else {
            method_colour = pen.color();
        }
        for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
        series->replace(line.points);
    }
}

}  // namespace

BacktestCharts::BacktestCharts(QWidget* parent)
    : QTabWidget(parent),
      m_cumulative(
          make_view(QStringLiteral("レース（日付順）"), QStringLiteral("累積収支（円）"), this)),
      m_sweep(make_view(QStringLiteral("点数 N"), QStringLiteral("回収率（%）"), this)) {
    setObjectName(QStringLiteral("backtest_charts"));
    m_cumulative->setObjectName(QStringLiteral("cumulative_chart"));
    m_sweep->setObjectName(QStringLiteral("sweep_chart"));
    addTab(m_cumulative, QStringLiteral("累積収支"));
    addTab(m_sweep, QStringLiteral("点数別回収率"));
}

QChart* BacktestCharts::cumulative_chart() const { return m_cumulative->chart(); }

QChart* BacktestCharts::sweep_chart() const { return m_sweep->chart(); }

QChartView* BacktestCharts::current_view() const {
    return currentIndex() == 0 ? m_cumulative : m_sweep;
}

void BacktestCharts::restyle() {
    style_chart(cumulative_chart());
    style_chart(sweep_chart());
}

void BacktestCharts::show_series(const std::vector<ChartSeries>& cumulative,
                                 const std::vector<ChartSeries>& sweep) {
    set_lines(cumulative_chart(), cumulative, 0);
    set_lines(sweep_chart(), sweep, kSweepMaxPoints);
}

}  // namespace pelko
