/*
 * Packs the fittable races' feature rows into one contiguous block of doubles and leaves out every
 * feature that never differs between two starters of the same race. The first constructor works in
 * three steps. It searches chunks of races for varying values in parallel, then lays out each
 * fittable race's row offset and winners one race at a time, then copies the rows chunk by chunk
 * in parallel. The second constructor cuts a range of given races and a subset of columns from an
 * existing block the same way. `fittable_before_` maps given indexes to packed indexes, so ranges
 * of given races can be cut later.
 */
#include "model/logit_races.h"

#include <algorithm>

#include "common/parallel_for.h"

namespace pelko {

namespace {

// Ceiling division: 300 races give (300 + 127) / 128 = 3 chunks, and 0 races give 0 chunks, so no
// task runs.
int chunk_count(std::size_t races) {
    return static_cast<int>((races + kRacesPerChunk - 1) / kRacesPerChunk);
}

// Which of `features` values vary between two starters of a race, over `count` races got
// by `race(index)` (nullptr: left out); each chunk stops once every value has varied in it.
template <typename RaceAt>
std::vector<bool> varying_values(std::size_t count, int features, unsigned threads,
                                 const RaceAt& race) {
    // Each chunk writes only its own slot, and the slots are merged after every task is done.
    std::vector<std::vector<char>> found(chunk_count(count));
    parallel_for(static_cast<int>(found.size()), threads, [&](int chunk, int) {
        std::vector<char> varies(features, 0);
        // Counts the values not yet seen to vary; at 0 the chunk's loop stops before reading more
        // races.
        int left = features;
        const std::size_t end = std::min(count, std::size_t(chunk + 1) * kRacesPerChunk);
        for (std::size_t r = std::size_t(chunk) * kRacesPerChunk; r < end && left > 0; ++r) {
            // A value varies when any starter differs from starter 0. A race with fewer than two
            // starters never marks anything.
            const auto [rows, starters] = race(r);
            if (!rows) continue;
            for (int f = 0; f < features; ++f) {
                if (varies[f]) continue;
                for (int i = 1; i < starters; ++i)
                    if (rows[static_cast<std::size_t>(i) * features + f] != rows[f]) {
                        varies[f] = 1;
                        --left;
                        break;
                    }
            }
        }
        found[chunk] = std::move(varies);
    });
    // A value is kept when it varies in any chunk.
    std::vector<bool> varies(features, false);
    for (const auto& chunk : found)
        for (int f = 0; f < features; ++f) varies[f] = varies[f] || chunk[f];
    return varies;
}

// The marked indexes in ascending order: {true, false, true} gives {0, 2}.
std::vector<int> kept(const std::vector<bool>& keep) {
    std::vector<int> columns;
    for (std::size_t f = 0; f < keep.size(); ++f)
        if (keep[f]) columns.push_back(static_cast<int>(f));
    return columns;
}

// Copies row values of `starters` rows `from` (`from_width` values each) to `to`, keeping
// `columns` of each; all of them in one copy when they are every value in order.
void copy_rows(const double* from, int from_width, int starters, const std::vector<int>& columns,
               double* to) {
    const int width = static_cast<int>(columns.size());
    // Because `columns` comes from kept() and is ascending and distinct, an equal count means it
    // is every column in order, so one bulk copy gives the same values.
    if (width == from_width) {
        std::copy_n(from, static_cast<std::size_t>(starters) * width, to);
        return;
    }
    for (int i = 0; i < starters; ++i) {
        const double* row = from + static_cast<std::size_t>(i) * from_width;
        for (int c = 0; c < width; ++c) *to++ = row[columns[c]];
    }
}

}  // namespace

// A race with one starter, with no result, or with a winner index outside [0, starters) is kept
// out of the fit.
bool fittable(const ModelRace& race) {
    if (race.starters < 2 || race.winners.empty()) return false;
    return std::all_of(race.winners.begin(), race.winners.end(),
                       [&](int w) { return w >= 0 && w < race.starters; });
}

// `first_row_` starts as {0}, so back() is the running row total. Races of 10 and 8 starters give
// {0, 10, 18}.
void LogitRaces::lay_out(int starters, std::span<const int> winners) {
    first_row_.push_back(first_row_.back() + static_cast<std::size_t>(starters));
    winners_.insert(winners_.end(), winners.begin(), winners.end());
    first_winner_.push_back(winners_.size());
}

LogitRaces::LogitRaces(std::span<const ModelRace> races, int features, unsigned threads)
    : features_(features) {
    // Unfittable races pass nullptr, so their values cannot make a feature count as varying.
    columns_ = kept(varying_values(races.size(), features, threads, [&](std::size_t r) {
        return std::pair(fittable(races[r]) ? races[r].x.data() : nullptr, races[r].starters);
    }));
    std::vector<std::size_t> source;  // the given index of each packed race
    // Entry r holds the number of fittable races among given races [0, r), and the last entry
    // holds the total. Races that are fittable, not, fittable give {0, 1, 1, 2}.
    fittable_before_.reserve(races.size() + 1);
    for (std::size_t r = 0; r < races.size(); ++r) {
        fittable_before_.push_back(source.size());
        if (!fittable(races[r])) continue;
        source.push_back(r);
        lay_out(races[r].starters, races[r].winners);
    }
    fittable_before_.push_back(source.size());
    // Allocated only after every race is laid out, because the row total comes from
    // first_row_.back().
    values_ = std::make_unique_for_overwrite<double[]>(first_row_.back() * columns_.size());
    // source[r] is the given index of packed race r. The chunks write disjoint row ranges of
    // `values_`.
    parallel_for(chunk_count(source.size()), threads, [&](int chunk, int) {
        const std::size_t end = std::min(source.size(), std::size_t(chunk + 1) * kRacesPerChunk);
        for (std::size_t r = std::size_t(chunk) * kRacesPerChunk; r < end; ++r) {
            const ModelRace& race = races[source[r]];
            copy_rows(race.x.data(), features, race.starters, columns_,
                      values_.get() + first_row_[r] * columns_.size());
        }
    });
}

LogitRaces::LogitRaces(const LogitRaces& from, std::size_t begin, std::size_t end,
                       const std::vector<bool>& keep, unsigned threads)
    : features_(from.features_) {
    // `picked` indexes `from`'s columns, and `columns_` translates them back to indexes into the
    // rows as given. With from.columns_ {0, 2, 5} and keep {true, false, true}, picked is {0, 2}
    // and columns_ is {0, 5}.
    const std::vector<int> picked = kept(keep);  // into from's rows
    for (int c : picked) columns_.push_back(from.columns_[c]);
    // The packed range [first, last) holds exactly the fittable races among `from`'s given races
    // [begin, end).
    const std::size_t first = from.fittable_before(begin);
    const std::size_t last = from.fittable_before(end);
    fittable_before_.reserve(end - begin + 1);
    // Rebased to start at 0; the end - begin + 1 entries make given() equal end - begin.
    for (std::size_t g = begin; g <= end; ++g)
        fittable_before_.push_back(from.fittable_before(g) - first);
    for (std::size_t r = first; r < last; ++r) lay_out(from.starters(r), from.winners(r));
    values_ = std::make_unique_for_overwrite<double[]>(first_row_.back() * columns_.size());
    parallel_for(chunk_count(last - first), threads, [&](int chunk, int) {
        const std::size_t stop = std::min(last - first, std::size_t(chunk + 1) * kRacesPerChunk);
        // starters(r) here reads the new layout, which equals from.starters(first + r).
        for (std::size_t r = std::size_t(chunk) * kRacesPerChunk; r < stop; ++r)
            copy_rows(from.rows(first + r), from.width(), starters(r), picked,
                      values_.get() + first_row_[r] * columns_.size());
    });
}

// `first` and `end` are packed indexes into this block. The result has one entry per column of
// this block, so it can serve as `keep` for the range constructor.
std::vector<bool> LogitRaces::varying(std::size_t first, std::size_t end, unsigned threads) const {
    return varying_values(end - first, width(), threads, [&](std::size_t r) {
        return std::pair(rows(first + r), starters(first + r));
    });
}

}  // namespace pelko
