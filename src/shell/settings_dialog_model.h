#pragma once
// The settings dialog setei (設定, settings) without its window: the ten folder boxes, the
// first-run defaults, restoring the defaults, and saving with normalisation and folder
// creation. The window only shows the boxes and words what failed.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/settings/settings_record.h"

namespace pelko {

class Host;

struct SettingsDialogLoad {
    bool defaults_written = false;  // the file was empty and now holds the first-run defaults
    Result<void> defaults_saved;    // why the defaults could not be saved
};

// What the window words (folder_save_message) and where it puts the cursor.
struct SettingsDialogSave {
    std::vector<Error> refused;     // the rows that do not fit, in row order; nothing saved
    Result<void> settings_written;  // why the settings file could not be written
    // The folders that could not be created, in creation order (create_settings_folders).
    std::vector<Error> failed_folders;

    // The settings file holds the new record.
    bool saved() const { return refused.empty() && settings_written; }
    // The first row that does not fit.
    std::optional<std::size_t> refused_row() const;
};

class SettingsDialogModel {
public:
    // `settings` is the program's record in memory, which load and save change.
    SettingsDialogModel(const Host& host, SettingsRecord& settings);

    // The boxes' texts (UTF-8), in row order (kDialogFolderOrder).
    std::array<std::string, kFolderCount> boxes;

    // Form_Load: the boxes show the stored fields without their blanks, so that a save
    // without an edit writes the same record when every folder ends in "\". A file without a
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
