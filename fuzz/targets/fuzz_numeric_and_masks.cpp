// numeric_value on arbitrary text, and every display mask on arbitrary values, each held
// against a plain reference: the text read after dropping its blanks by strtod, the value
// rounded from the exact decimal expansion the C library prints.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/cell_value.h"
#include "common/decimal_rounding.h"
#include "common/display_mask.h"
#include "common/numeric_value.h"
#include "support/fuzz_check.h"

using namespace pelko;

namespace {

// Only space, tab and newline count as blanks. These are the same three characters the trimming
// below searches for, so a '\r' stays part of the text.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest leading number of a text without blanks: its length, 0 when there is none.
std::size_t number_length(std::string_view t) {
    std::size_t i = 0;
    // One optional sign. A sign with no digit after it, as in "+" or "-.", ends with `digits`
    // false and a length of 0.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false;
    while (i < t.size() && is_digit(t[i])) ++i, digits = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, digits = true;
    }
    // A point needs a digit on one side: "5." and ".5" are numbers, "." alone is not.
    if (!digits) return 0;
    std::size_t end = i;
    // The exponent counts only when a digit follows its optional sign. With "12e" or "12e+", `end`
    // stays at 2, so only "12" is taken.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && is_digit(t[j])) {
            while (j < t.size() && is_digit(t[j])) ++j;
            end = j;
        }
    }
    return end;
}

// The reference drops blanks everywhere, not only at the ends. For example " 1 2.5x" becomes
// "12.5x", so numeric_value must read 12.5 from it.
void check_numeric_value(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (!is_blank(c)) compact += c;
    }
    const std::size_t length = number_length(compact);
    // strtod gets only the counted prefix, so it never reads hex, "inf" or "nan" forms. Those have
    // no leading digit, so their length is 0 and the expected value is 0.0.
    const double expected =
        length == 0 ? 0.0 : std::strtod(compact.substr(0, length).c_str(), nullptr);
    const double value = numeric_value(text);
    // Below the smallest normal double the reading may give 0 where strtod is gradual.
    const bool tiny = std::fabs(expected) < DBL_MIN && (value == 0.0 || value == expected);
    fuzz::check(value == expected || tiny, "numeric_value differs from the reference");

    // A number text may have blanks around it, not inside.
    const std::size_t first = text.find_first_not_of(" \t\n");
    const std::string_view trimmed =
        first == std::string_view::npos
            ? std::string_view()
            : text.substr(first, text.find_last_not_of(" \t\n") + 1 - first);
    // The trimmed text must be one number with nothing around it. " 1.5 " qualifies; "1 5", "1.5x"
    // and "1e" do not.
    const bool whole_number = trimmed.find_first_of(" \t\n") == std::string_view::npos &&
                              number_length(trimmed) > 0 &&
                              number_length(trimmed) == trimmed.size();
    fuzz::check(is_number_text(text) == whole_number, "is_number_text differs from the reference");
    // When plain_number gives a value, it must equal numeric_value, with two NaNs counted as
    // equal, and the text must be a whole number.
    if (const std::optional<double> plain = plain_number(text)) {
        fuzz::check(*plain == value || (std::isnan(*plain) && std::isnan(value)),
                    "plain_number differs from numeric_value");
        fuzz::check(whole_number, "plain_number took a text that is not a number");
    }
}

// The magnitude rounded half away from zero to `decimals` digits, from its exact expansion.
std::string reference_digits(double magnitude, int decimals) {
    // 1100 decimals cover every binary fraction digit a double can have, so the expansion is
    // exact. The largest double's 309 integer digits plus the point and 1100 decimals still fit in
    // 1500 bytes.
    std::string exact(1500, '\0');
    const int n = std::snprintf(exact.data(), exact.size(), "%.1100f", magnitude);
    exact.resize(std::size_t(n));
    const std::size_t point = exact.find('.');
    // `kept` holds the point and `decimals` fraction digits. The digit after them decides the
    // rounding. Because the input is a magnitude, rounding up is away from zero.
    std::string kept = exact.substr(0, point + 1 + std::size_t(decimals));
    const bool up = exact[point + 1 + std::size_t(decimals)] >= '5';
    // With 0 decimals the trailing point is dropped, so "7." becomes "7".
    if (decimals == 0) kept.pop_back();
    // The carry runs right to left, skipping the point. For "9.99" every digit becomes '0', `i`
    // wraps to npos, and a '1' is prepended, giving "10.00".
    if (up) {
        std::size_t i = kept.size();
        while (i-- > 0) {
            if (kept[i] == '.') continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
        if (i == std::string::npos) kept.insert(kept.begin(), '1');
    }
    return kept;
}

// What a mask prints for a finite value, written from the rules alone.
std::string reference_mask(double value, const DisplayMask& mask) {
    const std::string digits = reference_digits(std::fabs(value), mask.decimals());
    const std::size_t point = digits.find('.');
    std::string integer = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // An all-zero integer part becomes empty, so only the mask's forced integer digits can bring
    // zeros back.
    integer.erase(0, integer.find_first_not_of('0') == std::string::npos
                         ? integer.size()
                         : integer.find_first_not_of('0'));
    if (integer.size() < std::size_t(mask.forced_integer()))
        integer.insert(0, std::size_t(mask.forced_integer()) - integer.size(), '0');
    // The sign comes from the value, not from the rounded digits. A negative value that rounds to
    // zero still gets "-", while -0.0 does not, since -0.0 < 0 is false.
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes before each digit whose remaining count is a multiple of 3: "1234567"
        // becomes "1,234,567".
        if (mask.grouping() && i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    if (mask.point()) {
        // Trailing zeros beyond forced_decimals are dropped. An emptied fraction still leaves the
        // point printed.
        while (fraction.size() > std::size_t(mask.forced_decimals()) && fraction.back() == '0')
            fraction.pop_back();
        out += '.' + fraction;
    }
    return out;
}

constexpr DisplayMask kMasks[] = {"#"_mask,        "##"_mask,        "###"_mask,    "##0"_mask,
                                  "####0"_mask,    "##.0"_mask,      "####.0"_mask, "##0.000"_mask,
                                  "###0.000"_mask, "#,###,###"_mask, "###,###"_mask};

void check_masks(double value, const DisplayMask& mask) {
    const std::string printed = format_mask(value, mask);
    // An empty mask, NaN or an infinity is not masked and must print as the cell would show the
    // value.
    if (mask.empty() || !std::isfinite(value)) {
        fuzz::check(printed == CellValue(value).text(), "an unmaskable value not shown as is");
        return;
    }
    fuzz::check(printed == reference_mask(value, mask), "mask differs from the reference");
    // The value's own text, and the printed text masked again, print the same.
    fuzz::check(format_mask(CellValue(value).text(), mask) == printed,
                "the value's text masks differently from the value");
    // The digit checks run only for masks of at most 3 decimals. When quick_rounded_units
    // declines, only rounded_digits is compared.
    if (mask.decimals() <= 3) {
        const std::optional<std::uint64_t> units =
            quick_rounded_units(std::fabs(value), mask.decimals());
        if (units) {
            // The units are the rounded digits without the point and without leading zeros,
            // keeping one zero for zero: "0.05" gives "5", "0.00" gives "0".
            std::string digits = reference_digits(std::fabs(value), mask.decimals());
            std::erase(digits, '.');
            fuzz::check(std::to_string(*units) ==
                            digits.substr(digits.find_first_not_of('0') == std::string::npos
                                              ? digits.size() - 1
                                              : digits.find_first_not_of('0')),
                        "quick rounding differs from the reference");
        }
        fuzz::check(rounded_digits(std::fabs(value), mask.decimals()) ==
                        reference_digits(std::fabs(value), mask.decimals()),
                    "rounded_digits differs from the reference");
    }
}

void check_text_masks(std::string_view text, const DisplayMask& mask) {
    const std::string printed = format_mask(text, mask);
    // A blank text masks to nothing, a number text masks as its number, and any other text comes
    // back unchanged.
    if (text.find_first_not_of(" \t\n") == std::string_view::npos) {
        fuzz::check(printed.empty(), "a blank text masked to something");
    } else if (is_number_text(text)) {
        fuzz::check(printed == format_mask(numeric_value(text), mask),
                    "a number text masks differently from its number");
    } else {
        fuzz::check(printed == text, "a text that is no number was changed");
    }
    // A cell holding the text must mask exactly as the text does.
    fuzz::check(format_mask(CellValue(text), mask) == printed, "a cell masks differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_numeric_value(text);

    // Values: the text's number, and the first eight bytes as a double.
    double values[2] = {numeric_value(text), 0.0};
    // The raw bytes give any bit pattern, so NaN, infinities and subnormals reach the masks. This
    // happens only when there are at least eight bytes.
    const std::size_t count = size >= sizeof(double) ? 2 : 1;
    if (count == 2) std::memcpy(&values[1], data, sizeof(double));

    for (std::size_t v = 0; v < count; ++v) {
        const double value = values[v];
        if (std::isfinite(value)) {
            const std::string shown = CellValue(value).text();
            // Any finite value's display text must read back to exactly the same double.
            fuzz::check(numeric_value(shown) == (value == 0.0 ? 0.0 : value),
                        "a number's text does not read back as the number");
        }
        for (const DisplayMask& mask : kMasks) check_masks(value, mask);
    }
    for (const DisplayMask& mask : kMasks) check_text_masks(text, mask);

    // A mask read from the input's leading bytes.
    const DisplayMask own(text.substr(0, 24));
    // The mask built from the first 24 bytes gets the same value and text checks as the fixed
    // masks.
    check_masks(values[0], own);
    check_text_masks(text, own);
    return 0;
}
