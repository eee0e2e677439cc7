// pelko-cli as a shell runs it, over a table of arguments and changes to an installation:
// the exit code and what stderr says.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "cli/cli_child.h"
#include "common/host/record_file.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::ChildStdout;

enum class Change {
    none,
    missing_prefix,
    empty_settings,
    garbage_settings,  // escape sequences where the folders should be
    // Below: the child must be one that file modes refuse.
    unreadable_settings,
    unreadable_year_folder,
    unreadable_race_file,
    unreadable_horse_folder,
};

// Relies on declaration order: every member from unreadable_settings on takes a permission away.
// Only those rows get the unprivileged wrapper, or are skipped without one, so a new change must
// be declared on the right side of that member.
bool needs_unprivileged(Change change) { return change >= Change::unreadable_settings; }

// One row of the table. Its args follow a leading "--prefix <installation>", its change holds for
// that run only, and both its code and its pattern must hold.
struct Case {
    const char* what;
    Change change;
    std::vector<std::string> args;  // "{prefix}" stands for the installation
    int shell_code;                 // as a shell sees it: 128 + the signal that ended it
    const char* err;                // a pattern stderr must match (ECMAScript, searched)
    // The rows that change it expect either exit 1 with "No space left on device" or 128 + SIGPIPE
    // with an empty stderr.
    ChildStdout out = ChildStdout::file;
};

// Codes: 0 for a good run, 1 for a failing run or installation, 2 for a bad argument. "^$" demands
// an empty stderr. In the escape-sequence row the four source backslashes become the regex \\,
// which is one literal backslash, so stderr must show the text \x1b[31m rather than the byte.
const Case kCases[] = {
    {"a sound run", Change::none, {"races", "2000"}, 0, "^$"},
    {"a global option after the verb",
     Change::none,
     {"races", "2000", "--prefix", "{prefix}"},
     0,
     "^$"},
    {"stdout on a full disk",
     Change::none,
     {"races", "2000"},
     1,
     "^pelko-cli: cannot write the output: No space left on device\n$",
     ChildStdout::dev_full},
    {"help on a full disk",
     Change::none,
     {"predict", "--help"},
     1,
     "No space left on device",
     ChildStdout::dev_full},
    {"a closed pipe",
     Change::none,
     {"races", "2000"},
     128 + SIGPIPE,
     "^$",
     ChildStdout::closed_pipe},
    {"no installation: backtest",
     Change::missing_prefix,
     {"backtest"},
     1,
     "^pelko-cli: no installation at .*; run 'pelko-cli setup' .* --prefix\n$"},
    {"no installation: races",
     Change::missing_prefix,
     {"races", "2000"},
     1,
     "no installation at .*pelko-cli setup"},
    {"an empty settings file", Change::empty_settings, {"settings"}, 1, "no installation at"},
    {"a settings file of escape sequences",
     Change::garbage_settings,
     {"races", "2000"},
     1,
     "no race-card folder for the year 2000: .*\\\\x1b\\[31m"},
    {"an unreadable settings file",
     Change::unreadable_settings,
     {"settings"},
     1,
     "^pelko-cli: cannot read .*/KIV\\.INI: Permission denied\n$"},
    {"an unreadable year folder",
     Change::unreadable_year_folder,
     {"races", "2000"},
     1,
     "cannot list the folder .*/kol_den1/2000: Permission denied"},
    {"an unreadable race file",
     Change::unreadable_race_file,
     {"predict", "200001290511.dat"},
     1,
     "cannot read .*/kol_den1/2000/200001290511\\.dat: Permission denied"},
    {"an unreadable horse folder: predict",
     Change::unreadable_horse_folder,
     {"predict", "200001290511.dat"},
     1,
     "cannot read .*/kol_uma/.*: Permission denied"},
    {"an unreadable horse folder: backtest",
     Change::unreadable_horse_folder,
     {"backtest", "--no-cache", "--from", "20000129", "--to", "20000129"},
     1,
     "200001290511\\.dat: cannot read .*/kol_uma/.*\n(.|\n)*races were left out"},
    {"a year of five digits",
     Change::none,
     {"races", "20001"},
     2,
     "^pelko-cli: YEAR: expected a year of four digits, got 20001; see 'pelko-cli races "
     "--help'\n$"},
    {"points beyond 18",
     Change::none,
     {"predict", "200001290511.dat", "--points=19"},
     2,
     "--points"},
    {"a threshold that is no number",
     Change::none,
     {"backtest", "--odds-filter", "20x"},
     2,
     "--odds-filter: expected an odds threshold"},
    {"a threshold of 0",
     Change::none,
     {"predict", "200001290511.dat", "--then", "exclude:0"},
     2,
     "--then"},
    {"an edit outside the grid",
     Change::none,
     {"predict", "200001290511.dat", "--then", "edit:19,1=5"},
     2,
     "R 1-18, C 1-11"},
    {"an unknown option",
     Change::none,
     {"races", "2000", "--bogus"},
     2,
     "^pelko-cli: unknown option '--bogus'; see 'pelko-cli races --help'\n$"},
    {"an unknown short option",
     Change::none,
     {"-x"},
     2,
     "^pelko-cli: unknown option '-x'; see 'pelko-cli --help'\n$"},
};

class CliExitCodes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One store serves every row. The mode set next gives the owner rwx and group and others
        // r-x, so a child run as another user reaches the files below the prefix and is refused
        // only where a row clears a mode.
        s_store = new test::SampleStore(PELKO_SAMPLES);
        // Reachable by another user, for a child run as nobody.
        fs::permissions(s_store->host().prefix(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
    }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    static inline test::SampleStore* s_store = nullptr;
};

// Applies a change, and takes it back when it goes out of scope.
class Changed {
public:
    // Applies at most one change, so one saved settings text and one saved mode are enough to undo
    // it. missing_prefix needs no change here, since the test passes a path that does not exist.
    Changed(Change change, const fs::path& prefix) : m_prefix(prefix) {
        const fs::path data = prefix / "drive_c/Pelko/data";
        switch (change) {
            case Change::none:
            case Change::missing_prefix:
                break;
            case Change::empty_settings:
                replace_settings("");
                break;
            case Change::garbage_settings: {
                std::string garbage;
                while (garbage.size() < 356) garbage += "\x1b[31m";
                // Worked: each "\x1b[31m" is 5 bytes, so 72 copies make 360. The cut to 356 keeps
                // 71 whole sequences and one lone ESC byte at the end.
                replace_settings(garbage.substr(0, 356));
                break;
            }
            case Change::unreadable_settings:
                forbid(settings_file());
                break;
            case Change::unreadable_year_folder:
                forbid(data / "kol_den1/2000");
                break;
            case Change::unreadable_race_file:
                forbid(data / "kol_den1/2000/200001290511.dat");
                break;
            case Change::unreadable_horse_folder:
                forbid(data / "kol_uma");
                break;
        }
    }
    // Runs as each loop pass ends, so the next row sees the installation as it was. It restores
    // only what was changed, keyed on m_settings being engaged and m_forbidden being set, and it
    // discards the write's result.
    ~Changed() {
        if (m_settings) (void)write_file_atomically(settings_file(), *m_settings);
        if (!m_forbidden.empty()) fs::permissions(m_forbidden, m_mode);
    }

private:
    fs::path settings_file() const { return m_prefix / "drive_c/WINDOWS/KIV.INI"; }
    void replace_settings(const std::string& bytes) {
        m_settings = read_file(settings_file()).value_or(std::string());
        // ASSERT_TRUE returns only from this function: a failed write records a failure and the
        // row still runs.
        ASSERT_TRUE(write_file_atomically(settings_file(), bytes));
    }
    void forbid(const fs::path& path) {
        m_forbidden = path;
        m_mode = fs::status(path).permissions();
        // Clears every bit after the old mode is saved. File modes do not stop a privileged user,
        // which is why these rows need the unprivileged child.
        fs::permissions(path, fs::perms::none);
    }

    fs::path m_prefix;
    std::optional<std::string> m_settings;
    fs::path m_forbidden;
    fs::perms m_mode{};
};

TEST_F(CliExitCodes, ArgumentsAndInstallations) {
    const fs::path prefix = s_store->host().prefix();
    // A file with every permission bit cleared is made in the prefix, handed by path to
    // find_unprivileged and then removed. A non-empty reason then skips each permission row, and
    // otherwise the wrapper runs them.
    const fs::path probe = prefix / "probe";
    ASSERT_TRUE(write_file_atomically(probe, "x"));
    fs::permissions(probe, fs::perms::none);
    const test::Unprivileged unprivileged = test::find_unprivileged(probe.string());
    fs::remove(probe);

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> wrapper;
        if (needs_unprivileged(c.change)) {
            if (!unprivileged.reason.empty()) {
                std::cout << "[  SKIPPED ] " << c.what << ": " << unprivileged.reason << "\n";
                continue;
            }
            wrapper = unprivileged.wrapper;
        }
        const std::string used =
            c.change == Change::missing_prefix ? "/nonexistent/pelko" : prefix.string();
        // --prefix always comes before the verb; the "{prefix}" row passes it a second time after
        // the verb.
        std::vector<std::string> args{"--prefix", used};
        for (const std::string& arg : c.args) args.push_back(arg == "{prefix}" ? used : arg);

        // Const in the loop body, so the change is undone when this pass ends, even after a failed
        // expectation.
        const Changed changed(c.change, prefix);
        const test::ChildResult run = test::run_child(wrapper, PELKO_CLI_PROGRAM, args, c.out);
        // Reported as a shell would: a signal's number plus 128, so SIGPIPE, 13 on Linux, gives
        // 141.
        const int shell_code = run.signal != 0 ? 128 + run.signal : run.exit_code;
        EXPECT_EQ(shell_code, c.shell_code) << run.err;
        EXPECT_TRUE(std::regex_search(run.err, std::regex(c.err))) << run.err;
        // Holds for every row: no raw ESC byte may reach stderr.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached stderr";
    }
}

}  // namespace
}  // namespace pelko
