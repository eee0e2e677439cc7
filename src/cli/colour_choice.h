#pragma once
// When pelko-cli colours what it prints: --color auto|always|never.

namespace pelko {

enum class ColourChoice { automatic, always, never };

// True when output should carry colours. `automatic` colours only a terminal, and not when
// NO_COLOR is set to a non-empty text or TERM is "dumb"; the environment values are passed in
// (nullptr when unset) so that the rule is testable without touching the process's environment.
bool colour_wanted(ColourChoice choice, bool terminal, const char* no_color, const char* term);

// The same for a stream of this process, reading NO_COLOR and TERM from the environment.
bool colour_wanted(ColourChoice choice, bool terminal);

}  // namespace pelko
