/*
 * The record builders start from an empty record and put only the fields a test names, each taking
 * the year as the first four characters of the date, so "20000105" gives "2000". Installation
 * makes a temporary folder first, then a Host on it that turns the Windows paths the import uses
 * into real ones, then the folder settings, and creates those folders on disk. Every file access
 * in a test goes through path(), so it lands below the temporary root. snapshot() and contents()
 * read the tree at the moment of the call, so a test takes one before the run and one after.
 */
#pragma once
// An installation in a temporary folder for import tests: the default folders on drive C,
// KOL records made field by field, and a snapshot of every file for before/after checks.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/host/host.h"
#include "import/import_paths.h"
#include "store/kol_den1.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"
#include "support/temp_dir.h"

namespace pelko::test {

// Puts "\r\n" as the trailer, which the result record below leaves out; an empty `name` is put
// like any other value.
inline KolDen1 race_card(std::string_view date, std::string_view venue, std::string_view race_no,
                         std::string_view name = "") {
    KolDen1 card;
    card.put(KolDen1::kVenueCode, venue);
    card.put(KolDen1::kYear, date.substr(0, 4));
    card.put(KolDen1::kRaceNo, race_no);
    card.put(KolDen1::kRaceDate, date);
    card.put(KolDen1::kRaceName, name);
    card.put(KolDen1::kTrailer, "\r\n");
    return card;
}

inline KolSei1 race_result(std::string_view date, std::string_view venue,
                           std::string_view race_no) {
    KolSei1 result;
    result.put(KolSei1::kVenueCode, venue);
    result.put(KolSei1::kYear, date.substr(0, 4));
    result.put(KolSei1::kRaceNo, race_no);
    result.put(KolSei1::kRaceDate, date);
    return result;
}

// A test that also wants the rider's record can pass the same code to jockey().
inline KolDen2 runner_entry(std::string_view date, std::string_view horse_id,
                            std::string_view jockey_code = "01088") {
    KolDen2 entry;
    entry.put(KolDen2::kYear, date.substr(0, 4));
    entry.put(KolDen2::kRaceDate, date);
    entry.put(KolDen2::kHorseId, horse_id);
    entry.put(KolDen2::kJockeyCode, jockey_code);
    return entry;
}

inline KolSei2 runner_result(std::string_view date, std::string_view horse_id,
                             std::string_view odds = "00153") {
    KolSei2 result;
    result.put(KolSei2::kYear, date.substr(0, 4));
    result.put(KolSei2::kRaceDate, date);
    result.put(KolSei2::kHorseId, horse_id);
    result.put(KolSei2::kWinOdds, odds);
    return result;
}

inline KolUma horse(std::string_view horse_id, std::string_view wins = "001") {
    KolUma h;
    h.put(KolUma::kHorseId, horse_id);
    h.put(KolUma::kWins, wins);
    return h;
}

inline KolKis jockey(std::string_view code, std::string_view wins = "00010") {
    KolKis j;
    j.put(KolKis::kJockeyCode, code);
    j.put(KolKis::kWins, wins);
    return j;
}

// Records back to back, as a KOL file holds them.
template <typename... Records>
std::string kol_bytes(const Records&... records) {
    // Each record's bytes join in argument order. At least one record is needed, because a fold
    // over + with an empty pack does not compile.
    return (std::string(records.bytes()) + ...);
}

class Installation {
public:
    // m_host is built from m_dir's path, so m_dir must stay declared before m_host.
    Installation() : m_host(m_dir.path(), "C:\\WINDOWS") {
        // Values go to the ImportPaths fields in declaration order; the final {} leaves the last
        // field empty, and that field is not among the folders created below.
        m_folders = {"C:\\Pelko\\Lzh\\",
                     "C:\\Pelko\\Sagyou\\",
                     "C:\\Pelko\\data\\kol_den1\\",
                     "C:\\Pelko\\data\\kol_den2\\",
                     "C:\\Pelko\\data\\kol_sei1\\",
                     "C:\\Pelko\\data\\kol_sei2\\",
                     "C:\\Pelko\\data\\kol_uma\\",
                     "C:\\Pelko\\data\\kol_kis\\",
                     {}};
        for (const auto* folder :
             {&m_folders.archive_folder, &m_folders.work_folder, &m_folders.den1_folder,
              &m_folders.den2_folder, &m_folders.sei1_folder, &m_folders.sei2_folder,
              &m_folders.uma_folder, &m_folders.kis_folder}) {
            // create_directories also makes the parents C:\Pelko and C:\Pelko\data.
            std::filesystem::create_directories(path(*folder));
        }
    }

    const Host& host() const { return m_host; }
    Host& host() { return m_host; }
    const ImportPaths& folders() const { return m_folders; }
    ImportPaths& folders() { return m_folders; }
    const std::filesystem::path& root() const { return m_dir.path(); }

    std::filesystem::path path(std::string_view windows_path) const {
        return m_host.to_host(windows_path);
    }
    std::filesystem::path work() const { return path(m_folders.work_folder); }
    std::filesystem::path archives() const { return path(m_folders.archive_folder); }

    // Binary mode keeps "\r\n" as written, and an existing file is truncated first.
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The name is joined below the work folder as given, and no subfolder is created for it.
    void write_work(const std::string& name, const std::string& bytes) const {
        write(work() / name, bytes);
    }

    // Every file below the root, by relative path: bytes, inode and modification time.
    struct FileState {
        std::string bytes;
        ino_t inode;
        timespec mtime;
        // Inode and time are compared as well as bytes, so a file rewritten with equal bytes, or
        // replaced through a rename, counts as changed.
        bool operator==(const FileState& o) const {
            return bytes == o.bytes && inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
                   mtime.tv_nsec == o.mtime.tv_nsec;
        }
    };
    std::map<std::string, FileState> snapshot() const {
        std::map<std::string, FileState> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            // Folders are skipped, so an empty folder that appears or disappears does not change
            // the snapshot.
            if (!entry.is_regular_file()) continue;
            struct stat st {};
            ::stat(entry.path().c_str(), &st);
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            files[entry.path().lexically_relative(root()).string()] = {bytes, st.st_ino,
                                                                       st.st_mtim};
        }
        return files;
    }
    // Bytes of the files below a store or other folder, by path relative to it.
    std::map<std::string, std::string> contents(std::string_view windows_folder) const {
        std::map<std::string, std::string> files;
        const auto base = path(windows_folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().lexically_relative(base).string()] =
                std::string((std::istreambuf_iterator<char>(in)), {});
        }
        return files;
    }

private:
    TempDir m_dir;
    Host m_host;
    ImportPaths m_folders;
};

}  // namespace pelko::test
