#pragma once
// Many races' feature rows in one block for the conditional logit: packed once, then fitted
// on whole or in ranges (the walk-forward's growing training sets), so that no fit copies its
// races again and every Newton step streams the rows from memory instead of chasing one
// allocation per race.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "model/model_race.h"

namespace pelko {

// Races summed by one task; fixed, so that no sum depends on the thread count.
inline constexpr int kRacesPerChunk = 128;

// A race the fit uses: at least two starters and a winner among them.
bool fittable(const ModelRace& race);

class LogitRaces {
public:
    // The fittable races among `races` with the features that vary between two starters of
    // one of them (a feature that varies within no race tells the fit nothing); the chunks
    // of races are searched and copied on `threads` threads.
    LogitRaces(std::span<const ModelRace> races, int features, unsigned threads);
    // The races of `from`'s given races [begin, end) with only the values `keep` marks.
    LogitRaces(const LogitRaces& from, std::size_t begin, std::size_t end,
               const std::vector<bool>& keep, unsigned threads);

    int features() const { return features_; }  // in the rows as given
    // The features a row holds, in order: indexes into the rows as given.
    const std::vector<int>& columns() const { return columns_; }
    int width() const { return static_cast<int>(columns_.size()); }

    std::size_t given() const { return fittable_before_.size() - 1; }
    // The fittable races among the given races [0, index): the packed index of the first
    // fittable race from `index` on.
    std::size_t fittable_before(std::size_t index) const { return fittable_before_[index]; }

    int starters(std::size_t race) const {
        return static_cast<int>(first_row_[race + 1] - first_row_[race]);
    }
    const double* rows(std::size_t race) const {
        return values_.get() + first_row_[race] * columns_.size();
    }
    std::span<const int> winners(std::size_t race) const {
        return {winners_.data() + first_winner_[race],
                first_winner_[race + 1] - first_winner_[race]};
    }

    // Which values of a row vary between two starters of some race of [first, end) (packed
    // indexes).
    std::vector<bool> varying(std::size_t first, std::size_t end, unsigned threads) const;

private:
    // Adds a race's layout; its values are copied once every race is laid out.
    void lay_out(int starters, std::span<const int> winners);

    int features_ = 0;
    std::vector<int> columns_;
    // The rows one after another; allocated uninitialised, as the copy writes every value.
    std::unique_ptr<double[]> values_;
    std::vector<std::size_t> first_row_{0};     // of each race, and one past the last
    std::vector<int> winners_;                  // each race's winners, race after race
    std::vector<std::size_t> first_winner_{0};  // of each race, and one past the last
    std::vector<std::size_t> fittable_before_;  // one per given race, and one more
};

}  // namespace pelko
