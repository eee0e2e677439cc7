#pragma once
// The import controller mente_fm (メンテ, maintenance): asks for confirmation, runs the import
// off the window thread while the progress window sinkou follows it, and says how it ended.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "common/reports/import_report.h"
#include "gui/import_progress_relay.h"
#include "gui/sinkou_window.h"
#include "import/import_run.h"
#include "shell/app_state.h"

namespace pelko {

class ImportController : public QObject {
    Q_OBJECT

public:
    // `window` owns the message boxes and the progress window; `extraction` says how the
    // archives are extracted.
    ImportController(AppState& app, QWidget* window, ArchiveExtraction extraction = {});
    // A run still going is waited for: it writes the store, which must not be cut off.
    ~ImportController() override;

    bool running() const { return m_running; }
    SinkouWindow* sinkou() const { return m_sinkou; }
    // The run's progress as it reaches the window thread.
    const ImportProgressRelay& progress_relay() const { return m_relay; }

    // Asks "データ組み込みを開始します．"; on Yes re-reads the settings, makes the archive
    // folder current and starts the run. False when the user said No or a run is going.
    bool start();
    // Copies the archives of `paths` (files, or folders of archives) into the archive folder,
    // tells which files were refused and why, then starts the run without asking, since the
    // user chose the files. False when a run is going or nothing was taken in.
    bool start_with(const QStringList& paths);
    // Returns once the run in progress has ended and its completion message was answered.
    void wait();

signals:
    void running_changed(bool running);
    // The run has ended and its completion message was answered.
    void finished();

private:
    void begin_run();
    void run_finished();

    AppState& m_app;
    QWidget* m_window;
    ArchiveExtraction m_extraction;
    ImportProgressRelay m_relay;
    QPointer<SinkouWindow> m_sinkou;
    QFutureWatcher<ImportReport> m_watcher;
    bool m_running = false;
};

}  // namespace pelko
