#include "gui/current_model.h"

#include <system_error>

#include "backtest/model_fitting.h"
#include "race/store_session.h"
#include "store/race_pack_folders.h"

namespace pelko {

CurrentModel::CurrentModel(const Host& host) : m_host(host), m_file(current_model_file(host)) {}

const std::optional<Result<ModelFile>>& CurrentModel::model() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(m_file, error);
    if (error) {
        if (!std::filesystem::exists(m_file, error)) {
            m_stamp.reset();
            m_model.reset();
            return m_model;
        }
        // There but not to be looked at: the read says why.
        m_stamp.reset();
        m_model = read_model_file(m_file);
        return m_model;
    }
    const auto size = std::filesystem::file_size(m_file, error);
    const std::pair stamp{time, error ? std::uintmax_t(0) : size};
    if (m_stamp != stamp || !m_model) {
        m_model = read_model_file(m_file);
        m_stamp = stamp;
    }
    return m_model;
}

const JockeyHistory& CurrentModel::jockey_history(const SettingsRecord& settings) {
    if (!m_history) {
        StoreSession session(m_host);
        RecordCache cache(default_record_cache_root(), m_host, settings);
        m_history.emplace(stored_jockey_rides(m_host, settings, session, 0, &cache));
    }
    return *m_history;
}

}  // namespace pelko
