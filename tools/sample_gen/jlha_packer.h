#pragma once
// Packing files into an LZH archive with the jlha archiver (Debian package jlha-utils).

#include <filesystem>
#include <string>
#include <vector>

namespace pelko::sample {

// True when an executable "jlha" lies on PATH.
bool jlha_available();

// Packs the files `names` of `folder` into the new archive `archive` (header level 2,
// method lh5, names in code page 932), running jlha directly, never through a shell.
// Empty when it was written; otherwise what failed.
std::string pack_with_jlha(const std::filesystem::path& folder,
                           const std::vector<std::string>& names,
                           const std::filesystem::path& archive);

}  // namespace pelko::sample
