#pragma once
// The folder step of an installation, for PelkoSetup's folder window and `pelko-cli setup`:
// the entered folders become the settings file and a folder tree with the year folders of
// the race cards.

#include <array>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/settings/folder_entry.h"
#include "common/settings/settings_record.h"

namespace pelko {

class Host;

// The ten entered folders (code page 932), indexed by Folder.
using FolderTexts = std::array<std::string, kFolderCount>;

FolderTexts default_folder_texts();

struct FolderInstallReport {
    std::vector<Error> refused;     // rows that do not fit, in row order; nothing written when any
    SettingsRecord record;          // as read back from the settings file
    Result<void> settings_written;  // why the settings file could not be written
    // Each folder that could not be created, in creation order: cannot_make_folder with the
    // level that failed in `path`, the folder's Windows path (UTF-8) in `value`.
    std::vector<Error> failed_folders;

    bool ok() const { return refused.empty() && settings_written && failed_folders.empty(); }
};

// Normalises the entered folders (trimmed, final "\") and refuses the whole step when one
// does not fit its field. Otherwise writes the settings file with zero reserved bytes,
// creates every level of every folder and the year folders 1999, 2000 and 2001 below the
// race-card folder; each of these steps is tried whatever failed before it.
FolderInstallReport install_folders(const Host& host, const FolderTexts& entered);

// Creates every level of the record's ten folders in creation order. The folders that
// could not be created, in that order, as in FolderInstallReport::failed_folders (their
// field names in `field`).
std::vector<Error> create_settings_folders(const Host& host, const SettingsRecord& record);

}  // namespace pelko
