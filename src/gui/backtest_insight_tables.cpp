/*
 * Turns backtest summaries into table contents and interval bars: per breakdown group for the
 * chosen bet kind, and per feature for index impact. Every cell carries a display text and a sort
 * number. A NaN rate, interval or ratio shows "-" and sorts at -1, below any real value. Group and
 * feature rows sort by their position in the input, so sorting on the first column restores their
 * original order.
 */
#include "gui/backtest_insight_tables.h"

#include <cmath>

namespace pelko {
namespace {

const QString kNone = QStringLiteral("-");

// A count is shown grouped and sorts by its value as a double.
TableCell count_cell(long long value) { return number_cell(grouped_text(value), double(value)); }

// A rate of no bets shows "-" and sorts below every rate.
TableCell rate_cell(double rate) {
    return std::isnan(rate) ? number_cell(kNone, -1) : number_cell(percent_text(rate), rate);
}

TableCell interval_cell(const Interval& ci) {
    // An interval sorts by its lower bound.
    return std::isnan(ci.low) ? number_cell(kNone, -1) : number_cell(interval_text(ci), ci.low);
}

TableCell ratio_cell(double value) {
    return std::isnan(value) ? number_cell(kNone, -1)
                             : number_cell(QString::number(value, 'f', 2), value);
}

QString u8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString breakdown_caption(BreakdownKey key) {
    switch (key) {
        case BreakdownKey::year:
            return QStringLiteral("年");
        case BreakdownKey::venue:
            return QStringLiteral("競馬場");
        case BreakdownKey::month:
            return QStringLiteral("月");
        case BreakdownKey::field:
            return QStringLiteral("頭数");
        case BreakdownKey::pick_popularity:
            return QStringLiteral("予想馬の人気");
    }
    // Reached only for a value outside the listed keys, which gives an empty caption.
    return {};
}

QString group_caption(BreakdownKey key, const std::string& group) {
    switch (key) {
        case BreakdownKey::year:
            return u8(group) + QStringLiteral("年");
        case BreakdownKey::venue:
            return u8(group);
        case BreakdownKey::month:
            return u8(group) + QStringLiteral("月");
        case BreakdownKey::field:
            return u8(group) + QStringLiteral("頭");
        case BreakdownKey::pick_popularity:
            // A pick without a popularity is the group "-", shown as 人気なし; group "3" reads 3番人気.
            return group == "-" ? QStringLiteral("人気なし") : u8(group) + QStringLiteral("番人気");
    }
    return u8(group);
}

TableContent condition_table(const Breakdown& breakdown, const KindChoice& kind) {
    TableContent table;
    // The first two headers are the group and the count of all races; one header per
    // BacktestColumn, from races on, follows.
    table.headers << breakdown_caption(breakdown.key) << QStringLiteral("レース数");
    for (int c = int(BacktestColumn::races); c < int(BacktestColumn::count); ++c) {
        table.headers << BacktestViewModel::column_title(BacktestColumn(c));
    }
    // Index 2 holds the title of BacktestColumn::races, renamed to read as races bet on, as
    // distinct from the all-races column before it.
    table.headers[2] = QStringLiteral("購入レース数");
    int order = 0;
    for (const GroupSummary& group : breakdown.groups) {
        const KindSummary& s = summary_of(group.summary, kind);
        // The caption cell sorts by the group's place in breakdown.groups, not by its text.
        table.rows.push_back({
            number_cell(group_caption(breakdown.key, group.group), order++),
            count_cell(group.races),
            count_cell(s.races),
            count_cell(s.bets),
            count_cell(s.hits),
            rate_cell(s.hit_rate),
            interval_cell(s.hit_rate_ci),
            count_cell(s.staked),
            count_cell(s.returned),
            rate_cell(s.return_rate),
            interval_cell(s.return_rate_ci),
            count_cell(s.max_drawdown),
            count_cell(s.longest_losing_run),
        });
    }
    return table;
}

std::vector<IntervalBar> condition_bars(const Breakdown& breakdown, const KindChoice& kind) {
    std::vector<IntervalBar> bars;
    for (const GroupSummary& group : breakdown.groups) {
        const KindSummary& s = summary_of(group.summary, kind);
        // Each bar is the group's return rate with its interval ends; NaN values are passed on as
        // they are.
        bars.push_back({group_caption(breakdown.key, group.group), s.return_rate,
                        s.return_rate_ci.low, s.return_rate_ci.high});
    }
    return bars;
}

TableContent impact_table(const std::vector<FeatureImpact>& impact) {
    TableContent table;
    table.headers << QStringLiteral("指数") << QStringLiteral("レース数");
    // Three headers per rank: for k = 1 they are "1位 頭数", "1位 1着" and "1位 連対".
    for (int k = 1; k <= kImpactRanks; ++k) {
        table.headers << QStringLiteral("%1位 頭数").arg(k) << QStringLiteral("%1位 1着").arg(k)
                      << QStringLiteral("%1位 連対").arg(k);
    }
    table.headers << QStringLiteral("効き目") << QStringLiteral("効き目 95%区間");
    int order = 0;
    for (const FeatureImpact& feature : impact) {
        std::vector<TableCell> row{number_cell(u8(feature.feature), order++),
                                   count_cell(feature.races)};
        // Runners, wins and top-two finishes for each rank, in the order the headers named them.
        for (const FeatureRankTally& rank : feature.ranks) {
            row.push_back(count_cell(rank.runners));
            row.push_back(count_cell(rank.wins));
            row.push_back(count_cell(rank.top2));
        }
        row.push_back(ratio_cell(feature.impact_value));
        // The interval reads "low–high" with two decimals, for example 0.85–1.20, and sorts by its
        // low end; a NaN low shows "-".
        row.push_back(std::isnan(feature.interval.low)
                          ? number_cell(kNone, -1)
                          : number_cell(QStringLiteral("%1–%2").arg(
                                            QString::number(feature.interval.low, 'f', 2),
                                            QString::number(feature.interval.high, 'f', 2)),
                                        feature.interval.low));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<IntervalBar> impact_bars(const std::vector<FeatureImpact>& impact) {
    std::vector<IntervalBar> bars;
    for (const FeatureImpact& feature : impact) {
        bars.push_back({u8(feature.feature), feature.impact_value, feature.interval.low,
                        feature.interval.high});
    }
    return bars;
}

}  // namespace pelko
