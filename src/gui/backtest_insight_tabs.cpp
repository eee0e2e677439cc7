/*
 * Builds the backtest window's 条件別, 指数の効き目 and レース一覧 tabs on one base. The base owns a sortable
 * table, an optional interval bar chart behind an empty-state stack, and the save buttons. Each
 * derived constructor builds its own top row and then calls lay_out once, because lay_out sets the
 * widget's layout. show_report stores the report pointer and refills the table and chart, and the
 * save slots reuse that pointer, so a report must stay alive while it is shown. Save buttons start
 * disabled and are enabled only when show_report finds something to show.
 */
#include "gui/backtest_insight_tabs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "backtest/backtest_csv.h"
#include "gui/backtest_insight_tables.h"
#include "gui/backtest_race_table_model.h"
#include "gui/chart_style.h"
#include "gui/csv_file_export.h"
#include "gui/empty_state_stack.h"
#include "gui/interval_bar_chart.h"
#include "gui/selection_copy.h"
#include "gui/text_table_model.h"

namespace pelko {

BacktestReportTab::BacktestReportTab(const QString& name, ExportName export_name,
                                     const QString& chart_title, QWidget* parent,
                                     QAbstractItemModel* model)
    : QWidget(parent),
      m_name(std::move(export_name)),
      m_table(new QTableView(this)),
      m_save_table(new QPushButton(QStringLiteral("表をCSVに保存(&S)..."), this)) {
    // Object names come from `name`, so "condition" yields condition_tab, condition_table,
    // save_condition_table and, with a chart, condition_chart and save_condition_chart.
    setObjectName(name + QStringLiteral("_tab"));
    m_table->setObjectName(name + QStringLiteral("_table"));
    // Without a model the tab makes its own TextTableModel in m_model; with one, as the races tab
    // passes, m_model stays nullptr, so only tabs built without a model may use m_model.
    if (!model) model = m_model = new TextTableModel(this);
    // The model is reparented to the tab either way, so Qt deletes it with the tab.
    model->setParent(this);
    show_sortable(m_table, model);
    enable_selection_copy(m_table);
    m_save_table->setObjectName(QStringLiteral("save_") + name + QStringLiteral("_table"));
    connect(m_save_table, &QPushButton::clicked, this, &BacktestReportTab::save_table_csv);
    // An empty title, as the races tab passes, leaves m_chart, m_chart_stack and m_save_chart
    // null; restyle, set_empty_text, enable_saves and lay_out all check for that.
    if (!chart_title.isEmpty()) {
        m_chart = new IntervalBarChart(chart_title, this);
        m_chart->setObjectName(name + QStringLiteral("_chart"));
        m_chart_stack = new EmptyStateStack(m_chart, this);
        m_save_chart = new QPushButton(QStringLiteral("グラフを画像で保存(&G)..."), this);
        m_save_chart->setObjectName(QStringLiteral("save_") + name + QStringLiteral("_chart"));
        connect(m_save_chart, &QPushButton::clicked, this, &BacktestReportTab::save_chart_image);
    }
    enable_saves(false);
}

void BacktestReportTab::lay_out(QLayout* top) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    if (m_chart) {
        auto* splitter = new QSplitter(Qt::Vertical, this);
        splitter->addWidget(m_table);
        splitter->addWidget(m_chart_stack);
        // Stretch 1 on the chart side gives the chart the extra height when the splitter grows.
        splitter->setStretchFactor(1, 1);
        layout->addWidget(splitter, 1);
    } else {
        layout->addWidget(m_table, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save_table);
    if (m_save_chart) buttons->addWidget(m_save_chart);
    layout->addLayout(buttons);
}

void BacktestReportTab::restyle() {
    if (m_chart) m_chart->restyle();
}

void BacktestReportTab::set_empty_text(const QString& text) {
    if (m_chart_stack) m_chart_stack->set_empty_text(text);
}

void BacktestReportTab::enable_saves(bool enabled) {
    m_save_table->setEnabled(enabled);
    if (m_save_chart) m_save_chart->setEnabled(enabled);
}

// The suffix is appended to whatever the export-name callback returns for `what`.
QString BacktestReportTab::csv_name(const QString& what) const { return m_name(what) + ".csv"; }

QString BacktestReportTab::png_name(const QString& what) const { return m_name(what) + ".png"; }

namespace {

// A note above a table, in one line.
QLayout* note_line(const QString& text, QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(text, parent), 1);
    return line;
}

}  // namespace

BacktestConditionTab::BacktestConditionTab(ExportName name, QWidget* parent)
    : BacktestReportTab(QStringLiteral("condition"), std::move(name), QStringLiteral("回収率（%）"),
                        parent),
      m_key(new QComboBox(this)),
      m_kind(new QComboBox(this)) {
    m_key->setObjectName(QStringLiteral("condition_key"));
    m_kind->setObjectName(QStringLiteral("condition_kind"));
    // Each key's numeric value is stored as item data and turned back into a key by selected(), so
    // the box's order need not match the report's breakdowns.
    for (int k = 0; k < kBreakdownKeyCount; ++k) {
        m_key->addItem(breakdown_caption(BreakdownKey(k)), k);
    }
    // The kind box's index is used directly as an index into kind_choices() by update_view.
    for (const KindChoice& kind : kind_choices()) m_kind->addItem(QString::fromUtf8(kind.caption));

    auto* key_label = new QLabel(QStringLiteral("条件(&C)"), this);
    key_label->setBuddy(m_key);
    auto* kind_label = new QLabel(QStringLiteral("券種(&T)"), this);
    kind_label->setBuddy(m_kind);
    auto* choices = new QHBoxLayout;
    choices->addWidget(key_label);
    choices->addWidget(m_key);
    choices->addSpacing(12);
    choices->addWidget(kind_label);
    choices->addWidget(m_kind);
    choices->addStretch(1);
    lay_out(choices);

    // Either box changing rebuilds the table and chart from the stored report; with no report both
    // rebuild empty.
    connect(m_key, &QComboBox::currentIndexChanged, this, [this] { update_view(); });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { update_view(); });
}

void BacktestConditionTab::show_report(const BacktestReport* report) {
    m_report = report;
    update_view();
}

// Returns the report's breakdown whose key equals the key box's item data, or nullptr when no
// report is shown or the report has none for that key, which empties the view and disables saves.
const Breakdown* BacktestConditionTab::selected() const {
    if (!m_report) return nullptr;
    const auto key = BreakdownKey(m_key->currentData().toInt());
    for (const Breakdown& breakdown : m_report->breakdowns) {
        if (breakdown.key == key) return &breakdown;
    }
    return nullptr;
}

void BacktestConditionTab::update_view() {
    const Breakdown* breakdown = selected();
    // max(0, ...) keeps the index -1, which a combo box reports with nothing selected, from
    // indexing kind_choices().
    const KindChoice& kind = kind_choices()[std::size_t(std::max(0, m_kind->currentIndex()))];
    m_model->set_content(breakdown ? condition_table(*breakdown, kind) : TableContent{});
    // The third argument is 100.0 here, on the percent scale of the return rate, and 1.0 in the
    // impact tab, where the chart title places chance at 1.0.
    m_chart->show_bars(QString::fromUtf8(kind.caption),
                       breakdown ? condition_bars(*breakdown, kind) : std::vector<IntervalBar>{},
                       100.0);
    enable_saves(breakdown != nullptr);
}

// The selection is looked up again at save time; the CSV holds the whole breakdown for the current
// key whatever the kind box shows, and its name is built from 条件別_ plus the key box's text.
void BacktestConditionTab::save_table_csv() {
    const Breakdown* breakdown = selected();
    if (!breakdown) return;
    save_csv_as(this, csv_name(QStringLiteral("条件別_") + m_key->currentText()),
                [breakdown](std::ostream& out) { write_breakdown_csv(out, *breakdown); });
}

void BacktestConditionTab::save_chart_image() {
    if (!selected()) return;
    // The image name carries both the key and the kind, since the chart shows only the selected
    // kind's rate.
    save_chart_as(
        this, m_chart,
        png_name(QStringLiteral("条件別_%1_%2").arg(m_key->currentText(), m_kind->currentText())));
}

BacktestImpactTab::BacktestImpactTab(ExportName name, QWidget* parent)
    : BacktestReportTab(QStringLiteral("impact"), std::move(name),
                        QStringLiteral("効き目（1.0 は偶然と同じ）"), parent) {
    lay_out(note_line(QStringLiteral("効き目: 指数1位の馬の1着数 ÷ "
                                     "指数のある馬から偶然に選んだときの1着数の見込み"),
                      this));
}

void BacktestImpactTab::show_report(const BacktestReport* report) {
    m_report = report;
    // A report whose impact list is empty is treated like no report: empty table and chart, and
    // saves disabled.
    const bool any = report && !report->impact.empty();
    m_model->set_content(any ? impact_table(report->impact) : TableContent{});
    m_chart->show_bars(QStringLiteral("効き目"),
                       any ? impact_bars(report->impact) : std::vector<IntervalBar>{}, 1.0);
    enable_saves(any);
}

void BacktestImpactTab::save_table_csv() {
    if (!m_report) return;
    const BacktestReport* report = m_report;
    save_csv_as(this, csv_name(QStringLiteral("指数の効き目")),
                [report](std::ostream& out) { write_impact_csv(out, *report); });
}

void BacktestImpactTab::save_chart_image() {
    if (!m_report) return;
    save_chart_as(this, m_chart, png_name(QStringLiteral("指数の効き目")));
}

BacktestRacesTab::BacktestRacesTab(ExportName name, QWidget* parent)
    : BacktestRacesTab(std::move(name), parent, new BacktestRaceTableModel) {}

BacktestRacesTab::BacktestRacesTab(ExportName name, QWidget* parent, BacktestRaceTableModel* races)
    : BacktestReportTab(QStringLiteral("race"), std::move(name), QString(), parent, races),
      m_races(races) {
    // Replaces the base's name race_tab; the table keeps race_table.
    setObjectName(QStringLiteral("races_tab"));
    lay_out(note_line(
        QStringLiteral(
            "ダブルクリックすると，そのレースを検証と同じ点数とオッズの条件で予想します．"),
        this));
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view's model is taken to be a QSortFilterProxyModel over the race model, so the
        // clicked row is mapped back to its source row; source row i is outcome i of the report.
        const auto* proxy = static_cast<const QSortFilterProxyModel*>(m_table->model());
        const QModelIndex source = proxy->mapToSource(index);
        if (source.isValid()) emit race_activated(source.row());
    });
}

void BacktestRacesTab::show_report(const BacktestReport* report) {
    m_report = report;
    // The model keeps a pointer to the outcomes, so the report must outlive what is shown; nullptr
    // empties the table, headers included.
    m_races->set_races(report ? &report->outcomes : nullptr);
    enable_saves(report != nullptr);
}

void BacktestRacesTab::save_table_csv() {
    if (!m_report) return;
    const BacktestReport* report = m_report;
    save_csv_as(this, csv_name(QStringLiteral("レース一覧")),
                [report](std::ostream& out) { write_race_lines_csv(out, *report); });
}

}  // namespace pelko
