#pragma once
// One folder row as entered, made ready for its settings field: the check that both folder
// dialogs and pelko-cli make before anything is saved. A refused row is never cut to fit,
// as the cut path would name another folder.

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "common/settings/folder_table.h"

namespace pelko {

struct FolderEntry {
    // Code page 932, trimmed, ending in "\"; nullopt when a character has no code.
    std::optional<std::string> path;
    // Why the row cannot be saved (folder_too_long, folder_ends_inside_character,
    // folder_unencodable, naming the row); ok when it can.
    Result<void> fits;
};

// Normalises `path` (code page 932) and checks that it fits its 30-byte field.
FolderEntry check_folder_entry(Folder folder, std::string_view path);

// Encodes the typed text (UTF-8) to code page 932, then checks it as above.
FolderEntry read_folder_entry(Folder folder, std::string_view typed);

}  // namespace pelko
