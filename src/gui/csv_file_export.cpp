#include "gui/csv_file_export.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <sstream>

#include "common/error_text_ja.h"
#include "common/host/record_file.h"
#include "gui/kiv_message.h"
#include "gui/save_file_dialog.h"

namespace pelko {

QString write_csv_file(const QString& path, const CsvWriter& write) {
    std::ostringstream text;
    write(text);
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    const Result<void> written = write_file_atomically(file, text.view());
    return written ? QString() : QString::fromStdString(japanese_text(written.error()));
}

CsvSaveOutcome save_csv_as(QWidget* parent, const QString& file_name, const CsvWriter& write) {
    const QString path =
        ask_save_path(parent, {QStringLiteral("CSVファイルに保存"), file_name,
                               QStringLiteral("CSVファイル (*.csv)"), QStringLiteral("csv"),
                               QStringLiteral("csv_file_dialog")});
    if (path.isEmpty()) return CsvSaveOutcome::cancelled;
    const QString error = write_csv_file(path, write);
    if (error.isEmpty()) return CsvSaveOutcome::saved;
    warn_kiv(parent, QStringLiteral("CSVファイルに書き込めませんでした．\n%1\n%2")
                         .arg(QDir::toNativeSeparators(path), error));
    return CsvSaveOutcome::failed;
}

}  // namespace pelko
