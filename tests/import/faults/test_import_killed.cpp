// An import killed at any point (SIGKILL: no handler runs, nothing is cleaned up) and then
// run again ends in exactly the store a clean import makes, with no temporary file left
// and every archive where it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "sample_import.h"
#include "traced_child.h"

namespace pelko {
namespace {

using test::SampleImport;
using test::TracedChild;

constexpr std::size_t kDays = 3;
// Points spread evenly over a run, besides the first and last call of each kind.
constexpr std::size_t kEvenPoints = 12;

// Where to kill a run that makes `changes` (file-changing calls, in order): evenly spread,
// and the first, middle and last call of each kind, so that every step of writing a file
// (temporary created, written, renamed over the old one, folder made, work file deleted)
// is cut at least once.
std::vector<std::uint64_t> kill_points(const std::vector<long>& changes) {
    std::set<std::uint64_t> points;
    for (std::size_t i = 0; i < kEvenPoints; ++i) {
        points.insert(1 + (changes.size() - 1) * i / (kEvenPoints - 1));
    }
    std::map<long, std::vector<std::uint64_t>> by_kind;
    for (std::size_t i = 0; i < changes.size(); ++i) by_kind[changes[i]].push_back(i + 1);
    for (const auto& [kind, at] : by_kind) {
        points.insert({at.front(), at[at.size() / 2], at.back()});
    }
    return {points.begin(), points.end()};
}

// The file-changing calls of a whole run from the state `days_before` imported.
std::vector<long> changes_of_a_run(std::size_t days_before) {
    SampleImport counted(days_before);
    counted.run();
    counted.add_days(kDays);
    TracedChild child([&] { return counted.run().ok() ? 0 : 1; });
    EXPECT_EQ(child.error(), "");
    EXPECT_FALSE(child.run_to_change(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(child.exit_status(), 0);
    EXPECT_EQ(test::differences(counted.store(), SampleImport::clean_store(kDays)),
              std::vector<std::string>{});
    return child.changes();
}

class ImportKilledTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ImportKilledTest, ASecondRunAfterAKillEndsInTheCleanStore) {
    const std::size_t days_before = GetParam();
    const test::FileBytes& clean = SampleImport::clean_store(kDays);
    const std::vector<long> changes = changes_of_a_run(days_before);
    ASSERT_FALSE(changes.empty());
    const std::vector<std::uint64_t> points = kill_points(changes);

    std::size_t survived = 0;
    for (const std::uint64_t point : points) {
        SCOPED_TRACE("killed before file change " + std::to_string(point) + " of " +
                     std::to_string(changes.size()) + " (" +
                     test::change_name(changes[point - 1]) + ")");
        SampleImport install(days_before);
        install.run();
        install.add_days(kDays);
        const test::FileBytes archives = install.archives();
        {
            TracedChild child([&] { return install.run().ok() ? 0 : 1; });
            ASSERT_EQ(child.error(), "");
            ASSERT_TRUE(child.run_to_change(point));
            child.kill();
        }
        const ImportReport again = install.run();
        EXPECT_TRUE(again.ok()) << completion_message(again);
        const auto wrong = test::differences(install.store(), clean);
        EXPECT_EQ(wrong, std::vector<std::string>{});
        const auto hidden = install.hidden_files();
        EXPECT_EQ(hidden, std::vector<std::string>{});
        EXPECT_EQ(install.archives(), archives);
        if (again.ok() && wrong.empty() && hidden.empty()) ++survived;
    }
    std::cout << "[ faults   ] " << survived << " of " << points.size()
              << " kills survived (run of " << changes.size() << " file changes, "
              << days_before << " of " << kDays << " days imported before)\n";
    EXPECT_GE(points.size(), 10u);
}

// From an empty store, and over a store that holds the first day already (its jockey files
// are then replaced, not created).
INSTANTIATE_TEST_SUITE_P(ImportKilled, ImportKilledTest, ::testing::Values(0u, 1u));

}  // namespace
}  // namespace pelko
