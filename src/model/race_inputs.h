#pragma once
// What the features of a race are made from: per starter, the figures of the prediction's
// plain run and the jockey's record before the race's day. Plain data; the starters are
// the choice set (no scratched runner, none without a finish in a race with a result).

#include <array>
#include <optional>
#include <vector>

namespace pelko {

// The deviation grid's feature columns (MSFlexGrid4 columns 3 to 11) in their order.
enum DeviationColumn {
    dev_avg5,
    dev_avg3,
    dev_last,
    dev_max5,
    dev_max3,
    dev_horse_top2,
    dev_jockey_top2,
    dev_odds,
    dev_training,
    kDeviationColumns
};

struct StarterInputs {
    int horse_no = 0;
    // The deviation values as numbers; nullopt where the cell is empty.
    std::array<std::optional<double>, kDeviationColumns> deviations;
    // Whether each group's input holds a value the analysis includes: a usable past index,
    // the horse's top-two rate, a training grade.
    bool index_history = false;
    bool horse_record = false;
    bool training = false;
    std::optional<double> total_deviation;  // 合計偏差値; nullopt when empty
    std::optional<double> odds;             // nullopt without odds
    // The jockey's top-two rate in percent over the stored races before the race's day;
    // nullopt without a run then.
    std::optional<double> jockey_rate_before;
};

struct RaceInputs {
    std::vector<StarterInputs> starters;
    // The starters (0-based) with finishing position 1; empty without a result.
    std::vector<int> winners;
};

}  // namespace pelko
