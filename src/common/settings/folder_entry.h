#pragma once
// One folder row as entered, made ready for its settings field: the check that both folder
// dialogs and pelko-cli make before anything is saved. A refused row is never cut to fit,
// as the cut path would name another folder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/settings/folder_table.h"

namespace pelko {

enum class FolderFault {
    unencodable,            // a character has no code page 932 code
    too_long,               // more than 30 bytes once normalised
    ends_inside_character,  // the field would end inside a double-byte character
};

struct FolderProblem {
    Folder folder;
    FolderFault fault;
    std::size_t bytes = 0;  // too_long: the normalised path's length in bytes
    std::string character;  // unencodable: the first character without a code (UTF-8)
};

struct FolderEntry {
    // Code page 932, trimmed, ending in "\"; nullopt when a character has no code.
    std::optional<std::string> path;
    // Why the row cannot be saved; nullopt when it can.
    std::optional<FolderProblem> problem;
};

// Normalises `path` (code page 932) and checks that it fits its 30-byte field.
FolderEntry check_folder_entry(Folder folder, std::string_view path);

// Encodes the typed text (UTF-8) to code page 932, then checks it as above.
FolderEntry read_folder_entry(Folder folder, std::string_view typed);

}  // namespace pelko
