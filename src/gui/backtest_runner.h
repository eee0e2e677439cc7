#pragma once
// Runs a backtest off the window thread: its progress reaches the window thread as queued
// signals, a cancel sets the run's flag, and a second run is refused while one is going.

#include <QFutureWatcher>
#include <QObject>
#include <functional>
#include <memory>

#include "backtest/backtest_run.h"

namespace pelko {

// The backtest itself; run_backtest unless a test stands in for it.
using BacktestFunction =
    std::function<BacktestReport(const Host&, const BacktestOptions&, BacktestControl*)>;

class BacktestRunner : public QObject {
    Q_OBJECT

public:
    explicit BacktestRunner(BacktestFunction run = run_backtest, QObject* parent = nullptr);
    // A run still going is cancelled and waited for.
    ~BacktestRunner() override;

    bool running() const { return m_running; }

    // Starts the run on a copy of `host`. False when a run is going.
    bool start(const Host& host, const BacktestOptions& options);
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

    BacktestFunction m_run;
    // The cancel flag and progress callback of the run in hand, shared with its thread.
    std::shared_ptr<BacktestControl> m_control;
    QFutureWatcher<BacktestReport> m_watcher;
    bool m_running = false;
};

}  // namespace pelko
