#include "gui/backtest_runner.h"

#include <QtConcurrent/QtConcurrentRun>

namespace pelko {

BacktestRunner::BacktestRunner(BacktestFunction run, QObject* parent)
    : QObject(parent), m_run(std::move(run)) {
    connect(&m_watcher, &QFutureWatcher<BacktestReport>::finished, this,
            &BacktestRunner::run_finished);
}

BacktestRunner::~BacktestRunner() {
    cancel();
    wait();
}

bool BacktestRunner::start(const Host& host, const BacktestOptions& options) {
    if (m_running) return false;
    m_control = std::make_shared<BacktestControl>();
    // Emitted on the run's threads; receivers on the window thread get it queued.
    m_control->progress = [this](int done, int total) { emit progress_changed(done, total); };
    m_running = true;
    emit running_changed(true);
    m_watcher.setFuture(QtConcurrent::run([run = m_run, host, options, control = m_control] {
        return run(host, options, control.get());
    }));
    return true;
}

void BacktestRunner::cancel() {
    if (m_running && m_control) m_control->cancel = true;
}

void BacktestRunner::wait() {
    if (m_running) m_watcher.waitForFinished();
}

void BacktestRunner::run_finished() {
    // Taken out of the future rather than copied, so that no second copy stays behind.
    BacktestReport report = m_watcher.future().takeResult();
    m_running = false;
    emit running_changed(false);
    emit finished(report);
}

}  // namespace pelko
