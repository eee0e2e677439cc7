/*
 * Builds the MDI frame with its toolbar and menus. It creates the prediction and backtest
 * sub-windows, and the separate settings, version, help and model-fit windows, on demand. Each is
 * held in a QPointer, so a window closed with WA_DeleteOnClose reads as null and is built again
 * next time. start_up runs after remember_state and before show_as_remembered: it loads the
 * settings, opens the year 2000 in the prediction window, and may run an import to its end. The
 * import controller and both sub-windows report runs through busy_changed, which disables the
 * maintenance, archive-import and model-fit commands while any run goes on.
 */
#include "gui/main_fm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QTableView>
#include <QUrl>

#include "common/host/folders.h"
#include "desktop/kiv_message.h"
#include "gui/archive_file_dialog.h"
#include "gui/backtest_drill_down.h"
#include "gui/default_printer.h"
#include "gui/desktop_window.h"
#include "gui/first_start.h"
#include "gui/frm_about.h"
#include "gui/import_controller.h"
#include "gui/kensyou_window.h"
#include "gui/setei_window.h"
#include "gui/state_memory.h"
#include "gui/window_print.h"

namespace pelko {

namespace {

// Any ordinary file in the archive folder counts, whatever its extension. A folder that
// cannot be listed holds nothing to offer: the question is only asked of files seen.
bool archive_waiting(const AppState& app) {
    const std::string folder = app.settings.archive_folder();
    // An unset archive folder means nothing waits, and nothing is listed.
    if (folder.empty()) return false;
    const Result<std::vector<std::string>> files = list_files(app.host.to_host(folder));
    return files && !files->empty();
}

}  // namespace

MainFm::MainFm(AppState& app, ArchiveExtraction extraction, QWidget* parent)
    : QMainWindow(parent),
      m_app(app),
      m_mdi(new QMdiArea(this)),
      m_import(new ImportController(app, this, std::move(extraction))) {
    setObjectName(QStringLiteral("main_fm"));
    setWindowTitle(QStringLiteral("Pelko"));
    setCentralWidget(m_mdi);
    build_toolbar();
    build_menu();
    connect(m_import, &ImportController::running_changed, this, &MainFm::busy_changed);
    // Drops are only enabled here; dragEnterEvent decides for each drag whether it is taken.
    setAcceptDrops(true);
}

// The settings, version and help windows have no parent, so the frame deletes them itself. A
// QPointer to a window already closed is null, and deleting it does nothing.
MainFm::~MainFm() {
    delete m_setei;
    delete m_frmAbout;
    delete m_help;
}

void MainFm::closeEvent(QCloseEvent* event) {
    // Deleting them here takes them away as soon as the frame closes; the destructor then finds
    // null pointers.
    delete m_setei;
    delete m_frmAbout;
    delete m_help;
    QMainWindow::closeEvent(event);
}

void MainFm::start_up() {
    offer_default_installation(this, m_app.host);
    m_app.reload_settings();
    // The current year is set to 2000 right after the settings load, before its folder is entered.
    m_app.current_year = "2000";
    (void)m_app.enter_current_year_folder();  // no year folder yet: no races to list
    ensure_prediction_window();
    // The year is shown before the import offer, so it stands even when no import follows or the
    // offer is declined.
    show_start_year();
    if (!archive_waiting(m_app)) return;
    if (!ask_kiv(this, QStringLiteral("KOLデータが見つかりました．\n"
                                      "データ組み込みを開始しますか？．"))) {
        return;
    }
    if (!m_import->start()) return;
    // wait blocks until the run ends, so start_up returns only after it. A refused start leaves
    // the first showing as it is.
    m_import->wait();
    // A first start imports its first season here: the year and races come from it.
    show_start_year();
}

void MainFm::show_start_year() {
    if (!m_kensyou) return;  // closed by the user while the import ran
    open_start_year(*m_kensyou, m_app, m_remember);
    // The prediction window's remembered state is put back only when remember_state was called,
    // and only after the start year has opened.
    if (m_remember) restore_prediction_window(*m_kensyou);
}

void MainFm::remember_state() {
    m_remember = true;
    // The result says whether a saved geometry was applied; show_as_remembered uses it to choose
    // between a plain show and a maximised one.
    m_geometry_restored = remember_main_window(*this);
}

void MainFm::show_as_remembered() {
    if (m_geometry_restored) {
        show();
    } else {
        show_maximised();
    }
}

void MainFm::show_maximised() {
    // The available geometry is set first, so the frame fills the screen even where showMaximized
    // has no effect. Without a primary screen, only showMaximized runs.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    showMaximized();
}

void MainFm::ensure_prediction_window() {
    // A live window is reused. After the user closes it, WA_DeleteOnClose deletes it and the
    // QPointer becomes null, so a new one is built here.
    if (m_kensyou) return;
    auto* window = new KensyouWindow(m_app);
    m_kensyou = window;
    m_kensyou_sub = m_mdi->addSubWindow(window);
    m_kensyou_sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &KensyouWindow::run_state_changed, this, &MainFm::busy_changed);
    // The import state is passed in before load, so the window's run commands start out enabled or
    // disabled to match it.
    window->set_import_running(m_import->running());
    window->load();
    if (m_remember) remember_prediction_window(*window);
    m_kensyou_sub->showMaximized();
}

void MainFm::open_prediction_window() {
    // Without the folder the current one stays; the year's load lists what it finds.
    (void)m_app.host.change_dir(m_app.settings.den1_folder());
    ensure_prediction_window();
    m_mdi->setActiveSubWindow(m_kensyou_sub);
    m_kensyou_sub->raise();
}

void MainFm::open_backtest_window() {
    // The window is built once; later calls only bring it forward.
    if (!m_backtest) {
        auto* window = new BacktestWindow(m_app);
        m_backtest = window;
        m_backtest_sub = m_mdi->addSubWindow(window);
        m_backtest_sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &BacktestWindow::run_state_changed, this, &MainFm::busy_changed);
        connect(window, &BacktestWindow::race_requested, this, &MainFm::open_backtested_race);
        window->set_import_running(m_import->running());
        if (m_remember) remember_backtest_window(*window);
        m_backtest_sub->showMaximized();
    }
    m_mdi->setActiveSubWindow(m_backtest_sub);
    m_backtest_sub->raise();
}

void MainFm::open_backtested_race(const QString& year, const QString& race_file) {
    // The backtest window's report options are read below. If that window is gone, the request is
    // dropped.
    if (!m_backtest) return;
    (void)m_app.host.change_dir(m_app.settings.den1_folder());
    ensure_prediction_window();
    open_race_as_backtested(*m_kensyou, year, race_file, m_backtest->view_model().report_options());
    m_mdi->setActiveSubWindow(m_kensyou_sub);
    m_kensyou_sub->raise();
}

void MainFm::start_import() { m_import->start(); }

void MainFm::import_chosen_archives() {
    const QStringList paths = choose_archives(this);
    if (!paths.isEmpty()) import_archives(paths);
}

void MainFm::import_archives(const QStringList& paths) {
    // The same guard as the import command: nothing goes into the archive folder mid-run.
    if (!menu_action(QStringLiteral("choose_archives"))->isEnabled()) return;
    m_import->start_with(paths);
}

namespace {

// The local files of a drag, or none when anything else is carried.
QStringList dropped_files(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // A single non-local URL rejects the whole drag, so a mixed drop imports nothing.
        if (!url.isLocalFile()) return {};
        paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

void MainFm::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries local files and the import command is enabled.
    // Otherwise it stays unaccepted.
    if (!dropped_files(event->mimeData()).isEmpty() &&
        menu_action(QStringLiteral("choose_archives"))->isEnabled()) {
        event->acceptProposedAction();
    }
}

void MainFm::dropEvent(QDropEvent* event) {
    const QStringList paths = dropped_files(event->mimeData());
    if (paths.isEmpty()) return;
    // The enabled check is left to import_archives, which runs later through the queue and checks
    // again.
    event->acceptProposedAction();
    // The drag's source waits for the drop to end: the import starts once it has.
    QMetaObject::invokeMethod(
        this, [this, paths] { import_archives(paths); }, Qt::QueuedConnection);
}

void MainFm::show_settings() {
    if (m_setei) {
        m_setei->raise();
        m_setei->activateWindow();
        return;
    }
    reopen_settings();
}

void MainFm::reopen_settings() {
    // Any open dialog is deleted first, so the new one loads its boxes from the settings file.
    delete m_setei;
    m_setei = new gui::SeteiWindow(m_app);
    m_setei->setAttribute(Qt::WA_DeleteOnClose);
    m_setei->load();
    m_setei->show();
}

void MainFm::print_prediction_window() {
    // A prediction window the user closed is loaded again, so there is always one to print.
    ensure_prediction_window();
    // The capture stays in m_Picture1 after printing. The PDF name comes from the model's Label1.
    m_Picture1 = capture_client(*m_kensyou);
    print_on_default_printer(this, m_Picture1, pdf_file_name(m_kensyou->model().Label1));
}

void MainFm::show_version() {
    if (m_frmAbout) {
        m_frmAbout->raise();
        m_frmAbout->activateWindow();
        return;
    }
    m_frmAbout = new FrmAbout;
    m_frmAbout->setAttribute(Qt::WA_DeleteOnClose);
    m_frmAbout->load();
    m_frmAbout->show();
}

void MainFm::show_help() {
    if (!m_help) {
        // The help file is looked for from the executable's folder and the settings' help folder.
        // When none is found, a message box says so and no window is made.
        const QString file =
            find_help_file(QCoreApplication::applicationDirPath(),
                           m_app.host.to_host(m_app.settings.folder(Folder::help_folder)));
        if (file.isEmpty()) {
            warn_kiv(this, QStringLiteral("ヘルプファイルが見つかりません．"));
            return;
        }
        m_help = new HelpWindow(file);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        centre_over(m_help, this);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainFm::show_model_fit() {
    // The command is refused while busy_changed keeps it disabled, whatever called it.
    if (!menu_action(QStringLiteral("model_fit"))->isEnabled()) return;
    if (m_model_fit) {
        m_model_fit->raise();
        m_model_fit->activateWindow();
        return;
    }
    auto* dialog = new ModelFitDialog(m_app, this);
    m_model_fit = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Nothing else reads or writes the store while the fit reads it.
    dialog->setWindowModality(Qt::ApplicationModal);
    // Only a fit that wrote a model refreshes the 勝率 tab, and only while the prediction window is
    // still open.
    connect(dialog, &ModelFitDialog::fit_finished, this, [this](bool written) {
        if (written && m_kensyou) m_kensyou->update_win_chances();
    });
    dialog->adjustSize();
    centre_over(dialog, this);
    dialog->show();
}

void MainFm::end_program() {
    // Every top-level window is hidden before the event loop is told to exit with code 0.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

void MainFm::busy_changed() {
    // Busy is recomputed from all three sources on every call, so whichever signal fired, a run
    // still going keeps the commands disabled.
    const bool import_running = m_import->running();
    // A backtest reads the store that an import writes.
    const bool busy = import_running || (m_kensyou && m_kensyou->running()) ||
                      (m_backtest && m_backtest->running());
    for (QAction* action :
         {toolbar_action(QStringLiteral("mente")), menu_action(QStringLiteral("mente")),
          menu_action(QStringLiteral("choose_archives")),
          menu_action(QStringLiteral("model_fit"))}) {
        // An action that is not found is skipped.
        if (action) action->setEnabled(!busy);
    }
    // The sub-windows are told only about the import, which disables their own run commands.
    if (m_kensyou) m_kensyou->set_import_running(import_running);
    if (m_backtest) m_backtest->set_import_running(import_running);
}

}  // namespace pelko
