/*
 * Turns one typed folder row into the code page 932 path for its settings field, or into a
 * Japanese message that names the row. read_folder_entry encodes the text, normalises it with
 * normalise_folder and checks the result against the 30-byte field; the helpers pick out the
 * character to quote when encoding fails.
 */
#include "setup/folder_entry.h"

#include "common/folder_path.h"
#include "common/sjis.h"

namespace pelko {

namespace {

// Byte count of a UTF-8 character from its lead byte, e.g. 0xE3 gives 3; ASCII and continuation
// bytes give 1.
std::size_t utf8_sequence_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The first character of `text` that code page 932 cannot hold.
std::string first_unencodable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view one =
            text.substr(i, utf8_sequence_length(static_cast<unsigned char>(text[i])));
        if (!encode_cp932(one)) return std::string(one);
        i += one.size();
    }
    return {};
}

std::string row_name(const FolderRow& row) { return "「" + std::string(row.label) + "」"; }

}  // namespace

FolderEntry read_folder_entry(const FolderRow& row, std::string_view typed) {
    FolderEntry entry;
    const auto encoded = encode_cp932(typed);
    if (!encoded) {
        entry.problem = row_name(row) + "のフォルダに使えない文字「" + first_unencodable(typed) +
                        "」があります．";
        // No path is set, so the caller sees nullopt together with the message.
        return entry;
    }
    entry.path = normalise_folder(*encoded);
    if (folder_field_problem(*entry.path, type_kivini::folder_width).empty()) return entry;
    if (entry.path->size() > type_kivini::folder_width) {
        entry.problem = row_name(row) + "のフォルダは" + std::to_string(entry.path->size()) +
                        "バイトあります．30バイト（全角15文字）までにしてください．";
    } else {
        // Any other problem of a path within 30 bytes is reported as ending inside a double-byte
        // character.
        entry.problem = row_name(row) + "のフォルダは文字の途中で終わっています．";
    }
    return entry;
}

}  // namespace pelko
