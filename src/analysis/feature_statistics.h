#pragma once
// Feature statistics (data_bunseki, "data analysis"): the nine features of every runner
// turned into deviation values over the field.

#include "analysis/standardisation.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// The analysis tables of the features: the shared statistics scratch, the spread of the
// odds and one deviation table per feature. An entry is a deviation value formatted
// "##.0", "*" for an excluded runner, "50.0" (training only, when the field has no
// spread) or empty.
struct FeatureStatistics {
    StatisticsScratch scratch;
    double odds_sd = 0.0;  // population standard deviation of the odds, kept for display

    RunnerTable dev_avg5, dev_avg3, dev_last, dev_max5, dev_max3;
    RunnerTable dev_hs_rentai, dev_jk_rentai, dev_odds, dev_training;
};

// Standardises the nine features in order: features 1-5 from columns 3-7 of MSFlexGrid1,
// the jockey and horse top-two rates, the odds and the training grade from columns 9, 8,
// 10 and 11 of MSFlexGrid3. Each feature's input table of the working set is first
// overwritten with the texts of its grid column (the horse top-two rate only in runner
// rows), so what the user typed is what gets standardised.
void analyse_features(RaceWorkingSet& set, const Grid& MSFlexGrid1, const Grid& MSFlexGrid3,
                      FeatureStatistics& stats);

}  // namespace pelko
