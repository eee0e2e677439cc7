/*
 * Runs the component-score steps in the order their data needs, with one statistics scratch shared
 * by both deviation steps.
 */
#include "analysis/component_scores.h"

#include "analysis/component_deviation.h"
#include "analysis/component_ranking.h"

namespace pelko {

void component_scores(const Grid& MSFlexGrid3, Grid& MSFlexGrid9, Grid& MSFlexGrid10,
                      Grid& MSFlexGrid5, Grid& MSFlexGrid11, RaceWorkingSet& set,
                      AnalysisTables& tables) {
    StatisticsScratch scratch;
    ScoreValues values{};
    read_runner_rows(MSFlexGrid3, set, tables);
    label_scores(MSFlexGrid9, set, tables, values);
    total_scores(values, tables);
    rank_scores(values, MSFlexGrid9, MSFlexGrid10, tables);
    reread_scores(MSFlexGrid9, tables);
    score_deviations(values, MSFlexGrid5, set, tables, scratch);
    show_totals(MSFlexGrid10, set, tables);
    // Runs after score_deviations, so score_sd ends as the spread of the totals whenever a
    // component is kept.
    total_deviations(MSFlexGrid11, set, tables, scratch);
}

}  // namespace pelko
