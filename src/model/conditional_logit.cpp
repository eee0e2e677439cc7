#include "model/conditional_logit.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/parallel_for.h"

namespace pelko {

namespace {

// One race's terms added to the sums. z holds the race's centred rows (starters × columns).
void add_race(const ModelRace& race, int features, const std::vector<int>& columns,
              const Eigen::VectorXd& b, LogitSums& sums, std::vector<double>& eta,
              std::vector<double>& z) {
    const int n = race.starters;
    const int k = static_cast<int>(columns.size());
    eta.assign(n, 0.0);
    z.resize(static_cast<std::size_t>(n) * k);
    for (int i = 0; i < n; ++i) {
        const double* row = race.x.data() + static_cast<std::size_t>(i) * features;
        double value = 0;
        for (int c = 0; c < k; ++c) {
            z[i * k + c] = row[columns[c]];
            value += row[columns[c]] * b[c];
        }
        eta[i] = value;
    }
    // Probabilities without overflow: every exponent at most 0.
    const double top = *std::max_element(eta.begin(), eta.end());
    double total = 0;
    for (int i = 0; i < n; ++i) total += (eta[i] = std::exp(eta[i] - top));
    const double log_total = top + std::log(total);

    const double share = 1.0 / static_cast<double>(race.winners.size());
    for (int w : race.winners) {
        const double* row = race.x.data() + static_cast<std::size_t>(w) * features;
        double value = 0;
        for (int c = 0; c < k; ++c) {
            value += row[columns[c]] * b[c];
            sums.gradient[c] += share * row[columns[c]];
        }
        sums.log_likelihood += share * value;
    }
    sums.log_likelihood -= log_total;

    for (int c = 0; c < k; ++c) {
        double mean = 0;
        for (int i = 0; i < n; ++i) mean += eta[i] / total * z[i * k + c];
        sums.gradient[c] -= mean;
        for (int i = 0; i < n; ++i) z[i * k + c] -= mean;
    }
    // Lower triangle of -Σ p_i (x_i - x̄)(x_i - x̄)ᵀ; the upper one is mirrored at the end.
    // Through plain pointers that cannot alias, so that the compiler runs a column's terms side
    // by side; each element still sums its terms in the same order.
    double* __restrict hessian = sums.hessian.data();  // column-major: (c, d) at d * k + c
    for (int i = 0; i < n; ++i) {
        const double p = eta[i] / total;
        const double* __restrict zi = z.data() + static_cast<std::size_t>(i) * k;
        for (int d = 0; d < k; ++d) {
            const double pz = p * zi[d];
            double* __restrict column = hessian + static_cast<std::size_t>(d) * k;
            for (int c = d; c < k; ++c) column[c] -= pz * zi[c];
        }
    }
    ++sums.races;
}

LogitSums empty_sums(int k) {
    LogitSums sums;
    sums.gradient = Eigen::VectorXd::Zero(k);
    sums.hessian = Eigen::MatrixXd::Zero(k, k);
    return sums;
}

double penalised(double log_likelihood, const Eigen::VectorXd& b, double ridge) {
    return log_likelihood - 0.5 * ridge * b.squaredNorm();
}

}  // namespace

bool fittable(const ModelRace& race) {
    if (race.starters < 2 || race.winners.empty()) return false;
    return std::all_of(race.winners.begin(), race.winners.end(),
                       [&](int w) { return w >= 0 && w < race.starters; });
}

LogitSums logit_sums(std::span<const ModelRace> races, int features,
                     const std::vector<int>& columns, const Eigen::VectorXd& b, unsigned threads) {
    const int k = static_cast<int>(columns.size());
    const int count = static_cast<int>(races.size());
    const int chunks = (count + kRacesPerChunk - 1) / kRacesPerChunk;
    std::vector<LogitSums> parts(chunks);
    parallel_for(chunks, threads, [&](int chunk, int) {
        LogitSums part = empty_sums(k);
        std::vector<double> eta, z;
        const int end = std::min(count, (chunk + 1) * kRacesPerChunk);
        for (int r = chunk * kRacesPerChunk; r < end; ++r)
            if (fittable(races[r])) add_race(races[r], features, columns, b, part, eta, z);
        parts[chunk] = std::move(part);
    });
    LogitSums sums = empty_sums(k);
    for (const LogitSums& part : parts) {
        sums.log_likelihood += part.log_likelihood;
        sums.gradient += part.gradient;
        sums.hessian += part.hessian;
        sums.races += part.races;
    }
    sums.hessian = Eigen::MatrixXd(sums.hessian.selfadjointView<Eigen::Lower>());
    return sums;
}

std::vector<bool> varying_features(std::span<const ModelRace> races, int features) {
    std::vector<bool> varies(features, false);
    for (const ModelRace& race : races) {
        if (!fittable(race)) continue;
        for (int f = 0; f < features; ++f) {
            if (varies[f]) continue;
            const double first = race.x[f];
            for (int i = 1; i < race.starters && !varies[f]; ++i)
                varies[f] = race.x[static_cast<std::size_t>(i) * features + f] != first;
        }
    }
    return varies;
}

LogitFit fit_conditional_logit(std::span<const ModelRace> races, int features,
                               const LogitFitOptions& options) {
    LogitFit fit;
    fit.estimable = varying_features(races, features);
    std::vector<int> columns;
    for (int f = 0; f < features; ++f)
        if (fit.estimable[f]) columns.push_back(f);
    const int k = static_cast<int>(columns.size());
    const Eigen::MatrixXd ridge = options.ridge * Eigen::MatrixXd::Identity(k, k);

    Eigen::VectorXd b = Eigen::VectorXd::Zero(k);
    LogitSums sums = logit_sums(races, features, columns, b, options.threads);
    // The Newton decrement gᵀA⁻¹g is twice the rise still to come. Once it is this small the
    // step is taken whole: the rise is below what a log-likelihood summed over the races can
    // resolve, and near the maximum the step only gets better. Below `tolerance` the fit is
    // exact to rounding, so that a fit started elsewhere ends on the same coefficients.
    const double scale = std::max(1, sums.races);
    const double quadratic = 1e-6 * scale;
    const double tolerance = 1e-20 * scale;
    for (fit.iterations = 0; fit.iterations < options.max_iterations; ++fit.iterations) {
        const Eigen::VectorXd gradient = sums.gradient - options.ridge * b;
        const Eigen::LDLT<Eigen::MatrixXd> curvature(-sums.hessian + ridge);
        const Eigen::VectorXd step = curvature.solve(gradient);
        const double decrement = gradient.dot(step);
        if (!(decrement > tolerance)) {
            fit.converged = true;
            break;
        }
        const double current = penalised(sums.log_likelihood, b, options.ridge);
        bool moved = false;
        for (double t = 1; t > 1e-12; t /= 2) {
            const Eigen::VectorXd trial = b + t * step;
            LogitSums at_trial = logit_sums(races, features, columns, trial, options.threads);
            if (decrement < quadratic || penalised(at_trial.log_likelihood, trial, options.ridge) >=
                                             current + 1e-4 * t * decrement) {
                b = trial;
                sums = std::move(at_trial);
                moved = true;
                break;
            }
        }
        if (!moved) break;  // no step rises: the maximum cannot be reached from here
    }

    const Eigen::MatrixXd covariance =
        Eigen::LDLT<Eigen::MatrixXd>(-sums.hessian + ridge).solve(Eigen::MatrixXd::Identity(k, k));
    fit.coefficients.assign(features, 0.0);
    fit.standard_errors.assign(features, std::numeric_limits<double>::quiet_NaN());
    for (int c = 0; c < k; ++c) {
        fit.coefficients[columns[c]] = b[c];
        fit.standard_errors[columns[c]] = std::sqrt(covariance(c, c));
    }
    fit.log_likelihood = sums.log_likelihood;
    fit.races = sums.races;
    return fit;
}

}  // namespace pelko
