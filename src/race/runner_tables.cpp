/*
 * Sets up a race's runner rows from the loaded race card and empties the tables that the
 * per-runner loaders and the feature derivation fill. init_runner_table reads each slot's fields
 * straight from the race_card bytes. horse_name gets the decoded horse id, which load_horse later
 * overwrites, while horse_id_key keeps the record bytes that name the runner files.
 * clear_runner_tables also empties jockey_code_key, the key load_jockey names the jockey file by.
 */
#include "race/runner_tables.h"

#include "common/display_mask.h"
#include "common/fixed_field.h"
#include "common/sjis.h"
#include "store/kol_den1.h"

namespace pelko {
namespace {

std::string_view card_field(const RaceWorkingSet& set, KolField field) {
    return field_bytes(set.race_card, field.offset, field.length);
}

}  // namespace

void init_runner_table(RaceWorkingSet& set) {
    set.horse_no.fill(CellValue());
    set.waku_no.fill(CellValue());
    set.horse_name.fill(CellValue());
    // Emptied first, so a row the card does not fill keeps no horse id from the previous race.
    set.horse_id_key.fill(std::string());
    for (int k = 1; k <= KolDen1::kReadSlots; ++k) {
        const KolDen1::SlotFields slot = KolDen1::slot_fields(k);
        set.horse_no[k] =
            CellValue(format_mask(decode_cp932(card_field(set, slot.horse_no)), "##"_mask));
        set.waku_no[k] = CellValue(decode_cp932(card_field(set, slot.bracket_no)));
        set.horse_name[k] = CellValue(decode_cp932(card_field(set, slot.horse_id)));
        set.horse_id_key[k] = std::string(card_field(set, slot.horse_id));
    }
}

void clear_runner_tables(RaceWorkingSet& set) {
    RunnerTable* const tables[] = {
        &set.idx_5ago,    &set.idx_4ago,   &set.idx_3ago, &set.idx_2ago,    &set.idx_last,
        &set.result_rank, &set.popularity, &set.odds,     &set.jockey_code, &set.jockey_name,
        &set.jk_1st,      &set.jk_2nd,     &set.jk_3rd,   &set.jk_out,      &set.jk_rentai,
        &set.f_avg5,      &set.f_avg3,     &set.f_last,   &set.f_max5,      &set.f_max3,
        &set.hs_1st,      &set.hs_2nd,     &set.hs_3rd,   &set.hs_out,      &set.hs_rentai,
        &set.training,    &set.mark,
    };
    // Keeps the list at the 27 tables the header names, so adding a table means changing this
    // count.
    static_assert(sizeof(tables) / sizeof(tables[0]) == 27);
    for (RunnerTable* table : tables) table->fill(CellValue());
    set.jockey_code_key.fill(std::string());
}

}  // namespace pelko
