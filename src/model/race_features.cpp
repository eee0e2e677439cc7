/*
 * Turns a race's inputs into one feature row per starter, in the order model_features(kind) lists
 * the names. Market and jockey values are relative to the race: log implied chances are centred on
 * the race's mean, and jockey rates are standardised within the race. Both are computed once
 * before the loop over the starters. Each missing value becomes 0, paired with an indicator of 1.
 */
#include "model/race_features.h"

#include <cmath>

namespace pelko {

namespace {

// (d - 50) / 10 of a deviation value, 0 where the field had no spread.
double scaled(const std::optional<double>& deviation) {
    // A deviation of 65 gives 1.5.
    return deviation ? (*deviation - 50) / 10 : 0.0;
}

double flag(bool missing) { return missing ? 1.0 : 0.0; }

void fundamental_row(const StarterInputs& s, const std::optional<double>& jockey,
                     std::vector<double>& x) {
    // Each past-index value counts only with an index history; otherwise it is 0 and
    // no_index_history is 1.
    for (int column : {dev_avg5, dev_avg3, dev_last, dev_max5, dev_max3})
        x.push_back(s.index_history ? scaled(s.deviations[column]) : 0.0);
    x.push_back(s.horse_record ? scaled(s.deviations[dev_horse_top2]) : 0.0);
    x.push_back(s.training ? scaled(s.deviations[dev_training]) : 0.0);
    x.push_back(jockey.value_or(0.0));
    x.push_back(flag(!s.index_history));
    x.push_back(flag(!s.horse_record));
    x.push_back(flag(!jockey));
    x.push_back(flag(!s.training));
}

}  // namespace

// Implied chance is (1/odds) / Σ(1/odds) over the starters with odds, so the chances sum to 1.
// With odds 2 and 4, the sums give 2/3 and 1/3, whose logs -0.405 and -1.099 centre on their mean
// to 0.347 and -0.347.
std::vector<std::optional<double>> centred_log_market(const RaceInputs& race) {
    double inverse_sum = 0;
    for (const StarterInputs& s : race.starters)
        if (s.odds) inverse_sum += 1 / *s.odds;
    std::vector<std::optional<double>> log_p(race.starters.size());
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
        if (!race.starters[i].odds) continue;
        log_p[i] = std::log(1 / *race.starters[i].odds / inverse_sum);
        sum += *log_p[i];
        ++count;
    }
    // The division runs only for a starter with a value, so count is never 0 there.
    for (auto& value : log_p)
        if (value) *value -= sum / count;
    return log_p;
}

// A rate of 0 is treated as missing: it is left out of the mean and stays absent, so its flag
// becomes 1. This uses the population standard deviation. Rates 20 and 40 give mean 30, sd 10, and
// values -1 and 1; equal rates give sd 0 and a value of 0.
std::vector<std::optional<double>> standardised_jockey_rate(const RaceInputs& race) {
    std::vector<std::optional<double>> rate(race.starters.size());
    double sum = 0;
    int count = 0;
    for (const StarterInputs& s : race.starters)
        if (s.jockey_rate_before && *s.jockey_rate_before != 0) {
            sum += *s.jockey_rate_before;
            ++count;
        }
    if (count == 0) return rate;
    const double mean = sum / count;
    double squares = 0;
    for (const StarterInputs& s : race.starters)
        if (s.jockey_rate_before && *s.jockey_rate_before != 0)
            squares += (*s.jockey_rate_before - mean) * (*s.jockey_rate_before - mean);
    const double sd = std::sqrt(squares / count);
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
        const auto& value = race.starters[i].jockey_rate_before;
        if (value && *value != 0) rate[i] = sd > 0 ? (*value - mean) / sd : 0.0;
    }
    return rate;
}

ModelRace race_features(ModelKind kind, const RaceInputs& race) {
    ModelRace rows;
    rows.starters = static_cast<int>(race.starters.size());
    rows.winners = race.winners;
    // These vectors stay empty for kinds that never read them; the switch indexes them only for
    // those kinds.
    const auto log_p = kind == ModelKind::market || kind == ModelKind::combined
                           ? centred_log_market(race)
                           : std::vector<std::optional<double>>{};
    const auto jockey = kind == ModelKind::fundamental || kind == ModelKind::combined
                            ? standardised_jockey_rate(race)
                            : std::vector<std::optional<double>>{};
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
        const StarterInputs& s = race.starters[i];
        switch (kind) {
            case ModelKind::uniform:
                break;
            case ModelKind::market:
                rows.x.push_back(log_p[i].value_or(0.0));
                break;
            case ModelKind::analysis:
                rows.x.push_back(scaled(s.total_deviation));
                rows.x.push_back(flag(!s.total_deviation));
                break;
            case ModelKind::fundamental:
                fundamental_row(s, jockey[i], rows.x);
                break;
            case ModelKind::combined:
                fundamental_row(s, jockey[i], rows.x);
                rows.x.push_back(log_p[i].value_or(0.0));
                // Only the combined kind has a no_odds flag; the market kind writes 0 for missing
                // odds with no indicator.
                rows.x.push_back(flag(!log_p[i]));
                break;
        }
    }
    return rows;
}

}  // namespace pelko
