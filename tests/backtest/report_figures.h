#pragma once
// Every figure of a backtest report as text, to compare two reports whole.

#include <sstream>
#include <string>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_report.h"

namespace pelko::test {

inline std::string all_figures(const BacktestReport& report) {
    std::ostringstream out;
    out << report.races << ' ' << report.skipped << '\n';
    write_summary_csv(out, report);
    write_sweep_csv(out, report);
    write_race_lines_csv(out, report);
    for (const Breakdown& breakdown : report.breakdowns) write_breakdown_csv(out, breakdown);
    write_impact_csv(out, report);
    return out.str();
}

}  // namespace pelko::test
