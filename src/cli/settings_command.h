#pragma once

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

// pelko-cli settings: the settings record, field by field, as stored.
void add_settings_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
