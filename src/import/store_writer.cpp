/*
 * Writes each record at the front of its store file while keeping any bytes after it, and reports
 * whether the file changed. store_record makes the folders, then writes relative to an open folder
 * descriptor, or by full path when no descriptor can be had. With hold_rewrites, rewrites of files
 * that already exist stay in memory until the budget is exceeded or flush() runs, and a later
 * record for the same file merges into the held bytes. Each folder written into is noted by device
 * or by path, so that sync() calls syncfs once per filesystem.
 */
#include "import/store_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/host/record_file.h"
#include "common/host/windows_path.h"
#include "common/sjis.h"

namespace pelko {
namespace {

// Example: an old content of "ABCDE" holds the record "ABC", so nothing needs writing.
bool holds_record(const std::string& bytes, std::string_view record) {
    return bytes.size() >= record.size() && std::string_view(bytes).starts_with(record);
}

}  // namespace

StoreWriter::StoreWriter(const Host& host) : m_host(host), m_folders(host) {}

// Held rewrites are written before destruction; their failures go to m_failures like any flush.
StoreWriter::~StoreWriter() { flush(); }

void StoreWriter::hold_rewrites(std::size_t budget) {
    // Rewrites held under the earlier budget are written before the new holder replaces them.
    flush();
    m_held = std::make_unique<HeldRewrites>(budget);
}

Result<StoreWriter::Stored> StoreWriter::store(std::string_view store_folder, const StoreName& name,
                                               std::string_view record, RecordOrigin origin) {
    Result<Stored> stored = store_record(store_folder, name, record, origin);
    // Only records that changed a file count toward the days written.
    if (stored && *stored == Stored::written) {
        if (const std::optional<int> day = race_day(name)) m_days_written.insert(*day);
    }
    return stored;
}

Result<StoreWriter::Stored> StoreWriter::store_record(std::string_view store_folder,
                                                      const StoreName& name,
                                                      std::string_view record,
                                                      RecordOrigin origin) {
    if (!name.ok()) return *name.error;
    // Each level is made in turn, outermost first; m_folder is a buffer reused across calls.
    for (const auto& folder : name.folders) {
        m_folder.assign(store_folder).append(folder);
        const Result<void>& made = m_folders.make(m_folder);
        if (!made) return made.error();
    }
    m_file.assign(store_folder).append(name.file);

    // What the file holds as far as this run knows: a held replacement, else the disk.
    if (HeldRewrite* held = m_held ? m_held->find(m_file) : nullptr) {
        if (holds_record(held->bytes, record)) {
            // The record is added to the held rewrite's records with written false.
            m_held->merge(*held, {origin, false});
            return Stored::unchanged;
        }
        m_content.assign(record);
        // Example: held bytes "AAAAXX" and record "BBBB" give "BBBBXX"; a record longer than the
        // held bytes becomes the whole content.
        if (held->bytes.size() > record.size()) m_content.append(held->bytes, record.size());
        m_held->replace(*held, m_content, {origin, true});
        return Stored::written;
    }

    const std::size_t cut = file_name_start(m_file);
    // A cut of 0 means no folder part and a cut at the end means no file name; both fall back to
    // the full path.
    if (cut == 0 || cut == m_file.size()) return store_by_path(record);
    m_folder.assign(m_file, 0, cut);
    // The file name is turned from code page 932 into the name used on the host.
    m_name = decode_cp932(std::string_view(m_file).substr(cut));
    const FolderHandle& folder = m_folders.open(m_folder);
    if (folder.fd < 0) return store_by_path(record);

    if (m_folders.made_by_run(m_folder)) {
        // Most likely a new file: no need to look for the old one first.
        const Result<bool> created =
            create_file_at(folder.fd, folder.path, m_name, record, m_temps);
        if (!created) return created.error();
        // When no file was created, the read-and-compare path below handles the existing file.
        if (*created) {
            written_into(folder);
            return Stored::written;
        }
    }
    const Result<void> read = read_own_file_at(folder.fd, m_name, m_old);
    const bool exists = read.ok();
    // An unreadable file is left alone: rewriting it would lose its other records.
    if (!exists && read.error().os_error != ENOENT) {
        return os_error(ErrorCode::cannot_read, (folder.path / m_name).string(),
                        read.error().os_error);
    }
    if (exists && holds_record(m_old, record)) return Stored::unchanged;
    m_content.assign(record);
    if (exists && m_old.size() > record.size()) m_content.append(m_old, record.size());
    // Only rewrites of existing files are held; new files are written at once. Going over the
    // budget writes out everything that is held.
    if (exists && m_held) {
        m_held->hold({m_file, m_folder, m_name, m_content, {{origin, true}}});
        if (m_held->over_budget()) flush();
        return Stored::written;
    }
    Result<void> replaced = replace_file_at(folder.fd, folder.path, m_name, m_content, m_temps);
    if (!replaced) return replaced.error();
    written_into(folder);
    return Stored::written;
}

Result<StoreWriter::Stored> StoreWriter::store_by_path(std::string_view record) {
    const auto file = m_host.to_host(m_file);
    const Result<std::string> old = read_file(file);
    // An unreadable file is left alone: rewriting it would lose its other records.
    if (!old && old.error().os_error != ENOENT) return old.error();
    std::string content(record);
    if (old && old->size() > record.size()) content.append(*old, record.size());
    // A whole-file comparison, so a file that already has this content is left unwritten.
    if (old && *old == content) return Stored::unchanged;
    if (Result<void> written = write_file_atomically(file, content); !written) {
        return written.error();
    }
    // The parent folder is synced by path later, because no descriptor is kept for it.
    m_path_folders.insert(file.parent_path());
    return Stored::written;
}

void StoreWriter::written_into(const FolderHandle& folder) {
    // One descriptor per device is enough, since syncfs flushes the whole filesystem.
    if (m_devices.contains(folder.device)) return;
    // A handle of its own: the folder's may be closed before the sync.
    FileDescriptor fd(::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0));
    if (fd.valid()) {
        m_devices.emplace(folder.device, std::pair{std::move(fd), folder.path});
    } else {
        m_path_folders.insert(folder.path);
    }
}

// Returns false when the file already holds exactly these bytes, true when it was replaced.
Result<bool> StoreWriter::write_held(const HeldRewrite& rewrite) {
    const FolderHandle& folder = m_folders.open(rewrite.folder);
    if (folder.fd < 0) {
        const auto file = m_host.to_host(rewrite.file);
        // Compared by full path when the folder cannot be opened.
        if (read_file(file) == rewrite.bytes) return false;
        Result<void> written = write_file_atomically(file, rewrite.bytes);
        if (!written) return written.error();
        m_path_folders.insert(file.parent_path());
        return true;
    }
    // A second import of the same archives ends where the store began.
    if (read_own_file_at(folder.fd, rewrite.name, m_old).ok() && m_old == rewrite.bytes) {
        return false;
    }
    Result<void> replaced =
        replace_file_at(folder.fd, folder.path, rewrite.name, rewrite.bytes, m_temps);
    if (!replaced) return replaced.error();
    written_into(folder);
    return true;
}

void StoreWriter::flush() {
    if (!m_held || m_held->empty()) return;
    for (HeldRewrite& rewrite : m_held->take()) {
        const Result<bool> written = write_held(rewrite);
        if (!written) {
            // The failure keeps the records of the rewrite, so each one can be reported.
            m_failures.push_back({std::move(rewrite.records), written.error()});
        } else if (!*written) {
            for (const HeldRecord& record : rewrite.records) {
                // Records counted as written when they were held are listed as unwritten, because
                // the file turned out to hold these bytes already.
                if (record.written) m_unwritten.push_back(record);
            }
        }
    }
}

std::vector<Error> StoreWriter::sync() {
    // Held rewrites are written first so that the sync covers them.
    flush();
    // Waited for first: a failure it met is not told to a later syncfs of the same files.
    std::vector<Error> errors =
        m_syncing_behind ? m_syncing_behind->finish() : std::vector<Error>();
    std::set<dev_t> synced;
    const auto failed = [&](const std::filesystem::path& folder) {
        errors.push_back(os_error(ErrorCode::cannot_sync, folder.string(), errno));
    };
    for (const auto& [device, folder] : m_devices) {
        synced.insert(device);
        if (::syncfs(folder.first.get()) != 0) failed(folder.second);
    }
    // Folders written by path are opened again for syncfs, and skipped when their device has
    // already been synced.
    for (const auto& folder : m_path_folders) {
        const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
            failed(folder);
        } else if (synced.insert(st.st_dev).second && ::syncfs(fd.get()) != 0) {
            failed(folder);
        }
    }
    return errors;
}

void StoreWriter::start_syncing_behind() {
    // Started once; later calls keep the existing background sync.
    if (!m_syncing_behind) m_syncing_behind = std::make_unique<BackgroundSync>();
}

void StoreWriter::sync_behind() {
    if (!m_syncing_behind) return;
    // Handles of its own: this list grows meanwhile.
    BackgroundSync::Folders folders;
    for (const auto& [device, folder] : m_devices) {
        // The background sync gets duplicated descriptors so that it does not share the map's own
        // descriptors while this run keeps using them.
        FileDescriptor fd(::fcntl(folder.first.get(), F_DUPFD_CLOEXEC, 0));
        if (fd.valid()) folders.emplace_back(std::move(fd), folder.second);
    }
    m_syncing_behind->request(std::move(folders));
}

}  // namespace pelko
