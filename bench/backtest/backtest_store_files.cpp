/*
 * Replays the backtest's race selection through one prediction model, on one thread, and collects
 * the store files each race's run reads, in order and with repeats. The model is loaded before any
 * year is set, and each new year is confirmed before its races are selected.
 */
#include "backtest_store_files.h"

#include "backtest/race_selection.h"
#include "common/settings/settings_file.h"
#include "prediction/kensyou.h"
#include "race_files.h"

namespace pelko::bench {

std::vector<std::filesystem::path> backtest_store_files(const Host& host) {
    const SettingsRecord settings = load_settings(host);
    const RaceSelection selection = select_backtest_races(host, settings, {}, {});
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    model.load();
    std::vector<std::filesystem::path> files;
    std::string year;
    for (const BacktestRace& race : selection.races) {
        // The year starts empty, so the first race always switches; later races switch only when
        // their year differs from the last one's.
        if (race.year != year) {
            model.year_text_changed(race.year);
            model.confirm_year();
            year = race.year;
        }
        model.select_race(race.list_index);
        model.predict();
        const auto race_files =
            race_store_files(model.working_set(), race.race_file, app.settings, host);
        files.insert(files.end(), race_files.begin(), race_files.end());
    }
    return files;
}

}  // namespace pelko::bench
