// Makes the generated years of support/season_years.h in FOLDER, or keeps the ones this same
// program made there before: generating a year takes most of a minute, so a build does it once.
// With --made-elsewhere it keeps years any build made whole there (the sanitizer build uses the
// test build's: the same sources make the same years).
//
//   pelko_prepare_season_years FOLDER [--made-elsewhere]

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/season_years.h"

namespace {

// Which program made the years: its size and modification time, which any rebuild of the
// generator or the import changes.
std::string program_stamp() {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return {};
    return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + "\n";
}

std::string read_stamp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string stamp;
    std::getline(in, stamp);
    return in ? stamp + "\n" : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const bool made_elsewhere = argc == 3 && std::string_view(argv[2]) == "--made-elsewhere";
    if (argc != 2 && !made_elsewhere) {
        std::fprintf(stderr, "usage: pelko_prepare_season_years FOLDER [--made-elsewhere]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path stamp_file = folder / "made-by";
    const std::string stamp = program_stamp();
    const std::string found = read_stamp(stamp_file);
    if (!stamp.empty() && (found == stamp || (made_elsewhere && !found.empty()))) {
        std::printf("kept the generated years in %s\n", folder.c_str());
        return 0;
    }
    if (const std::string error = pelko::test::make_season_years(folder); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Written last: a run stopped part-way leaves no stamp, and the next run starts again.
    std::ofstream(stamp_file) << stamp;
    std::printf("generated and imported %d race days twice in %s\n", pelko::test::kSeasonYearDays,
                folder.c_str());
    return 0;
}
