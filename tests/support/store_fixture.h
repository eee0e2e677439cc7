#pragma once
// A data store in a temporary folder, and records to put in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "store/kol_den1.h"

namespace pelko::test {

class StoreFixture : public testing::Test {
protected:
    StoreFixture()
        : m_prefix(std::filesystem::temp_directory_path() / folder_name()),
          host(m_prefix, "C:\\WINDOWS") {
        std::filesystem::remove_all(m_prefix);
        std::filesystem::create_directories(m_prefix);
    }
    ~StoreFixture() override { std::filesystem::remove_all(m_prefix); }

    // Writes `bytes` as the file `relative` (a Windows path) below a store folder.
    void put(Folder folder, std::string_view relative, std::string_view bytes) {
        const auto file = host.to_host(settings.folder(folder) + std::string(relative));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Number of files and folders below the prefix.
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::recursive_directory_iterator(m_prefix)) {
            ++n;
        }
        return n;
    }

    // One folder per process and test; "/" of parameterised test names would nest it.
    static std::string folder_name() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return "pelko_race_" + std::to_string(::getpid()) + "_" + name;
    }

    std::filesystem::path m_prefix;
    Host host;
    SettingsRecord settings = SettingsRecord::defaults();
};

// A race card of 5 January 2000, venue 05, race 11, with the given runner slots.
struct Slot {
    std::string_view bracket_no, horse_no, horse_id;
};
inline KolDen1 race_card(std::initializer_list<Slot> slots) {
    KolDen1 card;
    card.put(KolDen1::kVenueCode, "05");
    card.put(KolDen1::kYear, "2000");
    card.put(KolDen1::kMeetingNo, "01");
    card.put(KolDen1::kMeetingDay, "05");
    card.put(KolDen1::kRaceNo, "11");
    card.put(KolDen1::kRaceDate, "20000105");
    card.put(KolDen1::kWeekdayCode, "05");
    int k = 1;
    for (const Slot& slot : slots) {
        const KolDen1::SlotFields f = KolDen1::slot_fields(k++);
        card.put(f.bracket_no, slot.bracket_no);
        card.put(f.horse_no, slot.horse_no);
        card.put(f.horse_id, slot.horse_id);
    }
    return card;
}

}  // namespace pelko::test
