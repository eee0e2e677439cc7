#pragma once
// An installation with the bundled sample season imported, in a temporary folder.

#include <filesystem>

#include "common/host/folders.h"
#include "common/host/host.h"
#include "import/import_folders.h"
#include "import/import_run.h"
#include "shell/folder_setup.h"
#include "shell/settings_file.h"
#include "support/temp_dir.h"

namespace pelko::test {

class SampleStore {
public:
    // samples: the folder holding the sample archives.
    explicit SampleStore(const std::filesystem::path& samples) {
        install_folders(m_host, default_folder_texts());
        const SettingsRecord settings = load_settings(m_host);
        const auto archives = m_host.to_host(settings.archive_folder());
        for (const auto& name : list_files(samples, "*.lzh")) {
            copy_file_over(samples / name, archives / name);
        }
        ImportProgress quiet;
        m_report = run_import(m_host, ImportFolders::from_settings(settings), quiet);
    }

    const Host& host() const { return m_host; }
    const ImportReport& report() const { return m_report; }

private:
    TempDir m_dir;
    Host m_host{m_dir.path(), "C:\\WINDOWS"};
    ImportReport m_report;
};

}  // namespace pelko::test
