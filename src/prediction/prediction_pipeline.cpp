/*
 * Carries out the prediction window's two runs on its grids, using the pipeline's own working set,
 * statistics, analysis tables and bet tables. predict loads the race through a store session and
 * writes the header, input and record grids, then derives the features. reanalyse clears and hides
 * only the analysis grids, then derives the features again from MSFlexGrid3 as it stands. Both
 * runs finish in common_tail, whose steps each read the grids and tables that the earlier steps
 * wrote. set, stats, tables and bets outlive a run, so reanalyse works on whatever the last
 * predict loaded.
 */
#include "prediction/prediction_pipeline.h"

#include <optional>

#include "analysis/best_component.h"
#include "analysis/component_scores.h"
#include "analysis/principal_components.h"
#include "bets/bet_list.h"
#include "bets/pair_scores.h"
#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"
#include "display/feature_index_grid.h"
#include "display/grid_clear.h"
#include "display/input_index_grid.h"
#include "display/prediction_grids.h"
#include "display/race_header.h"
#include "display/record_grids.h"
#include "display/result_grids.h"
#include "race/feature_derivation.h"
#include "race/race_card_loader.h"
#include "race/race_result_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"

namespace pelko {

void PredictionPipeline::predict(std::string_view race_file, const SettingsRecord& settings,
                                 const Host& host, const RaceHeaderLabels& header) {
    // The kept store_session is reused only when it was opened on this same host, compared by
    // address. Otherwise a session is built in own, which lasts until predict returns.
    std::optional<StoreSession> own;
    StoreSession* const session =
        store_session && &store_session->host() == &host ? store_session : &own.emplace(host);
    load_race_card(set, race_file, settings, host, session);
    // The header labels are written from set, so they must come after the race card is loaded into
    // it.
    show_race_date(set, header.Label3, header.Label9);
    show_race_title(set, header.Label4);
    show_race_name(set, header.Label5);
    // The runner table is initialised and the runner tables cleared before the result and the
    // runners are loaded into set.
    init_runner_table(set);
    clear_runner_tables(set);
    load_race_result(set, settings, host, session);
    load_runners(set, settings, host, session);

    show_input_index_header(m_grids.MSFlexGrid3);
    show_input_index_grid(set, m_grids.MSFlexGrid3);
    show_jockey_record_header(m_grids.MSFlexGrid2);
    show_jockey_record_grid(set, m_grids.MSFlexGrid2);
    show_horse_record_header(m_grids.MSFlexGrid12);
    show_horse_record_grid(set, m_grids.MSFlexGrid12);
    // The features are derived from MSFlexGrid3's text just after it was filled from set, which is
    // how reanalyse derives them after the user's edits.
    derive_features(set, m_grids.MSFlexGrid3);

    // Passing false means no events are processed in the middle of a prediction run's tail.
    common_tail(false);
}

void PredictionPipeline::reanalyse() {
    // Only the analysis grids are cleared and hidden; the input, record and header content that
    // predict or the user left stays as it is.
    clear_analysis_grids(m_grids);
    hide_analysis_grids(m_grids);
    derive_features(set, m_grids.MSFlexGrid3);
    common_tail(true);
}

void PredictionPipeline::common_tail(bool reanalysis) {
    feature_grids();
    component_analysis();
    component_totals();
    // Only in a re-analysis: runs process_events, if it is set, after the totals and before the
    // prediction grids.
    if (reanalysis) pump();
    prediction_grids();
    bet_list();
    remaining_grids();
    // The grids are made visible only after every step has written them.
    show_data_grids(m_grids);
    show_analysis_grids(m_grids);
}

void PredictionPipeline::feature_grids() {
    KensyouGrids& g = m_grids;
    show_feature_index_header(g.MSFlexGrid1);
    show_feature_index_grid(set, g.MSFlexGrid1);
    // stats, passed in here, is what the deviation grid below, and later the prediction and spread
    // grids, are given.
    analyse_features(set, g.MSFlexGrid1, g.MSFlexGrid3, stats);
    show_deviation_header(g.MSFlexGrid4);
    show_deviation_grid(set, stats, g.MSFlexGrid4);
    show_analysis_target_header(g.MSFlexGrid4, g.MSFlexGrid6);
    show_analysis_target_grid(set, g.MSFlexGrid4, g.MSFlexGrid6);
}

void PredictionPipeline::component_analysis() {
    KensyouGrids& g = m_grids;
    // Reads the deviation and analysis-target grids that feature_grids wrote, so it must run after
    // that step.
    principal_components(g.MSFlexGrid4, g.MSFlexGrid6, g.MSFlexGrid7, g.MSFlexGrid8, g.MSFlexGrid9);
}

void PredictionPipeline::component_totals() {
    KensyouGrids& g = m_grids;
    // Takes MSFlexGrid9 from component_analysis, so the order of the two steps cannot change.
    component_scores(g.MSFlexGrid3, g.MSFlexGrid9, g.MSFlexGrid10, g.MSFlexGrid5, g.MSFlexGrid11,
                     set, tables);
    // The best component is found before it is ranked.
    find_best_component(tables, set);
    rank_best_component(tables, set);
}

void PredictionPipeline::prediction_grids() {
    KensyouGrids& g = m_grids;
    show_finish_header(g.MSFlexGrid13);
    show_finish_grid(g.MSFlexGrid13, set);
    show_quinella_header(g.MSFlexGrid14);
    show_quinella_payouts(g.MSFlexGrid14, set.results);
    show_prediction_header(g.MSFlexGrid15);
    show_prediction_grid(g.MSFlexGrid15, g.MSFlexGrid3, set, tables, stats);
    // Written twice, as the window always has: the second pass sees the first one's cells.
    show_prediction_grid(g.MSFlexGrid15, g.MSFlexGrid3, set, tables, stats);
}

void PredictionPipeline::bet_list() {
    KensyouGrids& g = m_grids;
    // Pair scores are read from MSFlexGrid15, so this step must follow prediction_grids.
    score_pairs(g.MSFlexGrid15, set, bets);
    rank_pairs(set, bets);
    // Also writes the points label Label12.
    select_bets(g.MSFlexGrid22, g.MSFlexGrid14, g.MSFlexGrid16, g.MSFlexGrid18, g.MSFlexGrid15, set,
                g.points.Label12, bets);
}

void PredictionPipeline::remaining_grids() {
    KensyouGrids& g = m_grids;
    const RaceResults& results = set.results;
    show_spread_grid(g.MSFlexGrid19, tables, stats);
    show_wide_header(g.MSFlexGrid16);
    show_wide_payouts(g.MSFlexGrid16, results);
    show_best_component_header(g.MSFlexGrid17);
    show_best_component_grid(g.MSFlexGrid17, set, tables);
    show_bracket_header(g.MSFlexGrid18);
    show_bracket_payouts(g.MSFlexGrid18, results);
    show_place_header(g.MSFlexGrid20);
    // Place and win payouts are also given MSFlexGrid15, the prediction grid.
    show_place_payouts(g.MSFlexGrid20, results, g.MSFlexGrid15);
    show_win_header(g.MSFlexGrid21);
    show_win_payouts(g.MSFlexGrid21, results, g.MSFlexGrid15);
}

}  // namespace pelko
