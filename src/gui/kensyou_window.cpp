/*
 * Builds the prediction window and links its widgets to the core Kensyou model. Widget signals
 * write into m_model and then call refresh(), which copies the model's texts, lists, check state
 * and point controls back into the widgets and syncs every GridView. A core step goes through
 * run_busy(), which sets m_running so that the handlers refuse input until the step ends.
 * m_import_running, set from outside, blocks the same commands while an import runs. The
 * win-chance tab is fed from the current prediction together with m_current_model's model file and
 * jockey history.
 */
#include "gui/kensyou_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "desktop/kiv_message.h"
#include "display/grid_catalogue.h"
#include "gui/data_frame.h"
#include "gui/desktop_window.h"
#include "gui/file_frame.h"
#include "gui/grid_cell_editor.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/prediction_result_tab.h"
#include "gui/runner_window.h"
#include "gui/unused_frames.h"
#include "gui/up_down.h"
#include "gui/win_chance_tab.h"
#include "gui/year_frame.h"
#include "model/win_chances.h"
#include "prediction/odds_file.h"
#include "prediction/prediction_face.h"
#include "wording/japanese_text.h"

namespace pelko {

namespace {

void show_items(QListWidget* list, const ListBox& box, std::vector<std::string>& shown) {
    // Signals are blocked so that filling the list does not re-enter the currentRowChanged handler
    // and select a race again.
    const QSignalBlocker blocker(list);
    // The list is cleared and refilled only when its items differ from the copy kept in `shown`;
    // after that, the current row is matched to list_index.
    if (shown != box.items) {
        list->clear();
        QStringList lines;
        lines.reserve(qsizetype(box.items.size()));
        for (const std::string& item : box.items) lines.append(QString::fromStdString(item));
        list->addItems(lines);
        shown = box.items;
    }
    if (list->currentRow() != box.list_index) list->setCurrentRow(box.list_index);
}

QString ask_odds_file(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("オッズファイルを開く"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("CSVファイル (*.csv);;すべてのファイル (*)"));
}

}  // namespace

namespace {

// Calls `hit` with the cell of a double-click on `view`; a hit that returns true takes it,
// before a cell edit can start.
class DoubleClickWatch : public QObject {
public:
    DoubleClickWatch(GridView* view, std::function<bool(const QModelIndex&)> hit)
        : QObject(view), m_view(view), m_hit(std::move(hit)) {
        // Mouse events reach the viewport, not the view, so the filter is installed there.
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // Returning true consumes the double-click so the view never acts on it; a click outside
        // any cell passes through.
        return index.isValid() && m_hit(index);
    }

private:
    GridView* m_view;
    std::function<bool(const QModelIndex&)> m_hit;
};

}  // namespace

KensyouWindow::KensyouWindow(AppState& app, QWidget* parent)
    : QWidget(parent),
      m_app(app),
      m_model(app),
      m_choose_odds_file(ask_odds_file),
      m_current_model(app.host) {
    setObjectName(QStringLiteral("kensyou"));
    setWindowTitle(QStringLiteral("予想"));
    for (int n = 1; n <= kGridCount; ++n) {
        // Grids are numbered from 1, so view n − 1 shows grid n.
        m_views[static_cast<std::size_t>(n - 1)] =
            new GridView(m_model.grids.grid(n), QString::fromStdString(grid_name(n)));
    }
    m_year = new YearFrame(this);
    m_file = new FileFrame(this);
    m_data = new DataFrame(m_views, m_model.grids.MSFlexGrid3, this);

    auto* left = new QVBoxLayout;
    left->addWidget(m_year);
    left->addWidget(m_file, 1);
    left->addWidget(new UnusedFrames(this));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_data, 1);

    // Whenever the core calls process_events, the widgets are refreshed from the model before the
    // pending events are handled.
    m_model.process_events = [this] {
        refresh();
        QCoreApplication::processEvents();
    };
    set_tab_order();
    watch_runner_double_clicks();
    connect_year_frame();
    connect_file_frame();
    connect_index_input();
    connect_points();
    // The rides read: the tab as the grids stand now (a run in hand fills it at its end).
    connect(&m_current_model, &CurrentModel::rides_ready, this, [this] {
        if (!m_running) update_win_chances();
    });
    // Switching to the win-chance tab recomputes it, except during a run; run_busy() updates it
    // when the run ends.
    connect(m_data->SSTab2(), &QTabWidget::currentChanged, this, [this](int index) {
        if (m_data->SSTab2()->widget(index) == m_data->win_chance() && !m_running)
            update_win_chances();
    });
}

void KensyouWindow::watch_runner_double_clicks() {
    const auto runner_row = [this](int row) {
        // A runner row is a row from 1 to kMaxRunners that the working set marks as a runner.
        return row >= 1 && row <= kMaxRunners && m_model.working_set().is_runner_row(row);
    };
    // The horse number, fixed column 0, of the index grid; elsewhere a double-click edits.
    new DoubleClickWatch(grid_view(3), [this, runner_row](const QModelIndex& index) {
        if (index.column() != 0 || !runner_row(index.row())) return false;
        show_runner_details(index.row());
        return true;
    });
    // On grid 15, any column of a runner row opens the details.
    new DoubleClickWatch(grid_view(15), [this, runner_row](const QModelIndex& index) {
        if (!runner_row(index.row())) return false;
        show_runner_details(index.row());
        return true;
    });
}

void KensyouWindow::show_runner_details(int row) {
    // Checked again here as well as in the callers, because show_runner_details() must not act
    // during a run.
    if (m_running || row < 1 || row > kMaxRunners || !m_model.working_set().is_runner_row(row)) {
        return;
    }
    const bool opening = !m_runner;
    if (opening) {
        m_runner = new RunnerWindow(this);
        m_runner->setAttribute(Qt::WA_DeleteOnClose);
        // A race chosen in the runner window is opened and predicted through open_race().
        connect(m_runner, &RunnerWindow::race_requested, this,
                [this](const QString& race_file) { open_race(race_file.toStdString()); });
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_runner->show_details(runner_details(m_model.working_set(), row, m_app.settings, m_app.host));
    QApplication::restoreOverrideCursor();
    // A window left open stays where the user put it.
    if (opening) centre_over(m_runner, this);
    m_runner->show();
    m_runner->raise();
    m_runner->activateWindow();
}

bool KensyouWindow::open_race(const std::string& race_file) {
    if (m_running || m_import_running || race_file.size() < 4) return false;
    // The first four characters of the file name are taken as the year.
    set_year_text(QString::fromStdString(race_file.substr(0, 4)));
    m_model.confirm_year();
    const auto& files = m_model.File1.items;
    // After the year is confirmed, File1's items are searched for the exact file name.
    const auto found = std::find(files.begin(), files.end(), race_file);
    if (found == files.end()) {
        // When the race is not listed, only the changed year is shown, and no prediction runs.
        refresh();
        return false;
    }
    m_model.select_race(static_cast<int>(found - files.begin()));
    run(&Kensyou::predict);
    return true;
}

void KensyouWindow::set_tab_order() {
    // The weekly path first: year, its OK, the race list, its OK; then the index tab with
    // its grid ahead of the controls beside it.
    IndexInputTab* input = m_data->index_input();
    const QList<QWidget*> order{m_year->Text8(),          m_year->Command1(), m_file->List1(),
                                m_file->Command5(),       grid_view(3),       input->Check1(),
                                input->Command2(),        input->Text11(),    input->Command7(),
                                input->odds_file_button()};
    // The widgets are chained pairwise, each one followed by the next in the list.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void KensyouWindow::load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model.load();
    refresh();
    m_year->Command1()->setFocus();
    QApplication::restoreOverrideCursor();
}

void KensyouWindow::set_year_text(const QString& text) {
    m_model.year_text_changed(text.toStdString());
    refresh();
}

void KensyouWindow::set_import_running(bool running) {
    // An import that ended may have stored rides the jockeys' rates count.
    if (m_import_running && !running) m_current_model.forget_rides();
    m_import_running = running;
    update_run_commands();
}

void KensyouWindow::connect_year_frame() {
    connect(m_year->Text8(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_running) set_year_text(text);
    });
    connect(m_year->UpDown1(), &UpDown::step_clicked, this, [this](int step) {
        // The year is stepped from the text the field shows now.
        if (!m_running) set_year_text(m_year->UpDown1()->stepped(m_year->Text8()->text(), step));
    });
    connect(m_year->Command1(), &QPushButton::clicked, this, [this] {
        if (m_running) return;
        m_model.confirm_year();
        refresh();
        // Focus moves on to the race list's OK button, the next step of the weekly path.
        m_file->Command5()->setFocus();
    });
}

void KensyouWindow::connect_file_frame() {
    // Both lists share the same handlers, since a row of either one selects a race by its index.
    for (QListWidget* list : {m_file->List1(), m_file->File1()}) {
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (m_running) return;
            m_model.select_race(row);
            refresh();
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            if (m_running || m_import_running) return;
            m_model.select_race(list->row(item));
            run(&Kensyou::predict);
        });
    }
    connect(m_file->Command5(), &QPushButton::clicked, this, [this] { run(&Kensyou::predict); });
}

void KensyouWindow::connect_index_input() {
    IndexInputTab* tab = m_data->index_input();
    // These widgets already show the new value, so the model is updated without a refresh.
    connect(tab->Check1(), &QCheckBox::toggled, this, [this](bool on) { m_model.Check1 = on; });
    connect(tab->Text11(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.Text11 = text.toStdString(); });
    connect(tab->Command2(), &QPushButton::clicked, this, [this] { run(&Kensyou::reanalyse); });
    connect(tab->Command7(), &QPushButton::clicked, this, [this] { exclude_horses(); });
    connect(tab->odds_file_button(), &QPushButton::clicked, this, [this] { enter_odds_file(); });
    // An edited index cell changes the prediction, so the win chances are recomputed.
    connect(tab->editor(), &GridCellEditor::committed, this, [this] { update_win_chances(); });
}

void KensyouWindow::connect_points() {
    PredictionResultTab* tab = m_data->prediction_result();
    connect(tab->UpDown2(), &UpDown::step_clicked, this, [this, tab](int step) {
        std::string& label = m_model.grids.points.Label12;
        label = tab->UpDown2()->stepped(QString::fromStdString(label), step).toStdString();
        refresh();
    });
}

// The step runs on the window thread, and process_events can let other events in while it runs;
// m_running is what makes those handlers refuse. update_win_chances() is called directly here
// while the flag is still set.
void KensyouWindow::run_busy(const std::function<void()>& step) {
    if (m_running || m_import_running) return;
    m_running = true;
    update_run_commands();
    emit run_state_changed(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    step();
    refresh();
    update_win_chances();
    QApplication::restoreOverrideCursor();
    m_running = false;
    update_run_commands();
    emit run_state_changed(false);
}

void KensyouWindow::run(void (Kensyou::*step)()) {
    if (m_running || m_import_running) return;
    // The step is a member function of Kensyou, called on m_model.
    run_busy([this, step] { (m_model.*step)(); });
    // The grids show what could be read; the files that could not are named once a run.
    const std::vector<Error>& unreadable = m_model.working_set().unreadable_files;
    // Unreadable files are reported only after a prediction, never after a re-analysis.
    if (step == &Kensyou::predict && !unreadable.empty()) {
        QString text = QStringLiteral("読み込めないファイルがありました．");
        for (const Error& error : unreadable) {
            text += QStringLiteral("\n") + QString::fromStdString(japanese_text(error));
        }
        warn_kiv(this, text);
    }
}

void KensyouWindow::exclude_horses() {
    if (m_running) return;
    const Result<void> excluded = m_model.exclude_horses();
    refresh();
    update_win_chances();
    if (!excluded) warn_kiv(this, QString::fromStdString(japanese_text(excluded.error())));
}

void KensyouWindow::enter_odds_file() {
    if (m_running || m_import_running) return;
    const QString path = m_choose_odds_file(this);
    if (path.isEmpty()) return;
    const Result<OddsSheet> sheet = read_odds_file(std::filesystem::path(path.toStdString()));
    // A read error is carried into `entered`, so a failure in either reading or entering ends in
    // the same warning.
    Result<void> entered = sheet ? Result<void>() : Result<void>(sheet.error());
    // run_busy() runs the step before it returns, so the references to `sheet` and `entered` still
    // refer to live locals.
    if (sheet) run_busy([this, &sheet, &entered] { entered = m_model.enter_odds(*sheet); });
    if (!entered) warn_kiv(this, QString::fromStdString(japanese_text(entered.error())));
}

void KensyouWindow::update_win_chances() {
    WinChanceTab* tab = m_data->win_chance();
    const PredictionResult result = read_prediction(m_model);
    // The checks run in order: no race, no model file (nullopt), an unreadable model (error),
    // rides not yet read, unreadable rides. Only when all of them pass are the chances shown.
    if (result.runners.empty()) {
        tab->show_no_race();
        return;
    }
    const std::optional<Result<ModelFile>>& model = m_current_model.model();
    if (!model) {
        tab->show_no_model();
        return;
    }
    if (!*model) {
        tab->show_unreadable_model(model->error());
        return;
    }
    const JockeyHistory* history = m_current_model.jockey_history(m_app.settings);
    if (!history) {
        // The rides_ready connection updates the tab again once the rides have been read.
        tab->show_reading_rides();
        return;
    }
    // Rates from fewer rides than the store holds would be figures built on a failed read.
    if (!m_current_model.unreadable_rides().empty()) {
        tab->show_unreadable_rides(m_current_model.unreadable_rides());
        return;
    }
    tab->show_chances(win_chances(result, m_model.working_set(), **model, *history), result,
                      **model);
}

void KensyouWindow::update_run_commands() {
    const bool free = !m_running && !m_import_running;
    // Command5 also needs the model's own enable flag, besides no run going.
    m_file->Command5()->setEnabled(free && m_model.Command5_enabled);
    m_data->index_input()->Command2()->setEnabled(free);
    m_data->index_input()->Command7()->setEnabled(free);
    m_data->index_input()->odds_file_button()->setEnabled(free);
}

void KensyouWindow::refresh_lists() {
    show_items(m_file->List1(), m_model.List1, m_shown_List1);
    show_items(m_file->File1(), m_model.File1, m_shown_File1);
    m_file->Label1()->setText(QString::fromStdString(m_model.Label1));
}

void KensyouWindow::refresh() {
    const QString year = QString::fromStdString(m_model.Text8);
    // The text is set only when it differs, because setText() would move the cursor of a field the
    // user is typing in.
    if (m_year->Text8()->text() != year) m_year->Text8()->setText(year);
    refresh_lists();
    m_data->Label3()->setText(QString::fromStdString(m_model.Label3));
    m_data->Label4()->setText(QString::fromStdString(m_model.Label4));
    m_data->Label5()->setText(QString::fromStdString(m_model.Label5));
    m_data->Label9()->setText(QString::fromStdString(m_model.Label9));
    update_run_commands();

    IndexInputTab* input = m_data->index_input();
    if (input->Check1()->isChecked() != m_model.Check1) {
        // Blocking the box's signals stops its toggled handler from writing the value back into
        // the model.
        const QSignalBlocker blocker(input->Check1());
        input->Check1()->setChecked(m_model.Check1);
    }
    const QString threshold = QString::fromStdString(m_model.Text11);
    if (input->Text11()->text() != threshold) input->Text11()->setText(threshold);

    const PointsControls& points = m_model.grids.points;
    PredictionResultTab* result = m_data->prediction_result();
    result->Label12()->setText(QString::fromStdString(points.Label12));
    result->Label12()->setVisible(points.Label12_visible);
    result->UpDown2()->setVisible(points.UpDown2_visible);
    result->Label13()->setVisible(points.Label13_visible);

    // The views are synced last, after the model's texts and controls have been copied into the
    // widgets.
    for (GridView* view : m_views) view->sync();
}

}  // namespace pelko
