/*
 * Reads record 1 of files below one store folder, choosing once how a file's path is made. With
 * the folder held open, the file is opened relative to it, or to its cached parent folder.
 * Otherwise the file is read by the whole host path that host_path gives, and that path also names
 * the file in errors.
 */
#include "race/store_folder_reader.h"

#include <fcntl.h>

#include "common/host/record_file.h"
#include "common/host/windows_path.h"
#include "common/sjis.h"
#include "race/packed_read.h"

namespace pelko {

StoreFolderReader::StoreFolderReader(const Host& host, std::string folder, OpenFolderCache* open,
                                     RacePack* const* pack)
    : m_host(host), m_folder(std::move(folder)), m_form(Form::whole), m_pack(pack) {
    if (is_host_path(m_folder)) {
        m_form = Form::host_path;
    } else if (ends_in_separator(m_folder)) {
        m_form = Form::parts;
        m_resolved = m_host.to_host(m_folder).native();
        if (open) m_fd = open->fd(m_resolved);
        // The parent-folder cache is made only on an open folder, and read uses it only when m_fd
        // is at least 0.
        if (m_fd >= 0) m_last_parent.emplace(O_PATH, 1, m_fd);
    }
}

std::string StoreFolderReader::host_path(std::string_view file) const {
    switch (m_form) {
        case Form::host_path:
            return decode_cp932(m_folder + std::string(file));
        case Form::parts: {
            std::string path = m_resolved;
            append_decoded_parts(path, file);
            return path;
        }
        case Form::whole:
            break;
    }
    return m_host.to_host(m_folder + std::string(file)).native();
}

StoreRecord StoreFolderReader::read(const StoreName& name, std::size_t record_length,
                                    std::size_t used_length) const {
    if (!name.ok()) return {LoadStatus::bad_name, {}, std::nullopt};
    // The pack is taken as it points at the time of this read, so a session that changes it
    // between reads changes which reader is used.
    RacePack* const pack = m_pack ? *m_pack : nullptr;
    const auto read_at = [&](std::string_view folder, int folder_fd, const char* file) {
        return pack ? read_first_record_packed(*pack, folder, folder_fd, file, record_length,
                                               used_length)
                    : read_first_record_checked(folder_fd, file, record_length, used_length);
    };
    const auto read_below = [&]() -> Result<std::optional<std::string>> {
        std::string below;
        if (m_fd >= 0) append_decoded_parts(below, name.file);
        // When no folder is open, or the name gives no parts, the file is read by its whole host
        // path, relative to the current directory.
        if (below.empty()) return read_at({}, AT_FDCWD, host_path(name.file).c_str());
        // The same file as folder + parts: the parts are relative, and the folder is open;
        // so is their folder, the one of the file read last if it is the same.
        int folder = m_fd;
        const char* rest = below.c_str();
        std::string_view folder_path = m_resolved;
        // For below "2000/0108/a.dat", the parent "2000/0108" is found or opened in the cache, and
        // only "a.dat" is opened below it. If the parent cannot be opened, the whole relative path
        // is opened below the folder instead.
        if (const std::size_t slash = below.rfind('/'); slash != std::string::npos) {
            const std::string_view parent(below.data(), slash);
            const OpenFolderCache::Held held =
                m_last_parent->find_or_open(parent, [&] { return std::string(parent); });
            // The parent's host path is rebuilt only when the cache opened it anew.
            if (held.opened) m_last_parent_path = m_resolved + '/' + std::string(parent);
            if (held.fd >= 0) {
                folder = held.fd;
                rest += slash + 1;
                folder_path = m_last_parent_path;
            }
        }
        return read_at(folder_path, folder, rest);
    };
    Result<std::optional<std::string>> record = read_below();
    if (!record) {
        // Named by its whole host path, made only now that it is needed.
        Error error = record.error();
        error.path = host_path(name.file);
        return {LoadStatus::unreadable, {}, std::move(error)};
    }
    if (!*record) return {LoadStatus::no_record, {}, std::nullopt};
    return {LoadStatus::loaded, std::move(**record), std::nullopt};
}

}  // namespace pelko
