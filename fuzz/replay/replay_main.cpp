// Runs every file below the folders (or the files) named on the command line through
// LLVMFuzzerTestOneInput once, as libFuzzer would run a corpus, without libFuzzer. A
// broken property aborts.
//
//   replay CORPUS [KEPT...]
//
// CORPUS, the seed corpus, must exist and hold inputs: a replay of a missing or renamed
// corpus would pass having run nothing. The KEPT folders (crash inputs kept for good) may
// be missing, as they are until a target first finds something.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputs_below(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_regular_file(root, ec)) return {root};
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS [KEPT...]\n", argv[0]);
        return 2;
    }
    if (inputs_below(argv[1]).empty()) {
        std::fprintf(stderr, "no inputs in the corpus %s\n", argv[1]);
        return 1;
    }
    std::size_t runs = 0;
    for (int a = 1; a < argc; ++a) {
        for (const fs::path& file : inputs_below(argv[a])) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            if (!in.good() && !in.eof()) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            std::fprintf(stderr, "%s\n", file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ++runs;
        }
    }
    std::printf("%zu inputs run\n", runs);
    return 0;
}
