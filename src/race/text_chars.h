#pragma once
// Characters, not bytes, of a UTF-8 text: names and fields are cut where the original
// program's string functions cut them.

#include <string>
#include <string_view>

namespace pelko {

// `count` characters of `text` from character `start` (1-based), fewer where the text
// ends; a byte that does not begin a UTF-8 sequence counts as one character.
std::string mid_chars(std::string_view text, std::size_t start, std::size_t count);

}  // namespace pelko
