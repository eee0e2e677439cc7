#pragma once

namespace CLI {
class App;
}

namespace pelko {

struct CliContext;

// pelko-cli races YEAR [--format text|json|csv]: every race file of the year with its race
// list line ("<file name>\t<race list line>" as text).
void add_races_command(CLI::App& app, CliContext& ctx);

}  // namespace pelko
