/*
 * Copies the first sample archives into a fresh installation's archive folder, runs the importer
 * over it, and reads the data and archive folders back as maps from path to bytes. add_days
 * carries on from m_days, so archives are only appended, never removed. clean_store runs one
 * untouched import per day count and keeps its store for the rest of the process.
 * records_by_folder unpacks every sample archive once and collects each fixed-length record per
 * store folder. english_errors and differences turn a report or a comparison into short failure
 * text.
 */
#include "sample_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/host/folders.h"
#include "common/host/record_file.h"
#include "import/import_run.h"
#include "import/import_test_data.h"
#include "store/kol_file.h"
#include "wording/english_text.h"

namespace pelko::test {
namespace {

namespace fs = std::filesystem;

// Root below which store() reads files, so its paths start with a store folder name.
constexpr std::string_view kDataFolder = "C:\\Pelko\\data\\";

// A failed listing gives an empty list, so add_days then copies nothing and records_by_folder
// finds no records.
std::vector<std::string> sample_names() { return list_files(kSamples, "*.lzh").value_or({}); }

}  // namespace

SampleImport::SampleImport(std::size_t days) { add_days(days); }

void SampleImport::add_days(std::size_t days) {
    const std::vector<std::string> names = sample_names();
    // Resumes at m_days and stops at `days` or at the number of samples, so asking for fewer days
    // than already added does nothing. A failed copy is recorded but does not stop the loop, and
    // m_days still counts that day.
    for (; m_days < days && m_days < names.size(); ++m_days) {
        EXPECT_TRUE(
            copy_file_over(kSamples / names[m_days], m_install.archives() / names[m_days]).ok());
    }
}

ImportReport SampleImport::run() const {
    // A plain ImportProgress with no overrides, for runs whose events no test follows.
    ImportProgress quiet;
    return run(quiet);
}

ImportReport SampleImport::run(ImportProgress& progress) const {
    return run_import(m_install.host(), m_install.folders(), progress);
}

FileBytes SampleImport::store() const { return m_install.contents(kDataFolder); }

FileBytes SampleImport::archives() const {
    return m_install.contents(m_install.folders().archive_folder);
}

std::vector<std::string> SampleImport::hidden_files() const {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::recursive_directory_iterator(m_install.root())) {
        // Any entry, file or folder, whose own name starts with a dot counts, reported relative to
        // the installation root.
        if (entry.path().filename().string().starts_with('.')) {
            hidden.push_back(entry.path().lexically_relative(m_install.root()).string());
        }
    }
    return hidden;
}

const FileBytes& SampleImport::clean_store(std::size_t days) {
    // Kept for the whole process and keyed by day count, so each count costs one import; the
    // returned reference stays valid because std::map never moves its entries.
    static std::map<std::size_t, FileBytes> stores;
    if (const auto found = stores.find(days); found != stores.end()) return found->second;
    SampleImport clean(days);
    clean.run();
    return stores.emplace(days, clean.store()).first->second;
}

const std::map<std::string, std::set<std::string>>& SampleImport::records_by_folder() {
    // The lambda runs only on the first call; later calls return the same map.
    static const std::map<std::string, std::set<std::string>> records = [] {
        std::map<std::string, std::set<std::string>> all;
        for (const std::string& name : sample_names()) {
            TempDir work;
            extract_lzh(kSamples / name, work.path());
            for (const KolFile& kind : kKolFiles) {
                // A store file missing from an archive reads as empty: it adds no records, but its
                // folder still gets an entry.
                const std::string bytes =
                    read_file(work / std::string(kind.name)).value_or(std::string());
                // Folder key is the file name up to its first dot.
                std::set<std::string>& folder =
                    all[std::string(kind.name.substr(0, kind.name.find('.')))];
                // Only whole records are taken: with 250 bytes and a record length of 100, the
                // records start at 0 and 100, and the last 50 bytes are skipped.
                for (std::size_t at = 0; at + kind.record_length <= bytes.size();
                     at += kind.record_length) {
                    folder.insert(bytes.substr(at, kind.record_length));
                }
            }
        }
        return all;
    }();
    return records;
}

std::string english_errors(const ImportReport& report) {
    std::string text;
    // Order: run-wide errors first, then each archive's own errors followed by those of its files.
    const auto line = [&](const Error& error) { text += english_text(error) + "\n"; };
    for (const Error& error : report.errors) line(error);
    for (const ArchiveReport& archive : report.archives) {
        for (const Error& error : archive.errors) line(error);
        for (const KolFileReport& file : archive.files) {
            for (const Error& error : file.errors) line(error);
        }
    }
    return text;
}

std::vector<std::string> differences(const FileBytes& actual, const FileBytes& expected) {
    std::vector<std::string> found;
    for (const auto& [path, bytes] : expected) {
        const auto it = actual.find(path);
        if (it == actual.end()) {
            found.push_back("missing " + path);
        } else if (it->second != bytes) {
            found.push_back("different " + path);
        }
    }
    for (const auto& [path, bytes] : actual) {
        if (!expected.contains(path)) found.push_back("extra " + path);
    }
    // Keeps the first ten found, missing and different paths before extra ones.
    if (found.size() > 10) found.resize(10);
    return found;
}

}  // namespace pelko::test
