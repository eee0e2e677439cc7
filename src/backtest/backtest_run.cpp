/*
 * Runs the backtest from start to finish. It reads the settings, chooses the races of the date
 * range, and opens the record cache and the store read-ahead when they are asked for. It then
 * predicts every race in parallel with one predictor per worker, and adds the value bets
 * afterwards when they are asked for. Each outcome is then sorted into skipped, failed or counted.
 * The counted races are tallied into one table, and one bootstrap of that table gives the kinds,
 * baselines, sweep and value figures. Breakdowns and feature impact are built last from the
 * report's kept outcomes.
 */
#include "backtest/backtest_run.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "backtest/bootstrap.h"
#include "backtest/breakdown.h"
#include "backtest/kind_summary.h"
#include "backtest/race_predictor.h"
#include "backtest/race_selection.h"
#include "backtest/store_read_ahead.h"
#include "backtest/tally_table.h"
#include "backtest/value_bets.h"
#include "backtest/value_run.h"
#include "common/parallel_for.h"
#include "common/settings/settings_file.h"

namespace pelko {
namespace {

// Runs every race; an entry stays empty when the run was cancelled before it or its file
// went away.
std::vector<std::optional<RaceOutcome>> predict_races(
    const Host& host, const BacktestOptions& options, const std::vector<BacktestRace>& races,
    BacktestControl* control, StoreReadAhead* read_ahead, RecordCache* cache,
    std::vector<ValueCapture>* captured) {
    const int total = static_cast<int>(races.size());
    // Sized before the loop so that each task writes only the slot of its own index and the vector
    // needs no lock.
    std::vector<std::optional<RaceOutcome>> outcomes(races.size());
    const unsigned workers = worker_count(options.threads, total);
    std::vector<std::unique_ptr<RacePredictor>> predictors(workers);
    // Serialises the done counter and the progress callback, which keeps the promise that progress
    // calls never overlap even though races finish on several threads.
    std::mutex progress_mutex;
    int done = 0;
    parallel_for(total, workers, [&](int index, int worker) {
        // A cancel checked before each race: races already started run to the end, and the ones
        // not yet started keep an empty slot.
        if (control && control->cancel.load(std::memory_order_relaxed)) return;
        if (read_ahead) read_ahead->taken(index);
        auto& predictor = predictors[std::size_t(worker)];
        if (!predictor) predictor = std::make_unique<RacePredictor>(host, options, cache);
        // With value bets, each race fills its own ValueCapture slot, which run_backtest sizes to
        // one slot per selected race.
        outcomes[std::size_t(index)] = predictor->run(
            races[std::size_t(index)], captured ? &(*captured)[std::size_t(index)] : nullptr);
        if (control && control->progress) {
            const std::lock_guard lock(progress_mutex);
            control->progress(++done, total);
        }
    });
    return outcomes;
}

}  // namespace

BacktestReport run_backtest(const Host& host, const BacktestOptions& options,
                            BacktestControl* control) {
    Result<SettingsRecord> read = read_settings(host);
    // A missing settings file is not an error, and default settings are used for it. Any other
    // read failure returns an empty report that carries only settings_error.
    if (!read && !settings_absent(read.error())) {
        // Without the store's folders no race can be chosen: none is, and the run says why.
        BacktestReport failed;
        failed.settings_error = read.error();
        return failed;
    }
    const SettingsRecord settings = read ? std::move(*read) : SettingsRecord();
    const RaceSelection selection =
        select_backtest_races(host, settings, options.from_date, options.to_date);
    std::optional<RecordCache> cache;
    if (!options.record_cache.empty()) cache.emplace(options.record_cache, host, settings);
    if (cache && options.verify_cache) cache->verify();
    std::optional<StoreReadAhead> read_ahead;
    if (options.read_ahead) {
        read_ahead.emplace(host, settings, selection.races, cache ? &*cache : nullptr);
    }
    std::vector<ValueCapture> captured(options.value_bets() ? selection.races.size() : 0);
    auto outcomes =
        predict_races(host, options, selection.races, control, read_ahead ? &*read_ahead : nullptr,
                      cache ? &*cache : nullptr, options.value_bets() ? &captured : nullptr);
    // The read-ahead is released once every race has been predicted; the value step gets only the
    // cache.
    read_ahead.reset();
    std::optional<ValueFigures> value;
    if (options.value_bets()) {
        value = add_value_bets(host, settings, options, selection.races, outcomes, captured,
                               cache ? &*cache : nullptr, control);
        // The captures are needed only by add_value_bets, so they are dropped as soon as it
        // returns.
        captured.clear();
    }

    BacktestReport report;
    report.skipped = selection.skipped;
    report.unlisted_folders = selection.unlisted_folders;
    if (cache) {
        report.differing_packs = cache->differing();
        std::sort(report.differing_packs.begin(), report.differing_packs.end());
    }
    // Read after the value step as well, so a cancel set during that step also marks the report.
    report.cancelled = control && control->cancel.load();
    // The value columns: the four kinds, then the sweep's thresholds when asked for.
    const int value_columns =
        value ? kValueKindCount + (options.value_sweep ? kValueSweepCount : 0) : 0;
    const int first_value_column = value ? tally_column_count(options.sweep) : -1;
    TallyTable table(tally_column_count(options.sweep, value_columns));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i]) {
            // A race not run because its file went away is skipped; one not run because
            // of the cancel is simply not covered.
            if (!report.cancelled) ++report.skipped;
            continue;
        }
        // A race with unreadable files goes into failed and stays out of both the table and the
        // outcomes, so it affects neither the figures nor the breakdowns.
        if (!outcomes[i]->unreadable_files.empty()) {
            report.failed.push_back(
                {outcomes[i]->race_file, std::move(outcomes[i]->unreadable_files)});
            continue;
        }
        table.add_race(tally_columns(*outcomes[i], options.sweep, value_columns));
        report.outcomes.push_back(std::move(*outcomes[i]));
    }
    report.races = table.races();
    if (value) {
        // A race the fits could not read fails the run as one of the range does, once.
        for (FailedRace& race : value->failed) {
            const bool known = std::any_of(
                report.failed.begin(), report.failed.end(),
                [&](const FailedRace& failed) { return failed.race_file == race.race_file; });
            if (!known) report.failed.push_back(std::move(race));
        }
        value->failed.clear();
        // By race date, then file name: the names begin with the date.
        std::stable_sort(
            report.failed.begin(), report.failed.end(),
            [](const FailedRace& a, const FailedRace& b) { return a.race_file < b.race_file; });
    }

    // One bootstrap over the whole table. The breakdowns later reuse these figures for any group
    // that holds every race.
    const auto intervals = bootstrap_intervals(table, options.bootstrap_resamples,
                                               options.bootstrap_seed, options.threads);
    const KindSummaries whole = summarise_kinds(table, intervals, first_value_column);
    report.kinds = whole.kinds;
    report.baselines = whole.baselines;
    if (options.sweep) {
        for (int n = 1; n <= kSweepMaxPoints; ++n) {
            // Quinella at N sits in column kFirstSweepColumn+N-1, and wide at N sits
            // kSweepMaxPoints columns later. For example, N=1 reads kFirstSweepColumn and
            // kFirstSweepColumn+kSweepMaxPoints.
            const int quinella = kFirstSweepColumn + n - 1;
            const int wide = quinella + kSweepMaxPoints;
            report.sweep.push_back(
                {n, summarise_column(table, quinella, intervals[std::size_t(quinella)]),
                 summarise_column(table, wide, intervals[std::size_t(wide)])});
        }
    }
    if (value) {
        value->kinds = whole.value;
        if (options.value_sweep) {
            for (int s = 0; s < kValueSweepCount; ++s) {
                // The sweep thresholds follow the kValueKindCount value kind columns, in threshold
                // order.
                const int column = first_value_column + kValueKindCount + s;
                value->sweep.push_back(
                    {value_sweep_threshold(s),
                     summarise_column(table, column, intervals[std::size_t(column)])});
            }
        }
        report.value = std::move(value);
    }
    // Runs last because it reads report.outcomes, kinds, baselines and value, and all of them are
    // final by now.
    add_breakdowns_and_impact(report, options);
    return report;
}

}  // namespace pelko
