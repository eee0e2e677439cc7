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

}  // namespace pelko
