#pragma once
// The folder step of the installation: the settings file, the folder tree and the year
// folders of the race cards.

#include <array>
#include <string>
#include <vector>

#include "setup/folder_row.h"
#include "setup/type_kivini.h"

namespace pelko {

class Host;

struct FolderInstallReport {
    type_kivini record;                       // as read back from the settings file
    std::string settings_error;               // why the settings file could not be written
    std::vector<std::string> failed_folders;  // Windows paths (code page 932)
};

// Writes the folders (code page 932, normalised, in row order) as the settings file with
// zero reserved bytes, creates every level of every folder and the year folders 1999, 2000
// and 2001 below the race-card folder. Every step is tried whatever failed before it.
FolderInstallReport install_folders(const Host& host,
                                    const std::array<std::string, kFolderRowCount>& paths);

}  // namespace pelko
