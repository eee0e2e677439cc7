#pragma once
// The store files a whole backtest reads, race after race, as its runs read them.

#include <filesystem>
#include <vector>

#include "common/host/host.h"

namespace pelko::bench {

// Every race of every year with a result, each run once on one thread; a file read by
// several races is listed for each of them.
std::vector<std::filesystem::path> backtest_store_files(const Host& host);

}  // namespace pelko::bench
