// pelko-sample-gen: writes seasons of sample KOL data from 2000 on as LZH archives.

#include <CLI/CLI.hpp>
#include <iostream>

#include "sample_archives.h"

// Parses the options into SampleOptions and hands them to write_sample_archives; the exit code is
// 1 when that returns an error text, 0 otherwise.
int main(int argc, char** argv) {
    pelko::sample::SampleOptions options;
    CLI::App app("Writes plausible KOL data from 2000 on as one LZH archive per race day.");
    app.add_option("--out", options.out, "folder for the archives")->required();
    app.add_option("--days", options.days, "number of race days, 1 to 2080 (104 a year)")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed: the same seed gives the same archives")
        ->capture_default_str();
    // An --edge outside -10 to 10 is rejected at parse time, while --days is range-checked inside
    // write_sample_archives.
    app.add_option("--edge", options.edge,
                   "adds E x (training grade - 3) to each runner's performance, unseen by the "
                   "public: an edge a model can find")
        ->check(CLI::Range(-10.0, 10.0))
        ->capture_default_str();
    app.add_flag("--informed", options.informed,
                 "the public sees the edge as well: its odds carry it");
    // On a parse error or --help, CLI11_PARSE returns from main before any archive is written.
    CLI11_PARSE(app, argc, argv);

    const std::string error = pelko::sample::write_sample_archives(options, std::cout);
    if (!error.empty()) {
        std::cerr << "pelko-sample-gen: " << error << "\n";
        return 1;
    }
    return 0;
}
