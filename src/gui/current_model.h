#pragma once
// What the prediction window's 勝率 tab computes with: the current model file, read again
// only when it changed on disk, and the jockeys' stored rides, read once off the window
// thread (years of races take seconds) and kept until an import changes the store or the
// folders change.

#include <QFutureWatcher>
#include <QObject>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/host/host.h"
#include "common/result.h"
#include "common/settings/settings_record.h"
#include "model/jockey_history.h"
#include "model/model_file.h"

namespace pelko {

class CurrentModel : public QObject {
    Q_OBJECT

public:
    explicit CurrentModel(const Host& host, QObject* parent = nullptr);

    // nullopt when there is no model file; otherwise the model or why it cannot be read.
    const std::optional<Result<ModelFile>>& model();

    // Every stored ride that finished (a rate before a race's day counts only the earlier
    // ones, so one history serves every race); nullptr while they are read, rides_ready()
    // following. Rides read with other folders are read again.
    const JockeyHistory* jockey_history(const SettingsRecord& settings);
    // The stored races whose rides could not be read by the last read: the rates would then
    // count fewer rides than the store holds. Read again with the rides after forget_rides().
    const std::vector<Error>& unreadable_rides() const { return m_unreadable; }
    // The store changed: the rides are read again when next asked for, and a read in
    // progress is dropped when it ends.
    void forget_rides();
    // Returns once a read in progress has ended and rides_ready() was sent.
    void wait_for_rides();

signals:
    void rides_ready();

private:
    void rides_read();

    const Host& m_host;
    std::filesystem::path m_file;
    // The file's time and size when last read; a change reads it again.
    std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> m_stamp;
    std::optional<Result<ModelFile>> m_model;
    struct RidesRead {
        JockeyHistory history;
        std::vector<Error> unreadable;
    };
    std::optional<JockeyHistory> m_history;
    // The settings the history, or the read in progress, was read with.
    std::optional<SettingsRecord> m_rides_settings;
    std::vector<Error> m_unreadable;
    QFutureWatcher<RidesRead> m_reading;
    bool m_read_running = false;
    bool m_read_stale = false;
};

}  // namespace pelko
