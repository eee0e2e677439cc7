#pragma once
// The ten folders of an installation, once for Pelko's settings dialog, PelkoSetup's folder
// window and pelko-cli: where each sits in the settings record, its default, its row in both
// folder dialogs, and the order in which the folders are created.

#include <array>
#include <cstddef>
#include <string_view>

namespace pelko {

inline constexpr std::size_t kFolderFieldLength = 30;
inline constexpr std::size_t kFolderCount = 10;

// In file order, so a Folder indexes kFolderFields.
enum class Folder {
    program_folder,
    archive_folder,
    work_folder,
    help_folder,
    den1_folder,
    sei1_folder,
    uma_folder,
    sei2_folder,
    kis_folder,
    den2_folder,
};

// The two windows that show the folders. Their rows agree except for one label.
enum class FolderDialog {
    settings,  // Pelko's settings dialog setei
    setup,     // PelkoSetup's folder window setei
};

struct FolderField {
    Folder folder;
    std::size_t offset;             // in the settings record
    std::string_view name;          // the field's name, as `pelko-cli settings` prints it
    std::string_view default_path;  // ASCII, so the same bytes in code page 932
    std::string_view box;           // the text box's name in both dialogs
    std::string_view label;         // the row's label in the settings dialog (UTF-8)
    std::string_view setup_label;   // the row's label in the setup program (UTF-8)
};

inline constexpr std::array<FolderField, kFolderCount> kFolderFields{{
    {Folder::program_folder, 0, "program_folder", "C:\\Pelko\\", "Text1", "KIV本体(Pelko.EXE)",
     "KIV本体(Pelko.EXE)"},
    {Folder::archive_folder, 30, "archive_folder", "C:\\Pelko\\Lzh\\", "Text2", "LZH",
     "KOLデータファイル(LZH)"},
    {Folder::work_folder, 60, "work_folder", "C:\\Pelko\\Sagyou\\", "Text3", "作業領域",
     "作業領域"},
    {Folder::help_folder, 120, "help_folder", "C:\\Pelko\\Help\\", "Text4", "KIVヘルプ",
     "KIVヘルプ"},
    {Folder::den1_folder, 150, "den1_folder", "C:\\Pelko\\data\\kol_den1\\", "Text14",
     "出馬表(kol_den1)", "出馬表(kol_den1)"},
    {Folder::sei1_folder, 180, "sei1_folder", "C:\\Pelko\\data\\kol_sei1\\", "Text15",
     "競走成績1(kol_sei1)", "競走成績1(kol_sei1)"},
    {Folder::uma_folder, 210, "uma_folder", "C:\\Pelko\\data\\kol_uma\\", "Text16",
     "競走馬情報(kol_uma)", "競走馬情報(kol_uma)"},
    {Folder::sei2_folder, 240, "sei2_folder", "C:\\Pelko\\data\\kol_sei2\\", "Text24",
     "競走成績2(kol_sei2)", "競走成績2(kol_sei2)"},
    {Folder::kis_folder, 270, "kis_folder", "C:\\Pelko\\data\\kol_kis\\", "Text26", "騎手(kol_kis)",
     "騎手(kol_kis)"},
    {Folder::den2_folder, 300, "den2_folder", "C:\\Pelko\\data\\kol_den2\\", "Text27",
     "出馬表(kol_den2)", "出馬表(kol_den2)"},
}};

// The rows of both folder dialogs, top to bottom; also the order in which they are checked.
inline constexpr std::array<Folder, kFolderCount> kDialogFolderOrder{
    Folder::program_folder, Folder::help_folder, Folder::archive_folder, Folder::work_folder,
    Folder::den1_folder,    Folder::den2_folder, Folder::sei1_folder,    Folder::sei2_folder,
    Folder::uma_folder,     Folder::kis_folder,
};

// The order in which saving creates the folders (the last four differ from the rows).
inline constexpr std::array<Folder, kFolderCount> kFolderCreationOrder{
    Folder::program_folder, Folder::help_folder, Folder::archive_folder, Folder::work_folder,
    Folder::den1_folder,    Folder::den2_folder, Folder::sei1_folder,    Folder::uma_folder,
    Folder::sei2_folder,    Folder::kis_folder,
};

constexpr std::size_t index_of(Folder folder) { return static_cast<std::size_t>(folder); }

static_assert(
    [] {
        for (std::size_t i = 0; i < kFolderFields.size(); ++i) {
            if (index_of(kFolderFields[i].folder) != i) return false;
        }
        return true;
    }(),
    "kFolderFields is indexed by Folder");

constexpr const FolderField& folder_field(Folder folder) { return kFolderFields[index_of(folder)]; }

// The row's label as `dialog` shows it.
constexpr std::string_view folder_label(Folder folder, FolderDialog dialog) {
    const FolderField& field = folder_field(folder);
    return dialog == FolderDialog::setup ? field.setup_label : field.label;
}

// The row (0 = top) of `folder` in both dialogs.
constexpr std::size_t dialog_row(Folder folder) {
    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        if (kDialogFolderOrder[row] == folder) return row;
    }
    return kDialogFolderOrder.size();
}

}  // namespace pelko
