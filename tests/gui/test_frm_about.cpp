// The version dialog frmAbout: its caption, texts and buttons, its place in the middle of the
// screen, OK, the system-information button with and without a program to start, and how the
// main window's menu opens it.

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/frm_about.h"
#include "gui/main_fm.h"
#include "gui/system_information.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// PATH set to one folder while it lives.
class PathSetTo {
public:
    // The old value is kept so that the destructor can put it back; a PathSetTo limits PATH to one
    // folder only for as long as the object lives.
    explicit PathSetTo(const QString& folder) : m_saved(qgetenv("PATH")) {
        // encodeName turns the folder into the local 8-bit file-name encoding that the environment
        // expects.
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~PathSetTo() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

void write_program(const QString& path, const QByteArray& text) {
    QFile file(path);
    // A QVERIFY inside a void helper returns only from the helper; Qt still records the failure,
    // but the calling test keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Owner read, write and execute, so a PATH lookup finds the file as a runnable program.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

class FrmAboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    void the_application_carries_the_project_version_and_desktop_id() {
        // PELKO_PROJECT_VERSION is a compile-time macro; the application's version must have been
        // set from it.
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(PELKO_PROJECT_VERSION));
        // The desktop entry and the AppStream metadata are installed under this id.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.pelko.Pelko"));
    }

    void shows_its_texts_whole_in_the_middle_of_the_screen() {
        FrmAbout about;
        about.load();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(about.lblVersion()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ " PELKO_PROJECT_VERSION));
        QVERIFY(about.lblDisclaimer()->text().startsWith(QStringLiteral("警告:\n")));
        QVERIFY(about.lblDisclaimer()->text().size() > 20);
        QVERIFY(!about.lblTitle()->text().isEmpty());
        QVERIFY(!about.picIcon()->pixmap().isNull());
        QCOMPARE(about.cmdOK()->text(), QStringLiteral("OK"));
        QVERIFY(about.cmdOK()->isDefault());
        QCOMPARE(about.cmdSysInfo()->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(
            !(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // The offset runs from the screen's centre to the dialog's; a tolerance of 1 allows for
        // rounding when the two sizes differ by an odd number of pixels.
        const QPoint offset = about.geometry().center() - about.screen()->geometry().center();
        QVERIFY2(offset.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));

        // Nothing is cut: every text fits its control, and the controls fit the window.
        for (QLabel* label : {about.lblTitle(), about.lblVersion(), about.lblDisclaimer()}) {
            // Word-wrapped labels are measured by the height they need at their current width; the
            // other labels are measured by their size hint in both directions.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
            if (!label->wordWrap()) {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(label->objectName()));
            }
        }
        // Only direct children are checked; nested widgets are covered through their parents.
        for (QWidget* widget : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(about.rect().contains(widget->geometry()), qPrintable(widget->objectName()));
        }
        for (QPushButton* button : {about.cmdOK(), about.cmdSysInfo()}) {
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(button->objectName()));
        }
    }

    void ok_and_escape_close_the_dialog() {
        for (const bool escape : {false, true}) {
            // With WA_DeleteOnClose, closing deletes the dialog and the QPointer turns null, so a
            // null pointer proves that it closed.
            QPointer<FrmAbout> about = new FrmAbout;
            about->setAttribute(Qt::WA_DeleteOnClose);
            about->show();
            // The dialog must be active before the key click is sent, or Escape would go to
            // another window.
            QVERIFY(QTest::qWaitForWindowActive(about));
            if (escape) {
                QTest::keyClick(about, Qt::Key_Escape);
            } else {
                QTest::mouseClick(about->cmdOK(), Qt::LeftButton);
            }
            // Deletion on close is deferred to the event loop, so the check is retried until it
            // holds.
            QTRY_VERIFY2(about.isNull(), escape ? "Escape" : "OK");
        }
    }

    void system_information_starts_a_program_or_says_it_cannot_data() {
        const auto& candidates = system_information_candidates();
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("message");
        // With no program written, the PATH folder is empty and the message is expected.
        QTest::newRow("none on the path") << QString() << QByteArray() << QStringList() << true;
        // Executable, but no program the system can run.
        QTest::newRow("cannot be started")
            << candidates.front().program << QByteArray("\x7f\x45LF broken") << QStringList()
            << true;
        const QByteArray script = "#!/bin/sh\necho \"$@\" > \"${0%/*}/started\"\n";
        // One row per candidate; each is expected to start without a message.
        for (const SystemInformationProgram& candidate : candidates) {
            QTest::addRow("%s", qPrintable(candidate.program))
                << candidate.program << script << candidate.arguments << false;
        }
    }

    void system_information_starts_a_program_or_says_it_cannot() {
        QFETCH(QString, program);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, arguments);
        QFETCH(bool, message);
        QTemporaryDir bin;
        if (!program.isEmpty()) write_program(bin.filePath(program), contents);
        // PATH holds only the temporary folder until the test ends, so no program installed on the
        // machine can be picked instead.
        const PathSetTo path(bin.path());

        FrmAbout about;
        about.show();
        // One Ok is queued for the message that may appear.
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);

        QCOMPARE(answers.seen().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(answers.seen()[0].text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
            QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
            QCOMPARE(answers.seen()[0].buttons, QStringList{QStringLiteral("OK")});
        } else {
            QFile started(bin.filePath(QStringLiteral("started")));
            // The program runs on its own, so the test waits up to ten seconds for the file to
            // fill.
            QTRY_VERIFY_WITH_TIMEOUT(started.size() > 0, 10000);
            QVERIFY(started.open(QIODevice::ReadOnly));
            // trimmed() drops the newline that echo adds; echo "$@" separates the arguments with
            // single spaces, as join does.
            QCOMPARE(QString::fromUtf8(started.readAll()).trimmed(), arguments.join(' '));
        }
        // The dialog stays open whether or not a program started.
        QVERIFY(about.isVisible());
    }

    void the_menu_opens_one_dialog_of_its_own_without_blocking() {
        test::Installation installation;
        AppState app = installation.app_state();
        auto main = std::make_unique<MainFm>(app);
        main->start_up();
        QAction* ver = main->menu_action(QStringLiteral("ver"));
        QVERIFY(ver->isEnabled());
        ver->trigger();
        QPointer<FrmAbout> about = main->frmAbout();
        QVERIFY(about && about->isVisible());
        // The dialog is neither modal nor parented, so the main window stays usable while it is
        // open.
        QVERIFY(!about->isModal());
        QVERIFY(about->parent() == nullptr);

        ver->trigger();
        // A second trigger reuses the open dialog and makes no new one.
        QCOMPARE(main->frmAbout(), about.data());
        main.reset();
        // The dialog has no parent, yet destroying the main window removes it.
        QVERIFY(about.isNull());
    }
};

PELKO_WINDOW_TEST(FrmAboutTest)
#include "test_frm_about.moc"
