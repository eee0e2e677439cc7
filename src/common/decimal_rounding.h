#pragma once
// Rounding a non-negative double to a number of fraction digits, half away from zero on
// its exact binary value, as the display masks print it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

// Powers of ten that a double and a 64-bit integer both hold exactly.
inline constexpr std::array<std::uint64_t, 16> kExactPowersOfTen = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
};

// The rounded magnitude as a whole number of units of its last digit (12.35 to 1 decimal
// is 124), when one multiplication decides it. Below 2^52 every half-way point n + 0.5 is
// a double, and the rounded product cannot cross one: it lies on the same side as the
// exact product, or on the point itself, where the side is unknown. nullopt there, for 16
// or more decimals and for 2^52 units or more; rounded_digits decides those.
inline std::optional<std::uint64_t> quick_rounded_units(double magnitude, int decimals) {
    if (decimals < 0 || decimals >= int(kExactPowersOfTen.size())) return std::nullopt;
    const double scaled = magnitude * double(kExactPowersOfTen[std::size_t(decimals)]);
    if (!(scaled < 0x1p52)) return std::nullopt;
    // Signed: the conversion is one instruction, and 2^52 fits.
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - double(whole);  // exact below 2^52
    if (fraction == 0.5) return std::nullopt;
    return std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
}

// The rounded magnitude in fixed notation ("12.4", "0.000", "1234"), exactly, whatever
// its size.
std::string rounded_digits(double magnitude, int decimals);

}  // namespace pelko
