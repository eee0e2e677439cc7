#pragma once
// The packs of one store's races (see race_pack.h), in the user's cache. Nothing in it is
// needed: a pack that is missing, damaged or out of date is read from the store again and
// written anew, so the folder may be deleted at any time.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/race_pack.h"
#include "race/store_session.h"
#include "store/race_pack_folders.h"

namespace pelko {

class RecordCache {
public:
    // The packs of the store that `settings` names on `host`, below `root`; folders are
    // made when the first pack of each is saved.
    RecordCache(const std::filesystem::path& root, const Host& host,
                const SettingsRecord& settings);
    ~RecordCache();
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

    // The pack file of race `race` (its race file as the store names it, year folder
    // included) of day `date` (YYYYMMDD), whether there is one or not.
    std::filesystem::path pack_file(const std::string& race, int date) const {
        return m_root / race_pack_file(m_store, date, race);
    }
    // Reads that pack into `pack`, which holds nothing yet; it stays empty when there is
    // none to be believed: none, one that is no ordinary file or is larger than any pack,
    // or one reached through a link below the root (the root and its parents may be links).
    void load(const std::string& race, int date, RacePack& pack) const;
    // Writes the pack whole in place of the old one, whatever that is (a folder or a link
    // is removed, never followed); a pack that cannot be written is simply not kept. Calls may come
    // from several threads at once, for different races.
    void save(const std::string& race, int date, const RacePack& pack);
    // Deletes the pack of the race, whatever it is, and names it among the differing.
    void drop_differing(const std::string& race, int date);

    // Every race is then read from the store and compared with its pack (see RacePack::verify).
    void verify() { m_verify = true; }
    bool verifying() const { return m_verify; }
    // The change times of files written, unnamed, in the store's folders when the cache was
    // made, one per device: where none could be written, the clock's rule holds.
    const std::vector<DeviceWritten>& written() const { return m_written; }
    // The packs found to differ from the store, in no order.
    std::vector<std::string> differing() const;

private:
    // The root held open, made first when it is missing.
    int made_root();

    std::filesystem::path m_root;
    std::filesystem::path m_store;  // the store's folder below the root
    std::mutex m_making_root;
    std::atomic<int> m_root_fd;  // -1 until the root is there
    std::atomic<bool> m_unwritable{false};
    bool m_verify = false;
    std::vector<DeviceWritten> m_written;
    mutable std::mutex m_differing_mutex;
    std::vector<std::string> m_differing;
};

// The name of a race's pack in a RecordCache: its race file below the year folder, as in
// 2000\200001050511.dat. Every reader of a race names its pack so, to share it.
inline std::string race_pack_key(std::string_view year, std::string_view race_file) {
    std::string key(year);
    key += '\\';
    key += race_file;
    return key;
}

// A race read through its pack while this lives: the session reads through the race's
// pack from the cache, which is saved at the end when it changed.
class RacePackScope {
public:
    // cache: null for none, and then nothing changes.
    RacePackScope(StoreSession& session, RecordCache* cache, std::string race, int date);
    ~RacePackScope();
    RacePackScope(const RacePackScope&) = delete;
    RacePackScope& operator=(const RacePackScope&) = delete;

private:
    StoreSession& m_session;
    RecordCache* m_cache;
    std::string m_race;
    int m_date;
    std::optional<RacePack> m_pack;
};

}  // namespace pelko
