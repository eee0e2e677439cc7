#include "race/store_folder.h"

#include <fcntl.h>

#include "common/host/record_file.h"
#include "common/sjis.h"
#include "race/packed_read.h"

namespace pelko {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// True when the last byte of `folder` is a separator of its own, not the second byte of a
// double-byte character: the parts of folder + file are then those of the folder followed
// by those of the file.
bool ends_in_separator(std::string_view folder) {
    return !folder.empty() && is_separator(folder.back()) &&
           cp932_fit(folder, folder.size() - 1) == folder.size() - 1;
}

// Appends the parts of a Windows path below `path` as Host::to_host does: parts split at
// "\" or "/" outside double-byte characters, each decoded from code page 932, joined by
// "/" as std::filesystem::path joins them.
void append_parts(std::string& path, std::string_view windows_path) {
    std::size_t begin = 0;
    auto flush = [&](std::size_t end) {
        if (end > begin) {
            if (!path.empty() && path.back() != '/') path += '/';
            path += decode_cp932(windows_path.substr(begin, end - begin));
        }
    };
    for (std::size_t i = 0; i < windows_path.size(); ++i) {
        const auto b = static_cast<unsigned char>(windows_path[i]);
        if (is_cp932_lead_byte(b) && i + 1 < windows_path.size()) {
            ++i;
        } else if (is_separator(char(b))) {
            flush(i);
            begin = i + 1;
        }
    }
    flush(windows_path.size());
}

}  // namespace

StoreFolder::StoreFolder(const Host& host, std::string folder, OpenFolders* open,
                         RacePack* const* pack)
    : m_host(host), m_folder(std::move(folder)), m_form(Form::whole), m_pack(pack) {
    if (!m_folder.empty() && m_folder.front() == '/') {
        m_form = Form::host_path;
    } else if (ends_in_separator(m_folder)) {
        m_form = Form::parts;
        m_resolved = m_host.to_host(m_folder).native();
        if (open) m_fd = open->fd(m_resolved);
    }
}

std::string StoreFolder::host_path(std::string_view file) const {
    switch (m_form) {
        case Form::host_path:
            return decode_cp932(m_folder + std::string(file));
        case Form::parts: {
            std::string path = m_resolved;
            append_parts(path, file);
            return path;
        }
        case Form::whole:
            break;
    }
    return m_host.to_host(m_folder + std::string(file)).native();
}

StoreRecord StoreFolder::read(const StoreName& name, std::size_t record_length,
                              std::size_t used_length) const {
    if (!name.ok()) return {LoadStatus::bad_name, {}, std::nullopt};
    RacePack* const pack = m_pack ? *m_pack : nullptr;
    const auto read_at = [&](std::string_view folder, int folder_fd, const char* file) {
        return pack ? read_first_record_packed(*pack, folder, folder_fd, file, record_length,
                                               used_length)
                    : read_first_record_checked(folder_fd, file, record_length, used_length);
    };
    const auto read_below = [&]() -> Result<std::optional<std::string>> {
        std::string below;
        if (m_fd >= 0) append_parts(below, name.file);
        if (below.empty()) return read_at({}, AT_FDCWD, host_path(name.file).c_str());
        // The same file as folder + parts: the parts are relative, and the folder is open;
        // so is their folder, the one of the file read last if it is the same.
        int folder = m_fd;
        const char* rest = below.c_str();
        std::string_view folder_path = m_resolved;
        if (const std::size_t slash = below.rfind('/'); slash != std::string::npos) {
            const std::string_view parent(below.data(), slash);
            if (!m_last_parent_fd.valid() || parent != m_last_parent) {
                m_last_parent.assign(parent);
                m_last_parent_path = m_resolved + '/' + m_last_parent;
                m_last_parent_fd = FileDescriptor(
                    ::openat(m_fd, m_last_parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            if (m_last_parent_fd.valid()) {
                folder = m_last_parent_fd.get();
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
