/*
 * Checks pelko-cli's terminal output in process: control characters shown escaped, the import
 * progress line's redraw rate and its plain form, every help text within 80 display columns, and a
 * failing output stream turning a run into exit 1. The progress test drives a clock set by hand,
 * so no result depends on the machine's speed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "cli/cli_app.h"
#include "cli/fd_output.h"
#include "cli/help_formatter.h"
#include "cli/import_progress_line.h"
#include "cli/terminal_text.h"

namespace pelko {
namespace {

// Resumes one past each match, so overlapping occurrences count: "aaa" holds "aa" twice.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(CliOutput, ControlCharactersAreShownEscaped) {
    // ESC, tab, line feed and DEL each become \x with two hex digits.
    EXPECT_EQ(escape_controls("\x1b[31mred\x1b[0m"), "\\x1b[31mred\\x1b[0m");
    EXPECT_EQ(escape_controls("a\tb\nc\x7f"), "a\\x09b\\x0ac\\x7f");
    EXPECT_EQ(escape_controls("\xc2\x9b"
                              "2J"),
              "\\u009b2J");                                  // CSI as a C1 character
    EXPECT_EQ(escape_controls("京都 1Ｒ ©"), "京都 1Ｒ ©");  // printable text stays
    // CSV keeps the line feeds that end its lines; one inside a quoted field is data.
    EXPECT_EQ(csv_for_terminal("a,\"x\x1b[2J\ny\"\"\"\nb,\r\n"),
              "a,\"x\\x1b[2J\\x0ay\"\"\"\nb,\\x0d\n");
}

TEST(CliOutput, ProgressRedrawsAtMostTenTimesASecond) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    std::ostringstream err;
    {
        // The clock lambda returns only the time the loop sets. The object is destroyed at the end
        // of this block, before err is read, and by then the bar has been taken off the line.
        ImportProgressLine progress(err, true, [&] { return now; });
        progress.archive_name("a.lzh");
        progress.kol_file("kol_den1.kd2");
        // A thousand records over half a second: a percent every 5 ms.
        for (int percent = 1; percent <= 100; ++percent) {
            now += milliseconds(5);
            progress.record_progress(percent);
        }
    }
    // Each draw shows one percent sign, so counting them counts the draws.
    const std::size_t draws = occurrences(err.str(), "%");
    EXPECT_GE(draws, 5u) << err.str();
    EXPECT_LE(draws, 6u) << err.str();  // the first at 0 ms, then one per 100 ms
    EXPECT_TRUE(err.str().ends_with("\r\033[K")) << "the bar is taken off the line at the end";

    // Where nothing can be redrawn: one line per archive, and not a byte of bar.
    std::ostringstream plain;
    {
        // With false there is no redraw: percentages print nothing, and each archive name gets its
        // own line, escaped like other terminal text.
        ImportProgressLine progress(plain, false, [&] { return now; });
        progress.archive_name("a.lzh");
        progress.kol_file("kol_den1.kd2");
        for (int percent = 1; percent <= 100; ++percent) progress.record_progress(percent);
        progress.archive_name("b\x1b.lzh");
    }
    EXPECT_EQ(plain.str(), "import: a.lzh\nimport: b\\x1b.lzh\n");
}

TEST(CliOutput, EveryHelpFitsEightyColumns) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"setup", "--help"},
                                               {"settings", "--help"},
                                               {"import", "--help"},
                                               {"races", "--help"},
                                               {"predict", "--help"},
                                               {"backtest", "--help"}}) {
        std::ostringstream out, err;
        ASSERT_EQ(run_cli(args, out, err), 0) << args.front();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // Measured per line with display_width, not by bytes.
            EXPECT_LE(display_width(line), 80) << args.front() << ": " << line;
        }
    }
    // At width 7, "one two" is exactly 7 and fits; adding "three" would not.
    EXPECT_EQ(wrap_words("one two three", 7), "one two\nthree");
}

TEST(CliOutput, AWriteErrorOfTheOutputFailsTheRun) {
    // Opening /dev/full succeeds, while every write to it fails with ENOSPC.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        FdOutput full(fd);
        // The inner block ends the stream and FdOutput before the descriptor is closed below.
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(run_cli({"--version"}, out, err), 1);
        EXPECT_EQ(err.str(), "pelko-cli: cannot write the output: No space left on device\n");
    }
    ::close(fd);
}

}  // namespace
}  // namespace pelko
