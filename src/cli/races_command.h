#pragma once

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

// pelko-cli races YEAR: "<file name>\t<race list line>" for every race file of the year.
void add_races_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
