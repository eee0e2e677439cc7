#pragma once
// File descriptors: the one owning type, and whole reads and writes retried after
// interruptions.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pelko {

// An open file descriptor, closed when it goes out of scope; -1 when none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = other.release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    // Closes now: a written file's close can fail, and the writer must hear of it. False
    // (errno set) when it did.
    bool close();

private:
    void reset();
    int m_fd = -1;
};

// Writes every byte; false on an error (errno tells which).
bool write_all(int fd, std::string_view bytes);

// Reads up to `length` bytes from `offset` into `out`, stopping early only at the end of the
// file; `got` says how many. False on an error.
bool pread_all(int fd, char* out, std::size_t length, off_t offset, std::size_t& got);

// Reads the whole of an ordinary file into `bytes` (reusing its buffer). False when `fd` is
// no ordinary file or a read fails.
bool read_whole(int fd, std::string& bytes);

}  // namespace pelko
