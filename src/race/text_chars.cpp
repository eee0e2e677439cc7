/*
 * Cuts UTF-8 text by characters, counting each sequence by its lead byte and its continuation
 * bytes.
 */
#include "race/text_chars.h"

namespace pelko {
namespace {

// Length in bytes of the character that begins at text[i].
std::size_t char_length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead of 0xE3 asks for 3 bytes, but n stops at the first byte that is no continuation. A
    // stray continuation byte (0x80 to 0xBF) counts as 1.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < length && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

}  // namespace

std::string mid_chars(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t i = 0;
    // A start of 0 or 1 begins at the first byte. For "aあb", start 2 and count 1 skip "a" and give
    // the 3 bytes of "あ".
    for (std::size_t skipped = 1; skipped < start && i < text.size(); ++skipped) {
        i += char_length(text, i);
    }
    std::size_t begin = i;
    for (std::size_t taken = 0; taken < count && i < text.size(); ++taken) {
        i += char_length(text, i);
    }
    return std::string(text.substr(begin, i - begin));
}

}  // namespace pelko
