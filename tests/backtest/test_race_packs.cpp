#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "backtest/backtest_run.h"
#include "backtest/race_selection.h"
#include "common/host/fd_io.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "import/import_paths.h"
#include "import/import_run.h"
#include "report_figures.h"
#include "store/kol_sei2.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Writes `bytes` over part of a file, in place: its inode and length stay as they were.
void write_in_place(const fs::path& file, std::size_t offset, std::string_view bytes) {
    const FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.valid()) << file;
    ASSERT_EQ(::pwrite(fd.get(), bytes.data(), bytes.size(), off_t(offset)), ssize_t(bytes.size()));
}

// A backtest through the races' packs gives every figure a backtest of the store alone
// gives: when the packs are made, when they are read, after the store changed under them,
// and whatever became of the packs.
// Files changed within the last two seconds are not packed: a store just changed settles
// first.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

class RacePacksOnSamples : public ::testing::Test {
protected:
    RacePacksOnSamples() {
        settle();
        options.sweep = true;
        options.impact = true;
        options.breakdowns = {BreakdownKey::year, BreakdownKey::venue, BreakdownKey::field};
        options.threads = 2;
        options.record_cache = m_cache.path();
    }

    const Host& host() const { return m_store.host(); }
    fs::path store_folder(const std::string& windows_folder) const {
        return host().to_host(windows_folder);
    }

    std::string from_store() const {
        BacktestOptions plain = options;
        plain.record_cache.clear();
        return test::all_figures(run_backtest(host(), plain));
    }
    std::string through_packs() const { return test::all_figures(run_backtest(host(), options)); }

    // Each pack file with its modification time.
    std::map<fs::path, fs::file_time_type> packs() const {
        std::map<fs::path, fs::file_time_type> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_cache.path())) {
            if (entry.path().extension() == ".pack") found[entry.path()] = entry.last_write_time();
        }
        return found;
    }

    // Rewrites the finishing positions of the first day's runners in place.
    void change_first_day_in_place() const {
        const std::string day = std::to_string(races.front().race_date);
        for (const auto& entry :
             fs::directory_iterator(store_folder(settings.sei2_folder()) / "2000" / day)) {
            write_in_place(entry.path(), KolSei2::kFinishingPosition.offset, "01");
        }
    }

private:
    test::SampleStore m_store{PELKO_SAMPLES};

protected:
    SettingsRecord settings = load_settings(host());
    std::vector<BacktestRace> races = select_backtest_races(host(), settings, {}, {}).races;
    BacktestOptions options;

private:
    test::TempDir m_cache;
};

TEST_F(RacePacksOnSamples, FiguresAreTheStoresWhenPackedReadAndAfterTheStoreChanged) {
    ASSERT_GT(races.size(), 100u);
    std::string expected = from_store();
    EXPECT_EQ(through_packs(), expected) << "packing";
    const auto made = packs();
    EXPECT_EQ(made.size(), races.size());
    EXPECT_EQ(through_packs(), expected) << "reading the packs";
    // Every record was found in its pack: none was written again.
    EXPECT_EQ(packs(), made);

    const std::string second_day = std::to_string(races[races.size() / 2].race_date);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"runners' finishing positions rewritten in place", [&] { change_first_day_in_place(); }},
        {"a day's horse files deleted",
         [&] { fs::remove_all(store_folder(settings.uma_folder()) / "2000" / second_day); }},
        {"a race result replaced by another race's",
         [&] {
             const fs::path year = store_folder(settings.sei1_folder()) / races[5].year;
             fs::copy_file(year / races[7].race_file, year / "replacement");
             fs::rename(year / "replacement", year / races[5].race_file);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const std::string changed = from_store();
        EXPECT_NE(changed, expected);
        EXPECT_EQ(through_packs(), changed);
        expected = changed;
    }
}

TEST_F(RacePacksOnSamples, DamagedPacksAreMadeAgainAndACacheThatCannotBeWrittenIsPassedOver) {
    const std::string expected = from_store();
    ASSERT_EQ(through_packs(), expected);
    const auto made = packs();
    int n = 0;
    for (const auto& [file, time] : made) {
        std::string bytes;
        ASSERT_TRUE(read_file_at(AT_FDCWD, file.native(), bytes));
        // Cut short, or garbage of the same length.
        const std::string damaged =
            n++ % 2 ? bytes.substr(0, bytes.size() / 2) : std::string(bytes.size(), '\x01');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    }
    EXPECT_EQ(through_packs(), expected) << "damaged packs";
    const auto remade = packs();
    EXPECT_EQ(remade.size(), made.size());
    EXPECT_EQ(through_packs(), expected) << "packs made again";
    EXPECT_EQ(packs(), remade);

    // A file where the cache folder should be: nothing can be packed, nothing fails.
    test::TempDir elsewhere;
    options.record_cache = elsewhere.path() / "not-a-folder";
    std::ofstream(options.record_cache) << "x";
    EXPECT_EQ(through_packs(), expected) << "no cache to be had";
}

// Ends the process the moment the first archive is stored, before the import drops the
// changed days' packs at its end.
class KilledAfterTheStore : public ImportProgress {
public:
    static constexpr int kKilled = 77;
    void archive_name(std::string_view name) override {
        if (name.empty()) ::_exit(kKilled);
    }
};

// The import changes the store first and drops the changed days' packs after. A run killed
// between the two leaves packs that no longer match the store, which the next backtest
// reads anew; a run that ends drops them.
TEST_F(RacePacksOnSamples, ImportKilledBetweenStoreAndPacksIsRepaired) {
    const std::string imported = from_store();
    const std::string first_day = std::to_string(races.front().race_date);
    // The first day's runner results gone, their folder left: the packs hold them as
    // missing.
    for (const auto& entry :
         fs::directory_iterator(store_folder(settings.sei2_folder()) / "2000" / first_day)) {
        fs::remove(entry.path());
    }
    settle();
    const std::string changed = from_store();
    ASSERT_NE(changed, imported);
    ASSERT_EQ(through_packs(), changed);
    const auto packed = packs();
    const fs::path first_day_packs = packed.begin()->first.parent_path();
    ASSERT_EQ(first_day_packs.filename(), first_day);
    const auto first_day_count = std::count_if(packed.begin(), packed.end(), [&](const auto& p) {
        return p.first.parent_path() == first_day_packs;
    });

    // Killed once the first day's archive is stored again.
    ImportPaths folders = ImportPaths::from_settings(settings);
    folders.record_cache = options.record_cache;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledAfterTheStore progress;
        run_import(host(), folders, progress);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == KilledAfterTheStore::kKilled);
    EXPECT_EQ(from_store(), imported);
    EXPECT_EQ(packs(), packed);

    EXPECT_EQ(through_packs(), imported) << "the next backtest";
    EXPECT_NE(packs(), packed);

    // A run that ends drops the packs of the days it changed, and only those.
    settle();
    ASSERT_EQ(through_packs(), imported);
    change_first_day_in_place();
    ImportProgress quiet;
    EXPECT_TRUE(run_import(host(), folders, quiet).ok());
    EXPECT_EQ(from_store(), imported);
    EXPECT_FALSE(fs::exists(first_day_packs));
    EXPECT_EQ(packs().size(), packed.size() - std::size_t(first_day_count));
    EXPECT_EQ(through_packs(), imported);
}

// No link below the cache root is followed: a day's or the store's pack folder that is a
// link is neither read nor written through, but replaced; an import drops no date-named
// folder through one.
TEST_F(RacePacksOnSamples, NoLinkBelowTheCacheRootIsFollowed) {
    const std::string expected = from_store();
    ASSERT_EQ(through_packs(), expected);
    const auto made = packs();
    const fs::path first_day_packs = made.begin()->first.parent_path();
    const fs::path store_packs = first_day_packs.parent_path();
    const std::string first_day = first_day_packs.filename().string();

    test::TempDir outside;
    const fs::path kept = outside.path() / first_day / "kept.pack";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "not ours";
    const auto linked = [&](const fs::path& folder) {
        fs::remove_all(folder);
        fs::create_directory_symlink(outside.path() / first_day, folder);
    };
    for (const fs::path& folder : {first_day_packs, store_packs}) {
        SCOPED_TRACE(folder.string());
        linked(folder);
        EXPECT_EQ(through_packs(), expected);
        EXPECT_FALSE(fs::is_symlink(folder));
        EXPECT_EQ(packs().size(), made.size());
        EXPECT_EQ(through_packs(), expected);
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), {}), 1);
    }

    // The store's pack folder a link to a folder that holds the changed day's name.
    fs::remove_all(store_packs);
    fs::create_directory_symlink(outside.path(), store_packs);
    change_first_day_in_place();
    ImportPaths folders = ImportPaths::from_settings(settings);
    folders.record_cache = options.record_cache;
    ImportProgress quiet;
    EXPECT_TRUE(run_import(host(), folders, quiet).ok());
    EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
}  // namespace pelko
