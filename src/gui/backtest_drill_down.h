#pragma once
// A race of a backtest opened in the prediction window, predicted as the backtest predicted
// it: the grids then show exactly what was scored.

#include <QString>

#include "backtest/backtest_options.h"

namespace pelko {

class KensyouWindow;

// As if the user had confirmed `year`, chosen `race_file` and pressed OK with the backtest's
// N combinations and its odds filter (the threshold with re-analysis by default, or none).
// Nothing of it is remembered as the user's own choice. False when the window is busy, the
// race is no longer listed, or the OK is disabled (an import runs).
bool open_race_as_backtested(KensyouWindow& window, const QString& year, const QString& race_file,
                             const BacktestOptions& options);

}  // namespace pelko
