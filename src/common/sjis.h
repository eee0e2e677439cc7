#pragma once
// Code page 932 (Shift-JIS as Windows writes it) to and from UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Decodes code page 932 bytes to UTF-8. A byte sequence that is not code page 932
// becomes U+FFFD; the input itself is never changed.
std::string decode_cp932(std::string_view bytes);

// Encodes UTF-8 text to code page 932; nullopt when a character has no code.
std::optional<std::string> encode_cp932(std::string_view utf8);

// True when every byte is below 0x80: text that decode_cp932 gives back unchanged.
bool is_ascii(std::string_view bytes);

// True when byte b starts a double-byte character of code page 932.
constexpr bool is_cp932_lead_byte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length in bytes of the longest prefix of `bytes` that is at most `width` bytes
// long and does not end inside a double-byte character.
std::size_t cp932_fit(std::string_view bytes, std::size_t width);

// True when `bytes` is a valid sequence of code page 932 characters.
bool is_valid_cp932(std::string_view bytes);

}  // namespace pelko
