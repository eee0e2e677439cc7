// The backtest window's view-model and table model on a report made by hand: the options read
// from the controls, the rows and their texts, the chart series, the export file names.

#include <QAbstractItemModelTester>
#include <QtTest>
#include <cmath>

#include "gui/backtest_table_model.h"
#include "gui/backtest_view_model.h"
#include "gui_fixture.h"
#include "support/window_tests.h"
#include "wording/japanese_text.h"

using namespace pelko;

namespace {

// Builds a summary whose rates are percentages of bets and of the stake. Its intervals sit at
// fixed offsets from those rates, so the formatted bounds are known in advance. For summary(3, 54,
// 2, 5400, 12340) the hit rate is 200 / 54 = 3.704 with interval -1.296 to 8.954, and the return
// rate is 228.52 with interval 208.52 to 248.52.
KindSummary summary(int races, int bets, int hits, long long staked, long long returned) {
    KindSummary s;
    s.races = races;
    s.bets = bets;
    s.hits = hits;
    s.staked = staked;
    s.returned = returned;
    // As the core leaves a rate of no bets: undefined.
    s.hit_rate = bets ? 100.0 * hits / bets : std::nan("");
    // Same rule as the hit rate: with nothing staked the return rate is NaN, and so are the
    // interval bounds computed from it below.
    s.return_rate = staked ? 100.0 * double(returned) / double(staked) : std::nan("");
    // The upper offset is larger than the lower one, so the bounds do not mirror each other; the
    // quinella row's "-1.3–9.0%" comes from 3.704 - 5 and 3.704 + 5.25.
    s.hit_rate_ci = {s.hit_rate - 5, s.hit_rate + 5.25};
    s.return_rate_ci = {s.return_rate - 20, s.return_rate + 20};
    return s;
}

// Every bet stakes 100, so tally(1, 1, 450) is one bet, one hit, 100 staked and 450 returned: a
// gain of 350 in that race.
BetTally tally(int bets, int hits, long long returned) {
    return {bets, hits, 100LL * bets, returned};
}

// Three races; the baselines bet on the favourites, bracket quinella never.
BacktestReport sample_report() {
    BacktestReport report;
    report.races = 3;
    // The skipped count is what summary_line reports as races without a result, "結果のないレース 1".
    report.skipped = 1;
    report.kinds[int(BetKind::win)] = summary(3, 3, 1, 300, 450);
    report.kinds[int(BetKind::place)] = summary(3, 9, 4, 900, 720);
    report.kinds[int(BetKind::quinella)] = summary(3, 54, 2, 5400, 12340);
    // Only quinella carries a drawdown and a losing run; they become the last two cells of its
    // row, "3,600" and "2".
    report.kinds[int(BetKind::quinella)].max_drawdown = 3600;
    report.kinds[int(BetKind::quinella)].longest_losing_run = 2;
    report.kinds[int(BetKind::wide)] = summary(3, 54, 9, 5400, 4100);
    // Bracket quinella has no bets at all, so both its rates and its intervals are NaN and each
    // rate column of its row shows "-".
    report.kinds[int(BetKind::bracket)] = summary(0, 0, 0, 0, 0);
    report.baselines[int(BaselineKind::fav_win)] = summary(3, 3, 2, 300, 380);
    report.baselines[int(BaselineKind::fav_place)] = summary(3, 3, 3, 300, 330);
    report.baselines[int(BaselineKind::fav_quinella)] = summary(3, 3, 1, 300, 560);
    report.baselines[int(BaselineKind::fav_wide)] = summary(3, 3, 2, 300, 420);
    // The win tallies give a running balance of +350, then 350 - 100 = 250, then 150. The
    // favourite's win gives +90, then 90 - 100 = -10, then -10 + 90 = 80. Kinds and baselines not
    // set here keep default tallies, so their cumulative lines stay at 0.
    const BetTally wins[] = {tally(1, 1, 450), tally(1, 0, 0), tally(1, 0, 0)};
    const BetTally fav_wins[] = {tally(1, 1, 190), tally(1, 0, 0), tally(1, 1, 190)};
    for (int r = 0; r < 3; ++r) {
        RaceOutcome race;
        // The file names run from 200001050510.dat to 200001050512.dat, all on one date.
        race.race_file = "2000010505" + std::to_string(10 + r) + ".dat";
        race.race_date = 20000105;
        race.kinds[int(BetKind::win)] = wins[r];
        race.baselines[int(BaselineKind::fav_win)] = fav_wins[r];
        report.outcomes.push_back(race);
    }
    // Quinella's return stays at 1000 while its stake grows by 300 per N, so its return rate is
    // 100 × 1000 / (300 × N). At N = 4 that is 1000 / 1200, about 83.3%. Wide returns 150 per 300
    // staked, a flat 50%, from N = 2 on.
    for (int n = 1; n <= kSweepMaxPoints; ++n) {
        SweepPoint point;
        point.points = n;
        // No wide bet at N = 1 in this report.
        point.quinella = summary(3, 3 * n, 1, 300LL * n, 1000);
        // With no bets at N = 1 the wide point has no rate, and sweep_series leaves it out: 17
        // wide points against 18 for quinella.
        point.wide = n == 1 ? summary(0, 0, 0, 0, 0) : summary(3, 3 * n, n, 300LL * n, 150LL * n);
        report.sweep.push_back(point);
    }
    return report;
}

// This range shows up in the export names as "20000105-20000130".
BacktestOptions range_options() {
    BacktestOptions options;
    options.from_date = 20000105;
    options.to_date = 20000130;
    return options;
}

}  // namespace

class BacktestViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    // Each row sets the controls and gives the error text options() must report, empty when the
    // options are valid. With the filter off the threshold is not checked, so "abc" passes in the
    // first row. With the filter on, the threshold is passed on as typed, leading space included.
    void options_from_the_controls_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("odds_filter");  // "-" when the options have none
        const QDate jan5(2000, 1, 5);
        const QDate jan30(2000, 1, 30);
        QTest::newRow("plain") << jan5 << jan30 << 18 << false << "abc"
                               << ""
                               << "-";
        QTest::newRow("one day") << jan5 << jan5 << 1 << false << "20"
                                 << ""
                                 << "-";
        QTest::newRow("filter") << jan5 << jan30 << 5 << true << " 15.5"
                                << ""
                                << " 15.5";
        QTest::newRow("threshold not a number") << jan5 << jan30 << 18 << true << "abc"
                                                << "オッズには数値を入力してください．"
                                                << "";
        QTest::newRow("empty threshold") << jan5 << jan30 << 18 << true << ""
                                         << "オッズには数値を入力してください．"
                                         << "";
        QTest::newRow("range backwards") << jan30 << jan5 << 18 << false << "20"
                                         << "期間の終わりを始まりより後にしてください．"
                                         << "";
        // Zero points falls outside the 1 to 18 range that the error text names.
        QTest::newRow("no points") << jan5 << jan30 << 0 << false << "20"
                                   << "点数は1から18までにしてください．"
                                   << "";
    }

    void options_from_the_controls() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, points);
        QFETCH(bool, filter);
        QFETCH(QString, threshold);
        QFETCH(QString, error);
        QFETCH(QString, odds_filter);
        BacktestViewModel model;
        model.from_date = from;
        model.to_date = to;
        model.points = points;
        model.odds_filter = filter;
        model.odds_threshold = threshold;
        QString said;
        // When the controls are invalid, options() writes its error text to said and returns no
        // options; the check below ties the two together.
        const std::optional<BacktestOptions> options = model.options(&said);
        QCOMPARE(said, error);
        QCOMPARE(options.has_value(), error.isEmpty());
        if (!options) return;
        // Dates become yyyymmdd integers: 2000-01-30 gives 2000 × 10000 + 1 × 100 + 30 = 20000130.
        QCOMPARE(*options->from_date, from.year() * 10000 + from.month() * 100 + from.day());
        QCOMPARE(*options->to_date, to.year() * 10000 + to.month() * 100 + to.day());
        QCOMPARE(options->points, points);
        // In every valid row the options ask for the sweep, every breakdown key and the impact
        // figures, whatever the controls hold.
        QVERIFY(options->sweep);
        QCOMPARE(int(options->breakdowns.size()), kBreakdownKeyCount);
        QVERIFY(options->impact);
        // A missing odds filter is compared as "-", the marker used in the data rows.
        QCOMPARE(options->odds_filter ? QString::fromStdString(*options->odds_filter)
                                      : QStringLiteral("-"),
                 odds_filter);
    }

    void rows_put_each_baseline_beside_its_kind_and_format_the_figures() {
        BacktestViewModel model;
        // Before any report is set there are no rows.
        QVERIFY(model.rows().empty());
        model.set_report(sample_report(), range_options());
        const std::vector<BacktestRow> rows = model.rows();
        QStringList captions;
        for (const BacktestRow& row : rows) captions << row.caption;
        // Each kind is followed by its favourite baseline. Bracket quinella has none, which makes
        // nine rows in all.
        QCOMPARE(captions,
                 QStringList({"単勝", "1番人気の単勝", "複勝", "1番人気の複勝", "馬連",
                              "1・2番人気の馬連", "ワイド", "1・2番人気のワイド", "枠連"}));
        QCOMPARE(rows[1].baseline, true);
        QCOMPARE(rows[4].summary.returned, 12340);

        // Collects the text of every column, in column order, through the static cell_text.
        const auto texts = [](const BacktestRow& row) {
            QStringList cells;
            for (int c = 0; c < int(BacktestColumn::count); ++c) {
                cells << BacktestViewModel::cell_text(row, BacktestColumn(c));
            }
            return cells;
        };
        // Quinella reads: hit rate 2 / 54 = 3.7%, the interval from the offsets in summary(),
        // stake and return with thousands separators, and return rate 12340 / 5400 = 228.5%,
        // followed by the drawdown and the longest losing run.
        QCOMPARE(texts(rows[4]), QStringList({"馬連", "3", "54", "2", "3.7%", "-1.3–9.0%", "5,400",
                                              "12,340", "228.5%", "208.5–248.5%", "3,600", "2"}));
        // Nothing bet: counts of zero, and no rate at all rather than a made-up one.
        QCOMPARE(texts(rows[8]),
                 QStringList({"枠連", "0", "0", "0", "-", "-", "0", "0", "-", "-", "0", "0"}));
    }

    void table_model_shows_the_rows() {
        BacktestTableModel table;
        // The tester checks the model's consistency through the set_rows call below and fails the
        // test on any breach.
        QAbstractItemModelTester tester(&table,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        BacktestViewModel model;
        model.set_report(sample_report(), range_options());
        table.set_rows(model.rows());
        QCOMPARE(table.rowCount(), 9);
        QCOMPARE(table.columnCount(), int(BacktestColumn::count));
        QCOMPARE(table.headerData(int(BacktestColumn::return_rate_ci), Qt::Horizontal).toString(),
                 QStringLiteral("回収率 95%区間"));
        // Row 2 is place: 9 bets at 100 each.
        QCOMPARE(table.data(table.index(2, int(BacktestColumn::staked))).toString(),
                 QStringLiteral("900"));
        // Row 0 is win: 450 returned on 300 staked gives 150.0%.
        QCOMPARE(table.data(table.index(0, int(BacktestColumn::return_rate))).toString(),
                 QStringLiteral("150.0%"));
        // Kind rows leave the foreground to the view, while baseline rows set one.
        QVERIFY(!table.data(table.index(0, 0), Qt::ForegroundRole).isValid());
        QVERIFY(table.data(table.index(1, 0), Qt::ForegroundRole).isValid());
    }

    void cumulative_series_have_one_point_per_race() {
        BacktestViewModel model;
        // With no report there are no series.
        QVERIFY(model.cumulative_series().empty());
        model.set_report(sample_report(), range_options());
        const std::vector<ChartSeries> series = model.cumulative_series();
        // There is one series per table row. Each point's x is the race's number from 1, and its y
        // is the running balance of returned minus staked.
        QCOMPARE(series.size(), std::size_t(9));
        for (const ChartSeries& line : series) QCOMPARE(line.points.size(), 3);
        QCOMPARE(series[0].name, QStringLiteral("単勝"));
        QCOMPARE(series[0].points,
                 QList<QPointF>({QPointF(1, 350), QPointF(2, 250), QPointF(3, 150)}));
        QCOMPARE(series[1].baseline, true);
        QCOMPARE(series[1].points,
                 QList<QPointF>({QPointF(1, 90), QPointF(2, -10), QPointF(3, 80)}));
        // Bracket has no tallies in any race, so its line stays at 0.
        QCOMPARE(series[8].points, QList<QPointF>({QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)}));
    }

    void sweep_series_have_a_point_per_n_with_bets() {
        BacktestViewModel model;
        model.set_report(sample_report(), range_options());
        const std::vector<ChartSeries> series = model.sweep_series();
        // Only quinella and wide are swept, with N on the x axis.
        QCOMPARE(series.size(), std::size_t(2));
        QCOMPARE(series[0].name, QStringLiteral("馬連"));
        QCOMPARE(series[0].points.size(), 18);
        // points[3] is N = 4.
        QCOMPARE(series[0].points[3], QPointF(4, 100.0 * 1000 / 1200));
        QCOMPARE(series[1].name, QStringLiteral("ワイド"));
        QCOMPARE(series[1].points.size(), 17);
        // N = 1 has no wide bets, so the line starts at N = 2 with 100 × 300 / 600 = 50%.
        QCOMPARE(series[1].points.first(), QPointF(2, 50));

        // A report without sweep points gives no sweep series at all.
        BacktestReport no_sweep = sample_report();
        no_sweep.sweep.clear();
        model.set_report(no_sweep, range_options());
        QVERIFY(model.sweep_series().empty());
    }

    void summary_line_and_file_names() {
        BacktestViewModel model;
        BacktestReport report = sample_report();
        report.cancelled = true;
        model.set_report(report, range_options());
        // A cancelled run appends "（中止しました）" after the counts.
        QCOMPARE(model.summary_line(),
                 QStringLiteral("検証したレース 3　結果のないレース 1　（中止しました）"));
        // The name joins 検証, the given part and the options' range with underscores.
        QCOMPARE(model.csv_file_name(QStringLiteral("集計")),
                 QStringLiteral("検証_集計_20000105-20000130.csv"));

        // What could not be read is counted, not passed over.
        report.cancelled = false;
        // Two unreadable race files and one folder that could not be listed are counted separately
        // in the summary line.
        report.failed = {{"200001080001.dat", {Error(ErrorCode::cannot_read)}},
                         {"200001080002.dat", {Error(ErrorCode::cannot_read)}}};
        report.unlisted_folders = {Error(ErrorCode::cannot_list_folder)};
        model.set_report(report, range_options());
        QCOMPARE(model.summary_line(),
                 QStringLiteral("検証したレース 3　結果のないレース 1　読み込めなかったレース 2"
                                "　読み込めなかったフォルダ・設定 1"));
        // And named, each with why.
        const QString cannot_read =
            QString::fromStdString(japanese_text(Error(ErrorCode::cannot_read)));
        // Unread files come first, each as its name, a full-width colon and the error's Japanese
        // text. Each folder error follows as its text alone.
        QCOMPARE(model.unread_details(),
                 QStringList({QStringLiteral("200001080001.dat：") + cannot_read,
                              QStringLiteral("200001080002.dat：") + cannot_read,
                              QString::fromStdString(
                                  japanese_text(Error(ErrorCode::cannot_list_folder)))}));
        // A new report replaces the old lists, leaving nothing to name.
        model.set_report(sample_report(), range_options());
        QVERIFY(model.unread_details().isEmpty());
    }
};

PELKO_WINDOW_TEST(BacktestViewModelTest)
#include "test_backtest_view_model.moc"
