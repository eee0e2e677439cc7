/*
 * Replays a backtested race in the prediction window by driving the window's own controls in
 * order. It confirms the year, prepares the race in the model, selects the model's list row,
 * refreshes, and finally clicks OK.
 */
#include "gui/backtest_drill_down.h"

#include <QListWidget>
#include <QPushButton>

#include "gui/file_frame.h"
#include "gui/kensyou_window.h"
#include "gui/state_memory.h"
#include "gui/year_frame.h"
#include "prediction/prediction_face.h"

namespace pelko {

bool open_race_as_backtested(KensyouWindow& window, const QString& year, const QString& race_file,
                             const BacktestOptions& options) {
    if (window.running()) return false;
    // The program's choice, not the user's: the remembered year, race, points and
    // threshold stay as the user left them.
    const StateMemory::Pause pause;
    window.set_year_text(year);
    window.year_frame()->Command1()->click();
    PredictionRequest request;
    request.race_file = race_file.toStdString();
    request.points = options.points;
    request.reanalyse_by_default = options.odds_filter;
    // Fails when the race is not listed for the year; otherwise File1.list_index tells which list
    // row to select.
    if (!prepare_prediction(window.model(), request)) return false;
    window.file_frame()->List1()->setCurrentRow(window.model().File1.list_index);
    window.refresh();
    QPushButton* ok = window.file_frame()->Command5();
    if (!ok->isEnabled()) return false;
    ok->click();
    return true;
}

}  // namespace pelko
