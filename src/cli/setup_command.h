#pragma once

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

// pelko-cli setup: the folder step of an installation with the default folders.
void add_setup_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
