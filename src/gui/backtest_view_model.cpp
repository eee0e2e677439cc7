#include "gui/backtest_view_model.h"

#include <QLocale>
#include <array>

#include "common/numeric_value.h"

namespace pelko {

namespace {

int date_number(const QDate& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

QString grouped(long long value) { return QLocale(QLocale::Japanese).toString(value); }

QString percent(double value) { return QString::number(value, 'f', 1) + QStringLiteral("%"); }

QString interval(const Interval& ci) {
    return QStringLiteral("%1–%2%").arg(QString::number(ci.low, 'f', 1),
                                        QString::number(ci.high, 'f', 1));
}

struct RowSource {
    const char* caption;
    bool baseline;
    int index;  // into kinds, or into baselines for a baseline
};

constexpr std::array<RowSource, kBetKindCount + kBaselineKindCount> kRowSources{{
    {"単勝", false, int(BetKind::win)},
    {"1番人気の単勝", true, int(BaselineKind::fav_win)},
    {"複勝", false, int(BetKind::place)},
    {"1番人気の複勝", true, int(BaselineKind::fav_place)},
    {"馬連", false, int(BetKind::quinella)},
    {"1・2番人気の馬連", true, int(BaselineKind::fav_quinella)},
    {"ワイド", false, int(BetKind::wide)},
    {"1・2番人気のワイド", true, int(BaselineKind::fav_wide)},
    {"枠連", false, int(BetKind::bracket)},
}};

const BetTally& tally_of(const RaceOutcome& race, const RowSource& source) {
    return source.baseline ? race.baselines[std::size_t(source.index)]
                           : race.kinds[std::size_t(source.index)];
}

}  // namespace

std::optional<BacktestOptions> BacktestViewModel::options(QString* error) const {
    const auto refuse = [error](const QString& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!from_date.isValid() || !to_date.isValid() || from_date > to_date) {
        return refuse(QStringLiteral("期間の終わりを始まりより後にしてください．"));
    }
    if (points < 1 || points > kSweepMaxPoints) {
        return refuse(QStringLiteral("点数は1から18までにしてください．"));
    }
    BacktestOptions options;
    if (odds_filter) {
        const std::string threshold = odds_threshold.toStdString();
        if (!is_number_text(threshold)) {
            return refuse(QStringLiteral("オッズには数値を入力してください．"));
        }
        options.odds_filter = threshold;
    }
    options.from_date = date_number(from_date);
    options.to_date = date_number(to_date);
    options.points = points;
    options.sweep = true;
    return options;
}

void BacktestViewModel::set_report(BacktestReport report, const BacktestOptions& options) {
    m_report = std::move(report);
    m_report_options = options;
}

std::vector<BacktestRow> BacktestViewModel::rows() const {
    std::vector<BacktestRow> rows;
    if (!m_report) return rows;
    for (const RowSource& source : kRowSources) {
        const KindSummary& summary = source.baseline
                                         ? m_report->baselines[std::size_t(source.index)]
                                         : m_report->kinds[std::size_t(source.index)];
        rows.push_back({QString::fromUtf8(source.caption), source.baseline, summary});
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
        case BacktestColumn::count:
            break;
    }
    return {};
}

QString BacktestViewModel::cell_text(const BacktestRow& row, BacktestColumn column) {
    const KindSummary& s = row.summary;
    const bool no_bets = s.bets == 0;
    const bool nothing_staked = s.staked == 0;
    const QString none = QStringLiteral("-");
    switch (column) {
        case BacktestColumn::kind:
            return row.caption;
        case BacktestColumn::races:
            return grouped(s.races);
        case BacktestColumn::bets:
            return grouped(s.bets);
        case BacktestColumn::hits:
            return grouped(s.hits);
        case BacktestColumn::hit_rate:
            return no_bets ? none : percent(s.hit_rate);
        case BacktestColumn::hit_rate_ci:
            return no_bets ? none : interval(s.hit_rate_ci);
        case BacktestColumn::staked:
            return grouped(s.staked);
        case BacktestColumn::returned:
            return grouped(s.returned);
        case BacktestColumn::return_rate:
            return nothing_staked ? none : percent(s.return_rate);
        case BacktestColumn::return_rate_ci:
            return nothing_staked ? none : interval(s.return_rate_ci);
        case BacktestColumn::count:
            break;
    }
    return {};
}

std::vector<ChartSeries> BacktestViewModel::cumulative_series() const {
    std::vector<ChartSeries> series;
    if (!m_report) return series;
    for (const RowSource& source : kRowSources) {
        ChartSeries line{QString::fromUtf8(source.caption), source.baseline, {}};
        line.points.reserve(qsizetype(m_report->outcomes.size()));
        long long balance = 0;
        for (const RaceOutcome& race : m_report->outcomes) {
            const BetTally& tally = tally_of(race, source);
            balance += tally.returned - tally.staked;
            line.points.append(QPointF(double(line.points.size() + 1), double(balance)));
        }
        series.push_back(std::move(line));
    }
    return series;
}

std::vector<ChartSeries> BacktestViewModel::sweep_series() const {
    std::vector<ChartSeries> series;
    if (!m_report || m_report->sweep.empty()) return series;
    ChartSeries quinella{QStringLiteral("馬連"), false, {}};
    ChartSeries wide{QStringLiteral("ワイド"), false, {}};
    for (const SweepPoint& point : m_report->sweep) {
        if (point.quinella.staked > 0) {
            quinella.points.append(QPointF(point.points, point.quinella.return_rate));
        }
        if (point.wide.staked > 0)
            wide.points.append(QPointF(point.points, point.wide.return_rate));
    }
    series.push_back(std::move(quinella));
    series.push_back(std::move(wide));
    return series;
}

QString BacktestViewModel::summary_line() const {
    if (!m_report) return {};
    QString line = QStringLiteral("検証したレース %1").arg(m_report->races);
    if (m_report->skipped > 0)
        line += QStringLiteral("　結果のないレース %1").arg(m_report->skipped);
    if (m_report->cancelled) line += QStringLiteral("　（中止しました）");
    return line;
}

QString BacktestViewModel::csv_file_name(const QString& what) const {
    const auto date = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString();
    };
    return QStringLiteral("検証_%1_%2-%3.csv")
        .arg(what, date(m_report_options.from_date), date(m_report_options.to_date));
}

}  // namespace pelko
