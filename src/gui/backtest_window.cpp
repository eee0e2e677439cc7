/*
 * Builds the backtest window: a row of run controls over tabs for the whole-period table and
 * charts, the condition and impact views, the race list and the model results. start_run copies
 * the controls into the view model, gets options from it, drops the last report and hands the run
 * to BacktestRunner. The runner's progress, running and finished signals come back to
 * show_progress, update_commands and run_finished. run_finished stores the report, and show_report
 * pushes it to the table, the charts and each tab. The enabled controls follow both the runner's
 * state and the import's, and closing or destroying the window cancels and waits for the run
 * first.
 */
#include "gui/backtest_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "backtest/backtest_csv.h"
#include "desktop/kiv_message.h"
#include "gui/backtest_charts.h"
#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_model_tab.h"
#include "gui/backtest_table_model.h"
#include "gui/chart_style.h"
#include "gui/csv_file_export.h"
#include "gui/empty_state_stack.h"
#include "gui/free_memory.h"
#include "gui/race_date_edit.h"
#include "gui/selection_copy.h"
#include "gui/text_table_model.h"
#include "race/stored_race_dates.h"

namespace pelko {

namespace {

// Creates a push button with an object name; the parent widget takes ownership.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

}  // namespace

BacktestWindow::BacktestWindow(AppState& app, BacktestFunction run, QWidget* parent)
    : QWidget(parent),
      m_app(app),
      m_runner(std::move(run)),
      m_table_model(new BacktestTableModel(this)) {
    setObjectName(QStringLiteral("backtest"));
    setWindowTitle(QStringLiteral("検証"));

    auto* layout = new QVBoxLayout(this);
    // The controls are built before the dates are set below, since m_from and m_to only exist
    // after build_controls.
    layout->addWidget(build_controls());
    layout->addWidget(build_tabs(), 1);

    // Whether the store holds any race picks the empty-state text shown before the first run.
    m_store_has_races = stored_race_date_range(m_app.host, m_app.settings).has_value();
    // Remembered so set_import_running can tell whether the user has changed the dates.
    m_default_range = default_range();
    m_from->setDate(m_default_range.first);
    m_to->setDate(m_default_range.second);

    connect(&m_runner, &BacktestRunner::progress_changed, this, &BacktestWindow::show_progress);
    connect(&m_runner, &BacktestRunner::finished, this, &BacktestWindow::run_finished);
    // Each start and end refreshes the enabled controls, and the state is passed on to the
    // window's own listeners.
    connect(&m_runner, &BacktestRunner::running_changed, this, [this](bool running) {
        update_commands();
        emit run_state_changed(running);
    });
    update_commands();
    // There is no report yet, so every tab shows its empty-state text.
    show_empty_states();
}

QString BacktestWindow::empty_text() const {
    const auto& report = m_view_model.report();
    // With a report, an empty text means there is something to show; a report with no outcomes
    // still says there is no data. Without a report, the text depends on whether the store has
    // races.
    if (report) return report->outcomes.empty() ? QStringLiteral("データがありません") : QString();
    return m_store_has_races ? QStringLiteral("検証を実行してください")
                             : QStringLiteral("データがありません");
}

void BacktestWindow::show_empty_states() {
    const QString text = empty_text();
    m_charts_stack->set_empty_text(text);
    m_condition->set_empty_text(text);
    m_impact->set_empty_text(text);
    // A report without the models: the box was not checked for its run.
    m_model_tab->set_empty_text(
        !text.isEmpty() || m_models
            ? text
            : QStringLiteral("「モデル評価」にチェックを入れて実行すると，勝率のモデルの成績を"
                             "表示します．"));
    // With a report, show_report has already put summary_line in this label, so it is left alone.
    if (!m_view_model.report()) m_summary->setText(text);
}

BacktestWindow::~BacktestWindow() {
    // The run is cancelled and waited for while the window's members still exist.
    m_runner.cancel();
    m_runner.wait();
}

QWidget* BacktestWindow::build_controls() {
    auto* box = new QWidget(this);
    m_from = race_date_edit(QStringLiteral("from_date"), box);
    m_to = race_date_edit(QStringLiteral("to_date"), box);
    m_points = new QSpinBox(box);
    m_points->setObjectName(QStringLiteral("points"));
    // The sweep covers 1 to kSweepMaxPoints, so N can be no larger. The start value is the view
    // model's default.
    m_points->setRange(1, kSweepMaxPoints);
    m_points->setValue(m_view_model.points);
    m_odds_filter = new QCheckBox(QStringLiteral("オッズ"), box);
    m_odds_filter->setObjectName(QStringLiteral("odds_filter"));
    m_odds_threshold = new QLineEdit(m_view_model.odds_threshold, box);
    m_odds_threshold->setObjectName(QStringLiteral("odds_threshold"));
    m_odds_threshold->setFixedWidth(48);
    m_models_box = new QCheckBox(QStringLiteral("モデル評価"), box);
    m_models_box->setObjectName(QStringLiteral("model_evaluation"));
    m_models_box->setToolTip(
        QStringLiteral("勝率のモデルの期間外での成績と期待値の閾値別回収率も計算します"
                       "（時間がかかります）"));
    m_run = button(QStringLiteral("run"), QStringLiteral("実行"), box);
    m_cancel = button(QStringLiteral("cancel"), QStringLiteral("中止"), box);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("progress"));
    // A range of 0 to 1 at 0 shows an empty bar until the first progress arrives.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // No count before the first run: nothing has been counted.
    m_progress->setFormat(QString());

    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("期間"), box));
    layout->addWidget(m_from);
    layout->addWidget(new QLabel(QStringLiteral("～"), box));
    layout->addWidget(m_to);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("点数"), box));
    layout->addWidget(m_points);
    layout->addSpacing(12);
    layout->addWidget(m_odds_filter);
    layout->addWidget(m_odds_threshold);
    // What the prediction window's filter does: long odds and no odds both go.
    m_odds_label = new QLabel(QStringLiteral("倍以上とオッズなしの馬を除外して再分析"), box);
    m_odds_label->setObjectName(QStringLiteral("odds_filter_label"));
    layout->addWidget(m_odds_label);
    layout->addSpacing(12);
    layout->addWidget(m_models_box);
    layout->addWidget(m_run);
    layout->addWidget(m_cancel);
    layout->addWidget(m_progress, 1);

    connect(m_run, &QPushButton::clicked, this, &BacktestWindow::start_run);
    connect(m_cancel, &QPushButton::clicked, this, &BacktestWindow::cancel_run);
    return box;
}

std::pair<QDate, QDate> BacktestWindow::default_range() const {
    const auto range = stored_race_date_range(m_app.host, m_app.settings);
    // With nothing stored, the default period is the whole of 2000.
    if (!range) return {QDate(2000, 1, 1), QDate(2000, 12, 31)};
    // Otherwise the default period runs from the first to the last stored race date.
    return {date_of(range->first), date_of(range->last)};
}

QWidget* BacktestWindow::build_tabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("backtest_tabs"));
    // The whole-period tab splits the summary table above the charts.
    auto* whole = new QSplitter(Qt::Vertical, m_tabs);
    whole->addWidget(build_results());
    auto* charts = new QWidget(whole);
    m_charts = new BacktestCharts(charts);
    m_save_chart =
        button(QStringLiteral("save_chart"), QStringLiteral("グラフを画像で保存(&G)..."), charts);
    m_charts_stack = new EmptyStateStack(m_charts, charts);
    auto* chart_layout = new QVBoxLayout(charts);
    chart_layout->setContentsMargins(0, 0, 0, 0);
    chart_layout->addWidget(m_charts_stack, 1);
    auto* chart_line = new QHBoxLayout;
    chart_line->addStretch(1);
    chart_line->addWidget(m_save_chart);
    chart_layout->addLayout(chart_line);
    whole->addWidget(charts);
    // When the splitter grows, the charts take the extra height.
    whole->setStretchFactor(1, 1);
    connect(m_save_chart, &QPushButton::clicked, this, &BacktestWindow::save_chart_image);

    const ExportName name = [this](const QString& what) {
        QString file = m_view_model.csv_file_name(what);
        // csv_file_name ends in ".csv", which is 4 characters, so the tabs get the name without
        // its extension.
        file.chop(4);  // ".csv"
        return file;
    };
    m_condition = new BacktestConditionTab(name, m_tabs);
    m_impact = new BacktestImpactTab(name, m_tabs);
    m_races = new BacktestRacesTab(name, m_tabs);
    m_tabs->addTab(whole, QStringLiteral("全体(&A)"));
    m_tabs->addTab(m_condition, QStringLiteral("条件別(&J)"));
    m_tabs->addTab(m_impact, QStringLiteral("指数の効き目(&E)"));
    m_tabs->addTab(m_races, QStringLiteral("レース一覧(&R)"));
    m_model_tab = new BacktestModelTab(name, m_tabs);
    m_tabs->addTab(m_model_tab, QStringLiteral("モデル(&M)"));
    connect(m_races, &BacktestRacesTab::race_activated, this, [this](int index) {
        const auto& report = m_view_model.report();
        // The index is checked against the current report, which may have been cleared or replaced
        // since the list was shown.
        if (!report || index < 0 || index >= int(report->outcomes.size())) return;
        const RaceOutcome& race = report->outcomes[std::size_t(index)];
        emit race_requested(QString::fromStdString(race.year),
                            QString::fromStdString(race.race_file));
    });
    return m_tabs;
}

QWidget* BacktestWindow::build_results() {
    auto* box = new QWidget(this);
    m_table = new QTableView(box);
    m_table->setObjectName(QStringLiteral("summary_table"));
    show_sortable(m_table, m_table_model);
    enable_selection_copy(m_table);
    // Room for every kind and baseline without scrolling.
    const int row_height = m_table->fontMetrics().height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(row_height);
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              (kBetKindCount + kBaselineKindCount) * row_height +
                              2 * m_table->frameWidth());
    m_summary = new QLabel(box);
    m_summary->setObjectName(QStringLiteral("summary_line"));
    m_unread =
        button(QStringLiteral("unread_details"), QStringLiteral("読み込めなかったもの..."), box);
    // Hidden until show_report finds something that could not be read.
    m_unread->hide();
    m_save_summary =
        button(QStringLiteral("save_summary"), QStringLiteral("集計をCSVに保存..."), box);
    m_save_races =
        button(QStringLiteral("save_races"), QStringLiteral("レース別をCSVに保存..."), box);

    auto* line = new QHBoxLayout;
    line->addWidget(m_summary, 1);
    line->addWidget(m_unread);
    line->addWidget(m_save_summary);
    line->addWidget(m_save_races);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 1);
    layout->addLayout(line);

    connect(m_unread, &QPushButton::clicked, this, &BacktestWindow::show_unread_details);
    connect(m_save_summary, &QPushButton::clicked, this, &BacktestWindow::save_summary_csv);
    connect(m_save_races, &QPushButton::clicked, this, &BacktestWindow::save_race_lines_csv);
    return box;
}

void BacktestWindow::set_import_running(bool running) {
    // The refresh below runs only when an import goes from running to stopped, not on every call.
    const bool finished = m_import_running && !running;
    m_import_running = running;
    if (finished) {
        // Dates the user has not changed follow what the import stored.
        const auto range = default_range();
        // The dates move only when both boxes still show the old default. The new default is
        // remembered either way.
        if (m_from->date() == m_default_range.first && m_to->date() == m_default_range.second) {
            m_from->setDate(range.first);
            m_to->setDate(range.second);
        }
        m_default_range = range;
        // Refreshed so the empty-state texts can change from "no data" to the prompt to run.
        m_store_has_races = stored_race_date_range(m_app.host, m_app.settings).has_value();
        show_empty_states();
    }
    update_commands();
}

void BacktestWindow::start_run() {
    // Refused while a run or an import is going, whatever the enabled state of the button.
    if (m_runner.running() || m_import_running) return;
    m_view_model.from_date = m_from->date();
    m_view_model.to_date = m_to->date();
    m_view_model.points = m_points->value();
    m_view_model.odds_filter = m_odds_filter->isChecked();
    m_view_model.odds_threshold = m_odds_threshold->text();
    QString error;
    const std::optional<BacktestOptions> options = m_view_model.options(&error);
    if (!options) {
        warn_kiv(this, error);
        return;
    }
    // A copy is kept for run_finished, which stores these options with the report, whatever the
    // controls say by then.
    m_running_options = *options;
    const bool models = m_models_box->isChecked();
    // The sweep of the model's value bets comes with the evaluation, not with a plain run.
    if (models) m_running_options.value_sweep = true;
    // The last report's rows go before the next run makes its own.
    if (m_view_model.report()) {
        // Clearing the report and then running show_report passes nullptr to every tab, so none is
        // left pointing into the freed report's races.
        m_view_model.clear_report();
        m_models.reset();
        show_report();
        give_back_freed_memory();
    }
    // The bar now counts races as done / total; the range is reset until the run's first progress.
    m_progress->setFormat(QStringLiteral("%v / %m レース"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // The guard at the top means the runner is idle here, so the start is not refused.
    m_runner.start(m_app.host, m_running_options, models);
}

void BacktestWindow::cancel_run() { m_runner.cancel(); }

void BacktestWindow::show_progress(int done, int total) {
    // A late report of a run already ended would only move the bar back.
    if (!m_runner.running()) return;
    // max(total, 1) keeps the range non-empty and done is clamped to it: total 0 with done 0 gives
    // a range of 0 to 1 at 0.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(std::min(done, std::max(total, 1)));
}

void BacktestWindow::run_finished(BacktestReport& report) {
    // After the move the optional still holds a moved-from value, so it is reset and the runner
    // keeps nothing.
    m_models = std::move(m_runner.model_evaluation());
    m_runner.model_evaluation().reset();
    // The report argument is the receiver's to move from, so it is moved without a copy.
    m_view_model.set_report(std::move(report), m_running_options);
    show_report();
    // running_changed(false) came before finished and saw no report. Only now, with the report
    // stored, can the save buttons be enabled.
    update_commands();
    // What the run's threads held besides the report.
    give_back_freed_memory();
}

void BacktestWindow::show_report() {
    // Every view is refreshed from the view model's current report, or cleared when there is none.
    m_table_model->set_rows(m_view_model.rows());
    m_charts->show_series(m_view_model.cumulative_series(), m_view_model.sweep_series());
    m_summary->setText(m_view_model.summary_line());
    m_unread->setVisible(!m_view_model.unread_details().isEmpty());
    const BacktestReport* report = m_view_model.report() ? &*m_view_model.report() : nullptr;
    m_condition->show_report(report);
    m_impact->show_report(report);
    m_races->show_report(report);
    // Models are shown only together with a report; otherwise the tab gets nullptr.
    m_model_tab->show_models(report && m_models ? &*m_models : nullptr, report);
    show_empty_states();
}

void BacktestWindow::show_unread_details() {
    const QStringList lines = m_view_model.unread_details();
    if (lines.isEmpty()) return;
    // The first lines in view; all of them behind the box's details.
    constexpr int kShown = 10;
    // At most 10 lines are in view, then the remaining count: 14 lines show 10 and "ほか 4 件".
    QString shown = QStringList(lines.mid(0, kShown)).join(QLatin1Char('\n'));
    if (lines.size() > kShown) shown += QStringLiteral("\nほか %1 件").arg(lines.size() - kShown);
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("次のものを読み込めなかったため，集計に含めていません．"),
                    QMessageBox::Ok, this);
    box.setInformativeText(shown);
    // The full list goes behind the details button only when some lines were cut.
    if (lines.size() > kShown) box.setDetailedText(lines.join(QLatin1Char('\n')));
    box.exec();
}

void BacktestWindow::update_commands() {
    const bool running = m_runner.running();
    m_run->setEnabled(!running && !m_import_running);
    m_cancel->setEnabled(running);
    // Each option control is locked during a run, so it matches the options in use.
    for (QWidget* control : std::initializer_list<QWidget*>{m_from, m_to, m_points, m_odds_filter,
                                                            m_odds_threshold, m_models_box}) {
        control->setEnabled(!running);
    }
    // The save buttons need a report and no run in progress.
    const bool has_report = !running && m_view_model.report().has_value();
    m_save_summary->setEnabled(has_report);
    m_save_races->setEnabled(has_report);
    m_save_chart->setEnabled(has_report);
}

void BacktestWindow::save_summary_csv() {
    const auto& report = m_view_model.report();
    if (!report) return;
    save_csv_as(this, m_view_model.csv_file_name(QStringLiteral("集計")),
                [&report](std::ostream& out) { write_summary_csv(out, *report); });
}

void BacktestWindow::save_race_lines_csv() {
    const auto& report = m_view_model.report();
    if (!report) return;
    save_csv_as(this, m_view_model.csv_file_name(QStringLiteral("レース別")),
                [&report](std::ostream& out) { write_race_lines_csv(out, *report); });
}

void BacktestWindow::save_chart_image() {
    if (!m_view_model.report()) return;
    // Index 0 is the cumulative chart; any other index saves the sweep chart.
    const bool cumulative = m_charts->currentIndex() == 0;
    QString name = m_view_model.csv_file_name(cumulative ? QStringLiteral("累積収支")
                                                         : QStringLiteral("点数別回収率"));
    // Chop the ".csv" off, so the image gets ".png" instead.
    name.chop(4);
    save_chart_as(this, m_charts->current_view(), name + QStringLiteral(".png"));
}

void BacktestWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only palette changes restyle; other events stop after the base handler.
    if (event->type() != QEvent::PaletteChange &&
        event->type() != QEvent::ApplicationPaletteChange) {
        return;
    }
    m_charts->restyle();
    m_condition->restyle();
    m_impact->restyle();
    m_model_tab->restyle();
    // The series are rebuilt only when there is a report to draw, so they pick up the new style.
    if (m_view_model.report()) {
        m_charts->show_series(m_view_model.cumulative_series(), m_view_model.sweep_series());
    }
}

void BacktestWindow::closeEvent(QCloseEvent* event) {
    m_runner.cancel();
    m_runner.wait();
    // After closing, the window holds no report or models, and its views show the empty state.
    m_view_model.clear_report();
    m_models.reset();
    show_report();
    give_back_freed_memory();
    QWidget::closeEvent(event);
}

}  // namespace pelko
