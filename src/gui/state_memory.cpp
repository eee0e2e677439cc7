/*
 * Remembers window state and user choices between runs, in QSettings under the organisation
 * "pelko" and the application "Pelko". StateMemory reads, writes and removes keys, syncing each
 * write at once and skipping writes while paused() is true. A GeometryKeeper saves the main
 * window's geometry after it stops moving or resizing. The prediction and backtest windows are
 * restored from their keys first, then connected so that later choices by the user are written
 * back. A remembered value that no longer fits, such as a race that is gone or an index out of
 * range, is ignored or removed.
 */
#include "gui/state_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_window.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/prediction_result_tab.h"
#include "gui/up_down.h"
#include "gui/year_frame.h"
#include "race/stored_race_dates.h"

namespace pelko {

namespace {

// The part of each key before the slash becomes a QSettings group: main, prediction or backtest.
const QString kGeometry = QStringLiteral("main/geometry");
const QString kWindowState = QStringLiteral("main/state");
const QString kYear = QStringLiteral("prediction/year");
const QString kRace = QStringLiteral("prediction/race");
const QString kPoints = QStringLiteral("prediction/points");
const QString kOddsThreshold = QStringLiteral("prediction/odds_threshold");
const QString kBacktestFrom = QStringLiteral("backtest/from");
const QString kBacktestTo = QStringLiteral("backtest/to");
const QString kBacktestPoints = QStringLiteral("backtest/points");
const QString kBacktestOddsFilter = QStringLiteral("backtest/odds_filter");
const QString kBacktestOddsThreshold = QStringLiteral("backtest/odds_threshold");
const QString kBacktestConditionKey = QStringLiteral("backtest/condition_key");
const QString kBacktestConditionKind = QStringLiteral("backtest/condition_kind");
const QString kBacktestTab = QStringLiteral("backtest/tab");
const QString kBacktestModels = QStringLiteral("backtest/model_evaluation");

// Each call opens a fresh QSettings on the same store. Writers call sync so that each change
// reaches the store right away.
QSettings settings() { return QSettings(QStringLiteral("pelko"), QStringLiteral("Pelko")); }

// Saves the window's geometry once it has stopped moving for a moment.
class GeometryKeeper : public QObject {
public:
    explicit GeometryKeeper(QMainWindow& window) : QObject(&window), m_window(window) {
        // The single-shot timer restarts on every event, so a drag is saved once, 300 ms after the
        // last move.
        m_timer.setSingleShot(true);
        m_timer.setInterval(300);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            StateMemory::set_value(kGeometry, m_window.saveGeometry());
            StateMemory::set_value(kWindowState, m_window.saveState());
        });
        // The keeper is parented to the window and filters its events for as long as the window
        // exists.
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                // Events of a window that is not visible do not start the timer.
                if (m_window.isVisible()) m_timer.start();
                break;
            default:
                break;
        }
        // Returning false lets the window handle every event as usual.
        return false;
    }

private:
    QMainWindow& m_window;
    QTimer m_timer;
};

std::string text_of(const QVariant& value) { return value.toString().toStdString(); }

bool year_folder_exists(const AppState& app, const std::string& year) {
    std::error_code ec;
    // The folder is den1_folder plus the year and a backslash, a Windows-style path turned into a
    // host path. Passing ec keeps a filesystem error from throwing; such an error counts as a
    // missing folder.
    return std::filesystem::is_directory(app.host.to_host(app.settings.den1_folder() + year + "\\"),
                                         ec);
}

// A number of bets as the points label holds it: a whole number from 1 to 18.
bool usable_points(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Comparing with QString::number(n) rejects texts that toInt accepts but the label never
    // holds, such as "05". For example, "5" passes, while "0" and "19" fail.
    return ok && n >= 1 && n <= 18 && QString::number(n) == text;
}

}  // namespace

QVariant StateMemory::value(const QString& key) { return settings().value(key); }

void StateMemory::set_value(const QString& key, const QVariant& value) {
    // While paused, writes and removals are dropped, but reads still go through.
    if (paused()) return;
    QSettings store = settings();
    store.setValue(key, value);
    store.sync();
}

void StateMemory::remove(const QString& key) {
    if (paused()) return;
    QSettings store = settings();
    store.remove(key);
    store.sync();
}

bool remember_main_window(QMainWindow& window) {
    // The result of restoreGeometry is returned to the caller. An empty byte array, such as a
    // missing key gives, makes it false.
    const bool restored = window.restoreGeometry(StateMemory::value(kGeometry).toByteArray());
    window.restoreState(StateMemory::value(kWindowState).toByteArray());
    new GeometryKeeper(window);
    return restored;
}

std::string start_year(const AppState& app, const std::string& remembered) {
    // A remembered year is used only if it has four characters and its folder exists. Otherwise
    // the start year is the last stored race date divided by 10000, which drops its last four
    // digits. When no race is stored, the year is "2000".
    if (remembered.size() == 4 && year_folder_exists(app, remembered)) return remembered;
    if (const auto range = stored_race_date_range(app.host, app.settings)) {
        return std::to_string(range->last / 10000);
    }
    return "2000";
}

void open_start_year(KensyouWindow& window, const AppState& app, bool remembered) {
    const std::string year = remembered ? text_of(StateMemory::value(kYear)) : std::string();
    const std::string shown = start_year(app, year);
    // A remembered year that was replaced is removed, so the next start does not try it again. An
    // empty year removes nothing.
    if (!year.empty() && shown != year) StateMemory::remove(kYear);
    window.set_year_text(QString::fromStdString(shown));
    window.model().confirm_year();
    window.refresh();
}

void restore_prediction_window(KensyouWindow& window) {
    Kensyou& model = window.model();
    const std::string race = text_of(StateMemory::value(kRace));
    const auto& files = model.File1.items;
    // The remembered race is searched in File1's items and selected by its position. If it is not
    // found and not empty, it is removed. An empty remembered race leaves the selection unchanged.
    const auto found = std::find(files.begin(), files.end(), race);
    if (found != files.end()) {
        model.select_race(static_cast<int>(found - files.begin()));
    } else if (!race.empty()) {
        StateMemory::remove(kRace);
    }
    const QString points = StateMemory::value(kPoints).toString();
    // The points are taken only when usable_points accepts them. The odds threshold is taken as
    // any text, as long as its key exists.
    if (usable_points(points)) model.grids.points.Label12 = points.toStdString();
    const QVariant threshold = StateMemory::value(kOddsThreshold);
    if (threshold.isValid()) model.Text11 = text_of(threshold);
    // A single refresh runs after all the model changes.
    window.refresh();
}

void remember_prediction_window(KensyouWindow& window) {
    // Connected after the window's own handlers, so the model has taken each change.
    QObject::connect(window.year_frame()->Command1(), &QPushButton::clicked, &window, [&window] {
        // After Command1, the model's Text8 is saved as the year and the remembered race is
        // removed, so a later start does not look for it.
        StateMemory::set_value(kYear, QString::fromStdString(window.model().Text8));
        StateMemory::remove(kRace);
    });
    FileFrame* file = window.file_frame();
    for (QListWidget* list : {file->List1(), file->File1()}) {
        // A row change in either list saves the model's Label1. An empty Label1 leaves the
        // remembered race unchanged.
        QObject::connect(list, &QListWidget::currentRowChanged, &window, [&window] {
            const std::string& chosen = window.model().Label1;
            if (!chosen.empty()) StateMemory::set_value(kRace, QString::fromStdString(chosen));
        });
    }
    QObject::connect(window.data_frame()->prediction_result()->UpDown2(), &UpDown::step_clicked,
                     &window, [&window] {
                         // The points are saved only on UpDown2's step clicks, read from the
                         // model's Label12.
                         StateMemory::set_value(
                             kPoints, QString::fromStdString(window.model().grids.points.Label12));
                     });
    QObject::connect(window.data_frame()->index_input()->Text11(), &QLineEdit::textEdited, &window,
                     [](const QString& text) { StateMemory::set_value(kOddsThreshold, text); });
}

namespace {

// 条件別's condition (by its key, which outlives a change of the list's order) and kind of
// bet, and the tab last shown.
void remember_backtest_choices(BacktestWindow& window) {
    QComboBox* key = window.condition_tab()->key_box();
    QComboBox* kind = window.condition_tab()->kind_box();
    QTabWidget* tabs = window.tabs();
    if (const QVariant remembered = StateMemory::value(kBacktestConditionKey);
        remembered.isValid()) {
        // The key is found through the items' data, so it survives a change in the list's order. A
        // key that is no longer listed leaves the current choice.
        if (const int index = key->findData(remembered.toInt()); index >= 0) {
            key->setCurrentIndex(index);
        }
    }
    if (const QVariant remembered = StateMemory::value(kBacktestConditionKind);
        remembered.isValid()) {
        const int index = remembered.toInt();
        // The kind and the tab are stored as indexes. A remembered index outside the current count
        // is ignored.
        if (index >= 0 && index < kind->count()) kind->setCurrentIndex(index);
    }
    if (const QVariant remembered = StateMemory::value(kBacktestTab); remembered.isValid()) {
        const int index = remembered.toInt();
        if (index >= 0 && index < tabs->count()) tabs->setCurrentIndex(index);
    }
    // The connections are made after restoring, so setting the remembered values does not write
    // them again. activated fires only on a choice made by the user.
    QObject::connect(key, &QComboBox::activated, &window, [key](int index) {
        StateMemory::set_value(kBacktestConditionKey, key->itemData(index));
    });
    QObject::connect(kind, &QComboBox::activated, &window,
                     [](int index) { StateMemory::set_value(kBacktestConditionKind, index); });
    QObject::connect(tabs, &QTabWidget::currentChanged, &window,
                     [](int index) { StateMemory::set_value(kBacktestTab, index); });
}

}  // namespace

void remember_backtest_window(BacktestWindow& window) {
    // A missing key gives an invalid QDate, and the date edit then keeps its own date.
    const QDate from = StateMemory::value(kBacktestFrom).toDate();
    const QDate to = StateMemory::value(kBacktestTo).toDate();
    if (from.isValid()) window.from_date()->setDate(from);
    if (to.isValid()) window.to_date()->setDate(to);
    const QVariant points = StateMemory::value(kBacktestPoints);
    if (points.isValid()) window.points()->setValue(points.toInt());
    const QVariant odds_filter = StateMemory::value(kBacktestOddsFilter);
    if (odds_filter.isValid()) window.odds_filter()->setChecked(odds_filter.toBool());
    const QVariant threshold = StateMemory::value(kBacktestOddsThreshold);
    if (threshold.isValid()) window.odds_threshold()->setText(threshold.toString());
    const QVariant models = StateMemory::value(kBacktestModels);
    if (models.isValid()) window.model_evaluation_box()->setChecked(models.toBool());

    // userDateChanged fires only on the user's edits, not on the setDate calls above.
    QObject::connect(window.from_date(), &QDateEdit::userDateChanged, &window,
                     [](QDate date) { StateMemory::set_value(kBacktestFrom, date); });
    QObject::connect(window.to_date(), &QDateEdit::userDateChanged, &window,
                     [](QDate date) { StateMemory::set_value(kBacktestTo, date); });
    // valueChanged also fires on programmatic changes, so this connection comes after the restore
    // above.
    QObject::connect(window.points(), &QSpinBox::valueChanged, &window,
                     [](int n) { StateMemory::set_value(kBacktestPoints, n); });
    QObject::connect(window.odds_filter(), &QCheckBox::toggled, &window,
                     [](bool on) { StateMemory::set_value(kBacktestOddsFilter, on); });
    QObject::connect(window.model_evaluation_box(), &QCheckBox::toggled, &window,
                     [](bool on) { StateMemory::set_value(kBacktestModels, on); });
    QObject::connect(
        window.odds_threshold(), &QLineEdit::textEdited, &window,
        [](const QString& text) { StateMemory::set_value(kBacktestOddsThreshold, text); });
    // The condition, kind and tab are restored last and then connected in the same way, restoring
    // before connecting.
    remember_backtest_choices(window);
}

}  // namespace pelko
