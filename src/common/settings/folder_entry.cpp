#include "common/settings/folder_entry.h"

#include "common/settings/folder_path.h"
#include "common/sjis.h"

namespace pelko {

namespace {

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

// The refusal of `folder`'s row, naming the row and the field.
Error refusal(ErrorCode code, Folder folder) {
    Error error(code);
    error.row = static_cast<int>(dialog_row(folder));
    error.field = folder_field(folder).name;
    return error;
}

}  // namespace

FolderEntry check_folder_entry(Folder folder, std::string_view path) {
    FolderEntry entry;
    entry.path = normalise_folder(path);
    const std::size_t size = entry.path->size();
    if (size > kFolderFieldLength) {
        Error too_long = refusal(ErrorCode::folder_too_long, folder);
        too_long.count = size;
        too_long.of = kFolderFieldLength;
        entry.fits = std::move(too_long);
    } else if (cp932_fit(*entry.path, size - 1) != size - 1) {
        // A path that ended on a lone lead byte: the final "\" became its second byte, so
        // the folder would not end in a separator.
        entry.fits = refusal(ErrorCode::folder_ends_inside_character, folder);
    }
    return entry;
}

FolderEntry read_folder_entry(Folder folder, std::string_view typed) {
    const auto encoded = encode_cp932(typed);
    if (!encoded) {
        Error unencodable = refusal(ErrorCode::folder_unencodable, folder);
        unencodable.detail = first_unencodable(typed);
        return {std::nullopt, std::move(unencodable)};
    }
    return check_folder_entry(folder, *encoded);
}

}  // namespace pelko
