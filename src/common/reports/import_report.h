#pragma once
// What an import run did: per archive and KOL file, what was stored and what failed. The
// programs word it (wording/import_messages.h, pelko-cli's import command).

#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"

namespace pelko {

struct KolFileReport {
    // At most this many messages are kept; the rest are only counted.
    static constexpr std::size_t kMaxErrors = 20;

    std::string name;            // "kol_den1.kd2"
    std::uint64_t records = 0;   // whole records, and a trailing partial one
    std::uint64_t stored = 0;    // records the store holds afterwards
    std::uint64_t written = 0;   // of those, the ones written this time (others were there)
    std::uint64_t rejected = 0;  // records not stored
    std::vector<Error> errors;   // why not, each naming its record where it has one
    std::uint64_t errors_omitted = 0;

    void add_error(Error error);
    // A record not stored, and why.
    void reject(std::uint64_t record, Error why);
};

struct ArchiveReport {
    std::string name;
    bool extracted = false;
    // What failed with the archive itself: the work folder not emptied, the archive
    // unreadable, members not extracted (each naming its member).
    std::vector<Error> errors;
    std::vector<KolFileReport> files;

    bool failed() const { return !errors.empty(); }
};

struct ImportReport {
    std::vector<Error> errors;  // what stopped or spoiled the whole run
    std::vector<ArchiveReport> archives;

    std::uint64_t stored() const;
    std::uint64_t written() const;
    std::uint64_t rejected() const;
    std::size_t failed_archives() const;
    // Nothing failed: no run error, no failed archive, no rejected record.
    bool ok() const;
};

}  // namespace pelko
