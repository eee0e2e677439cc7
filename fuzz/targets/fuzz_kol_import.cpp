// Arbitrary bytes as the six KOL files of an archive, filed into the data store of an
// installation laid out as setup lays it out. Whatever the records name, every file written
// is one record of its own kind, below its own store folder, and nothing else appears; a
// record whose name fields are digits lies under the name its bytes give.
//
// Input: six 16-bit little-endian lengths (den1, uma, den2, sei1, sei2, kis), then the
// files' bytes one after the other; a length beyond what is left takes what is left.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "import/import_paths.h"
#include "import/kol_converter.h"
#include "store/kol_file.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

struct Installation {
    fuzz::ScratchDir prefix{"kol-import"};
    Host host{prefix.path(), "C:\\WINDOWS"};
    ImportPaths folders;
    std::array<fs::path, 6> store;  // host folders, in kKolFiles order
    Installation() {
        fuzz::check(install_folders(host, default_folder_texts()).ok(), "setup failed");
        folders = ImportPaths::from_settings(load_settings(host));
        const std::array<const std::string*, 6> windows{&folders.den1_folder, &folders.uma_folder,
                                                        &folders.den2_folder, &folders.sei1_folder,
                                                        &folders.sei2_folder, &folders.kis_folder};
        for (std::size_t k = 0; k < store.size(); ++k) store[k] = host.to_host(*windows[k]);
    }
};

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool digits(std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name below its store folder of a record whose name fields are all digits, worked out
// here from the record's bytes (empty otherwise): race files by year, date, venue and race,
// runner files by year, date and horse id, jockey files by code; horses take the year and
// date of the first race card.
std::string race_name(std::string_view r) {
    const auto year = r.substr(2, 4), date = r.substr(12, 8), venue = r.substr(0, 2),
               race = r.substr(10, 2);
    if (!digits(year) || !digits(date) || !digits(venue) || !digits(race)) return {};
    return std::string(year) + "/" + std::string(date) + std::string(venue) + std::string(race) +
           ".dat";
}

std::string runner_name(std::string_view year, std::string_view date, std::string_view horse) {
    if (!digits(year) || !digits(date) || !digits(horse)) return {};
    return std::string(year) + "/" + std::string(date) + "/" + std::string(horse) + ".dat";
}

// Records per file the converter takes at most; beyond, a record may or may not be stored.
constexpr std::array<std::size_t, 6> kCapacity{36, 700, 700, 100, 650, 700};

bool below(const fs::path& path, const fs::path& folder) {
    const auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Installation at;
    for (const fs::path& folder : at.store) fuzz::ScratchDir::empty(folder);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::size_t, 6> lengths{};
    for (std::size_t& length : lengths) {
        if (input.size() >= 2) {
            length = std::size_t(std::uint8_t(input[0])) | std::size_t(std::uint8_t(input[1])) << 8;
            input.remove_prefix(2);
        }
    }
    KolInputs inputs;
    std::array<std::set<std::string_view>, 6> records;
    std::array<std::string_view, 6> files_bytes;
    for (std::size_t k = 0; k < kKolFiles.size(); ++k) {
        const std::string_view bytes = input.substr(0, lengths[k]);
        files_bytes[k] = bytes;
        input.remove_prefix(bytes.size());
        inputs.hold(kKolFiles[k].name, bytes);
        const std::size_t n = kKolFiles[k].record_length;
        for (std::size_t at_byte = 0; at_byte + n <= bytes.size(); at_byte += n)
            records[k].insert(bytes.substr(at_byte, n));
    }

    ImportProgress quiet;
    std::array<KolFileReport, 6> reports;
    {
        StoreWriter writer(at.host);
        KolConverter converter(at.host, at.folders, writer, quiet, 0, &inputs);
        std::tie(reports[0], reports[1]) = converter.convert_den1_and_uma();
        reports[2] = converter.convert_den2();
        reports[3] = converter.convert_sei1();
        reports[4] = converter.convert_sei2();
        reports[5] = converter.convert_kis();
        fuzz::check(writer.sync().empty(), "syncing the store failed");
    }

    std::array<std::uint64_t, 6> files{};
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(at.prefix.path(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status();
        fuzz::check(!fs::is_symlink(status), "a link in the installation");
        if (!fs::is_regular_file(status)) continue;
        if (it->path() == at.host.settings_file()) continue;
        std::size_t k = 0;
        while (k < at.store.size() && !below(it->path(), at.store[k])) ++k;
        fuzz::check(k < at.store.size(), "a file outside the store folders");
        const std::string bytes = read_whole(it->path());
        fuzz::check(records[k].count(bytes) == 1, "a store file is not one record of its kind");
        ++files[k];
    }
    fuzz::check(!ec, "the installation cannot be walked");
    // Every record with a name of digits is stored under that name; of two with one name the
    // later wins. Checked where the winner lies within the converter's capacity.
    const std::string_view first_card = files_bytes[0].substr(0, KolDen1::kLength);
    for (std::size_t k = 0; k < kKolFiles.size(); ++k) {
        std::map<std::string, std::pair<std::string_view, std::size_t>> last;  // record, number
        const std::size_t n = kKolFiles[k].record_length;
        std::size_t number = 0;
        for (std::size_t at_byte = 0; at_byte + n <= files_bytes[k].size(); at_byte += n) {
            const std::string_view r = files_bytes[k].substr(at_byte, n);
            ++number;
            std::string name;
            if (k == 0 || k == 3) {
                name = race_name(r);
            } else if (k == 1) {
                if (first_card.size() == KolDen1::kLength)
                    name = runner_name(first_card.substr(2, 4), first_card.substr(12, 8),
                                       r.substr(0, 7));
            } else if (k == 2 || k == 4) {
                name = runner_name(r.substr(2, 4), r.substr(12, 8), r.substr(k == 2 ? 25 : 27, 7));
            } else if (digits(r.substr(0, 5))) {
                name = std::string(r.substr(0, 5)) + ".dat";
            }
            if (!name.empty()) last[name] = {r, number};
        }
        for (const auto& [name, record] : last) {
            if (record.second > kCapacity[k]) continue;
            fuzz::check(read_whole(at.store[k] / name) == record.first,
                        "a record is not stored under its own name");
        }
    }
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const KolFileReport& r = reports[k];
        fuzz::check(r.stored + r.rejected == r.records, "records neither stored nor rejected");
        fuzz::check(files[k] <= r.stored, "more files than records stored");
    }
    return 0;
}
