#include "import/lzh_member_name.h"

#include "common/host/windows_path.h"
#include "store/store_name.h"

namespace pelko {
namespace {

std::uint32_t read_le(std::span<const std::uint8_t> raw, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | raw[offset + i];
    return value;
}

struct ExtendedNames {
    std::optional<std::string> file;
    std::optional<std::string> folder;
};

// Walks the chain of extended headers whose first size field lies at `offset`. Each one
// is [type][data][size of the next], and its size counts all three.
bool read_extended_names(std::span<const std::uint8_t> raw, std::size_t offset,
                         std::size_t size_field, ExtendedNames& names) {
    while (offset + size_field <= raw.size()) {
        std::size_t size = read_le(raw, offset, size_field);
        if (size == 0) return true;
        if (size < size_field + 1 || size > raw.size() - offset - size_field) return false;
        const std::uint8_t* data = raw.data() + offset + size_field;
        std::string text(reinterpret_cast<const char*>(data + 1), size - size_field - 1);
        if (data[0] == 0x01) {
            names.file = text;
        } else if (data[0] == 0x02) {
            // Folder names end in 0xFF, which no code page 932 character holds.
            for (char& c : text) {
                if (static_cast<unsigned char>(c) == 0xFF) c = '\\';
            }
            if (!text.empty() && text.back() != '\\') text.push_back('\\');
            names.folder = text;
        }
        offset += size;
    }
    return false;
}

}  // namespace

std::optional<std::string> stored_member_name(std::span<const std::uint8_t> raw_header) {
    if (raw_header.size() < 22) return std::nullopt;
    const int level = raw_header[20];
    ExtendedNames names;
    if (level == 0 || level == 1) {
        std::size_t length = raw_header[21];
        if (raw_header.size() < 22 + length) return std::nullopt;
        names.file = std::string(reinterpret_cast<const char*>(raw_header.data() + 22), length);
        // A level-1 header's extended chain starts with the size field that ends its
        // basic header (header size byte + 2 - 2).
        if (level == 1 && !read_extended_names(raw_header, raw_header[0], 2, names)) {
            return std::nullopt;
        }
    } else if (level == 2) {
        if (!read_extended_names(raw_header, 24, 2, names)) return std::nullopt;
    } else if (level == 3) {
        if (!read_extended_names(raw_header, 28, 4, names)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return names.folder.value_or("") + names.file.value_or("");
}

std::string_view member_base_name(std::string_view stored_name) {
    // Parts as a Windows path's, never a host path: a member's name is the archive's word.
    return stored_name.substr(last_part_start(stored_name));
}

Result<void> check_member_base_name(std::string_view base_name) {
    if (base_name.empty()) {  // the member names a folder
        Error error(ErrorCode::name_not_a_file_name);
        error.value = "\"\"";
        return error;
    }
    if (std::optional<Error> refusal = check_name_part({}, base_name)) return *refusal;
    return {};
}

}  // namespace pelko
