#pragma once
// The ten rows of the folder window, top to bottom: text box, label and default folder.

#include <array>
#include <cstddef>
#include <string_view>

#include "setup/type_kivini.h"

namespace pelko {

struct FolderRow {
    std::string_view box;    // the text box's name
    std::string_view label;  // UTF-8
    kiv_field field;
    std::string_view default_path;  // ASCII, so the same bytes in code page 932
};

inline constexpr std::size_t kFolderRowCount = 10;

inline constexpr std::array<FolderRow, kFolderRowCount> kFolderRows{{
    {"Text1", "KIV本体(Pelko.EXE)", kiv_field::program_folder, "C:\\Pelko\\"},
    {"Text4", "KIVヘルプ", kiv_field::help_folder, "C:\\Pelko\\Help\\"},
    {"Text2", "KOLデータファイル(LZH)", kiv_field::archive_folder, "C:\\Pelko\\Lzh\\"},
    {"Text3", "作業領域", kiv_field::work_folder, "C:\\Pelko\\Sagyou\\"},
    {"Text14", "出馬表(kol_den1)", kiv_field::den1_folder, "C:\\Pelko\\data\\kol_den1\\"},
    {"Text27", "出馬表(kol_den2)", kiv_field::den2_folder, "C:\\Pelko\\data\\kol_den2\\"},
    {"Text15", "競走成績1(kol_sei1)", kiv_field::sei1_folder, "C:\\Pelko\\data\\kol_sei1\\"},
    {"Text24", "競走成績2(kol_sei2)", kiv_field::sei2_folder, "C:\\Pelko\\data\\kol_sei2\\"},
    {"Text16", "競走馬情報(kol_uma)", kiv_field::uma_folder, "C:\\Pelko\\data\\kol_uma\\"},
    {"Text26", "騎手(kol_kis)", kiv_field::kis_folder, "C:\\Pelko\\data\\kol_kis\\"},
}};

// Folders are created in this order, which is not quite the order of the rows.
inline constexpr std::array<kiv_field, kFolderRowCount> kFolderCreationOrder{
    kiv_field::program_folder, kiv_field::help_folder, kiv_field::archive_folder,
    kiv_field::work_folder,    kiv_field::den1_folder, kiv_field::den2_folder,
    kiv_field::sei1_folder,    kiv_field::uma_folder,  kiv_field::sei2_folder,
    kiv_field::kis_folder,
};

}  // namespace pelko
