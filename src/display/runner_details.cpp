/*
 * Builds the runner details of one row of a loaded race and, through horse_races, the list of
 * stored races that horse ran in. horse_races walks every stored race file and loads its race
 * card. slot_of looks for the horse's id among the card's slots, and only on a match is the runner
 * table set up and that slot's result loaded, then turned into a RunnerRaceLine. One StoreSession
 * and one set of RunnerFileReaders serve every card of the walk. Files a card could not read are
 * added to `unread` when the caller passed it.
 */
#include "display/runner_details.h"

#include "common/fixed_field.h"
#include "common/sjis.h"
#include "display/race_list.h"
#include "race/race_card_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "race/stored_race_dates.h"
#include "race/text_chars.h"
#include "store/kol_den1.h"

namespace pelko {

namespace {

// The runner slot of the race card that holds the horse, 0 when none does.
int slot_of(const std::string& race_card, std::string_view horse_id_key) {
    // Slots are numbered from 1, so 0 is free to mean no match; the key must equal the slot's
    // horse id bytes exactly.
    for (int k = 1; k <= KolDen1::kReadSlots; ++k) {
        const KolDen1::SlotFields slot = KolDen1::slot_fields(k);
        const std::string_view id =
            field_bytes(race_card, slot.horse_id.offset, slot.horse_id.length);
        if (id == horse_id_key) return k;
    }
    return 0;
}

RunnerRaceLine race_line(const RaceWorkingSet& card, int k, const std::string& race_file) {
    RunnerRaceLine line;
    line.race_file = race_file;
    // For "200001080511.dat" the characters from position 1 give "2000/01/08", characters 9-10
    // give the venue code "05" and characters 11-12 give the race number "11".
    line.date = mid_chars(race_file, 1, 4) + "/" + mid_chars(race_file, 5, 2) + "/" +
                mid_chars(race_file, 7, 2);
    line.venue = venue_text(mid_chars(race_file, 9, 2));
    line.race_no = mid_chars(race_file, 11, 2);
    // The values come from slot k of this card, the slot the horse held in that race, not from a
    // row of the caller's set.
    line.horse_no = card.horse_no[k].text();
    line.finishing_position = card.result_rank[k].text();
    line.popularity = card.popularity[k].text();
    line.odds = card.odds[k].text();
    return line;
}

// A name as a record holds it, without the blanks that pad its field.
std::string trimmed(std::string text) {
    // Only trailing blanks are removed; an all-blank text gives npos, so everything is erased and
    // the result is "".
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

std::vector<RunnerRaceLine> horse_races(std::string_view horse_id_key,
                                        const SettingsRecord& settings, const Host& host,
                                        std::vector<Error>* unread) {
    std::vector<RunnerRaceLine> lines;
    // A blank id is an empty slot of every card, not a horse.
    if (horse_id_key.find_first_not_of(' ') == std::string_view::npos) return lines;
    StoreSession session(host);
    const RunnerFileReaders folders(settings, session);
    // Copies a card's unreadable files into `unread`; it runs both after a failed load and after
    // the result load, so either step's files are reported.
    const auto note = [&](const RaceWorkingSet& card) {
        if (unread)
            unread->insert(unread->end(), card.unreadable_files.begin(),
                           card.unreadable_files.end());
    };
    for (const StoredRaceFile& stored : stored_race_files(host, settings, unread)) {
        RaceWorkingSet card;
        if (load_race_card(card, stored.race_file, settings, host, &session) !=
            LoadStatus::loaded) {
            note(card);
            continue;
        }
        const int k = slot_of(card.race_card, horse_id_key);
        if (k == 0) continue;
        // The runner table is set up only once a card holds the horse, and before the result of
        // slot k is loaded into it.
        init_runner_table(card);
        load_runner_result(card, k, folders);
        note(card);
        lines.push_back(race_line(card, k, stored.race_file));
    }
    return lines;
}

RunnerDetails runner_details(const RaceWorkingSet& set, int row, const SettingsRecord& settings,
                             const Host& host) {
    RunnerDetails details;
    // A row outside 1..kMaxRunners gives empty details and starts no race search.
    if (row < 1 || row > kMaxRunners) return details;
    details.horse_no = set.horse_no[row].text();
    details.horse_name = trimmed(set.horse_name[row].text());
    details.wins = set.hs_1st[row].text();
    details.seconds = set.hs_2nd[row].text();
    details.thirds = set.hs_3rd[row].text();
    details.unplaced = set.hs_out[row].text();
    details.top_two_rate = set.hs_rentai[row].text();
    // The five index tables, last race first, in the order of details.indexes; the loop reads
    // entry `row` of each.
    const RunnerTable* const indexes[] = {&set.idx_last, &set.idx_2ago, &set.idx_3ago,
                                          &set.idx_4ago, &set.idx_5ago};
    for (std::size_t i = 0; i < details.indexes.size(); ++i) {
        details.indexes[i] = (*indexes[i])[row].text();
    }
    details.jockey_code = set.jockey_code[row].text();
    details.jockey_name = trimmed(set.jockey_name[row].text());
    details.jockey_wins = set.jk_1st[row].text();
    details.jockey_seconds = set.jk_2nd[row].text();
    details.jockey_thirds = set.jk_3rd[row].text();
    details.jockey_unplaced = set.jk_out[row].text();
    details.jockey_top_two_rate = set.jk_rentai[row].text();
    // Searches every stored race file for this row's horse id; what could not be read is gathered
    // in details.unread.
    details.races = horse_races(set.horse_id_key[row], settings, host, &details.unread);
    return details;
}

}  // namespace pelko
