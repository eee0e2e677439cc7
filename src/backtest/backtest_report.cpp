/*
 * Gives the CSV and report names of the bet, baseline and value kinds, decides which value kinds a
 * report shows, and holds the note on value-bet odds.
 */
#include "backtest/backtest_report.h"

namespace pelko {

const char* bet_kind_name(BetKind kind) {
    switch (kind) {
        case BetKind::win:
            return "win";
        case BetKind::place:
            return "place";
        case BetKind::quinella:
            return "quinella";
        case BetKind::wide:
            return "wide";
        case BetKind::bracket:
            return "bracket";
    }
    // A value outside the enumerators falls through the switch and gets an empty name.
    return "";
}

const char* baseline_kind_name(BaselineKind kind) {
    switch (kind) {
        case BaselineKind::fav_win:
            return "fav_win";
        case BaselineKind::fav_place:
            return "fav_place";
        case BaselineKind::fav_quinella:
            return "fav_quinella";
        case BaselineKind::fav_wide:
            return "fav_wide";
    }
    return "";
}

const char* value_kind_name(ValueKind kind) {
    switch (kind) {
        case ValueKind::win_value:
            return "win_value";
        case ValueKind::win_model:
            return "win_model";
        case ValueKind::quinella_model:
            return "quinella_model";
        case ValueKind::wide_model:
            return "wide_model";
    }
    return "";
}

bool value_kind_shown(const BacktestReport& report, ValueKind kind) {
    // Every value kind needs value results, and win_value also needs a threshold, so a run with
    // only the value sweep shows just the model kinds.
    return report.value && (kind != ValueKind::win_value || report.value->threshold);
}

const char* value_odds_note() {
    return "The odds are the final odds of the result files, not those a bettor saw before the "
           "race: value returns are an upper bound of what a bettor at the window would get.";
}

}  // namespace pelko
