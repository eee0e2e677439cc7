/*
 * Decides when a cell counts as empty and what text it shows. Texts pass through unchanged, and
 * numbers print in fixed notation at ordinary magnitudes and in shortest form elsewhere.
 */
#include "common/cell_value.h"

#include <array>
#include <charconv>
#include <cmath>

#include "common/numeric_value.h"

namespace pelko {

bool CellValue::is_empty() const {
    if (is_empty_state()) return true;
    const std::string* text = std::get_if<std::string>(&m_value);
    return text != nullptr && text->empty();
}

std::string CellValue::text() const {
    if (const std::string* text = std::get_if<std::string>(&m_value)) return *text;
    const double* number = std::get_if<double>(&m_value);
    if (number == nullptr) return {};
    // -0.0 compares equal to 0.0, so this swaps it for positive zero before printing.
    double value = *number == 0.0 ? 0.0 : *number;  // no "-0"
    // Plain decimals for ordinary magnitudes, an exponent only where they would be long.
    double magnitude = std::fabs(value);
    // For example, 1e15 falls outside the range and prints as the shorter "1e+15".
    bool fixed = magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e15);
    std::array<char, 400> buf;
    auto result =
        fixed ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed)
              : std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), result.ptr);
}

}  // namespace pelko
