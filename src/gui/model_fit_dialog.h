#pragma once
// "モデル作成" (make the model), opened from the menu データ: fits fundamental and combined on
// every stored race with a result, or on a date range, off the window thread with progress
// and cancel, and writes them as the current model file that the 勝率 tab reads.

#include <QDialog>
#include <QFutureWatcher>
#include <memory>
#include <optional>
#include <vector>

#include "backtest/backtest_run.h"
#include "model/model_file.h"
#include "shell/app_state.h"

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace pelko {

class ModelFitDialog : public QDialog {
    Q_OBJECT

public:
    // The range starts as the first to the last stored race.
    explicit ModelFitDialog(AppState& app, QWidget* parent = nullptr);
    // A fit still going is cancelled and waited for.
    ~ModelFitDialog() override;

    QRadioButton* all_races() const { return m_all; }
    QRadioButton* date_range() const { return m_range; }
    QDateEdit* from_date() const { return m_from; }
    QDateEdit* to_date() const { return m_to; }
    QPushButton* start_button() const { return m_start; }
    QPushButton* cancel_button() const { return m_cancel; }
    QProgressBar* progress_bar() const { return m_progress; }
    QLabel* status_label() const { return m_status; }
    bool running() const { return m_running; }

public slots:
    // Reads the choice and starts the fit; a range whose first day is after its last is said
    // in a message and nothing starts.
    void start_fit();
    void cancel_fit();

signals:
    void progress_changed(int done, int total);
    // The fit ended: `written` when a new current model file was written.
    void fit_finished(bool written);

protected:
    void reject() override;

private:
    void fit_done();
    void update_commands();

    AppState& m_app;
    std::shared_ptr<BacktestControl> m_control;
    // The fit's model, or the stored races it could not read (then no model).
    struct FitOutcome {
        std::optional<ModelFile> model;
        std::vector<Error> unreadable;
    };
    QFutureWatcher<FitOutcome> m_watcher;
    bool m_running = false;
    QRadioButton* m_all;
    QRadioButton* m_range;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QPushButton* m_start;
    QPushButton* m_cancel;
    QPushButton* m_close;
    QProgressBar* m_progress;
    QLabel* m_status;
};

}  // namespace pelko
