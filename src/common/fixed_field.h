#pragma once
// Fixed-width text fields of records: bytes, left-justified, space-padded.

#include <span>
#include <string>
#include <string_view>

namespace pelko {

// The bytes of field [offset, offset + length) of a record; shorter (or empty) when the
// record ends early.
std::string_view field_bytes(std::string_view record, std::size_t offset, std::size_t length);

// Field bytes with leading and trailing blanks (ASCII space) removed.
std::string_view trim_blanks(std::string_view bytes);

// The field as UTF-8 text, trimmed of blanks on both sides.
std::string field_text(std::string_view record, std::size_t offset, std::size_t length);

// Writes `value` (code page 932 bytes) left-justified into `field`, padding with blanks
// and cutting at the field's width, never inside a double-byte character (the cut
// character's lead byte is padded too). Returns the number of value bytes kept.
std::size_t put_field(std::span<char> field, std::string_view value);

}  // namespace pelko
