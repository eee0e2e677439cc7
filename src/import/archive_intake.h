#pragma once
// Takes archives chosen anywhere on the machine into the archive folder, so that the next
// import run finds them. Each goes in whole or not at all: it is copied into a hidden
// temporary beside its place and renamed over an archive of the same name (the later
// archive holds the later version of its records), once the copy has been read whole as the
// import reads it. A file that is refused leaves nothing behind, and the rest of the batch
// still goes in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/reports/intake_report.h"
#include "common/result.h"

namespace pelko {

// True when the first bytes of a file hold an archive's method mark "-lh?-" at offset 2.
bool has_lzh_header(std::string_view first_bytes);

// The files a batch of paths stands for: a file for itself, a folder for the files
// directly in it whose names the import takes (not its subfolders), in name order.
// A path that is neither is kept, so that taking it in refuses it by name.
struct ArchivePaths {
    std::vector<std::filesystem::path> files;
    std::vector<Error> unlisted;  // the folders whose files could not be listed
};
ArchivePaths expand_archive_paths(const std::vector<std::filesystem::path>& paths);

// Copies every archive of `paths` (expanded as above) into `archive_folder`, a host path.
IntakeReport take_in_archives(const std::vector<std::filesystem::path>& paths,
                              const std::filesystem::path& archive_folder);

}  // namespace pelko
