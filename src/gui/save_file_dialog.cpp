/*
 * Asks where to save an export with a modal Qt save dialog. The dialog opens in the documents
 * folder, or in the home folder when that location is not an existing folder, with the suggested
 * file name already filled in.
 */
#include "gui/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelko {

namespace {

QString documents_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can return an empty or missing path, and the home folder is used in that
    // case.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

QString ask_save_path(QWidget* parent, const SaveFileRequest& request) {
    QFileDialog dialog(parent, request.title, QDir(documents_folder()).filePath(request.file_name),
                       request.filter);
    dialog.setObjectName(request.object_name);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.suffix);
    // Cancelling, or accepting with no selection, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace pelko
