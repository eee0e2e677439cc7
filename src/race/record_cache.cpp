#include "race/record_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/host/beneath.h"
#include "common/host/fd_io.h"
#include "common/host/record_file.h"
#include "common/host/temp_names.h"
#include "store/race_files.h"

namespace pelko {
namespace {

// Within this of the clock a file's change time may not yet have moved for its last
// write; two seconds also cover a file system that counts whole seconds.
constexpr std::int64_t kSettleNs = 2'000'000'000;

// The folder `name` of the folder open as `at`, made when missing; a link or a file in its
// place is removed first (never followed), as anything in a pack's place is.
FileDescriptor folder_in_place_of_anything(int at, const std::string& name) {
    FileDescriptor folder = make_folders_beneath(at, name);
    if (folder.valid() || (errno != ELOOP && errno != EXDEV && errno != ENOTDIR)) return folder;
    remove_tree_at(at, name.c_str());
    return make_folders_beneath(at, name);
}

}  // namespace

RecordCache::RecordCache(const std::filesystem::path& root, const Host& host,
                         const SettingsRecord& settings)
    : m_root(root),
      m_store(store_packs_folder({}, host, folder_paths(settings, kRaceFolders))),
      m_root_fd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    // A file without a name gets its change time from the file system's clock, as the
    // store's files do, and vanishes when closed: nothing in the store changes.
    for (const std::string& folder : folder_paths(settings, kRaceFolders)) {
        const FileDescriptor fd(
            ::open(host.to_host(folder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0) continue;
        const auto device = std::uint64_t(st.st_dev);
        if (std::any_of(m_written.begin(), m_written.end(),
                        [&](const DeviceWritten& w) { return w.device == device; })) {
            continue;
        }
        m_written.push_back(
            {device, std::int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec});
    }
}

RecordCache::~RecordCache() {
    if (const int fd = m_root_fd.load(); fd >= 0) ::close(fd);
}

int RecordCache::made_root() {
    if (const int fd = m_root_fd.load(std::memory_order_acquire); fd >= 0) return fd;
    const std::lock_guard lock(m_making_root);
    if (const int fd = m_root_fd.load(); fd >= 0) return fd;
    std::error_code error;
    std::filesystem::create_directories(m_root, error);
    const int fd = ::open(m_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_root_fd.store(fd, std::memory_order_release);
    return fd;
}

void RecordCache::load(const std::string& race, int date, RacePack& pack) const {
    const int root = m_root_fd.load(std::memory_order_acquire);
    if (root < 0) return;
    // Without waiting, so that a pipe in a pack's place is refused instead of read from.
    const FileDescriptor fd =
        open_beneath(root, race_pack_file(m_store, date, race).native(), O_RDONLY | O_NONBLOCK);
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uint64_t(st.st_size) > RacePack::kMaxFileBytes) {
        return;  // none to be believed: the race is read from the store and packed anew
    }
    std::string bytes(std::size_t(st.st_size), '\0');
    std::size_t got = 0;
    if (!pread_all(fd.get(), bytes.data(), bytes.size(), 0, got)) return;
    bytes.resize(got);
    static_cast<void>(pack.read(std::move(bytes), race));
}

void RecordCache::save(const std::string& race, int date, const RacePack& pack) {
    if (m_unwritable.load(std::memory_order_relaxed)) return;
    const int root = made_root();
    const std::filesystem::path file = race_pack_file(m_store, date, race);
    const FileDescriptor store =
        root < 0 ? FileDescriptor() : folder_in_place_of_anything(root, m_store.native());
    const FileDescriptor day = store.valid()
                                   ? folder_in_place_of_anything(store.get(), std::to_string(date))
                                   : FileDescriptor();
    if (!day.valid()) {
        m_unwritable = true;
        return;
    }
    // The old pack goes first, whatever it is: the new one is linked in whole once
    // written, so a run killed in between leaves no pack, never half of one.
    const std::string name = file.filename().native();
    remove_tree_at(day.get(), name.c_str());
    static thread_local TempNames temps;
    const Result<bool> written =
        create_file_at(day.get(), m_root / file.parent_path(), name, pack.serialise(race), temps);
    // A cache that cannot be written is not tried again for every race of the run; a pack
    // another run wrote first is as good as this one.
    if (!written) m_unwritable = true;
}

void RecordCache::drop_differing(const std::string& race, int date) {
    const std::filesystem::path file = race_pack_file(m_store, date, race);
    if (const int root = m_root_fd.load(std::memory_order_acquire); root >= 0) {
        const FileDescriptor day =
            open_beneath(root, file.parent_path().native(), O_RDONLY | O_DIRECTORY);
        if (day.valid()) remove_tree_at(day.get(), file.filename().c_str());
    }
    const std::lock_guard lock(m_differing_mutex);
    m_differing.push_back((m_root / file).native());
}

std::vector<std::string> RecordCache::differing() const {
    const std::lock_guard lock(m_differing_mutex);
    return m_differing;
}

RacePackScope::RacePackScope(StoreSession& session, RecordCache* cache, std::string race, int date)
    : m_session(session), m_cache(cache), m_race(std::move(race)), m_date(date) {
    if (!m_cache) return;
    m_cache->load(m_race, m_date,
                  m_pack.emplace(stamp_clock_now_ns() - kSettleNs, &m_cache->written()));
    if (m_cache->verifying()) m_pack->verify();
    m_session.read_through(&*m_pack);
}

RacePackScope::~RacePackScope() {
    if (!m_cache) return;
    m_session.read_through(nullptr);
    // A pack that gave other records than the store is deleted, not mended: the next run
    // makes it anew.
    if (m_pack->differs()) {
        m_cache->drop_differing(m_race, m_date);
        return;
    }
    if (m_pack->needs_saving()) m_cache->save(m_race, m_date, *m_pack);
}

}  // namespace pelko
