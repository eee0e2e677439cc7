#pragma once
// Cell colours and the colour constants of the grids.

#include <cstdint>

namespace pelko {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // The Windows colour number: red in the lowest byte (&H00BBGGRR).
    constexpr std::uint32_t colour_number() const {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
    }
    static constexpr Colour from_colour_number(std::uint32_t n) {
        return {std::uint8_t(n & 0xFF), std::uint8_t(n >> 8 & 0xFF), std::uint8_t(n >> 16 & 0xFF)};
    }
    constexpr bool operator==(const Colour&) const = default;
};

namespace colours {
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour green{0, 255, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};
}  // namespace colours

}  // namespace pelko
