// Saving a grid of the prediction window as CSV from its context menu: the file offered, the
// grid's text written with the fixed rows and quoting, a write that fails said in a message
// and nothing left behind, a cancel that writes nothing.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/csv.h"
#include "common/grid.h"
#include "gui/csv_file_export.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui_fixture.h"
#include "save_dialog_answer.h"
#include "support/window_tests.h"

using namespace pelko;

class GridCsvExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Home is redirected to a temporary folder, and its Documents folder is created, so the
        // offered save location lies inside the test's own space.
        test::use_home(m_home.path());
        QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
        test::prepare_test_application();
        // Cell (1,2) holds a comma and cell (2,1) holds quotes, so the export's quoting is
        // exercised; cell (0,0) stays empty.
        m_grid.set_text(0, 1, "馬名");
        m_grid.set_text(0, 2, "オッズ");
        m_grid.set_text(1, 0, "1");
        m_grid.set_text(1, 1, "ハヤテ");
        m_grid.set_text(1, 2, "1,234.5");
        m_grid.set_text(2, 1, "say \"go\"");
        // A file where the tests want a folder.
        QFile plain(m_dir.filePath(QStringLiteral("plain")));
        // Opening the file for writing creates it; from then on "plain" is a file where a folder
        // is expected, so "plain/grid.csv" cannot be created.
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }

    void every_grid_of_the_prediction_window_offers_the_command() {
        AppState app = m_installation.app_state();
        KensyouWindow window(app);
        // The grids are numbered from 1 to kGridCount inclusive.
        for (int n = 1; n <= kGridCount; ++n) {
            GridView* view = window.grid_view(n);
            QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
            QVERIFY(view->actions().contains(view->save_csv_action()));
        }
    }

    void saves_every_row_with_quoting_into_the_chosen_file() {
        GridView view(m_grid, QStringLiteral("MSFlexGrid15"));
        const QString path = m_dir.filePath(QStringLiteral("grid.csv"));
        // The save dialog is answered with `path`, and every name it was offered is recorded.
        test::SaveDialogAnswer answer(path);
        test::MessageBoxAnswers answers({});
        view.save_csv_action()->trigger();

        QCOMPARE(answer.offered().size(), 1);
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The offered name is the view's object name with ".csv", placed in Documents.
        QCOMPARE(answer.offered()[0], QDir(documents).filePath(QStringLiteral("MSFlexGrid15.csv")));
        // The field with a comma is quoted, inner quotes are doubled, empty cells stay empty
        // fields, and each row ends in "\n"; the last row's empty third cell leaves a trailing
        // comma.
        QCOMPARE(test::file_bytes(path), QByteArray(",馬名,オッズ\n"
                                                    "1,ハヤテ,\"1,234.5\"\n"
                                                    ",\"say \"\"go\"\"\",\n"));
        QVERIFY(answers.seen().isEmpty());
    }

    void a_write_that_fails_leaves_nothing_data() {
        QTest::addColumn<QString>("path");
        // Both fail for root too.
        QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("none/grid.csv"));
        QTest::newRow("file for a folder") << m_dir.filePath(QStringLiteral("plain/grid.csv"));
    }

    void a_write_that_fails_leaves_nothing() {
        QFETCH(QString, path);
        const QStringList before = entries();
        // write_csv_file is called directly, without a view or dialog, so the failure is checked
        // where it happens.
        const Result<void> written =
            write_csv_file(path, [this](std::ostream& out) { write_grid_csv(out, m_grid); });
        QVERIFY(!written);
        QVERIFY(!QFileInfo::exists(path));
        // The folder's entries are unchanged, so no partial or temporary file was left behind.
        QCOMPARE(entries(), before);
    }

    void a_file_that_cannot_be_written_is_said() {
        const QString path = m_dir.filePath(QStringLiteral("plain/grid.csv"));
        const QStringList before = entries();
        GridView view(m_grid, QStringLiteral("MSFlexGrid3"));
        test::SaveDialogAnswer answer(path);
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        view.save_csv_action()->trigger();

        QVERIFY(answers.all_answered());
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        // The message names the path on a line of its own; any further detail after it is not
        // compared.
        QVERIFY2(answers.seen()[0].text.startsWith(
                     QStringLiteral("CSVファイルに書き込めませんでした．\n%1\n").arg(path)),
                 qPrintable(answers.seen()[0].text));
        QCOMPARE(entries(), before);
    }

    void a_cancel_writes_nothing() {
        const QStringList before = entries();
        GridView view(m_grid, QStringLiteral("MSFlexGrid1"));
        // An empty answer stands for a cancelled dialog: it is offered once, then no message
        // appears and no file is written.
        test::SaveDialogAnswer answer{QString()};
        test::MessageBoxAnswers answers({});
        view.save_csv_action()->trigger();
        QCOMPARE(answer.offered().size(), 1);
        QVERIFY(answers.seen().isEmpty());
        QCOMPARE(entries(), before);
    }

private:
    QStringList entries() const {
        // Hidden entries are listed too, so a leftover hidden temporary file would also change the
        // comparison.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    test::Installation m_installation;
    // The expected CSV for this grid has three rows of three fields.
    Grid m_grid{3, 3, 1, 1};
};

PELKO_WINDOW_TEST(GridCsvExportTest)
#include "test_grid_csv_export.moc"
