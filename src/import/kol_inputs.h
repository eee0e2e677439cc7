#pragma once
// KOL files of the work folder that are held in memory as well, by file name, so that the
// converters need not read back what was just written there.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

class KolInputs {
public:
    // The bytes of the file `name` now holds; they must outlive the conversion.
    void hold(std::string_view name, std::string_view bytes) {
        std::erase_if(m_files, [&](const auto& file) { return file.first == name; });
        m_files.emplace_back(name, bytes);
    }

    // nullopt when the file is not held: it is then read from the work folder.
    std::optional<std::string_view> find(std::string_view name) const {
        for (const auto& [held, bytes] : m_files) {
            if (held == name) return bytes;
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string, std::string_view>> m_files;
};

}  // namespace pelko
