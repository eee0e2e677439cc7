#pragma once
// The tab "勝率" (win probability) of the prediction window: per starter its chance of
// winning under the current model file, the fair odds, the odds and the value p × odds, the
// value marked where it reaches 1.0; above the table, which races the model was fitted on,
// a warning when the race is one of them, or why there is nothing to show.

#include <QWidget>
#include <vector>

#include "common/error.h"
#include "model/model_file.h"
#include "model/win_chances.h"
#include "prediction/prediction_result.h"

class QLabel;
class QTableView;

namespace pelko {

class TextTableModel;

class WinChanceTab : public QWidget {
    Q_OBJECT

public:
    explicit WinChanceTab(QWidget* parent = nullptr);

    QLabel* model_label() const { return m_model_line; }
    // The in-sample warning, hidden when the race lies outside the model's training range.
    QLabel* warning_label() const { return m_warning; }
    QTableView* table() const { return m_table; }
    const TextTableModel& rows() const { return *m_rows; }

    // Before a race is shown.
    void show_no_race();
    // No model file at `file`: how to make one.
    void show_no_model();
    // The jockeys' earlier rides are being read (the first time after a start or an import).
    void show_reading_rides();
    // The model file could not be read, and why.
    void show_unreadable_model(const Error& error);
    // Some stored races' rides could not be read: no chances, and which ones.
    void show_unreadable_rides(const std::vector<Error>& errors);
    // The chances of `result`'s race under `model`.
    void show_chances(const WinChances& chances, const PredictionResult& result,
                      const ModelFile& model);

private:
    void show_message(const QString& text);

    QLabel* m_model_line;
    QLabel* m_warning;
    QTableView* m_table;
    TextTableModel* m_rows;
};

// Whether a race of `race_date` (YYYYMMDD) was among the races `model` was fitted on, so
// that its probabilities are in-sample figures.
bool in_training_range(const ModelFile& model, int race_date);

}  // namespace pelko
