// The run with the built-in archiver decodes the next archive while converting the current
// one and holds back replacements of existing files; what it leaves and reports must be
// what extracting each archive in its turn leaves and reports.

#include <gtest/gtest.h>

#include "common/host/record_file.h"
#include "import/import_run.h"
#include "import/import_test_data.h"
#include "support/import_fixture.h"
#include "support/read_only_folder.h"
#include "wording/japanese_text.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Installation;

// This is the root of the test data. The damaged fixtures below come from its import and lzh
// folders, and the good days come from kSamples.
const fs::path kData = fs::path(PELKO_TEST_DATA);
using test::kSamples;

// Turns each progress callback into a "widget=value" string, in call order, so the progress of two
// runs can be compared event for event; record_progress(50) is logged as "Bar1=50".
struct EventLog : ImportProgress {
    std::vector<std::string> events;
    void phase(std::string_view t) override { add("Label1", t); }
    void archive_name(std::string_view t) override { add("Label2", t); }
    void record_progress(int p) override { add("Bar1", std::to_string(p)); }
    void archive_count(std::string_view t) override { add("Label3", t); }
    void archive_progress(int p) override { add("Bar2", std::to_string(p)); }
    void kol_file(std::string_view t) override { add("file", t); }
    void add(std::string_view what, std::string_view value) {
        events.push_back(std::string(what) + "=" + std::string(value));
    }
};

// Everything a report says, as lines, the installation's folder shown as <root>.
std::vector<std::string> lines_of(const ImportReport& report, const fs::path& root) {
    std::vector<std::string> lines;
    const auto text = [&](const Error& error) {
        std::string line = japanese_text(error);
        // Each Installation has its own root, so unless every occurrence is replaced, the reports
        // of the two runs could never be equal.
        for (std::size_t at; (at = line.find(root.string())) != std::string::npos;) {
            line.replace(at, root.string().size(), "<root>");
        }
        return line;
    };
    // Run-level errors come first, then each archive as its name and extracted value, its own
    // errors, and one line per kol file.
    for (const Error& error : report.errors) lines.push_back("error " + text(error));
    for (const auto& archive : report.archives) {
        lines.push_back(archive.name + " " + std::to_string(archive.extracted));
        for (const Error& error : archive.errors) lines.push_back(text(error));
        for (const auto& f : archive.files) {
            // The counts are records, stored, written, rejected and errors_omitted; for example,
            // "kol_kis.kd2 1 1 1 0 0" means one record stored and written.
            lines.push_back(f.name + " " + std::to_string(f.records) + " " +
                            std::to_string(f.stored) + " " + std::to_string(f.written) + " " +
                            std::to_string(f.rejected) + " " + std::to_string(f.errors_omitted));
            for (const Error& error : f.errors) lines.push_back(text(error));
        }
    }
    return lines;
}

struct Outcome {
    std::vector<std::string> first, second;  // reports of a first and a second run
    std::vector<std::string> events;         // progress of the first run
    // Every regular file under the installation root after both runs, keyed by its path relative
    // to the root: store, work folder and archives alike.
    std::map<std::string, std::string> files;

    bool operator==(const Outcome&) const = default;
};

// Sample days, good and damaged fixtures, and names that are no archive, in one folder.
Outcome import_twice(const ArchiveExtraction& extraction) {
    Installation install;
    const fs::path archives = install.archives();
    for (const char* day : {"20000108.lzh"}) {
        fs::copy_file(kSamples / day, archives / day);
    }
    // The fixtures are renamed so that name order places them among the sample days: ok.lzh
    // follows 20000108, and the damaged ones fall on the 9th and 10th. "20000116.Lzh" has the
    // mixed-case extension that is_lzh_name refuses, and notes.txt is no archive at all.
    fs::copy_file(kData / "import/ok.lzh", archives / "20000108b.lzh");
    fs::copy_file(kData / "import/bad_record.LZH", archives / "bad_record.LZH");
    fs::copy_file(kData / "lzh/crc_error.lzh", archives / "20000109a.lzh");
    fs::copy_file(kData / "lzh/hostile_level0.lzh", archives / "20000109h.lzh");
    fs::copy_file(kData / "lzh/truncated_data.lzh", archives / "20000110t.lzh");
    fs::copy_file(kData / "lzh/not_lzh.lzh", archives / "20000110n.lzh");
    fs::copy_file(kSamples / "20000116.lzh", archives / "20000116.Lzh");
    Installation::write(archives / "notes.txt", "no archive");

    Outcome outcome;
    EventLog log;
    // The second run reads the same archives over the store the first one left, so it exercises
    // replacing files that already exist; only the first run's progress is kept.
    outcome.first =
        lines_of(run_import(install.host(), install.folders(), log, extraction), install.root());
    outcome.events = log.events;
    ImportProgress quiet;
    outcome.second =
        lines_of(run_import(install.host(), install.folders(), quiet, extraction), install.root());
    for (const auto& entry : fs::recursive_directory_iterator(install.root())) {
        if (!entry.is_regular_file()) continue;
        outcome.files[entry.path().lexically_relative(install.root()).string()] =
            *read_file(entry.path());
    }
    return outcome;
}

TEST(ImportAhead, DecodingAheadLeavesAndReportsWhatExtractingInTurnDoes) {
    // A default ArchiveExtraction is the run that decodes the next archive ahead. in_turn with
    // extract_lzh extracts each archive only when its turn comes, which is the reference every
    // field must match.
    const Outcome ahead = import_twice({});
    const Outcome in_turn = import_twice(ArchiveExtraction::in_turn(extract_lzh));
    EXPECT_EQ(ahead.first, in_turn.first);
    EXPECT_EQ(ahead.second, in_turn.second);
    EXPECT_EQ(ahead.events, in_turn.events);
    EXPECT_EQ(ahead.files, in_turn.files);
    // Guards against both runs importing nothing, which would make every comparison above pass
    // trivially.
    EXPECT_GT(ahead.files.size(), 300u);
}

// Gives each archive exactly one member, a kol_kis.kd2 holding one jockey record, so that several
// archives can name the same store file.
class HeldRewriteRunTest : public ::testing::Test {
protected:
    // The archive file only has to exist; its jockey bytes are kept in m_archives under its file
    // name.
    void add_archive(const std::string& name, const KolKis& jockey) {
        Installation::write(m_install.archives() / name, "archive " + name);
        m_archives[name] = std::string(jockey.bytes());
    }
    ImportReport run() {
        ImportProgress quiet;
        return run_import(
            m_install.host(), m_install.folders(), quiet,
            ArchiveExtraction::in_turn([this](const fs::path& archive, const fs::path& work) {
                // Looks the archive up by file name, where at throws for a name add_archive never
                // saw. The report lists the one member with no error.
                Installation::write(work / "kol_kis.kd2",
                                    m_archives.at(archive.filename().string()));
                return LzhExtractReport{{}, {{"kol_kis.kd2", {}}}};
            }));
    }
    static const KolFileReport& jockeys(const ImportReport& report, std::size_t archive) {
        // Index 5 is kol_kis.kd2, the last of the six file reports.
        return report.archives.at(archive).files.at(5);
    }
    // Files of the store: bytes, inodes and times.
    std::map<std::string, Installation::FileState> store_state() const {
        auto files = m_install.snapshot();
        // Keeps only paths containing "/data/", which are the store folders; the work folder is
        // emptied and refilled on every run.
        std::erase_if(files,
                      [](const auto& e) { return e.first.find("/data/") == std::string::npos; });
        return files;
    }
    fs::path jockey_file() const {
        return m_install.path(m_install.folders().kis_folder + "01088.dat");
    }

    Installation m_install;
    std::map<std::string, std::string> m_archives;
};

TEST_F(HeldRewriteRunTest, AFileNamedByEveryArchiveIsLeftAloneByASecondRun) {
    // Both archives name jockey 01088. B comes later in name order, so its record is the one left
    // in the file, yet each archive reports its own write.
    add_archive("A.LZH", test::jockey("01088", "00001"));
    add_archive("B.LZH", test::jockey("01088", "00002"));
    const ImportReport first = run();
    EXPECT_EQ(jockeys(first, 0).written, 1u);
    EXPECT_EQ(jockeys(first, 1).written, 1u);
    EXPECT_EQ(read_file(jockey_file()), std::string(test::jockey("01088", "00002").bytes()));

    // The snapshot holds inodes and times as well as bytes, so rewriting the file with equal bytes
    // would still show.
    const auto before = store_state();
    const ImportReport second = run();
    // Each record finds the file in its turn and the file ends as it was: nothing is written.
    EXPECT_EQ(jockeys(second, 0).written, 0u);
    EXPECT_EQ(jockeys(second, 1).written, 0u);
    EXPECT_TRUE(second.ok());
    EXPECT_EQ(store_state(), before);  // bytes, inodes and times
}

TEST_F(HeldRewriteRunTest, AReplacementThatCannotBeWrittenRejectsEveryRecordOfIt) {
    const KolKis old = test::jockey("01088", "00000");
    Installation::write(jockey_file(), std::string(old.bytes()));
    // An empty error() means the folder was made read only; otherwise the test could show nothing.
    test::ReadOnlyFolder read_only(m_install.path(m_install.folders().kis_folder));
    ASSERT_EQ(read_only.error(), "");
    add_archive("A.LZH", test::jockey("01088", "00001"));
    add_archive("B.LZH", test::jockey("01088", "00001"));
    const ImportReport report = run();
    // Restored straight after the run, before any ASSERT below can end the test.
    read_only.restore();

    // Both archives carry the same record, and neither gets it through: each is rejected at record
    // 1 with cannot_create, and the old bytes stay.
    for (std::size_t archive : {0u, 1u}) {
        EXPECT_EQ(jockeys(report, archive).stored, 0u);
        EXPECT_EQ(jockeys(report, archive).written, 0u);
        EXPECT_EQ(jockeys(report, archive).rejected, 1u);
        ASSERT_EQ(jockeys(report, archive).errors.size(), 1u);
        EXPECT_EQ(jockeys(report, archive).errors[0].code, ErrorCode::cannot_create);
        EXPECT_EQ(jockeys(report, archive).errors[0].record, 1u);
    }
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(read_file(jockey_file()), std::string(old.bytes()));
}

}  // namespace
}  // namespace pelko
