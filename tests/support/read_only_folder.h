#pragma once
// Makes a folder read-only for the rest of a scope, for the superuser too: permission bits
// stop an ordinary user, yet root (as CI runs) writes through them, so for root the folder
// is marked immutable instead, which no process may create, rename or delete files in.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace pelko::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
        if (::geteuid() != 0) {
            std::error_code ec;
            std::filesystem::permissions(
                m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                ec);
            if (ec) m_error = "cannot make " + m_folder.string() + " read-only: " + ec.message();
        } else if (!set_immutable(true)) {
            m_error = "cannot mark " + m_folder.string() + " immutable: " + std::strerror(errno);
        }
        m_active = m_error.empty();
    }
    ~ReadOnlyFolder() { restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder is read-only now, otherwise why it could not be made so.
    const std::string& error() const { return m_error; }

    // Writable again, before the scope ends.
    void restore() {
        if (!m_active) return;
        m_active = false;
        if (::geteuid() != 0) {
            std::error_code ec;
            std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ec);
        } else {
            set_immutable(false);
        }
    }

private:
    bool set_immutable(bool on) const {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        const int error = errno;
        ::close(fd);
        errno = error;
        return ok;
    }

    std::filesystem::path m_folder;
    std::string m_error;
    bool m_active = false;
};

}  // namespace pelko::test
