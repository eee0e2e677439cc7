#include "backtest/bootstrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/parallel_for.h"
#include "common/random_stream.h"

namespace pelko {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kResamplesPerTask = 16;

double percent(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? 100.0 * double(part) / double(whole) : kNaN;
}

// Two tally values, added by one instruction.
using Pair = std::int64_t __attribute__((vector_size(16)));

// Rows drawn this many draws before they are summed: a table of thousands of races does
// not fit a core's own cache, and a row waited for costs more than its sum.
constexpr std::uint32_t kDrawsAhead = 16;

// Asks the memory for every cache line of `row` (bytes long), not waiting for them.
void prefetch_row(const std::int64_t* row, std::size_t bytes) {
    const char* const begin = reinterpret_cast<const char*>(row);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(begin + offset);
    __builtin_prefetch(begin + bytes - 1);
}

// The rows of `races` races drawn with replacement, summed into `total`. With the row width
// a constant the sums stay in registers. The draws are the same, in the same order; each is
// made kDrawsAhead draws early so that its row is on its way when its turn comes.
template <int Pairs>
void sum_draws(const TallyTable& table, RandomStream& stream, std::int64_t* total) {
    Pair sums[Pairs] = {};
    const auto races = std::uint32_t(table.races());
    std::array<std::uint32_t, kDrawsAhead> drawn{};
    auto draw = [&](std::uint32_t& slot) {
        slot = stream.below(races);
        prefetch_row(table.row(int(slot)), sizeof sums);
    };
    for (std::uint32_t i = 0; i < std::min(races, kDrawsAhead); ++i) draw(drawn[i]);
    for (std::uint32_t i = 0; i < races; ++i) {
        std::uint32_t& slot = drawn[i % kDrawsAhead];
        const std::int64_t* row = table.row(int(slot));
        if (i + kDrawsAhead < races) draw(slot);
#pragma GCC unroll 16
        for (int k = 0; k < Pairs; ++k) {
            Pair values;
            std::memcpy(&values, row + 2 * k, sizeof values);
            sums[k] += values;
        }
    }
    std::memcpy(total, sums, sizeof sums);
}

// Any width: the sums in memory.
void sum_draws(const TallyTable& table, RandomStream& stream, std::int64_t* total) {
    const int pairs = table.width() / 2;
    std::vector<Pair> sums(std::size_t(pairs), Pair{});
    const auto races = std::uint32_t(table.races());
    for (std::uint32_t i = 0; i < races; ++i) {
        const std::int64_t* row = table.row(int(stream.below(races)));
        for (int k = 0; k < pairs; ++k) {
            Pair values;
            std::memcpy(&values, row + 2 * k, sizeof values);
            sums[std::size_t(k)] += values;
        }
    }
    std::memcpy(total, sums.data(), sums.size() * sizeof(Pair));
}

// Rates of every column for resample b, written to hit[c][b] and ret[c][b].
void resample(const TallyTable& table, std::uint64_t seed, int b, std::vector<std::int64_t>& sums,
              std::vector<std::vector<double>>& hit, std::vector<std::vector<double>>& ret) {
    std::uint64_t state = seed ^ (0xD1B54A32D192ED03ULL * std::uint64_t(b + 1));
    RandomStream stream(RandomStream::splitmix64(state));
    std::int64_t* total = sums.data();
    // The widths a backtest bootstraps: the kinds and baselines, those with the value kinds,
    // and the impact features.
    constexpr int kPlainPairs = (kFirstSweepColumn * TallyTable::kFields + 1) / 2;
    constexpr int kValuePairs =
        ((kFirstSweepColumn + kValueKindCount) * TallyTable::kFields + 1) / 2;
    constexpr int kImpactPairs = (kImpactFeatureCount * TallyTable::kFields + 1) / 2;
    if (table.width() == 2 * kPlainPairs) {
        sum_draws<kPlainPairs>(table, stream, total);
    } else if (table.width() == 2 * kValuePairs) {
        sum_draws<kValuePairs>(table, stream, total);
    } else if (table.width() == 2 * kImpactPairs) {
        sum_draws<kImpactPairs>(table, stream, total);
    } else {
        sum_draws(table, stream, total);
    }
    for (int c = 0; c < table.columns(); ++c) {
        const std::int64_t* t = total + c * TallyTable::kFields;
        hit[std::size_t(c)][std::size_t(b)] = percent(t[1], t[0]);
        ret[std::size_t(c)][std::size_t(b)] = percent(t[2], kStakeYen * t[0]);
    }
}

Interval percentile_interval(std::vector<double>& values) {
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty()) return {kNaN, kNaN};
    std::sort(values.begin(), values.end());
    return {sorted_quantile(values, 0.025), sorted_quantile(values, 0.975)};
}

}  // namespace

double sorted_quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return kNaN;
    const double position = p * double(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(position));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (position - double(low)) * (sorted[high] - sorted[low]);
}

std::vector<RateIntervals> bootstrap_intervals(const TallyTable& table, int resamples,
                                               std::uint64_t seed, unsigned threads) {
    const auto columns = std::size_t(table.columns());
    std::vector<RateIntervals> intervals(columns, {{kNaN, kNaN}, {kNaN, kNaN}});
    if (table.races() == 0 || resamples <= 0) return intervals;
    std::vector<std::vector<double>> hit(columns, std::vector<double>(std::size_t(resamples)));
    std::vector<std::vector<double>> ret = hit;
    const int tasks = (resamples + kResamplesPerTask - 1) / kResamplesPerTask;
    const unsigned workers = worker_count(threads, tasks);
    std::vector<std::vector<std::int64_t>> sums(
        workers, std::vector<std::int64_t>(std::size_t(table.width())));
    parallel_for(tasks, workers, [&](int task, int worker) {
        const int end = std::min(resamples, (task + 1) * kResamplesPerTask);
        for (int b = task * kResamplesPerTask; b < end; ++b) {
            resample(table, seed, b, sums[std::size_t(worker)], hit, ret);
        }
    });
    for (std::size_t c = 0; c < columns; ++c) {
        intervals[c] = {percentile_interval(hit[c]), percentile_interval(ret[c])};
    }
    return intervals;
}

}  // namespace pelko
