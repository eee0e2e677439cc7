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

// A mask read once: digit placeholders "#" (optional) and "0" (forced), a decimal point,
// and "," between integer placeholders for thousands grouping. "##0"_mask reads it while
// compiling, so the many values formatted with it do not read it again.
class DisplayMask {
public:
    constexpr DisplayMask() = default;
    constexpr explicit DisplayMask(std::string_view mask) : m_empty(mask.empty()) {
        std::size_t i = 0;
        bool placeholder_before = false;
        bool pending_comma = false;
        for (; i < mask.size() && mask[i] != '.'; ++i) {
            if (is_placeholder(mask[i])) {
                // Every placeholder from the first "0" on is forced.
                if (m_forced_integer > 0 || mask[i] == '0') ++m_forced_integer;
                m_grouping = m_grouping || pending_comma;
                placeholder_before = true;
            } else if (mask[i] == ',' && placeholder_before) {
                pending_comma = true;
            }
        }
        if (i == mask.size()) return;
        m_point = true;
        for (++i; i < mask.size(); ++i) {
            if (!is_placeholder(mask[i])) continue;
            ++m_decimals;
            if (mask[i] == '0') m_forced_decimals = m_decimals;
        }
    }

    constexpr bool empty() const { return m_empty; }
    constexpr int forced_integer() const { return m_forced_integer; }  // printed even when 0
    constexpr bool grouping() const { return m_grouping; }
    constexpr bool point() const { return m_point; }
    constexpr int decimals() const { return m_decimals; }  // fraction digits rounded to
    constexpr int forced_decimals() const { return m_forced_decimals; }  // kept when zeros

private:
    static constexpr bool is_placeholder(char c) { return c == '#' || c == '0'; }

    bool m_empty = true;
    int m_forced_integer = 0;
    bool m_grouping = false;
    bool m_point = false;
    int m_decimals = 0;
    int m_forced_decimals = 0;
};

consteval DisplayMask operator""_mask(const char* mask, std::size_t size) {
    return DisplayMask(std::string_view(mask, size));
}

// Digits beyond the mask's placeholders print in full. An empty mask, infinity and NaN
// print as CellValue::text does.
std::string format_mask(double value, const DisplayMask& mask);

// A text that is a number (is_number_text) is formatted as that number; an empty or
// blank text gives ""; any other text is returned unchanged.
std::string format_mask(std::string_view text, const DisplayMask& mask);
// The same for texts held as strings or literals (else the call would be ambiguous
// between the text and the CellValue overloads).
std::string format_mask(const std::string& text, const DisplayMask& mask);
std::string format_mask(const char* text, const DisplayMask& mask);

// Empty state gives "", a number or text as above.
std::string format_mask(const CellValue& value, const DisplayMask& mask);

// The same with the mask as a text, read on every call.
inline std::string format_mask(double value, std::string_view mask) {
    return format_mask(value, DisplayMask(mask));
}
inline std::string format_mask(std::string_view text, std::string_view mask) {
    return format_mask(text, DisplayMask(mask));
}
inline std::string format_mask(const std::string& text, std::string_view mask) {
    return format_mask(std::string_view(text), DisplayMask(mask));
}
inline std::string format_mask(const char* text, std::string_view mask) {
    return format_mask(std::string_view(text), DisplayMask(mask));
}
inline std::string format_mask(const CellValue& value, std::string_view mask) {
    return format_mask(value, DisplayMask(mask));
}

}  // namespace pelko
