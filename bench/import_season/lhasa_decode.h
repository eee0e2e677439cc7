#pragma once
// Decoding an LZH archive into memory with liblhasa and nothing else (no name rules, no CRC
// of our own, no files): what decoding costs at the least.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pelko::bench {

// Members as (name as stored, bytes) in archive order; empty when the archive cannot be read.
using DecodedMembers = std::vector<std::pair<std::string, std::string>>;

DecodedMembers decode_with_lhasa(const std::filesystem::path& archive);

}  // namespace pelko::bench
