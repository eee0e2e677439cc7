#pragma once
// pelko-cli import [PATH...] [--json]: the archives given are copied into the archive folder,
// then the import run, no question asked.

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

void add_import_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
