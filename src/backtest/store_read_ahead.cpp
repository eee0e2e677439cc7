#include "backtest/store_read_ahead.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "store/race_files.h"
#include "store/store_listing.h"

namespace pelko {
namespace {

constexpr std::size_t kChunk = 32;        // files handed to an I/O thread at once
constexpr std::size_t kQueueLimit = 128;  // chunks waiting

// Asks the disk for the whole file without waiting for it; a file that cannot be opened
// is left to the worker that reads it to find so.
void ask_for(const std::string& file) {
    // Without waiting: a pipe in a file's place is not waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

bool exists(const std::string& file) { return ::access(file.c_str(), F_OK) == 0; }

// True when the first byte of `file` is already in the page cache, or there is none to
// read; never waits for the disk.
bool in_page_cache(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return true;
    char byte = 0;
    iovec io{&byte, 1};
    const ssize_t n = ::preadv2(fd, &io, 1, 0, RWF_NOWAIT);
    ::close(fd);
    return n >= 0;
}

// The regular files of `folder` by inode number: files made one after another, as an
// import makes a day's, lie on the disk in about that order, which a folder's listing
// (by hash of the name) does not keep.
std::vector<std::string> files_in_disk_order(const std::string& folder) {
    std::vector<std::pair<ino_t, std::string>> entries;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) {
                entries.emplace_back(entry->d_ino, folder + "/" + entry->d_name);
            }
        }
        ::closedir(dir);
    }
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> files;
    for (auto& [inode, file] : entries) files.push_back(std::move(file));
    return files;
}

}  // namespace

std::vector<ReadAheadDay> plan_read_ahead(const Host& host, const SettingsRecord& settings,
                                          const std::vector<BacktestRace>& races,
                                          const RecordCache* cache) {
    std::vector<ReadAheadDay> days;
    const auto host_path = [&](Folder folder, const std::string& below) {
        return host.to_host(settings.folder(folder) + below).native();
    };
    // The year folders of the races' own files, resolved once a year: a race's are its race
    // file below them (race_own_files), which a path resolved for each race would cost a
    // few percent of a warm backtest.
    std::string year;
    std::array<std::string, kRaceFileFolders.size()> year_paths;
    for (std::size_t i = 0; i < races.size(); ++i) {
        const BacktestRace& race = races[i];
        if (days.empty() || race.race_date != races[i - 1].race_date) {
            ReadAheadDay day;
            day.first_race = int(i);
            const std::string below = race_day_folder(race.year, std::to_string(race.race_date));
            for (const Folder folder : kRunnerFolders)
                day.folders.push_back(host_path(folder, below));
            if (days.empty()) day.folders.push_back(host_path(kJockeyFolder, {}));
            days.push_back(std::move(day));
        }
        if (race.year != year) {
            year = race.year;
            for (std::size_t f = 0; f < year_paths.size(); ++f) {
                const std::string folder = settings.folder(kRaceFileFolders[f]);
                year_paths[f] = (host.to_host(year_folder(folder, year)) / "").native();
            }
        }
        for (const std::string& year_path : year_paths) {
            days.back().files.push_back(year_path + race.race_file);
        }
        if (cache) {
            days.back().packs.push_back(
                cache->pack_file(race_pack_key(race), race.race_date).native());
        }
    }
    return days;
}

StoreReadAhead::StoreReadAhead(const Host& host, const SettingsRecord& settings,
                               const std::vector<BacktestRace>& races, const RecordCache* cache) {
    m_days = plan_read_ahead(host, settings, races, cache);
    if (m_days.empty()) return;
    try {
        m_threads.emplace_back([this] { walk_days(); });
        for (int t = 0; t < kIoThreads; ++t) m_threads.emplace_back([this] { ask_disk(); });
    } catch (const std::system_error&) {
        // Without threads the backtest reads as it always did, only slower when cold.
        m_stop = true;
        m_progress.notify_all();
        m_queued.notify_all();
        m_drained.notify_all();
    }
}

StoreReadAhead::~StoreReadAhead() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_progress.notify_all();
    m_queued.notify_all();
    m_drained.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void StoreReadAhead::taken(int index) {
    int seen = m_taken.load(std::memory_order_relaxed);
    while (index > seen && !m_taken.compare_exchange_weak(seen, index)) {
    }
    // Only the race the walker waits for wakes it: a wake-up for every race would cost
    // each race a switch of threads. Taken under the lock, so that the wake-up cannot fall
    // between the walker's look at m_taken and its sleep.
    if (index >= m_awaited.load()) {
        const std::lock_guard lock(m_mutex);
        m_progress.notify_one();
    }
}

bool StoreReadAhead::wait_for_workers(int first_race) {
    std::unique_lock lock(m_mutex);
    m_awaited = first_race - kAheadRaces;
    m_progress.wait(lock, [&] { return m_stop || m_taken.load() + kAheadRaces >= first_race; });
    m_awaited = kNotWaiting;
    return !m_stop;
}

void StoreReadAhead::queue(std::vector<std::string>& chunk) {
    if (chunk.empty()) return;
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [&] { return m_stop || m_queue.size() < kQueueLimit; });
    if (m_stop) return;
    m_queue.push_back(std::move(chunk));
    chunk.clear();
    lock.unlock();
    m_queued.notify_one();
}

void StoreReadAhead::walk_days() {
    for (const Day& day : m_days) {
        if (!wait_for_workers(day.first_race)) return;
        // Handed over a few dozen at a time: waking a thread for every file would cost more
        // than asking for it.
        std::vector<std::string> chunk;
        auto add = [&](std::string file) {
            chunk.push_back(std::move(file));
            if (chunk.size() == kChunk) queue(chunk);
        };
        // A day whose races are all packed reads the packs alone, and of the store only
        // the files' stamps.
        if (!day.packs.empty() && std::all_of(day.packs.begin(), day.packs.end(), exists)) {
            if (in_page_cache(day.packs.front()) && in_page_cache(day.packs.back())) continue;
            for (const std::string& pack : day.packs) add(pack);
            queue(chunk);
            if (m_stop) return;
            continue;
        }
        // A day whose first race card and result are cached is taken to be cached whole
        // (the workers got there first, or it was read or imported lately).
        if (in_page_cache(day.files[0]) && in_page_cache(day.files[1])) continue;
        for (const std::string& file : day.files) add(file);
        for (const std::string& folder : day.folders) {
            for (std::string& file : files_in_disk_order(folder)) add(std::move(file));
        }
        queue(chunk);
        if (m_stop) return;
    }
}

void StoreReadAhead::ask_disk() {
    for (;;) {
        std::vector<std::string> chunk;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            chunk = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_drained.notify_one();
        for (const std::string& file : chunk) ask_for(file);
    }
}

}  // namespace pelko
