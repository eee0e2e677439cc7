#include "race_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "common/fixed_field.h"
#include "common/numeric_value.h"
#include "import/kol_den1.h"
#include "import/store_name.h"

namespace pelko::bench {

std::vector<std::filesystem::path> race_store_files(const RaceWorkingSet& set,
                                                    std::string_view race_file,
                                                    const SettingsRecord& settings,
                                                    const Host& host) {
    std::vector<std::filesystem::path> files;
    auto add = [&](const std::string& folder, const StoreName& name) {
        if (name.ok()) files.push_back(host.to_host(folder + name.file));
    };
    auto card = [&](KolField f) { return field_bytes(set.race_card, f.offset, f.length); };
    const std::string year(card(KolDen1::kYear));
    const std::string date(card(KolDen1::kRaceDate));
    // The race card sits below the year its name begins with.
    StoreName card_name;
    card_name.file = std::string(race_file.substr(0, 4)) + "\\" + std::string(race_file);
    add(settings.den1_folder(), card_name);
    add(settings.sei1_folder(), race_file_name(card(KolDen1::kYear), card(KolDen1::kRaceDate),
                                               card(KolDen1::kVenueCode), card(KolDen1::kRaceNo)));
    for (int r = 1; r <= kMaxRunners; ++r) {
        // Rows whose horse id or jockey code reads as 0 have no files to read.
        if (numeric_value(set.horse_id_key[r]) == 0) continue;
        const StoreName runner = runner_file_name(year, date, set.horse_id_key[r]);
        add(settings.sei2_folder(), runner);
        add(settings.den2_folder(), runner);
        if (numeric_value(set.jockey_code_key[r]) != 0) {
            add(settings.kis_folder(), jockey_file_name(set.jockey_code_key[r]));
        }
        add(settings.uma_folder(), runner);
    }
    return files;
}

std::size_t read_files(const std::vector<std::filesystem::path>& files) {
    std::array<char, 4096> buffer;
    std::size_t total = 0;
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
            total += std::size_t(n);
        }
        ::close(fd);
    }
    return total;
}

}  // namespace pelko::bench
