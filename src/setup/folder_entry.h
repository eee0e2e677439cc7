#pragma once
// One row of the folder window as typed, made ready for its settings field.

#include <optional>
#include <string>
#include <string_view>

#include "setup/folder_row.h"

namespace pelko {

struct FolderEntry {
    // Code page 932, trimmed, ending in "\"; nullopt when a character has no code.
    std::optional<std::string> path;
    // Why the row cannot be saved, naming the row (UTF-8); empty when it can.
    std::string problem;
};

// Encodes the typed text (UTF-8), normalises it and checks that it fits its 30-byte field.
FolderEntry read_folder_entry(const FolderRow& row, std::string_view typed);

}  // namespace pelko
