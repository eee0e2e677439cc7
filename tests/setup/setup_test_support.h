#pragma once
// Helpers of the setup program's window tests: a fresh installation prefix and answers to
// modal message boxes.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "common/host/host.h"
#include "common/host/record_file.h"

namespace pelko::test {

// PELKO_PREFIX points into a temporary folder for the lifetime of the object; windir is
// unset, so the settings file is <prefix>/drive_c/WINDOWS/KIV.INI.
class TestPrefix {
public:
    TestPrefix() {
        qputenv("PELKO_PREFIX", m_dir.path().toUtf8());
        qunsetenv("windir");
    }
    ~TestPrefix() { qunsetenv("PELKO_PREFIX"); }
    TestPrefix(const TestPrefix&) = delete;
    TestPrefix& operator=(const TestPrefix&) = delete;

    bool valid() const { return m_dir.isValid(); }
    Host host() const { return Host::from_environment(); }
    std::filesystem::path root() const { return m_dir.path().toStdString(); }
    std::filesystem::path operator/(const std::string& relative) const { return root() / relative; }
    std::filesystem::path settings_file() const { return root() / "drive_c/WINDOWS/KIV.INI"; }
    std::string settings_bytes() const { return read_file(settings_file()).value_or("<none>"); }

private:
    QTemporaryDir m_dir;
};

// Waits for the next modal message box, notes what it shows and presses `answer`.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton answer, int timeout_ms = 10000)
        : m_answer(answer), m_timeout_ms(timeout_ms) {
        m_elapsed.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    bool seen() const { return m_seen; }
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // as shown, without the mnemonic marker

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (m_elapsed.elapsed() > m_timeout_ms) m_timer.stop();
            return;
        }
        m_timer.stop();
        m_seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) buttons << button->text().remove('&');
        if (QAbstractButton* button = box->button(m_answer)) {
            button->click();
        } else {
            box->reject();
        }
    }

    QMessageBox::StandardButton m_answer;
    int m_timeout_ms;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_seen = false;
};

inline void click(QWidget* window, const char* button_name) {
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(button_name));
    QVERIFY2(button, button_name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace pelko::test
