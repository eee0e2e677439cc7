#pragma once
// The conditional logit over the starters of one race, P(i wins) = exp(b·x_i) / Σ_j exp(b·x_j),
// one coefficient vector b for all races, fitted by maximum likelihood.
//
// Sums over races are made in fixed chunks of races, each chunk summed in race order and the
// chunks added in chunk order, whatever the number of threads: the same data gives the same
// fit to the last bit on any number of threads.

#include <Eigen/Core>
#include <span>
#include <string>
#include <vector>

#include "model/model_race.h"

namespace pelko {

// The ridge added for numerical stability only: a penalty (λ/2)·|b|² on the summed
// log-likelihood. On features of unit spread within a race each race adds information of
// order one per coefficient, so against the 500 races a fit needs at least it moves an
// estimate by well under 0.01 of its standard error; it keeps collinear features (five index
// summaries of one history) and a perfectly separating indicator at finite values.
inline constexpr double kRidgeLambda = 0.01;

// Races summed by one task; fixed, so that no sum depends on the thread count.
inline constexpr int kRacesPerChunk = 128;

// A race the fit uses: at least two starters and a winner among them.
bool fittable(const ModelRace& race);

// The log-likelihood of the fittable races at b (winners of a dead heat weighted 1/k), its
// gradient and its Hessian; no ridge. `columns` picks the features b stands for, in order, of
// the `features` in each race's rows.
struct LogitSums {
    double log_likelihood = 0;
    Eigen::VectorXd gradient;
    Eigen::MatrixXd hessian;
    int races = 0;
};
LogitSums logit_sums(std::span<const ModelRace> races, int features,
                     const std::vector<int>& columns, const Eigen::VectorXd& b, unsigned threads);

struct LogitFitOptions {
    double ridge = kRidgeLambda;
    unsigned threads = 1;  // 0: one per core
    int max_iterations = 100;
};

struct LogitFit {
    // One entry per feature; a feature that varies within no fitted race is not estimable:
    // its coefficient is 0 and its standard error NaN.
    std::vector<double> coefficients;
    std::vector<double> standard_errors;
    std::vector<bool> estimable;
    double log_likelihood = 0;  // at the estimate, without the ridge
    int races = 0;              // fittable races
    int iterations = 0;
    bool converged = false;
};

// Newton's method from b = 0 with a backtracking line search on the penalised log-likelihood;
// standard errors from the inverse of the penalised Hessian at the estimate.
LogitFit fit_conditional_logit(std::span<const ModelRace> races, int features,
                               const LogitFitOptions& options = {});

// Which features vary between two starters of some fittable race.
std::vector<bool> varying_features(std::span<const ModelRace> races, int features);

}  // namespace pelko
