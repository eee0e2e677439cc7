#pragma once
// The help window "使い方" (how to use): the user guide Pelko.html shown inside Pelko, its
// links followed within the window, its pictures scaled down to the window's width. Esc and
// Ctrl+W close it.

#include <QString>
#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace pelko {

// The user guide: installed beside the program (<prefix>/share/pelko/help, the program
// being in <prefix>/bin), else in the source tree the program was built from, else in the
// help folder of the settings; empty when none holds it.
QString find_help_file(const QString& program_dir, const std::filesystem::path& help_folder);

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& file, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each picture at its own size, or narrower to fit the page's width, its aspect kept.
    void fit_pictures();

    QTextBrowser* m_browser;
};

}  // namespace pelko
