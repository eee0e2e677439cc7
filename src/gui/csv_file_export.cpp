/*
 * Builds the whole CSV text in memory through the caller's writer, then writes it to the chosen
 * path in one call. save_csv_as adds the save dialog and a warning, and reports which of the three
 * outcomes happened.
 */
#include "gui/csv_file_export.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <sstream>

#include "common/host/record_file.h"
#include "desktop/kiv_message.h"
#include "gui/save_file_dialog.h"
#include "wording/japanese_text.h"

namespace pelko {

Result<void> write_csv_file(const QString& path, const CsvWriter& write) {
    std::ostringstream text;
    // The writer runs before the file is touched, so a writer that throws leaves any existing file
    // as it was.
    write(text);
    return write_file_atomically(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                 text.view());
}

CsvSaveOutcome save_csv_as(QWidget* parent, const QString& file_name, const CsvWriter& write) {
    const QString path =
        ask_save_path(parent, {QStringLiteral("CSVファイルに保存"), file_name,
                               QStringLiteral("CSVファイル (*.csv)"), QStringLiteral("csv"),
                               QStringLiteral("csv_file_dialog")});
    // An empty path means the dialog was closed without a choice, so nothing is written and no
    // message shows.
    if (path.isEmpty()) return CsvSaveOutcome::cancelled;
    const Result<void> written = write_csv_file(path, write);
    if (written) return CsvSaveOutcome::saved;
    warn_kiv(parent, QStringLiteral("CSVファイルに書き込めませんでした．\n%1\n%2")
                         .arg(QDir::toNativeSeparators(path),
                              QString::fromStdString(japanese_text(written.error()))));
    return CsvSaveOutcome::failed;
}

}  // namespace pelko
