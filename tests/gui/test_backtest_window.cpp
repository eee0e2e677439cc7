// The backtest window over the sample season: a run shows the numbers run_backtest gives, in
// the table and the charts; a cancel stops a run; closing the window during a run waits for
// it; a threshold that is not a number starts nothing; the CSV exports write what the core
// writes; the モデル tab is filled only when its box is checked; no run starts while an
// import runs.

#include <QChart>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <thread>

#include "backtest/backtest_csv.h"
#include "backtest/model_evaluation_csv.h"
#include "gui/backtest_charts.h"
#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_model_tab.h"
#include "gui/backtest_window.h"
#include "gui/empty_state_stack.h"
#include "gui/model_charts.h"
#include "gui/text_table_model.h"
#include "gui_fixture.h"
#include "save_dialog_answer.h"
#include "support/unreadable_file.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Runs a core CSV writer into a string and returns its bytes. This lets what the window holds or
// saves be compared byte for byte with what the core writes for a report.
template <typename Write>
QByteArray core_csv(Write write, const BacktestReport& report) {
    std::ostringstream out;
    write(out, report);
    return QByteArray::fromStdString(out.str());
}

// Gives the model tab fixed figures, filling only the combined model. Each calibration list has
// three bins, the middle one empty with NaN figures, so the chart shows two points per model, four
// in all. The no_odds coefficient has a NaN third value, which the coefficients table shows as
// "推定不能" in row 1, column 3.
ModelEvaluation canned_evaluation() {
    ModelEvaluation e;
    ModelFigures& combined = e.models[std::size_t(ModelKind::combined)];
    combined.races = 321;
    // The tab shows these figures to four places: -2.05 as "-2.0500", its interval as "-2.1000 ～
    // -2.0000", and the difference 0.03 as "0.0300".
    combined.log_likelihood_per_race = -2.05;
    combined.log_likelihood_per_race_ci = {-2.1, -2.0};
    e.combined_minus_market = 0.03;
    e.combined_minus_market_ci = {0.01, 0.05};
    const double nan = std::nan("");
    for (auto* bins : {&e.calibration_combined, &e.calibration_market}) {
        bins->push_back({0, 0.025, 100, 0.012, 0.01, {0.002, 0.05}});
        bins->push_back({0.025, 0.05, 0, nan, nan, {nan, nan}});
        bins->push_back({0.05, 0.1, 80, 0.07, 0.075, {0.03, 0.15}});
    }
    e.coefficients[std::size_t(ModelKind::combined)] = {{"log_p", 1.02, 0.05}, {"no_odds", 0, nan}};
    e.periods_fitted = 1;
    return e;
}

// Waits for the window's run to end; false after 60 s.
}  // namespace

class BacktestWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Points the home at the temporary folder before the application is prepared, then imports
    // eight sample archives named 20000108 to 20000130. The shared AppState is then built from the
    // installation and its settings are reloaded; every test window is built over this one
    // AppState.
    void initTestCase() {
        test::use_home(m_home.path());
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh", "20000109.lzh", "20000115.lzh",
                                       "20000116.lzh", "20000122.lzh", "20000123.lzh",
                                       "20000129.lzh", "20000130.lzh"});
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_app->reload_settings();
    }

    // The stored range runs from the first imported day, 2000-01-08, to the last, 2000-01-30.
    // Points run from 1 to 18 and start at 18, and the filter starts off with threshold "20". Both
    // save buttons stay disabled until a run gives a report.
    void opens_on_the_stored_range_with_the_default_controls() {
        BacktestWindow window(*m_app);
        QCOMPARE(window.windowTitle(), QStringLiteral("検証"));
        QCOMPARE(window.from_date()->date(), QDate(2000, 1, 8));
        QCOMPARE(window.to_date()->date(), QDate(2000, 1, 30));
        QCOMPARE(window.points()->value(), 18);
        QCOMPARE(window.points()->minimum(), 1);
        QCOMPARE(window.points()->maximum(), 18);
        QVERIFY(!window.odds_filter()->isChecked());
        QCOMPARE(window.odds_threshold()->text(), QStringLiteral("20"));
        QVERIFY(window.run_button()->isEnabled());
        QVERIFY(!window.cancel_button()->isEnabled());
        QVERIFY(!window.save_summary_button()->isEnabled());
        QVERIFY(!window.save_races_button()->isEnabled());
    }

    // The empty text says why nothing shows. With races stored but no run yet, it asks for a run;
    // over an empty store, it says there is no data. The chart stack and both insight tabs' stacks
    // show their empty label.
    void before_a_run_and_on_an_empty_store_the_window_says_why_it_shows_nothing() {
        test::Installation empty;
        AppState empty_app = empty.app_state();
        empty_app.reload_settings();
        for (auto [app, text] : {std::pair{m_app.get(), QStringLiteral("検証を実行してください")},
                                 std::pair{&empty_app, QStringLiteral("データがありません")}}) {
            BacktestWindow window(*app);
            window.show();
            QCOMPARE(window.empty_text(), text);
            QVERIFY(!window.charts_stack()->showing_content());
            QCOMPARE(window.charts_stack()->empty_label()->text(), text);
            QVERIFY(!window.condition_tab()->chart_stack()->showing_content());
            QVERIFY(!window.impact_tab()->chart_stack()->showing_content());
            // No count of races before anything was counted.
            QCOMPARE(window.progress_bar()->text(), QString());
        }
        // A run over a range without races says so too.
        BacktestWindow window(*m_app);
        // No sample lies in January 2001, so the run finishes with no races and the window falls
        // back to the no-data text.
        window.from_date()->setDate(QDate(2001, 1, 1));
        window.to_date()->setDate(QDate(2001, 1, 31));
        window.start_run();
        QVERIFY(test::wait_for_run(window));
        QCOMPARE(window.empty_text(), QStringLiteral("データがありません"));
        QVERIFY(!window.charts_stack()->showing_content());
    }

    // Runs through the window from 2000-01-09 with six points and a threshold of 30. It then runs
    // the core with the same options and checks the window's report, table, charts, progress and
    // exports against that result.
    void a_run_shows_what_run_backtest_gives() {
        BacktestWindow window(*m_app);
        window.resize(1000, 700);
        window.show();
        window.from_date()->setDate(QDate(2000, 1, 9));
        window.points()->setValue(6);
        window.odds_filter()->setChecked(true);
        window.odds_threshold()->setText(QStringLiteral("30"));
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        // The click starts the run at once: the run button stays off and cancel stays on until the
        // run ends.
        QVERIFY(window.running());
        QVERIFY(!window.run_button()->isEnabled());
        QVERIFY(window.cancel_button()->isEnabled());
        QVERIFY(test::wait_for_run(window));
        QVERIFY(window.charts_stack()->showing_content());
        QVERIFY(window.condition_tab()->chart_stack()->showing_content());
        QCOMPARE(window.empty_text(), QString());
        // The legend draws each entry as its line: a dashed baseline reads dashed.
        QCOMPARE(window.charts()->cumulative_chart()->legend()->markerShape(),
                 QLegend::MarkerShapeFromSeries);

        // These are the options the controls give; the sweep is always asked for, as the
        // view-model test checks.
        BacktestOptions options;
        options.from_date = 20000109;
        options.to_date = 20000130;
        options.points = 6;
        options.odds_filter = "30";
        options.sweep = true;
        const BacktestReport expected = run_backtest(m_app->host, options);
        QVERIFY(expected.races > 0);
        QVERIFY(window.view_model().report());
        const BacktestReport& shown = *window.view_model().report();
        // Comparing the two CSV outputs checks the whole report through the core's own formatting
        // rather than field by field.
        QCOMPARE(core_csv(write_summary_csv, shown), core_csv(write_summary_csv, expected));
        QCOMPARE(core_csv(write_race_lines_csv, shown), core_csv(write_race_lines_csv, expected));

        // The table: each kind's figures, each baseline beside its kind.
        const QAbstractItemModel* table = window.table()->model();
        QCOMPARE(table->rowCount(), 9);
        const auto cell = [table](int row, BacktestColumn column) {
            return table->data(table->index(row, int(column))).toString();
        };
        // Counts and amounts are shown with Japanese locale grouping, so 12340 becomes 12,340.
        const auto number = [](long long value) {
            return QLocale(QLocale::Japanese).toString(value);
        };
        // Maps each table row to its summary: win and its baseline, quinella, the wide baseline,
        // and bracket quinella.
        const std::pair<int, const KindSummary*> rows[] = {
            {0, &expected.kinds[int(BetKind::win)]},
            {1, &expected.baselines[int(BaselineKind::fav_win)]},
            {4, &expected.kinds[int(BetKind::quinella)]},
            {7, &expected.baselines[int(BaselineKind::fav_wide)]},
            {8, &expected.kinds[int(BetKind::bracket)]},
        };
        for (const auto& [row, summary] : rows) {
            QCOMPARE(cell(row, BacktestColumn::races), number(summary->races));
            QCOMPARE(cell(row, BacktestColumn::bets), number(summary->bets));
            QCOMPARE(cell(row, BacktestColumn::hits), number(summary->hits));
            QCOMPARE(cell(row, BacktestColumn::staked), number(summary->staked));
            QCOMPARE(cell(row, BacktestColumn::returned), number(summary->returned));
            // With no bets the rate is NaN and shown as "-", so the rate is compared only where
            // there were bets.
            if (summary->bets > 0) {
                QCOMPARE(cell(row, BacktestColumn::return_rate),
                         QString::number(summary->return_rate, 'f', 1) + QStringLiteral("%"));
            }
        }
        // When the run ends, the progress bar's value and maximum both equal the number of races
        // counted.
        QCOMPARE(window.progress_bar()->value(), expected.races);
        QCOMPARE(window.progress_bar()->maximum(), expected.races);
        QVERIFY(window.summary_label()->text().contains(QString::number(expected.races)));

        // The charts: a point per race for every kind and baseline, a point per N.
        const QList<QAbstractSeries*> cumulative = window.charts()->cumulative_chart()->series();
        // There is one line per kind and baseline, nine as in the table, each with one point per
        // race.
        QCOMPARE(cumulative.size(), 9);
        for (QAbstractSeries* series : cumulative) {
            QCOMPARE(static_cast<QLineSeries*>(series)->count(), expected.races);
        }
        const auto* win = static_cast<QLineSeries*>(cumulative[0]);
        // The win line's last point is the balance after the last race: the sum over all races of
        // returned minus staked.
        long long balance = 0;
        for (const RaceOutcome& race : expected.outcomes) {
            balance += race.kinds[0].returned - race.kinds[0].staked;
        }
        QCOMPARE(win->points().constLast().y(), double(balance));
        const QList<QAbstractSeries*> sweep = window.charts()->sweep_chart()->series();
        QCOMPARE(sweep.size(), 2);
        // Both sweep lines have 18 points whatever the points control says; index 17 is N = 18.
        for (QAbstractSeries* series : sweep) {
            QCOMPARE(static_cast<QLineSeries*>(series)->count(), 18);
        }
        QCOMPARE(static_cast<QLineSeries*>(sweep[0])->at(17).y(),
                 expected.sweep[17].quinella.return_rate);

        // The exports write what the core writes.
        QVERIFY(window.save_summary_button()->isEnabled());
        // SaveDialogAnswer answers the save dialog with the given path and records the name it
        // offered, which carries the run's range.
        const QString summary_path = m_dir.filePath(QStringLiteral("summary.csv"));
        {
            test::SaveDialogAnswer answer(summary_path);
            QTest::mouseClick(window.save_summary_button(), Qt::LeftButton);
            QCOMPARE(answer.offered().size(), 1);
            QCOMPARE(QFileInfo(answer.offered()[0]).fileName(),
                     QStringLiteral("検証_集計_20000109-20000130.csv"));
        }
        QCOMPARE(test::file_bytes(summary_path), core_csv(write_summary_csv, expected));
        const QString races_path = m_dir.filePath(QStringLiteral("races.csv"));
        {
            test::SaveDialogAnswer answer(races_path);
            QTest::mouseClick(window.save_races_button(), Qt::LeftButton);
            QCOMPARE(QFileInfo(answer.offered()[0]).fileName(),
                     QStringLiteral("検証_レース別_20000109-20000130.csv"));
        }
        QCOMPARE(test::file_bytes(races_path), core_csv(write_race_lines_csv, expected));
    }

    // The runner wraps run_backtest with its own control. Its progress callback records the race
    // total and forwards progress to the window's control. Once at least one race is done, it
    // blocks until the window's cancel flag is set, then sets the inner flag so the core stops
    // after that race.
    void cancel_stops_a_run() {
        // The real backtest, held after its first race until the cancel arrives.
        std::atomic<int> total{0};
        BacktestWindow window(*m_app, [&total](const Host& host, const BacktestOptions& options,
                                               BacktestControl* control) {
            BacktestControl held;
            held.progress = [&](int done, int all) {
                total = all;
                control->progress(done, all);
                if (done < 1) return;
                while (!control->cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                held.cancel = true;
            };
            return run_backtest(host, options, &held);
        });
        window.show();
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        // Waits up to 20 s for the first race to show before clicking cancel.
        QTRY_VERIFY_WITH_TIMEOUT(window.progress_bar()->value() >= 1, 20000);
        QTest::mouseClick(window.cancel_button(), Qt::LeftButton);
        QVERIFY(test::wait_for_run(window));

        // The report ends cancelled, with at least one race but fewer than the total, and the
        // buttons return to their idle state.
        const BacktestReport& report = *window.view_model().report();
        QVERIFY(report.cancelled);
        QVERIFY(report.races >= 1);
        QVERIFY(report.races < total);
        QVERIFY(window.summary_label()->text().contains(QStringLiteral("中止")));
        QVERIFY(window.run_button()->isEnabled());
        QVERIFY(!window.cancel_button()->isEnabled());
    }

    // The runner returns only once the window's cancel flag is set. Since ended is true right
    // after close() returns, close() must have cancelled the run and waited for it to end.
    void closing_during_a_run_cancels_and_waits() {
        std::atomic<bool> ended{false};
        auto window = std::make_unique<BacktestWindow>(
            *m_app, [&ended](const Host&, const BacktestOptions&, BacktestControl* control) {
                while (!control->cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ended = true;
                BacktestReport report;
                report.cancelled = true;
                return report;
            });
        window->show();
        window->start_run();
        QVERIFY(window->running());
        // A second start while it runs is refused.
        window->start_run();
        QVERIFY(window->close());
        QVERIFY(ended);
        // The window is destroyed while ended still exists, because the runner holds a reference
        // to it.
        window.reset();
    }

    // MessageBoxAnswers answers the warning with Ok and records it. The warning carries the same
    // text options() gives, and the runner is never called.
    void a_threshold_that_is_not_a_number_starts_nothing() {
        bool ran = false;
        BacktestWindow window(*m_app,
                              [&ran](const Host&, const BacktestOptions&, BacktestControl*) {
                                  ran = true;
                                  return BacktestReport{};
                              });
        window.odds_filter()->setChecked(true);
        window.odds_threshold()->setText(QStringLiteral("abc"));
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.seen()[0].text, QStringLiteral("オッズには数値を入力してください．"));
        QVERIFY(!window.running());
        QVERIFY(!ran);
    }

    // Makes two runs from 2000-01-15, the first with the model box unchecked and the second with
    // it checked. The runner passes through to run_backtest while recording whether the options
    // asked for the value sweep. The model evaluation is replaced through runner() with one that
    // counts its calls, records its options and returns canned_evaluation.
    void the_model_tab_is_filled_only_by_a_run_with_its_box_checked() {
        // The evaluation stands in with known figures: the sample season is too short for a
        // fit (500 earlier races), so the real one would skip every period.
        std::atomic<int> evaluations{0};
        std::atomic<bool> value_sweep{false};
        std::optional<ModelEvaluationOptions> asked;
        BacktestWindow window(*m_app, [&](const Host& host, const BacktestOptions& options,
                                          BacktestControl* control) {
            value_sweep = options.value_sweep;
            return run_backtest(host, options, control);
        });
        window.runner().set_model_evaluation(
            [&](const Host&, const ModelEvaluationOptions& options, BacktestControl*) {
                ++evaluations;
                asked = options;
                return canned_evaluation();
            });
        window.resize(1000, 700);
        window.show();
        window.from_date()->setDate(QDate(2000, 1, 15));
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        QVERIFY(test::wait_for_run(window));
        // With the box unchecked there is no evaluation, no value sweep and no evaluation held,
        // and the model tab's empty label mentions モデル評価.
        QCOMPARE(evaluations.load(), 0);
        QVERIFY(!value_sweep);
        QVERIFY(!window.model_evaluation());
        QVERIFY(!window.model_tab()->stack()->showing_content());
        QVERIFY(window.model_tab()->stack()->empty_label()->text().contains(
            QStringLiteral("モデル評価")));

        window.model_evaluation_box()->setChecked(true);
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        // The box stays locked while the run goes on.
        QVERIFY(!window.model_evaluation_box()->isEnabled());
        QVERIFY(test::wait_for_run(window));
        QCOMPARE(evaluations.load(), 1);
        QVERIFY(value_sweep);
        // The evaluation gets the same range as the controls.
        QCOMPARE(asked->from_date, std::optional(20000115));
        QCOMPARE(asked->to_date, std::optional(20000130));
        QVERIFY(window.model_tab()->stack()->showing_content());
        const TextTableModel& models = window.model_tab()->models();
        // There is one table row per model kind; the combined row shows its name, races,
        // log-likelihood per race and that figure's interval.
        QCOMPARE(models.rowCount(), kModelKindCount);
        const auto& combined = models.content().rows[std::size_t(ModelKind::combined)];
        QCOMPARE(combined[0].text, QStringLiteral("combined"));
        QCOMPARE(combined[1].text, QStringLiteral("321"));
        QCOMPARE(combined[2].text, QStringLiteral("-2.0500"));
        QCOMPARE(combined[3].text, QStringLiteral("-2.1000 ～ -2.0000"));
        QCOMPARE(window.model_tab()->coefficients().rowCount(), 2);
        QCOMPARE(window.model_tab()->coefficients().content().rows[1][3].text,
                 QStringLiteral("推定不能"));
        QVERIFY(window.model_tab()->difference_label()->text().contains(QStringLiteral("0.0300")));
        // Two bins with runners for each model; the empty one is left out.
        QCOMPARE(window.model_tab()->calibration_chart()->points_shown(), 4);
        // The checked box also fills the report's value section, whose sweep has 13 points here.
        QVERIFY(window.view_model().report()->value);
        QCOMPARE(window.view_model().report()->value->sweep.size(), std::size_t(13));

        // The tables save what the core writes.
        const QString path = m_dir.filePath(QStringLiteral("coefficients.csv"));
        {
            test::SaveDialogAnswer answer(path);
            // The save button is found by its object name, "save_coefficients_table".
            QTest::mouseClick(window.model_tab()->findChild<QPushButton*>(
                                  QStringLiteral("save_coefficients_table")),
                              Qt::LeftButton);
        }
        std::ostringstream expected;
        write_coefficients_csv(expected, canned_evaluation());
        QCOMPARE(test::file_bytes(path), QByteArray::fromStdString(expected.str()));
    }

    // A race whose stored result cannot be read is left out, counted, and named with why.
    void what_could_not_be_read_is_counted_and_named() {
        namespace fs = std::filesystem;
        // Picks the file with the greatest path in the 2000-01-08 results folder under
        // sei2_folder. UnreadableFile keeps that file unreadable until restore() is called, so a
        // run over that single day counts one unread race.
        const fs::path results =
            m_installation.host().to_host(m_app->settings.sei2_folder()) / "2000" / "20000108";
        fs::path file;
        for (const auto& entry : fs::directory_iterator(results))
            file = std::max(file, entry.path());
        QVERIFY(!file.empty());
        test::UnreadableFile unreadable(file);

        BacktestWindow window(*m_app);
        window.resize(1000, 700);
        window.show();
        window.from_date()->setDate(QDate(2000, 1, 8));
        window.to_date()->setDate(QDate(2000, 1, 8));
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        QVERIFY(test::wait_for_run(window));
        QVERIFY(
            window.summary_label()->text().contains(QStringLiteral("読み込めなかったレース 1")));
        QVERIFY(window.unread_button()->isVisible());
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        // The message's informative text starts with the day's folder name and names the file.
        QTest::mouseClick(window.unread_button(), Qt::LeftButton);
        QTRY_COMPARE(answers.seen().size(), 1);
        const QString named = answers.seen()[0].informative;
        QVERIFY2(named.startsWith(QStringLiteral("20000108")), qPrintable(named));
        QVERIFY2(named.contains(QString::fromStdString(file.filename().string())),
                 qPrintable(named));

        // Everything read: nothing to name.
        unreadable.restore();
        // After restore() the file is a regular file again. A second run then reads everything, so
        // the count and the unread button go away.
        QVERIFY(fs::is_regular_file(file));
        QTest::mouseClick(window.run_button(), Qt::LeftButton);
        QVERIFY(test::wait_for_run(window));
        QVERIFY(!window.summary_label()->text().contains(QStringLiteral("読み込めなかった")));
        QVERIFY(!window.unread_button()->isVisible());
    }

    // While an import runs, the run button is off and start_run does nothing; ending the import
    // turns the button back on.
    void no_run_starts_while_an_import_runs() {
        BacktestWindow window(*m_app);
        window.set_import_running(true);
        QVERIFY(!window.run_button()->isEnabled());
        window.start_run();
        QVERIFY(!window.running());
        window.set_import_running(false);
        QVERIFY(window.run_button()->isEnabled());
    }

private:
    // m_home is the temporary home set in initTestCase, and m_dir holds the exported CSV files.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    test::Installation m_installation;
    // Built from m_installation in initTestCase after the import, and shared by every window the
    // tests create.
    std::unique_ptr<AppState> m_app;
};

PELKO_WINDOW_TEST(BacktestWindowTest)
#include "test_backtest_window.moc"
