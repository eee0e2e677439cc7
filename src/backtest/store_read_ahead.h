#pragma once
// Reading ahead of a backtest: the store files of the coming race days are asked of the
// disk on I/O threads, many at a time, while the workers predict the races before them.
// A race reads its small files (store/race_files.h) one after another; on a cold page cache each
// read would wait for the disk alone, where the disk serves many requests at once nearly as fast as
// one. Only the page cache changes: the workers read the same bytes either way.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backtest/race_selection.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/record_cache.h"

namespace pelko {

// What reading ahead asks for on one race day (race_files.h): each race's own files by name,
// and the day's folders of the runners' files whole; the jockeys' folder with the first day.
// With a cache, the races' packs, which spare the store files' pages when all are there.
struct ReadAheadDay {
    int first_race = 0;              // its first race's index in the races
    std::vector<std::string> files;  // host paths: a filesystem::path costs ten times
    std::vector<std::string> folders;
    std::vector<std::string> packs;
};

// The days of `races` (in the order the workers take them, by date), in that order.
std::vector<ReadAheadDay> plan_read_ahead(const Host& host, const SettingsRecord& settings,
                                          const std::vector<BacktestRace>& races,
                                          const RecordCache* cache = nullptr);

class StoreReadAhead {
public:
    // How far ahead of the workers reading may run, in races, and how many I/O threads ask.
    // An ask (posix_fadvise WILLNEED) seldom waits, so a few threads keep many reads in
    // flight; more of them only cost processor time that the workers need.
    static constexpr int kAheadRaces = 1000;
    static constexpr int kIoThreads = 4;

    // races: in the order the workers take them (by date); cache: where their packs are,
    // or null. Reading starts at once.
    StoreReadAhead(const Host& host, const SettingsRecord& settings,
                   const std::vector<BacktestRace>& races, const RecordCache* cache = nullptr);
    // Stops reading ahead and waits for the threads.
    ~StoreReadAhead();
    StoreReadAhead(const StoreReadAhead&) = delete;
    StoreReadAhead& operator=(const StoreReadAhead&) = delete;

    // A worker has taken race `index` of `races`; calls may come from any thread.
    void taken(int index);

private:
    using Day = ReadAheadDay;

    void walk_days();
    void ask_disk();
    bool wait_for_workers(int first_race);
    void queue(std::vector<std::string>& chunk);

    std::vector<Day> m_days;
    std::atomic<int> m_taken{-1};
    // The race whose taking lets the walker go on; kNotWaiting while it is not waiting.
    static constexpr int kNotWaiting = 1 << 30;
    std::atomic<int> m_awaited{kNotWaiting};
    std::atomic<bool> m_stop{false};

    std::mutex m_mutex;
    std::condition_variable m_progress;  // the workers went on, or stop
    std::condition_variable m_queued;    // a file to read, or stop
    std::condition_variable m_drained;   // room in the queue, or stop
    std::deque<std::vector<std::string>> m_queue;

    std::vector<std::thread> m_threads;
};

}  // namespace pelko
