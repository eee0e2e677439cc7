/*
 * Shows one runner's details in a window of its own, filled from a RunnerDetails value. The
 * constructor builds two one-row record tables and a races table, all read-only and copying their
 * selection on Ctrl+C, and stacks them in one column under labels. show_details can be called
 * again with other details: it sets each table's row count before refilling it. Each race row
 * keeps its race file under Qt::UserRole on its date cell, and activating the row emits
 * race_requested with that file. A red label under the races lists what could not be read, and
 * stays hidden when nothing was missed.
 */
#include "gui/runner_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/desktop_window.h"
#include "gui/selection_copy.h"
#include "wording/japanese_text.h"

namespace pelko {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// Every table starts with no rows and one column for each header. fill_row checks the object name
// set here to find the races table.
QTableWidget* table(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* widget = new QTableWidget(0, int(headers.size()), parent);
    widget->setObjectName(name);
    widget->setHorizontalHeaderLabels(headers);
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    enable_selection_copy(widget);
    return widget;
}

// Each cell gets a new item, which replaces any item already in that place. Only column 1 of the
// table named "races" (the venue) is left-aligned. Every other cell is right-aligned, so the
// numbers line up.
void fill_row(QTableWidget* widget, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(c == 1 && widget->objectName() == QLatin1String("races")
                                   ? Qt::AlignLeft | Qt::AlignVCenter
                                   : Qt::AlignRight | Qt::AlignVCenter);
        widget->setItem(row, c, item);
    }
}

// A one-row table as tall as its row, so that it does not take the races' room.
void fit_height(QTableWidget* widget) {
    // The fixed height is the header, row 0 and the frame on both sides. Callers give the table
    // its one row before calling this, so that rowHeight(0) measures a real row.
    widget->resizeColumnsToContents();
    widget->setFixedHeight(widget->horizontalHeader()->height() + widget->rowHeight(0) +
                           2 * widget->frameWidth());
}

}  // namespace

// Every child is parented to this window, so it is deleted with the window. Qt::Window makes the
// widget a top-level window even when it has a parent.
RunnerWindow::RunnerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_horse(new QLabel(this)),
      m_jockey(new QLabel(this)),
      m_horse_record(
          table(QStringLiteral("horse_record"),
                {QStringLiteral("1着"), QStringLiteral("2着"), QStringLiteral("3着"),
                 QStringLiteral("着外"), QStringLiteral("連帯率"), QStringLiteral("前走指数"),
                 QStringLiteral("2走前"), QStringLiteral("3走前"), QStringLiteral("4走前"),
                 QStringLiteral("5走前")},
                this)),
      m_jockey_record(table(QStringLiteral("jockey_record"),
                            {QStringLiteral("1着"), QStringLiteral("2着"), QStringLiteral("3着"),
                             QStringLiteral("着外"), QStringLiteral("連帯率")},
                            this)),
      m_races(table(QStringLiteral("races"),
                    {QStringLiteral("日付"), QStringLiteral("場"), QStringLiteral("R"),
                     QStringLiteral("馬番"), QStringLiteral("着順"), QStringLiteral("人気"),
                     QStringLiteral("オッズ")},
                    this)),
      m_unread(new QLabel(this)) {
    setObjectName(QStringLiteral("runner"));
    setWindowTitle(QStringLiteral("馬情報"));
    m_horse->setObjectName(QStringLiteral("horse"));
    m_jockey->setObjectName(QStringLiteral("jockey"));
    // Whole rows are selected in the races, so a click or a copy always takes a full race.
    m_races->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_races->setToolTip(QStringLiteral("ダブルクリック（またはEnter）でそのレースを開きます．"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_horse);
    layout->addWidget(m_horse_record);
    layout->addWidget(m_jockey);
    layout->addWidget(m_jockey_record);
    layout->addWidget(new QLabel(QStringLiteral("出走レース"), this));
    // Stretch factor 1 gives the races all the spare height, while the record tables keep the
    // fixed height that fit_height sets.
    layout->addWidget(m_races, 1);
    m_unread->setObjectName(QStringLiteral("unread"));
    m_unread->setWordWrap(true);
    m_unread->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_unread->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The label stays hidden until show_details finds something unread.
    m_unread->hide();
    layout->addWidget(m_unread);
    resize(560, 520);
    close_with_keys(this);

    // Activation: a double-click, or Enter on the current race.
    connect(m_races, &QTableWidget::cellActivated, this, [this](int row, int) {
        // The race file is read back from the date cell (column 0), where show_details stores it.
        // A row without that item emits nothing.
        const QTableWidgetItem* date = m_races->item(row, 0);
        if (date) emit race_requested(date->data(Qt::UserRole).toString());
    });
}

void RunnerWindow::show_details(const RunnerDetails& details) {
    m_horse->setText(
        QStringLiteral("馬番 %1　%2").arg(text(details.horse_no), text(details.horse_name)));
    // The row count is set to one before filling, because fit_height measures row 0.
    m_horse_record->setRowCount(1);
    QStringList horse{text(details.wins), text(details.seconds), text(details.thirds),
                      text(details.unplaced), text(details.top_two_rate)};
    // The indexes fill the columns after 連帯率, in the order of details.indexes.
    for (const std::string& index : details.indexes) horse << text(index);
    fill_row(m_horse_record, 0, horse);
    fit_height(m_horse_record);

    m_jockey->setText(QStringLiteral("騎手　%1").arg(text(details.jockey_name)));
    m_jockey_record->setRowCount(1);
    fill_row(m_jockey_record, 0,
             {text(details.jockey_wins), text(details.jockey_seconds), text(details.jockey_thirds),
              text(details.jockey_unplaced), text(details.jockey_top_two_rate)});
    fit_height(m_jockey_record);

    // The races table gets exactly one row for each race in details.races.
    m_races->setRowCount(int(details.races.size()));
    for (int r = 0; r < int(details.races.size()); ++r) {
        const RunnerRaceLine& race = details.races[std::size_t(r)];
        fill_row(m_races, r,
                 {text(race.date), text(race.venue), text(race.race_no), text(race.horse_no),
                  text(race.finishing_position), text(race.popularity), text(race.odds)});
        // This is set after fill_row, so the date item already exists. The activation handler in
        // the constructor reads this value.
        m_races->item(r, 0)->setData(Qt::UserRole, text(race.race_file));
    }
    m_races->resizeColumnsToContents();

    // When nothing is unread, the label is hidden and its text cleared, so no message from an
    // earlier call is left in it.
    if (details.unread.empty()) {
        m_unread->hide();
        m_unread->clear();
        return;
    }
    QStringList lines;
    for (const Error& error : details.unread) lines << QString::fromStdString(japanese_text(error));
    // For example, four errors give more = 3, so the label shows the first message followed by "ほか
    // 3 件". One error gives more = 0, and no count line is added.
    const qsizetype more = lines.size() - 1;
    m_unread->setText(
        QStringLiteral("読み込めなかったものがあるため，出走レースが欠けていることがあります．\n") +
        lines.front() + (more > 0 ? QStringLiteral("\nほか %1 件").arg(more) : QString()));
    // The tooltip holds every message, one per line, while the label itself shows only the first.
    m_unread->setToolTip(lines.join(QLatin1Char('\n')));
    m_unread->show();
}

}  // namespace pelko
