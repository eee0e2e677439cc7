#pragma once
// Where the import tests find their archives: the hand-made LZH files of the test data, and
// the bundled sample season.

#include <filesystem>

namespace pelko::test {

inline const std::filesystem::path kLzhData = std::filesystem::path(PELKO_TEST_DATA) / "lzh";
inline const std::filesystem::path kSamples =
    std::filesystem::path(PELKO_TEST_DATA) / ".." / ".." / "samples";

}  // namespace pelko::test
