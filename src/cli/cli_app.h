#pragma once
// pelko-cli as a function, so tests run it in-process with their own streams.

#include <ostream>
#include <string>
#include <vector>

namespace pelko {

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pelko
