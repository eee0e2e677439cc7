#include "import/store_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/host/record_file.h"
#include "common/sjis.h"

namespace pelko {
namespace {

// Where the last part of a Windows path (or of a host path, for one beginning with "/")
// starts, as the host layer splits it; 0 when it has no folder part.
std::size_t name_start(std::string_view path) {
    if (path.starts_with('/')) return path.rfind('/') + 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (is_cp932_lead_byte(b) && i + 1 < path.size()) {
            ++i;
        } else if (b == '\\' || b == '/') {
            start = i + 1;
        }
    }
    return start;
}

bool holds_record(const std::string& bytes, std::string_view record) {
    return bytes.size() >= record.size() && std::string_view(bytes).starts_with(record);
}

}  // namespace

StoreWriter::StoreWriter(const Host& host) : m_host(host), m_folders(host) {}

StoreWriter::~StoreWriter() {
    flush();
    for (const auto& [device, folder] : m_devices) ::close(folder.first);
}

void StoreWriter::hold_rewrites(std::size_t budget) {
    flush();
    m_held = std::make_unique<HeldRewrites>(budget);
}

StoreWriter::Result StoreWriter::store(std::string_view store_folder, const StoreName& name,
                                       std::string_view record, RecordOrigin origin) {
    if (!name.ok()) return {Outcome::failed, name.error};
    for (const auto& folder : name.folders) {
        m_folder.assign(store_folder).append(folder);
        const std::string& error = m_folders.make(m_folder);
        if (!error.empty()) return {Outcome::failed, error};
    }
    m_file.assign(store_folder).append(name.file);

    // What the file holds as far as this run knows: a held replacement, else the disk.
    if (HeldRewrite* held = m_held ? m_held->find(m_file) : nullptr) {
        if (holds_record(held->bytes, record)) {
            m_held->merge(*held, {origin, false});
            return {Outcome::unchanged, {}};
        }
        m_content.assign(record);
        if (held->bytes.size() > record.size()) m_content.append(held->bytes, record.size());
        m_held->replace(*held, m_content, {origin, true});
        return {Outcome::written, {}};
    }

    const std::size_t cut = name_start(m_file);
    if (cut == 0 || cut == m_file.size()) return store_by_path(record);
    m_folder.assign(m_file, 0, cut);
    m_name = decode_cp932(std::string_view(m_file).substr(cut));
    const OpenFolder& folder = m_folders.open(m_folder);
    if (folder.fd < 0) return store_by_path(record);

    const bool exists = read_store_file(folder, m_name, m_old);
    if (exists && holds_record(m_old, record)) return {Outcome::unchanged, {}};
    m_content.assign(record);
    if (exists && m_old.size() > record.size()) m_content.append(m_old, record.size());
    if (exists && m_held) {
        m_held->hold({m_file, m_folder, m_name, m_content, {{origin, true}}});
        if (m_held->over_budget()) flush();
        return {Outcome::written, {}};
    }
    std::string error = replace_store_file(folder, m_name, m_content, m_temps);
    if (!error.empty()) return {Outcome::failed, std::move(error)};
    written_into(folder);
    return {Outcome::written, {}};
}

StoreWriter::Result StoreWriter::store_by_path(std::string_view record) {
    const auto file = m_host.to_host(m_file);
    const std::optional<std::string> old = read_file(file);
    std::string content(record);
    if (old && old->size() > record.size()) content.append(*old, record.size());
    if (old && *old == content) return {Outcome::unchanged, {}};
    std::string error = write_file_atomically(file, content);
    if (!error.empty()) return {Outcome::failed, std::move(error)};
    m_path_folders.insert(file.parent_path());
    return {Outcome::written, {}};
}

void StoreWriter::written_into(const OpenFolder& folder) {
    if (m_devices.contains(folder.device)) return;
    // A handle of its own: the folder's may be closed before the sync.
    const int fd = ::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) {
        m_devices.emplace(folder.device, std::pair{fd, folder.path});
    } else {
        m_path_folders.insert(folder.path);
    }
}

std::string StoreWriter::write_held(const HeldRewrite& rewrite) {
    const OpenFolder& folder = m_folders.open(rewrite.folder);
    if (folder.fd < 0) {
        const auto file = m_host.to_host(rewrite.file);
        if (read_file(file) == rewrite.bytes) return {};
        std::string error = write_file_atomically(file, rewrite.bytes);
        if (error.empty()) m_path_folders.insert(file.parent_path());
        return error;
    }
    // A second import of the same archives ends where the store began.
    if (read_store_file(folder, rewrite.name, m_old) && m_old == rewrite.bytes) return {};
    std::string error = replace_store_file(folder, rewrite.name, rewrite.bytes, m_temps);
    if (error.empty()) written_into(folder);
    return error;
}

void StoreWriter::flush() {
    if (!m_held || m_held->empty()) return;
    for (HeldRewrite& rewrite : m_held->take()) {
        std::string error = write_held(rewrite);
        if (!error.empty()) m_failures.push_back({std::move(rewrite.records), std::move(error)});
    }
}

std::string StoreWriter::sync() {
    flush();
    std::set<dev_t> synced;
    std::string errors;
    for (const auto& [device, folder] : m_devices) {
        synced.insert(device);
        if (::syncfs(folder.first) != 0) {
            errors += "cannot sync " + folder.second.string() + ": " + std::strerror(errno) + "\n";
        }
    }
    for (const auto& folder : m_path_folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            errors += "cannot sync " + folder.string() + ": " + std::strerror(errno) + "\n";
        } else if (synced.insert(st.st_dev).second && ::syncfs(fd) != 0) {
            errors += "cannot sync " + folder.string() + ": " + std::strerror(errno) + "\n";
        }
        if (fd >= 0) ::close(fd);
    }
    if (!errors.empty()) errors.pop_back();
    return errors;
}

}  // namespace pelko
