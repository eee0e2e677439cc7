#pragma once
// Twips, the unit of the grids' widths and heights: 1440 to an inch.

namespace pelko {

inline constexpr int kTwipsPerInch = 1440;

// Sizes the grids take while no procedure has set them.
inline constexpr int kDefaultColumnTwips = 600;
inline constexpr int kDefaultRowTwips = 240;

// Pixels for `twips` at `dots_per_inch`, rounded to the nearest pixel.
constexpr int twips_to_pixels(int twips, double dots_per_inch) {
    const double pixels = twips * dots_per_inch / kTwipsPerInch;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

}  // namespace pelko
