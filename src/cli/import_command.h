#pragma once
// pelko-cli import [--json]: the import run, no question asked.

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

void add_import_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
