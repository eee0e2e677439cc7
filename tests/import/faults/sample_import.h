#pragma once
// An installation whose archive folder holds the first days of the bundled sample season,
// for tests that break an import of it: the store a clean import of them makes, the files
// a broken run may leave, and every record a store file may hold.

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/reports/import_report.h"
#include "import/import_progress.h"
#include "import/lzh_extract.h"
#include "support/import_fixture.h"
#include "wording/import_messages.h"

namespace pelko::test {

using FileBytes = std::map<std::string, std::string>;

class SampleImport {
public:
    // The first `days` sample archives, none imported yet.
    explicit SampleImport(std::size_t days);

    Installation& install() { return m_install; }
    const Installation& install() const { return m_install; }

    // Imports every archive of the archive folder (in this process).
    ImportReport run() const;
    ImportReport run(ImportProgress& progress) const;
    // Adds the next sample archives to the archive folder, up to the first `days`.
    void add_days(std::size_t days);

    // Every file of the store, hidden ones included, by path below the data folder.
    FileBytes store() const;
    FileBytes archives() const;
    // Hidden files (temporaries) anywhere in the installation.
    std::vector<std::string> hidden_files() const;

    // The store a clean import of the first `days` archives makes (computed once).
    static const FileBytes& clean_store(std::size_t days);
    // Whole records of each store folder ("kol_kis"), from every sample archive.
    static const std::map<std::string, std::set<std::string>>& records_by_folder();

private:
    Installation m_install;
    std::size_t m_days = 0;
};

// Every error of a report as pelko-cli words it, one a line.
std::string english_errors(const ImportReport& report);

// Paths that are missing, extra or different in `actual`, at most ten, for a readable
// failure over thousands of files; empty when both are equal.
std::vector<std::string> differences(const FileBytes& actual, const FileBytes& expected);

}  // namespace pelko::test
