#pragma once
// The settings record type_setei1 (設定, settings): the ten folders of an installation as
// 30-byte code page 932 fields, and reserved bytes that are kept as read.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pelko {

inline constexpr std::size_t kSettingsRecordLength = 356;
inline constexpr std::size_t kFolderFieldLength = 30;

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

struct FolderField {
    Folder folder;
    std::size_t offset;
    std::string_view name;          // the field's name, as `settings` prints it
    std::string_view default_path;  // ASCII, so the same bytes in code page 932
};

// The folder fields in file order.
inline constexpr std::array<FolderField, 10> kFolderFields{{
    {Folder::program_folder, 0, "program_folder", "C:\\Pelko\\"},
    {Folder::archive_folder, 30, "archive_folder", "C:\\Pelko\\Lzh\\"},
    {Folder::work_folder, 60, "work_folder", "C:\\Pelko\\Sagyou\\"},
    {Folder::help_folder, 120, "help_folder", "C:\\Pelko\\Help\\"},
    {Folder::den1_folder, 150, "den1_folder", "C:\\Pelko\\data\\kol_den1\\"},
    {Folder::sei1_folder, 180, "sei1_folder", "C:\\Pelko\\data\\kol_sei1\\"},
    {Folder::uma_folder, 210, "uma_folder", "C:\\Pelko\\data\\kol_uma\\"},
    {Folder::sei2_folder, 240, "sei2_folder", "C:\\Pelko\\data\\kol_sei2\\"},
    {Folder::kis_folder, 270, "kis_folder", "C:\\Pelko\\data\\kol_kis\\"},
    {Folder::den2_folder, 300, "den2_folder", "C:\\Pelko\\data\\kol_den2\\"},
}};

// The order of the rows of both folder dialogs.
inline constexpr std::array<Folder, 10> kDialogFolderOrder{
    Folder::program_folder, Folder::help_folder, Folder::archive_folder, Folder::work_folder,
    Folder::den1_folder,    Folder::den2_folder, Folder::sei1_folder,    Folder::sei2_folder,
    Folder::uma_folder,     Folder::kis_folder,
};

// The order in which saving creates the folders (the last four differ from the rows).
inline constexpr std::array<Folder, 10> kFolderCreationOrder{
    Folder::program_folder, Folder::help_folder, Folder::archive_folder, Folder::work_folder,
    Folder::den1_folder,    Folder::den2_folder, Folder::sei1_folder,    Folder::uma_folder,
    Folder::sei2_folder,    Folder::kis_folder,
};

const FolderField& folder_field(Folder folder);

class SettingsRecord {
public:
    // Every folder blank, the reserved bytes zero: the record before anything was read.
    SettingsRecord();

    // The defaults of a new installation.
    static SettingsRecord defaults();

    // A record read from the file; a short one is padded with blanks.
    static SettingsRecord from_bytes(std::string_view bytes);

    // The folder as a Windows path (code page 932), trimmed of blanks.
    std::string folder(Folder folder) const;
    // The field's 30 bytes as stored, blanks included.
    std::string_view field(Folder folder) const;
    // Sets the field left-justified and blank-padded, cut at 30 bytes but never inside a
    // double-byte character.
    void set_folder(Folder folder, std::string_view path);

    void zero_reserved();

    std::string_view bytes() const { return {m_bytes.data(), m_bytes.size()}; }

    std::string archive_folder() const { return folder(Folder::archive_folder); }
    std::string work_folder() const { return folder(Folder::work_folder); }
    std::string den1_folder() const { return folder(Folder::den1_folder); }
    std::string den2_folder() const { return folder(Folder::den2_folder); }
    std::string sei1_folder() const { return folder(Folder::sei1_folder); }
    std::string sei2_folder() const { return folder(Folder::sei2_folder); }
    std::string uma_folder() const { return folder(Folder::uma_folder); }
    std::string kis_folder() const { return folder(Folder::kis_folder); }

    bool operator==(const SettingsRecord&) const = default;

private:
    std::array<char, kSettingsRecordLength> m_bytes;
};

}  // namespace pelko
