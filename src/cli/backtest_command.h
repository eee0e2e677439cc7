#pragma once
// pelko-cli backtest: the prediction run on every stored race of a date range with a
// result, its bets and the favourites' scored, printed as a table, JSON or CSV.

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

void add_backtest_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
