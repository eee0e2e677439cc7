#pragma once
// One LZH member as a file of the work folder: where it goes, and writing it so that only
// a whole member ever appears under its name.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/result.h"
#include "import/lzh_reader.h"

namespace pelko {

// The member's file name on this host (its base name, decoded from code page 932), or why
// it is not written at all.
struct MemberTarget {
    std::string file_name;  // when accepted
    Result<void> accepted;  // why the member is not written
};

MemberTarget member_target(const LzhMember& member);

// Hands the member's bytes to a sink, as LzhReader::read does.
using MemberBytes = std::function<Result<void>(const LzhReader::Sink& sink)>;

// Writes the bytes into a new file of `target`'s folder (mode 0644) and renames it to
// `target` only when every byte arrived, so a damaged member leaves nothing behind. The
// file is created by us (never through a link) and replaces whatever `target` was. A
// failure to write names `target`.
Result<void> write_member_file(const std::filesystem::path& target, const MemberBytes& bytes);

// Deletes the temporaries of write_member_file that a killed run left in `work_folder`.
// Only while nothing extracts into it (the import holds its lock).
void remove_member_temps(const std::filesystem::path& work_folder);

}  // namespace pelko
