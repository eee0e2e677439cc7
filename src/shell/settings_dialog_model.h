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

#include "shell/settings_record.h"

namespace pelko {

class Host;

struct SettingsDialogRow {
    Folder folder;
    std::string_view label;  // the label in front of the box
    std::string_view box;    // the text box's name
};

inline constexpr std::size_t kSettingsDialogRowCount = 10;

// The rows, top to bottom; also the order in which the boxes are normalised.
inline constexpr std::array<SettingsDialogRow, kSettingsDialogRowCount> kSettingsDialogRows{{
    {Folder::program_folder, "KIV本体(Pelko.EXE)", "Text1"},
    {Folder::help_folder, "KIVヘルプ", "Text4"},
    {Folder::archive_folder, "LZH", "Text2"},
    {Folder::work_folder, "作業領域", "Text3"},
    {Folder::den1_folder, "出馬表(kol_den1)", "Text14"},
    {Folder::den2_folder, "出馬表(kol_den2)", "Text27"},
    {Folder::sei1_folder, "競走成績1(kol_sei1)", "Text15"},
    {Folder::sei2_folder, "競走成績2(kol_sei2)", "Text24"},
    {Folder::uma_folder, "競走馬情報(kol_uma)", "Text16"},
    {Folder::kis_folder, "騎手(kol_kis)", "Text26"},
}};

struct SettingsDialogLoad {
    bool defaults_written = false;  // the file was empty and now holds the first-run defaults
    std::string message;            // why the defaults could not be saved; empty when they were
};

struct SettingsDialogSave {
    std::optional<std::size_t> refused_row;   // the row that does not fit; nothing was saved
    bool written = false;                     // the settings file holds the new record
    std::vector<std::string> failed_folders;  // in creation order, as Windows paths (UTF-8)
    std::string message;  // what the user must be told; empty when everything went well

    bool saved() const { return !refused_row && written; }
};

class SettingsDialogModel {
public:
    // `settings` is the program's record in memory, which load and save change.
    SettingsDialogModel(const Host& host, SettingsRecord& settings);

    // The boxes' texts (UTF-8), in row order.
    std::array<std::string, kSettingsDialogRowCount> boxes;

    // Form_Load: the boxes show the stored fields, trailing blanks included. A file without a
    // byte gets the first-run defaults, the help folder without its final "\".
    SettingsDialogLoad load();

    // Command4 "デフォルトへ戻す": the default folders into the boxes; nothing is saved.
    void restore_defaults();

    // Command7 "システムに記憶": normalises the boxes, refuses a folder that does not fit its
    // 30-byte field (nothing saved), otherwise writes the record and creates every folder.
    SettingsDialogSave save();

private:
    const Host& m_host;
    SettingsRecord& m_settings;
};

}  // namespace pelko
