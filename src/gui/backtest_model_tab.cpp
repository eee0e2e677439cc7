/*
 * Fills the backtest window's モデル tab from a model evaluation and, for the threshold sweep, from
 * the backtest report. show_models is the single entry point: it rebuilds both text tables, both
 * charts and the difference line, and enables each save button only when its data exists. The
 * constructor calls it with nullptr so the tables start with headers and the buttons disabled. The
 * save slots reuse the stored pointers, so the evaluation and report must outlive what is shown.
 * Everything sits on one content widget wrapped in an EmptyStateStack, switched through
 * set_empty_text.
 */
#include "gui/backtest_model_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "backtest/model_evaluation_csv.h"
#include "gui/chart_style.h"
#include "gui/csv_file_export.h"
#include "gui/empty_state_stack.h"
#include "gui/model_charts.h"
#include "gui/selection_copy.h"
#include "gui/text_table_model.h"

namespace pelko {

namespace {

// NaN marks a figure that could not be computed; it shows as a dash.
QString figure_text(double value, int decimals) {
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', decimals);
}

TableCell figure(double value, int decimals) {
    // A NaN figure sorts as -1e300, below every real value, so its dashes gather at the top of an
    // ascending sort.
    return number_cell(figure_text(value, decimals), std::isnan(value) ? -1e300 : value);
}

TableCell interval(const Interval& ci, int decimals) {
    // Only the low bound is tested: an interval with a NaN low becomes a single dash.
    if (std::isnan(ci.low)) return text_cell(QStringLiteral("-"));
    return text_cell(QStringLiteral("%1 ～ %2")
                         .arg(figure_text(ci.low, decimals), figure_text(ci.high, decimals)));
}

QString name_of(ModelKind kind) {
    const std::string_view name = model_name(kind);
    // model_name gives a string_view, which need not end in a null, so its data and size are
    // passed together.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Headers alone without an evaluation.
TableContent models_content(const ModelEvaluation* e) {
    TableContent content;
    content.headers = {QStringLiteral("モデル"),          QStringLiteral("レース数"),
                       QStringLiteral("対数尤度/レース"), QStringLiteral("95%区間"),
                       QStringLiteral("擬似R²"),          QStringLiteral("95%区間"),
                       QStringLiteral("Brier"),           QStringLiteral("95%区間")};
    if (!e) return content;
    // One row per entry of kModelKinds, in that order; each row reads the figures stored at the
    // kind's integer value in e->models.
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = e->models[static_cast<int>(kind)];
        content.rows.push_back(
            {text_cell(name_of(kind)), number_cell(QString::number(m.races), m.races),
             figure(m.log_likelihood_per_race, 4), interval(m.log_likelihood_per_race_ci, 4),
             figure(m.pseudo_r2, 4), interval(m.pseudo_r2_ci, 4), figure(m.brier, 4),
             interval(m.brier_ci, 4)});
    }
    return content;
}

TableContent coefficients_content(const ModelEvaluation* e) {
    TableContent content;
    content.headers = {QStringLiteral("モデル"), QStringLiteral("特徴量"), QStringLiteral("係数"),
                       QStringLiteral("標準誤差")};
    if (!e) return content;
    for (ModelKind kind : kModelKinds) {
        // Coefficients are flattened model by model, with the model's name repeated on each row so
        // rows still read correctly after sorting.
        for (const CoefficientRow& row : e->coefficients[static_cast<int>(kind)]) {
            content.rows.push_back(
                {text_cell(name_of(kind)), text_cell(QString::fromStdString(row.name)),
                 figure(row.value, 4),
                 std::isnan(row.standard_error) ? text_cell(QStringLiteral("推定不能"))
                                                : figure(row.standard_error, 4)});
        }
    }
    return content;
}

QTableView* table_view(const QString& name, TextTableModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    show_sortable(view, model);
    enable_selection_copy(view);
    // Row numbers are hidden; the first column already names the model.
    view->verticalHeader()->hide();
    return view;
}

QPushButton* save_button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setEnabled(false);
    return button;
}

}  // namespace

BacktestModelTab::BacktestModelTab(ExportName name, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)) {
    setObjectName(QStringLiteral("model_tab"));
    auto* content = new QWidget(this);
    // The stack wraps `content`, and only the stack goes into the tab's own layout, so every
    // table, chart, label and button below is a child of content.
    m_stack = new EmptyStateStack(content, this);
    m_difference = new QLabel(content);
    m_difference->setObjectName(QStringLiteral("model_difference"));
    m_difference->setWordWrap(true);
    // The difference line is mouse-selectable so its figures can be copied.
    m_difference->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_models = new TextTableModel(this);
    m_models_table = table_view(QStringLiteral("models_table"), m_models, content);
    m_coefficients = new TextTableModel(this);
    m_coefficients_table =
        table_view(QStringLiteral("coefficients_table"), m_coefficients, content);
    m_calibration = new CalibrationChart(content);
    m_calibration->setObjectName(QStringLiteral("calibration_chart"));
    m_sweep = new ValueSweepChart(content);
    m_sweep->setObjectName(QStringLiteral("value_sweep_chart"));
    m_save_models = save_button(QStringLiteral("save_models_table"),
                                QStringLiteral("モデル表をCSVに保存..."), content);
    m_save_coefficients = save_button(QStringLiteral("save_coefficients_table"),
                                      QStringLiteral("係数表をCSVに保存..."), content);
    m_save_calibration = save_button(QStringLiteral("save_calibration_chart"),
                                     QStringLiteral("較正グラフを画像で保存..."), content);
    m_save_sweep = save_button(QStringLiteral("save_value_sweep_chart"),
                               QStringLiteral("閾値グラフを画像で保存..."), content);

    auto* note = new QLabel(
        QStringLiteral("各期間（月）のレースを，その期間より前のレースだけで当てはめたモデルで"
                       "予測した成績です．オッズは結果の確定オッズなので，期待値で買う回収率は"
                       "実際に買える値の上限です．"),
        content);
    note->setWordWrap(true);

    auto* charts = new QSplitter(Qt::Horizontal, content);
    charts->addWidget(m_calibration);
    charts->addWidget(m_sweep);
    auto* tables = new QSplitter(Qt::Horizontal, content);
    tables->addWidget(m_models_table);
    tables->addWidget(m_coefficients_table);
    // The models and coefficients tables share extra width 3:2, and the charts below the tables
    // take the extra height.
    tables->setStretchFactor(0, 3);
    tables->setStretchFactor(1, 2);
    auto* whole = new QSplitter(Qt::Vertical, content);
    whole->addWidget(tables);
    whole->addWidget(charts);
    whole->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button :
         {m_save_models, m_save_coefficients, m_save_calibration, m_save_sweep}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note);
    layout->addWidget(m_difference);
    layout->addWidget(whole, 1);
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_stack);

    connect(m_save_models, &QPushButton::clicked, this, &BacktestModelTab::save_models_csv);
    connect(m_save_coefficients, &QPushButton::clicked, this,
            &BacktestModelTab::save_coefficients_csv);
    connect(m_save_calibration, &QPushButton::clicked, this,
            &BacktestModelTab::save_calibration_image);
    connect(m_save_sweep, &QPushButton::clicked, this, &BacktestModelTab::save_sweep_image);
    // Sets the table headers and disables every save button before any run.
    show_models(nullptr, nullptr);
}

void BacktestModelTab::show_models(const ModelEvaluation* evaluation,
                                   const BacktestReport* report) {
    m_evaluation = evaluation;
    m_report = report;
    // With no evaluation the tables keep only their headers, both charts get empty lists and the
    // difference line is cleared.
    const bool any = evaluation != nullptr;
    m_models->set_content(models_content(evaluation));
    m_coefficients->set_content(coefficients_content(evaluation));
    m_calibration->show_bins(any ? evaluation->calibration_combined : std::vector<CalibrationBin>{},
                             any ? evaluation->calibration_market : std::vector<CalibrationBin>{});
    // The sweep needs both a report and its optional value section, so it can be missing while an
    // evaluation is shown; its save button follows this flag, not `any`.
    const bool sweep = any && report && report->value;
    m_sweep->show_sweep(sweep ? report->value->sweep : std::vector<ValueSweepPoint>{});
    if (any) {
        const Interval& ci = evaluation->combined_minus_market_ci;
        // arg with three strings fills %1 to %3 in one pass with the difference and its interval
        // bounds at 4 decimals; the next two integer args fill %4 with the fitted periods and %5
        // with the skipped ones. A NaN value shows as a dash.
        m_difference->setText(
            QStringLiteral("combined − market（対数尤度/レース）: %1（95%区間 %2 ～ %3）"
                           "　区間が 0 より上なら，分析がオッズに勝率の情報を加えています．"
                           "　期間: 当てはめ %4，500レース未満で除外 %5")
                .arg(figure_text(evaluation->combined_minus_market, 4), figure_text(ci.low, 4),
                     figure_text(ci.high, 4))
                .arg(evaluation->periods_fitted)
                .arg(evaluation->periods_skipped));
    } else {
        m_difference->clear();
    }
    for (QPushButton* button : {m_save_models, m_save_coefficients, m_save_calibration})
        button->setEnabled(any);
    m_save_sweep->setEnabled(sweep);
}

void BacktestModelTab::set_empty_text(const QString& text) { m_stack->set_empty_text(text); }

void BacktestModelTab::restyle() {
    m_calibration->restyle();
    m_sweep->restyle();
}

// Unlike the report tabs, the suffix is added in each save slot, so this returns the callback's
// name unchanged.
QString BacktestModelTab::file_name(const QString& what) const { return m_name(what); }

void BacktestModelTab::save_models_csv() {
    if (!m_evaluation) return;
    const ModelEvaluation* e = m_evaluation;
    // The models CSV holds three sections, figures, difference and calibration, with one blank
    // line between sections.
    save_csv_as(this, file_name(QStringLiteral("モデル")) + QStringLiteral(".csv"),
                [e](std::ostream& out) {
                    write_model_figures_csv(out, *e);
                    out << "\n";
                    write_model_difference_csv(out, *e);
                    out << "\n";
                    write_calibration_csv(out, *e);
                });
}

void BacktestModelTab::save_coefficients_csv() {
    if (!m_evaluation) return;
    const ModelEvaluation* e = m_evaluation;
    save_csv_as(this, file_name(QStringLiteral("モデル係数")) + QStringLiteral(".csv"),
                [e](std::ostream& out) { write_coefficients_csv(out, *e); });
}

void BacktestModelTab::save_calibration_image() {
    if (!m_evaluation) return;
    save_chart_as(this, m_calibration, file_name(QStringLiteral("較正")) + QStringLiteral(".png"));
}

void BacktestModelTab::save_sweep_image() {
    // The sweep image needs the report's value section, the same condition that enables its
    // button.
    if (!m_report || !m_report->value) return;
    save_chart_as(this, m_sweep,
                  file_name(QStringLiteral("期待値閾値別回収率")) + QStringLiteral(".png"));
}

}  // namespace pelko
