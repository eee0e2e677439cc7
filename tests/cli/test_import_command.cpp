/*
 * Runs the import verb on a fresh installation that 'setup' makes in each test's own temporary
 * folder, using sample LZH archives from the test data. It checks the exit code, the text and JSON
 * reports, stderr, and what is left in the archive folder. SetUp must succeed first, since every
 * path used lies under that installation. import() builds a CLI::App with only the verb on it: a
 * parse error becomes kExitUsage or kExitOk, and otherwise the code comes from what the command
 * left in the context.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_app.h"
#include "cli/cli_context.h"
#include "cli/import_command.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

const std::filesystem::path kArchives = std::filesystem::path(PELKO_TEST_DATA) / "import";

// Reads the bytes unchanged, so cutting the text cuts the archive itself.
std::string read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ImportRun {
    int code;
    std::string out;
    std::string err;
};

class CliImport : public ::testing::Test {
protected:
    // A failed setup stops the test, since every path below lies in the installation it makes.
    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(run_cli({"--prefix", m_dir.path().string(), "setup"}, out, err), 0) << err.str();
    }
    // Copies into drive_c/Pelko/Lzh, the folder that an import with no paths reads its archives
    // from.
    void add_archive(const std::string& name) {
        std::filesystem::copy_file(kArchives / name, m_dir.path() / "drive_c/Pelko/Lzh" / name);
    }
    // The verb on its own app, as pelko-cli runs it.
    ImportRun import(std::vector<std::string> args) {
        std::ostringstream out, err;
        CliContext ctx{out, err, m_dir.path().string()};
        CLI::App app;
        add_import_command(app, ctx);
        // CLI11's parse of a vector takes the arguments last first. So "import" goes to the front
        // and the whole list is reversed: {"--json"} becomes {"--json", "import"}.
        args.insert(args.begin(), "import");
        std::reverse(args.begin(), args.end());
        try {
            app.parse(args);
        } catch (const CLI::ParseError& e) {
            // app.exit gives 0 for requests such as --help and nonzero for real parse errors,
            // which become kExitUsage.
            return {app.exit(e, out, err) == 0 ? kExitOk : kExitUsage, out.str(), err.str()};
        }
        // Set by the verb's callback once parsing succeeded.
        return {ctx.exit_code, out.str(), err.str()};
    }

    test::TempDir m_dir;
};

TEST_F(CliImport, JsonReportOfACleanImport) {
    add_archive("ok.lzh");
    const ImportRun run = import({"--json"});
    EXPECT_EQ(run.code, 0) << run.err;
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["stored"], 6);
    EXPECT_EQ(report["rejected"], 0);
    EXPECT_EQ(report["failed_archives"], 0);
    EXPECT_TRUE(report["error"].is_null());
    ASSERT_EQ(report["archives"].size(), 1u);
    const auto& archive = report["archives"][0];
    EXPECT_EQ(archive["name"], "ok.lzh");
    EXPECT_EQ(archive["extracted"], true);
    EXPECT_TRUE(archive["error"].is_null());
    EXPECT_EQ(archive["files"]["kol_den1.kd2"]["records"], 1);
    EXPECT_EQ(archive["files"]["kol_uma.kd2"]["stored"], 1);
    EXPECT_EQ(archive["files"]["kol_kis.kd2"]["rejected"], 0);
    // Progress goes to stderr, one line per archive when it is no terminal.
    EXPECT_EQ(run.err, "import: ok.lzh\n");

    // The second time everything is already there; --json is --format json.
    const auto again = nlohmann::json::parse(import({"--format", "json"}).out);
    EXPECT_EQ(again["stored"], 6);
    // The second run still counts 6 stored, but none are written: all 6 are unchanged.
    EXPECT_EQ(again["written"], 0);
    EXPECT_EQ(again["unchanged"], 6);
    // --json and --format json give identical reports.
    EXPECT_EQ(nlohmann::json::parse(import({"--json"}).out), again);
    EXPECT_EQ(import({"--format", "text"}).out.substr(0, 15), "ok.lzh: extract");
}

TEST_F(CliImport, ARejectedRecordFailsWithItsReason) {
    add_archive("ok.lzh");
    add_archive("bad_record.LZH");
    const ImportRun run = import({});
    // One rejected record fails the run with 1 even though no archive failed. 7 records are stored
    // across both archives, and kol_kis.kd2 of bad_record.LZH stores 1 of its 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("bad_record.LZH: extracted"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("kol_kis.kd2: 2 records, 1 stored (1 written, 0 unchanged), 1 rejected"),
              std::string::npos)
        << run.out;
    // The reason quotes the field's value and the character it may not hold.
    EXPECT_NE(run.out.find("record 2: jockey_code \"../x \" holds \"/\""), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("2 archives, 7 records stored (7 written, 0 unchanged), 1 rejected, "
                           "0 archives failed"),
              std::string::npos)
        << run.out;
    // The reason goes to stderr too, with the archive and the file it came from.
    EXPECT_NE(run.err.find("pelko-cli: bad_record.LZH: kol_kis.kd2: record 2: jockey_code"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("did not store everything"), std::string::npos);
}

TEST_F(CliImport, PathsAreCopiedInFirstAndARefusedFileFailsTheRunWithItsName) {
    const std::filesystem::path elsewhere = m_dir.path() / "Downloads";
    std::filesystem::create_directories(elsewhere / "week");
    std::filesystem::copy_file(kArchives / "ok.lzh", elsewhere / "week" / "ok.lzh");
    // A text file with an .lzh name, which the copy-in step refuses.
    std::ofstream(elsewhere / "fake.lzh") << "no archive";

    // Both paths are copied in before the import: the folder's archive is taken and the fake is
    // refused.
    const ImportRun run =
        import({(elsewhere / "week").string(), (elsewhere / "fake.lzh").string(), "--json"});

    EXPECT_EQ(run.code, 1);
    const std::string fake = (elsewhere / "fake.lzh").string();
    EXPECT_NE(run.err.find("refused " + fake + ": " + fake +
                           " is not an LZH archive; it was not copied in\n"),
              std::string::npos)
        << run.err;
    // The good archive went in and was imported; nothing of the refused one is there.
    const auto report = nlohmann::json::parse(run.out);
    ASSERT_EQ(report["archives"].size(), 1u);
    EXPECT_EQ(report["archives"][0]["name"], "ok.lzh");
    EXPECT_EQ(report["stored"], 6);
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "drive_c/Pelko/Lzh/fake.lzh"));

    // Without a refusal the same batch succeeds, and without paths the run is as before.
    EXPECT_EQ(import({(elsewhere / "week" / "ok.lzh").string()}).code, 0);
    EXPECT_EQ(import({}).code, 0);
}

TEST_F(CliImport, ABrokenArchiveIsRefusedAndOneInTheFolderIsNamedOnce) {
    // A truncated copy of a good archive: its headers pass, its last member does not.
    const std::filesystem::path broken = m_dir.path() / "broken.lzh";
    const std::string whole = read_whole(kArchives / "ok.lzh");
    std::ofstream(broken, std::ios::binary) << whole.substr(0, whole.size() - 40);
    const std::filesystem::path folder = m_dir.path() / "drive_c/Pelko/Lzh";
    add_archive("ok.lzh");
    // Names with sizes, sorted, so an added file, a changed file or a leftover temporary all
    // change the listing.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string() + " " +
                            std::to_string(entry.file_size()));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = listing();

    const ImportRun refused = import({broken.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("refused " + broken.string() + ": "), std::string::npos)
        << refused.err;
    EXPECT_EQ(listing(), before) << "the archive folder is as it was, no temporary left";

    // Put there by hand, it fails the run, named once with how to go on without it.
    std::filesystem::copy_file(broken, folder / "broken.lzh");
    const ImportRun named = import({});
    EXPECT_EQ(named.code, 1);
    const std::string hint = "move it out of " + folder.string() + " to import without it";
    // The first "pelko-cli: broken.lzh: " must be followed somewhere by the hint, and a search
    // from one past it must find no second one.
    const auto first = named.err.find("pelko-cli: broken.lzh: ");
    ASSERT_NE(first, std::string::npos) << named.err;
    EXPECT_NE(named.err.find(hint, first), std::string::npos) << named.err;
    EXPECT_EQ(named.err.find("pelko-cli: broken.lzh: ", first + 1), std::string::npos) << named.err;
}

TEST_F(CliImport, RunErrorsAndUsageErrors) {
    // With the Sagyou folder gone the run fails before any archive, and the JSON report is still
    // printed.
    std::filesystem::remove_all(m_dir.path() / "drive_c/Pelko/Sagyou");
    const ImportRun missing = import({"--json"});
    EXPECT_EQ(missing.code, 1);
    const auto report = nlohmann::json::parse(missing.out);
    EXPECT_NE(report["error"].get<std::string>().find("work folder"), std::string::npos);
    EXPECT_TRUE(report["archives"].empty());

    // An unknown option is a parse error, so the code is kExitUsage, not 1.
    EXPECT_EQ(import({"--no-such-option"}).code, kExitUsage);
}

}  // namespace
}  // namespace pelko
