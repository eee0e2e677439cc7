#pragma once
// Payouts of a run race, consistent with its finishing order and with the win odds: the
// chance of every bet is taken from the public's win probabilities (Harville's model) and
// the pool, less the takeout, is shared by the winning tickets.

#include "season.h"

namespace pelko::sample {

// Win odds in tenths of the public's win probability p: 80 % paid back, at least 1.1.
int odds_tenths(double p);

// The five payout kinds of `race`, whose runners have their win probability, odds and
// finishing position set. Win pays the odds; place pays the first three (two when fewer
// than eight started); quinella and bracket quinella the first two; wide every pair of
// the first three. Popularity is the rank of the bet's chance among its kind.
RaceResult settle(const Race& race);

}  // namespace pelko::sample
