#pragma once
// Rank: 1 plus the number of strictly greater values; equal values share a rank.

#include <span>

namespace pelko {

int rank_among(double value, std::span<const double> values);

}  // namespace pelko
