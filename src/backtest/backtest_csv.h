#pragma once
// A backtest as CSV for spreadsheets: the per-race lines, and the summary of each kind and
// baseline. An undefined rate (no bet) is an empty field.

#include <ostream>
#include <string>

#include "backtest/backtest_report.h"

namespace pelko {

// A header line, then one line per race: race file, date, and bets, hits, staked and
// returned of each kind and each baseline; then the venue, race number, race name, field
// size, and the pick's horse number, popularity and odds (empty without a pick); then, with
// value bets, the tallies of each value kind the report shows.
void write_race_lines_csv(std::ostream& out, const BacktestReport& report);

// A header line, then one line per kind and baseline: races, bets, hits, hit rate and its
// interval, staked, returned, return rate and its interval, maximum drawdown and longest
// losing run; then the value kinds the report shows.
void write_summary_csv(std::ostream& out, const BacktestReport& report);

// A header line, then one line per N of the sweep: the quinella and wide figures, as in the
// summary. Only the header when the report has no sweep.
void write_sweep_csv(std::ostream& out, const BacktestReport& report);

// A header line, then one line per threshold of the value sweep: win_value's figures, as in
// the summary. Only the header when the report has no value sweep.
void write_value_sweep_csv(std::ostream& out, const BacktestReport& report);

// A header line, then per group of the breakdown one line per kind and baseline (and, given
// its report, each value kind it shows): the group, its races, and the kind's figures as in
// the summary.
void write_breakdown_csv(std::ostream& out, const Breakdown& breakdown,
                         const BacktestReport* report = nullptr);

// A header line, then one line per feature: races, runners, wins and top-two finishes at
// ranks 1 to 3, the impact value and its interval.
void write_impact_csv(std::ostream& out, const BacktestReport& report);

// A rate as CSV and JSON write it: shortest round-trip decimal; "" when NaN.
std::string rate_text(double rate);

}  // namespace pelko
