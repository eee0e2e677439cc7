#pragma once
// The working arrays of one principal component analysis, indexed from 1 like the steps
// that use them: runner k 1..18, variable j 1..9, component h 1..9. They live on the
// caller's stack, so a run allocates nothing.

#include <array>

namespace pelko {

inline constexpr int kPcaRunners = 18;
inline constexpr int kPcaVariables = 9;

using PcaMatrix = std::array<std::array<double, kPcaVariables + 1>, kPcaVariables + 1>;
using PcaData = std::array<std::array<double, kPcaVariables + 1>, kPcaRunners + 1>;
using PcaVector = std::array<double, kPcaVariables + 1>;

struct PcaWorkspace {
    int n = 0;  // runners: non-zero horse numbers of the deviation grid
    int p = 0;  // variables: last column of the analysis-target grid holding a non-zero cell
    int m = 0;  // kept components: the first whose cumulative contribution reaches 95 %

    PcaData X{};      // data matrix [runner][variable]
    PcaVector M{};    // mean of each variable
    PcaMatrix S{};    // covariances, divisor n - 1; 0 where none could be computed
    PcaMatrix R{};    // correlations; 0 where none could be computed
    PcaMatrix A{};    // working copy of R, diagonalised in place
    PcaMatrix V{};    // eigenvectors, one per column
    PcaVector E{};    // eigenvalues
    PcaData score{};  // component scores [runner][component]
};

}  // namespace pelko
