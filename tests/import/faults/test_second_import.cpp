// A second import started while one runs is refused, whether it comes from another thread
// of the same program or from another process, touches nothing, and the first one ends
// unharmed.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sample_import.h"
#include "traced_child.h"

namespace pelko {
namespace {

using test::SampleImport;

constexpr std::size_t kSecondImportDays = 2;

// Holds the run at its first KOL file until released: the run is then under way, with the
// work folder extracted into and the store partly written.
class PausingProgress : public ImportProgress {
public:
    void kol_file(std::string_view) override {
        std::unique_lock lock(m_mutex);
        if (m_paused) return;
        m_paused = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_released; });
    }
    void wait_until_paused() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_paused; });
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_paused = false;
    bool m_released = false;
};

// Arms the traced child at the run's first event, once its archive decoders are started:
// a thread started after arming could not change files.
class ArmingProgress : public ImportProgress {
public:
    void phase(std::string_view) override {
        if (!m_armed) test::TracedChild::stop_at_changes_from_here();
        m_armed = true;
    }

private:
    bool m_armed = false;
};

void expect_refused(const SampleImport& install) {
    const auto before = install.install().snapshot();
    const ImportReport second = install.run();
    ASSERT_EQ(second.errors.size(), 1u);
    EXPECT_EQ(second.errors[0].code, ErrorCode::work_folder_in_use);
    EXPECT_TRUE(second.archives.empty());
    EXPECT_EQ(install.install().snapshot(), before);  // bytes, inodes and times
}

TEST(SecondImport, FromAnotherThreadIsRefusedAndTheFirstCompletes) {
    SampleImport install(kSecondImportDays);
    PausingProgress progress;
    ImportReport first;
    std::thread running([&] { first = install.run(progress); });
    progress.wait_until_paused();
    expect_refused(install);
    progress.release();
    running.join();
    EXPECT_TRUE(first.ok()) << completion_message(first);
    EXPECT_EQ(test::differences(install.store(), SampleImport::clean_store(kSecondImportDays)),
              std::vector<std::string>{});
}

TEST(SecondImport, FromAnotherProcessIsRefusedAndTheFirstCompletes) {
    SampleImport install(kSecondImportDays);
    test::TracedChild first([&] {
        ArmingProgress arming;
        return install.run(arming).ok() ? 0 : 1;
    });
    ASSERT_EQ(first.error(), "");
    // Well into the run: the first archive's files are being stored.
    ASSERT_TRUE(first.run_to_change(100)) << "the run ended first: " << first.exit_status();
    expect_refused(install);
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(test::differences(install.store(), SampleImport::clean_store(kSecondImportDays)),
              std::vector<std::string>{});
    EXPECT_EQ(install.hidden_files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pelko
