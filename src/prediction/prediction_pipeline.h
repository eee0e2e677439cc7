#pragma once
// The run pipeline of the prediction window: the steps of its two runs, the prediction run
// and the re-analysis run, and the one place that knows their order. It owns the working set
// and the analysis tables of the race and writes the window's grids and race header.

#include <functional>
#include <string>
#include <string_view>

#include "analysis/analysis_tables.h"
#include "analysis/feature_statistics.h"
#include "bets/bet_tables.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "display/kensyou_grids.h"
#include "race/race_working_set.h"
#include "race/store_session.h"

namespace pelko {

// The labels of the window's race header that the prediction run writes.
struct RaceHeaderLabels {
    std::string& Label3;  // date
    std::string& Label4;  // meeting and race
    std::string& Label5;  // race name
    std::string& Label9;  // post time
};

class PredictionPipeline {
public:
    explicit PredictionPipeline(KensyouGrids& grids) : m_grids(grids) {}

    // Called where the window lets pending events be processed during a run.
    std::function<void()> process_events;
    // Kept between prediction runs when set (a backtest's worker); otherwise each
    // prediction run reads the store in a session of its own.
    StoreSession* store_session = nullptr;

    // The prediction run once the grids are emptied and hidden and the settings read: loads
    // race_file (a name of the year's file list), fills the race header, the record grids
    // and the features, then runs the common tail.
    void predict(std::string_view race_file, const SettingsRecord& settings, const Host& host,
                 const RaceHeaderLabels& header);
    // The re-analysis run: the features derived again from the input grid as the user left
    // it, then the common tail; nothing is reloaded.
    void reanalyse();

    // The common tail of both runs, then every grid shown.
    void common_tail(bool reanalysis);

    // The steps of the common tail in their order, each on what the ones before it left.
    // Feature grid, standardisation, deviation and analysis-target grids.
    void feature_grids();
    // Principal component analysis: MSFlexGrid7 to MSFlexGrid9.
    void component_analysis();
    // Component scores, totals and ranks, and the best component score and its rank.
    void component_totals();
    // Finishing-order, quinella and prediction grids.
    void prediction_grids();
    // Pair scores and ranks, and the bet list MSFlexGrid22.
    void bet_list();
    // The spread, wide, best-component, bracket, place and win grids.
    void remaining_grids();

    RaceWorkingSet set;
    FeatureStatistics stats;
    AnalysisTables tables;
    BetTables bets;

private:
    void pump() {
        if (process_events) process_events();
    }

    KensyouGrids& m_grids;
};

}  // namespace pelko
