#pragma once
// An installation with the bundled sample season imported, in a temporary folder of its own.
//
// Under CTest the season is imported once per run (the test sample_store_import, see
// support/test_fixtures.cmake) and each SampleStore is a copy of that store, named by the
// environment variable PELKO_SAMPLE_STORE; elsewhere (a test program run by hand, a
// benchmark) it imports the season itself. Either way a test may change its store freely.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/reports/import_report.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "import/import_paths.h"
#include "import/import_run.h"
#include "support/temp_dir.h"
#include "wording/import_messages.h"

namespace pelko::test {

// Installs the default folders on `host` and imports every sample archive of `samples`.
inline ImportReport import_sample_season(const Host& host, const std::filesystem::path& samples) {
    install_folders(host, default_folder_texts());
    const SettingsRecord settings = load_settings(host);
    const auto archives = host.to_host(settings.archive_folder());
    for (const auto& name : list_files(samples, "*.lzh").value_or({})) {
        // A sample that could not be copied is missing from the store the run reports.
        static_cast<void>(copy_file_over(samples / name, archives / name));
    }
    ImportProgress quiet;
    return run_import(host, ImportPaths::from_settings(settings), quiet);
}

class SampleStore {
public:
    // samples: the folder holding the sample archives. Throws when the season does not
    // import whole, so no test runs on part of it.
    explicit SampleStore(const std::filesystem::path& samples) {
        // The races' packs of a backtest go with the store, not into the user's cache.
        ::setenv("XDG_CACHE_HOME", m_cache.path().c_str(), 1);
        const char* prepared = std::getenv("PELKO_SAMPLE_STORE");
        if (prepared != nullptr && *prepared != '\0') {
            std::filesystem::copy(prepared, m_dir.path(), std::filesystem::copy_options::recursive);
            return;
        }
        const ImportReport report = import_sample_season(m_host, samples);
        if (!report.ok()) {
            throw std::runtime_error("the sample season did not import whole:\n" +
                                     completion_message(report));
        }
    }

    const Host& host() const { return m_host; }

private:
    TempDir m_dir;
    TempDir m_cache;
    Host m_host{m_dir.path(), "C:\\WINDOWS"};
};

}  // namespace pelko::test
