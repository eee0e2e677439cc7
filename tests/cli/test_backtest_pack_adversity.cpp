#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "cli/cli_child.h"
#include "cli/cli_on_sample_store.h"
#include "common/host/fd_io.h"
#include "common/host/record_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using Output = test::CliOutput;

constexpr const char* kDay = "20000129";

// `backtest` of one day through the races' packs in a cache of its own, compared with what
// --no-cache gives: whatever is in a pack's place, or whatever fails for a moment, the
// figures are the store's or the run fails.
class BacktestPackAdversity : public test::CliOnSampleStore {
protected:
    BacktestPackAdversity() {
        const char* previous = std::getenv("XDG_CACHE_HOME");
        if (previous) m_previous = previous;
        ::setenv("XDG_CACHE_HOME", m_cache_home.path().c_str(), 1);
        // Files changed within the last two seconds are not packed.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
    ~BacktestPackAdversity() override {
        if (m_previous.empty()) {
            ::unsetenv("XDG_CACHE_HOME");
        } else {
            ::setenv("XDG_CACHE_HOME", m_previous.c_str(), 1);
        }
    }

    static Output backtest(bool packs) {
        std::vector<std::string> args = {"backtest", "--format", "csv", "--from",
                                         kDay,       "--to",     kDay};
        if (!packs) args.push_back("--no-cache");
        return run_on_store(args);
    }

    // Runs `body` in a child and gives its exit code; a child still running after `limit`
    // is killed and the test fails: a run must never hang on what lies in the cache.
    static int in_child(const std::function<int()>& body,
                        std::chrono::seconds limit = std::chrono::seconds(60)) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(body());
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the run did not end within " << limit.count() << " s";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::vector<fs::path> packs() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_cache_home.path())) {
            if (entry.path().extension() == ".pack") found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // The race card of the day's first race in the store.
    static fs::path a_race_card() {
        const fs::path year =
            s_store->host().prefix() / "drive_c" / "Pelko" / "data" / "kol_den1" / "2000";
        std::vector<fs::path> cards;
        for (const auto& entry : fs::directory_iterator(year)) {
            if (entry.path().filename().string().starts_with(kDay)) cards.push_back(entry.path());
        }
        std::sort(cards.begin(), cards.end());
        return cards.empty() ? fs::path() : cards.front();
    }

    test::TempDir m_cache_home;

private:
    std::string m_previous;
};

TEST_F(BacktestPackAdversity, OddThingsInAPacksPlaceGiveTheStoresFiguresAndAreReplaced) {
    const Output plain = backtest(false);
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(backtest(true).out, plain.out);
    const std::vector<fs::path> made = packs();
    ASSERT_GT(made.size(), 2u);
    std::vector<std::string> bytes(made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(read_file_at(AT_FDCWD, made[i].native(), bytes[i]));
    }

    const auto each = [&](const std::function<void(std::size_t, const fs::path&)>& make) {
        return [&, make] {
            for (std::size_t i = 0; i < made.size(); ++i) {
                fs::remove_all(made[i]);
                make(i, made[i]);
            }
        };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
        {"a pipe", each([](std::size_t, const fs::path& p) { ::mkfifo(p.c_str(), 0644); })},
        {"a folder", each([](std::size_t, const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "inside") << "x";
         })},
        {"a link to /dev/zero",
         each([](std::size_t, const fs::path& p) { fs::create_symlink("/dev/zero", p); })},
        {"a sparse file of 1 TiB", each([](std::size_t, const fs::path& p) {
             std::ofstream(p).put('P');
             if (::truncate(p.c_str(), off_t(1) << 40) != 0) {
                 // A file system that caps files lower: still far over any pack.
                 ASSERT_EQ(::truncate(p.c_str(), off_t(1) << 30), 0) << std::strerror(errno);
             }
         })},
        {"an empty file", each([](std::size_t, const fs::path& p) { std::ofstream{p}; })},
        {"another race's pack", each([&](std::size_t i, const fs::path& p) {
             std::ofstream(p, std::ios::binary) << bytes[(i + 1) % bytes.size()];
         })},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        make();
        const int code = in_child([&] {
            const Output run = backtest(true);
            return run.code != 0 ? 10 + run.code : run.out == plain.out ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << "0: the store's figures; 1: other figures; 1x: exit x";
        // Each is replaced by a pack, read next time.
        for (const fs::path& pack : made) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pack))) << pack;
        }
        EXPECT_EQ(backtest(true).out, plain.out);
    }
}

// How a run under a failure ended.
enum Ending {
    failed_and_named = 0,  // exit 1, the failure's reason on stderr
    reason_not_named = 2,
    not_hit = 4,        // exit 0 with the store's figures: nothing failed
    wrong_figures = 5,  // exit 0 with other figures
};

// A file that fails to open for a while keeps its stamp: nothing of the failing run may be
// packed, or the next runs would serve it.
TEST_F(BacktestPackAdversity, ReadFailuresFailTheRunAndLeaveNothingPacked) {
    const Output plain = backtest(false);
    ASSERT_EQ(plain.code, 0) << plain.err;
    const fs::path card = a_race_card();
    ASSERT_FALSE(card.empty());

    // A run in a child, with `limit` open files at most (0: as this process has).
    const auto failing_run = [&](bool packs, const char* reason, rlim_t limit) {
        return in_child([&] {
            if (limit != 0) {
                const rlimit low{limit, limit};
                if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return 3;
            }
            const Output run = backtest(packs);
            if (run.code == 0) return int(run.out == plain.out ? not_hit : wrong_figures);
            if (run.code != 1) return 10 + run.code;
            return int(run.err.find(reason) != std::string::npos ? failed_and_named
                                                                 : reason_not_named);
        });
    };
    // Each turns its failure on, runs `during` and turns it off; a reason when it cannot.
    const std::vector<std::pair<const char*, std::function<std::string()>>> failures = {
        {"a write lease: opens fail with EAGAIN",
         [&]() -> std::string {
             // The lease's break is told by SIGIO, which would end this process.
             const auto old = ::signal(SIGIO, SIG_IGN);
             FileDescriptor held(::open(card.c_str(), O_RDWR | O_CLOEXEC));
             if (!held.valid() || ::fcntl(held.get(), F_SETLEASE, F_WRLCK) != 0) {
                 ::signal(SIGIO, old);
                 return std::string("F_SETLEASE refused: ") + std::strerror(errno);
             }
             for (const bool packs : {false, true}) {
                 EXPECT_EQ(failing_run(packs, "temporarily unavailable", 0), failed_and_named)
                     << (packs ? "through the packs" : "--no-cache");
             }
             ::fcntl(held.get(), F_SETLEASE, F_UNLCK);
             held = FileDescriptor();
             ::signal(SIGIO, old);
             return {};
         }},
        {"too many open files",
         [&]() -> std::string {
             // Which opens a limit hits depends on the threads' timing: every limit must
             // give the store's figures or fail, and some must fail.
             int failed = 0;
             for (const rlim_t limit : {24, 20, 16, 12}) {
                 for (const bool packs : {false, true}) {
                     const int ending = failing_run(packs, "Too many open files", limit);
                     EXPECT_TRUE(ending == failed_and_named || ending == not_hit)
                         << ending << " (5: other figures, exit 0) with " << limit
                         << (packs ? " through the packs" : " --no-cache");
                     failed += ending == failed_and_named;
                 }
             }
             EXPECT_GT(failed, 0);
             return {};
         }},
    };
    for (const auto& [what, fail] : failures) {
        SCOPED_TRACE(what);
        fs::remove_all(m_cache_home.path() / "pelko");
        if (const std::string skipped = fail(); !skipped.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", what, skipped.c_str());
            continue;
        }
        // The store's figures after it, through the packs the failing runs left, and again
        // through the packs this run makes.
        EXPECT_EQ(backtest(true).out, plain.out);
        EXPECT_EQ(backtest(true).out, plain.out);
    }
}

// One open made to fail, at a chosen point of the run, with a reason the machine may give
// for a moment: whichever it is (the year's race list, the settings file read again for a
// race, a race's or a runner's file), the run fails naming it, and the next run, through
// whatever the failing one packed, gives the store's figures.
TEST_F(BacktestPackAdversity, AnyOneOpenThatFailsFailsTheRunAndIsReadAgainNextTime) {
    const Output plain = backtest(false);
    ASSERT_EQ(plain.code, 0) << plain.err;
    const std::string first_race = a_race_card().filename().string();
    ASSERT_FALSE(first_race.empty());
    // A runner of the day: its result, entry and horse files are named after it.
    std::string runner;
    for (const auto& entry : fs::directory_iterator(s_store->host().prefix() / "drive_c" / "Pelko" /
                                                    "data" / "kol_uma" / "2000" / kDay)) {
        runner = std::max(runner, entry.path().filename().string());
    }
    ASSERT_FALSE(runner.empty());
    struct Failure {
        const char* what;
        std::string path;  // a text of the path opened
        const char* call;  // the call, or every one
        int error;
        int skip;                            // opens of the path that succeed first
        int times;                           // opens that then fail
        std::vector<std::string> more = {};  // more arguments of the backtest
    };
    const std::vector<Failure> failures = {
        // The first listing chooses the races; the workers' own come after it.
        {"the year's race list, listed by a worker", "kol_den1/2000", "opendir", EMFILE, 1, 1},
        // Read to find the installation and to choose the races, then by each race.
        {"the settings file, read again for the races", "KIV.INI", nullptr, EIO, 2, 1000},
        // The read-ahead opens a race's files too, and passes a failure over: every open of
        // them fails (the read-ahead's and the worker's, in whichever order they come).
        {"the race card and the result of a race", first_race, "openat", EAGAIN, 0, 4},
        {"a runner's files", runner, nullptr, ENOMEM, 0, 6},
        // The model's bets fit on the races before the range, each predicted plainly.
        {"a race the model's fits are read from",
         "200001080001.dat",
         "openat",
         EIO,
         0,
         2,
         {"--value", "1.2"}},
    };
    test::TempDir out;
    const fs::path figures = out.path() / "figures.csv";
    for (const Failure& failure : failures) {
        for (const bool packs : {false, true}) {
            SCOPED_TRACE(std::string(failure.what) + (packs ? ", through the packs" : ""));
            // Packs made by the runs before would spare the opens.
            fs::remove_all(m_cache_home.path() / "pelko");
            std::vector<std::string> wrapper = {
                "sh", "-c", "exec \"$@\" > " + figures.string(), "sh", "env",
                std::string("LD_PRELOAD=") + PELKO_FAILING_OPENS,
                // A sanitized build's runtime wants to come first; it still does.
                "ASAN_OPTIONS=verify_asan_link_order=0", "PELKO_FAIL_PATH=" + failure.path,
                "PELKO_FAIL_ERRNO=" + std::to_string(failure.error),
                "PELKO_FAIL_SKIP=" + std::to_string(failure.skip),
                "PELKO_FAIL_TIMES=" + std::to_string(failure.times)};
            if (failure.call) wrapper.push_back(std::string("PELKO_FAIL_CALL=") + failure.call);
            std::vector<std::string> args = {"--prefix", s_store->host().prefix().string(),
                                             "backtest", "--format",
                                             "csv",      "--from",
                                             kDay,       "--to",
                                             kDay};
            if (!packs) args.push_back("--no-cache");
            args.insert(args.end(), failure.more.begin(), failure.more.end());
            const test::ChildResult run =
                test::run_child(wrapper, PELKO_CLI_PROGRAM, args, test::ChildStdout::file);
            std::string printed;
            ASSERT_TRUE(read_file_at(AT_FDCWD, figures.native(), printed));
            EXPECT_EQ(run.exit_code, 1)
                << (printed == plain.out ? "the store's figures" : "other figures") << "\n"
                << run.err;
            EXPECT_NE(run.err.find(std::strerror(failure.error)), std::string::npos) << run.err;
            EXPECT_EQ(backtest(true).out, plain.out);
        }
    }
}

// A write through a shared mapping to a page already dirty moves no stamp: the packs serve
// the old record until --verify-cache finds it, deletes the pack and names it.
TEST_F(BacktestPackAdversity, VerifyCacheDeletesAndNamesThePacksThatDiffer) {
    const fs::path card = a_race_card();
    ASSERT_FALSE(card.empty());
    const FileDescriptor fd(::open(card.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(fd.valid());
    struct stat st {};
    ASSERT_EQ(::fstat(fd.get(), &st), 0);
    char* const bytes = static_cast<char*>(
        ::mmap(nullptr, std::size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0));
    ASSERT_NE(bytes, MAP_FAILED);
    // The race card's first byte: a pack holding the old one differs from the store.
    const std::size_t at = 0;
    const char original = bytes[at];
    // The page dirty, the stamp moved now (volatile: a store of the same byte is kept).
    *static_cast<volatile char*>(bytes + at) = original;
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const Output before = backtest(true);
    ASSERT_EQ(before.code, 0) << before.err;
    ASSERT_FALSE(packs().empty());
    const auto stamp = [&] {
        struct stat now {};
        ::fstat(fd.get(), &now);
        return std::pair(now.st_ctim.tv_nsec, now.st_ctim.tv_sec);
    };
    const auto stamped = stamp();
    bytes[at] = original == '1' ? '2' : '1';
    if (stamp() != stamped) {
        bytes[at] = original;
        ::munmap(bytes, std::size_t(st.st_size));
        GTEST_SKIP() << "the file system moved the change time for the second write";
    }
    const Output changed = backtest(false);
    ASSERT_EQ(changed.code, 0) << changed.err;
    if (changed.out != before.out) {
        EXPECT_EQ(backtest(true).out, before.out) << "served stale";
    }

    const Output verified = run_on_store(
        {"backtest", "--verify-cache", "--format", "csv", "--from", kDay, "--to", kDay});
    EXPECT_EQ(verified.code, 1);
    EXPECT_EQ(verified.out, changed.out);
    EXPECT_NE(verified.err.find("differed from the store"), std::string::npos) << verified.err;
    EXPECT_EQ(backtest(true).out, changed.out);
    const Output again = run_on_store(
        {"backtest", "--verify-cache", "--format", "csv", "--from", kDay, "--to", kDay});
    EXPECT_EQ(again.code, 0) << again.err;

    bytes[at] = original;
    ::msync(bytes, std::size_t(st.st_size), MS_SYNC);
    ::munmap(bytes, std::size_t(st.st_size));
}

}  // namespace
}  // namespace pelko
