/*
 * Runs the archive chooser, a non-native file dialog that takes several LZH files or one folder
 * and opens where the last choice was made. accept() records the selection in m_chosen before the
 * dialog closes. choose_archives shows the dialog, then stores the folder that start_folder reads
 * the next time.
 */
#include "gui/archive_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/state_memory.h"

namespace pelko {

ArchiveFileDialog::ArchiveFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("archive_file_dialog"));
    setWindowTitle(QStringLiteral("組み込むファイルまたはフォルダを選択"));
    // The dialog's own widgets, so that a selected folder reaches accept().
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({QStringLiteral("LZHファイル (*.lzh *.LZH)")});
    setDirectory(start_folder());
}

namespace {

const QString kLastFolder = QStringLiteral("import/last_folder");

}  // namespace

QString ArchiveFileDialog::start_folder() {
    const QStringList candidates{
        StateMemory::value(kLastFolder).toString(),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QDir::homePath(),
    };
    for (const QString& folder : candidates) {
        // Candidates are tried in order; an empty entry, or a folder that no longer exists, falls
        // through to the next.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

void ArchiveFileDialog::accept() {
    const QStringList selected = selectedFiles();
    // A single selected folder closes the dialog through QDialog::accept, bypassing
    // QFileDialog::accept, which would enter the folder instead of closing.
    if (selected.size() == 1 && QFileInfo(selected.front()).isDir()) {
        m_chosen = selected;
        QDialog::accept();
        return;
    }
    m_chosen = selected;
    QFileDialog::accept();
}

QStringList choose_archives(QWidget* parent) {
    ArchiveFileDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.chosen();
    // The folder the choice was made in; a chosen folder is itself where the user was.
    if (!chosen.isEmpty()) {
        const QFileInfo first(chosen.front());
        // For one chosen folder the folder itself is stored; for files, the folder that holds the
        // first of them.
        StateMemory::set_value(kLastFolder, chosen.size() == 1 && first.isDir()
                                                ? first.absoluteFilePath()
                                                : first.absolutePath());
    }
    return chosen;
}

}  // namespace pelko
