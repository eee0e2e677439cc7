#pragma once
// What taking archives into the archive folder did: the archives taken and the files refused,
// each with why. The programs word it (wording/import_messages.h, pelko-cli's import command).

#include <string>
#include <vector>

#include "common/error.h"

namespace pelko {

// A file that was not taken, and why: `path` is the file given, or its place in the archive
// folder when copying it there failed.
struct IntakeRefusal {
    std::string name;  // the path as it was given, or the file's path inside a given folder
    Error reason;
};

struct IntakeReport {
    std::vector<std::string> taken;  // names of the archives now in the archive folder
    std::vector<IntakeRefusal> refused;
    // The folders given whose files could not be listed (cannot_list_folder): none of their
    // files was tried. Not counted against ok(): the programs do not tell of them yet.
    std::vector<Error> unlisted;

    bool ok() const { return refused.empty(); }
};

}  // namespace pelko
