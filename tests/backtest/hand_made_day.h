#pragma once
// A race day of the sample season rewritten by hand: four races of 8 January carry payouts
// and finishing positions written by the test onto horses whose prediction is known (the
// window's picks are checked first); every other race of the day has no result (one file
// missing, the others empty). Races in file order, with what the tests expect of them:
//
//   race              venue  field  pick (popularity)  finish                 favourites
//   200001080001.dat  京都    15     15 (2)             15, 2, 7               2, 15
//   200001080002.dat  京都    16      5 (1)             5 = 11 (dead heat), 4  5, 4
//   200001080003.dat  京都    12     12 (7)             1, 7, 10               7, 10
//   200001080504.dat  中山    18      7 (15)            16, 2, 15              15, 9
//
// Runners not named finish 4th or later, in row order.

#include <string>
#include <vector>

#include "common/host/host.h"

namespace pelko::test {

struct HandMadeDay {
    std::vector<std::string> races;  // the four race files, in order
    int without_result = 0;          // the other races of the day
};

// Writes the day over the sample store of `host`; fails the test (ASSERT) when a window pick
// differs from the one the payouts were placed against.
void write_hand_made_day(const Host& host, HandMadeDay& day);

}  // namespace pelko::test
