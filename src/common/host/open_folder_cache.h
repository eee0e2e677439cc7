#pragma once
// Folders held open, so that the files below them are opened by their name relative to the
// folder: the kernel then walks the few parts below the folder for every file instead of the
// whole path from the root. A folder held open is taken to stay the folder it was for as
// long as it is held.

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/host/fd_io.h"

namespace pelko {

class OpenFolderCache {
public:
    // flags: how each folder is opened (O_PATH: no right to list it is needed, only to pass
    // through it, checked file by file; O_RDONLY to list, sync or duplicate it); O_DIRECTORY
    // and O_CLOEXEC are added. limit: how many are held at most, the least recently used
    // closed to make room; none for no limit. base: the folder relative paths start from.
    explicit OpenFolderCache(int flags = O_PATH, std::optional<std::size_t> limit = {},
                             int base = AT_FDCWD)
        : m_flags(flags | O_DIRECTORY | O_CLOEXEC), m_limit(limit), m_base(base) {}
    OpenFolderCache(const OpenFolderCache&) = delete;
    OpenFolderCache& operator=(const OpenFolderCache&) = delete;

    struct Held {
        int fd = -1;          // -1 when it cannot be opened
        bool opened = false;  // opened by this call, not found held
    };

    // The folder held as `key`, opened at path_of() the first time it is asked for; one that
    // cannot be opened is not remembered, as it may yet appear. Valid until the next call
    // when there is a limit, else while the cache lasts.
    template <typename PathOf>
    Held find_or_open(std::string_view key, PathOf&& path_of);

    // The folder at `path`, held by that path.
    int fd(const std::string& path) {
        return find_or_open(path, [&]() -> const std::string& { return path; }).fd;
    }

private:
    struct Entry {
        FileDescriptor fd;
        std::uint64_t last_use = 0;
    };
    // Looked up by view: a key is copied only when its folder is opened.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    int open(const std::string& path) const { return ::openat(m_base, path.c_str(), m_flags); }
    void make_room();

    int m_flags;
    std::optional<std::size_t> m_limit;
    int m_base;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> m_held;
    // The folder asked for last, asked again most often (the files of a race lie in a few
    // folders, one after another): found without hashing. Null once it may be closed.
    std::pair<const std::string, Entry>* m_last = nullptr;
    std::uint64_t m_uses = 0;
};

template <typename PathOf>
OpenFolderCache::Held OpenFolderCache::find_or_open(std::string_view key, PathOf&& path_of) {
    if (m_last == nullptr || m_last->first != key) {
        const auto found = m_held.find(key);
        m_last = found == m_held.end() ? nullptr : &*found;
    }
    if (m_last != nullptr) {
        m_last->second.last_use = ++m_uses;
        return {m_last->second.fd.get(), false};
    }
    FileDescriptor fd(open(path_of()));
    if (!fd.valid()) return {};
    if (m_limit && m_held.size() >= *m_limit) make_room();
    m_last = &*m_held.emplace(std::string(key), Entry{std::move(fd), ++m_uses}).first;
    return {m_last->second.fd.get(), true};
}

}  // namespace pelko
