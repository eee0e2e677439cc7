/*
 * Checks conventions shared by the CLI's verbs: the version line, the help text, how an unknown or
 * missing verb is reported, that choice options take names and not numbers, and that a bad race
 * file name is refused before any store is looked for. colour_wanted is checked case by case. With
 * the sample store, it checks colour in predict output and that races gives the same list as text,
 * JSON and CSV. run() calls run_cli in-process with string streams, so the store-free tests need
 * no child process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_on_sample_store.h"
#include "cli/colour_choice.h"
#include "cli/race_file_name.h"

namespace pelko {
namespace {

using Output = test::CliOutput;

// Returns run_cli's exit code with everything it wrote to stdout and stderr.
Output run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliConventions, VersionIsTheProjectVersion) {
    const Output version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // Exactly one line, the program name and project version, and nothing on stderr.
    EXPECT_EQ(version.out, std::string("pelko-cli ") + PELKO_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(CliConventions, HelpNamesTheEnvironmentAndTheChoices) {
    const Output help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    // The help must name each environment variable, the Windows defaults, the data directory
    // default and the colour choices.
    for (const char* part : {"PELKO_PREFIX", "XDG_DATA_HOME", "windir", "C:\\WINDOWS",
                             "${XDG_DATA_HOME:-$HOME/.local/share}/pelko", "NO_COLOR",
                             "--color auto|always|never", "--version"}) {
        EXPECT_TRUE(contains(help.out, part)) << part << "\n" << help.out;
    }
    for (const std::string verb : {"races", "predict", "backtest"}) {
        const Output verb_help = run({verb, "--help"});
        EXPECT_TRUE(contains(verb_help.out, "--format text|json|csv")) << verb_help.out;
        EXPECT_FALSE(contains(verb_help.out, "->")) << verb_help.out;
        EXPECT_FALSE(contains(verb_help.out, ":{")) << verb_help.out;  // names shown once
    }
    EXPECT_TRUE(contains(run({"import", "--help"}).out, "--format text|json"));
}

TEST(CliConventions, UnknownOrMissingVerbListsTheVerbs) {
    // A misspelt verb is reported the same way whether it comes first or after global options such
    // as --prefix or --color.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"predcit", "200001290511.dat"},
                                               {"--prefix", "/nowhere", "predcit"},
                                               {"--color=never", "predcit"}}) {
        const Output wrong = run(args);
        EXPECT_EQ(wrong.code, 2);
        EXPECT_TRUE(contains(wrong.err, "unknown command 'predcit'")) << wrong.err;
        EXPECT_TRUE(contains(wrong.err, "setup, settings, import, races, predict, backtest"))
            << wrong.err;
    }
    // No arguments at all is also exit 2, with the verbs listed.
    const Output none = run({});
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(contains(none.err, "a command is needed: setup, settings")) << none.err;
}

TEST(CliConventions, ANumberIsNoName) {
    // Choice options reject numbers and unknown names, and import rejects csv, which the other
    // verbs accept.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--color", "1", "settings"},
                                               {"--color", "sometimes", "settings"},
                                               {"predict", "200001290511.dat", "--format", "1"},
                                               {"races", "2000", "--format", "0"},
                                               {"backtest", "--format", "2"},
                                               {"import", "--format", "csv"}}) {
        const Output wrong = run(args);
        EXPECT_EQ(wrong.code, 2) << args.back();
        EXPECT_TRUE(contains(wrong.err, "expected ")) << wrong.err;
    }
}

// The form itself is the store's RaceFileName (tests/store); here, that predict refuses what
// it refuses before looking for a store.
TEST(CliConventions, RaceFileNameForm) {
    // Wrong length, wrong or upper-case extension, month 13, 29 February of a non-leap year, a
    // letter O for a zero, and a trailing suffix.
    for (const char* bad : {"nosuch.dat", "", "20000129051.dat", "2000012905111.dat",
                            "200001290511.txt", "200001290511.DAT", "200013290511.dat",
                            "199902290511.dat", "2000O1290511.dat", "200001290511.dat.bak"}) {
        const Output run_bad = run({"--prefix", "/nowhere", "predict", bad});
        EXPECT_EQ(run_bad.code, 2) << bad;
        EXPECT_TRUE(contains(run_bad.err, "YYYYMMDDVVRR.dat")) << run_bad.err;
    }
}

// One colour_wanted input set and the answer expected; a null no_color or term means the variable
// is unset.
struct ColourCase {
    ColourChoice choice;
    bool terminal;
    const char* no_color;
    const char* term;
    bool coloured;
};

TEST(CliConventions, ColourRules) {
    // In automatic mode, colour only goes to a terminal, unless NO_COLOR is set and non-empty or
    // TERM is dumb; an unset TERM still colours. always and never ignore everything else.
    const ColourCase cases[] = {
        {ColourChoice::automatic, true, nullptr, "xterm-256color", true},
        {ColourChoice::automatic, true, nullptr, nullptr, true},
        {ColourChoice::automatic, false, nullptr, "xterm", false},
        {ColourChoice::automatic, true, "1", "xterm", false},
        {ColourChoice::automatic, true, "", "xterm", true},  // set but empty counts as unset
        {ColourChoice::automatic, true, nullptr, "dumb", false},
        {ColourChoice::always, false, "1", "dumb", true},
        {ColourChoice::never, true, nullptr, "xterm", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour_wanted(c.choice, c.terminal, c.no_color, c.term), c.coloured)
            << static_cast<int>(c.choice) << " terminal " << c.terminal << " NO_COLOR "
            << (c.no_color ? c.no_color : "(unset)") << " TERM " << (c.term ? c.term : "(unset)");
    }
}

class CliConventionsOnStore : public test::CliOnSampleStore {};

TEST_F(CliConventionsOnStore, ColourOptionOnPredictText) {
    const auto predict = [](const char* colour) {
        return run_on_store({"--color", colour, "predict", "200001290511.dat"});
    };
    const Output always = predict("always"), never = predict("never"), automatic = predict("auto");
    ASSERT_EQ(always.code, 0) << always.err;
    EXPECT_TRUE(contains(always.out, "\033[")) << "always colours even into a file";
    EXPECT_FALSE(contains(never.out, "\033["));
    EXPECT_EQ(automatic.out, never.out) << "a stream that is no terminal gets no colour";
}

TEST_F(CliConventionsOnStore, RacesInEveryFormat) {
    const Output text = run_on_store({"races", "2000"});
    const Output json = run_on_store({"races", "2000", "--format", "json"});
    // Format names are matched regardless of case.
    const Output csv = run_on_store({"races", "2000", "--format", "CSV"});
    ASSERT_EQ(text.code, 0) << text.err;
    ASSERT_EQ(json.code, 0) << json.err;
    ASSERT_EQ(csv.code, 0) << csv.err;

    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(text.out);
    // Each text line is the file name, a tab, then the title.
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    ASSERT_FALSE(lines.empty());

    const auto doc = nlohmann::json::parse(json.out);
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), lines.size());
    std::string expected_csv = "file,title\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(doc[i], (nlohmann::json{{"file", lines[i].first}, {"title", lines[i].second}}));
        expected_csv += lines[i].first + "," + lines[i].second + "\n";
    }
    EXPECT_EQ(doc[0]["title"], "2000年 1月 8日京都 1Ｒ");
    EXPECT_EQ(csv.out, expected_csv);

    // A year with no races gives an empty JSON array and exit 0, not an error.
    const Output empty = run_on_store({"races", "1999", "--format", "json"});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, "[]\n");
}

}  // namespace
}  // namespace pelko
