#include "common/decimal_rounding.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace pelko {
namespace {

// Number of digits after the point in the exact decimal expansion of `magnitude`.
int exact_fraction_digits(double magnitude) {
    if (magnitude == 0.0) return 0;
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int binary_exponent = exponent - 53 + std::countr_zero(mantissa);
    return binary_exponent >= 0 ? 0 : -binary_exponent;
}

}  // namespace

std::string rounded_digits(double magnitude, int decimals) {
    // to_chars alone would round a tie to even.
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

}  // namespace pelko
