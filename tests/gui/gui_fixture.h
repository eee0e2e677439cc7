#pragma once
// What the window tests share: an installation in a temporary folder with sample race days
// imported, and answers to the message boxes a window asks.

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "common/host/host.h"
#include "shell/app_state.h"
#include "support/temp_dir.h"

namespace pelko {
class BacktestWindow;
class Grid;
class GridView;
}  // namespace pelko

namespace pelko::test {

// Fonts, translation and resources, as the program sets them up.
void prepare_test_application();

// The bytes of a file; empty when it cannot be read.
QByteArray file_bytes(const QString& path);

// Waits up to a minute for the window's backtest to end; false if it is still running.
bool wait_for_run(BacktestWindow& window);

// Makes `home` the user's home and configuration folder: the save dialogs start there and
// remember where they were, so nothing of a test reaches the real home.
void use_home(const QString& home);

// An installation with the default folders below a temporary prefix.
class Installation {
public:
    Installation();

    const Host& host() const { return m_host; }
    // A fresh program state on this installation, before its start-up.
    AppState app_state() const { return AppState{m_host, {}, "2000"}; }
    std::filesystem::path archive_folder() const;
    // Copies a sample archive ("20000108.lzh") into the archive folder.
    void put_archive(const std::string& name) const;
    // Imports the sample archives into the store and leaves the archive folder empty.
    void import_samples(std::initializer_list<const char*> names) const;
    // The race files of the year 2000.
    std::vector<std::string> race_files() const;

private:
    TempDir m_dir;
    Host m_host;
};

// Where the view shows something else than `expected` holds (texts, cell colours, column
// widths, visibility); empty when it shows the same.
QString grid_difference(const GridView& view, const Grid& expected);

// Answers message boxes as they open: each one's title, icon and text is recorded and the
// button of its turn is pressed. Fails the test when a box stays unanswered.
class MessageBoxAnswers : public QObject {
public:
    explicit MessageBoxAnswers(QList<QMessageBox::StandardButton> buttons);
    ~MessageBoxAnswers() override;

    struct Seen {
        QString title;
        QString text;
        QString informative;
        QMessageBox::Icon icon;
        QStringList buttons;
    };
    const QList<Seen>& seen() const { return m_seen; }
    bool all_answered() const { return m_buttons.isEmpty(); }

private:
    void poll();

    QList<QMessageBox::StandardButton> m_buttons;
    QList<Seen> m_seen;
    int m_timer;

protected:
    void timerEvent(QTimerEvent* event) override;
};

}  // namespace pelko::test
