#pragma once
// The folder step of an installation, for PelkoSetup's folder window and `pelko-cli setup`:
// the entered folders become the settings file and a folder tree with the year folders of
// the race cards.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/settings/folder_entry.h"
#include "common/settings/settings_record.h"

namespace pelko {

class Host;

// The ten entered folders (code page 932), indexed by Folder.
using FolderTexts = std::array<std::string, kFolderCount>;

FolderTexts default_folder_texts();

struct FolderInstallReport {
    std::vector<FolderProblem> refused;       // in row order; nothing was written when any
    SettingsRecord record;                    // as read back from the settings file
    std::optional<Error> settings_error;      // why the settings file could not be written
    std::vector<std::string> failed_folders;  // Windows paths (code page 932)

    bool ok() const { return refused.empty() && !settings_error && failed_folders.empty(); }
};

// Normalises the entered folders (trimmed, final "\") and refuses the whole step when one
// does not fit its field. Otherwise writes the settings file with zero reserved bytes,
// creates every level of every folder and the year folders 1999, 2000 and 2001 below the
// race-card folder; each of these steps is tried whatever failed before it.
FolderInstallReport install_folders(const Host& host, const FolderTexts& entered);

// Creates every level of the record's ten folders in creation order. The folders that
// could not be created (code page 932), in that order.
std::vector<std::string> create_settings_folders(const Host& host, const SettingsRecord& record);

}  // namespace pelko
