/*
 * Extracts or checks LZH archives member by member with LzhReader, naming each member by its
 * stored code page 932 name. Extraction adds one report entry per member, then the archive's own
 * status. Members read before a damaged part of the archive therefore stay listed.
 */
#include "import/lzh_extract.h"

#include "common/sjis.h"
#include "import/lzh_member_file.h"
#include "import/lzh_reader.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

Result<void> extract_member(LzhReader& reader, const fs::path& work_folder) {
    const MemberTarget target = member_target(reader.member());
    // A refused member is reported with its refusal, and its data is not read here.
    if (!target.accepted) return target.accepted;
    return write_member_file(work_folder / target.file_name,
                             [&](const LzhReader::Sink& sink) { return reader.read(sink); });
}

}  // namespace

bool LzhExtractReport::ok() const {
    // Any failure of the archive itself, or of any single member, makes the report not ok.
    if (!archive_read) return false;
    for (const LzhMemberReport& member : members) {
        if (!member.extracted) return false;
    }
    return true;
}

void record_member_outcome(LzhMemberReport& entry, Result<void> outcome) {
    if (outcome) return;
    // The member's decoded name goes into field, so the error says which member failed.
    Error error = outcome.error();
    error.field = entry.name;
    entry.extracted = std::move(error);
}

LzhExtractReport extract_lzh(const fs::path& archive, const fs::path& work_folder) {
    LzhExtractReport report;
    std::error_code ec;
    if (!fs::is_directory(work_folder, ec)) {
        report.archive_read = os_error(ErrorCode::work_folder_missing, work_folder.string(), 0);
        return report;
    }
    LzhReader reader(archive);
    while (reader.next()) {
        LzhMemberReport& entry = report.members.emplace_back();
        entry.name = decode_cp932(reader.member().stored_name);
        record_member_outcome(entry, extract_member(reader, work_folder));
    }
    // Taken after the loop: next returning false can mean either the end or a failure, and the
    // status tells which.
    report.archive_read = reader.status();
    return report;
}

Result<void> check_lzh(const fs::path& archive) {
    LzhReader reader(archive);
    while (reader.next()) {
        const MemberTarget target = member_target(reader.member());
        Result<void> outcome =
            !target.accepted ? target.accepted : reader.read([](std::string_view) { return true; });
        if (!outcome) {
            Error error = outcome.error();
            error.field = decode_cp932(reader.member().stored_name);
            return error;
        }
    }
    return reader.status();
}

}  // namespace pelko
