#pragma once
// The backtest window's tabs beyond the summary: 条件別 (the figures per group of a
// condition, with a chart of the return rate per group), 指数の効き目 (feature impact, with
// a chart of the impact values) and レース一覧 (every race, opened in the prediction window
// by a double click). Each shows the last report; its tables sort by any column and save as
// CSV, its charts as PNG or SVG.

#include <QWidget>
#include <functional>

#include "backtest/backtest_report.h"

class QAbstractItemModel;
class QComboBox;
class QLayout;
class QPushButton;
class QTableView;

namespace pelko {

class BacktestRaceTableModel;
class EmptyStateStack;
class IntervalBarChart;
class TextTableModel;

// The file name offered for an export, from what it holds ("条件別_競馬場" ...); the suffix
// is added by the caller.
using ExportName = std::function<QString(const QString& what)>;

// What the three tabs share: the report shown, a sortable table saved as CSV and, on two
// of them, a chart of bars with intervals saved as an image.
class BacktestReportTab : public QWidget {
    Q_OBJECT

public:
    QTableView* table() const { return m_table; }
    IntervalBarChart* chart() const { return m_chart; }  // nullptr without a chart
    QPushButton* save_table_button() const { return m_save_table; }
    QPushButton* save_chart_button() const { return m_save_chart; }
    void restyle();
    // Why there is nothing to show in place of the chart; empty shows the chart.
    void set_empty_text(const QString& text);
    EmptyStateStack* chart_stack() const { return m_chart_stack; }  // nullptr without a chart

public slots:
    virtual void save_table_csv() = 0;
    virtual void save_chart_image() {}

protected:
    // `name` names the widgets for tests ("impact": impact_tab, impact_table, ...). The table
    // shows `model`, or without one m_model's texts.
    BacktestReportTab(const QString& name, ExportName export_name, const QString& chart_title,
                      QWidget* parent, QAbstractItemModel* model = nullptr);
    // Above the table: `top`; below it the chart, then the save buttons.
    void lay_out(QLayout* top);
    void enable_saves(bool enabled);
    QString csv_name(const QString& what) const;
    QString png_name(const QString& what) const;

    ExportName m_name;
    const BacktestReport* m_report = nullptr;
    TextTableModel* m_model = nullptr;
    QTableView* m_table;
    IntervalBarChart* m_chart = nullptr;
    EmptyStateStack* m_chart_stack = nullptr;
    QPushButton* m_save_table;
    QPushButton* m_save_chart = nullptr;
};

class BacktestConditionTab : public BacktestReportTab {
    Q_OBJECT

public:
    BacktestConditionTab(ExportName name, QWidget* parent = nullptr);

    // Nothing is shown for nullptr; the report must outlive what is shown.
    void show_report(const BacktestReport* report);

    QComboBox* key_box() const { return m_key; }
    QComboBox* kind_box() const { return m_kind; }

    void save_table_csv() override;
    void save_chart_image() override;

private:
    const Breakdown* selected() const;
    void update_view();

    QComboBox* m_key;
    QComboBox* m_kind;
};

class BacktestImpactTab : public BacktestReportTab {
    Q_OBJECT

public:
    BacktestImpactTab(ExportName name, QWidget* parent = nullptr);

    void show_report(const BacktestReport* report);

    void save_table_csv() override;
    void save_chart_image() override;
};

class BacktestRacesTab : public BacktestReportTab {
    Q_OBJECT

public:
    BacktestRacesTab(ExportName name, QWidget* parent = nullptr);

    void show_report(const BacktestReport* report);

    void save_table_csv() override;

signals:
    // A race was double-clicked: its index among the report's outcomes.
    void race_activated(int index);

private:
    BacktestRacesTab(ExportName name, QWidget* parent, BacktestRaceTableModel* races);

    BacktestRaceTableModel* m_races;
};

}  // namespace pelko
