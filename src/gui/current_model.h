#pragma once
// What the prediction window's 勝率 tab computes with: the current model file, read again
// only when it changed on disk, and the jockeys' stored rides, read once and kept until an
// import changes the store.

#include <filesystem>
#include <optional>

#include "common/host/host.h"
#include "common/result.h"
#include "common/settings/settings_record.h"
#include "model/jockey_history.h"
#include "model/model_file.h"

namespace pelko {

class CurrentModel {
public:
    explicit CurrentModel(const Host& host);

    // nullopt when there is no model file; otherwise the model or why it cannot be read.
    const std::optional<Result<ModelFile>>& model();

    // Every stored ride that finished; a rate before a race's day counts only the earlier
    // ones, so one history serves every race.
    const JockeyHistory& jockey_history(const SettingsRecord& settings);
    // The store changed: the rides are read again when next asked for.
    void forget_rides() { m_history.reset(); }

private:
    const Host& m_host;
    std::filesystem::path m_file;
    // The file's time and size when last read; a change reads it again.
    std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> m_stamp;
    std::optional<Result<ModelFile>> m_model;
    std::optional<JockeyHistory> m_history;
};

}  // namespace pelko
