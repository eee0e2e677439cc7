#include "common/numeric_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace pelko {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The parts of the leading number of a text, as positions into it.
struct NumberScan {
    bool found = false;  // at least one mantissa digit
    bool negative = false;
    std::size_t begin = 0;    // first mantissa character
    std::size_t end = 0;      // one past the last character of the number
    bool has_blanks = false;  // blanks inside [begin, end)
};

std::size_t skip_blanks(std::string_view t, std::size_t i) {
    while (i < t.size() && is_blank(t[i])) ++i;
    return i;
}

NumberScan scan_number(std::string_view t) {
    NumberScan s;
    std::size_t i = skip_blanks(t, 0);
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        s.negative = t[i] == '-';
        i = skip_blanks(t, i + 1);
    }
    s.begin = i;
    bool point = false;
    std::size_t after_mantissa = i;
    while (i < t.size()) {
        if (is_digit(t[i])) {
            s.found = true;
            after_mantissa = ++i;
        } else if (t[i] == '.' && !point) {
            point = true;
            after_mantissa = ++i;
        } else if (is_blank(t[i])) {
            i = skip_blanks(t, i);
        } else {
            break;
        }
    }
    if (!s.found) return s;
    s.end = after_mantissa;
    // Exponent: only taken when digits follow ("1e" and "1e+" read as 1).
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = skip_blanks(t, i + 1);
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) j = skip_blanks(t, j + 1);
        if (j < t.size() && is_digit(t[j])) {
            while (j < t.size() && (is_digit(t[j]) || is_blank(t[j]))) ++j;
            while (is_blank(t[j - 1])) --j;
            s.end = j;
        }
    }
    for (std::size_t k = s.begin; k < s.end; ++k) {
        if (is_blank(t[k])) {
            s.has_blanks = true;
            break;
        }
    }
    return s;
}

// Whether an out-of-range mantissa/exponent overflows (else it underflows): the decimal
// exponent of its first significant digit decides.
bool overflows(std::string_view compact) {
    long long magnitude = 0;
    bool seen_point = false;
    bool significant = false;
    std::size_t i = 0;
    for (; i < compact.size() && compact[i] != 'e' && compact[i] != 'E'; ++i) {
        char c = compact[i];
        if (c == '.') {
            seen_point = true;
        } else if (!significant && c == '0') {
            if (seen_point) --magnitude;
        } else {
            significant = true;
            if (!seen_point) ++magnitude;
        }
    }
    long long exponent = 0;
    bool exp_negative = false;
    if (i < compact.size()) ++i;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        exp_negative = compact[i] == '-';
        ++i;
    }
    for (; i < compact.size(); ++i) {
        if (exponent < 1'000'000) exponent = exponent * 10 + (compact[i] - '0');
    }
    return magnitude + (exp_negative ? -exponent : exponent) > 0;
}

double parse_compact(std::string_view compact, bool negative) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(compact.data(), compact.data() + compact.size(), value,
                                     std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        value = overflows(compact) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common case, a plain decimal without blanks or exponent whose digits make a whole
// number of at most 2^53 ("85", "-12.3", "052.4"): that number and the power of ten are
// both exact doubles, so one division rounds exactly as a full conversion would. Its
// value, and whether it is the whole text; nullopt for anything else.
struct PlainDecimal {
    double value;
    bool whole;
};

// Always inlined: both callers are hot, and a call would return the result through memory.
[[gnu::always_inline]] inline std::optional<PlainDecimal> plain_decimal(std::string_view t) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const auto* const end = p + t.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Integer digits, then the fraction's after one point: two tight loops.
    std::uint64_t digits = 0;
    const auto* const first = p;
    for (unsigned digit; p != end && (digit = unsigned(*p) - '0') < 10; ++p) {
        digits = digits * 10 + digit;
    }
    std::ptrdiff_t count = p - first;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const auto* const fraction = ++p;
        for (unsigned digit; p != end && (digit = unsigned(*p) - '0') < 10; ++p) {
            digits = digits * 10 + digit;
        }
        decimals = p - fraction;
        count += decimals;
    }
    // A blank or an exponent may continue the number: left to the full reading.
    if (p != end && (is_blank(char(*p)) || *p == 'e' || *p == 'E')) return std::nullopt;
    // 1 to 15 digits: a whole number below 2^53, at most 15 decimals, one test. Up to 19
    // digits cannot overflow the sum above; whether they fit is tested on their value.
    if (std::size_t(count - 1) >= 15) {
        if (count == 0 || count > 19 || digits > (std::uint64_t(1) << 53)) return std::nullopt;
        if (decimals >= std::ptrdiff_t(kExactPowersOfTen.size())) return std::nullopt;
    }
    double value = double(digits);
    if (decimals > 0) value /= kExactPowersOfTen[std::size_t(decimals)];
    return PlainDecimal{negative ? -value : value, p == end};
}

// Any text: blanks inside, exponents, long or out-of-range numbers. Kept out of line so
// that the common case does not pay for its stack frame.
[[gnu::noinline]] double scanned_value(std::string_view text) {
    NumberScan s = scan_number(text);
    if (!s.found) return 0.0;
    std::string_view span = text.substr(s.begin, s.end - s.begin);
    if (!s.has_blanks) return parse_compact(span, s.negative);
    // Blanks inside the number: read it from a copy without them.
    std::array<char, 256> small;
    std::string large;
    char* out = small.data();
    if (span.size() > small.size()) {
        large.resize(span.size());
        out = large.data();
    }
    std::size_t n = 0;
    for (char c : span) {
        if (!is_blank(c)) out[n++] = c;
    }
    return parse_compact(std::string_view(out, n), s.negative);
}

}  // namespace

double numeric_value(std::string_view text) {
    if (std::optional<PlainDecimal> plain = plain_decimal(text)) return plain->value;
    return scanned_value(text);
}

std::optional<double> plain_number(std::string_view text) {
    const std::optional<PlainDecimal> plain = plain_decimal(text);
    if (!plain || !plain->whole) return std::nullopt;
    return plain->value;
}

bool is_number_text(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && is_blank(text[i])) ++i;
    while (end > i && is_blank(text[end - 1])) --end;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < end; ++i) {
        if (is_digit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        bool exp_digits = false;
        while (i < end && is_digit(text[i])) {
            ++i;
            exp_digits = true;
        }
        if (!exp_digits) return false;
    }
    return i == end;
}

}  // namespace pelko
