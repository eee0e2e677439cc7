/*
 * Turns the window's control values into run options, and a finished BacktestReport into what the
 * window shows: table rows, cell texts and sort keys, chart series, a summary line, error lines
 * and export file names. kind_choices fixes the order of kinds and baselines that rows() and
 * cumulative_series() both walk. summary_of and tally_of map each choice into the kinds or
 * baselines arrays. set_report keeps its own copy of the report; rows(), the series, summary_line
 * and unread_details read that copy and return empty results while none is held.
 */
#include "gui/backtest_view_model.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <utility>

#include "gui/race_date_edit.h"
#include "store/race_pack_folders.h"
#include "wording/japanese_text.h"

namespace pelko {

// The Japanese locale groups thousands with commas, e.g. 1234567 gives "1,234,567".
QString grouped_text(long long value) { return QLocale(QLocale::Japanese).toString(value); }

// The value is printed as it is, with one decimal and no scaling, so it must already be in
// percent: 12.34 gives "12.3%".
QString percent_text(double value) { return QString::number(value, 'f', 1) + QStringLiteral("%"); }

// Both ends get one decimal and are joined by an en dash, with the percent sign once at the end:
// low 10.06 and high 15.2 give "10.1–15.2%".
QString interval_text(const Interval& ci) {
    return QStringLiteral("%1–%2%").arg(QString::number(ci.low, 'f', 1),
                                        QString::number(ci.high, 'f', 1));
}

const std::vector<KindChoice>& kind_choices() {
    // Built once on first call. Its order is the order of the table's rows and of the cumulative
    // chart's lines. Each index is cast from BetKind for a kind of the method, or from
    // BaselineKind for a baseline. 枠連 has no baseline entry, so there are 9 choices for 5 kinds.
    static const std::vector<KindChoice> choices{
        {"単勝", false, int(BetKind::win)},
        {"1番人気の単勝", true, int(BaselineKind::fav_win)},
        {"複勝", false, int(BetKind::place)},
        {"1番人気の複勝", true, int(BaselineKind::fav_place)},
        {"馬連", false, int(BetKind::quinella)},
        {"1・2番人気の馬連", true, int(BaselineKind::fav_quinella)},
        {"ワイド", false, int(BetKind::wide)},
        {"1・2番人気のワイド", true, int(BaselineKind::fav_wide)},
        {"枠連", false, int(BetKind::bracket)},
    };
    return choices;
}

const KindSummary& summary_of(const KindSummaries& summaries, const KindChoice& choice) {
    // The baseline flag picks the array and index picks the element; the index comes from
    // kind_choices, cast from the matching enum.
    return choice.baseline ? summaries.baselines[std::size_t(choice.index)]
                           : summaries.kinds[std::size_t(choice.index)];
}

const BetTally& tally_of(const RaceOutcome& race, const KindChoice& choice) {
    return choice.baseline ? race.baselines[std::size_t(choice.index)]
                           : race.kinds[std::size_t(choice.index)];
}

std::optional<BacktestOptions> BacktestViewModel::options(QString* error) const {
    // Writes the error's Japanese text only when a destination was given. It returns nullopt, so
    // each early exit is a single return.
    const auto refuse = [error](const Error& why) {
        if (error) *error = QString::fromStdString(japanese_text(why));
        return std::nullopt;
    };
    // A date box always holds a date; were it empty, the period could not be right.
    if (!from_date.isValid() || !to_date.isValid()) {
        // An invalid date in either box is reported with the same error as a reversed period.
        return refuse(Error(ErrorCode::backtest_period_reversed));
    }
    BacktestOptions options;
    // The threshold goes on as the box's text. Without the filter, the option keeps its default.
    if (odds_filter) options.odds_filter = odds_threshold.toStdString();
    options.from_date = race_date_number(from_date);
    options.to_date = race_date_number(to_date);
    options.points = points;
    // The check runs before sweep, breakdowns, impact and the cache root are added, so it sees
    // only what the controls set. On failure, its own error's text is returned.
    if (const Result<void> checked = check_backtest_options(options); !checked) {
        return refuse(checked.error());
    }
    // These options are the same for every run and do not depend on the controls: the sweep, each
    // breakdown key from 0 up to kBreakdownKeyCount − 1, and impact.
    options.sweep = true;
    for (int k = 0; k < kBreakdownKeyCount; ++k) options.breakdowns.push_back(BreakdownKey(k));
    options.impact = true;
    options.record_cache = default_record_cache_root();
    return options;
}

void BacktestViewModel::set_report(BacktestReport report, const BacktestOptions& options) {
    // The window shows the sweep's sums, never a race's share of them.
    for (RaceOutcome& race : report.outcomes) {
        // Swapping with an empty vector gives up the capacity too, which clear() would keep.
        std::vector<BetTally>().swap(race.sweep_quinella);
        std::vector<BetTally>().swap(race.sweep_wide);
    }
    // A copy made on this thread, the original freed: the report's many small blocks, made on
    // the run's threads among everything else the run made and freed, would keep those pages
    // from being given back. The copy holds no spare room either.
    m_report.emplace(std::as_const(report));
    // as_const above forces a copy rather than a move. Assigning an empty report then frees the
    // moved-in report here, on this thread, before returning.
    report = {};
    // Kept for csv_file_name and report_options, which describe the report rather than the
    // controls' current values.
    m_report_options = options;
}

std::vector<BacktestRow> BacktestViewModel::rows() const {
    std::vector<BacktestRow> rows;
    // The 9 rows follow kind_choices, each copying its summary out of the report.
    if (!m_report) return rows;
    for (const KindChoice& choice : kind_choices()) {
        // A KindSummaries is braced together from the report's kinds and baselines, so summary_of
        // can pick either array.
        rows.push_back({QString::fromUtf8(choice.caption), choice.baseline,
                        summary_of({m_report->kinds, m_report->baselines}, choice)});
    }
    return rows;
}

QString BacktestViewModel::column_title(BacktestColumn column) {
    switch (column) {
        case BacktestColumn::kind:
            return QStringLiteral("券種");
        case BacktestColumn::races:
            return QStringLiteral("レース数");
        case BacktestColumn::bets:
            return QStringLiteral("購入点数");
        case BacktestColumn::hits:
            return QStringLiteral("的中数");
        case BacktestColumn::hit_rate:
            return QStringLiteral("的中率");
        case BacktestColumn::hit_rate_ci:
            return QStringLiteral("的中率 95%区間");
        case BacktestColumn::staked:
            return QStringLiteral("購入額");
        case BacktestColumn::returned:
            return QStringLiteral("払戻額");
        case BacktestColumn::return_rate:
            return QStringLiteral("回収率");
        case BacktestColumn::return_rate_ci:
            return QStringLiteral("回収率 95%区間");
        case BacktestColumn::max_drawdown:
            return QStringLiteral("最大ドローダウン");
        case BacktestColumn::longest_losing_run:
            return QStringLiteral("最長連敗");
        // count only marks the number of columns; it and any other value fall through to an empty
        // title.
        case BacktestColumn::count:
            break;
    }
    return {};
}

QString BacktestViewModel::cell_text(const BacktestRow& row, BacktestColumn column) {
    const KindSummary& s = row.summary;
    // The two guards differ. A hit rate needs bets and a return rate needs stake, so with bets 0
    // both rates show "-" while the counts still show "0".
    const bool no_bets = s.bets == 0;
    const bool nothing_staked = s.staked == 0;
    const QString none = QStringLiteral("-");
    switch (column) {
        case BacktestColumn::kind:
            return row.caption;
        case BacktestColumn::races:
            return grouped_text(s.races);
        case BacktestColumn::bets:
            return grouped_text(s.bets);
        case BacktestColumn::hits:
            return grouped_text(s.hits);
        case BacktestColumn::hit_rate:
            return no_bets ? none : percent_text(s.hit_rate);
        case BacktestColumn::hit_rate_ci:
            return no_bets ? none : interval_text(s.hit_rate_ci);
        case BacktestColumn::staked:
            return grouped_text(s.staked);
        case BacktestColumn::returned:
            return grouped_text(s.returned);
        case BacktestColumn::return_rate:
            return nothing_staked ? none : percent_text(s.return_rate);
        case BacktestColumn::return_rate_ci:
            return nothing_staked ? none : interval_text(s.return_rate_ci);
        case BacktestColumn::max_drawdown:
            return grouped_text(s.max_drawdown);
        case BacktestColumn::longest_losing_run:
            return grouped_text(s.longest_losing_run);
        case BacktestColumn::count:
            break;
    }
    return {};
}

QVariant BacktestViewModel::sort_value(const BacktestRow& row, BacktestColumn column) {
    const KindSummary& s = row.summary;
    // NaN, the rate of no bets, sorts as -1, below every rate of zero or more.
    const auto rate = [](double value) { return std::isnan(value) ? -1.0 : value; };
    switch (column) {
        case BacktestColumn::kind:
            return row.caption;
        case BacktestColumn::races:
            // Counts are converted to double, so every numeric column compares as one type.
            return double(s.races);
        case BacktestColumn::bets:
            return double(s.bets);
        case BacktestColumn::hits:
            return double(s.hits);
        case BacktestColumn::hit_rate:
            return rate(s.hit_rate);
        case BacktestColumn::hit_rate_ci:
            // An interval sorts by its lower bound.
            return rate(s.hit_rate_ci.low);
        case BacktestColumn::staked:
            return double(s.staked);
        case BacktestColumn::returned:
            return double(s.returned);
        case BacktestColumn::return_rate:
            return rate(s.return_rate);
        case BacktestColumn::return_rate_ci:
            return rate(s.return_rate_ci.low);
        case BacktestColumn::max_drawdown:
            return double(s.max_drawdown);
        case BacktestColumn::longest_losing_run:
            return double(s.longest_losing_run);
        case BacktestColumn::count:
            break;
    }
    return {};
}

// One line per choice, in kind_choices order. x is the race's 1-based position in the report's
// outcomes, and y is the running balance. For example, race 1 staking 1000 and returning 0 gives
// (1, −1000); race 2 staking 1000 and returning 2500 gives (2, 500).
std::vector<ChartSeries> BacktestViewModel::cumulative_series() const {
    std::vector<ChartSeries> series;
    if (!m_report) return series;
    for (const KindChoice& source : kind_choices()) {
        ChartSeries line{QString::fromUtf8(source.caption), source.baseline, {}};
        // One point per outcome, so the size is known in advance.
        line.points.reserve(qsizetype(m_report->outcomes.size()));
        long long balance = 0;
        for (const RaceOutcome& race : m_report->outcomes) {
            const BetTally& tally = tally_of(race, source);
            balance += tally.returned - tally.staked;
            // The size before the append is the number of earlier races, so the new point's x is
            // that count plus one.
            line.points.append(QPointF(double(line.points.size() + 1), double(balance)));
        }
        series.push_back(std::move(line));
    }
    return series;
}

std::vector<ChartSeries> BacktestViewModel::sweep_series() const {
    std::vector<ChartSeries> series;
    // Without a report or sweep, no series is returned at all, rather than two empty lines.
    if (!m_report || m_report->sweep.empty()) return series;
    ChartSeries quinella{QStringLiteral("馬連"), false, {}};
    ChartSeries wide{QStringLiteral("ワイド"), false, {}};
    for (const SweepPoint& point : m_report->sweep) {
        // A point with nothing staked has no defined rate and is left out, so the two lines can
        // have different x values.
        if (point.quinella.staked > 0) {
            quinella.points.append(QPointF(point.points, point.quinella.return_rate));
        }
        if (point.wide.staked > 0)
            wide.points.append(QPointF(point.points, point.wide.return_rate));
    }
    // Quinella always comes first and wide second, even when one has no points.
    series.push_back(std::move(quinella));
    series.push_back(std::move(wide));
    return series;
}

QString BacktestViewModel::summary_line() const {
    if (!m_report) return {};
    QString line = QStringLiteral("検証したレース %1").arg(m_report->races);
    if (m_report->skipped > 0)
        line += QStringLiteral("　結果のないレース %1").arg(m_report->skipped);
    // Left out of the figures: a file of theirs, a year folder or the settings could not be
    // read.
    if (!m_report->failed.empty())
        line += QStringLiteral("　読み込めなかったレース %1").arg(m_report->failed.size());
    // Unreadable folders and the settings error are counted together: 2 folders plus a settings
    // error give 3.
    const std::size_t folders =
        m_report->unlisted_folders.size() + (m_report->settings_error ? 1 : 0);
    if (folders > 0) line += QStringLiteral("　読み込めなかったフォルダ・設定 %1").arg(folders);
    if (m_report->cancelled) line += QStringLiteral("　（中止しました）");
    return line;
}

QStringList BacktestViewModel::unread_details() const {
    QStringList lines;
    if (!m_report) return lines;
    const auto text = [](const Error& error) {
        return QString::fromStdString(japanese_text(error));
    };
    // A failed race without errors is still listed by its file name alone. Otherwise there is one
    // line per error, as "file：error".
    for (const FailedRace& race : m_report->failed) {
        if (race.errors.empty()) lines.append(QString::fromStdString(race.race_file));
        for (const Error& error : race.errors) {
            lines.append(QString::fromStdString(race.race_file) + QStringLiteral("：") +
                         text(error));
        }
    }
    // Race lines come first, then folders, then the settings, in that fixed order.
    for (const Error& error : m_report->unlisted_folders) lines.append(text(error));
    if (m_report->settings_error) lines.append(text(*m_report->settings_error));
    return lines;
}

QString BacktestViewModel::csv_file_name(const QString& what) const {
    // A missing date leaves its place empty: without either date, what "集計" gives "検証_集計_-.csv".
    const auto date = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString();
    };
    return QStringLiteral("検証_%1_%2-%3.csv")
        .arg(what, date(m_report_options.from_date), date(m_report_options.to_date));
}

}  // namespace pelko
