#include "common/display_mask.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/numeric_value.h"

namespace pelko {
namespace {

bool is_placeholder(char c) { return c == '#' || c == '0'; }

// What a mask asks for: digit placeholders "#" (optional) and "0" (forced), a decimal
// point, and "," between integer placeholders for thousands grouping.
struct MaskShape {
    int forced_integer = 0;  // integer digits printed even when zero
    bool grouping = false;
    bool point = false;
    int decimals = 0;         // fraction digits rounded to
    int forced_decimals = 0;  // fraction digits kept when trailing zeros
};

MaskShape parse_mask(std::string_view mask) {
    MaskShape shape;
    std::size_t point = mask.find('.');
    std::string_view integer = mask.substr(0, point);
    bool seen_zero = false;
    bool placeholder_before = false;
    bool pending_comma = false;
    for (char c : integer) {
        if (is_placeholder(c)) {
            seen_zero = seen_zero || c == '0';
            if (seen_zero) ++shape.forced_integer;
            if (pending_comma) shape.grouping = true;
            placeholder_before = true;
        } else if (c == ',' && placeholder_before) {
            pending_comma = true;
        }
    }
    if (point == std::string_view::npos) return shape;
    shape.point = true;
    int position = 0;
    for (char c : mask.substr(point + 1)) {
        if (!is_placeholder(c)) continue;
        ++position;
        if (c == '0') shape.forced_decimals = position;
    }
    shape.decimals = position;
    return shape;
}

// Number of digits after the point in the exact decimal expansion of `magnitude`.
int exact_fraction_digits(double magnitude) {
    if (magnitude == 0.0) return 0;
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int binary_exponent = exponent - 53 + std::countr_zero(mantissa);
    return binary_exponent >= 0 ? 0 : -binary_exponent;
}

// `magnitude` in fixed notation with `decimals` fraction digits, rounded half away from
// zero on its exact binary value (to_chars alone would round a tie to even).
std::string rounded_digits(double magnitude, int decimals) {
    bool tie = exact_fraction_digits(magnitude) == decimals + 1;
    int precision = tie ? decimals + 1 : decimals;
    std::string digits(330 + std::size_t(precision), '\0');
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                std::chars_format::fixed, precision);
    digits.resize(std::size_t(result.ptr - digits.data()));
    if (!tie) return digits;
    // The dropped digit is exactly 5: round the rest up.
    digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return digits;
}

std::string group_thousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string format_mask(double value, std::string_view mask) {
    if (mask.empty() || !std::isfinite(value)) return CellValue(value).text();
    MaskShape shape = parse_mask(mask);
    std::string digits = rounded_digits(std::fabs(value), shape.decimals);
    std::size_t point = digits.find('.');
    std::string_view integer = std::string_view(digits).substr(0, point);
    std::string_view fraction = point == std::string::npos
                                    ? std::string_view()
                                    : std::string_view(digits).substr(point + 1);

    std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string_view::npos ? std::string_view() : integer.substr(first);
    std::string out;
    if (value < 0) out.push_back('-');
    std::string whole;
    if (integer.size() < std::size_t(shape.forced_integer)) {
        whole.append(std::size_t(shape.forced_integer) - integer.size(), '0');
    }
    whole.append(integer);
    out.append(shape.grouping ? group_thousands(whole) : whole);
    if (shape.point) {
        while (fraction.size() > std::size_t(shape.forced_decimals) && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
        out.push_back('.');
        out.append(fraction);
    }
    return out;
}

std::string format_mask(std::string_view text, std::string_view mask) {
    // The blanks numeric_value skips.
    if (text.find_first_not_of(" \t\n") == std::string_view::npos) return {};
    if (is_number_text(text)) return format_mask(numeric_value(text), mask);
    return std::string(text);
}

std::string format_mask(const std::string& text, std::string_view mask) {
    return format_mask(std::string_view(text), mask);
}

std::string format_mask(const char* text, std::string_view mask) {
    return format_mask(std::string_view(text), mask);
}

std::string format_mask(const CellValue& value, std::string_view mask) {
    if (value.is_empty_state()) return {};
    if (value.is_number()) return format_mask(value.number(), mask);
    return format_mask(value.text(), mask);
}

}  // namespace pelko
