// The three setup windows as the user meets them, and the question that guards every way
// out of them.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <memory>

#include "setup/copy_window.h"
#include "setup/setei_window.h"
#include "setup/start_window.h"
#include "setup_test_support.h"
#include "support/window_tests.h"

namespace pelko {

class SetupWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SetupWindow> make(const QString& name) {
        // Builds the window a data row names: "start" and "setei" get their own classes, and every
        // other name, "copy" included, falls through to a CopyWindow built with empty sources, a
        // default settings record and a default outcome.
        if (name == "start") return std::make_unique<StartWindow>();
        if (name == "setei") return std::make_unique<setup::SeteiWindow>(m_prefix.host());
        return std::make_unique<CopyWindow>(m_prefix.host(), SetupSources{}, SettingsRecord(),
                                            SetupOutcome());
    }

    // A member, so every window made by make or by the folder test takes its host from the same
    // prefix for as long as this test object lives.
    test::TestPrefix m_prefix;

private slots:
    // One row per window: the name passed to make (which must also be the window's objectName),
    // the caption, the text of Label1 and the object name of the OK button. The setei window names
    // its OK button Command1, so the lookup uses that name while the text is still expected to
    // read OK.
    void captions_messages_and_buttons_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("ok_button");
        QTest::newRow("start") << "start"
                               << "KIVセットアップ"
                               << "「多変量解析による競馬予想」\nPelko のセットアップを開始します．"
                               << "OK";
        QTest::newRow("setei") << "setei"
                               << "フォルダ設定"
                               << "KIVをパソコンの中に導入する場所を決めます．\n"
                                  "またフォルダは自動生成されます．\n"
                                  "よろしければ「OK」をクリックしてください．"
                               << "Command1";
        QTest::newRow("copy") << "copy"
                              << "ファイルコピー"
                              << "コピーを開始します．\nよろしいですか？"
                              << "OK";
    }

    void captions_messages_and_buttons() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(QString, ok_button);
        auto w = make(window);
        w->show();
        // Waiting until the window is exposed means the geometry and screen checks below see the
        // window as it was placed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->findChild<QLabel*>("Label1")->text(), message);
        auto* ok = w->findChild<QPushButton*>(ok_button);
        QVERIFY(ok);
        QCOMPARE(ok->text(), QString("OK"));
        // Whatever its object name, the OK button must be the window's default button.
        QVERIFY(ok->isDefault());
        QCOMPARE(w->findChild<QPushButton*>("stop")->text(), QString("中止"));

        // The title bar must offer no close, minimise or maximise button, and equal minimum and
        // maximum sizes leave the window no room to be resized.
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // Compares the centre of the whole frame with the centre of the screen's available area. A
        // total drift of 2 pixels is allowed, so an offset of (1, 1) passes and (2, 1) fails, and
        // the failure names the window.
        const QPoint off_centre =
            w->frameGeometry().center() - w->screen()->availableGeometry().center();
        QVERIFY2(off_centre.manhattanLength() <= 2, qPrintable(window));
    }

    // Each row pairs a line edit's object name with the text of its buddy label and the default
    // folder it shows. The array order is the top-to-bottom order on screen, which the object
    // numbers do not follow: Text4 is second and Text27 sixth.
    void folder_rows_are_labelled_and_hold_the_default_folders() {
        const struct {
            const char* box;
            const char* label;
            const char* folder;
        } rows[] = {
            {"Text1", "KIV本体(Pelko.EXE)", "C:\\Pelko\\"},
            {"Text4", "KIVヘルプ", "C:\\Pelko\\Help\\"},
            {"Text2", "KOLデータファイル(LZH)", "C:\\Pelko\\Lzh\\"},
            {"Text3", "作業領域", "C:\\Pelko\\Sagyou\\"},
            {"Text14", "出馬表(kol_den1)", "C:\\Pelko\\data\\kol_den1\\"},
            {"Text27", "出馬表(kol_den2)", "C:\\Pelko\\data\\kol_den2\\"},
            {"Text15", "競走成績1(kol_sei1)", "C:\\Pelko\\data\\kol_sei1\\"},
            {"Text24", "競走成績2(kol_sei2)", "C:\\Pelko\\data\\kol_sei2\\"},
            {"Text16", "競走馬情報(kol_uma)", "C:\\Pelko\\data\\kol_uma\\"},
            {"Text26", "騎手(kol_kis)", "C:\\Pelko\\data\\kol_kis\\"},
        };
        setup::SeteiWindow w(m_prefix.host());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With -1 to start, the first box passes at any top of 0 or more, and each later box must
        // sit strictly lower than the one before it.
        int previous_top = -1;
        for (const auto& row : rows) {
            auto* box = w.findChild<QLineEdit*>(row.box);
            QVERIFY2(box, row.box);
            QCOMPARE(box->text(), QString::fromUtf8(row.folder));
            QVERIFY2(box->geometry().top() > previous_top, row.box);  // top to bottom
            previous_top = box->geometry().top();
            QLabel* label = nullptr;
            // The label for a box is the one whose buddy it is. If several labels point to it the
            // last one found wins, and if none does the row fails.
            for (auto* l : w.findChildren<QLabel*>()) {
                if (l->buddy() == box) label = l;
            }
            QVERIFY2(label, row.box);
            QCOMPARE(label->text(), QString::fromUtf8(row.label));
            // The laid-out width must reach the size hint's width, so a label hinted at 120 pixels
            // but given 100 fails and names its own text.
            QVERIFY2(label->width() >= label->sizeHint().width(), row.label);  // not clipped
        }
    }

    // The six rows cover the three windows and all three ways out (the stop button, closing the
    // window and Escape), each with a Yes or a No answer. The yes column says how the message box
    // is answered.
    void every_way_out_asks_before_cancelling_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way_out");
        QTest::addColumn<bool>("yes");
        QTest::newRow("start, stop, Yes") << "start"
                                          << "stop" << true;
        QTest::newRow("start, stop, No") << "start"
                                         << "stop" << false;
        QTest::newRow("setei, stop, Yes") << "setei"
                                          << "stop" << true;
        QTest::newRow("setei, window close, No") << "setei"
                                                 << "close" << false;
        QTest::newRow("copy, stop, No") << "copy"
                                        << "stop" << false;
        QTest::newRow("copy, Escape, Yes") << "copy"
                                           << "escape" << true;
    }

    void every_way_out_asks_before_cancelling() {
        QFETCH(QString, window);
        QFETCH(QString, way_out);
        QFETCH(bool, yes);
        auto w = make(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The spy exists before the way out is taken, so a cancelled signal emitted during the
        // click or key press is counted.
        QSignalSpy cancelled(w.get(), &SetupWindow::cancelled);

        // Armed before the action, so the question box that the action opens is answered with the
        // chosen button and its title, icon, text and buttons are kept for the checks below.
        test::MessageBoxAnswer answer(yes ? QMessageBox::Yes : QMessageBox::No);
        if (way_out == "stop") {
            test::click(w.get(), "stop");
        } else if (way_out == "escape") {
            QTest::keyClick(w.get(), Qt::Key_Escape);
        } else {
            // close() delivers a close event to the window, the same route a close from outside
            // takes.
            w->close();
        }
        QVERIFY(answer.seen());
        QCOMPARE(answer.title, QString("KIV"));
        QCOMPARE(answer.icon, QMessageBox::Question);
        QCOMPARE(answer.text,
                 QString("セットアップはまだ完了していません．\nセットアップを中止しますか？．"));
        // Exactly two buttons, Yes and No with their mnemonics, so the question offers no third
        // choice.
        QCOMPARE(answer.buttons.size(), 2);
        QVERIFY(answer.buttons.contains("はい(Y)"));
        QVERIFY(answer.buttons.contains("いいえ(N)"));
        // Yes cancels exactly once. No emits nothing and must leave the window on screen, so setup
        // carries on.
        QCOMPARE(cancelled.count(), yes ? 1 : 0);
        if (!yes) QVERIFY(w->isVisible());
    }
};

}  // namespace pelko

PELKO_WINDOW_TEST(pelko::SetupWindowsTest)
#include "test_setup_windows.moc"
