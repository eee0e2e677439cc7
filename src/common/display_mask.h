#pragma once
// Display masks: how numbers are printed where they are stored as texts.
//
// Masks used: "#", "##", "###", "##0", "####0", "##.0", "####.0", "##0.000", "###0.000",
// "#,###,###", "###,###". Rounding is half away from zero on the exact binary value.
// "#" masks print nothing for a value that rounds to 0; "0" forces a digit.
// A negative number that rounds to zero keeps its sign ("-0.000").

#include <string>
#include <string_view>

#include "common/cell_value.h"

namespace pelko {

// Digits beyond the mask's placeholders print in full. An empty mask, infinity and NaN
// print as CellValue::text does.
std::string format_mask(double value, std::string_view mask);

// A text that is a number (is_number_text) is formatted as that number; an empty or
// blank text gives ""; any other text is returned unchanged.
std::string format_mask(std::string_view text, std::string_view mask);
// The same for texts held as strings or literals (else the call would be ambiguous
// between the text and the CellValue overloads).
std::string format_mask(const std::string& text, std::string_view mask);
std::string format_mask(const char* text, std::string_view mask);

// Empty state gives "", a number or text as above.
std::string format_mask(const CellValue& value, std::string_view mask);

}  // namespace pelko
