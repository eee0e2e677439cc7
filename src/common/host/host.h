#pragma once
// The host layer: where the Windows drives, the Windows folder and the current directory
// of the program live on this machine.
//
// Windows paths inside the program are code page 932 bytes, as the records hold them.
// "X:\a\b\" maps to <prefix>/drive_x/a/b/ (letter lower-cased, names decoded to UTF-8);
// a path beginning with "/" is a host path, used as it is; any other path is relative to
// the current directory.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

namespace pelko {

class Host {
public:
    // prefix: the folder that holds the drives. windir: the Windows folder as a Windows
    // path ("C:\WINDOWS").
    Host(std::filesystem::path prefix, std::string windir);

    // PELKO_PREFIX, else ${XDG_DATA_HOME:-$HOME/.local/share}/pelko; windir from the
    // environment variable "windir", else "C:\WINDOWS". A non-empty prefix_override
    // (pelko-cli --prefix) wins over the environment.
    static Host from_environment(const std::filesystem::path& prefix_override = {});

    const std::filesystem::path& prefix() const { return m_prefix; }
    const std::string& windir() const { return m_windir; }

    // The settings file, windir + "\KIV.INI", as a host path.
    std::filesystem::path settings_file() const;

    // The host path of a Windows path (see above).
    std::filesystem::path to_host(std::string_view windows_path) const;

    // The current directory: program state, never the process's working directory.
    // change_dir fails (and changes nothing) with folder_missing when the folder does not
    // exist, and with cannot_list_folder and the reason when it cannot be looked at.
    Result<void> change_dir(std::string_view windows_path);
    const std::filesystem::path& current_dir() const { return m_current_dir; }

private:
    std::filesystem::path m_prefix;
    std::string m_windir;
    std::filesystem::path m_current_dir;
};

}  // namespace pelko
