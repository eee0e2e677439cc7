/*
 * Maps Windows paths, held as code page 932 bytes, onto host paths below a prefix folder, and
 * keeps the program's own current directory. from_environment takes the prefix from an override,
 * the environment or the XDG data folder. The current directory starts at the prefix's drive_c
 * folder and moves only through change_dir, which checks the target first; to_host resolves
 * relative paths against it.
 */
#include "common/host/host.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "common/host/windows_path.h"
#include "common/sjis.h"

namespace pelko {

namespace {

// A variable that is set but empty gives the fallback, as an unset one does.
std::string env_or(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::move(fallback);
}

bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

Host::Host(std::filesystem::path prefix, std::string windir)
    : m_prefix(std::move(prefix)),
      m_windir(std::move(windir)),
      m_current_dir(m_prefix / "drive_c") {}

Host Host::from_environment(const std::filesystem::path& prefix_override) {
    std::filesystem::path prefix = prefix_override;
    if (prefix.empty()) {
        if (const char* p = std::getenv("PELKO_PREFIX"); p && *p) {
            prefix = p;
        } else {
            // With neither XDG_DATA_HOME nor HOME set this is "./.local/share", relative to the
            // working directory.
            const std::string data_home =
                env_or("XDG_DATA_HOME", env_or("HOME", ".") + "/.local/share");
            prefix = std::filesystem::path(data_home) / "pelko";
        }
    }
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(prefix, ec);
    // When absolute() fails the prefix is kept as given, perhaps relative.
    return Host(ec ? prefix : absolute, env_or("windir", "C:\\WINDOWS"));
}

std::filesystem::path Host::settings_file() const { return to_host(m_windir + "\\KIV.INI"); }

std::filesystem::path Host::to_host(std::string_view windows_path) const {
    if (is_host_path(windows_path)) {
        return std::filesystem::path(decode_cp932(windows_path));
    }
    if (has_drive(windows_path)) {
        const char drive =
            static_cast<char>(std::tolower(static_cast<unsigned char>(windows_path[0])));
        std::string rest(windows_path.substr(2));
        // "C:\a" and "C:a" both start at the drive's root: the program keeps no per-drive
        // current directory.
        std::string path = (m_prefix / (std::string("drive_") + drive)).native();
        // Example: "D:\Races\x" with prefix /p gives /p/drive_d/Races/x.
        append_decoded_parts(path, rest);
        return path;
    }
    std::string path = m_current_dir.native();
    append_decoded_parts(path, windows_path);
    return path;
}

Result<void> Host::change_dir(std::string_view windows_path) {
    const auto target = to_host(windows_path);
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(target, ec);
    // Only a folder that is not there is missing; one that cannot be looked at says why.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        return os_error(ErrorCode::cannot_list_folder, target.string(), ec.value());
    }
    // A file in the folder's place also ends here, with no error and folder false.
    if (!folder) return os_error(ErrorCode::folder_missing, target.string(), 0);
    m_current_dir = target;
    return {};
}

}  // namespace pelko
