#pragma once
// The prediction window's model: kensyou, the window captioned 予想 (prediction), whatever
// its romanised name says; the window captioned 検証 (verification) is BacktestWindow. It
// holds the window's controls, its 22 grids and the state of one race, with the handlers of
// its buttons and lists. The desktop window shows it and forwards clicks; every other
// program drives it through prediction_face.h.

#include <functional>
#include <optional>
#include <string>

#include "analysis/analysis_tables.h"
#include "display/kensyou_grids.h"
#include "display/list_box.h"
#include "prediction/odds_file.h"
#include "prediction/odds_filter.h"
#include "prediction/prediction_pipeline.h"
#include "race/race_working_set.h"
#include "shell/app_state.h"

namespace pelko {

class Kensyou {
public:
    explicit Kensyou(AppState& app);

    // Controls of the window.
    std::string Text8 = "2000";                  // year box
    bool Command5_enabled = false;               // race OK
    ListBox List1;                               // readable race list
    ListBox File1;                               // hidden list of the year's race files
    std::string Label1;                          // hidden copy of the chosen file name
    std::string Label3, Label4, Label5, Label9;  // race header
    bool Check1 = false;                         // re-analyse by default
    std::string Text11 = "20";                   // odds threshold
    KensyouGrids grids;
    // Why the year's race files could not be listed by the last confirm_year, which then
    // left File1 empty; unset when they were, or when the year has no folder.
    std::optional<Error> race_files_error;

    // Called where the window lets pending events be processed during a run.
    std::function<void()> process_events;

    // Window load: settings, an empty race list, the 2000 folder current.
    void load();
    // Text8 changed: the race list is emptied and the race OK disabled.
    void year_text_changed(std::string text);
    // Command1: the year box's year becomes current and its races are listed.
    void confirm_year();
    // List1 / File1 click: the two lists stay in step by index.
    void select_race(int index);
    // Command5, or a double click on a list: the prediction run on the selected file.
    void predict();
    // The prediction run with the odds file's odds and training grades written into the
    // index grid before the re-analysis by default (or, without it, a re-analysis): the odds
    // filter then reads the typed odds. A refused sheet writes nothing and analyses no more.
    Result<void> predict_with_odds(const OddsSheet& sheet);
    // The odds file read into the race shown, then "ﾃﾞｰﾀ再分析"; a refusal changes nothing.
    Result<void> enter_odds(const OddsSheet& sheet);
    // Command2 "ﾃﾞｰﾀ再分析": the analysis again on what the grids hold.
    void reanalyse();
    // Command7 "馬除外".
    Result<void> exclude_horses();

    // The store session the prediction runs read through, kept by the caller (a backtest's
    // worker) across races; null: one per run.
    void keep_store_session(StoreSession* session) { m_pipeline.store_session = session; }

    const RaceWorkingSet& working_set() const { return m_pipeline.set; }
    const AnalysisTables& analysis_tables() const { return m_pipeline.tables; }

private:
    // The prediction run proper, and what Check1 adds to it.
    void run_race();
    void reanalyse_by_default();

    void pump() {
        if (process_events) process_events();
    }

    AppState& m_app;
    PredictionPipeline m_pipeline{grids};
};

}  // namespace pelko
