#include "import/store_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/host/folders.h"
#include "common/host/record_file.h"

namespace pelko {

std::string StoreWriter::ensure_folder(const std::string& windows_folder) {
    const auto known = m_folders.find(windows_folder);
    if (known != m_folders.end()) return known->second;
    const auto folder = m_host.to_host(windows_folder);
    std::string error;
    switch (make_folder(folder)) {
        case MakeFolder::created:
            ++m_folders_made;
            break;
        case MakeFolder::exists:
            break;
        case MakeFolder::failed:
            error = "cannot create folder " + folder.string() + ": " + std::strerror(errno);
            break;
    }
    // A failure is remembered too: the records after it fail the same way, without retrying.
    m_folders.emplace(windows_folder, error);
    return error;
}

StoreWriter::Result StoreWriter::store(std::string_view store_folder, const StoreName& name,
                                       std::string_view record) {
    if (!name.ok()) return {Outcome::failed, name.error};
    for (const auto& folder : name.folders) {
        std::string error = ensure_folder(std::string(store_folder) + folder);
        if (!error.empty()) return {Outcome::failed, std::move(error)};
    }
    const auto file = m_host.to_host(std::string(store_folder) + name.file);
    const std::optional<std::string> old = read_file(file);
    std::string content(record);
    if (old && old->size() > record.size()) content.append(*old, record.size());
    if (old && *old == content) return {Outcome::unchanged, {}};
    std::string error = write_file_atomically(file, content);
    if (!error.empty()) return {Outcome::failed, std::move(error)};
    m_written_folders.insert(file.parent_path());
    return {Outcome::written, {}};
}

std::string StoreWriter::sync() const {
    std::set<dev_t> synced;
    std::string errors;
    for (const auto& folder : m_written_folders) {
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
