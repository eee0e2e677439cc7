/*
 * Does an import's file work with nothing around it: write_planned puts one archive's decoded
 * members on disk as the planned store files, and read_planned reads back the planned files of an
 * archive.
 */
#include "floor_loops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pelko::bench {

std::string write_planned(const std::vector<StoreFile>& files, const DecodedMembers& archive) {
    for (const StoreFile& file : files) {
        for (const std::string& folder : file.new_folders) ::mkdir(folder.c_str(), 0755);
        const int fd = ::open(file.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return "cannot create " + file.temp + ": " + std::strerror(errno);
        // Each file's bytes are a slice of its decoded member, starting at offset and running for
        // length bytes.
        const char* bytes = archive[file.member].second.data() + file.offset;
        const bool written = ::write(fd, bytes, file.length) == static_cast<ssize_t>(file.length);
        ::close(fd);
        if (!written || ::rename(file.temp.c_str(), file.path.c_str()) != 0) {
            return "cannot write " + file.path + ": " + std::strerror(errno);
        }
    }
    return {};
}

std::size_t read_planned(const ArchivePlan& plan) {
    // One 64 KiB buffer serves every file, so each read takes at most that many bytes, starting
    // from the file's beginning.
    std::vector<char> buffer(64 * 1024);
    std::size_t total = 0;
    for (const StoreFile& file : plan.reads) {
        const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), 0);
            if (n > 0) total += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    return total;
}

}  // namespace pelko::bench
