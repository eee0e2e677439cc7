/*
 * Decides whether pelko-cli colours its output; one overload reads NO_COLOR and TERM and passes
 * them to the other.
 */
#include "cli/colour_choice.h"

#include <cstdlib>
#include <cstring>

namespace pelko {

bool colour_wanted(ColourChoice choice, bool terminal, const char* no_color, const char* term) {
    switch (choice) {
        case ColourChoice::always:
            return true;
        case ColourChoice::never:
            return false;
        case ColourChoice::automatic:
            break;
    }
    if (!terminal) return false;
    if (no_color != nullptr && *no_color != '\0') return false;
    // An unset TERM still allows colours; only the exact value "dumb" turns them off.
    return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool colour_wanted(ColourChoice choice, bool terminal) {
    return colour_wanted(choice, terminal, std::getenv("NO_COLOR"), std::getenv("TERM"));
}

}  // namespace pelko
