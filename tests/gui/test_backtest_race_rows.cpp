// What the backtest window holds of a run's races: the race list makes each cell from the
// report's race when asked, with the texts, sort values and alignment of a table of texts; a
// long cumulative line is drawn through the points that show at the chart's width; the rows
// of a run go when the next run starts and when the window closes.

#include <QAbstractItemModelTester>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <algorithm>

#include "gui/backtest_charts.h"
#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_race_table_model.h"
#include "gui/backtest_window.h"
#include "gui/line_thinning.h"
#include "gui/text_table_model.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Builds an outcome with a fixed file name and default bet tallies; callers fill in tallies as
// needed.
RaceOutcome race(int date, const char* venue, const char* code, int number, const char* name,
                 int field, RacePick pick) {
    RaceOutcome outcome;
    outcome.race_file = "x.dat";
    outcome.race_date = date;
    outcome.venue = venue;
    outcome.venue_code = code;
    outcome.race_number = number;
    outcome.race_name = name;
    outcome.field_size = field;
    outcome.pick = std::move(pick);
    return outcome;
}

// A report of `count` races of random bets, with a sweep of each race as the core gives it.
BacktestReport long_report(int count) {
    BacktestReport report;
    // A fixed seed gives the same report on every run. Each kind bets 3 times for 300, and about
    // one race in twenty pays 100 times 1 to 59. Baselines stake 100 and return 0 or 180.
    QRandomGenerator random(20000105);
    for (int r = 0; r < count; ++r) {
        RaceOutcome outcome = race(20000105, "中山", "06", 1 + r % 12, "", 16, {3, 2, "4.5"});
        for (BetTally& t : outcome.kinds) {
            t = {3, 0, 300, random.bounded(20) == 0 ? 100LL * random.bounded(1, 60) : 0};
        }
        for (BetTally& t : outcome.baselines) t = {1, 0, 100, random.bounded(2) * 180LL};
        // Each race carries a full sweep of kSweepMaxPoints entries, which the window later drops
        // from its own copy of the races.
        outcome.sweep_quinella.assign(kSweepMaxPoints, {1, 0, 100, 0});
        outcome.sweep_wide.assign(kSweepMaxPoints, {1, 0, 100, 0});
        report.outcomes.push_back(outcome);
    }
    report.races = count;
    // The report's sweep has one entry for each point count, from 1 to kSweepMaxPoints.
    for (int n = 1; n <= kSweepMaxPoints; ++n) report.sweep.push_back({n, {}, {}});
    return report;
}

QStringList row_texts(const QAbstractItemModel& model, int row) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(row, c).data().toString();
    return texts;
}

QList<QPointF> line_points(const QChart* chart, int series) {
    // The static cast relies on every series of the cumulative chart being a line series.
    return static_cast<const QLineSeries*>(chart->series().at(series))->points();
}

}  // namespace

class BacktestRaceRowsTest : public QObject {
    Q_OBJECT

private slots:
    // No archives are imported; windows here get their reports from the run functions the tests
    // pass in.
    void initTestCase() {
        test::use_home(m_home.path());
        test::prepare_test_application();
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_app->reload_settings();
    }

    void the_race_list_makes_each_cell_from_the_race() {
        // A full race, a race with a pick but no popularity or odds, and a race with no pick at
        // all.
        std::vector<RaceOutcome> races{
            race(20000108, "中山", "06", 11, "ジャニュアリーステークス", 16, {12, 3, "1820.2"}),
            race(20001231, "京都", "08", 1, "３歳未勝利", 9, {4, 0, ""}),
            race(20010105, "小倉", "10", 12, "", 7, {}),
        };
        races[0].kinds[int(BetKind::win)] = {1, 1, 100, 182020};
        races[0].kinds[int(BetKind::quinella)] = {18, 2, 1800, 12340};
        races[0].baselines[0] = {1, 1, 100, 9999};  // no column of its own
        races[1].kinds[int(BetKind::bracket)] = {5, 0, 500, 0};

        BacktestRaceTableModel model;
        // The tester checks the model's consistency on every change made during this test and
        // reports failures through QtTest.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With no races, the model has no columns either; columns appear with races and go again
        // when they are removed.
        QCOMPARE(model.columnCount(), 0);
        model.set_races(&races);
        QCOMPARE(model.rowCount(), 3);
        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c) {
            headers << model.headerData(c, Qt::Horizontal).toString();
        }
        // 23 columns: eight for the race, then purchases, hits and payouts for each of five kinds.
        QCOMPARE(headers,
                 (QStringList{"日付",      "競馬場",    "Ｒ",          "レース名",    "頭数",
                              "予想馬",    "人気",      "オッズ",      "単勝 購入",   "単勝 的中",
                              "単勝 払戻", "複勝 購入", "複勝 的中",   "複勝 払戻",   "馬連 購入",
                              "馬連 的中", "馬連 払戻", "ワイド 購入", "ワイド 的中", "ワイド 払戻",
                              "枠連 購入", "枠連 的中", "枠連 払戻"}));
        // The win payout 182020 shows grouped as "182,020". Baselines have no column, so 9999
        // appears nowhere in the row.
        QCOMPARE(row_texts(model, 0),
                 (QStringList{"2000/01/08", "中山", "11",      "ジャニュアリーステークス",
                              "16",         "12",   "3",       "1820.2",
                              "1",          "1",    "182,020", "0",
                              "0",          "0",    "18",      "2",
                              "12,340",     "0",    "0",       "0",
                              "0",          "0",    "0"}));
        // A popularity of 0 shows "-". An empty odds text shows an empty cell.
        QCOMPARE(row_texts(model, 1),
                 (QStringList{"2000/12/31", "京都", "1", "３歳未勝利", "9", "4", "-", "",
                              "0",          "0",    "0", "0",          "0", "0", "0", "0",
                              "0",          "0",    "0", "0",          "5", "0", "0"}));
        // With no pick at all, the horse, popularity and odds all show "-".
        QCOMPARE(row_texts(model, 2).mid(0, 8),
                 (QStringList{"2001/01/05", "小倉", "12", "", "7", "-", "-", "-"}));

        // What each sorts by: the report's order, the venue's code, the numbers; a missing
        // pick first, a missing popularity last; the race name by its text.
        const auto sort = [&model](int row, int column) {
            return model.index(row, column).data(TextTableModel::kSortRole);
        };
        // Date sorts by the race's position in the report (2). Venue sorts by its code ("08" gives
        // 8). Payout and odds sort as numbers. A missing pick or odds gives -1, so it comes first
        // when ascending. A missing popularity gives 99, so it comes last.
        QCOMPARE(sort(2, 0), QVariant(2.0));
        QCOMPARE(sort(1, 1), QVariant(8.0));
        QCOMPARE(sort(0, 10), QVariant(182020.0));
        QCOMPARE(sort(0, 7), QVariant(1820.2));
        QCOMPARE(sort(2, 5), QVariant(-1.0));
        QCOMPARE(sort(1, 6), QVariant(99.0));
        QCOMPARE(sort(2, 7), QVariant(-1.0));
        QCOMPARE(sort(0, 3), QVariant(QStringLiteral("ジャニュアリーステークス")));
        const auto aligned = [&model](int column) {
            return model.index(0, column).data(Qt::TextAlignmentRole).toInt();
        };
        // The race name is left-aligned; every other checked column is right-aligned.
        QCOMPARE(aligned(3), int(Qt::AlignLeft | Qt::AlignVCenter));
        for (int column : {0, 1, 2, 4, 7, 22}) {
            QCOMPARE(aligned(column), int(Qt::AlignRight | Qt::AlignVCenter));
        }

        // Clearing the races removes both the rows and the columns.
        model.set_races(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }

    // Each case is thinned over the x range 1 to 6.
    void thinning_keeps_what_each_column_covers_data() {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QPointF>>("kept");
        const QList<QPointF> dip{{1, 5}, {2, 9}, {3, 1}, {4, 4}, {5, 7}, {6, 2}};
        // Four points or fewer, zero columns, or one column per point all leave the line
        // unchanged.
        QTest::newRow("at most four points") << dip.mid(0, 4) << 1 << dip.mid(0, 4);
        QTest::newRow("no columns") << dip << 0 << dip;
        QTest::newRow("a point per column") << dip << 6 << dip;
        // One column: first, highest, lowest, last, in their order.
        QTest::newRow("highest before lowest")
            << dip << 1 << QList<QPointF>{{1, 5}, {2, 9}, {3, 1}, {6, 2}};
        QTest::newRow("lowest before highest")
            << QList<QPointF>{{1, 5}, {2, 1}, {3, 4}, {4, 9}, {5, 6}} << 1
            << QList<QPointF>{{1, 5}, {2, 1}, {4, 9}, {5, 6}};
        // The first point is also the highest, so only three are kept: (1,9), the lowest (2,1) and
        // the last (5,6).
        QTest::newRow("first is the highest")
            << QList<QPointF>{{1, 9}, {2, 1}, {3, 4}, {4, 5}, {5, 6}} << 1
            << QList<QPointF>{{1, 9}, {2, 1}, {5, 6}};
        // Two columns of three points each: [1, 3.5) and [3.5, 6].
        QTest::newRow("each column apart") << dip << 2 << dip;
    }

    void thinning_keeps_what_each_column_covers() {
        QFETCH(QList<QPointF>, points);
        QFETCH(int, columns);
        QFETCH(QList<QPointF>, kept);
        // Arguments are the points, the x range from 1 to 6, and the number of columns.
        QCOMPARE(thin_line(points, 1, 6, columns), kept);
    }

    // A random walk of many points per column: each column keeps its first and last point
    // and its extremes, and no more than four points.
    void thinning_a_long_line() {
        QList<QPointF> walk;
        QRandomGenerator random(7);
        double y = 0;
        for (int x = 1; x <= 20000; ++x) {
            // Each step moves y by -100 to 99.
            y += random.bounded(200) - 100;
            walk.append(QPointF(x, y));
        }
        const int columns = 700;
        const QList<QPointF> thin = thin_line(walk, 1, 20000, columns);
        // Each column has about 28 points, so it keeps at least a distinct first and last point
        // and at most four.
        QVERIFY(thin.size() <= 4 * columns);
        QVERIFY(thin.size() > 2 * columns);
        const auto column = [](double x) {
            // Maps x from 1 to 20000 onto columns 0 to 699. x = 20000 gives 700, which is clamped
            // to 699.
            return std::min(columns - 1, int((x - 1) * columns / 19999));
        };
        for (int c = 0; c < columns; ++c) {
            QList<QPointF> all, kept;
            for (const QPointF& p : walk)
                if (column(p.x()) == c) all.append(p);
            for (const QPointF& p : thin)
                if (column(p.x()) == c) kept.append(p);
            const auto by_y = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
            QCOMPARE(kept.constFirst(), all.constFirst());
            QCOMPARE(kept.constLast(), all.constLast());
            QCOMPARE(std::min_element(kept.begin(), kept.end(), by_y)->y(),
                     std::min_element(all.begin(), all.end(), by_y)->y());
            QCOMPARE(std::max_element(kept.begin(), kept.end(), by_y)->y(),
                     std::max_element(all.begin(), all.end(), by_y)->y());
        }
    }

    void a_long_cumulative_line_is_drawn_at_the_charts_width() {
        // The window's run function returns this prepared report, so no real backtest runs.
        const BacktestReport report = long_report(20000);
        BacktestWindow window(*m_app, [&report](const Host&, const BacktestOptions&,
                                                BacktestControl*) { return report; });
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        run(window);
        QChart* chart = window.charts()->cumulative_chart();
        // Nine series; series 0 is the line tallied from kinds[0].
        QCOMPARE(chart->series().size(), 9);
        QChartView* view = window.charts()->current_view();
        // Reads the view's width each time, because the resize below changes it.
        const auto columns = [view] { return view->width(); };
        const QList<QPointF> win = line_points(chart, 0);
        QVERIFY(win.size() < 20000);
        QVERIFY(win.size() <= 4 * columns());
        // The sum of returned minus staked for kinds[0]. The line's last point must reach it at x
        // = 20000, so thinning keeps the final value.
        long long balance = 0;
        for (const RaceOutcome& race : report.outcomes) {
            balance += race.kinds[0].returned - race.kinds[0].staked;
        }
        QCOMPARE(win.constLast(), QPointF(20000, double(balance)));
        QCOMPARE(win.constFirst().x(), 1.0);

        // Wider, it is drawn through more of its points.
        const qsizetype narrow = win.size();
        window.resize(1600, 700);
        // QTRY waits because the line is redrawn only after the resize events arrive. Wider, it
        // keeps more points, still at most four per pixel column.
        QTRY_VERIFY(line_points(chart, 0).size() > narrow);
        QTRY_VERIFY(line_points(chart, 0).size() <= 4 * columns());
    }

    void the_rows_of_a_run_go_when_the_next_starts_and_when_the_window_closes() {
        // Counts calls of the run function, proving the second click really ran again.
        int runs = 0;
        auto window = std::make_unique<BacktestWindow>(
            *m_app, [&runs](const Host&, const BacktestOptions&, BacktestControl*) {
                ++runs;
                return long_report(50);
            });
        window->show();
        QTableView* races = window->races_tab()->table();
        QChart* chart = window->charts()->cumulative_chart();
        run(*window);
        QCOMPARE(races->model()->rowCount(), 50);
        QCOMPARE(chart->series().size(), 9);
        // The races keep no sweep of their own; the report's sweep stays.
        const BacktestReport& shown = *window->view_model().report();
        // The shown report's races have empty sweeps, while the report keeps its own sweep of
        // kSweepMaxPoints entries.
        QVERIFY(shown.outcomes[0].sweep_quinella.empty() && shown.outcomes[49].sweep_wide.empty());
        QCOMPARE(shown.sweep.size(), std::size_t(kSweepMaxPoints));

        // As the second run starts, nothing of the first is held.
        bool held_at_start = true;
        // When running turns true, records whether any report, race row or chart series is still
        // held. It starts true, so a missing signal fails the check.
        connect(window.get(), &BacktestWindow::run_state_changed, this, [&](bool running) {
            if (!running) return;
            held_at_start = window->view_model().report().has_value() ||
                            races->model()->rowCount() > 0 || !chart->series().isEmpty();
        });
        run(*window);
        QCOMPARE(runs, 2);
        QVERIFY(!held_at_start);
        QCOMPARE(races->model()->rowCount(), 50);

        // Closing must succeed and leave no report, no rows and no series.
        QVERIFY(window->close());
        QVERIFY(!window->view_model().report());
        QCOMPARE(races->model()->rowCount(), 0);
        QVERIFY(chart->series().isEmpty());
    }

private:
    static void run(BacktestWindow& window) {
        // The spy is made before the click so the end of the run is caught. QTRY then waits until
        // running() also reads false.
        QSignalSpy ended(&window, &BacktestWindow::run_state_changed);
        window.run_button()->click();
        QVERIFY(window.running());
        QVERIFY(ended.wait(60000));
        QTRY_VERIFY(!window.running());
    }

    QTemporaryDir m_home;
    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
};

PELKO_WINDOW_TEST(BacktestRaceRowsTest)
#include "test_backtest_race_rows.moc"
