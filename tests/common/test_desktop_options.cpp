/*
 * Tests answer_help_or_version: it looks for an argument that is exactly --help or --version,
 * writes the usage text or the name and version to the output and returns 0, returns no code for
 * anything else so the arguments are left to Qt, and returns 1 with a message on the error stream
 * when the output fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/desktop_options.h"
#include "common/version.h"

namespace pelko {
namespace {

constexpr DesktopProgram kDesktopProgram{"Pelko", "Usage: Pelko\n"};

struct DesktopAnswer {
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

DesktopAnswer ask_desktop_program(std::vector<const char*> args,
                                  std::ostream* out_override = nullptr) {
    // The cases list only the arguments, so the program name goes in front as argv[0].
    args.insert(args.begin(), "Pelko");
    std::ostringstream out;
    std::ostringstream err;
    DesktopAnswer result;
    // With an override the answer goes to that stream and out stays empty.
    result.exit_code =
        answer_help_or_version(static_cast<int>(args.size()), args.data(), kDesktopProgram,
                               out_override ? *out_override : out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

TEST(DesktopOptions, HelpAndVersionAnsweredOnStdoutEverythingElseLeftToQt) {
    const std::string version = std::string("Pelko ") + kPelkoVersion + "\n";
    struct Case {
        std::vector<const char*> args;
        std::optional<int> exit_code;
        std::string out;
    };
    // Unknown arguments are passed over, and whichever of --help and --version comes first
    // decides.
    const std::vector<Case> cases{
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen", "-reverse"}, std::nullopt, ""},
        {{"--helpful", "-help", "-version", "--version=1"}, std::nullopt, ""},
        {{"--help"}, 0, "Usage: Pelko\n"},
        {{"--version"}, 0, version},
        {{"-platform", "offscreen", "--version", "--help"}, 0, version},
        {{"--help", "--version"}, 0, "Usage: Pelko\n"},
    };
    for (const Case& c : cases) {
        const DesktopAnswer got = ask_desktop_program(c.args);
        EXPECT_EQ(got.exit_code, c.exit_code) << c.args.size() << " arguments";
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, "");
    }
}

TEST(DesktopOptions, AnOutputThatCannotBeWrittenIsAFailureSaidOnStderr) {
    std::ostringstream broken;
    // badbit makes every write to this stream fail.
    broken.setstate(std::ios::badbit);
    const DesktopAnswer got = ask_desktop_program({"--help"}, &broken);
    EXPECT_EQ(got.exit_code, 1);
    EXPECT_EQ(got.err, "Pelko: cannot write to standard output\n");
}

}  // namespace
}  // namespace pelko
