// Ctrl+C in every table of every window: the prediction window's grids, the backtest
// window's four tables and the runner details' three, each with a block, whole rows, a set
// of cells picked one by one, and nothing selected.

#include <QClipboard>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <map>

#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_window.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui/runner_window.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Checks that Ctrl+C copies exactly the selected cells of each table view in the prediction,
// backtest and runner-details windows. picked chooses the cells for a Pick, starting from the
// first selectable row and column. copy_fault selects those cells on a view, presses Ctrl+C and
// compares the clipboard with the text expected_copy builds from the same cells. The first test
// method gathers every view with a report name and collects all mismatches before failing once, so
// one run lists every table and pick that went wrong.
enum class Pick { block, rows, cells, none };

const char* pick_name(Pick pick) {
    switch (pick) {
        case Pick::block:
            return "block";
        case Pick::rows:
            return "rows";
        case Pick::cells:
            return "cells";
        case Pick::none:
            return "none";
    }
    return "";
}

// The cells a pick selects in `view`, in the order they are clicked; the first selectable
// row and column are where a pick starts.
QList<QModelIndex> picked(const QAbstractItemView& view, Pick pick) {
    const QAbstractItemModel* model = view.model();
    int top = 0;
    int left = 0;
    // The top row is the first whose last column is selectable, so leading rows that cannot be
    // selected are skipped; the left column is then searched along that row.
    while (top < model->rowCount() &&
           !(model->flags(model->index(top, model->columnCount() - 1)) & Qt::ItemIsSelectable)) {
        ++top;
    }
    while (left < model->columnCount() &&
           !(model->flags(model->index(top, left)) & Qt::ItemIsSelectable)) {
        ++left;
    }
    // A pick spans at most three rows and three columns, clipped to the model. With 10 rows, 5
    // columns, top 0 and left 1, bottom is 2 and right is 3, so a block is rows 0 to 2 by columns
    // 1 to 3.
    const int bottom = std::min(top + 2, model->rowCount() - 1);
    const int right = std::min(left + 2, model->columnCount() - 1);
    QList<QModelIndex> cells;
    switch (pick) {
        case Pick::block:
            for (int r = top; r <= bottom; ++r) {
                for (int c = left; c <= right; ++c) cells << model->index(r, c);
            }
            break;
        case Pick::rows:
            // The lower row is selected first, so the copy must restore row order. Each row runs
            // from the left column to the last column. If top is the last row, bottom equals top
            // and the row is picked twice, which expected_copy folds into one line.
            for (int r : {bottom, top}) {
                for (int c = left; c < model->columnCount(); ++c) cells << model->index(r, c);
            }
            break;
        // With the numbers above, the cells are (2,3), (0,3) and (2,1), so the expected copy is
        // (0,3) on one line, then (2,1) and (2,3) joined by a tab.
        case Pick::cells:
            // Clicked out of order, with gaps between them.
            cells << model->index(bottom, right) << model->index(top, right)
                  << model->index(bottom, left);
            break;
        case Pick::none:
            break;
    }
    return cells;
}

// What the copy must hold: a line per row in row order, the row's picked cells in column
// order, each without its trailing blanks.
QString expected_copy(const QList<QModelIndex>& cells) {
    // Ordered maps sort rows and columns whatever the click order, and a cell picked twice
    // overwrites itself instead of adding a column.
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : cells) {
        QString text = index.data().toString();
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        rows[index.row()][index.column()] = text;
    }
    QString copy;
    for (const auto& [row, line] : rows) {
        QStringList texts;
        for (const auto& [column, text] : line) texts << text;
        // Every line ends with a newline, the last one included. No cells give an empty string.
        copy += texts.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return copy;
}

// Selects `pick` in `view`, presses Ctrl+C and says where the clipboard differs from what it
// must hold; empty when it holds that.
QString copy_fault(QAbstractItemView& view, const QString& name, Pick pick) {
    const QString untouched = QStringLiteral("(untouched)");
    // A sentinel on the clipboard shows whether Ctrl+C wrote anything: a pick of none must leave
    // it, and any other pick must replace it.
    QGuiApplication::clipboard()->setText(untouched);
    // Picks run one after another on the same view, so the previous selection must go first.
    view.clearSelection();
    const QList<QModelIndex> cells = picked(view, pick);
    for (const QModelIndex& index : cells) {
        // Select adds each cell to those already chosen, building a selection with gaps, in click
        // order.
        view.selectionModel()->select(index, QItemSelectionModel::Select);
    }
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QString expected = pick == Pick::none ? untouched : expected_copy(cells);
    const QString copied = QGuiApplication::clipboard()->text();
    if (copied == expected) return {};
    return QStringLiteral("%1, %2: \"%3\" instead of \"%4\"")
        .arg(name, QString::fromLatin1(pick_name(pick)), copied, expected);
}

}  // namespace

class SelectionCopyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::use_home(m_home.path());
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh"});
    }

    void every_table_copies_its_selection_in_row_and_column_order() {
        // Runner 1's details supply the three runner tables, and the backtest must finish with a
        // report so its four tables have rows.
        AppState app = m_installation.app_state();
        app.reload_settings();
        KensyouWindow kensyou(app);
        kensyou.load();
        kensyou.show();
        QVERIFY(kensyou.open_race(m_installation.race_files().front()));
        kensyou.show_runner_details(1);
        RunnerWindow* runner = kensyou.runner_window();
        QVERIFY(runner);
        BacktestWindow backtest(app);
        backtest.show();
        backtest.start_run();
        QVERIFY(test::wait_for_run(backtest));
        QVERIFY(backtest.view_model().report().has_value());

        QList<std::pair<QAbstractItemView*, QString>> views;
        for (int n = 1; n <= kGridCount; ++n) {
            views.append({kensyou.grid_view(n), kensyou.grid_view(n)->objectName()});
        }
        views.append({backtest.table(), QStringLiteral("全体")});
        views.append({backtest.condition_tab()->table(), QStringLiteral("条件別")});
        views.append({backtest.impact_tab()->table(), QStringLiteral("指数の効き目")});
        views.append({backtest.races_tab()->table(), QStringLiteral("レース一覧")});
        views.append({runner->horse_record(), QStringLiteral("馬情報 馬")});
        views.append({runner->jockey_record(), QStringLiteral("馬情報 騎手")});
        views.append({runner->races(), QStringLiteral("馬情報 出走レース")});

        QStringList faults;
        for (const auto& [view, name] : views) {
            // An empty table is reported rather than skipped, since no pick could select anything
            // in it and it would otherwise pass unseen.
            if (view->model()->rowCount() == 0) {
                faults << name + QStringLiteral(": nothing to select");
                continue;
            }
            for (Pick pick : {Pick::block, Pick::rows, Pick::cells, Pick::none}) {
                if (QString fault = copy_fault(*view, name, pick); !fault.isEmpty())
                    faults << fault;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void names_lose_their_blanks_and_a_sorted_table_copies_its_rows_as_shown() {
        AppState app = m_installation.app_state();
        app.reload_settings();
        KensyouWindow kensyou(app);
        kensyou.load();
        QVERIFY(kensyou.open_race(m_installation.race_files().front()));
        // The horse record's names, blank-padded as stored.
        GridView* horses = kensyou.grid_view(12);
        // The cell is first shown to end with a blank, so the trimmed copy proves blanks were
        // removed rather than never there.
        const QString name = horses->model()->index(1, 1).data().toString();
        QVERIFY2(name.endsWith(QLatin1Char(' ')), qPrintable(name));
        horses->selectionModel()->select(horses->model()->index(1, 1), QItemSelectionModel::Select);
        QTest::keyClick(horses, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), name.trimmed() + QLatin1Char('\n'));

        BacktestWindow backtest(app);
        backtest.start_run();
        QVERIFY(test::wait_for_run(backtest));
        QTableView* races = backtest.races_tab()->table();
        // After the descending sort, indices come from the view's own model, so rows 0 and 1 are
        // the first two as displayed; they are selected lower first and must still copy upper
        // first.
        races->sortByColumn(0, Qt::DescendingOrder);
        const QAbstractItemModel* shown = races->model();
        QVERIFY(shown->rowCount() >= 2);
        races->selectionModel()->select(shown->index(1, 0), QItemSelectionModel::Select);
        races->selectionModel()->select(shown->index(0, 0), QItemSelectionModel::Select);
        QTest::keyClick(races, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 shown->index(0, 0).data().toString() + QLatin1Char('\n') +
                     shown->index(1, 0).data().toString() + QLatin1Char('\n'));
    }

private:
    QTemporaryDir m_home;
    test::Installation m_installation;
};

PELKO_WINDOW_TEST(SelectionCopyTest)
#include "test_selection_copy.moc"
