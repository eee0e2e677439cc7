#pragma once
// What the backtest window shows, without widgets: the options read from its controls, the
// rows of its table and the series of its charts, built from the last report.

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/backtest_report.h"

namespace pelko {

// Texts of the window's cells: "1,234", "12.3%", "10.1–15.2%".
QString grouped_text(long long value);
QString percent_text(double value);
QString interval_text(const Interval& ci);

// A kind of the method or a baseline, as the window names it.
struct KindChoice {
    const char* caption;
    bool baseline;
    int index;  // into kinds, or into baselines for a baseline
};

// The method's kinds, each followed by its baseline: win, fav_win, place, fav_place,
// quinella, fav_quinella, wide, fav_wide, bracket.
const std::vector<KindChoice>& kind_choices();

// The summary of `choice` among `summaries`, and its tally in a race.
const KindSummary& summary_of(const KindSummaries& summaries, const KindChoice& choice);
const BetTally& tally_of(const RaceOutcome& race, const KindChoice& choice);

// A row of the table: a kind of the method or the baseline shown beside it.
struct BacktestRow {
    QString caption;
    bool baseline = false;
    KindSummary summary;
};

enum class BacktestColumn {
    kind,
    races,
    bets,
    hits,
    hit_rate,
    hit_rate_ci,
    staked,
    returned,
    return_rate,
    return_rate_ci,
    max_drawdown,
    longest_losing_run,
    count
};

// One line of a chart.
struct ChartSeries {
    QString name;
    bool baseline = false;
    QList<QPointF> points;
};

class BacktestViewModel {
public:
    // The controls' values.
    QDate from_date;
    QDate to_date;
    int points = 18;
    bool odds_filter = false;
    QString odds_threshold = QStringLiteral("20");

    // The options of a run with sweep, or nullopt with the reason in `error`.
    std::optional<BacktestOptions> options(QString* error) const;

    // The report of a run with these options. Its races keep no sweep tallies of their own.
    void set_report(BacktestReport report, const BacktestOptions& options);
    // Lets the last report go (its rows of every race), as a new run starts.
    void clear_report() { m_report.reset(); }
    const std::optional<BacktestReport>& report() const { return m_report; }
    // The options of the run that made the report.
    const BacktestOptions& report_options() const { return m_report_options; }

    // The method's kinds, each followed by its baseline: win, fav_win, place, fav_place,
    // quinella, fav_quinella, wide, fav_wide, bracket. Empty without a report.
    std::vector<BacktestRow> rows() const;
    static QString column_title(BacktestColumn column);
    // A rate of no bets has no value and shows "-".
    static QString cell_text(const BacktestRow& row, BacktestColumn column);
    // What a column sorts by: the caption, or the number (-1 for a rate of no bets).
    static QVariant sort_value(const BacktestRow& row, BacktestColumn column);

    // Returned minus staked in yen, summed over the races in date order: one point per race
    // (x = 1 for the first), one series per kind of the method and per baseline.
    std::vector<ChartSeries> cumulative_series() const;
    // Return rate in percent against N from 1 to 18, for quinella and wide; an N without
    // bets has no point.
    std::vector<ChartSeries> sweep_series() const;

    // What the window says under the table: races checked, races without a result, and
    // whether the run was cancelled.
    QString summary_line() const;
    // What the run could not read, a line each: every race left out of the figures with
    // why (its file and the error), then the year folders and the settings; empty when
    // everything was read.
    QStringList unread_details() const;
    // The file name offered for an export of the report: "検証_<what>_20000105-20000130.csv".
    QString csv_file_name(const QString& what) const;

private:
    std::optional<BacktestReport> m_report;
    BacktestOptions m_report_options;
};

}  // namespace pelko
