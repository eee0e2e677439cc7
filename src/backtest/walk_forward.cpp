/*
 * Fits the conditional logit models period by period over races sorted by date, and predicts each
 * period's races from fits on earlier races. Each kind's feature rows are built and packed once.
 * For each refit period (a month or a year), the fitted kinds train on races dated before the
 * period, or only those of the last train_years years. Every fittable race of the period then gets
 * probabilities from those fits. Periods with too few fittable training races are counted as
 * skipped, and their races get no prediction.
 */
#include "backtest/walk_forward.h"

#include <algorithm>
#include <optional>

#include "common/parallel_for.h"
#include "model/race_features.h"
#include "model/race_probabilities.h"

namespace pelko {

// Dates are YYYYMMDD numbers: 20240315 starts its month at 20240301 and its year at 20240101.
int period_start(int date, RefitPeriod refit) {
    return refit == RefitPeriod::month ? date / 100 * 100 + 1 : date / 10000 * 10000 + 101;
}

WalkForward walk_forward(const std::vector<DatedRace>& races, const WalkForwardOptions& options) {
    WalkForward result;
    // Every race's rows for every model, made once, and packed once for the fits.
    std::array<std::vector<ModelRace>, kModelKindCount> rows;
    std::array<std::optional<LogitRaces>, kModelKindCount> packed;
    const auto wanted = [&](ModelKind kind) {
        return !options.only || kind == ModelKind::uniform || kind == *options.only;
    };
    for (ModelKind kind : kModelKinds) {
        if (!wanted(kind)) continue;
        const int k = static_cast<int>(kind);
        rows[k].reserve(races.size());
        for (const DatedRace& race : races) rows[k].push_back(race_features(kind, race.inputs));
        if (kind != ModelKind::uniform)
            packed[k].emplace(rows[k], static_cast<int>(model_features(kind).size()),
                              options.threads);
    }
    // The models fitted, the widest first: a period's fits run side by side, each on one
    // thread (a fit is the same on any number of threads); a lone model's fit takes them all.
    std::vector<int> fitted;
    for (ModelKind kind :
         {ModelKind::combined, ModelKind::fundamental, ModelKind::analysis, ModelKind::market})
        if (wanted(kind)) fitted.push_back(static_cast<int>(kind));
    const unsigned each = fitted.size() > 1 ? 1 : options.threads;
    const int last = options.to == 0 ? 99991231 : options.to;
    std::size_t next = 0;
    while (next < races.size() && races[next].date < options.from) ++next;
    // The races must be sorted by date, because this scan, the period grouping and the lower_bound
    // searches all rely on it. Each pass takes [next, end): the races that share one period start
    // and are not past `last`.
    while (next < races.size() && races[next].date <= last) {
        const int start = period_start(races[next].date, options.refit);
        std::size_t end = next;
        while (end < races.size() && races[end].date <= last &&
               period_start(races[end].date, options.refit) == start)
            ++end;
        // Training: every race before the period, or those of the last train_years years.
        const int earliest = options.train_years > 0 ? start - options.train_years * 10000 : 0;
        // first and before bound the training slice [first, before). With start 20240101 and
        // train_years 3, earliest is 20210101, so training holds the races of 2021 through 2023.
        // The period's own races are never in it.
        const auto first = std::lower_bound(races.begin(), races.end(), earliest,
                                            [](const DatedRace& r, int d) { return r.date < d; }) -
                           races.begin();
        const auto before = std::lower_bound(races.begin(), races.end(), start,
                                             [](const DatedRace& r, int d) { return r.date < d; }) -
                            races.begin();
        const int training =
            static_cast<int>(std::count_if(rows[0].begin() + first, rows[0].begin() + before,
                                           [](const ModelRace& r) { return fittable(r); }));
        // A skipped period leaves last_fits unchanged, so a later warm start reads the
        // coefficients of the last period that was fitted.
        if (training < options.min_training_races) {
            ++result.periods_skipped;
            next = end;
            continue;
        }
        ++result.periods_fitted;
        parallel_for(static_cast<int>(fitted.size()), options.threads, [&](int task, int) {
            const int k = fitted[std::size_t(task)];
            LogitFitOptions fit{.threads = each};
            if (options.warm_start) fit.start = result.last_fits[k].coefficients;
            result.last_fits[k] = fit_conditional_logit(*packed[k], first, before, fit);
        });
        for (std::size_t r = next; r < end; ++r) {
            // Races that are not fittable get no prediction, so result.races can hold fewer races
            // than the period has.
            if (!fittable(rows[0][r])) continue;
            PredictedRace predicted;
            predicted.date = races[r].date;
            predicted.race = r;
            for (ModelKind kind : kModelKinds) {
                const int k = static_cast<int>(kind);
                if (!wanted(kind)) continue;
                predicted.p[k] =
                    kind == ModelKind::uniform
                        ? uniform_probabilities(rows[k][r])
                        : race_probabilities(rows[k][r], result.last_fits[k].coefficients);
            }
            const auto& winners = rows[0][r].winners;
            predicted.won.assign(rows[0][r].starters, 0.0);
            // Winners share a weight of one: a dead heat of two gives each 0.5.
            for (int w : winners) predicted.won[w] = 1.0 / static_cast<double>(winners.size());
            result.races.push_back(std::move(predicted));
        }
        next = end;
    }
    return result;
}

}  // namespace pelko
