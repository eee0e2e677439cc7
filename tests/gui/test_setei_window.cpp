// The settings dialog: the first-run defaults, saving with normalisation, the refusal of a
// folder that does not fit, restoring the defaults and a settings file that cannot be written.

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "gui/setei_window.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

// Exercises the settings dialog on a fresh installation for each test. init builds a new
// Installation and AppState, and each test opens the dialog over that state. It then drives the
// boxes and buttons and checks what the dialog shows, what the settings file holds and which
// message boxes appear. In these tests Command7 saves and Command4 restores the defaults. cleanup
// resets the dialog, then the AppState, then the installation, the reverse of their creation.
class SeteiWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    void init() {
        m_installation = std::make_unique<test::Installation>();
        m_app = std::make_unique<AppState>(m_installation->app_state());
    }

    void cleanup() {
        m_setei.reset();
        m_app.reset();
        m_installation.reset();
    }

    void an_empty_settings_file_gets_the_first_run_defaults() {
        // The file is cut to zero bytes, not removed, so opening meets an empty settings file and
        // must write a full record of defaults, as the size check below confirms.
        std::filesystem::resize_file(settings_file(), 0);
        open();

        QCOMPARE(m_setei->windowTitle(), QStringLiteral("設定"));
        const auto* tabs = m_setei->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("フォルダ"));
        QStringList labels;
        for (auto* label : m_setei->findChildren<QLabel*>()) labels << label->text();
        QCOMPARE(labels.first(), QStringLiteral("KIV本体(Pelko.EXE)"));
        QCOMPARE(labels.last(), QStringLiteral("騎手(kol_kis)"));
        // Rows are found through dialog_row, so the help folder's box is located by its folder and
        // checked to carry its form control name.
        QCOMPARE(m_setei->box(dialog_row(Folder::help_folder))->objectName(),
                 QStringLiteral("Text4"));
        QCOMPARE(m_setei->box(dialog_row(Folder::help_folder))->text(),
                 QStringLiteral("C:\\Pelko\\Help"));
        QCOMPARE(m_setei->box(0)->text(), QStringLiteral("C:\\Pelko\\"));
        QCOMPARE(std::filesystem::file_size(settings_file()), kSettingsRecordLength);
        QCOMPARE(load_settings(m_app->host).folder(Folder::help_folder),
                 std::string("C:\\Pelko\\Help"));

        // family() is the font asked for, while QFontInfo reports the font actually used on this
        // system, which is checked separately.
        const QFont font = m_setei->box(0)->font();
        QCOMPARE(font.family(), QStringLiteral("ＭＳ 明朝"));
        QCOMPARE(font.pointSizeF(), 9.75);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAMincho"));
        QVERIFY(!(m_setei->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(m_setei->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void save_normalises_the_boxes_stores_them_and_creates_the_folders() {
        open();
        // The stored field shows without its blanks: End reaches the path's last character,
        // and text typed there continues the path.
        QCOMPARE(m_setei->box(0)->text(), QStringLiteral("C:\\Pelko\\"));
        QLineEdit* help = m_setei->box(dialog_row(Folder::help_folder));
        const QString help_folder = help->text();
        QVERIFY(!help_folder.endsWith(QLatin1Char(' ')));
        help->setFocus();
        QTest::keyClick(help, Qt::Key_End);
        QTest::keyClicks(help, QStringLiteral("Guide"));
        QLineEdit* den1 = m_setei->box(dialog_row(Folder::den1_folder));
        // Leading blanks and no trailing backslash: saving must strip the first and add the
        // second.
        den1->setText(QStringLiteral("  D:\\races\\data\\kol_den1"));
        // No answers are queued, and seen() is checked after saving to prove that no message box
        // appeared.
        test::MessageBoxAnswers none({});
        QTest::mouseClick(m_setei->Command7(), Qt::LeftButton);

        QVERIFY(none.seen().isEmpty());
        // The normalised value is written back into the box, stored in the file, put into the live
        // AppState settings, and its folder is created on the host.
        QCOMPARE(den1->text(), QStringLiteral("D:\\races\\data\\kol_den1\\"));
        QCOMPARE(m_setei->box(0)->text(), QStringLiteral("C:\\Pelko\\"));
        // Typed text continues the stored path and a backslash is added: if the box held
        // C:\Pelko\Help, the stored folder is C:\Pelko\HelpGuide\.
        QCOMPARE(QString::fromStdString(load_settings(m_app->host).folder(Folder::help_folder)),
                 help_folder + QStringLiteral("Guide\\"));
        QCOMPARE(load_settings(m_app->host).den1_folder(),
                 std::string("D:\\races\\data\\kol_den1\\"));
        QCOMPARE(m_app->settings.den1_folder(), std::string("D:\\races\\data\\kol_den1\\"));
        QVERIFY(std::filesystem::is_directory(m_app->host.to_host("D:\\races\\data\\kol_den1\\")));
        QVERIFY(m_setei->isVisible());  // the dialog stays open
    }

    void a_folder_too_long_is_refused_naming_its_row() {
        open();
        const std::string before = read_file(settings_file()).value_or("");
        QLineEdit* lzh = m_setei->box(dialog_row(Folder::archive_folder));
        lzh->setText(QStringLiteral("C:\\") + QString(27, QLatin1Char('a')) + QStringLiteral("\\"));
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QTest::mouseClick(m_setei->Command7(), Qt::LeftButton);

        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
        QVERIFY(answers.seen()[0].text.contains(QStringLiteral("「LZH」")));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        // The refusal leaves the file byte for byte as before and the live archive folder at its
        // earlier value.
        QCOMPARE(read_file(settings_file()).value_or(""), before);
        QCOMPARE(m_app->settings.archive_folder(), std::string("C:\\Pelko\\Lzh\\"));
    }

    void restoring_defaults_saves_nothing() {
        open();
        // Saving first makes the file differ from the defaults, so an unchanged file after
        // restoring shows that restoring wrote nothing.
        m_setei->box(0)->setText(QStringLiteral("X:\\"));
        QTest::mouseClick(m_setei->Command7(), Qt::LeftButton);
        const std::string saved = read_file(settings_file()).value_or("");

        QTest::mouseClick(m_setei->Command4(), Qt::LeftButton);
        QCOMPARE(m_setei->box(0)->text(), QStringLiteral("C:\\Pelko\\"));
        QCOMPARE(m_setei->box(dialog_row(Folder::help_folder))->text(),
                 QStringLiteral("C:\\Pelko\\Help\\"));
        QCOMPARE(read_file(settings_file()).value_or(""), saved);
    }

    void a_settings_file_that_cannot_be_written_is_reported() {
        // A plain file is written where the settings folder was, so the settings file cannot be
        // created there.
        std::filesystem::remove(settings_file());
        std::filesystem::remove_all(settings_file().parent_path());
        std::ofstream(settings_file().parent_path()) << "the Windows folder is a file";
        // Two Ok answers: one for the failure reported on opening and one for the failure on
        // saving.
        test::MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
        open();
        QCOMPARE(answers.seen().size(), 1);
        QVERIFY(answers.seen()[0].text.contains(QStringLiteral("設定を記憶できませんでした")));

        QTest::mouseClick(m_setei->Command7(), Qt::LeftButton);
        QCOMPARE(answers.seen().size(), 2);
        QVERIFY(answers.seen()[1].text.contains(QStringLiteral("設定を記憶できませんでした")));
    }

private:
    // Asked of the live AppState each time, so it follows the installation made in init.
    std::filesystem::path settings_file() const { return m_app->host.settings_file(); }

    void open() {
        m_setei = std::make_unique<gui::SeteiWindow>(*m_app);
        m_setei->load();
        m_setei->show();
        // The test drives the window only once it is shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_setei.get()));
    }

    std::unique_ptr<test::Installation> m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<gui::SeteiWindow> m_setei;
};

PELKO_WINDOW_TEST(SeteiWindowTest)
#include "test_setei_window.moc"
