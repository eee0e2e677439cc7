#pragma once
// The settings file, windir + "\KIV.INI": record 1 of 356 bytes.

#include <string>

#include "common/result.h"
#include "common/settings/settings_record.h"

namespace pelko {

class Host;

// Reads record 1. A missing or empty file gives the blank record (nothing is created); a
// short file is read as far as it goes.
SettingsRecord load_settings(const Host& host);

// Record 1 as load_settings reads it, or why there is none: the file is missing (cannot_read,
// ENOENT), unreadable, or empty (no_such_record).
Result<SettingsRecord> read_settings(const Host& host);

// True when read_settings failed because there is no record to read: the file is missing or
// empty. Any other failure is the file's, and may pass.
bool settings_absent(const Error& error);

// Writes the record as record 1, keeping any further bytes of the file.
Result<void> write_settings(const Host& host, const SettingsRecord& record);

// The emptiness test of the settings dialog: true only when the file holds no byte.
bool settings_file_is_empty(const Host& host);

}  // namespace pelko
