#pragma once
// The number at the start of a text.

#include <optional>
#include <string_view>

namespace pelko {

// Drops blanks (space, tab, line feed) anywhere, then reads the longest leading number: an optional
// sign, digits with one optional decimal point, an optional exponent (E or e, optional sign,
// digits; "1e" reads as 1). 0 for an empty text, "*" and any text that does not begin
// with a number. Beyond the range of a double it reads as +/-infinity, below it as 0.
double numeric_value(std::string_view text);

// True when the whole text, blanks around it allowed, is one number of the form above
// (what the display masks treat as a number).
bool is_number_text(std::string_view text);

// The common number text read in one pass: when the whole text is a plain decimal (an
// optional sign, digits with one optional point, no blank, no exponent) of at most 19
// digits, its numeric_value, and is_number_text holds for it; nullopt for any other text,
// which the two functions above read.
std::optional<double> plain_number(std::string_view text);

}  // namespace pelko
