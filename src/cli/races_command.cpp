#include "cli/races_command.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "prediction/kensyou.h"

namespace pelko {

void add_races_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("races", "list the race files of a year with their race list lines");
    auto year = std::make_shared<std::string>();
    verb->add_option("YEAR", *year, "the year, e.g. 2000")->required();
    verb->callback([&ctx, year] {
        AppState app{ctx.host(), {}, "2000"};
        Kensyou model(app);
        model.load();
        model.year_text_changed(*year);
        model.confirm_year();
        if (app.host.current_dir() != app.host.to_host(app.settings.den1_folder() + app.current_year + "\\")) {
            ctx.err << "pelko-cli: there is no race-card folder for the year " << *year << "\n";
            ctx.exit_code = kExitFailed;
            return;
        }
        for (std::size_t i = 0; i < model.File1.items.size() && i < model.List1.items.size(); ++i) {
            ctx.out << model.File1.items[i] << "\t" << model.List1.items[i] << "\n";
        }
    });
}

}  // namespace pelko
