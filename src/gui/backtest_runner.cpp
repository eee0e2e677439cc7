#include "gui/backtest_runner.h"

#include <QtConcurrent/QtConcurrentRun>

namespace pelko {

BacktestRunner::BacktestRunner(BacktestFunction run, QObject* parent)
    : QObject(parent), m_run(std::move(run)) {
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, &BacktestRunner::run_finished);
}

BacktestRunner::~BacktestRunner() {
    cancel();
    wait();
}

bool BacktestRunner::start(const Host& host, const BacktestOptions& options, bool models) {
    if (m_running) return false;
    m_models.reset();
    m_control = std::make_shared<BacktestControl>();
    // Emitted on the run's threads; receivers on the window thread get it queued.
    m_control->progress = [this](int done, int total) { emit progress_changed(done, total); };
    m_running = true;
    emit running_changed(true);
    m_watcher.setFuture(QtConcurrent::run(
        [run = m_run, evaluate = m_evaluate, host, options, models, control = m_control] {
            Outcome outcome{run(host, options, control.get()), std::nullopt};
            if (models && !control->cancel) {
                ModelEvaluationOptions evaluation;
                evaluation.from_date = options.from_date;
                evaluation.to_date = options.to_date;
                evaluation.refit = options.value_refit;
                evaluation.threads = options.threads;
                evaluation.record_cache = options.record_cache;
                outcome.models = evaluate(host, evaluation, control.get());
                // Cut short, its figures would cover only part of the range.
                if (control->cancel) outcome.models.reset();
            }
            return outcome;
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
    Outcome outcome = m_watcher.future().takeResult();
    BacktestReport report = std::move(outcome.report);
    m_models = std::move(outcome.models);
    m_running = false;
    emit running_changed(false);
    emit finished(report);
}

}  // namespace pelko
