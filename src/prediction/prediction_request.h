#pragma once
// What a program asks of the prediction window, as one value: the race, the points, the
// re-analysis by default, odds typed for the race and what the user does next, in order.
// run_prediction (prediction_face.h) carries it out on the window's model.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "prediction/odds_file.h"

namespace pelko {

// The combinations the bet list can hold (Label12's range as the programs take it).
inline constexpr int kMinPoints = 1;
inline constexpr int kMaxPoints = 18;

// A text typed into the index grid: row 1..18, column 1..11.
struct CellEditAction {
    int row = 0;
    int column = 0;
    std::string text;
};

// The odds filter "馬除外" with this threshold.
struct ExcludeAction {
    std::string threshold;
};

// The re-analysis "ﾃﾞｰﾀ再分析".
struct ReanalyseAction {};

using PredictionAction = std::variant<CellEditAction, ExcludeAction, ReanalyseAction>;

struct PredictionRequest {
    std::string race_file;  // YYYYMMDDVVRR.dat of the year folder named by its first four digits
    int points = 18;        // combinations listed, kMinPoints..kMaxPoints
    // Ticks "ﾃﾞﾌｫﾙﾄでﾃﾞｰﾀ再分析をする" with this odds threshold: the odds filter and the
    // re-analysis follow the prediction run.
    std::optional<std::string> reanalyse_by_default;
    // Odds, and training grades, typed for a coming race: written into the index grid after
    // the prediction run, before the re-analysis by default (a re-analysis without it).
    std::optional<OddsSheet> odds;
    std::vector<PredictionAction> actions;  // after the run, in order
    // Where the caller saw race_file in its year's race list (a backtest's selection does):
    // looked at first, the list searched by name when it is not there.
    std::optional<int> list_index;
};

}  // namespace pelko
