#include "common/display_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/decimal_rounding.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// The text of a magnitude rounded to units of its last fraction digit, printed from its
// last character back into a buffer large enough for every text of the quick path. The
// mask is read into locals first: every character stored could otherwise stand for a
// byte of the mask and force it to be read again.
std::string print_units(bool negative, std::uint64_t units, const DisplayMask& mask) {
    const int decimals = mask.decimals();
    const int forced_decimals = mask.forced_decimals();
    const int forced_integer = mask.forced_integer();
    const bool grouping = mask.grouping();
    constexpr std::size_t kShort = 15;  // what std::string holds without the heap
    constexpr std::size_t kEnd = 64;
    std::array<char, kEnd + kShort> buffer;
    // Only the slack is cleared: every byte before it that the copy below reads is written.
    std::fill_n(buffer.data() + kEnd, kShort, '\0');
    char* const end = buffer.data() + kEnd;
    char* first = end;

    // The masks in use round to 0, 1 or 3 decimals: dividing by a constant compiles to a
    // multiplication, by a power of ten chosen at run time to a slow division.
    const std::uint64_t scale = kExactPowersOfTen[std::size_t(decimals)];
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    switch (decimals) {
        case 0:
            whole = units;
            break;
        case 1:
            whole = units / 10;
            fraction = units % 10;
            break;
        case 3:
            whole = units / 1000;
            fraction = units % 1000;
            break;
        default:
            whole = units / scale;
            fraction = units % scale;
            break;
    }
    if (mask.point()) {
        int digits = decimals;
        // Trailing zeros beyond the forced ones are dropped.
        for (; digits > forced_decimals && fraction % 10 == 0; --digits) fraction /= 10;
        for (; digits > 0; --digits, fraction /= 10) *--first = char('0' + fraction % 10);
        *--first = '.';
    }
    // Integer digits, padded to the forced ones, grouped by thousands; without grouping,
    // two at a time.
    int written = 0;
    auto put_digit = [&](char digit) {
        if (grouping && written > 0 && written % 3 == 0) *--first = ',';
        *--first = digit;
        ++written;
    };
    if (!grouping) {
        auto put_pair = [&](std::uint64_t pair) {
            first -= 2;
            first[0] = kDigitPairs[std::size_t(2 * pair)];
            first[1] = kDigitPairs[std::size_t(2 * pair + 1)];
            written += 2;
        };
        for (; whole >= 100; whole /= 100) put_pair(whole % 100);
        if (whole >= 10) {
            put_pair(whole);
        } else if (whole > 0) {
            put_digit(char('0' + whole));
        }
    } else {
        for (; whole > 0; whole /= 10) put_digit(char('0' + whole % 10));
    }
    while (written < forced_integer) put_digit('0');
    if (negative) *--first = '-';

    // A copy of fixed length compiles to a few moves instead of a call; the slack keeps it
    // inside the buffer. One string returned, so it is built in place.
    const auto size = std::size_t(end - first);
    std::string text(first, kShort);
    if (size > kShort) {
        text.assign(first, size);
    } else {
        text.erase(size);
    }
    return text;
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

// True when `text` is already what `mask` prints for the number it reads as, so printing it
// again gives it back: up to 15 digits without a leading zero, after an optional minus, for
// a mask without point or grouping that forces at most one digit; or "0" where one digit
// is forced. Masked texts are often masked again with the same mask.
bool printed_as_is(std::string_view text, const DisplayMask& mask) {
    if (mask.point() || mask.grouping() || mask.forced_integer() > 1) return false;
    if (text == "0") return mask.forced_integer() == 1;
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 15 || text[i] < '1' || text[i] > '9') return false;
    for (++i; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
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
    if (printed_as_is(text, mask)) return std::string(text);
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
