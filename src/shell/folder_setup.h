#pragma once
// The folder step of an installation: the entered folders become the settings file and a
// folder tree with the year folders of the race cards.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/settings_record.h"

namespace pelko {

class Host;

// The ten entered folders (code page 932), indexed by Folder.
using FolderTexts = std::array<std::string, 10>;

FolderTexts default_folder_texts();

struct RefusedFolder {
    Folder folder;
    std::string reason;
};

struct FolderSetupReport {
    std::optional<RefusedFolder> refused;  // nothing was written when set
    std::string settings_error;            // the settings file could not be written
    std::vector<std::string> failed_folders;
    bool ok() const { return !refused && settings_error.empty() && failed_folders.empty(); }
};

// Normalises the entered folders (trimmed, final "\"), refuses one that does not fit its
// 30-byte field, writes the settings file with zero reserved bytes, creates every level
// of every folder and the year folders 1999, 2000 and 2001 below the race-card folder.
FolderSetupReport install_folders(const Host& host, FolderTexts entered);

}  // namespace pelko
