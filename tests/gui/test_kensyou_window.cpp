// The prediction window: year and race lists, the race OK button against the core, the
// index grid's editing keys, the odds filter with the re-analysis, the odds file, and the
// points control.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "gui/analysis_tab.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_cell_editor.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/prediction_result_tab.h"
#include "gui/up_down.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "prediction/cell_edit.h"
#include "support/temp_dir.h"
#include "support/window_tests.h"
#include "wording/japanese_text.h"

using namespace pelko;

namespace {

// The core on its own, driven as the window drives it.
struct CoreRun {
    // Loads the model, types "2000" and confirms it, as the year field and its OK button do. A
    // race must still be chosen with select_race and run with predict.
    explicit CoreRun(const test::Installation& installation)
        : app(installation.app_state()), model(app) {
        model.load();
        model.year_text_changed("2000");
        model.confirm_year();
    }
    AppState app;
    Kensyou model;
};

// Tab captions are collected in order, so the comparisons below also check the tab order.
QStringList tab_texts(const QTabWidget* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

}  // namespace

class KensyouWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh"});
        QVERIFY(m_installation.race_files().size() >= 12);
    }

    // Each slot gets a fresh AppState and window. The window is shown and loaded before the wait,
    // so every slot starts on a loaded, exposed window.
    void init() {
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_window = std::make_unique<KensyouWindow>(*m_app);
        m_window->resize(1200, 800);
        m_window->show();
        m_window->load();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The window is destroyed before the AppState it was built on.
    void cleanup() {
        m_window.reset();
        m_app.reset();
    }

    void opens_on_2000_with_an_empty_list_and_the_designed_controls() {
        // Before a year is confirmed, the race list is empty and the race OK button is disabled.
        QCOMPARE(file()->List1()->count(), 0);
        QVERIFY(!file()->Command5()->isEnabled());
        QVERIFY(file()->File1()->isHidden());
        QCOMPARE(year()->Text8()->text(), QStringLiteral("2000"));
        // The host's current folder is the data folder for 2000, mapped from its Windows-style
        // path.
        QCOMPARE(m_app->host.current_dir(),
                 m_app->host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\"));
        QCOMPARE(tab_texts(data()->SSTab2()),
                 (QStringList{"指数(入力)", "連帯率", "指数(計算)", "偏差値", "多変量解析",
                              "予想/結果", "勝率"}));
        QCOMPARE(tab_texts(data()->analysis()->tabs()),
                 (QStringList{"寄与率", "固有値", "主成分得点", "主成分偏差値", "分析対象"}));
        // There is one GridView for each grid, named MSFlexGrid1 to MSFlexGrid<kGridCount>.
        for (int n = 1; n <= kGridCount; ++n) {
            QVERIFY(m_window->findChild<GridView*>(QStringLiteral("MSFlexGrid%1").arg(n)));
        }
        // Frames nothing serves are shown, but cannot be used.
        int unused = 0;
        for (auto* frame : m_window->findChildren<QGroupBox*>()) {
            if (QStringList{"偏差値計算", "データファイル作成", "購入馬券の条件を絞る"}.contains(
                    frame->title())) {
                QVERIFY(!frame->isHidden());
                QVERIFY(!frame->isEnabled());
                ++unused;
            }
        }
        // Each of the three titled frames is counted exactly once, which shows that every one of
        // them exists.
        QCOMPARE(unused, 3);
    }

    void confirming_a_year_fills_the_race_list_and_a_new_year_text_empties_it() {
        QTest::mouseClick(year()->Command1(), Qt::LeftButton);
        const auto files = m_installation.race_files();
        // The race list and the hidden file list hold one row per race file, in the same order.
        QCOMPARE(file()->List1()->count(), int(files.size()));
        QCOMPARE(file()->File1()->count(), int(files.size()));
        QCOMPARE(file()->List1()->item(0)->text(), QStringLiteral("2000年 1月 8日京都 1Ｒ"));
        QCOMPARE(file()->List1()->currentRow(), 0);
        QVERIFY(file()->Command5()->isEnabled());

        // Selecting a row in either list moves the other list to the same row. Label1 shows the
        // chosen file's name.
        file()->List1()->setCurrentRow(3);
        QCOMPARE(file()->File1()->currentRow(), 3);
        QCOMPARE(file()->Label1()->text(), QString::fromStdString(files[3]));
        file()->File1()->setCurrentRow(5);
        QCOMPARE(file()->List1()->currentRow(), 5);

        // Any edit of the year text empties the race list and disables the race OK button again,
        // until the year is confirmed.
        QTest::keyClick(year()->Text8(), Qt::Key_Backspace);
        QCOMPARE(file()->List1()->count(), 0);
        QVERIFY(!file()->Command5()->isEnabled());

        // Stepping up from "2010" leaves the text unchanged.
        year()->Text8()->setText(QStringLiteral("2010"));
        QTest::mouseClick(year()->UpDown1()->up_button(), Qt::LeftButton);
        QCOMPARE(year()->Text8()->text(), QStringLiteral("2010"));
        year()->Text8()->setText(QStringLiteral("2003"));
        QTest::keyClick(year()->Text8(), Qt::Key_Down);  // the arrow keys step it too
        QCOMPARE(year()->Text8()->text(), QStringLiteral("2002"));
        QTest::mouseClick(year()->UpDown1()->down_button(), Qt::LeftButton);
        QCOMPARE(year()->Text8()->text(), QStringLiteral("2001"));
        // The typed and stepped year reaches the model's Text8.
        QCOMPARE(m_window->model().Text8, std::string("2001"));
        QTest::mouseClick(year()->Command1(), Qt::LeftButton);
        QCOMPARE(file()->List1()->count(), 0);  // the 2001 folder holds no race
        QCOMPARE(m_app->host.current_dir(),
                 m_app->host.to_host("C:\\Pelko\\data\\kol_den1\\2001\\"));
    }

    void race_ok_fills_every_grid_as_the_core_does() {
        QTest::mouseClick(year()->Command1(), Qt::LeftButton);
        file()->List1()->setCurrentRow(10);
        QTest::mouseClick(file()->Command5(), Qt::LeftButton);

        // The same race is run on its own core, which gives the grids the window must show.
        CoreRun core(m_installation);
        core.model.select_race(10);
        core.model.predict();
        compare_with(core.model);
        QCOMPARE(data()->Label3()->text(), QString::fromStdString(core.model.Label3));
        QVERIFY(!data()->Label4()->text().isEmpty());
        const PredictionResultTab* points = data()->prediction_result();
        // After a run, the points label and its up-down control are shown.
        QVERIFY(!points->Label12()->isHidden());
        QVERIFY(!points->UpDown2()->isHidden());
        QVERIFY(!points->Label13()->isHidden());

        // What is painted carries the colours: a coloured cell of the deviation grid.
        data()->SSTab2()->setCurrentIndex(3);
        GridView* deviations = m_window->grid_view(4);
        const Grid& grid = m_window->model().grids.MSFlexGrid4;
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QImage image = deviations->grab().toImage();
        int checked = 0;
        // Only non-fixed rows and columns from 3 onward with a set, non-white background are
        // checked. The pixel one in from the cell's corner must equal that colour exactly.
        for (int r = 1; r < grid.rows(); ++r) {
            for (int c = 3; c < grid.cols(); ++c) {
                const auto back = grid.back(r, c);
                if (!back || *back == colours::white) continue;
                const QRect cell = deviations->visualRect(deviations->model()->index(r, c));
                const QPoint corner =
                    deviations->viewport()->mapTo(deviations, cell.topLeft() + QPoint(1, 1));
                QCOMPARE(image.pixelColor(corner), QColor(back->r, back->g, back->b));
                ++checked;
            }
        }
        // At least one coloured cell must be checked, so the loop cannot pass without checking
        // anything.
        QVERIFY(checked > 0);
    }

    void double_click_on_the_list_runs_that_race() {
        QTest::mouseClick(year()->Command1(), Qt::LeftButton);
        QListWidget* list = file()->List1();
        const QRect row = list->visualItemRect(list->item(2));
        // A single click selects row 2 first. The double click then runs that race without the OK
        // button.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());

        CoreRun core(m_installation);
        core.model.select_race(2);
        core.model.predict();
        QCOMPARE(file()->Label1()->text(), QString::fromStdString(m_installation.race_files()[2]));
        QCOMPARE(data()->Label4()->text(), QString::fromStdString(core.model.Label4));
        compare_with(core.model);
    }

    void editing_keys_of_the_index_grid() {
        run_race(0);
        GridView* view = m_window->grid_view(3);
        GridCellEditor* editor = data()->index_input()->editor();
        QLineEdit* box = editor->txtEdit();
        Grid& grid = m_window->model().grids.MSFlexGrid3;
        const auto cell = [&](int r, int c) { return QString::fromStdString(grid.text(r, c)); };
        const auto current = [&] { return view->currentIndex(); };
        // After a run, the current cell is the first editable one, (1, 1).
        QCOMPARE(current().row(), 1);
        QCOMPARE(current().column(), 1);

        // A typed character starts the edit with itself; Enter stores it.
        QTest::keyClick(view, '7');
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(box->cursorPosition(), 1);
        // The editor covers exactly the current cell's rectangle.
        QCOMPARE(box->geometry().size(), view->visualRect(current()).size());
        QTest::keyClicks(box, "5");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        // Enter commits the text to the Grid, and the model shows the new text.
        QCOMPARE(cell(1, 1), QStringLiteral("75"));
        QCOMPARE(view->model()->data(current()).toString(), QStringLiteral("75"));

        // A double click starts it with the cell's text; Escape drops it.
        const QString odds = cell(2, 10);
        const QPoint odds_cell = view->visualRect(view->model()->index(2, 10)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, odds_cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, odds_cell);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), odds);
        QTest::keyClicks(box, "99");
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        // Escape leaves the cell's text as it was before the edit.
        QCOMPARE(cell(2, 10), odds);

        // Up and Down store the text and move one row, never onto the header row.
        QTest::keyClick(view, 'A');
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(cell(2, 10), QStringLiteral("A"));
        QCOMPARE(current().row(), 1);
        QTest::keyClick(view, 'B');
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(cell(1, 10), QStringLiteral("B"));
        // Up from row 1 stays on row 1, because row 0 is the header row.
        QCOMPARE(current().row(), 1);
        QTest::keyClick(view, 'C');
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(cell(1, 10), QStringLiteral("C"));
        QCOMPARE(current().row(), 2);
        view->setCurrentIndex(view->model()->index(grid.rows() - 1, 10));
        QTest::keyClick(view, 'D');
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(cell(grid.rows() - 1, 10), QStringLiteral("D"));
        // Down from the last row commits the text and stays on that row.
        QCOMPARE(current().row(), grid.rows() - 1);

        // Control keys start an edit of the cell's text; Delete types nothing.
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(!box->isVisible());
        QTest::keyClick(view, Qt::Key_Backspace);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("D"));
        QTest::keyClick(box, Qt::Key_Escape);

        // Neither the header row nor the horse numbers can be made current.
        const QModelIndex before = current();
        // A click on the header row (0, 3) or on the horse-number column (4, 0) leaves the current
        // cell unchanged.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 3)).center());
        QCOMPARE(current(), before);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(4, 0)).center());
        QCOMPARE(current(), before);
        view->setCurrentIndex(view->model()->index(4, 1));
        // Left from column 1 stays put, because column 0 cannot be current.
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(current().column(), 1);
    }

    void odds_filter_then_reanalysis_match_the_core() {
        run_race(4);
        IndexInputTab* input = data()->index_input();
        // Records the text in (1, 3) to show that a rejected filter changes nothing.
        const std::string before = m_window->model().grids.MSFlexGrid3.text(1, 3);

        input->Text11()->clear();
        // A value that is not a number is refused with a single KIV message box that mentions 数値.
        QTest::keyClicks(input->Text11(), "abc");
        {
            test::MessageBoxAnswers answers({QMessageBox::Ok});
            QTest::mouseClick(input->Command7(), Qt::LeftButton);
            QCOMPARE(answers.seen().size(), 1);
            QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
            QVERIFY(answers.seen()[0].text.contains(QStringLiteral("数値")));
        }
        QCOMPARE(m_window->model().grids.MSFlexGrid3.text(1, 3), before);

        input->Text11()->clear();
        QTest::keyClicks(input->Text11(), "20");
        // Command7 applies the filter and Command2 re-analyses. The core is then driven through
        // the same steps.
        QTest::mouseClick(input->Command7(), Qt::LeftButton);
        QTest::mouseClick(input->Command2(), Qt::LeftButton);

        CoreRun core(m_installation);
        core.model.select_race(4);
        core.model.predict();
        core.model.Text11 = "20";
        // On the core, Text11 is set before exclude_horses, just as the window's field would set
        // it.
        QVERIFY(core.model.exclude_horses().ok());
        core.model.reanalyse();
        compare_with(core.model);
        bool marked = false;
        // Rows 1 to 18 are searched. At least one horse must be marked "*" in column 3 by the
        // filter.
        for (int r = 1; r < 19; ++r) marked |= core.model.grids.MSFlexGrid3.text(r, 3) == "*";
        QVERIFY(marked);
    }

    // The odds file is read as typing its odds and pressing ﾃﾞｰﾀ再分析 would be; a refused one
    // changes nothing and says why; a cancelled choice does nothing.
    void odds_file_enters_the_odds_then_reanalyses() {
        run_race(10);
        IndexInputTab* input = data()->index_input();
        QVERIFY(input->odds_file_button()->isEnabled());
        const Grid& shown = m_window->model().grids.MSFlexGrid3;
        const std::string horse = shown.text(2, 0);
        QVERIFY(!horse.empty());
        test::TempDir temp;
        const auto write = [&](const char* name, const std::string& text) {
            const auto file = temp / name;
            std::ofstream(file, std::ios::binary) << text;
            return QString::fromStdString(file.string());
        };
        QString chosen;
        int asked = 0;
        // The injected chooser returns the prepared path only when it is asked on behalf of this
        // window, and it counts every call.
        m_window->set_odds_file_chooser([&](QWidget* parent) {
            ++asked;
            return parent == m_window.get() ? chosen : QString();
        });

        // chosen is still empty, so the choice counts as cancelled. The grid copied just below
        // serves as the reference for the refused file.
        QTest::mouseClick(input->odds_file_button(), Qt::LeftButton);  // cancelled
        QCOMPARE(asked, 1);
        const Grid before = shown;

        chosen = write("refused.csv", "horse_no,odds\n" + horse + ",3.0\n19,2.0\n");
        {
            test::MessageBoxAnswers answers({QMessageBox::Ok});
            QTest::mouseClick(input->odds_file_button(), Qt::LeftButton);
            QCOMPARE(answers.seen().size(), 1);
            QCOMPARE(answers.seen()[0].text,
                     QStringLiteral(
                         "オッズファイルの3行目の馬番「19」は1から18までの数にしてください：") +
                         chosen);
        }
        compare_with_grid(3, before);

        // The file has an extra training column. Its value 5 ends up in column 11, just as the
        // core receives it through commit_cell_edit below.
        chosen = write("odds.csv", "horse_no,odds,training\n" + horse + ",3.0,5\n");
        QTest::mouseClick(input->odds_file_button(), Qt::LeftButton);
        QCOMPARE(shown.text(2, 10), std::string("3.0"));

        CoreRun core(m_installation);
        core.model.select_race(10);
        core.model.predict();
        // The file's two values are entered into the core as edits of cells (2, 10) and (2, 11),
        // and then re-analysed.
        QVERIFY(commit_cell_edit(core.model.grids.MSFlexGrid3, 2, 10, "3.0"));
        QVERIFY(commit_cell_edit(core.model.grids.MSFlexGrid3, 2, 11, "5"));
        core.model.reanalyse();
        compare_with(core.model);
        QVERIFY(input->odds_file_button()->isEnabled());
    }

    void points_up_down_stays_within_1_to_18() {
        run_race(0);
        PredictionResultTab* tab = data()->prediction_result();
        // The points start at 18, and stepping up from 18 leaves them at 18.
        QCOMPARE(tab->Label12()->text(), QStringLiteral("18"));
        QTest::mouseClick(tab->UpDown2()->up_button(), Qt::LeftButton);
        QCOMPARE(tab->Label12()->text(), QStringLiteral("18"));
        QTest::mouseClick(tab->UpDown2()->down_button(), Qt::LeftButton);
        QCOMPARE(tab->Label12()->text(), QStringLiteral("17"));
        // The stepped value reaches the model as text.
        QCOMPARE(m_window->model().grids.points.Label12, std::string("17"));
        // The start value can be reached again.
        QTest::mouseClick(tab->UpDown2()->up_button(), Qt::LeftButton);
        QCOMPARE(tab->Label12()->text(), QStringLiteral("18"));
        // Twenty steps down from 18 stop at 1.
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(tab->UpDown2()->down_button(), Qt::LeftButton);
        QCOMPARE(tab->Label12()->text(), QStringLiteral("1"));
    }

    void check1_and_text11_reach_the_model() {
        IndexInputTab* input = data()->index_input();
        // The checkbox and the typed text reach the model as soon as they change, without any OK
        // button.
        QTest::mouseClick(input->Check1(), Qt::LeftButton);
        QVERIFY(m_window->model().Check1);
        input->Text11()->clear();
        QTest::keyClicks(input->Text11(), "15.5");
        QCOMPARE(m_window->model().Text11, std::string("15.5"));
    }

    // A store file that is there but cannot be read: the grids are the ones the core gives
    // for the same store, and the run ends with one warning naming every such file and why.
    void a_store_file_that_cannot_be_read_is_named_once_a_run() {
        // A separate run on the intact store gives the paths of the files that are broken below.
        CoreRun read(m_installation);
        read.model.select_race(1);
        read.model.predict();
        const RaceWorkingSet& set = read.model.working_set();
        const auto store = [&](const std::string& folder) {
            return m_installation.host().to_host(folder);
        };
        // A folder in the place of the race's result and of its first runner's horse file:
        // they open, and cannot be read, for root too.
        const std::filesystem::path result =
            store(read.app.settings.sei1_folder()) / "2000" / m_installation.race_files()[1];
        std::string horse = set.horse_id_key[1];
        // Trailing spaces are dropped from the horse key, so the file name is built from the key's
        // text alone.
        horse.erase(horse.find_last_not_of(' ') + 1);
        const std::filesystem::path horse_file = store(read.app.settings.uma_folder()) / "2000" /
                                                 read.model.Label1.substr(0, 8) / (horse + ".dat");
        QVERIFY(std::filesystem::is_regular_file(result));
        QVERIFY2(std::filesystem::is_regular_file(horse_file), horse_file.c_str());
        const std::filesystem::path broken[] = {result, horse_file};
        for (const auto& file : broken) {
            // Each file is kept under a .kept name and replaced by a folder of the same name.
            // Reading it then fails with EISDIR.
            std::filesystem::rename(file, file.string() + ".kept");
            std::filesystem::create_directory(file);
        }
        // A file of mode 000 too, where this process is refused it.
        const std::filesystem::path den2_file = store(read.app.settings.den2_folder()) / "2000" /
                                                read.model.Label1.substr(0, 8) / (horse + ".dat");
        std::filesystem::permissions(den2_file, std::filesystem::perms::none);
        // Whether this process is refused the mode-000 file decides whether the message must also
        // name that file with EACCES.
        const bool refused = !std::ifstream(den2_file).is_open();
        if (!refused) {
            qInfo(
                "a file of mode 000 is read all the same (running as root): only the folders "
                "in a file's place are tried");
        }

        {
            test::MessageBoxAnswers answers({QMessageBox::Ok});
            // The run shows exactly one KIV message, and it names every broken file together with
            // its reason.
            run_race(1);
            QCOMPARE(answers.seen().size(), 1);
            QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
            const QString text = answers.seen()[0].text;
            for (const auto& file : broken) {
                QVERIFY2(text.contains(QString::fromStdString(
                             japanese_text(os_error(ErrorCode::cannot_read, file, EISDIR)))),
                         qPrintable(text));
            }
            if (refused) {
                QVERIFY2(text.contains(QString::fromStdString(
                             japanese_text(os_error(ErrorCode::cannot_read, den2_file, EACCES)))),
                         qPrintable(text));
            }
        }
        // The core reads the same broken store, so the window's grids must match the ones it
        // gives.
        CoreRun core(m_installation);
        core.model.select_race(1);
        core.model.predict();
        compare_with(core.model);
        {
            // A re-analysis reads nothing: it warns of nothing.
            test::MessageBoxAnswers none({});
            QTest::mouseClick(data()->index_input()->Command2(), Qt::LeftButton);
            QVERIFY(none.seen().isEmpty());
        }

        // The permissions are restored first, then each folder is removed and its file moved back,
        // so the installation is whole for the later slots.
        std::filesystem::permissions(
            den2_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        for (const auto& file : broken) {
            std::filesystem::remove(file);
            std::filesystem::rename(file.string() + ".kept", file);
        }
        test::MessageBoxAnswers none({});
        // With the store intact, the same race runs without any message.
        run_race(1);
        QVERIFY(none.seen().isEmpty());
    }

private:
    YearFrame* year() const { return m_window->year_frame(); }
    FileFrame* file() const { return m_window->file_frame(); }
    DataFrame* data() const { return m_window->data_frame(); }

    // Confirms the year, chooses the given row and presses the race OK button.
    void run_race(int row) {
        QTest::mouseClick(year()->Command1(), Qt::LeftButton);
        file()->List1()->setCurrentRow(row);
        QTest::mouseClick(file()->Command5(), Qt::LeftButton);
    }

    // Every grid view is compared with the core's grid of the same number. A difference is printed
    // as the failure message.
    void compare_with(const Kensyou& core) {
        for (int n = 1; n <= kGridCount; ++n) {
            const QString difference =
                test::grid_difference(*m_window->grid_view(n), core.grids.grid(n));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // Only grid n is compared, against a given Grid such as a copy taken before a refused step.
    void compare_with_grid(int n, const Grid& expected) {
        const QString difference = test::grid_difference(*m_window->grid_view(n), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<KensyouWindow> m_window;
};

PELKO_WINDOW_TEST(KensyouWindowTest)
#include "test_kensyou_window.moc"
