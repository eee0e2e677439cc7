#pragma once
// Laying out UTF-8 text in a terminal: display width and padding.

#include <string>
#include <string_view>

namespace pelko {

// The text with its control characters (C0, DEL, C1) shown escaped, "\x1b" for ESC and
// "\u0085" for a C1 character, so that a text from a data or settings file cannot drive
// the terminal it is printed on.
std::string escape_controls(std::string_view utf8);

// CSV text as a terminal shows it: every control character escaped as escape_controls does,
// but the line feeds that end its lines (those outside a quoted field). Files and pipes get
// the CSV as it is.
std::string csv_for_terminal(std::string_view csv);

// Columns the text takes in a terminal: East Asian wide and full-width characters take two.
int display_width(std::string_view utf8);

// The text padded with blanks to `width` columns (left-justified, or right when asked).
std::string pad_to_width(std::string_view utf8, int width, bool right = false);

}  // namespace pelko
