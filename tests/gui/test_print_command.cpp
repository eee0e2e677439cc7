// The print command of the main window: the prediction window captured into Picture1 and, with
// no printer installed, printed into a PDF file picked in a save dialog; the message when the
// file cannot be written; a cancelled dialog; a closed prediction window loaded to be printed.
// The test sees no printer whatever printers the machine has: its print server is a socket
// that does not exist.

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/file_frame.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "printed_page.h"
#include "save_dialog_answer.h"
#include "support/window_tests.h"

using namespace pelko;

using test::SaveDialogAnswer;

// A temporary home and a CUPS_SERVER pointing at a socket that does not exist make Qt see no
// printer; the installation with one imported sample is shared by all tests, while the app state
// and main window are built anew for each.
class PrintCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::use_home(m_home.path());
        // Set before the application is prepared, so the print system reads it from the start.
        qputenv("CUPS_SERVER",
                QFile::encodeName(m_home.filePath(QStringLiteral("no-print-server"))));
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh"});
    }

    void init() {
        // If a default printer were found the print command would not go through the PDF save
        // dialog these tests rely on.
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_main = std::make_unique<MainFm>(*m_app);
        m_main->start_up();
        // A window wider than high, so the printed page is landscape.
        m_main->resize(1000, 700);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup() {
        m_main.reset();
        m_app.reset();
    }

    void prints_the_prediction_window_on_a_race_into_the_chosen_pdf() {
        KensyouWindow* kensyou = m_main->kensyou();
        QTest::mouseClick(kensyou->year_frame()->Command1(), Qt::LeftButton);
        // The fourth race of the year; select_race(3) picks the same one, so the offered file name
        // carries its stem.
        const std::string race = m_installation.race_files()[3];
        kensyou->model().select_race(3);
        QTest::mouseClick(kensyou->file_frame()->Command5(), Qt::LeftButton);
        QVERIFY(!kensyou->model().Label3.empty());

        const QString pdf = m_dir.filePath(QStringLiteral("race.pdf"));
        SaveDialogAnswer answer(pdf);
        test::MessageBoxAnswers none({});
        QVERIFY(m_main->toolbar_action(QStringLiteral("insatu2"))->isEnabled());
        m_main->toolbar_action(QStringLiteral("insatu2"))->trigger();

        QCOMPARE(answer.offered().size(), 1);
        // The race file name up to its first dot: 200001080001.dat gives 200001080001.
        const QString stem = QString::fromStdString(race.substr(0, race.find('.')));
        QCOMPARE(QFileInfo(answer.offered()[0]).fileName(),
                 QStringLiteral("予想_%1.pdf").arg(stem));
        QVERIFY(none.seen().isEmpty());
        QCOMPARE(m_main->Picture1().size(), kensyou->size());

        // The window is wider than high: a landscape page, the image across its printable width.
        const QImage page = test::render_pdf_page(pdf, 72);
        QVERIFY2(!page.isNull(), "pdftoppm (poppler-utils) renders the printed page");
        QVERIFY(page.width() > page.height());
        const QRectF printable = test::printable_points(QPageLayout::Landscape);
        const QSizeF picture = m_main->Picture1().size();
        // The image spans the printable width at the picture's proportions: a 1000 × 700 picture
        // over a printable width of 770 points gives a height of 539.
        const QRect expected =
            QRectF(
                printable.topLeft(),
                QSizeF(printable.width(), printable.width() * picture.height() / picture.width()))
                .toRect();
        // The scaled image must fit the printable height, with one point allowed for rounding.
        QVERIFY(expected.bottom() <= printable.bottom() + 1);
        const double difference =
            test::mean_difference(page, expected, m_main->Picture1().toImage());
        // A mean difference under 12 allows for the loss in rendering and scaling the page.
        QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
    }

    void unwritable_file_is_said_and_a_cancel_writes_nothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("message");
        // Three cases: a file written, a path no one can create, and an empty path standing for a
        // cancelled dialog.
        QTest::newRow("written") << m_dir.filePath(QStringLiteral("page.pdf")) << true << false;
        // No file can be made there, not even by root.
        QTest::newRow("unwritable") << QStringLiteral("/sys/page.pdf") << false << true;
        QTest::newRow("cancelled") << QString() << false << false;
    }

    void unwritable_file_is_said_and_a_cancel_writes_nothing() {
        QFETCH(QString, path);
        QFETCH(bool, written);
        QFETCH(bool, message);
        SaveDialogAnswer answer(path);
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        // Called directly rather than through the toolbar, so the same steps run with no click.
        m_main->print_prediction_window();

        QCOMPARE(answer.offered().size(), 1);
        // The start-up selects the year's first race, which names the file.
        QCOMPARE(QFileInfo(answer.offered()[0]).fileName(),
                 QStringLiteral("予想_%1.pdf")
                     .arg(QString::fromStdString(m_installation.race_files().front()).chopped(4)));
        // With no path there is no file to look at; the message count alone covers the cancel.
        if (!path.isEmpty()) QCOMPARE(QFileInfo(path).size() > 0, written);
        QCOMPARE(answers.seen().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
            QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
            QCOMPARE(answers.seen()[0].text,
                     QStringLiteral("PDFファイルに書き込めませんでした．\n%1").arg(path));
        }
    }

    // Printing with the prediction window closed loads it again first and captures the new window
    // at its own size.
    void a_closed_prediction_window_is_loaded_again_and_printed() {
        QPointer<KensyouWindow> first = m_main->kensyou();
        m_main->mdi_area()->subWindowList()[0]->close();
        QTRY_VERIFY(first.isNull());

        const QString pdf = m_dir.filePath(QStringLiteral("reloaded.pdf"));
        SaveDialogAnswer answer(pdf);
        m_main->print_prediction_window();
        QVERIFY(m_main->kensyou());
        QCOMPARE(m_main->Picture1().size(), m_main->kensyou()->size());
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

private:
    QTemporaryDir m_home;
    test::Installation m_installation;
    QTemporaryDir m_dir;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MainFm> m_main;
};

PELKO_WINDOW_TEST(PrintCommandTest)
#include "test_print_command.moc"
