#pragma once
// Where the files that setup installs come from.

#include <filesystem>

namespace pelko {

// The main program's file name on this platform, and the help file's.
inline constexpr const char* kProgramFileName = "Pelko";
inline constexpr const char* kHelpFileName = "Pelko.html";
// The folder beside the help file that holds its screenshots.
inline constexpr const char* kHelpImagesFolder = "images";

struct SetupSources {
    std::filesystem::path program_dir;  // holds the main program
    std::filesystem::path help_dir;     // holds the help file and its images folder

    // The folder the setup program was started from, or PELKO_SETUP_SOURCE when set. The
    // help file is taken from there too, else from the installed share/pelko/help beside it.
    static SetupSources find(const std::filesystem::path& setup_dir);
};

}  // namespace pelko
