#pragma once

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

// pelko-cli predict FILE: the prediction run on one race file, then the --then actions, and
// the 22 grids printed.
void add_predict_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
