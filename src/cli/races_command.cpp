/*
 * Registers the races verb, which lists either the year folders of the store or the race files of
 * one year with their race list lines. The callback first checks that exactly one of YEAR and
 * --years is given. It then makes sure the installation exists and its settings load. After that
 * it asks year_folders or a Kensyou model for the data. For a year, the model is loaded, given the
 * year text and confirmed, and its File1 and List1 items are printed as file names and titles.
 */
#include "cli/races_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/terminal_text.h"
#include "cli/year_folder.h"
#include "common/csv.h"
#include "prediction/kensyou.h"
#include "store/store_listing.h"
#include "wording/english_text.h"

namespace pelko {

namespace {

enum class RacesFormat { text, json, csv };

struct RacesOptions {
    std::string year;
    bool years = false;
    RacesFormat format = RacesFormat::text;
};

// Names and titles come from the folder's file names: on a terminal their control characters
// are shown escaped; JSON escapes them itself.
void print_races(std::ostream& out, RacesFormat format, const std::vector<std::string>& files,
                 const std::vector<std::string>& titles, bool terminal) {
    // A file without a title, or a title without a file, is left out: only the first count pairs
    // are printed.
    const std::size_t count = std::min(files.size(), titles.size());
    // Used by the CSV case only; the text case always escapes, and the JSON case leaves escaping
    // to the serializer.
    const auto shown = [terminal](const std::string& text) {
        return terminal ? escape_controls(text) : text;
    };
    switch (format) {
        case RacesFormat::text:
            for (std::size_t i = 0; i < count; ++i) {
                out << escape_controls(files[i]) << "\t" << escape_controls(titles[i]) << "\n";
            }
            break;
        case RacesFormat::json: {
            nlohmann::json races = nlohmann::json::array();
            for (std::size_t i = 0; i < count; ++i) {
                races.push_back({{"file", files[i]}, {"title", titles[i]}});
            }
            // With error_handler_t::replace, invalid UTF-8 in a name is written as the replacement
            // character instead of making dump throw.
            out << races.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            break;
        }
        case RacesFormat::csv:
            out << "file,title\n";
            for (std::size_t i = 0; i < count; ++i) {
                out << csv_field(shown(files[i])) << "," << csv_field(shown(titles[i])) << "\n";
            }
            break;
    }
}

}  // namespace

void add_races_command(CLI::App& app, CliContext& ctx) {
    auto* verb =
        app.add_subcommand("races", "list the race files of a year with their race list lines");
    // Held in a shared_ptr so that the bound option values outlive add_races_command and the
    // callback reads what was parsed.
    auto options = std::make_shared<RacesOptions>();
    verb->add_option("YEAR", options->year, "the year, four digits, e.g. 2000")
        ->check(CLI::Validator(check_year_text, ""));
    verb->add_flag("--years", options->years,
                   "list the years of the store instead, one a line (the year folders of the "
                   "race cards)");
    add_choice_option(
        *verb, "--format", options->format,
        Choices<RacesFormat>{
            {"text", RacesFormat::text}, {"json", RacesFormat::json}, {"csv", RacesFormat::csv}},
        "text (file TAB title), json (an array of {file, title}) or csv");
    verb->callback([&ctx, options] {
        // Exactly one must be set. With no YEAR and no --years, both sides are true; with both
        // given, both are false. Either way it is a usage error.
        if (options->year.empty() == !options->years) {
            ctx.fail("races: give a YEAR or --years; see 'pelko-cli races --help'", kExitUsage);
            return;
        }
        AppState app{ctx.host(), {}, "2000"};
        if (!require_installation(ctx, app.host)) return;
        app.reload_settings();
        if (app.settings_error) {
            ctx.fail(english_text(*app.settings_error));
            return;
        }
        if (options->years) {
            const auto years = year_folders(app.host, app.settings.den1_folder());
            if (!years) {
                ctx.fail(english_text(years.error()));
                return;
            }
            // --years prints bare year names, one a line, whatever --format says.
            for (const std::string& year : *years) ctx.out << year << "\n";
            return;
        }
        if (!require_year_folder(ctx, app.host, app.settings, options->year)) return;
        Kensyou model(app);
        model.load();
        model.year_text_changed(options->year);
        model.confirm_year();
        // race_files_error is read only after load, year_text_changed and confirm_year have run;
        // only when it is unset are File1 and List1 printed.
        if (model.race_files_error) {
            ctx.fail(english_text(*model.race_files_error));
            return;
        }
        print_races(ctx.out, options->format, model.File1.items, model.List1.items,
                    ctx.out_is_terminal());
    });
}

}  // namespace pelko
