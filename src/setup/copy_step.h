#pragma once
// The copy list of the installation and the copy of one of its files.

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/settings/settings_record.h"
#include "setup/setup_sources.h"

namespace pelko {

class Host;

struct CopyStep {
    std::string name;  // the file name shown while copying
    std::filesystem::path source;
    std::string destination;   // Windows path (code page 932)
    bool make_folder = false;  // the destination's folder is made first when missing
};

struct CopyList {
    std::vector<CopyStep> steps;
    // Why the pictures of the help file could not be listed: then none is in `steps`. A
    // source without an images folder has no pictures to copy, which is no failure.
    Result<void> pictures_listed;
};

// The main program into the program folder, the help file into the help folder with each
// picture of its images folder into the same folder below it, and the main program a second
// time, as the installation has always done.
CopyList copy_list(const SetupSources& sources, const SettingsRecord& record);

// Copies over an existing destination, keeping the file's mode (the executable bit).
// Empty on success, otherwise why not (UTF-8).
std::string run_copy_step(const Host& host, const CopyStep& step);

}  // namespace pelko
