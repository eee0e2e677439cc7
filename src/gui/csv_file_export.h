#pragma once
// Saving a table as a CSV file the user picks: the save dialog, a write that never leaves
// half a file, and a message when the file could not be written.

#include <QString>
#include <functional>
#include <ostream>

#include "common/result.h"

class QWidget;

namespace pelko {

// Writes the CSV text into `out`.
using CsvWriter = std::function<void(std::ostream& out)>;

enum class CsvSaveOutcome {
    saved,
    cancelled,  // the user chose no file
    failed,     // the file could not be written; a message said so
};

// Writes what `write` gives as the whole content of the file at `path`, through a temporary
// file and a rename, so an old file stays whole when the write fails.
Result<void> write_csv_file(const QString& path, const CsvWriter& write);

// Asks where to save, offering `file_name` in the documents folder, writes the file and
// warns when it could not be written.
CsvSaveOutcome save_csv_as(QWidget* parent, const QString& file_name, const CsvWriter& write);

}  // namespace pelko
