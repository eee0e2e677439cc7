#pragma once
// Laying out UTF-8 text in a terminal: display width and padding.

#include <string>
#include <string_view>

namespace pelko {

// Columns the text takes in a terminal: East Asian wide and full-width characters take two.
int display_width(std::string_view utf8);

// The text padded with blanks to `width` columns (left-justified, or right when asked).
std::string pad_to_width(std::string_view utf8, int width, bool right = false);

}  // namespace pelko
