#pragma once
// One race as a model sees it: the feature rows of its starters and which of them won.
// Plain data, made from a prediction's figures and handed to the fit and the probabilities.

#include <vector>

namespace pelko {

struct ModelRace {
    int starters = 0;
    // starters × features, row by row: x[i * features + f] is feature f of starter i.
    std::vector<double> x;
    // The starters (0-based) that finished first: one, or k after a dead heat, each of which
    // counts 1/k. Empty when the race has no usable result (it then predicts, but is not fitted).
    std::vector<int> winners;
};

}  // namespace pelko
