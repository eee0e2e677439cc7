#include "common/display_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/decimal_rounding.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// Prints from the last character back to the first, into a buffer large enough for every
// text of the quick path.
class BackwardText {
public:
    // Only the slack is cleared: every byte before it that a copy reads is written first.
    BackwardText() { std::fill_n(m_buffer.data() + kEnd, kShort, '\0'); }

    void put(char c) { *--m_first = c; }

    std::string text() const {
        const auto size = std::size_t(m_buffer.data() + kEnd - m_first);
        // A copy of fixed length compiles to a few moves instead of a call; the slack
        // behind the end keeps it inside the buffer. One string returned, so it is built
        // in place.
        std::string out(m_first, kShort);
        if (size > kShort) {
            out.assign(m_first, size);
        } else {
            out.erase(size);
        }
        return out;
    }

private:
    static constexpr std::size_t kShort = 15;  // what std::string holds without the heap
    static constexpr std::size_t kEnd = 64;
    std::array<char, kEnd + kShort> m_buffer;
    char* m_first = m_buffer.data() + kEnd;
};

// Integer digits, padded to the forced ones, grouped by thousands.
void put_integer(BackwardText& out, std::uint64_t whole, const DisplayMask& mask) {
    int written = 0;
    auto put_digit = [&](char digit) {
        if (mask.grouping() && written > 0 && written % 3 == 0) out.put(',');
        out.put(digit);
        ++written;
    };
    for (; whole > 0; whole /= 10) put_digit(char('0' + whole % 10));
    while (written < mask.forced_integer()) put_digit('0');
}

// The text of a magnitude rounded to units of its last fraction digit.
std::string print_units(bool negative, std::uint64_t units, const DisplayMask& mask) {
    const std::uint64_t scale = kExactPowersOfTen[std::size_t(mask.decimals())];
    BackwardText out;
    if (mask.point()) {
        std::uint64_t fraction = units % scale;
        int digits = mask.decimals();
        // Trailing zeros beyond the forced ones are dropped.
        for (; digits > mask.forced_decimals() && fraction % 10 == 0; --digits) fraction /= 10;
        for (; digits > 0; --digits, fraction /= 10) out.put(char('0' + fraction % 10));
        out.put('.');
    }
    put_integer(out, units / scale, mask);
    if (negative) out.put('-');
    return out.text();
}

// The same from the exact digits of any magnitude ("12.40", "0.000").
std::string print_digits(bool negative, std::string_view digits, const DisplayMask& mask) {
    const std::size_t point = digits.find('.');
    std::string_view integer = digits.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    const std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string_view::npos ? std::string_view() : integer.substr(first);

    std::string whole;
    if (integer.size() < std::size_t(mask.forced_integer())) {
        whole.append(std::size_t(mask.forced_integer()) - integer.size(), '0');
    }
    whole.append(integer);
    std::string out;
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (mask.grouping() && i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    if (mask.point()) {
        while (fraction.size() > std::size_t(mask.forced_decimals()) && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
        out.push_back('.');
        out.append(fraction);
    }
    return out;
}

// Masks whose every text fits the quick path's buffer.
bool fits_quick_path(const DisplayMask& mask) {
    return mask.forced_integer() <= 20 && mask.decimals() < int(kExactPowersOfTen.size());
}

}  // namespace

std::string format_mask(double value, const DisplayMask& mask) {
    if (mask.empty() || !std::isfinite(value)) return CellValue(value).text();
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    if (fits_quick_path(mask)) {
        if (std::optional<std::uint64_t> units = quick_rounded_units(magnitude, mask.decimals())) {
            return print_units(negative, *units, mask);
        }
    }
    return print_digits(negative, rounded_digits(magnitude, mask.decimals()), mask);
}

std::string format_mask(std::string_view text, const DisplayMask& mask) {
    if (std::optional<double> number = plain_number(text)) return format_mask(*number, mask);
    // The blanks numeric_value skips.
    if (text.find_first_not_of(" \t\n") == std::string_view::npos) return {};
    if (is_number_text(text)) return format_mask(numeric_value(text), mask);
    return std::string(text);
}

std::string format_mask(const std::string& text, const DisplayMask& mask) {
    return format_mask(std::string_view(text), mask);
}

std::string format_mask(const char* text, const DisplayMask& mask) {
    return format_mask(std::string_view(text), mask);
}

std::string format_mask(const CellValue& value, const DisplayMask& mask) {
    if (value.is_empty_state()) return {};
    if (value.is_number()) return format_mask(value.number(), mask);
    if (const std::string* text = value.held_text()) return format_mask(*text, mask);
    return format_mask(value.text(), mask);
}

}  // namespace pelko
