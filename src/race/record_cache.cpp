#include "race/record_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "common/host/record_file.h"
#include "common/host/temp_names.h"
#include "store/race_files.h"

namespace pelko {
namespace {

// Within this of the clock a file's change time may not yet have moved for its last
// write; two seconds also cover a file system that counts whole seconds.
constexpr std::int64_t kSettleNs = 2'000'000'000;

}  // namespace

RecordCache::RecordCache(const std::filesystem::path& root, const Host& host,
                         const SettingsRecord& settings)
    : m_folder(store_packs_folder(root, host, folder_paths(settings, kRaceFolders))) {}

void RecordCache::load(const std::string& race, int date, RacePack& pack) const {
    std::string bytes;
    if (read_file_at(AT_FDCWD, pack_file(race, date).native(), bytes)) {
        static_cast<void>(pack.read(std::move(bytes), race));
    }
}

void RecordCache::save(const std::string& race, int date, const RacePack& pack) {
    if (m_unwritable.load(std::memory_order_relaxed)) return;
    const std::filesystem::path file = pack_file(race, date);
    const std::filesystem::path day = file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(day, error);
    // The old pack goes first: the new one is linked in whole once written, so a run killed
    // in between leaves no pack, never half of one.
    ::unlink(file.c_str());
    static thread_local TempNames temps;
    const Result<bool> written =
        create_file_at(AT_FDCWD, day, file.filename().native(), pack.serialise(race), temps);
    // A cache that cannot be written is not tried again for every race of the run; a pack
    // another run wrote first is as good as this one.
    if (error || !written) m_unwritable = true;
}

RacePackScope::RacePackScope(StoreSession& session, RecordCache* cache, std::string race, int date)
    : m_session(session), m_cache(cache), m_race(std::move(race)), m_date(date) {
    if (!m_cache) return;
    m_cache->load(m_race, m_date, m_pack.emplace(stamp_clock_now_ns() - kSettleNs));
    m_session.read_through(&*m_pack);
}

RacePackScope::~RacePackScope() {
    if (!m_cache) return;
    m_session.read_through(nullptr);
    if (m_pack->needs_saving()) m_cache->save(m_race, m_date, *m_pack);
}

}  // namespace pelko
