#pragma once
// The tables of the component scores. component_scores empties and refills them on every
// run; the best component score, the prediction grid and the spread grid read them later.

#include <array>
#include <string>

#include "race/race_working_set.h"

namespace pelko {

// Components a per-component table has room for; at most 9 are ever kept.
inline constexpr int kMaxComponents = 18;

// A table indexed [runner row 0..18][component 0..18]; row 0 and component 0 are unused.
template <typename T>
using ComponentTable = std::array<std::array<T, kMaxComponents + 1>, kMaxRunners + 1>;

struct AnalysisTables {
    // Last row 1..18 whose horse number in the input grid is not 0.
    int runner_rows = 0;
    // Kept components, as the score grid shows them.
    int pc_count = 0;

    ComponentTable<std::string> pc_score;      // score texts of MSFlexGrid9
    ComponentTable<int> pc_rank;               // rank of the score on its component
    ComponentTable<std::string> pc_score_dev;  // deviation value of the score, "##.0"

    RunnerTable pc_total;                                   // 主成分合計: sum of the scores
    std::array<int, kMaxRunners + 1> pc_total_rank{};       // rank by pc_total
    std::array<std::string, kMaxRunners + 1> pc_total_dev;  // 合計偏差値: its deviation value

    // Population standard deviation of the series last standardised here (the totals);
    // it keeps its value through a run that keeps no component.
    double score_sd = 0.0;
};

}  // namespace pelko
