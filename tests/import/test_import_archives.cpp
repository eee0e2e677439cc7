/*
 * End-to-end tests that run run_import with its default extraction over real LZH fixtures copied
 * into a fresh Installation, then read back the report and the files filed in the store. The first
 * archive must have every kind stored once and must stay in the archive folder. The second must
 * have its damaged record rejected while its good one is stored, and the archive must still not
 * count as failed.
 */
#include <gtest/gtest.h>

#include "common/host/record_file.h"
#include "import/import_run.h"
#include "support/import_fixture.h"
#include "wording/import_messages.h"

namespace pelko {
namespace {

using test::Installation;

const std::filesystem::path kArchives = std::filesystem::path(PELKO_TEST_DATA) / "import";

// Real LZH archives through the archiver, end to end.
TEST(ImportArchives, AnArchiveIsExtractedAndEveryKindFiled) {
    Installation install;
    std::filesystem::copy_file(kArchives / "ok.lzh", install.archives() / "ok.lzh");
    ImportProgress quiet;
    const ImportReport report = run_import(install.host(), install.folders(), quiet);
    ASSERT_TRUE(report.ok()) << completion_message(report);
    ASSERT_EQ(report.archives.size(), 1u);
    EXPECT_TRUE(report.archives[0].extracted);
    for (const auto& file : report.archives[0].files) EXPECT_EQ(file.stored, 1u) << file.name;

    const auto& f = install.folders();
    // The card is filed under its year, named by the date followed by two two-digit codes, and
    // holds exactly one record.
    const auto card = read_file(install.path(f.den1_folder + "2000\\200001050511.dat"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->size(), KolDen1::kLength);
    EXPECT_EQ(KolDen1::from_bytes(*card)->slot(1).horse_id, "1234567");
    for (const auto& file :
         {f.sei1_folder + "2000\\200001050511.dat", f.den2_folder + "2000\\20000105\\1234567.dat",
          f.sei2_folder + "2000\\20000105\\1234567.dat",
          f.uma_folder + "2000\\20000105\\1234567.dat", f.kis_folder + "01088.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(install.path(file))) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(install.archives() / "ok.lzh"));
}

TEST(ImportArchives, ARejectedRecordLeavesTheOthersStored) {
    Installation install;
    std::filesystem::copy_file(kArchives / "bad_record.LZH", install.archives() / "bad_record.LZH");
    ImportProgress quiet;
    const ImportReport report = run_import(install.host(), install.folders(), quiet);
    EXPECT_EQ(report.stored(), 1u);
    EXPECT_EQ(report.rejected(), 1u);
    EXPECT_EQ(report.failed_archives(), 0u);
    const auto jockeys = install.contents(install.folders().kis_folder);
    ASSERT_EQ(jockeys.size(), 1u);
    EXPECT_EQ(jockeys.begin()->first, "01089.dat");
    // The stored jockey must equal the first record of the extracted work file, which the run
    // leaves in the work folder.
    EXPECT_EQ(jockeys.begin()->second,
              read_file(install.work() / "kol_kis.kd2")->substr(0, KolKis::kLength));
}

}  // namespace
}  // namespace pelko
