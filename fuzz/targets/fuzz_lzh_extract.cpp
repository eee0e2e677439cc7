// Arbitrary bytes as an LZH archive, extracted both ways the import extracts: from the file,
// and decoded into memory first. Nothing may appear outside the work folder, nothing in it
// may be a link, and both ways must leave the same files and say the same.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "import/kol_inputs.h"
#include "import/lzh_decode.h"
#include "import/lzh_extract.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

// What one decoded archive may hold; the import allows more, but an input this small that
// decodes to more than this is held to the extraction from the file.
constexpr std::size_t kDecodeBudget = 16u << 20;

struct Folders {
    fuzz::ScratchDir archive_dir{"lzh-archive"};
    fuzz::ScratchDir parent{"lzh-parent"};  // holds nothing but the work folder
    fs::path archive = archive_dir.path() / "input.lzh";
    fs::path work = parent.path() / "work";
    Folders() { fs::create_directory(work); }
};

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of the work folder by name, after checking that the extraction kept to it.
std::map<std::string, std::string> checked_contents(const Folders& folders) {
    std::error_code ec;
    int beside = 0;
    for (const auto& entry : fs::directory_iterator(folders.parent.path(), ec)) {
        if (entry.path() != folders.work) ++beside;
    }
    fuzz::check(!ec && beside == 0, "something was written beside the work folder");
    fuzz::check(fs::is_directory(fs::symlink_status(folders.work)), "work folder replaced");
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folders.work, ec)) {
        const fs::file_status status = entry.symlink_status();
        fuzz::check(fs::is_regular_file(status), "work folder holds a link or folder");
        const std::string name = entry.path().filename().string();
        fuzz::check(name.find('\\') == std::string::npos, "member name kept a separator");
        fuzz::check((status.permissions() & fs::perms::all) ==
                        (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_read),
                    "member file not mode 0644");
        contents[name] = read_whole(entry.path());
    }
    fuzz::check(!ec, "work folder unreadable");
    return contents;
}

// Exactly the members reported extracted are files, under their base names: no partial
// or temporary file is left.
void check_files_are_members(const std::map<std::string, std::string>& files,
                             const LzhExtractReport& report) {
    std::set<std::string> extracted;
    for (const LzhMemberReport& member : report.members) {
        if (!member.extracted) continue;
        const std::size_t separator = member.name.find_last_of("/\\");
        extracted.insert(separator == std::string::npos ? member.name
                                                        : member.name.substr(separator + 1));
    }
    std::set<std::string> names;
    for (const auto& file : files) names.insert(file.first);
    fuzz::check(names == extracted, "the files are not the members extracted");
}

bool same_reports(const LzhExtractReport& a, const LzhExtractReport& b) {
    if (a.archive_read != b.archive_read || a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        if (a.members[i].name != b.members[i].name ||
            a.members[i].extracted != b.members[i].extracted)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    {
        std::ofstream out(folders.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    const LzhExtractReport from_file = extract_lzh(folders.archive, folders.work);
    const auto files_from_file = checked_contents(folders);
    check_files_are_members(files_from_file, from_file);
    fuzz::ScratchDir::empty(folders.work);

    const DecodedArchive decoded = decode_lzh(folders.archive, kDecodeBudget);
    if (decoded.whole) {
        KolInputs held;
        const LzhExtractReport from_memory = extract_decoded(decoded, folders.work, held);
        const auto files_from_memory = checked_contents(folders);
        fuzz::check(same_reports(from_file, from_memory), "the two extractions report differently");
        fuzz::check(files_from_file == files_from_memory,
                    "the two extractions leave different files");
        for (const auto& [name, bytes] : files_from_memory) {
            const auto kept = held.find(name);
            fuzz::check(!kept || *kept == bytes, "a held file differs from the file written");
        }
        fuzz::ScratchDir::empty(folders.work);
    }
    return 0;
}
