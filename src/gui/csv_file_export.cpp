#include "gui/csv_file_export.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <sstream>

#include "common/host/record_file.h"
#include "gui/kiv_message.h"

namespace pelko {

namespace {

QString documents_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The file the user picks; empty when the dialog is cancelled.
QString ask_csv_path(QWidget* parent, const QString& file_name) {
    QFileDialog dialog(parent, QStringLiteral("CSVファイルに保存"),
                       QDir(documents_folder()).filePath(file_name),
                       QStringLiteral("CSVファイル (*.csv)"));
    dialog.setObjectName(QStringLiteral("csv_file_dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString write_csv_file(const QString& path, const CsvWriter& write) {
    std::ostringstream text;
    write(text);
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    return QString::fromStdString(write_file_atomically(file, text.view()));
}

CsvSaveOutcome save_csv_as(QWidget* parent, const QString& file_name, const CsvWriter& write) {
    const QString path = ask_csv_path(parent, file_name);
    if (path.isEmpty()) return CsvSaveOutcome::cancelled;
    const QString error = write_csv_file(path, write);
    if (error.isEmpty()) return CsvSaveOutcome::saved;
    warn_kiv(parent, QStringLiteral("CSVファイルに書き込めませんでした．\n%1\n%2")
                         .arg(QDir::toNativeSeparators(path), error));
    return CsvSaveOutcome::failed;
}

}  // namespace pelko
