/*
 * Reads and writes record 1 of the settings file at kSettingsRecordLength bytes. load_settings
 * drops any read error for the blank record, while read_settings passes it on so that
 * settings_absent can tell a missing or empty file from other failures.
 */
#include "common/settings/settings_file.h"

#include <cerrno>

#include "common/host/host.h"
#include "common/host/record_file.h"

namespace pelko {

SettingsRecord load_settings(const Host& host) {
    return read_settings(host).value_or(SettingsRecord());
}

Result<SettingsRecord> read_settings(const Host& host) {
    const Result<std::string> record = read_record(host.settings_file(), kSettingsRecordLength, 1);
    if (!record) return record.error();
    return SettingsRecord::from_bytes(*record);
}

bool settings_absent(const Error& error) {
    return error.code == ErrorCode::no_such_record ||
           (error.code == ErrorCode::cannot_read && error.os_error == ENOENT);
}

Result<void> write_settings(const Host& host, const SettingsRecord& record) {
    // The Windows folder always exists on Windows; here it may still have to be made.
    std::error_code ec;
    std::filesystem::create_directories(host.settings_file().parent_path(), ec);
    return write_record(host.settings_file(), kSettingsRecordLength, 1, record.bytes());
}

bool settings_file_is_empty(const Host& host) {
    // A file that cannot be read counts as empty here too, because the failed read turns into an
    // empty string.
    return read_file(host.settings_file()).value_or(std::string()).empty();
}

}  // namespace pelko
