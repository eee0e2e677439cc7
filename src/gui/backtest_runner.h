#pragma once
// Runs a backtest off the window thread: its progress reaches the window thread as queued
// signals, a cancel sets the run's flag, and a second run is refused while one is going.

#include <QFutureWatcher>
#include <QObject>
#include <functional>
#include <memory>

#include "backtest/backtest_run.h"
#include "backtest/model_evaluation_run.h"

namespace pelko {

// The backtest itself; run_backtest unless a test stands in for it.
using BacktestFunction =
    std::function<BacktestReport(const Host&, const BacktestOptions&, BacktestControl*)>;

// The walk-forward model evaluation; run_model_evaluation unless a test stands in for it.
using ModelEvaluationFunction =
    std::function<ModelEvaluation(const Host&, const ModelEvaluationOptions&, BacktestControl*)>;

class BacktestRunner : public QObject {
    Q_OBJECT

public:
    explicit BacktestRunner(BacktestFunction run = run_backtest, QObject* parent = nullptr);
    // A run still going is cancelled and waited for.
    ~BacktestRunner() override;

    bool running() const { return m_running; }

    void set_model_evaluation(ModelEvaluationFunction evaluate) {
        m_evaluate = std::move(evaluate);
    }

    // Starts the run on a copy of `host`; with `models`, the models' walk-forward evaluation
    // over the same range follows the backtest on the same thread. False when a run is going.
    bool start(const Host& host, const BacktestOptions& options, bool models = false);
    // The evaluation of the run that just finished (while finished() is delivered and after),
    // the receiver's to move from; empty without one or when the run was cancelled.
    std::optional<ModelEvaluation>& model_evaluation() { return m_models; }
    // Asks the run to stop after the races in hand; it still ends with finished().
    void cancel();
    // Blocks until the run in progress has ended, without delivering its signals.
    void wait();

signals:
    void progress_changed(int done, int total);
    void running_changed(bool running);
    // The report is the receiver's to move from: a run of many races is held once.
    void finished(pelko::BacktestReport& report);

private:
    void run_finished();

    // What a run hands back: the report, and the evaluation when it was asked for.
    struct Outcome {
        BacktestReport report;
        std::optional<ModelEvaluation> models;
    };

    BacktestFunction m_run;
    ModelEvaluationFunction m_evaluate = run_model_evaluation;
    std::optional<ModelEvaluation> m_models;
    // The cancel flag and progress callback of the run in hand, shared with its thread.
    std::shared_ptr<BacktestControl> m_control;
    QFutureWatcher<Outcome> m_watcher;
    bool m_running = false;
};

}  // namespace pelko
