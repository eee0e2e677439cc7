#pragma once
// Rank: 1 plus the number of strictly greater values; equal values share a rank.

#include <span>

namespace pelko {

// Inline, and counted without branches: whole columns of ranks are taken at a time.
inline int rank_among(double value, std::span<const double> values) {
    int rank = 1;
    for (double v : values) rank += int(v > value);
    return rank;
}

}  // namespace pelko
