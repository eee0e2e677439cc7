#include "gui/backtest_drill_down.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "gui/file_frame.h"
#include "gui/kensyou_window.h"
#include "gui/state_memory.h"
#include "gui/year_frame.h"

namespace pelko {

bool open_race_as_backtested(KensyouWindow& window, const QString& year, const QString& race_file,
                             const BacktestOptions& options) {
    if (window.running()) return false;
    // The program's choice, not the user's: the remembered year, race, points and
    // threshold stay as the user left them.
    const StateMemory::Pause pause;
    window.set_year_text(year);
    window.year_frame()->Command1()->click();
    Kensyou& model = window.model();
    const auto& files = model.File1.items;
    const auto found = std::find(files.begin(), files.end(), race_file.toStdString());
    if (found == files.end()) return false;
    const int index = int(found - files.begin());
    window.file_frame()->List1()->setCurrentRow(index);
    model.select_race(index);
    model.grids.points.Label12 = std::to_string(options.points);
    model.Check1 = options.odds_filter.has_value();
    if (options.odds_filter) model.Text11 = *options.odds_filter;
    window.refresh();
    QPushButton* ok = window.file_frame()->Command5();
    if (!ok->isEnabled()) return false;
    ok->click();
    return true;
}

}  // namespace pelko
