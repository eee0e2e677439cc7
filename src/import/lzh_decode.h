#pragma once
// An LZH archive decoded into memory ahead of its turn, then written into the work folder
// exactly as extract_lzh writes it, so that its files need not be read back to convert them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "import/kol_inputs.h"
#include "import/lzh_extract.h"
#include "import/lzh_member_file.h"

namespace pelko {

struct DecodedMember {
    std::string name;      // as stored, decoded to UTF-8
    MemberTarget target;   // its file in the work folder, or why it is refused
    std::string bytes;     // what decoding gave, up to a failure
    Result<void> decoded;  // why decoding failed, if it did
};

struct DecodedArchive {
    Result<void> archive_read;  // what failed with the archive itself, as extract_lzh says it
    std::vector<DecodedMember> members;
    bool whole = true;  // false when it outgrew the memory allowed: extract it from its file
};

// Decodes every member of `archive` into memory; gives up (whole is false, nothing held)
// once the bytes would exceed `budget`. Member k's bytes reuse the buffer `spare[k]`, so
// that archive after archive decodes into the same memory.
DecodedArchive decode_lzh(const std::filesystem::path& archive, std::size_t budget,
                          std::vector<std::string> spare = {});

// The byte buffers of a decoded archive, emptied, for the next decode_lzh.
std::vector<std::string> spare_buffers(DecodedArchive&& used);

// Writes the decoded members into `work_folder` as extract_lzh would write them from the
// archive, with the same report. Every file written whole is held in `written`, as a view
// into `archive`.
LzhExtractReport extract_decoded(const DecodedArchive& archive,
                                 const std::filesystem::path& work_folder, KolInputs& written);

}  // namespace pelko
