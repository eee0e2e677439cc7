#pragma once
// Folder paths as the dialogs enter them: normalisation and creation of every level.

#include <string>
#include <string_view>

#include "common/result.h"

namespace pelko {

class Host;

// Trims blanks and appends a final "\" where it is missing (code page 932 bytes).
std::string normalise_folder(std::string_view path);

// Creates every level of a Windows folder path from the top down (each "\" ends a
// level); a level that exists or cannot be created is passed over. cannot_make_folder for
// the first level that could not be created and did not exist.
Result<void> create_folder_levels(const Host& host, std::string_view path);

}  // namespace pelko
