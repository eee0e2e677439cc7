#pragma once
// pelko-cli model evaluate: win probabilities of five models, fitted walk-forward on the
// stored races and scored out of sample.

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

void add_model_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
