#pragma once
// Names of the sample season: horses in katakana, jockeys in kanji, races by class.

#include <string>

#include "rng.h"

namespace pelko::sample {

// A horse name of two to nine katakana (UTF-8), as racehorse names are.
std::string horse_name(Rng& rng);

// A jockey name: family and given name in kanji, a full-width blank between them (UTF-8).
std::string jockey_name(Rng& rng);

// The race name of a class (0 maiden .. 4 open) and race number, varied by `day`.
std::string race_name(int race_class, int race_no, int day);

}  // namespace pelko::sample
