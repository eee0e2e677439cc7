/*
 * Tests init_runner_table and clear_runner_tables on a RaceWorkingSet built in memory, with no
 * store files. The first reads the race card's slots into runner rows 1 to 18: horse numbers, ids
 * and brackets, with row 0 emptied. The second empties the per-runner tables the loaders fill and
 * the jockey code keys, and leaves the card-derived tables and other state alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/runner_tables.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST(InitRunnerTable, TakesSlotsOneToEighteenAsRunnerRows) {
    KolDen1 card = test::race_card({});
    for (int k = 1; k <= KolDen1::kSlotCount; ++k) {
        const KolDen1::SlotFields f = KolDen1::slot_fields(k);
        // Four slots share each bracket: slot 1 gives (1+3)/4 = 1, and slot 18 gives 21/4 = 5, as
        // checked at the end of this test.
        card.put(f.bracket_no, std::to_string((k + 3) / 4 % 10));
        card.put(f.horse_no, two_digits(k));
        card.put(f.horse_id, "10000" + two_digits(k));
    }
    RaceWorkingSet set;
    set.race_card = std::string(card.bytes());
    // Row 0 is no runner row; a stale value there must be emptied.
    set.horse_no[0] = CellValue("stale");

    init_runner_table(set);

    EXPECT_TRUE(set.horse_no[0].is_empty());
    for (int r = 1; r <= 18; ++r) {
        EXPECT_EQ(set.horse_no[r].text(), std::to_string(r));
        EXPECT_EQ(set.horse_name[r].text(), "10000" + two_digits(r));
        EXPECT_EQ(set.horse_id_key[r], "10000" + two_digits(r));
        EXPECT_TRUE(set.is_runner_row(r));
    }
    EXPECT_EQ(set.waku_no[18].text(), "5");
}

TEST(InitRunnerTable, EmptyZeroDuplicateAndGarbageSlots) {
    const KolDen1 card = test::race_card({
        {"1", "07", "1000007"},  // shown without its zero
        {"1", "00", "1000000"},  // a zero horse number is no runner
        {" ", "  ", "       "},  // an empty slot between runners
        {"2", "07", "1000017"},  // the same horse number again is a runner row too
        {"3", "x1", "A000001"},  // not a number: shown as stored, not a runner row
        {"4", "12",
         "1\xFF"
         "23456"},  // a byte that is not code page 932
    });
    RaceWorkingSet set;
    set.race_card = std::string(card.bytes());

    init_runner_table(set);

    // Index 0 is unused. Rows 7 and 8 lie past the given slots and stay empty.
    const char* horse_no[] = {"", "7", "", "", "7", "x1", "12", "", ""};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(set.horse_no[r].text(), horse_no[r]) << r;
    EXPECT_EQ(set.horse_name[2].text(), "1000000");
    EXPECT_EQ(set.horse_name[3].text(), "       ");  // trailing blanks kept
    EXPECT_EQ(set.horse_name[6].text(), "1\uFFFD23456");
    // The key keeps the stored bytes, while the shown name replaces the bad byte.
    EXPECT_EQ(set.horse_id_key[6],
              "1\xFF"
              "23456");
    // A horse number that is not a number makes no runner row. A bad byte in the id does not stop
    // one.
    EXPECT_FALSE(set.is_runner_row(5));
    EXPECT_TRUE(set.is_runner_row(6));
}

TEST(ClearRunnerTables, EmptiesTheLoadedTablesAndKeepsTheRest) {
    RaceWorkingSet set;
    RunnerTable* cleared[] = {
        &set.idx_5ago,    &set.idx_4ago,   &set.idx_3ago, &set.idx_2ago,    &set.idx_last,
        &set.result_rank, &set.popularity, &set.odds,     &set.jockey_code, &set.jockey_name,
        &set.jk_1st,      &set.jk_2nd,     &set.jk_3rd,   &set.jk_out,      &set.jk_rentai,
        &set.f_avg5,      &set.f_avg3,     &set.f_last,   &set.f_max5,      &set.f_max3,
        &set.hs_1st,      &set.hs_2nd,     &set.hs_3rd,   &set.hs_out,      &set.hs_rentai,
        &set.training,    &set.mark,
    };
    // Every table in the list is filled so the clear can be seen on every row.
    for (RunnerTable* table : cleared) table->fill(CellValue("x"));
    // The tables below are outside the list, except the jockey code keys, which the clear also
    // empties.
    set.jockey_code_key.fill("12345");
    set.horse_no.fill(CellValue("3"));
    set.pc_best.fill(CellValue("1.000"));
    set.idx_matrix[4][5] = CellValue("90");
    set.results.win_no[0] = CellValue("3");

    clear_runner_tables(set);

    for (RunnerTable* table : cleared) {
        for (const CellValue& value : *table) EXPECT_TRUE(value.is_empty_state());
    }
    EXPECT_EQ(set.jockey_code_key[7], "");
    EXPECT_EQ(set.horse_no[7].text(), "3");
    EXPECT_EQ(set.pc_best[7].text(), "1.000");
    EXPECT_EQ(set.idx_matrix[4][5].text(), "90");
    EXPECT_EQ(set.results.win_no[0].text(), "3");
}

}  // namespace
}  // namespace pelko
