#include "gui/archive_file_dialog.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace pelko {

ArchiveFileDialog::ArchiveFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("archive_file_dialog"));
    setWindowTitle(QStringLiteral("組み込むファイルまたはフォルダを選択"));
    // The dialog's own widgets, so that a selected folder reaches accept().
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({QStringLiteral("LZHファイル (*.lzh *.LZH)")});
    setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

void ArchiveFileDialog::accept() {
    const QStringList selected = selectedFiles();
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
    return dialog.chosen();
}

}  // namespace pelko
