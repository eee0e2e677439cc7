#pragma once
// A folder of this process for the files one input makes, created on first use, emptied
// between inputs and removed when the process ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/fuzz_check.h"

namespace pelko::fuzz {

class ScratchDir {
public:
    explicit ScratchDir(const char* label) {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string("pelko-fuzz-") + label + "-XXXXXX"))
                                  .string();
        check(::mkdtemp(pattern.data()) != nullptr, "cannot create a scratch folder");
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Removes everything below `folder`, the folder itself kept.
    static void empty(const std::filesystem::path& folder) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }

private:
    std::filesystem::path m_path;
};

}  // namespace pelko::fuzz
