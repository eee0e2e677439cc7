/*
 * Builds the benchmarks' many-year store once per number of days, in two kept folders: first the
 * generated archives, then an installation made by running pelko-cli setup and import on copies of
 * them. Each folder is built under a .partial name and renamed once its .complete marker is
 * written, so a later call skips finished folders and rebuilds unfinished ones. An error at either
 * step ends scale_store with an empty prefix and that error.
 */
#include "scale_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "common/host/host.h"
#include "common/settings/settings_file.h"
#include "sample_archives.h"

namespace pelko::bench {
namespace {

namespace fs = std::filesystem;

// Runs pelko-cli with `args`, its output into `log`; true when it exits with 0.
bool run_cli(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> all{PELKO_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child appends both its output and its errors to the same log. If the log cannot be
        // opened or execv fails, the child exits with 127, so run_cli returns false.
        if (!std::freopen(log.c_str(), "a", stdout) || !std::freopen(log.c_str(), "a", stderr)) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // A failed fork, a death by signal or any non-zero exit all count as failure.
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Made under a temporary name, so that an interrupted run is never taken for a whole one.
std::string make_once(const fs::path& folder, const auto& make) {
    // A folder with its marker counts as finished and is not checked again; an empty error means
    // ready.
    if (fs::exists(folder / ".complete")) return {};
    const fs::path partial = folder.string() + ".partial";
    std::error_code ec;
    fs::remove_all(partial, ec);
    fs::create_directories(partial, ec);
    if (ec) return "cannot create " + partial.string() + ": " + ec.message();
    if (std::string error = make(partial); !error.empty()) return error;
    std::ofstream(partial / ".complete") << "made\n";
    // Any older folder without a marker is removed so that the rename can take its name.
    fs::remove_all(folder, ec);
    fs::rename(partial, folder, ec);
    return ec ? "cannot name " + folder.string() + ": " + ec.message() : std::string();
}

}  // namespace

ScaleStore scale_store(const fs::path& root, int days) {
    const std::string season = std::to_string(days) + "d";
    const fs::path archives = root / ("archives-" + season);
    const fs::path install = root / ("install-" + season);
    std::string error = make_once(archives, [&](const fs::path& folder) {
        std::cerr << "generating " << days << " race days into " << folder << "\n";
        std::ostringstream log;
        return sample::write_sample_archives({folder, days, 2000}, log);
    });
    if (!error.empty()) return {{}, error};
    error = make_once(install, [&](const fs::path& prefix) -> std::string {
        const fs::path log = prefix / "cli.log";
        if (!run_cli({"--prefix", prefix.string(), "setup"}, log)) return "pelko-cli setup failed";
        const Host host(prefix, "C:\\WINDOWS");
        const fs::path inbox = host.to_host(load_settings(host).archive_folder());
        std::error_code ec;
        // Only the .lzh archives are copied, into the archive folder the installation's settings
        // name.
        for (const fs::directory_entry& entry : fs::directory_iterator(archives)) {
            if (entry.path().extension() == ".lzh") {
                fs::copy_file(entry.path(), inbox / entry.path().filename(), ec);
                if (ec) return "cannot copy " + entry.path().string() + ": " + ec.message();
            }
        }
        // Only the import is timed; the figure goes to standard error and not into any benchmark
        // result.
        const auto start = std::chrono::steady_clock::now();
        if (!run_cli({"--prefix", prefix.string(), "import"}, log)) {
            return "pelko-cli import failed: see " + log.string();
        }
        std::cerr << "first import of " << days << " archives: "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                  << " s\n";
        return {};
    });
    if (!error.empty()) return {{}, error};
    return {install, {}};
}

}  // namespace pelko::bench
