/*
 * Fits the fundamental and combined conditional-logit models on the stored races and saves the
 * result as the current model file. Races are read through stored_model_races, then kept only if
 * they fall in the date range and are fittable on uniform features. Each kept race adds one row
 * per model kind, so the two fits see the same races in the same order.
 */
#include "backtest/model_fitting.h"

#include <array>
#include <system_error>

#include "backtest/model_evaluation_run.h"
#include "common/version.h"
#include "model/race_features.h"

namespace pelko {

std::optional<ModelFile> fit_stored_races(const Host& host, const ModelFitOptions& options,
                                          BacktestControl* control,
                                          std::vector<Error>* unreadable) {
    std::vector<Error> failed;
    const std::vector<DatedRace> races = stored_model_races(host, options.to_date, options.threads,
                                                            options.record_cache, control, &failed);
    // A cancelled read, or one that could not read every race, holds only part of the races:
    // no fit on them.
    if (!failed.empty()) {
        // This replaces, rather than appends to, whatever `unreadable` held.
        if (unreadable != nullptr) *unreadable = std::move(failed);
        return std::nullopt;
    }
    // A cancelled read leaves races out without recording an error, so cancellation needs its own
    // check here.
    if (control != nullptr && control->cancel) return std::nullopt;
    ModelFile model;
    model.program_version = kPelkoVersion;
    std::array<std::vector<ModelRace>, 2> rows;
    const std::array<ModelKind, 2> kinds = {ModelKind::fundamental, ModelKind::combined};
    for (const DatedRace& race : races) {
        if (race.date < options.from_date) continue;
        if (!fittable(race_features(ModelKind::uniform, race.inputs))) continue;
        // Races arrive in date order, so the first kept race sets trained_from and the last sets
        // trained_to.
        if (model.trained_from == 0) model.trained_from = race.date;
        model.trained_to = race.date;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            rows[k].push_back(race_features(kinds[k], race.inputs));
    }
    // Both row lists grow together, so checking the first also covers the second.
    if (rows[0].empty()) return std::nullopt;
    const LogitFitOptions fit{.threads = options.threads};
    model.fundamental = fit_conditional_logit(
        rows[0], static_cast<int>(model_features(ModelKind::fundamental).size()), fit);
    model.combined = fit_conditional_logit(
        rows[1], static_cast<int>(model_features(ModelKind::combined).size()), fit);
    return model;
}

std::filesystem::path current_model_file(const Host& host) {
    return host.prefix() / "models" / "current.json";
}

Result<void> write_current_model(const Host& host, const ModelFile& model) {
    const std::filesystem::path file = current_model_file(host);
    std::error_code ignored;
    // A folder that cannot be made fails the write below, which names the file.
    std::filesystem::create_directories(file.parent_path(), ignored);
    return write_model_file(file, model);
}

}  // namespace pelko
