#pragma once
// The settings dialog setei (設定, settings) without its window: the ten folder boxes, the
// first-run defaults, restoring the defaults, and saving with normalisation and folder
// creation. The window only shows the boxes and the messages.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/settings_record.h"

namespace pelko {

class Host;

struct SettingsDialogLoad {
    bool defaults_written = false;  // the file was empty and now holds the first-run defaults
    std::string message;            // why the defaults could not be saved; empty when they were
};

struct SettingsDialogSave {
    std::optional<std::size_t> refused_row;   // the first row that does not fit; nothing saved
    bool written = false;                     // the settings file holds the new record
    std::vector<std::string> failed_folders;  // in creation order, as Windows paths (UTF-8)
    std::string message;  // what the user must be told; empty when everything went well

    bool saved() const { return !refused_row && written; }
};

class SettingsDialogModel {
public:
    // `settings` is the program's record in memory, which load and save change.
    SettingsDialogModel(const Host& host, SettingsRecord& settings);

    // The boxes' texts (UTF-8), in row order (kDialogFolderOrder).
    std::array<std::string, kFolderCount> boxes;

    // Form_Load: the boxes show the stored fields, trailing blanks included. A file without a
    // byte gets the first-run defaults, the help folder without its final "\".
    SettingsDialogLoad load();

    // Command4 "デフォルトへ戻す": the default folders into the boxes; nothing is saved.
    void restore_defaults();

    // Command7 "システムに記憶": normalises the boxes, refuses the folders that do not fit
    // their 30-byte fields (nothing saved), otherwise writes the record and creates every
    // folder.
    SettingsDialogSave save();

private:
    const Host& m_host;
    SettingsRecord& m_settings;
};

}  // namespace pelko
