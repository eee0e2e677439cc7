// An import killed at any point (SIGKILL: no handler runs, nothing is cleaned up) and then
// run again ends in exactly the store a clean import makes, with no temporary file left
// and every archive where it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>

#include "sample_import.h"
#include "traced_child.h"

namespace pelko {
namespace {

using test::SampleImport;
using test::TracedChild;

constexpr std::size_t kKilledImportDays = 3;
// Where the run is cut: at evenly spread progress events, the first and the last included,
// and then after each of these numbers of file changes. A store file takes a folder, a
// temporary, its bytes and a rename, and an archive six work files deleted and written, so
// the small numbers cut every step of writing a file; the last one reaches into the held
// replacements written after the last event.
constexpr std::size_t kEvents = 6;
constexpr std::uint64_t kChangesAfter[] = {1, 2, 3, 4, 6, 40};

// Counts every progress event of a run; arms the traced child at the chosen one.
class CountingProgress : public ImportProgress {
public:
    explicit CountingProgress(std::uint64_t arm_at = 0) : m_arm_at(arm_at) {}
    void phase(std::string_view) override { event(); }
    void archive_name(std::string_view) override { event(); }
    void record_progress(int) override { event(); }
    void archive_count(std::string_view) override { event(); }
    void archive_progress(int) override { event(); }
    void kol_file(std::string_view) override { event(); }
    std::uint64_t events() const { return m_events; }

private:
    void event() {
        if (++m_events == m_arm_at) TracedChild::stop_at_changes_from_here();
    }
    std::uint64_t m_arm_at;
    std::uint64_t m_events = 0;
};

// A store that holds the first `days_before` days, with every day's archive in the folder.
void prepare(SampleImport& install, std::size_t days_before) {
    if (days_before > 0) install.run();
    install.add_days(kKilledImportDays);
}

class ImportKilledTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ImportKilledTest, ASecondRunAfterAKillEndsInTheCleanStore) {
    const std::size_t days_before = GetParam();
    const test::FileBytes& clean = SampleImport::clean_store(kKilledImportDays);
    std::uint64_t events = 0;
    {
        SampleImport counted(days_before);
        prepare(counted, days_before);
        CountingProgress counter;
        ASSERT_TRUE(counted.run(counter).ok());
        events = counter.events();
    }
    ASSERT_GT(events, kEvents);

    std::size_t kills = 0, survived = 0;
    for (std::size_t i = 0; i < kEvents; ++i) {
        const std::uint64_t event = 1 + (events - 1) * i / (kEvents - 1);
        for (const std::uint64_t changes : kChangesAfter) {
            SampleImport install(days_before);
            prepare(install, days_before);
            const test::FileBytes archives = install.archives();
            std::string cut;
            {
                TracedChild child([&] {
                    CountingProgress arming(event);
                    return install.run(arming).ok() ? 0 : 1;
                });
                ASSERT_EQ(child.error(), "");
                if (!child.run_to_change(changes)) {
                    EXPECT_EQ(child.exit_status(), 0);
                    continue;  // the run ended before: nothing to cut
                }
                cut = test::change_name(child.changes().back());
                child.kill();
            }
            ++kills;
            SCOPED_TRACE("killed at event " + std::to_string(event) + " of " +
                         std::to_string(events) + ", before file change " +
                         std::to_string(changes) + " after it (" + cut + ")");
            const ImportReport again = install.run();
            EXPECT_TRUE(again.ok()) << completion_message(again);
            const auto wrong = test::differences(install.store(), clean);
            EXPECT_EQ(wrong, std::vector<std::string>{});
            const auto hidden = install.hidden_files();
            EXPECT_EQ(hidden, std::vector<std::string>{});
            EXPECT_EQ(install.archives(), archives);
            if (again.ok() && wrong.empty() && hidden.empty()) ++survived;
        }
    }
    std::cout << "[ faults   ] " << survived << " of " << kills << " kills survived ("
              << days_before << " of " << kKilledImportDays << " days imported before)\n";
    EXPECT_GE(kills, 20u);
}

// From an empty store, and over a store that holds the first day already (its jockey files
// are then replaced, not created).
INSTANTIATE_TEST_SUITE_P(ImportKilled, ImportKilledTest, ::testing::Values(0u, 1u));

}  // namespace
}  // namespace pelko
