#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backtest/race_selection.h"
#include "backtest/store_read_ahead.h"
#include "common/settings/settings_file.h"
#include "race/race_card_loader.h"
#include "race/race_result_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "race/store_session.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Every path below the installation with its size: what reading must leave as it was.
std::map<fs::path, std::uintmax_t> tree(const fs::path& root) {
    std::map<fs::path, std::uintmax_t> result;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        result[entry.path()] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return result;
}

class StoreReadAheadOnSamples : public ::testing::Test {
protected:
    test::SampleStore store{PELKO_SAMPLES};
    SettingsRecord settings = load_settings(store.host());
    std::vector<BacktestRace> races = select_backtest_races(store.host(), settings, {}, {}).races;
};

// Races whose files and day folders are gone (a race of a day never imported, a year
// folder deleted) are passed over; nothing is created and the threads stop when asked,
// whether the workers got to the end, stopped half way or never started.
TEST_F(StoreReadAheadOnSamples, MissingFilesArePassedOverAndNothingIsCreated) {
    ASSERT_GT(races.size(), 100u);
    races.insert(races.begin() + 24, {"2000", "200001100511.dat", 20000110, 0});
    races.push_back({"2031", "203101050511.dat", 20310105, 0});
    const auto before = tree(store.host().prefix());
    for (int stop_at : {-1, int(races.size()) / 2, int(races.size())}) {
        StoreReadAhead read_ahead(store.host(), settings, races);
        for (int i = 0; i < stop_at; ++i) read_ahead.taken(i);
    }
    EXPECT_EQ(tree(store.host().prefix()), before);
}

// The files the loads of some races open, by host path: inotify tells every open of a file
// in the folders watched, whoever opens it, and nothing else (a folder held open to pass
// through it is opened O_PATH, which it does not tell).
class OpenedFiles {
public:
    explicit OpenedFiles(const std::vector<fs::path>& roots)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const fs::path& root : roots) {
            watch(root);
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (entry.is_directory()) watch(entry.path());
            }
        }
    }
    ~OpenedFiles() { ::close(m_fd); }

    std::set<std::string> take() {
        std::set<std::string> files;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                    files.insert((m_folders.at(event->wd) / event->name).native());
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return files;
    }

private:
    void watch(const fs::path& folder) {
        const int wd = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN);
        ASSERT_GE(wd, 0) << folder;
        m_folders[wd] = folder.lexically_normal();
    }

    int m_fd;
    std::map<int, fs::path> m_folders;
};

std::string normal(const std::string& path) { return fs::path(path).lexically_normal().native(); }

// What the read-ahead asks for is what the races load: every file it names is opened by the
// loads of its day's races, every folder it asks for whole holds a file they open, and they
// open nothing outside those.
TEST_F(StoreReadAheadOnSamples, AsksForTheFilesTheRacesOfItsDayLoad) {
    std::vector<BacktestRace> day;
    for (const BacktestRace& race : races) {
        if (race.race_date == races.front().race_date) day.push_back(race);
    }
    const std::vector<ReadAheadDay> plan = plan_read_ahead(store.host(), settings, day);
    ASSERT_EQ(plan.size(), 1u);

    std::vector<fs::path> roots;
    for (const Folder folder : {Folder::den1_folder, Folder::den2_folder, Folder::sei1_folder,
                                Folder::sei2_folder, Folder::uma_folder, Folder::kis_folder}) {
        roots.push_back(store.host().to_host(settings.folder(folder)));
    }
    OpenedFiles opened(roots);
    StoreSession session(store.host());
    for (const BacktestRace& race : day) {
        RaceWorkingSet set;
        // The loads of a prediction run, in its order.
        ASSERT_EQ(load_race_card(set, race.race_file, settings, store.host(), &session),
                  LoadStatus::loaded);
        init_runner_table(set);
        clear_runner_tables(set);
        ASSERT_EQ(load_race_result(set, settings, store.host(), &session), LoadStatus::loaded);
        load_runners(set, settings, store.host(), &session);
    }
    const std::set<std::string> loaded = opened.take();
    ASSERT_FALSE(loaded.empty());

    std::set<std::string> asked;
    for (const std::string& file : plan[0].files) {
        asked.insert(normal(file));
        EXPECT_TRUE(loaded.contains(normal(file))) << file << " is asked for but not loaded";
    }
    for (const std::string& folder : plan[0].folders) {
        bool used = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            asked.insert(normal(entry.path().native()));
            used = used || loaded.contains(normal(entry.path().native()));
        }
        EXPECT_TRUE(used) << folder << " is asked for whole but none of its files is loaded";
    }
    for (const std::string& file : loaded) {
        EXPECT_TRUE(asked.contains(file)) << file << " is loaded but not asked for";
    }
}

}  // namespace
}  // namespace pelko
