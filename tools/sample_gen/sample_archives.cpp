/*
 * Turns a Season into archives on disk. For each race day it plans the day, renders its KOL files,
 * and applies the run races to the season. It then writes the files into a temporary folder, dates
 * them, packs them with jlha and renames the archive into the output folder. write_kol_day runs
 * before season.apply, so each day's files are rendered before its results enter the horse and
 * jockey records. The first error stops the run and is returned as text, and archives already
 * written stay in place.
 */
#include "sample_archives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "calendar.h"
#include "jlha_packer.h"
#include "kol_day.h"
#include "season.h"

namespace pelko::sample {
namespace {

namespace fs = std::filesystem;

// This value is passed as unrun_from on the last day, so races numbered 10 and above at each venue
// are planned but not run. Other days pass kRacesPerVenue + 1, so every race runs.
constexpr int kFirstUnrunRace = 10;  // on the last day, races 10 to 12 are still to run

// Files dated the evening before the race day (UTC), so that archives do not depend on
// when they were made.
std::string set_delivery_time(const fs::path& file, const std::string& date) {
    // Expects date as YYYYMMDD: "20000105" splits into 2000, 01 and 05.
    const Day day = std::chrono::year{std::stoi(date.substr(0, 4))} / std::stoi(date.substr(4, 2)) /
                    std::stoi(date.substr(6, 2));
    // For 20000105 this gives 20:00 on the previous day, and both the access and modification
    // times are set to it.
    const auto evening = day - std::chrono::days{1} + std::chrono::hours{20};
    const long seconds = long(evening.time_since_epoch() / std::chrono::seconds{1});
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // A failure returns errno's text rather than throwing.
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) {
        return "cannot date " + file.string() + ": " + std::strerror(errno);
    }
    return {};
}

std::string write_day(const fs::path& out, const std::string& date,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    // mkdtemp replaces the XXXXXX in place, so pattern afterwards names the new folder, which lies
    // inside out.
    std::string pattern = (out / ".sample-gen-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return "cannot create a folder in " + out.string() + ": " + std::strerror(errno);
    }
    const fs::path temp = pattern;
    std::vector<std::string> names;
    std::string error;
    for (const auto& [name, bytes] : files) {
        if (bytes.empty()) continue;  // no results yet: no result files
        std::ofstream(temp / name, std::ios::binary) << bytes;
        error = set_delivery_time(temp / name, date);
        if (!error.empty()) break;
        // Only files that were written and dated go into names, the list handed to jlha.
        names.push_back(name);
    }
    const std::string archive_name = date + ".lzh";
    // Packing and moving are skipped once an error is set, but the temporary folder is still
    // removed afterwards.
    if (error.empty()) error = pack_with_jlha(temp, names, temp / archive_name);
    std::error_code ec;
    if (error.empty()) {
        // The archive appears in out only once it is complete, replacing any earlier archive of
        // the same date.
        fs::rename(temp / archive_name, out / archive_name, ec);
        if (ec) error = "cannot write " + (out / archive_name).string() + ": " + ec.message();
    }
    fs::remove_all(temp, ec);
    return error;
}

}  // namespace

std::string write_sample_archives(const SampleOptions& options, std::ostream& log) {
    // The day count is checked before anything touches the disk.
    if (options.days < 1 || options.days > kMaxRaceDays) {
        return "days must be 1 to " + std::to_string(kMaxRaceDays);
    }
    if (!jlha_available()) return "jlha not found: install the Debian package jlha-utils";
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec) return "cannot create " + options.out.string() + ": " + ec.message();

    // One Season serves every day, and its generator and horse pool carry over, so day d depends
    // on all the days before it.
    Season season(options.seed, {options.edge, options.informed});
    for (int d = 0; d < options.days; ++d) {
        const bool last = d == options.days - 1;
        RaceDay day = season.plan_day(d, last ? kFirstUnrunRace : kRacesPerVenue + 1);
        KolDay kol = write_kol_day(day, season);
        if (!kol.error.empty()) return kol.error;
        season.apply(day);
        std::string error = write_day(options.out, day.date, kol.files);
        if (!error.empty()) return error;
        std::size_t runners = 0;
        for (const Race& race : day.races) runners += race.runners.size();
        // The runner count includes scratched runners, since race.runners holds every entry.
        log << (options.out / (day.date + ".lzh")).string() << ": " << day.races.size()
            << " races, " << runners << " runners\n";
    }
    return {};
}

}  // namespace pelko::sample
