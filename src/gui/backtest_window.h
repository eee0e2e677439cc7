#pragma once
// The backtest window "検証": a date range, the number of combinations, the odds filter; a run
// over every stored race of the range with a result, with progress and cancel; on tabs, the
// table of the method's kinds beside the favourites' baselines with the charts, the figures
// per condition, the features' impact and the list of races, each saved as CSV or an image;
// when asked for, the models' out-of-sample figures and the value sweep.

#include <QDate>
#include <QWidget>
#include <utility>

#include "gui/backtest_runner.h"
#include "gui/backtest_view_model.h"
#include "shell/app_state.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTabWidget;

namespace pelko {

class BacktestCharts;
class BacktestConditionTab;
class BacktestImpactTab;
class BacktestModelTab;
class BacktestRacesTab;
class BacktestTableModel;
class EmptyStateStack;

class BacktestWindow : public QWidget {
    Q_OBJECT

public:
    // The range starts as the first to the last stored race.
    explicit BacktestWindow(AppState& app, BacktestFunction run = run_backtest,
                            QWidget* parent = nullptr);
    ~BacktestWindow() override;

    const BacktestViewModel& view_model() const { return m_view_model; }
    BacktestRunner& runner() { return m_runner; }
    bool running() const { return m_runner.running(); }
    // While an import writes the store, no run starts.
    void set_import_running(bool running);

    QDateEdit* from_date() const { return m_from; }
    QDateEdit* to_date() const { return m_to; }
    QSpinBox* points() const { return m_points; }
    QCheckBox* odds_filter() const { return m_odds_filter; }
    QLineEdit* odds_threshold() const { return m_odds_threshold; }
    // "モデル評価": the run also evaluates the models and the value sweep for the tab モデル.
    QCheckBox* model_evaluation_box() const { return m_models_box; }
    QPushButton* run_button() const { return m_run; }
    QPushButton* cancel_button() const { return m_cancel; }
    QProgressBar* progress_bar() const { return m_progress; }
    QLabel* summary_label() const { return m_summary; }
    QTableView* table() const { return m_table; }
    BacktestCharts* charts() const { return m_charts; }
    // The charts, or in their place why there is nothing to show.
    EmptyStateStack* charts_stack() const { return m_charts_stack; }
    // Why nothing is shown: "検証を実行してください" before a run, "データがありません" when
    // the store or the run's range holds no race; empty when a report is shown.
    QString empty_text() const;
    QPushButton* save_summary_button() const { return m_save_summary; }
    // Shown when the run could not read something: lists what, and why.
    QPushButton* unread_button() const { return m_unread; }
    QPushButton* save_races_button() const { return m_save_races; }
    QPushButton* save_chart_button() const { return m_save_chart; }
    QLabel* odds_filter_label() const { return m_odds_label; }
    QTabWidget* tabs() const { return m_tabs; }
    BacktestConditionTab* condition_tab() const { return m_condition; }
    BacktestImpactTab* impact_tab() const { return m_impact; }
    BacktestRacesTab* races_tab() const { return m_races; }
    BacktestModelTab* model_tab() const { return m_model_tab; }
    // The last run's model evaluation, when it was asked for.
    const std::optional<ModelEvaluation>& model_evaluation() const { return m_models; }

public slots:
    // Reads the controls and starts the run; a control that does not hold a usable value
    // is said in a message and nothing starts.
    void start_run();
    void cancel_run();
    void save_summary_csv();
    void save_race_lines_csv();
    void show_unread_details();
    void save_chart_image();

signals:
    // A run started (true) or ended (false).
    void run_state_changed(bool running);
    // A race of the list was double-clicked: open it in the prediction window as this
    // report's run predicted it (report_options()).
    void race_requested(const QString& year, const QString& race_file);

protected:
    // A run in progress is cancelled and waited for: the window's table outlives no run.
    void closeEvent(QCloseEvent* event) override;
    // A change of the desktop's palette restyles the charts.
    void changeEvent(QEvent* event) override;

private:
    QWidget* build_controls();
    QWidget* build_results();
    void show_progress(int done, int total);
    void run_finished(BacktestReport& report);
    void update_commands();
    QWidget* build_tabs();
    void show_report();
    void show_empty_states();
    // The stored races' range, or the year the program opens on without any.
    std::pair<QDate, QDate> default_range() const;

    AppState& m_app;
    BacktestOptions m_running_options;
    BacktestViewModel m_view_model;
    BacktestRunner m_runner;
    bool m_import_running = false;
    // The range last set by default; after an import the dates follow the store unless
    // they were changed from it.
    std::pair<QDate, QDate> m_default_range;
    BacktestTableModel* m_table_model;

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QSpinBox* m_points = nullptr;
    QCheckBox* m_odds_filter = nullptr;
    QLineEdit* m_odds_threshold = nullptr;
    QCheckBox* m_models_box = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    QTableView* m_table = nullptr;
    BacktestCharts* m_charts = nullptr;
    EmptyStateStack* m_charts_stack = nullptr;
    bool m_store_has_races = false;
    QPushButton* m_unread = nullptr;
    QPushButton* m_save_summary = nullptr;
    QPushButton* m_save_races = nullptr;
    QPushButton* m_save_chart = nullptr;
    QLabel* m_odds_label = nullptr;
    QTabWidget* m_tabs = nullptr;
    BacktestConditionTab* m_condition = nullptr;
    BacktestImpactTab* m_impact = nullptr;
    BacktestRacesTab* m_races = nullptr;
    BacktestModelTab* m_model_tab = nullptr;
    std::optional<ModelEvaluation> m_models;
};

}  // namespace pelko
