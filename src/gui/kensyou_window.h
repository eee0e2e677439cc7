#pragma once
// The prediction window kensyou (caption "予想"; the window captioned 検証 is
// BacktestWindow): a view of the core model Kensyou. It shows the model's controls and grids and
// forwards clicks and edits to it.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/current_model.h"
#include "gui/runner_window.h"
#include "prediction/kensyou.h"

namespace pelko {

class DataFrame;
class FileFrame;
class GridView;
class YearFrame;

class KensyouWindow : public QWidget {
    Q_OBJECT

public:
    explicit KensyouWindow(AppState& app, QWidget* parent = nullptr);

    Kensyou& model() { return m_model; }
    YearFrame* year_frame() const { return m_year; }
    FileFrame* file_frame() const { return m_file; }
    DataFrame* data_frame() const { return m_data; }
    // MSFlexGrid<n>, n from 1 to 22.
    GridView* grid_view(int n) const { return m_views[static_cast<std::size_t>(n - 1)]; }

    // The window's load: settings, an empty race list, the 2000 folder current.
    void load();
    // Writes the year box from outside (start-up); its change handler runs as for typing.
    void set_year_text(const QString& text);
    // While an import runs elsewhere, the commands that start a run are disabled.
    void set_import_running(bool running);
    bool running() const { return m_running; }

    // Brings every control and grid up to the model.
    void refresh();

    // "馬情報" of runner row `row` of the race shown (a double-click on its horse number in
    // MSFlexGrid3, or on its row in MSFlexGrid15); nothing for a row without a runner.
    void show_runner_details(int row);
    RunnerWindow* runner_window() const { return m_runner; }

    // Asks for the odds file of "オッズ読込..."; an empty path when the user cancels. A file
    // dialog unless replaced (tests answer without one).
    using OddsFileChooser = std::function<QString(QWidget* parent)>;
    void set_odds_file_chooser(OddsFileChooser chooser) { m_choose_odds_file = std::move(chooser); }
    // "オッズ読込...": the chosen odds file written into the index grid, then ﾃﾞｰﾀ再分析; a
    // refused file changes nothing and says why in a message box.
    void enter_odds_file();
    // Opens `race_file` ("200001080511.dat") as a double-click on its line of the race list
    // does: its year listed, the race selected and run. False when it is not stored or a run
    // cannot start now.
    bool open_race(const std::string& race_file);

    // The tab "勝率" from the grids as they stand and the current model file (read again when
    // it changed): after every run, re-analysis and edit, and when the tab is shown.
    void update_win_chances();
    CurrentModel& current_model() { return m_current_model; }

signals:
    // A prediction run or a re-analysis started (true) or ended (false).
    void run_state_changed(bool running);

private:
    void set_tab_order();
    void connect_year_frame();
    void connect_file_frame();
    void connect_index_input();
    void connect_points();
    // Runs a step of the model with the commands that start a run disabled meanwhile.
    void run(void (Kensyou::*step)());
    void run_busy(const std::function<void()>& step);
    void exclude_horses();
    void update_run_commands();
    void refresh_lists();

    void watch_runner_double_clicks();

    AppState& m_app;
    Kensyou m_model;
    QPointer<RunnerWindow> m_runner;
    std::array<GridView*, kGridCount> m_views{};
    YearFrame* m_year;
    FileFrame* m_file;
    DataFrame* m_data;
    bool m_running = false;
    bool m_import_running = false;
    OddsFileChooser m_choose_odds_file;
    CurrentModel m_current_model;
    std::vector<std::string> m_shown_List1;
    std::vector<std::string> m_shown_File1;
};

}  // namespace pelko
