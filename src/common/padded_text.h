#pragma once
// Texts as the store and the grids pad them: with blanks of half and full width at the end.

#include <string_view>

namespace pelko {

// `text` without its trailing blanks, half width (" ") and full width (U+3000).
inline std::string_view without_trailing_blanks(std::string_view text) {
    static constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";
    for (;;) {
        if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kFullWidthBlank)) {
            text.remove_suffix(kFullWidthBlank.size());
        } else {
            return text;
        }
    }
}

}  // namespace pelko
