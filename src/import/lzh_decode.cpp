/*
 * Decodes every member of an LZH archive into memory within a byte budget, reusing the buffers of
 * the previous archive. Later it writes those members into the work folder through
 * write_member_file, so the outcome matches what extract_lzh gives. Files written whole are held
 * in KolInputs as views into the decoded bytes. Those bytes must therefore stay alive until the
 * conversion ends.
 */
#include "import/lzh_decode.h"

#include <algorithm>

#include "common/sjis.h"
#include "import/lzh_reader.h"

namespace pelko {

namespace fs = std::filesystem;

DecodedArchive decode_lzh(const fs::path& archive, std::size_t budget,
                          std::vector<std::string> spare) {
    DecodedArchive decoded;
    LzhReader reader(archive);
    std::size_t held = 0;
    bool over_budget = false;
    while (reader.next()) {
        // Every member gets an entry, refused ones too, so the later report lists them all in
        // archive order.
        DecodedMember& member = decoded.members.emplace_back();
        member.name = decode_cp932(reader.member().stored_name);
        member.target = member_target(reader.member());
        if (!member.target.accepted) continue;
        // Member k reuses spare[k] when the previous archive had that many members; with 3 spares,
        // the fourth member starts from a new string.
        if (decoded.members.size() <= spare.size()) {
            member.bytes = std::move(spare[decoded.members.size() - 1]);
            member.bytes.clear();
        }
        // The header's length may lie; the reserve never goes beyond what is allowed.
        member.bytes.reserve(static_cast<std::size_t>(
            std::min<std::uint64_t>(reader.member().length, budget - held)));
        member.decoded = reader.read([&](std::string_view chunk) {
            // budget - held never underflows, since held only grows by chunks that fit.
            if (chunk.size() > budget - held) {
                over_budget = true;
                return false;
            }
            held += chunk.size();
            member.bytes.append(chunk);
            return true;
        });
        // Exceeding the budget drops everything decoded so far; whole false tells the caller to
        // extract from the file instead.
        if (over_budget) return {{}, {}, false};
    }
    decoded.archive_read = reader.status();
    return decoded;
}

std::vector<std::string> spare_buffers(DecodedArchive&& used) {
    std::vector<std::string> buffers;
    for (DecodedMember& member : used.members) buffers.push_back(std::move(member.bytes));
    return buffers;
}

LzhExtractReport extract_decoded(const DecodedArchive& archive, const fs::path& work_folder,
                                 KolInputs& written) {
    LzhExtractReport report;
    std::error_code ec;
    if (!fs::is_directory(work_folder, ec)) {
        report.archive_read = os_error(ErrorCode::work_folder_missing, work_folder.string(), 0);
        return report;
    }
    for (const DecodedMember& member : archive.members) {
        LzhMemberReport& entry = report.members.emplace_back();
        entry.name = member.name;
        if (!member.target.accepted) {
            record_member_outcome(entry, member.target.accepted);
            continue;
        }
        // The bytes go to the file as they went when decoded; a decoding failure comes after
        // them, as it came then.
        record_member_outcome(
            entry, write_member_file(work_folder / member.target.file_name,
                                     [&](const LzhReader::Sink& sink) -> Result<void> {
                                         // An empty member sends no chunk, but the file is still
                                         // created, empty.
                                         if (!member.bytes.empty() && !sink(member.bytes))
                                             return Error(ErrorCode::cannot_write);
                                         return member.decoded;
                                     }));
        // Only members whose file was renamed into place are held for conversion.
        if (entry.extracted) written.hold(member.target.file_name, member.bytes);
    }
    report.archive_read = archive.archive_read;
    return report;
}

}  // namespace pelko
