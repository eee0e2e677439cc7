/*
 * Draws the two model charts with Qt Charts. Each show call stores its input, clears the chart
 * through reset_chart (new value axes, palette styling), then adds series through attach, which
 * ties each series to both axes and can hide its legend marker. restyle replays the stored input,
 * so a palette change redraws the same data; the constructors call it, so a new chart starts empty
 * but with titled axes. m_points counts only the points actually plotted, which is what
 * points_shown reports.
 */
#include "gui/model_charts.h"

#include <QAreaSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "gui/chart_style.h"

namespace pelko {

namespace {

// Axes afresh, after the palette.
std::pair<QValueAxis*, QValueAxis*> reset_chart(QChart* chart, const QString& x_title,
                                                const QString& y_title) {
    // removeAllSeries also deletes the series, together with any boundary series reparented to
    // them; removeAxis only detaches, so each axis is deleted here or it would pile up on every
    // redraw.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(x_title);
    y->setTitleText(y_title);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    style_chart(chart);
    chart->legend()->setAlignment(Qt::AlignTop);
    return {x, y};
}

// The series must be added to the chart before attachAxis can bind it to the x and y axes that
// reset_chart made; with in_legend false its markers are hidden, which keeps helper lines out of
// the legend.
void attach(QChart* chart, QAbstractSeries* series, bool in_legend) {
    chart->addSeries(series);
    for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
    if (!in_legend)
        for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

// Every helper line goes through here: the diagonal, each error bar and its caps, and the 100 %
// line, all without a legend entry.
QLineSeries* line(QChart* chart, const QList<QPointF>& points, const QPen& pen) {
    auto* series = new QLineSeries;
    series->replace(points);
    series->setPen(pen);
    attach(chart, series, false);
    return series;
}

}  // namespace

CalibrationChart::CalibrationChart(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    restyle();
}

void CalibrationChart::show_bins(const std::vector<CalibrationBin>& combined,
                                 const std::vector<CalibrationBin>& market) {
    m_combined = combined;
    m_market = market;
    m_points = 0;
    QChart* chart = this->chart();
    auto [x, y] =
        reset_chart(chart, QStringLiteral("予測した勝率 (%)"), QStringLiteral("実際の勝率 (%)"));
    // The square range starts at 10 %, rises to the largest predicted rate or upper bound in
    // percent (NaN skipped), then rounds up to a multiple of 10 and is capped at 100; e.g. a
    // largest value of 0.234 gives 23.4, then 30, so both axes run 0 to 30.
    double top = 10;
    for (const auto* bins : {&combined, &market})
        for (const CalibrationBin& bin : *bins)
            for (double v : {bin.predicted, bin.observed_ci.high})
                if (!std::isnan(v)) top = std::max(top, 100 * v);
    top = std::min(100.0, std::ceil(top / 10) * 10);
    x->setRange(0, top);
    y->setRange(0, top);
    // With no bins in either model the legend is hidden, leaving only the diagonal.
    chart->legend()->setVisible(!combined.empty() || !market.empty());

    // A perfect calibration: observed equals predicted.
    const QColor ink = y->labelsBrush().color();
    line(chart, {{0, 0}, {top, top}}, QPen(ink, 1, Qt::DashLine));
    const std::pair<const char*, const std::vector<CalibrationBin>*> models[] = {
        {"combined", &combined}, {"market", &market}};
    for (const auto& [name, bins] : models) {
        auto* points = new QScatterSeries;
        points->setName(QString::fromLatin1(name));
        points->setMarkerSize(9);
        for (const CalibrationBin& bin : *bins) {
            // Bins with no runners or no observed rate are not drawn and not counted in m_points.
            if (bin.runners == 0 || std::isnan(bin.observed)) continue;
            points->append(100 * bin.predicted, 100 * bin.observed);
            ++m_points;
        }
        attach(chart, points, true);
        // The Wilson bars in the colour of their points.
        const QPen bar(points->color(), 1.5);
        // The caps' half-width scales with the axis, e.g. top 30 gives 0.25 points either side of
        // the bar.
        const double cap = top / 120;
        for (const CalibrationBin& bin : *bins) {
            // A bin's bar is drawn only when its lower bound exists; its upper bound is read as
            // given.
            if (bin.runners == 0 || std::isnan(bin.observed_ci.low)) continue;
            const double px = 100 * bin.predicted;
            const double low = 100 * bin.observed_ci.low, high = 100 * bin.observed_ci.high;
            line(chart, {{px, low}, {px, high}}, bar);
            line(chart, {{px - cap, low}, {px + cap, low}}, bar);
            line(chart, {{px - cap, high}, {px + cap, high}}, bar);
        }
    }
}

ValueSweepChart::ValueSweepChart(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    restyle();
}

void ValueSweepChart::show_sweep(const std::vector<ValueSweepPoint>& sweep) {
    m_sweep = sweep;
    m_points = 0;
    QChart* chart = this->chart();
    auto [x, y] =
        reset_chart(chart, QStringLiteral("期待値の閾値 T"), QStringLiteral("回収率 (%)"));
    // The threshold axis is fixed at 0.8 to 2.0; seven ticks make a step of 0.2.
    x->setRange(0.8, 2.0);
    x->setTickCount(7);
    // Starting both ends at 100 keeps the break-even line inside the y range whatever the data.
    double low = 100, high = 100;
    auto* rate = new QLineSeries;
    rate->setName(QStringLiteral("win_value の回収率"));
    auto* band_low = new QLineSeries;
    auto* band_high = new QLineSeries;
    for (const ValueSweepPoint& point : sweep) {
        const KindSummary& kind = point.win_value;
        // Points with no bets or no rate are skipped; a point with a rate but no interval adds to
        // the line and not to the band.
        if (kind.bets == 0 || std::isnan(kind.return_rate)) continue;
        rate->append(point.threshold, kind.return_rate);
        ++m_points;
        low = std::min(low, kind.return_rate);
        high = std::max(high, kind.return_rate);
        if (std::isnan(kind.return_rate_ci.low)) continue;
        band_low->append(point.threshold, kind.return_rate_ci.low);
        band_high->append(point.threshold, kind.return_rate_ci.high);
        low = std::min(low, kind.return_rate_ci.low);
        high = std::max(high, kind.return_rate_ci.high);
    }
    // The lower end is clipped at 0; when high equals low, as with no points (both 100), the range
    // becomes 100 to 101 so it is never empty, before applyNiceNumbers rounds it.
    y->setRange(std::max(0.0, low), high > low ? high : low + 1);
    y->applyNiceNumbers();
    chart->legend()->setVisible(m_points > 0);

    // The band first, so that the line shows over it.
    auto* band = new QAreaSeries(band_high, band_low);
    band_high->setParent(band);
    band_low->setParent(band);
    band->setName(QStringLiteral("95%区間"));
    QColor fill = palette_is_dark() ? QColor(120, 160, 230) : QColor(70, 110, 200);
    fill.setAlpha(60);
    band->setBrush(fill);
    band->setPen(Qt::NoPen);
    // The band's legend entry shows only when there is a line to go with it; attaching it before
    // the rate draws the line over it.
    attach(chart, band, m_points > 0);
    attach(chart, rate, true);
    QPen pen = rate->pen();
    pen.setWidthF(2);
    rate->setPen(pen);
    // The dashed break-even line spans the whole threshold axis at 100 %.
    line(chart, {{0.8, 100}, {2.0, 100}}, QPen(y->labelsBrush().color(), 1, Qt::DashLine));
}

}  // namespace pelko
