#pragma once
// A store file made unreadable for a test: a folder in its place, which is there and cannot
// be read by anyone, root included (a file of mode 000 is read all the same by root). The
// file comes back when restore() is called or the object goes.

#include <filesystem>
#include <system_error>

namespace pelko::test {

class UnreadableFile {
public:
    explicit UnreadableFile(std::filesystem::path file)
        : m_file(std::move(file)), m_kept(m_file.string() + ".kept") {
        std::filesystem::rename(m_file, m_kept);
        std::filesystem::create_directory(m_file);
    }
    ~UnreadableFile() { restore(); }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // The file as it was.
    void restore() {
        if (m_restored) return;
        m_restored = true;
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
        std::filesystem::rename(m_kept, m_file, ignored);
    }

private:
    std::filesystem::path m_file;
    std::filesystem::path m_kept;
    bool m_restored = false;
};

}  // namespace pelko::test
