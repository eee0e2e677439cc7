#include "import/lzh_extract.h"

#include "common/sjis.h"
#include "import/lzh_member_file.h"
#include "import/lzh_reader.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

std::string extract_member(LzhReader& reader, const fs::path& work_folder) {
    const MemberTarget target = member_target(reader.member());
    if (!target.refusal.empty()) return target.refusal;
    return write_member_file(work_folder / target.file_name,
                             [&](const LzhReader::Sink& sink, std::string_view sink_error) {
                                 return reader.read(sink, sink_error);
                             });
}

}  // namespace

bool LzhExtractReport::ok() const {
    if (!error.empty()) return false;
    for (const LzhMemberReport& member : members) {
        if (!member.error.empty()) return false;
    }
    return true;
}

LzhExtractReport extract_lzh(const fs::path& archive, const fs::path& work_folder) {
    LzhExtractReport report;
    std::error_code ec;
    if (!fs::is_directory(work_folder, ec)) {
        report.error = "work folder missing: " + work_folder.string();
        return report;
    }
    LzhReader reader(archive);
    while (reader.next()) {
        LzhMemberReport& entry = report.members.emplace_back();
        entry.name = decode_cp932(reader.member().stored_name);
        entry.error = extract_member(reader, work_folder);
    }
    report.error = reader.error();
    return report;
}

}  // namespace pelko
