/*
 * Reads and writes fixed-width, space-padded CP932 fields of records. field_bytes slices a field,
 * trim_blanks strips its padding, field_text decodes the result to UTF-8, and put_field writes a
 * value back padded with blanks.
 */
#include "common/fixed_field.h"

#include <algorithm>

#include "common/sjis.h"

namespace pelko {

std::string_view field_bytes(std::string_view record, std::size_t offset, std::size_t length) {
    // substr throws when the offset is past the end, so an offset at or beyond the record's size
    // gives an empty field; a field running past the end is clipped by substr.
    if (offset >= record.size()) return {};
    return record.substr(offset, length);
}

std::string_view trim_blanks(std::string_view bytes) {
    // 0x20 is never the second byte of a double-byte character, so cutting bytes is safe.
    std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = bytes.find_last_not_of(' ');
    return bytes.substr(first, last - first + 1);
}

std::string field_text(std::string_view record, std::size_t offset, std::size_t length) {
    return decode_cp932(trim_blanks(field_bytes(record, offset, length)));
}

std::size_t put_field(std::span<char> field, std::string_view value) {
    std::size_t kept = cp932_fit(value, field.size());
    std::copy_n(value.data(), kept, field.data());
    std::fill(field.begin() + std::ptrdiff_t(kept), field.end(), ' ');
    return kept;
}

}  // namespace pelko
