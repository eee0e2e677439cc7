/*
 * Ranks a value as one plus the count of strictly greater values.
 */
#include "common/rank.h"

namespace pelko {

int rank_among(double value, std::span<const double> values) {
    int rank = 1;
    for (double v : values) {
        if (v > value) ++rank;
    }
    return rank;
}

}  // namespace pelko
