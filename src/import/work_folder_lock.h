#pragma once
// Keeps a second import, from this process or another, out of a work folder while a run
// uses it: an exclusive flock on the folder itself, so emptying the folder cannot lose it.

#include <filesystem>
#include <string>

namespace pelko {

class WorkFolderLock {
public:
    explicit WorkFolderLock(const std::filesystem::path& folder);
    ~WorkFolderLock();
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    bool held() const { return m_fd >= 0; }
    const std::string& error() const { return m_error; }  // why it is not held

private:
    int m_fd = -1;
    std::string m_error;
};

}  // namespace pelko
