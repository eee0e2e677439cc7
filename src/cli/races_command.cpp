#include "cli/races_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "common/csv.h"
#include "prediction/kensyou.h"

namespace pelko {

namespace {

enum class RacesFormat { text, json, csv };

struct RacesOptions {
    std::string year;
    RacesFormat format = RacesFormat::text;
};

void print_races(std::ostream& out, RacesFormat format, const std::vector<std::string>& files,
                 const std::vector<std::string>& titles) {
    const std::size_t count = std::min(files.size(), titles.size());
    switch (format) {
        case RacesFormat::text:
            for (std::size_t i = 0; i < count; ++i) out << files[i] << "\t" << titles[i] << "\n";
            break;
        case RacesFormat::json: {
            nlohmann::json races = nlohmann::json::array();
            for (std::size_t i = 0; i < count; ++i) {
                races.push_back({{"file", files[i]}, {"title", titles[i]}});
            }
            out << races.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            break;
        }
        case RacesFormat::csv:
            out << "file,title\n";
            for (std::size_t i = 0; i < count; ++i) {
                out << csv_field(files[i]) << "," << csv_field(titles[i]) << "\n";
            }
            break;
    }
}

}  // namespace

void add_races_command(CLI::App& app, CliContext& ctx) {
    auto* verb =
        app.add_subcommand("races", "list the race files of a year with their race list lines");
    auto options = std::make_shared<RacesOptions>();
    verb->add_option("YEAR", options->year, "the year, e.g. 2000")->required();
    add_choice_option(
        *verb, "--format", options->format,
        Choices<RacesFormat>{
            {"text", RacesFormat::text}, {"json", RacesFormat::json}, {"csv", RacesFormat::csv}},
        "text (file TAB title), json (an array of {file, title}) or csv");
    verb->callback([&ctx, options] {
        AppState app{ctx.host(), {}, "2000"};
        Kensyou model(app);
        model.load();
        model.year_text_changed(options->year);
        model.confirm_year();
        if (app.host.current_dir() !=
            app.host.to_host(app.settings.den1_folder() + app.current_year + "\\")) {
            ctx.err << "pelko-cli: there is no race-card folder for the year " << options->year
                    << "\n";
            ctx.exit_code = kExitFailed;
            return;
        }
        print_races(ctx.out, options->format, model.File1.items, model.List1.items);
    });
}

}  // namespace pelko
