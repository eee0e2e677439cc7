/*
 * Holds the record as 356 bytes and reaches each folder through its offset in kFolderFields,
 * always 30 bytes wide. The constructor, defaults and from_bytes differ only in how the bytes
 * start out before any folder is set.
 */
#include "common/settings/settings_record.h"

#include <algorithm>
#include <span>

#include "common/fixed_field.h"

namespace pelko {

SettingsRecord::SettingsRecord() {
    m_bytes.fill('\0');
    for (const auto& f : kFolderFields) {
        std::fill_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(f.offset), kFolderFieldLength,
                    ' ');
    }
}

SettingsRecord SettingsRecord::defaults() {
    SettingsRecord record;
    for (const auto& f : kFolderFields) record.set_folder(f.folder, f.default_path);
    return record;
}

SettingsRecord SettingsRecord::from_bytes(std::string_view bytes) {
    SettingsRecord record;
    // Unlike the constructor, every byte starts blank, reserved bytes included. A 100-byte read
    // thus leaves bytes 100 to 355 as blanks, not zeros.
    std::fill(record.m_bytes.begin(), record.m_bytes.end(), ' ');
    std::copy_n(bytes.begin(), std::min(bytes.size(), kSettingsRecordLength),
                record.m_bytes.begin());
    return record;
}

std::string SettingsRecord::folder(Folder folder) const {
    return std::string(trim_blanks(field(folder)));
}

std::string_view SettingsRecord::field(Folder folder) const {
    return bytes().substr(folder_field(folder).offset, kFolderFieldLength);
}

void SettingsRecord::set_folder(Folder folder, std::string_view path) {
    put_field(std::span<char>(m_bytes.data() + folder_field(folder).offset, kFolderFieldLength),
              path);
}

}  // namespace pelko
