#pragma once
// A generated year whose answer the models must find: the same seed and race days made twice,
// with a hidden edge on training (`pelko-sample-gen --edge 1.0`) and with the public seeing
// that edge as well (`--edge 1.0 --informed`), each imported into an installation of its own,
// FOLDER/edge and FOLDER/informed.
//
// Under CTest the test season_years_import (support/test_fixtures.cmake) makes them in the
// build tree and keeps them while its program stays the same, so a build generates them once;
// PELKO_SEASON_YEARS names that folder. Elsewhere (a test program run by hand) SeasonYears
// makes them itself in a temporary folder.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/host/host.h"
#include "common/reports/import_report.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "import/import_paths.h"
#include "import/import_run.h"
#include "sample_archives.h"
#include "support/temp_dir.h"
#include "wording/import_messages.h"

namespace pelko::test {

inline constexpr int kSeasonYearDays = 104;  // race days: one year from 2000-01-05
inline constexpr double kSeasonYearEdge = 1.0;

inline Host season_year_host(const std::filesystem::path& folder, bool informed) {
    return Host{folder / (informed ? "informed" : "edge"), "C:\\WINDOWS"};
}

// Generates and imports one of the two years into its (new) installation; empty when the
// whole year was stored, otherwise why not.
inline std::string make_season_year(const std::filesystem::path& folder, bool informed) {
    const Host host = season_year_host(folder, informed);
    std::error_code ec;
    std::filesystem::create_directories(host.prefix(), ec);
    if (ec) return "cannot make " + host.prefix().string() + ": " + ec.message();
    install_folders(host, default_folder_texts());
    const SettingsRecord settings = load_settings(host);
    sample::SampleOptions options;
    options.out = host.to_host(settings.archive_folder());
    options.days = kSeasonYearDays;
    options.edge = kSeasonYearEdge;
    options.informed = informed;
    std::ostringstream written;
    if (std::string error = sample::write_sample_archives(options, written); !error.empty()) {
        return error;
    }
    ImportProgress quiet;
    const ImportReport report = run_import(host, ImportPaths::from_settings(settings), quiet);
    if (!report.ok() || report.stored() == 0) {
        return "the generated year did not import whole:\n" + completion_message(report);
    }
    return {};
}

// Makes both years in `folder`, emptied first.
inline std::string make_season_years(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    for (const bool informed : {false, true}) {
        if (std::string error = make_season_year(folder, informed); !error.empty()) return error;
    }
    return {};
}

class SeasonYears {
public:
    // Throws when the years cannot be made, so that no test runs on part of them.
    SeasonYears() {
        const char* prepared = std::getenv("PELKO_SEASON_YEARS");
        if (prepared != nullptr && *prepared != '\0') {
            m_folder = prepared;
            return;
        }
        m_made = std::make_unique<TempDir>();
        m_folder = m_made->path();
        if (std::string error = make_season_years(m_folder); !error.empty()) {
            throw std::runtime_error(error);
        }
    }

    const std::filesystem::path& folder() const { return m_folder; }
    Host edge() const { return season_year_host(m_folder, false); }
    Host informed() const { return season_year_host(m_folder, true); }

private:
    std::unique_ptr<TempDir> m_made;
    std::filesystem::path m_folder;
};

}  // namespace pelko::test
