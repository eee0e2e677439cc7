#pragma once
// The save dialog of every export: it opens in the user's documents folder with a
// suggested name.

#include <QString>

class QWidget;

namespace pelko {

struct SaveFileRequest {
    QString title;        // e.g. "CSVファイルに保存"
    QString file_name;    // suggested name, e.g. MSFlexGrid15.csv
    QString filter;       // e.g. "CSVファイル (*.csv)"
    QString suffix;       // added when the user types none
    QString object_name;  // lets tests find the dialog
};

// The file the user picks; empty when the dialog is cancelled.
QString ask_save_path(QWidget* parent, const SaveFileRequest& request);

}  // namespace pelko
