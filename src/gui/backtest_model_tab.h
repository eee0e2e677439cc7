#pragma once
// The backtest window's tab "モデル", filled only by a run with the box モデル評価 checked: the
// five models' out-of-sample figures with their intervals and the paired difference
// combined − market, the calibration chart, the value-threshold sweep chart and the
// coefficients of each model's last fit. Tables save as CSV, charts as PNG or SVG.

#include <QWidget>
#include <optional>

#include "backtest/backtest_report.h"
#include "backtest/model_scores.h"
#include "gui/backtest_insight_tabs.h"

class QLabel;
class QPushButton;
class QTableView;

namespace pelko {

class CalibrationChart;
class EmptyStateStack;
class TextTableModel;
class ValueSweepChart;

class BacktestModelTab : public QWidget {
    Q_OBJECT

public:
    BacktestModelTab(ExportName name, QWidget* parent = nullptr);

    // The evaluation and the report's value sweep; nothing is shown without an evaluation.
    // Both must outlive what is shown.
    void show_models(const ModelEvaluation* evaluation, const BacktestReport* report);
    // Why there is nothing to show; empty shows the figures.
    void set_empty_text(const QString& text);
    void restyle();

    QTableView* models_table() const { return m_models_table; }
    QTableView* coefficients_table() const { return m_coefficients_table; }
    const TextTableModel& models() const { return *m_models; }
    const TextTableModel& coefficients() const { return *m_coefficients; }
    CalibrationChart* calibration_chart() const { return m_calibration; }
    ValueSweepChart* sweep_chart() const { return m_sweep; }
    QLabel* difference_label() const { return m_difference; }
    EmptyStateStack* stack() const { return m_stack; }

public slots:
    void save_models_csv();
    void save_coefficients_csv();
    void save_calibration_image();
    void save_sweep_image();

private:
    QString file_name(const QString& what) const;

    ExportName m_name;
    const ModelEvaluation* m_evaluation = nullptr;
    const BacktestReport* m_report = nullptr;
    EmptyStateStack* m_stack;
    QLabel* m_difference;
    QTableView* m_models_table;
    TextTableModel* m_models;
    CalibrationChart* m_calibration;
    ValueSweepChart* m_sweep;
    QTableView* m_coefficients_table;
    TextTableModel* m_coefficients;
    QPushButton* m_save_models;
    QPushButton* m_save_coefficients;
    QPushButton* m_save_calibration;
    QPushButton* m_save_sweep;
};

}  // namespace pelko
