#pragma once
// A race day of the sample season rewritten by hand: four races of 8 January carry payouts
// and finishing positions written by the test against what the window picks in each (read
// first, as the backtest predicts it); every other race of the day has no result (one file
// missing, the others empty). Races in file order, with the part each plays:
//
//   race              venue  runners  what the test writes
//   200001080001.dat  京都    15       the pick wins (380) and places (150), the favourite
//                                      places, bet-list pair 2 wins the quinella (900),
//                                      pairs 1 and 2 pay the wide (500, 310), bracket row 2
//                                      pays (640)
//   200001080002.dat  京都    16       a dead heat: the pick is paid by the second win slot
//                                      (450) and places (160), pair 1 wins the quinella
//                                      (1500), pairs 1 and 3 pay the wide (400, 250),
//                                      bracket row 1 pays (1200)
//   200001080003.dat  京都    12       nothing bought pays; the favourite places (110)
//   200001080504.dat  中山    18       nothing bought pays; the favourite only places (150)
//
// The horses paid a win or a place finish 1st to 3rd; runners not placed finish 4th or
// later, in row order.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/host/host.h"

namespace pelko::test {

// A result record's payouts, written over a stored race result.
struct Payouts {
    struct Single {
        int horse;
        int yen;
    };
    struct Pair {
        int first;  // the lower horse (bracket) number
        int second;
        int yen;
    };
    std::vector<Single> win, place;
    std::vector<Pair> bracket, quinella, wide;
};

// What the window shows for a race predicted with three points.
struct WindowPicks {
    std::vector<int> runners;  // horse numbers, in row order
    int rank_one = 0;          // horse number of analysis rank 1
    int rank_one_popularity = 0;
    std::string rank_one_odds;
    int favourite = 0, second_favourite = 0;   // horse numbers of popularity 1 and 2
    std::vector<std::string> pairs, brackets;  // the bet list's quinella/wide and bracket rows
    // Horse numbers of the three highest values of the total deviation and of the odds
    // deviation, the lower row first on a tie.
    std::array<int, 3> top_total{}, top_odds{};
};

struct HandMadeRace {
    std::string race_file;
    WindowPicks picks;
    Payouts payouts;
    std::map<int, int> finish;  // horse number -> finishing position, the placed horses
};

struct HandMadeDay {
    std::vector<HandMadeRace> races;  // the four races, in file order
    int without_result = 0;           // the other races of the day
};

// Writes the day over the sample store of `host`.
void write_hand_made_day(const Host& host, HandMadeDay& day);

// A pair as the bet list names it: "lower-higher".
std::string pair_text(int a, int b);

// The yen a horse or a pair "a-b" is paid, 0 when it is not.
int paid(const std::vector<Payouts::Single>& payouts, int horse);
int paid(const std::vector<Payouts::Pair>& payouts, const std::string& pair);

// What the favourite bets of a race return (win, place, quinella and wide of the two
// favourites), looked up in the payouts written for it.
std::array<int, 4> favourite_returns(const HandMadeRace& race);

}  // namespace pelko::test
