/*
 * Checks that decoding an LZH archive into memory with decode_lzh and writing it later with
 * extract_decoded leaves the same files, member outcomes and archive error as extract_lzh writing
 * straight from the archive. files_of and members_of turn folders and reports into comparable
 * values. stored_archive builds small archives byte by byte for cases the fixtures lack. The
 * KolInputs that extract_decoded fills is checked against the files it wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "import/import_test_data.h"
#include "import/lzh_decode.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using test::kLzhData;

// Maps each top-level file name to its bytes, read in binary, so one comparison covers both names
// and contents; subfolders are not descended.
std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// A level-0 archive of stored (uncompressed) members, as (name, bytes).
std::string stored_archive(const std::vector<std::pair<std::string, std::string>>& members) {
    // Gives the low `bytes` bytes of v, least significant first: le(0x0102, 2) yields 0x02 then
    // 0x01.
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::string archive;
    for (const auto& [name, bytes] : members) {
        std::uint16_t crc = 0;  // CRC-16, polynomial 0xA001 reflected
        for (unsigned char c : bytes) {
            crc ^= c;
            for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // Method "-lh0-", then packed and original size (equal, as nothing is packed), a fixed
        // four-byte field, byte 0x20, level byte 0, name length, name and CRC. For the 13-byte
        // name "a\\kol_kis.kd2" that is 5+4+4+4+1+1+1+13+2 = 35 bytes; the single length byte
        // limits names to 255 bytes.
        std::string header = "-lh0-" + le(size, 4) + le(size, 4) + le(0x28210000, 4) + "\x20" +
                             std::string(1, '\0') + static_cast<char>(name.size()) + name +
                             le(crc, 2);
        // The two lead bytes are the header's length and the sum of its bytes modulo 256, neither
        // counting the lead bytes themselves.
        unsigned sum = 0;
        for (unsigned char c : header) sum += c;
        archive += static_cast<char>(header.size());
        archive += static_cast<char>(sum & 0xFF);
        archive += header + bytes;
    }
    // A zero length byte where the next header would start ends the archive.
    return archive + std::string(1, '\0');
}

// An error as a comparable text: its code and context.
std::string shown(const Result<void>& outcome) {
    // Success gives the empty string, so two successes compare equal; every error field enters the
    // text, so any differing field shows in a failed comparison.
    if (outcome) return {};
    const Error& error = outcome.error();
    return std::to_string(static_cast<int>(error.code)) + " " + error.path + " " +
           std::to_string(error.os_error) + " " + error.field + " " + error.value + " " +
           error.detail + " " + std::to_string(error.count) + " " + std::to_string(error.of);
}

// Kept in report order, so comparing these lists also checks the order and count of members.
std::vector<std::pair<std::string, std::string>> members_of(const LzhExtractReport& report) {
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& member : report.members)
        members.emplace_back(member.name, shown(member.extracted));
    return members;
}

class LzhDecodeTest : public ::testing::TestWithParam<const char*> {};

// Decoding ahead and writing later must leave the work folder and the report exactly as
// extracting in turn does, damaged and hostile archives included.
TEST_P(LzhDecodeTest, WritesWhatExtractionWritesWithTheSameReport) {
    const fs::path archive = kLzhData / GetParam();
    test::TempDir extracted, written;
    const LzhExtractReport expected = extract_lzh(archive, extracted.path());

    // whole is asserted even for the damaged, non-archive and missing fixtures, so a failed read
    // still counts as whole; the over-budget test below is where it is false.
    const DecodedArchive decoded = decode_lzh(archive, 1 << 20);
    ASSERT_TRUE(decoded.whole);
    KolInputs held;
    const LzhExtractReport report = extract_decoded(decoded, written.path(), held);
    EXPECT_EQ(shown(report.archive_read), shown(expected.archive_read));
    EXPECT_EQ(members_of(report), members_of(expected));
    const auto files = files_of(written.path());
    EXPECT_EQ(files, files_of(extracted.path()));
    // What is held is what the files hold, so the converters may read it instead.
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(held.find(name)) << name;
        EXPECT_EQ(*held.find(name), bytes) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LzhDecodeTest,
                         ::testing::Values("level0.lzh", "level1.lzh", "level2.lzh",
                                           "hostile_level0.lzh", "hostile_level2.lzh",
                                           "crc_error.lzh", "truncated_data.lzh",
                                           "truncated_header.lzh", "not_lzh.lzh", "missing.lzh"));

// Both members flatten to one base name, and the later overwrites the earlier on disk; the held
// bytes must follow the same rule, so converters reading them see what the file holds.
TEST(LzhDecode, OfMembersWithOneBaseNameTheLaterIsHeldAsItIsTheFile) {
    test::TempDir temp;
    std::ofstream(temp / "twice.lzh", std::ios::binary)
        << stored_archive({{"a\\kol_kis.kd2", "earlier"}, {"b\\kol_kis.kd2", "later"}});
    const DecodedArchive decoded = decode_lzh(temp / "twice.lzh", 1 << 20);
    fs::create_directory(temp / "work");
    KolInputs held;
    ASSERT_TRUE(extract_decoded(decoded, temp / "work", held).ok());
    EXPECT_EQ(files_of(temp / "work"),
              (std::map<std::string, std::string>{{"kol_kis.kd2", "later"}}));
    EXPECT_EQ(held.find("kol_kis.kd2"), "later");
}

TEST(LzhDecode, AnArchiveOverItsBudgetHoldsNothingAndIsLeftToExtraction) {
    // An 8-byte budget is below the archive's size, so no member is kept rather than a partial
    // list.
    const DecodedArchive decoded = decode_lzh(kLzhData / "level2.lzh", 8);
    EXPECT_FALSE(decoded.whole);
    EXPECT_TRUE(decoded.members.empty());
}

TEST(LzhDecode, ReusedBuffersHoldOnlyTheNewBytes) {
    const DecodedArchive first = decode_lzh(kLzhData / "level2.lzh", 1 << 20);
    // Buffers larger than the members and full of other bytes.
    std::vector<std::string> spare(first.members.size(), std::string(4096, 'x'));
    // The spare buffers are moved in for reuse; equal bytes show each was cut to its member's
    // length, since overwriting only from the start would leave trailing 'x' bytes.
    const DecodedArchive again = decode_lzh(kLzhData / "level2.lzh", 1 << 20, std::move(spare));
    ASSERT_EQ(again.members.size(), first.members.size());
    for (std::size_t m = 0; m < first.members.size(); ++m) {
        EXPECT_EQ(again.members[m].bytes, first.members[m].bytes) << first.members[m].name;
    }
}

TEST(LzhDecode, AMissingWorkFolderIsReportedAsExtractionReportsIt) {
    test::TempDir temp;
    const DecodedArchive decoded = decode_lzh(kLzhData / "level2.lzh", 1 << 20);
    KolInputs held;
    const LzhExtractReport report = extract_decoded(decoded, temp / "absent", held);
    ASSERT_FALSE(report.archive_read);
    // extract_lzh also runs here, so the final check shows that neither path creates the missing
    // folder.
    EXPECT_EQ(shown(report.archive_read),
              shown(extract_lzh(kLzhData / "level2.lzh", temp / "absent").archive_read));
    EXPECT_TRUE(report.members.empty());
    EXPECT_FALSE(fs::exists(temp / "absent"));
}

}  // namespace
}  // namespace pelko
