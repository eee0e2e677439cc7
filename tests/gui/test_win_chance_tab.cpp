// The prediction window's 勝率 tab against the core's win_chances() under a model fitted on
// the store, its in-sample warning, the texts without a model or with a broken one, and the
// モデル作成 dialog writing the current model file.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <fstream>

#include "backtest/model_fitting.h"
#include "common/settings/settings_file.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_cell_editor.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/model_fit_dialog.h"
#include "gui/text_table_model.h"
#include "gui/win_chance_tab.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "prediction/prediction_face.h"
#include "race/store_session.h"
#include "support/unreadable_file.h"
#include "support/window_tests.h"
#include "wording/japanese_text.h"

using namespace pelko;

namespace {

constexpr int kFirstDay = 20000108;

// The core's chances of the race the window shows, as predict --model computes them.
WinChances core_chances(const AppState& app, KensyouWindow& window, const ModelFile& model) {
    const PredictionResult result = read_prediction(window.model());
    StoreSession session(app.host);
    const JockeyHistory history(
        stored_jockey_rides(app.host, app.settings, session, result.race.date));
    return win_chances(result, window.model().working_set(), model, history);
}

}  // namespace

class WinChanceTabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh", "20000109.lzh"});
        // Fitted on the first day only: its races are in-sample, the second day's are not.
        ModelFitOptions options;
        options.to_date = kFirstDay;
        std::optional<ModelFile> model = fit_stored_races(m_installation.host(), options);
        QVERIFY(model);
        QCOMPARE(model->trained_to, kFirstDay);
        m_model = *model;
    }

    void init() {
        QVERIFY(write_current_model(m_installation.host(), m_model));
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_window = std::make_unique<KensyouWindow>(*m_app);
        m_window->resize(1200, 800);
        m_window->show();
        m_window->load();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        m_window.reset();
        m_app.reset();
    }

    void rows_are_the_cores_chances_and_follow_every_edit() {
        run_race(race_of_day(20000109));
        QVERIFY(m_said_reading);  // the window's first race, with a model
        QVERIFY(tab()->warning_label()->isHidden());
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("2000/01/08～2000/01/08")));
        compare_rows(core_chances(*m_app, *m_window, m_model));

        // An odds cell edited through its box reaches the tab without a re-analysis.
        edit_odds(1, QStringLiteral("99.9"));
        const WinChances edited = core_chances(*m_app, *m_window, m_model);
        QCOMPARE(*edited.runners[0].odds, 99.9);
        QVERIFY(edited.model == ModelKind::combined);
        compare_rows(edited);

        // A starter without odds: fundamental, without fair odds or value, and said so.
        edit_odds(2, QString());
        const WinChances no_odds = core_chances(*m_app, *m_window, m_model);
        QVERIFY(no_odds.model == ModelKind::fundamental);
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("オッズのない馬")));
        compare_rows(no_odds);

        // Runners the odds filter marks "*" get no chance; the others share it all.
        data()->index_input()->Text11()->setText(QStringLiteral("20"));
        m_window->model().Text11 = "20";
        QTest::mouseClick(data()->index_input()->Command7(), Qt::LeftButton);
        const WinChances filtered = core_chances(*m_app, *m_window, m_model);
        QVERIFY(std::any_of(filtered.runners.begin(), filtered.runners.end(),
                            [](const RunnerChance& c) { return !c.probability; }));
        compare_rows(filtered);
    }

    void a_race_the_model_was_fitted_on_is_flagged_in_sample() {
        run_race(race_of_day(kFirstDay));
        QVERIFY(!tab()->warning_label()->isHidden());
        QVERIFY(tab()->warning_label()->text().contains(QStringLiteral("標本内")));
        compare_rows(core_chances(*m_app, *m_window, m_model));
    }

    // The rides are kept from race to race, and read again once the settings name other
    // folders (the settings dialog can change them while the window is open).
    void other_folders_read_the_rides_again() {
        run_race(race_of_day(20000109));
        QVERIFY(m_said_reading);
        run_race(race_of_day(kFirstDay));
        QVERIFY(!m_said_reading);
        // The settings dialog writes the file; a race's run reads it.
        const SettingsRecord before = m_app->settings;
        SettingsRecord changed = before;
        changed.set_folder(Folder::help_folder, "C:\\Other");
        QVERIFY(changed != before);
        QVERIFY(write_settings(m_installation.host(), changed));
        run_race(race_of_day(20000109));
        const bool said_reading = m_said_reading;
        QVERIFY(write_settings(m_installation.host(), before));
        QVERIFY(said_reading);
        compare_rows(core_chances(*m_app, *m_window, m_model));
    }

    void missing_and_unreadable_model_files_are_said_not_shown() {
        const auto file = current_model_file(m_installation.host());
        std::filesystem::remove(file);
        run_race(race_of_day(20000109));
        QCOMPARE(tab()->rows().rowCount(), 0);
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("モデルがありません")));
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("モデル作成...")));

        std::ofstream(file, std::ios::binary) << "{\"format_version\": 1";
        const Result<ModelFile> broken = read_model_file(file);
        QVERIFY(!broken);
        show_tab();
        QCOMPARE(tab()->rows().rowCount(), 0);
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("読み込めません")));
        QVERIFY(tab()->model_label()->text().contains(
            QString::fromStdString(japanese_text(broken.error()))));
    }

    void the_dialog_fits_a_range_and_writes_a_readable_current_model() {
        const auto file = current_model_file(m_installation.host());
        std::filesystem::remove_all(file.parent_path());
        ModelFitDialog dialog(*m_app);
        dialog.date_range()->setChecked(true);
        dialog.from_date()->setDate(QDate(2000, 1, 9));
        dialog.to_date()->setDate(QDate(2000, 1, 9));
        QSignalSpy finished(&dialog, &ModelFitDialog::fit_finished);
        QTest::mouseClick(dialog.start_button(), Qt::LeftButton);
        QVERIFY(dialog.running());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        const Result<ModelFile> written = read_model_file(file);
        QVERIFY(written);
        QCOMPARE(written->trained_from, 20000109);
        QCOMPARE(written->trained_to, 20000109);
        QVERIFY(written->combined.races > 0);

        // A range without races: said, and the model file stays as it was.
        dialog.from_date()->setDate(QDate(2001, 1, 1));
        dialog.to_date()->setDate(QDate(2001, 12, 31));
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QTest::mouseClick(dialog.start_button(), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(1).at(0).toBool(), false);
        QTRY_COMPARE(answers.seen().size(), 1);
        QVERIFY(answers.seen()[0].text.contains(QStringLiteral("結果のあるレースがありません")));
        QVERIFY(read_model_file(file));
    }

    // A runner's stored result that is there but cannot be read: the tab gives no chances
    // (the jockeys' rates would count fewer rides) and モデル作成 makes no model of fewer
    // races, each saying so.
    void a_race_that_cannot_be_read_gives_no_chances_and_no_model() {
        namespace fs = std::filesystem;
        const fs::path results = m_installation.host().to_host(m_app->settings.sei2_folder()) /
                                 "2000" / std::to_string(kFirstDay);
        fs::path file;
        for (const auto& entry : fs::directory_iterator(results)) {
            file = std::max(file, entry.path());
        }
        QVERIFY(!file.empty());
        test::UnreadableFile unreadable(file);

        run_race(race_of_day(20000109));
        QCOMPARE(tab()->rows().rowCount(), 0);
        QVERIFY(tab()->model_label()->text().contains(QStringLiteral("読めないレース")));

        ModelFitDialog dialog(*m_app);
        QSignalSpy finished(&dialog, &ModelFitDialog::fit_finished);
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QTest::mouseClick(dialog.start_button(), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QTRY_COMPARE(answers.seen().size(), 1);
        QVERIFY(answers.seen()[0].text.contains(QStringLiteral("読めないレース")));
        // The current model stays the one written before.
        const Result<ModelFile> kept = read_model_file(current_model_file(m_installation.host()));
        QVERIFY(kept);
        QCOMPARE(kept->trained_to, kFirstDay);
    }

private:
    DataFrame* data() const { return m_window->data_frame(); }
    WinChanceTab* tab() const { return data()->win_chance(); }

    int race_of_day(int date) const {
        const std::vector<std::string> races = m_installation.race_files();
        const std::string prefix = std::to_string(date);
        for (std::size_t i = 0; i < races.size(); ++i)
            if (races[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }

    void run_race(int row) {
        QVERIFY(row >= 0);
        QTest::mouseClick(m_window->year_frame()->Command1(), Qt::LeftButton);
        m_window->file_frame()->List1()->setCurrentRow(row);
        QTest::mouseClick(m_window->file_frame()->Command5(), Qt::LeftButton);
        // The jockeys' rides are read off the window thread; the tab fills when they are in.
        m_said_reading = tab()->model_label()->text().contains(QStringLiteral("読み込んでいます"));
        m_window->current_model().wait_for_rides();
        show_tab();
    }

    void show_tab() {
        data()->SSTab2()->setCurrentIndex(0);
        data()->SSTab2()->setCurrentWidget(tab());
    }

    void edit_odds(int row, const QString& text) {
        data()->SSTab2()->setCurrentIndex(0);
        GridView* view = m_window->grid_view(3);
        GridCellEditor* editor = data()->index_input()->editor();
        view->setCurrentIndex(view->model()->index(row, 10));
        editor->start_edit(-1, QString());
        editor->txtEdit()->setText(text);
        editor->commit();
        show_tab();
    }

    void compare_rows(const WinChances& expected) {
        const TextTableModel& rows = tab()->rows();
        QCOMPARE(rows.rowCount(), int(expected.runners.size()));
        int marked = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const RunnerChance& chance = expected.runners[std::size_t(r)];
            const auto& cells = rows.content().rows[std::size_t(r)];
            QCOMPARE(cells[0].text, QString::number(chance.horse_no));
            const auto number = [&](int column, const std::optional<double>& value, double scale) {
                if (!value) return cells[std::size_t(column)].text.isEmpty();
                return cells[std::size_t(column)].sort.toDouble() == *value * scale;
            };
            QVERIFY2(number(2, chance.probability, 100), qPrintable(QString::number(r)));
            QVERIFY(number(3, chance.fair_odds, 1));
            QVERIFY(number(4, chance.odds, 1));
            QVERIFY(number(5, chance.value, 1));
            QCOMPARE(cells[5].marked, chance.value.has_value() && *chance.value >= 1.0);
            marked += cells[5].marked;
        }
        QVERIFY(marked < rows.rowCount());
    }

    test::Installation m_installation;
    ModelFile m_model;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<KensyouWindow> m_window;
    bool m_said_reading = false;
};

PELKO_WINDOW_TEST(WinChanceTabTest)
#include "test_win_chance_tab.moc"
