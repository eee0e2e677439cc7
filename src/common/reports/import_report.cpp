/*
 * Fills and totals import reports. Each KOL file report keeps at most kMaxErrors messages and only
 * counts the rest. The run totals add one counter over every file of every archive.
 */
#include "common/reports/import_report.h"

namespace pelko {
namespace {

// member is a pointer to a KolFileReport counter, and file.*member reads it from each file.
template <typename Member>
std::uint64_t sum(const ImportReport& report, Member member) {
    std::uint64_t total = 0;
    for (const auto& archive : report.archives) {
        for (const auto& file : archive.files) total += file.*member;
    }
    return total;
}

}  // namespace

void KolFileReport::add_error(Error error) {
    if (errors.size() < kMaxErrors) {
        errors.push_back(std::move(error));
    } else {
        ++errors_omitted;
    }
}

void KolFileReport::reject(std::uint64_t record, Error why) {
    // Counted before add_error, so rejected stays exact even when the message itself is dropped.
    ++rejected;
    why.record = record;
    add_error(std::move(why));
}

std::uint64_t ImportReport::stored() const { return sum(*this, &KolFileReport::stored); }
std::uint64_t ImportReport::written() const { return sum(*this, &KolFileReport::written); }
std::uint64_t ImportReport::rejected() const { return sum(*this, &KolFileReport::rejected); }

std::size_t ImportReport::failed_archives() const {
    std::size_t failed = 0;
    for (const auto& archive : archives) failed += archive.failed() ? 1 : 0;
    return failed;
}

bool ImportReport::ok() const {
    return errors.empty() && failed_archives() == 0 && rejected() == 0;
}

}  // namespace pelko
