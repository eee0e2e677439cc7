#pragma once
// A store of many years for the benchmarks: the sample generator's archives (seed 2000)
// under root/archives-<days>d, imported by pelko-cli into an installation under
// root/install-<days>d. Each is made once and kept: five years take about 3 GB and the
// better part of an hour to make on a loaded machine.

#include <filesystem>
#include <string>

namespace pelko::bench {

struct ScaleStore {
    std::filesystem::path prefix;  // the installation's prefix (the folder of drive_c)
    std::string error;             // empty when it is ready
};

ScaleStore scale_store(const std::filesystem::path& root, int days);

}  // namespace pelko::bench
