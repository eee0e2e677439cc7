/*
 * Runs at most one import at a time, on a worker thread. start() first asks the user; start_with()
 * first copies the chosen archives into the archive folder. Both then reload the settings and call
 * begin_run(), which opens the progress window, connects the relay's signals to it and hands
 * run_import to QtConcurrent. The watcher's finished signal calls run_finished() on the window
 * thread, which closes the progress window, clears m_running, reports the outcome and emits
 * finished(). Every entry checks m_running, so a second run cannot overlap a running one.
 */
#include "gui/import_controller.h"

#include <QApplication>
#include <QEventLoop>
#include <QtConcurrent/QtConcurrentRun>

#include "desktop/kiv_message.h"
#include "gui/sinkou_window.h"
#include "import/archive_intake.h"
#include "import/import_paths.h"
#include "wording/import_messages.h"

namespace pelko {

ImportController::ImportController(AppState& app, QWidget* window, ArchiveExtraction extraction)
    : QObject(window), m_app(app), m_window(window), m_extraction(std::move(extraction)) {
    connect(&m_watcher, &QFutureWatcher<ImportReport>::finished, this,
            &ImportController::run_finished);
}

ImportController::~ImportController() {
    // The worker holds a pointer to m_relay, which is a member, so the controller must outlive the
    // run.
    if (m_running) m_watcher.waitForFinished();
}

bool ImportController::start() {
    if (m_running) return false;
    if (!ask_kiv(m_window,
                 QString::fromUtf8(kImportQuestion.data(), qsizetype(kImportQuestion.size())))) {
        return false;
    }
    m_app.reload_settings();
    begin_run();
    return true;
}

bool ImportController::start_with(const QStringList& paths) {
    if (m_running) return false;
    m_app.reload_settings();
    std::vector<std::filesystem::path> chosen;
    for (const QString& path : paths) chosen.emplace_back(path.toStdString());
    const IntakeReport intake =
        take_in_archives(chosen, m_app.host.to_host(m_app.settings.archive_folder()));
    if (!intake.ok()) {
        warn_kiv(m_window, QStringLiteral("次のファイルは組み込めません．\n") +
                               QString::fromStdString(refusal_lines(intake)));
    }
    // There are three outcomes. Some files were refused (warned above), nothing was found (warned
    // here), or archives were taken in. A run starts only in the last case, even when some files
    // were also refused.
    if (intake.taken.empty() && intake.ok()) {
        // A folder without an archive: say so rather than close the dialog in silence.
        warn_kiv(m_window, QStringLiteral("組み込むLZHファイルがありません．\n") +
                               paths.join(QLatin1Char('\n')));
    }
    if (intake.taken.empty()) return false;
    begin_run();
    return true;
}

void ImportController::begin_run() {
    const ImportPaths folders = ImportPaths::from_settings(m_app.settings);
    (void)change_to_lzh_folder(m_app.host, folders);  // the run says when the folder is missing

    m_sinkou = new SinkouWindow(m_window);
    // The controller deletes the progress window itself in run_finished(); a close by the user
    // does not destroy it.
    m_sinkou->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(&m_relay, &ImportProgressRelay::phase_changed, m_sinkou, &SinkouWindow::set_phase);
    connect(&m_relay, &ImportProgressRelay::archive_name_changed, m_sinkou,
            &SinkouWindow::set_archive_name);
    connect(&m_relay, &ImportProgressRelay::record_progress_changed, m_sinkou,
            &SinkouWindow::set_record_progress);
    connect(&m_relay, &ImportProgressRelay::archive_count_changed, m_sinkou,
            &SinkouWindow::set_archive_count);
    connect(&m_relay, &ImportProgressRelay::archive_progress_changed, m_sinkou,
            &SinkouWindow::set_archive_progress);

    // m_running is set before the worker starts, so start() and start_with() refuse while this run
    // goes on.
    m_running = true;
    emit running_changed(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The run gets its own copy of the host: the window thread keeps changing directories.
    m_watcher.setFuture(QtConcurrent::run(
        [host = m_app.host, folders, relay = &m_relay, extraction = m_extraction] {
            return run_import(host, folders, *relay, extraction);
        }));
}

void ImportController::wait() {
    if (!m_running) return;
    QEventLoop loop;
    connect(this, &ImportController::finished, &loop, &QEventLoop::quit);
    // A nested event loop keeps the window painting while the watcher's finished signal arrives;
    // run_finished() then emits finished(), which quits the loop.
    loop.exec();
}

void ImportController::run_finished() {
    const ImportReport report = m_watcher.result();
    // The cursor is restored and the progress window removed before the message box, so the
    // message is shown over an idle window.
    QApplication::restoreOverrideCursor();
    delete m_sinkou;
    m_running = false;
    emit running_changed(false);
    const QString message = QString::fromStdString(completion_message(report));
    if (report.ok()) {
        inform_kiv(m_window, message);
    } else {
        warn_kiv(m_window, message);
    }
    // Emitted only after the message call returns, which is the moment wait() waits for.
    emit finished();
}

}  // namespace pelko
