/*
 * Caches the model file and rereads it only when its modification time or size changes. It reads
 * the jockeys' stored rides on a worker thread through a future watcher: jockey_history starts the
 * read and returns nullptr until rides_read takes the result on the window thread and emits
 * rides_ready, and callers then ask again. forget_rides or a change of settings drops the cached
 * history, and marks a read already running as stale so its result is thrown away.
 */
#include "gui/current_model.h"

#include <QtConcurrent/QtConcurrentRun>
#include <system_error>

#include "backtest/model_fitting.h"
#include "race/store_session.h"
#include "store/race_pack_folders.h"

namespace pelko {

CurrentModel::CurrentModel(const Host& host, QObject* parent)
    : QObject(parent), m_host(host), m_file(current_model_file(host)) {
    connect(&m_reading, &QFutureWatcher<RidesRead>::finished, this, &CurrentModel::rides_read);
}

const std::optional<Result<ModelFile>>& CurrentModel::model() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(m_file, error);
    // Without a modification time, a missing file resets the cache to nullopt. A file that exists
    // but cannot be stamped is read on every call, with no stamp kept.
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
    // A size that cannot be read stamps as 0, so the time alone decides.
    const std::pair stamp{time, error ? std::uintmax_t(0) : size};
    if (m_stamp != stamp || !m_model) {
        m_model = read_model_file(m_file);
        m_stamp = stamp;
    }
    return m_model;
}

const JockeyHistory* CurrentModel::jockey_history(const SettingsRecord& settings) {
    // The store's folders changed in the settings: their races are other races.
    if (m_rides_settings && *m_rides_settings != settings) forget_rides();
    if (m_history) return &*m_history;
    // One read runs at a time: while it runs, further calls return nullptr without starting
    // another, even after forget_rides.
    if (!m_read_running) {
        m_read_running = true;
        m_read_stale = false;
        m_rides_settings = settings;
        // On copies: a window that closes meanwhile leaves the read nothing to lose.
        m_reading.setFuture(QtConcurrent::run([host = m_host, settings] {
            StoreSession session(host);
            RecordCache cache(default_record_cache_root(), host, settings);
            RidesRead read;
            read.history = JockeyHistory(
                stored_jockey_rides(host, settings, session, 0, &cache, &read.unreadable));
            return read;
        }));
    }
    return nullptr;
}

void CurrentModel::forget_rides() {
    m_history.reset();
    m_rides_settings.reset();
    if (m_read_running) m_read_stale = true;
}

void CurrentModel::wait_for_rides() {
    if (!m_read_running) return;
    m_reading.waitForFinished();
    rides_read();
}

void CurrentModel::rides_read() {
    // A wait took the read already; the watcher's signal comes after.
    if (!m_read_running) return;
    m_read_running = false;
    RidesRead read = m_reading.future().takeResult();
    // A stale read still ends with rides_ready, so a caller asks again and, with no history kept,
    // starts a fresh read.
    if (!m_read_stale) {
        m_history = std::move(read.history);
        m_unreadable = std::move(read.unreadable);
    }
    m_read_stale = false;
    emit rides_ready();
}

}  // namespace pelko
