#pragma once
// The desktop program on a store of many years (a generated one, ~2,500 races a year): the
// year switch to a filled race list, the race OK to every grid painted with the race's
// store files warm and cold, and the backtest window against pelko-cli's backtest of the
// same range and options. The store is only read; the window's state files may be written.

#include <filesystem>
#include <string>

namespace pelko::bench {

// Registers the benchmarks on the installation at `prefix` (the folder of drive_c); an
// error text when it holds no installation.
std::string register_scale_benchmarks(const std::filesystem::path& prefix);

}  // namespace pelko::bench
