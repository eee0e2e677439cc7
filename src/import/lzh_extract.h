#pragma once
// Extraction of LZH archives into a folder (liblhasa).

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"

namespace pelko {

struct LzhMemberReport {
    std::string name;        // the member's name as stored, decoded to UTF-8
    Result<void> extracted;  // why it was not extracted, naming the member in `field`
};

struct LzhExtractReport {
    // Why the archive itself failed (missing, unreadable, not LZH, damaged, truncated).
    Result<void> archive_read;
    std::vector<LzhMemberReport> members;
    bool ok() const;  // the archive read and every member extracted
};

// The member's entry of a report: the outcome, its error naming the member.
void record_member_outcome(LzhMemberReport& entry, Result<void> outcome);

// Writes every member of `archive` into `work_folder` under its base name only. A member
// whose base name is empty, ".", ".." or holds an invalid character is refused; a member
// that fails its CRC is not kept. Nothing is written outside `work_folder`: files are
// created there (mode 0644) and renamed over whatever held the name, a link included.
// Members read before a damaged or truncated part of the archive are kept and reported.
LzhExtractReport extract_lzh(const std::filesystem::path& archive,
                             const std::filesystem::path& work_folder);

// Reads `archive` whole as extract_lzh would, writing nothing: every header to the end, and
// every member decoded, its length and CRC checked and its name one the extraction takes.
// The first failure, a member's naming it in `field`.
Result<void> check_lzh(const std::filesystem::path& archive);

}  // namespace pelko
