#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace pelko::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelko-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // Undo read-only folders a test may have left, so they can be removed.
        using std::filesystem::perms;
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
            const auto current = it->symlink_status(ec).permissions();
            if ((current & perms::owner_all) != perms::owner_all) {
                std::filesystem::permissions(it->path(), perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
            }
        }
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace pelko::test
