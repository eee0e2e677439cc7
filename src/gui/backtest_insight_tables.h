#pragma once
// The tables and bars of the backtest window's tabs 条件別 and 指数の効き目, built from a
// report without widgets.

#include <QString>
#include <vector>

#include "backtest/backtest_report.h"
#include "gui/backtest_view_model.h"
#include "gui/interval_bar_chart.h"
#include "gui/text_table_model.h"

namespace pelko {

// The condition as the window names it: 年, 競馬場, 月, 頭数, 予想馬の人気.
QString breakdown_caption(BreakdownKey key);
// A group's name as shown: "2000年", "京都", "1月", "9-12頭", "4-5番人気", "人気なし".
QString group_caption(BreakdownKey key, const std::string& group);

// One row per group: the group, its races, and the figures of `kind` in it.
TableContent condition_table(const Breakdown& breakdown, const KindChoice& kind);
// The return rate of `kind` per group with its interval, in percent.
std::vector<IntervalBar> condition_bars(const Breakdown& breakdown, const KindChoice& kind);

// One row per feature: races, and runners, wins and top-two finishes at ranks 1 to 3, the
// impact value and its interval.
TableContent impact_table(const std::vector<FeatureImpact>& impact);
std::vector<IntervalBar> impact_bars(const std::vector<FeatureImpact>& impact);

}  // namespace pelko
