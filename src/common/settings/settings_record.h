#pragma once
// SettingsRecord, the settings record type_setei1 (設定, settings; setup's type_kivini): the
// ten folders of an installation as 30-byte code page 932 fields, and reserved bytes that
// Pelko keeps as read and the setup program writes as zero.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/settings/folder_table.h"

namespace pelko {

inline constexpr std::size_t kSettingsRecordLength = 356;

// The bytes between and behind the folder fields that no program interprets.
struct ReservedBytes {
    std::size_t offset;
    std::size_t length;
};
inline constexpr std::array<ReservedBytes, 2> kReservedBytes{{{90, 30}, {330, 26}}};
static_assert(kFolderCount * kFolderFieldLength + kReservedBytes[0].length +
                      kReservedBytes[1].length ==
                  kSettingsRecordLength,
              "the folder fields and the reserved bytes make up the record");

class SettingsRecord {
public:
    // Every folder blank, the reserved bytes zero: the record before anything was read, and
    // the one the setup program fills.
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
