#pragma once
// A season of sample KOL data written as one LZH archive per race day.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace pelko::sample {

struct SampleOptions {
    std::filesystem::path out;
    int days = 8;
    std::uint64_t seed = 2000;
    double edge = 0;        // --edge: training grade's effect on performance (season.h)
    bool informed = false;  // --informed: the public sees it too
};

// Race days a season may run to: twenty years, whose horses' serial numbers stay within
// their five digits.
inline constexpr int kMaxRaceDays = 2080;

// Writes race days 1..days from 2000 on into options.out as "YYYYMMDD.lzh", each holding the
// KOL files of that day; the later races of the last day are not run yet, so that day
// has no results for them. The same options give the same bytes. Says what it wrote on
// `log`; returns what failed, empty on success.
std::string write_sample_archives(const SampleOptions& options, std::ostream& log);

}  // namespace pelko::sample
