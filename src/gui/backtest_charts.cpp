#include "gui/backtest_charts.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "gui/application_setup.h"
#include "gui/chart_style.h"
#include "gui/line_thinning.h"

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
// is added, and each line gets its points once, after it is attached. `thin` gives the
// points a line is drawn with.
template <typename Thin>
void set_lines(QChart* chart, const std::vector<ChartSeries>& lines, int x_ticks, Thin thin) {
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
        series->replace(thin(line.points));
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
    // Queued: the lines change after the layout that moved the plot area, not inside it.
    connect(cumulative_chart(), &QChart::plotAreaChanged, this, &BacktestCharts::rethin_cumulative,
            Qt::QueuedConnection);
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

void BacktestCharts::show_series(std::vector<ChartSeries> cumulative,
                                 const std::vector<ChartSeries>& sweep) {
    m_cumulative_lines = std::move(cumulative);
    m_columns = cumulative_columns();
    set_lines(cumulative_chart(), m_cumulative_lines, 0,
              [this](const QList<QPointF>& points) { return thin_cumulative(points); });
    set_lines(sweep_chart(), sweep, kSweepMaxPoints,
              [](const QList<QPointF>& points) { return points; });
}

int BacktestCharts::cumulative_columns() const {
    // The view's width, which no plot in it exceeds, is known before the chart is laid out.
    return int(std::ceil(m_cumulative->width() * m_cumulative->devicePixelRatioF()));
}

QList<QPointF> BacktestCharts::thin_cumulative(const QList<QPointF>& points) const {
    const auto* x = static_cast<QValueAxis*>(cumulative_chart()->axes(Qt::Horizontal).constFirst());
    return thin_line(points, x->min(), x->max(), m_columns);
}

void BacktestCharts::rethin_cumulative() {
    const int columns = cumulative_columns();
    const QList<QAbstractSeries*> shown = cumulative_chart()->series();
    if (columns == m_columns || shown.size() != qsizetype(m_cumulative_lines.size())) return;
    m_columns = columns;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        static_cast<QLineSeries*>(shown[i])->replace(
            thin_cumulative(m_cumulative_lines[std::size_t(i)].points));
    }
}

}  // namespace pelko
