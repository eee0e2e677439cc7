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

#include "common/result.h"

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

    bool ok() const { return refused.empty(); }
};

// True when the first bytes of a file hold an archive's method mark "-lh?-" at offset 2.
bool has_lzh_header(std::string_view first_bytes);

// The files a batch of paths stands for: a file for itself, a folder for the files
// directly in it whose names the import takes (not its subfolders), in name order.
// A path that is neither is kept, so that taking it in refuses it by name.
std::vector<std::filesystem::path> expand_archive_paths(
    const std::vector<std::filesystem::path>& paths);

// Copies every archive of `paths` (expanded as above) into `archive_folder`, a host path.
IntakeReport take_in_archives(const std::vector<std::filesystem::path>& paths,
                              const std::filesystem::path& archive_folder);

// "name：reason" per refused file, one a line, in Japanese (the message box's list).
std::string refusal_lines(const IntakeReport& report);

}  // namespace pelko
