#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/race_pack.h"

namespace pelko {
namespace {

constexpr std::int64_t kSettled = 1'000'000;

FileStamp stamp_of(std::uint64_t inode) {
    return {true, 2049, inode, 474, kSettled - 10, kSettled - 20};
}

struct Case {
    const char* what;
    std::string name;
    std::optional<std::string> record;  // as the store reader gave it
    FileStamp stamp;
};

// Records as a reader gets them: blanks in runs shorter and longer than a gap, at the
// start and the end, none at all, only blanks; a file without a record; a missing file.
std::vector<Case> cases() {
    const std::size_t n = 40;
    auto padded = [n](std::string text) {
        text.resize(n, ' ');
        return text;
    };
    return {
        {"runs of blanks", "a.dat", padded("12 3        45         678"), stamp_of(1)},
        {"leading blanks", "b.dat", padded("          x"), stamp_of(2)},
        {"no blank", "c.dat", std::string(n, '7'), stamp_of(3)},
        {"only blanks", "d.dat", std::string(n, ' '), stamp_of(4)},
        {"double-byte text", "e.dat", padded("\x83\x65\x83\x58\x83\x67  \x82\xa0"), stamp_of(5)},
        {"no record", "f.dat", std::nullopt, stamp_of(6)},
        {"missing file", "g.dat", std::nullopt, FileStamp{}},
    };
}

void pack_all(RacePack& pack, const std::vector<Case>& all) {
    for (const Case& c : all) {
        pack.put({"/store/day", c.name, 40, SIZE_MAX, c.stamp,
                  c.record ? std::optional<std::string_view>(*c.record) : std::nullopt});
    }
}

// The pack file of race `key` holding every case.
std::string packed(std::string_view key) {
    RacePack pack(kSettled);
    pack_all(pack, cases());
    return pack.serialise(key);
}

TEST(RacePack, GivesBackEveryRecordAsReadWhileItsFileIsUnchanged) {
    const auto all = cases();
    RacePack made(kSettled);
    pack_all(made, all);
    EXPECT_TRUE(made.needs_saving());
    RacePack read(kSettled);
    ASSERT_TRUE(read.read(made.serialise("2000\\race.dat"), "2000\\race.dat"));
    EXPECT_FALSE(read.needs_saving());
    // Asked for in another order than packed, as a race whose runners moved would.
    for (auto c = all.rbegin(); c != all.rend(); ++c) {
        SCOPED_TRACE(c->what);
        const auto found = read.find("/store/day", c->name, 40, SIZE_MAX, c->stamp);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c->record);
    }
    EXPECT_FALSE(read.needs_saving());
}

TEST(RacePack, AnyChangeOfTheStampOrOfHowItWasAskedForIsNotFound) {
    RacePack pack(kSettled);
    ASSERT_TRUE(pack.read(packed("k"), "k"));
    const FileStamp stamp = stamp_of(1);
    const auto changed = [&](auto change) {
        FileStamp s = stamp;
        change(s);
        return s;
    };
    const std::vector<std::pair<const char*, FileStamp>> stamps = {
        {"device", changed([](FileStamp& s) { ++s.device; })},
        {"inode", changed([](FileStamp& s) { ++s.inode; })},
        {"size", changed([](FileStamp& s) { ++s.size; })},
        {"change time", changed([](FileStamp& s) { ++s.changed_ns; })},
        {"modification time", changed([](FileStamp& s) { ++s.modified_ns; })},
        {"gone", FileStamp{}},
    };
    for (const auto& [what, other] : stamps) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(pack.find("/store/day", "a.dat", 40, SIZE_MAX, other).has_value());
    }
    EXPECT_FALSE(pack.find("/store/day", "a.dat", 40, 20, stamp).has_value());
    EXPECT_FALSE(pack.find("/store/day", "a.dat", 39, SIZE_MAX, stamp).has_value());
    EXPECT_FALSE(pack.find("/store/other", "a.dat", 40, SIZE_MAX, stamp).has_value());
    EXPECT_FALSE(pack.find("/store/day", "A.dat", 40, SIZE_MAX, stamp).has_value());
    EXPECT_TRUE(pack.find("/store/day", "a.dat", 40, SIZE_MAX, stamp).has_value());
}

// A pack file cut short, holding garbage or written for another race is not believed,
// whatever byte is wrong.
TEST(RacePack, DamagedOrForeignFilesAreNotRead) {
    const std::string good = packed("2000\\race.dat");
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""},
        {"another race", packed("2000\\other.dat")},
        {"garbage", std::string(good.size(), '\x5a')},
    };
    for (std::size_t cut : {std::size_t(4), std::size_t(16), good.size() / 2, good.size() - 1}) {
        files.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    }
    for (std::size_t at = 0; at < good.size(); at += 37) {
        std::string flipped = good;
        flipped[at] = char(flipped[at] ^ 0x10);
        files.emplace_back("byte " + std::to_string(at) + " flipped", flipped);
    }
    files.emplace_back("trailing byte", good + "x");
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        RacePack pack(kSettled);
        EXPECT_FALSE(pack.read(bytes, "2000\\race.dat"));
        EXPECT_EQ(pack.size(), 0u);
    }
}

// Within the clock's last tick a file can change again without its stamp moving: a record
// read from such a file is not packed, and an older one of it is dropped.
TEST(RacePack, RecordsOfFilesChangedLatelyAreNotPacked) {
    RacePack pack(kSettled);
    ASSERT_TRUE(pack.read(packed("k"), "k"));
    const std::string record(40, 'r');
    FileStamp recent = stamp_of(1);
    recent.changed_ns = kSettled;
    EXPECT_FALSE(pack.find("/store/day", "a.dat", 40, SIZE_MAX, recent).has_value());
    pack.put({"/store/day", "a.dat", 40, SIZE_MAX, recent, record});
    FileStamp new_file = stamp_of(9);
    new_file.modified_ns = kSettled + 5;
    pack.put({"/store/day", "new.dat", 40, SIZE_MAX, new_file, record});
    pack.find("/store/day", "b.dat", 40, SIZE_MAX, stamp_of(2));
    ASSERT_TRUE(pack.needs_saving());

    RacePack saved(kSettled);
    ASSERT_TRUE(saved.read(pack.serialise("k"), "k"));
    // Only the record asked for and still trusted is kept.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved.find("/store/day", "b.dat", 40, SIZE_MAX, stamp_of(2)).has_value());
}

TEST(RacePack, RecordsNotAskedForAreDroppedAndANewRecordReplacesTheOld) {
    RacePack pack(kSettled);
    ASSERT_TRUE(pack.read(packed("k"), "k"));
    EXPECT_FALSE(pack.needs_saving());  // nothing asked yet: nothing to save
    const std::string newer = std::string("1") + std::string(39, ' ');
    pack.find("/store/day", "a.dat", 40, SIZE_MAX, stamp_of(11));
    pack.put({"/store/day", "a.dat", 40, SIZE_MAX, stamp_of(11), newer});
    ASSERT_TRUE(pack.needs_saving());

    RacePack saved(kSettled);
    ASSERT_TRUE(saved.read(pack.serialise("k"), "k"));
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.find("/store/day", "a.dat", 40, SIZE_MAX, stamp_of(11)),
              std::optional<std::optional<std::string>>(newer));
}

// Where the run wrote a file on the store file's device, that file's change time decides,
// whatever the program's clock says: a file changed before it is packed, even within the
// clock's last two seconds or ahead of the clock, and one changed as late or later is not.
TEST(RacePack, AFileWrittenOnTheDeviceDecidesWhatIsSettled) {
    const std::vector<DeviceWritten> written = {{2049, kSettled + 1000}};
    RacePack pack(kSettled, &written);
    const std::string record(40, 'r');
    struct Row {
        const char* name;
        std::uint64_t device;
        std::int64_t changed_ns;
        bool packed;
    };
    const Row rows[] = {
        {"a.dat", 2049, kSettled + 999, true},    // past the clock, before the written file
        {"b.dat", 2049, kSettled + 1000, false},  // in the written file's tick
        {"c.dat", 2049, kSettled + 5000, false},
        {"d.dat", 7, kSettled + 999, false},  // another device: the clock's rule
        {"e.dat", 7, kSettled - 1, true},
    };
    for (const Row& row : rows) {
        FileStamp stamp = stamp_of(1);
        stamp.device = row.device;
        stamp.changed_ns = stamp.modified_ns = row.changed_ns;
        pack.put({"/store/day", row.name, 40, SIZE_MAX, stamp, record});
    }
    RacePack saved(kSettled);
    ASSERT_TRUE(saved.read(pack.serialise("k"), "k"));
    EXPECT_EQ(saved.size(), 2u);
    for (const Row& row : rows) {
        FileStamp stamp = stamp_of(1);
        stamp.device = row.device;
        stamp.changed_ns = stamp.modified_ns = row.changed_ns;
        EXPECT_EQ(saved.find("/store/day", row.name, 40, SIZE_MAX, stamp).has_value(), row.packed)
            << row.name;
    }
}

}  // namespace
}  // namespace pelko
