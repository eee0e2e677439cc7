#pragma once
// main() of a benchmark that runs on a user's installation: its own flag --prefix=DIR comes
// before Google Benchmark's, which get the rest.

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

namespace pelko::bench {

// Takes --prefix=DIR into `prefix` and runs the benchmarks; 2 without it.
inline int run_with_prefix(int argc, char** argv, const char* program, std::string& prefix) {
    std::vector<char*> args = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--prefix=")) {
            prefix = arg.substr(9);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (prefix.empty()) {
        std::cerr << "usage: " << program << " --prefix=DIR [benchmark options]\n";
        return 2;
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pelko::bench
