#include "model/conditional_logit.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/parallel_for.h"

namespace pelko {

namespace {

// One race's terms added to the sums. z receives the race's rows, centred.
void add_race(const LogitRaces& races, std::size_t race, const Eigen::VectorXd& b, LogitSums& sums,
              std::vector<double>& eta, std::vector<double>& z, std::vector<double>& mean) {
    const int k = races.width();
    const int n = races.starters(race);
    const double* rows = races.rows(race);
    eta.assign(n, 0.0);
    z.resize(static_cast<std::size_t>(n) * k);
    // b·x_i for four starters side by side: four sums in flight instead of one waiting on
    // the last, each still summed over the columns in order.
    const double* coefficient = b.data();
    int i = 0;
    for (; i + 3 < n; i += 4) {
        const double* r0 = rows + static_cast<std::size_t>(i) * k;
        const double* r1 = r0 + k;
        const double* r2 = r1 + k;
        const double* r3 = r2 + k;
        double v0 = 0, v1 = 0, v2 = 0, v3 = 0;
        for (int c = 0; c < k; ++c) {
            v0 += r0[c] * coefficient[c];
            v1 += r1[c] * coefficient[c];
            v2 += r2[c] * coefficient[c];
            v3 += r3[c] * coefficient[c];
        }
        eta[i] = v0;
        eta[i + 1] = v1;
        eta[i + 2] = v2;
        eta[i + 3] = v3;
    }
    for (; i < n; ++i) {
        const double* row = rows + static_cast<std::size_t>(i) * k;
        double value = 0;
        for (int c = 0; c < k; ++c) value += row[c] * coefficient[c];
        eta[i] = value;
    }
    // Probabilities without overflow: every exponent at most 0.
    const double top = *std::max_element(eta.begin(), eta.end());
    double total = 0;
    for (int i = 0; i < n; ++i) total += (eta[i] = std::exp(eta[i] - top));
    const double log_total = top + std::log(total);

    const std::span<const int> winners = races.winners(race);
    const double share = 1.0 / static_cast<double>(winners.size());
    for (int w : winners) {
        const double* row = rows + static_cast<std::size_t>(w) * k;
        double value = 0;
        for (int c = 0; c < k; ++c) {
            value += row[c] * b[c];
            sums.gradient[c] += share * row[c];
        }
        sums.log_likelihood += share * value;
    }
    sums.log_likelihood -= log_total;

    // The weighted means, each summed over the starters in order, then the rows centred.
    // Loops over the columns inside, so that the compiler runs the columns side by side.
    mean.assign(k, 0.0);
    double* __restrict m = mean.data();
    double* __restrict zs = z.data();
    for (int i = 0; i < n; ++i) {
        const double p = eta[i] / total;
        const double* __restrict row = rows + static_cast<std::size_t>(i) * k;
        for (int c = 0; c < k; ++c) m[c] += p * row[c];
    }
    for (int c = 0; c < k; ++c) sums.gradient[c] -= m[c];
    for (int i = 0; i < n; ++i) {
        const double* __restrict row = rows + static_cast<std::size_t>(i) * k;
        double* __restrict zi = zs + static_cast<std::size_t>(i) * k;
        for (int c = 0; c < k; ++c) zi[c] = row[c] - m[c];
    }
    // Lower triangle of -Σ p_i (x_i - x̄)(x_i - x̄)ᵀ; the upper one is mirrored at the end.
    // Through plain pointers that cannot alias, so that the compiler runs a column's terms side
    // by side; each element still sums its terms in the same order.
    double* __restrict hessian = sums.hessian.data();  // column-major: (c, d) at d * k + c
    // Two starters at a time: a column is loaded and stored once for both, and each element
    // still takes starter i's term before starter i + 1's.
    i = 0;
    for (; i + 1 < n; i += 2) {
        const double p = eta[i] / total;
        const double q = eta[i + 1] / total;
        const double* __restrict zi = zs + static_cast<std::size_t>(i) * k;
        const double* __restrict zj = zi + k;
        for (int d = 0; d < k; ++d) {
            const double pz = p * zi[d];
            const double qz = q * zj[d];
            double* __restrict column = hessian + static_cast<std::size_t>(d) * k;
            for (int c = d; c < k; ++c) column[c] = column[c] - pz * zi[c] - qz * zj[c];
        }
    }
    for (; i < n; ++i) {
        const double p = eta[i] / total;
        const double* __restrict zi = zs + static_cast<std::size_t>(i) * k;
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

// The packed races of each chunk of kRacesPerChunk given races of [begin, end), and one past
// the last.
std::vector<std::size_t> chunk_starts(const LogitRaces& races, std::size_t begin, std::size_t end) {
    std::vector<std::size_t> first;
    for (std::size_t given = begin; given < end; given += kRacesPerChunk)
        first.push_back(races.fittable_before(given));
    first.push_back(races.fittable_before(end));
    return first;
}

LogitSums packed_sums(const LogitRaces& races, const std::vector<std::size_t>& chunk_first,
                      const Eigen::VectorXd& b, unsigned threads) {
    const int k = races.width();
    const int chunks = static_cast<int>(chunk_first.size()) - 1;
    std::vector<LogitSums> parts(chunks);
    parallel_for(chunks, threads, [&](int chunk, int) {
        LogitSums part = empty_sums(k);
        std::vector<double> eta, z, mean;
        for (std::size_t r = chunk_first[chunk]; r < chunk_first[chunk + 1]; ++r)
            add_race(races, r, b, part, eta, z, mean);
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

double penalised(double log_likelihood, const Eigen::VectorXd& b, double ridge) {
    return log_likelihood - 0.5 * ridge * b.squaredNorm();
}

}  // namespace

LogitSums logit_sums(const LogitRaces& races, std::size_t begin, std::size_t end,
                     const Eigen::VectorXd& b, unsigned threads) {
    return packed_sums(races, chunk_starts(races, begin, end), b, threads);
}

LogitFit fit_conditional_logit(std::span<const ModelRace> races, int features,
                               const LogitFitOptions& options) {
    return fit_conditional_logit(LogitRaces(races, features, options.threads), 0, races.size(),
                                 options);
}

LogitFit fit_conditional_logit(const LogitRaces& races, std::size_t begin, std::size_t end,
                               const LogitFitOptions& options) {
    // The values that vary within some race of the range; the others are not estimable, and
    // the races are narrowed to the rest only when there are such.
    const std::vector<bool> varies =
        races.varying(races.fittable_before(begin), races.fittable_before(end), options.threads);
    std::optional<LogitRaces> narrowed;
    const LogitRaces* packed = &races;
    if (std::find(varies.begin(), varies.end(), false) != varies.end()) {
        narrowed.emplace(races, begin, end, varies, options.threads);
        packed = &*narrowed;
        end -= begin;
        begin = 0;
    }
    const std::vector<int>& columns = packed->columns();
    const int features = races.features();
    LogitFit fit;
    fit.estimable.assign(features, false);
    for (int column : columns) fit.estimable[column] = true;
    const std::vector<std::size_t> chunks = chunk_starts(*packed, begin, end);
    const int k = static_cast<int>(columns.size());
    const Eigen::MatrixXd ridge = options.ridge * Eigen::MatrixXd::Identity(k, k);

    Eigen::VectorXd b = Eigen::VectorXd::Zero(k);
    if (static_cast<int>(options.start.size()) == features)
        for (int c = 0; c < k; ++c) b[c] = options.start[columns[c]];
    LogitSums sums = packed_sums(*packed, chunks, b, options.threads);
    // The Newton decrement gᵀA⁻¹g is twice the rise still to come. Once it is this small the
    // step is taken whole: the rise is below what a log-likelihood summed over the races can
    // resolve, and near the maximum the step only gets better. Below `tolerance` the fit is
    // exact to rounding, so that a fit started elsewhere ends on the same coefficients.
    const double scale = std::max(1, sums.races);
    const double quadratic = 1e-6 * scale;
    const double tolerance = 1e-20 * scale;
    constexpr double kSettledStep = 1e-11;
    // The decrement weighs each coefficient's error by its curvature, so one the data hardly
    // determine (an indicator set in a few races) may still be off by 1e-8 when it says done:
    // then one more whole step, which leaves it off by rounding only.
    bool settling = false;
    for (fit.iterations = 0; fit.iterations < options.max_iterations; ++fit.iterations) {
        const Eigen::VectorXd gradient = sums.gradient - options.ridge * b;
        const Eigen::LDLT<Eigen::MatrixXd> curvature(-sums.hessian + ridge);
        const Eigen::VectorXd step = curvature.solve(gradient);
        const double decrement = gradient.dot(step);
        if (!(decrement > tolerance)) {
            if (settling || k == 0 || !(step.lpNorm<Eigen::Infinity>() > kSettledStep)) {
                fit.converged = true;
                break;
            }
            settling = true;
        }
        const double current = penalised(sums.log_likelihood, b, options.ridge);
        bool moved = false;
        for (double t = 1; t > 1e-12; t /= 2) {
            const Eigen::VectorXd trial = b + t * step;
            LogitSums at_trial = packed_sums(*packed, chunks, trial, options.threads);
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
