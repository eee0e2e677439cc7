// The backtest window's tabs 条件別, 指数の効き目 and レース一覧 over two sample days: what
// they show is the report's, their tables sort and save as the core writes them, the charts
// save as PNG and SVG and follow a dark palette; a double click opens the race in the
// prediction window as the backtest predicted it, and that is not remembered as the user's
// choice; the odds filter says what it does; the default range follows an import.

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "gui/backtest_charts.h"
#include "gui/backtest_drill_down.h"
#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_window.h"
#include "gui/file_frame.h"
#include "gui/interval_bar_chart.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/state_memory.h"
#include "gui/text_table_model.h"
#include "gui_fixture.h"
#include "save_dialog_answer.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Reads through the view's model, which may be a sorting proxy, so the row is the row as
// displayed.
QString cell(const QTableView* table, int row, int column, int role = Qt::DisplayRole) {
    return table->model()->data(table->model()->index(row, column), role).toString();
}

// Every key and value the user's remembered state holds.
QMap<QString, QVariant> remembered() {
    // Opened by organisation and application name. Two snapshots taken around a call show whether
    // that call wrote any remembered state.
    QSettings settings(QStringLiteral("pelko"), QStringLiteral("Pelko"));
    QMap<QString, QVariant> values;
    for (const QString& key : settings.allKeys()) values[key] = settings.value(key);
    return values;
}

}  // namespace

// The two sample days are imported once and shared by all tests. The last test imports a third
// day, which is why it must run last.
class BacktestInsightWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The two sample days are imported before the app state is made from the installation and its
    // settings are reloaded.
    void initTestCase() {
        test::use_home(m_home.path());
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh", "20000109.lzh"});
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_app->reload_settings();
    }

    // Checks the label and tab captions on a window that has not run. Five tabs exist; the four
    // named ones are indices 1 to 4.
    void the_odds_filter_says_what_it_excludes() {
        BacktestWindow window(*m_app);
        QCOMPARE(window.odds_filter_label()->text(),
                 QStringLiteral("倍以上とオッズなしの馬を除外して再分析"));
        QCOMPARE(window.tabs()->count(), 5);
        QCOMPARE(window.tabs()->tabText(1), QStringLiteral("条件別(&J)"));
        QCOMPARE(window.tabs()->tabText(2), QStringLiteral("指数の効き目(&E)"));
        QCOMPARE(window.tabs()->tabText(3), QStringLiteral("レース一覧(&R)"));
        QCOMPARE(window.tabs()->tabText(4), QStringLiteral("モデル(&M)"));
    }

    void the_tabs_show_the_report() {
        BacktestWindow& window = run_window();
        const BacktestReport& report = *window.view_model().report();
        // One breakdown per BreakdownKey and one impact entry per feature.
        QCOMPARE(int(report.breakdowns.size()), kBreakdownKeyCount);
        QCOMPARE(int(report.impact.size()), kImpactFeatureCount);

        // The summary gives the drawdown and the losing run beside the return rate.
        const QAbstractItemModel* summary = window.table()->model();
        // Row 0 of the summary shows the first kind's drawdown and losing run in the same grouped
        // text the report values produce.
        QCOMPARE(summary->data(summary->index(0, int(BacktestColumn::max_drawdown))).toString(),
                 grouped_text(report.kinds[0].max_drawdown));
        QCOMPARE(
            summary->data(summary->index(0, int(BacktestColumn::longest_losing_run))).toString(),
            grouped_text(report.kinds[0].longest_losing_run));

        // It sorts by any column too: the highest return rate first, a rate of no bets last.
        window.table()->sortByColumn(int(BacktestColumn::return_rate), Qt::DescendingOrder);
        // Order is checked on kSortRole values, the values the table sorts by, not on the
        // displayed texts.
        for (int row = 1; row < summary->rowCount(); ++row) {
            const auto value = [summary](int r) {
                return summary->index(r, int(BacktestColumn::return_rate))
                    .data(TextTableModel::kSortRole)
                    .toDouble();
            };
            QVERIFY(value(row - 1) >= value(row));
        }

        // 条件別: the venues, each with its races; the chart shows the chosen kind's rate.
        BacktestConditionTab* condition = window.condition_tab();
        // The key box index is the BreakdownKey value, so the combo order follows the enum.
        condition->key_box()->setCurrentIndex(int(BreakdownKey::venue));
        const Breakdown& venues = report.breakdowns[std::size_t(BreakdownKey::venue)];
        QCOMPARE(venues.key, BreakdownKey::venue);
        // Two venues, 京都 then 中山. Their race counts add up to report.races, so every race falls in
        // exactly one venue group.
        QCOMPARE(condition->table()->model()->rowCount(), 2);
        QCOMPARE(cell(condition->table(), 0, 0), QStringLiteral("京都"));
        QCOMPARE(cell(condition->table(), 1, 0), QStringLiteral("中山"));
        QCOMPARE(cell(condition->table(), 0, 1).toInt() + cell(condition->table(), 1, 1).toInt(),
                 report.races);
        // One bar per venue, with the reference line at 100.0. The bar value is that group's
        // return rate for kinds[0].
        QCOMPARE(condition->chart()->bars().size(), std::size_t(2));
        QCOMPARE(condition->chart()->level(), std::optional<double>(100.0));
        QCOMPARE(condition->chart()->bars()[1].value,
                 venues.groups[1].summary.kinds[0].return_rate);
        condition->kind_box()->setCurrentIndex(1);  // the favourite to win
        // With index 1 chosen, the bar's high end is the upper bound of baselines[0]'s confidence
        // interval for that group.
        QCOMPARE(condition->chart()->bars()[1].high,
                 venues.groups[1].summary.baselines[0].return_rate_ci.high);
        condition->key_box()->setCurrentIndex(int(BreakdownKey::field));
        // After switching to field size, the group labels end with the character 頭.
        QCOMPARE(cell(condition->table(), 0, 0).right(1), QStringLiteral("頭"));

        // 指数の効き目: the ten features, 1.0 marked.
        BacktestImpactTab* impact = window.impact_tab();
        // Ten rows and ten bars. The tenth row is 合計偏差値, its bar equals impact[9].impact_value,
        // and the line is drawn at 1.0.
        QCOMPARE(impact->table()->model()->rowCount(), 10);
        QCOMPARE(cell(impact->table(), 9, 0), QStringLiteral("合計偏差値"));
        QCOMPARE(impact->chart()->bars().size(), std::size_t(10));
        QCOMPARE(impact->chart()->level(), std::optional<double>(1.0));
        QCOMPARE(impact->chart()->bars()[9].value, report.impact[9].impact_value);

        // レース一覧: one row per race, sortable by any column.
        QTableView* races = window.races_tab()->table();
        // One row per outcome, with the race name in column 3.
        QCOMPARE(races->model()->rowCount(), int(report.outcomes.size()));
        QCOMPARE(cell(races, 0, 3), QString::fromStdString(report.outcomes[0].race_name));
        races->sortByColumn(7, Qt::AscendingOrder);  // odds
        for (int row = 1; row < races->model()->rowCount(); ++row) {
            QVERIFY(races->model()->index(row - 1, 7).data(TextTableModel::kSortRole).toDouble() <=
                    races->model()->index(row, 7).data(TextTableModel::kSortRole).toDouble());
        }
        races->sortByColumn(2, Qt::DescendingOrder);  // race number
        // A numeric sort puts 12 first; a text sort would have put "9" above "12".
        QCOMPARE(cell(races, 0, 2), QStringLiteral("12"));
    }

    // Each save button writes a file byte for byte equal to the core's CSV writer output for the
    // same data. Charts save as PNG or SVG according to the chosen name.
    void tables_save_as_the_core_writes_them_and_charts_as_images() {
        BacktestWindow& window = run_window();
        const BacktestReport& report = *window.view_model().report();
        const QString folder = m_dir.path();
        {
            // Each answer is scoped to one block, so it answers only the dialog opened by its own
            // button.
            test::SaveDialogAnswer answer(folder + "/impact.csv");
            window.impact_tab()->save_table_button()->click();
            std::ostringstream expected;
            write_impact_csv(expected, report);
            QCOMPARE(test::file_bytes(folder + "/impact.csv"),
                     QByteArray::fromStdString(expected.str()));
            // The first name the dialog offered ends in .csv.
            QVERIFY(answer.offered().value(0).endsWith(QStringLiteral(".csv")));
        }
        {
            // The key is set to month before saving, so the file must be the month breakdown.
            window.condition_tab()->key_box()->setCurrentIndex(int(BreakdownKey::month));
            test::SaveDialogAnswer answer(folder + "/month.csv");
            window.condition_tab()->save_table_button()->click();
            std::ostringstream expected;
            write_breakdown_csv(expected, report.breakdowns[std::size_t(BreakdownKey::month)]);
            QCOMPARE(test::file_bytes(folder + "/month.csv"),
                     QByteArray::fromStdString(expected.str()));
        }
        {
            test::SaveDialogAnswer answer(folder + "/races.csv");
            window.races_tab()->save_table_button()->click();
            std::ostringstream expected;
            write_race_lines_csv(expected, report);
            QCOMPARE(test::file_bytes(folder + "/races.csv"),
                     QByteArray::fromStdString(expected.str()));
        }
        {
            test::SaveDialogAnswer answer(folder + "/impact.png");
            window.impact_tab()->save_chart_button()->click();
            // A PNG file begins with the byte 0x89 followed by "PNG".
            QVERIFY(test::file_bytes(folder + "/impact.png").startsWith("\x89PNG"));
        }
        {
            test::SaveDialogAnswer answer(folder + "/condition.svg");
            window.condition_tab()->save_chart_button()->click();
            QVERIFY(test::file_bytes(folder + "/condition.svg").contains("<svg"));
        }
        {
            test::SaveDialogAnswer answer(folder + "/cumulative.png");
            // The window's own save button writes the cumulative chart.
            window.save_chart_button()->click();
            QVERIFY(test::file_bytes(folder + "/cumulative.png").startsWith("\x89PNG"));
        }
    }

    // A dark palette before construction gives dark chart themes. Switching back to light
    // afterwards turns every chart light, so the charts keep following palette changes.
    void charts_follow_a_dark_palette() {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        {
            BacktestWindow window(*m_app);
            QCOMPARE(window.impact_tab()->chart()->chart()->theme(), QChart::ChartThemeDark);
            QCOMPARE(window.charts()->cumulative_chart()->theme(), QChart::ChartThemeDark);
            QApplication::setPalette(light);
            // Lets the palette-change events reach the charts before their themes are read.
            QCoreApplication::processEvents();
            QCOMPARE(window.impact_tab()->chart()->chart()->theme(), QChart::ChartThemeLight);
            QCOMPARE(window.condition_tab()->chart()->chart()->theme(), QChart::ChartThemeLight);
            QCOMPARE(window.charts()->sweep_chart()->theme(), QChart::ChartThemeLight);
        }
        // Restores the light palette even if a failed check above returned before the inner
        // restore.
        QApplication::setPalette(light);
    }

    // Through the main window: the race double-clicked in the list is the one the
    // prediction window opens, predicted with the backtest's points and odds filter.
    void a_double_click_opens_the_race_in_the_prediction_window() {
        // Points 5, odds filter on and threshold 30 are set before running. The prediction window
        // must then open the double-clicked race with those same settings.
        MainFm main(*m_app);
        main.resize(1200, 900);
        main.show();
        // Shown and exposed so the clicks below land on a real viewport.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.open_backtest_window();
        BacktestWindow* window = main.backtest();
        QVERIFY(window);
        window->points()->setValue(5);
        window->odds_filter()->setChecked(true);
        window->odds_threshold()->setText(QStringLiteral("30"));
        window->start_run();
        QVERIFY(test::wait_for_run(*window));
        const BacktestReport& report = *window->view_model().report();

        QTableView* races = window->races_tab()->table();
        window->tabs()->setCurrentWidget(window->races_tab());
        // Sorting by the pick's horse number makes the displayed order differ from the report's,
        // so the row has to be mapped back through the proxy.
        races->sortByColumn(5, Qt::DescendingOrder);  // the pick's horse number
        QSignalSpy requested(window, &BacktestWindow::race_requested);
        const QModelIndex second = races->model()->index(1, 3);
        races->scrollTo(second);
        const QPoint at = races->visualRect(second).center();
        QVERIFY(races->viewport()->rect().contains(at));
        // A click selects the row first; the double click must then emit race_requested exactly
        // once.
        QTest::mouseClick(races->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(races->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(requested.size(), 1);
        const auto source =
            static_cast<QSortFilterProxyModel*>(races->model())->mapToSource(second);
        const RaceOutcome& race = report.outcomes[std::size_t(source.row())];
        // The signal's second argument is the race file of the outcome behind the clicked row.
        QCOMPARE(requested[0][1].toString(), QString::fromStdString(race.race_file));

        KensyouWindow* kensyou = main.kensyou();
        QVERIFY(kensyou);
        // The prediction window must be the active MDI subwindow after the request.
        QCOMPARE(main.mdi_area()->activeSubWindow()->widget(), kensyou);
        Kensyou& model = kensyou->model();
        // The model holds the clicked race's file, points "5", the odds check on and threshold
        // "30".
        QCOMPARE(model.Label1, race.race_file);
        QCOMPARE(model.grids.points.Label12, std::string("5"));
        QVERIFY(model.Check1);
        QCOMPARE(model.Text11, std::string("30"));
        // The grids are those that were scored: the pick and the bet list agree.
        int pick = 0;
        // Finds the first runner from 1 up to kMaxRunners whose total rank is 1; its horse number
        // must equal the backtest's pick.
        for (int r = 1; r <= kMaxRunners && pick == 0; ++r) {
            if (model.analysis_tables().pc_total_rank[r] == 1) {
                pick = int(model.working_set().horse_no[r].number());
            }
        }
        QCOMPARE(pick, race.pick.horse);
        int pairs = 0;
        // Counts non-empty first cells in rows 1 to 5 of the quinella grid; the count must equal
        // the backtest's quinella bets for this race.
        for (int r = 1; r <= 5; ++r) pairs += !model.grids.MSFlexGrid22.text(r, 0).empty();
        QCOMPARE(pairs, race.kinds[std::size_t(BetKind::quinella)].bets);
    }

    // Opening a race as backtested changes the window's model but writes no remembered state.
    // Asking for a race that is not in the store returns false.
    void the_race_opened_is_not_remembered_as_the_users_choice() {
        KensyouWindow kensyou(*m_app);
        kensyou.load();
        // The window's state is remembered and a user value set before the snapshot, so any later
        // write changes the map.
        remember_prediction_window(kensyou);
        StateMemory::set_value(QStringLiteral("prediction/race"), QStringLiteral("mine"));
        const auto before = remembered();
        BacktestOptions options;
        options.points = 7;
        QVERIFY(open_race_as_backtested(kensyou, QStringLiteral("2000"),
                                        QStringLiteral("200001090507.dat"), options));
        QCOMPARE(kensyou.model().Label1, std::string("200001090507.dat"));
        // Only points are set in the options, so the odds check stays off.
        QVERIFY(!kensyou.model().Check1);
        QCOMPARE(remembered(), before);
        // A race file that is not among the imported races cannot be opened.
        QVERIFY(!open_race_as_backtested(kensyou, QStringLiteral("2000"),
                                         QStringLiteral("200012310101.dat"), options));
    }

    // Last: it imports another day.
    void the_default_range_follows_the_store_after_an_import() {
        // A window whose from date the user changed keeps its whole range. An untouched window
        // takes the store's new range once the import ends.
        BacktestWindow kept(*m_app);
        BacktestWindow following(*m_app);
        // 9 Jan 2000 is the last imported day before this import.
        QCOMPARE(following.to_date()->date(), QDate(2000, 1, 9));
        kept.from_date()->setDate(QDate(2000, 1, 9));
        for (BacktestWindow* window : {&kept, &following}) window->set_import_running(true);
        m_installation.import_samples({"20000115.lzh"});
        for (BacktestWindow* window : {&kept, &following}) window->set_import_running(false);
        // The untouched window now spans 8 to 15 Jan. The other keeps 9 Jan at both ends, even
        // though only its from date was set by hand.
        QCOMPARE(following.from_date()->date(), QDate(2000, 1, 8));
        QCOMPARE(following.to_date()->date(), QDate(2000, 1, 15));
        QCOMPARE(kept.from_date()->date(), QDate(2000, 1, 9));
        QCOMPARE(kept.to_date()->date(), QDate(2000, 1, 9));
    }

private:
    // A window that has run over the two days with the default controls.
    BacktestWindow& run_window() {
        // Each call replaces m_window, destroying the previous window. The returned reference is
        // valid until the next call.
        m_window = std::make_unique<BacktestWindow>(*m_app);
        m_window->resize(1000, 700);
        m_window->start_run();
        // qFatal is used because QVERIFY expands to a bare return, which cannot compile in a
        // function that returns a reference.
        if (!test::wait_for_run(*m_window) || !m_window->view_model().report()) {
            qFatal("the backtest did not end");
        }
        return *m_window;
    }

    QTemporaryDir m_home;
    // Folder for the files the save tests write.
    QTemporaryDir m_dir;
    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<BacktestWindow> m_window;
};

PELKO_WINDOW_TEST(BacktestInsightWindowTest)
#include "test_backtest_insight_window.moc"
