#pragma once
// Folder operations of the host layer: listing by pattern, single-level creation,
// deletion by pattern, file copy.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace pelko {

// True when `name` matches a Windows wildcard pattern ("*", "?", case-insensitive;
// "*.*" matches every name, with or without a dot).
bool matches_pattern(std::string_view name, std::string_view pattern);

// Names of the ordinary, not hidden files of `folder` that match `pattern`, sorted by name
// case-insensitively; cannot_list_folder when it is missing (ENOENT) or cannot be read, or
// an entry's type cannot be looked at.
Result<std::vector<std::string>> list_files(const std::filesystem::path& folder,
                                            std::string_view pattern = "*.*");

// Creates one folder level; its parent must exist. True when it was created, false when it
// was there already; cannot_make_folder when neither.
Result<bool> make_folder(const std::filesystem::path& folder);

// Deletes the ordinary files of `folder` that match `pattern`. cannot_delete when some
// stay (the reason is the first file's), or the listing's error.
Result<void> delete_matching(const std::filesystem::path& folder, std::string_view pattern);

// Copies a file over any existing one (named apart from std::filesystem::copy_file, which
// argument-dependent lookup would otherwise make ambiguous).
Result<void> copy_file_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pelko
