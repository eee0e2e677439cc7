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

#include "model/logit_races.h"
#include "model/model_race.h"

namespace pelko {

// The ridge added for numerical stability only: a penalty (λ/2)·|b|² on the summed
// log-likelihood. On features of unit spread within a race each race adds information of
// order one per coefficient, so against the 500 races a fit needs at least it moves an
// estimate by well under 0.01 of its standard error; it keeps collinear features (five index
// summaries of one history) and a perfectly separating indicator at finite values.
inline constexpr double kRidgeLambda = 0.01;

// The log-likelihood of the fittable races among the given races [begin, end) at b (one
// coefficient per value of a packed row; winners of a dead heat weighted 1/k), its gradient
// and its Hessian; no ridge.
struct LogitSums {
    double log_likelihood = 0;
    Eigen::VectorXd gradient;
    Eigen::MatrixXd hessian;
    int races = 0;
};
LogitSums logit_sums(const LogitRaces& races, std::size_t begin, std::size_t end,
                     const Eigen::VectorXd& b, unsigned threads);

struct LogitFitOptions {
    double ridge = kRidgeLambda;
    unsigned threads = 1;  // 0: one per core
    int max_iterations = 100;
    // Coefficients to start from, one per feature (a fit of earlier races, say); empty: 0.
    // Newton's method runs to rounding either way, so the estimate does not depend on it.
    std::vector<double> start = {};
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

// Newton's method from `start` (or b = 0) with a backtracking line search on the penalised
// log-likelihood; standard errors from the inverse of the penalised Hessian at the estimate.
LogitFit fit_conditional_logit(std::span<const ModelRace> races, int features,
                               const LogitFitOptions& options = {});
// The same on the given races [begin, end) of races packed once: equal to the fit of that
// span to the last bit.
LogitFit fit_conditional_logit(const LogitRaces& races, std::size_t begin, std::size_t end,
                               const LogitFitOptions& options = {});

}  // namespace pelko
