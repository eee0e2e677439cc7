#include "race/runner_loaders.h"

#include <array>
#include <optional>
#include <string>

#include "common/display_mask.h"
#include "common/fixed_field.h"
#include "common/numeric_value.h"
#include "common/sjis.h"
#include "race/runner_codes.h"
#include "race/store_folder_reader.h"
#include "store/kol_den1.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"
#include "store/store_name.h"

namespace pelko {
namespace {

// A field masked for display; the field as stored when it is not a number.
CellValue masked(std::string_view field, const DisplayMask& mask) {
    // Numeric fields are ASCII, which decodes to itself: masked without a decoded copy.
    if (is_ascii(field)) return CellValue(format_mask(field, mask));
    return CellValue(format_mask(decode_cp932(field), mask));
}

CellValue as_read(std::string_view field) { return CellValue(decode_cp932(field)); }

bool has_horse(const RaceWorkingSet& set, int r) { return set.horse_name[r].number() != 0; }

// The status of a record not loaded; one that could not be read is noted for the run.
LoadStatus not_loaded(RaceWorkingSet& set, const StoreRecord& record) {
    if (record.error) set.note_unreadable(*record.error);
    return record.status;
}

// A field of a record read, in place: a record object made from the bytes would first fill
// a blank record of its own, a page long for a horse, only to swap it for them.
std::string_view field_of(const StoreRecord& record, KolField f) {
    return field_bytes(record.bytes, f.offset, f.length);
}

// Career counts of a jockey or horse record (wins, seconds, thirds, unplaced): each into its
// table through `mask`, and their rate of top-two finishes into the fifth table.
void load_career(RaceWorkingSet& set, int r, const StoreRecord& record,
                 const std::array<KolField, 4>& counts, const DisplayMask& mask,
                 const std::array<RunnerTable RaceWorkingSet::*, 5>& tables) {
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::string_view field = field_of(record, counts[i]);
        (set.*tables[i])[r] = masked(field, mask);
        values[i] = numeric_value(field);
    }
    (set.*tables[4])[r] = top_two_rate(values[0], values[1], values[2], values[3]);
}

// The horse's loader uses the fields up to the last race's index; the rest of the record,
// about a page of it, is not read.
constexpr std::size_t kHorseFieldsUsed = KolUma::race_index_field(KolUma::kPastRaces).end();
static_assert(KolUma::kHorseName.end() <= kHorseFieldsUsed &&
              KolUma::kUnplaced.end() <= kHorseFieldsUsed &&
              KolUma::race_index_field(1).end() <= kHorseFieldsUsed);

}  // namespace

RunnerFileReaders::RunnerFileReaders(const SettingsRecord& settings, StoreSession& session)
    : session(session),
      sei2(session.folder(settings.sei2_folder())),
      den2(session.folder(settings.den2_folder())),
      kis(session.folder(settings.kis_folder())),
      uma(session.folder(settings.uma_folder())) {}

const StoreName& RunnerFileReaders::runner_file(const RaceWorkingSet& set, int r) const {
    auto card = [&](KolField f) { return field_bytes(set.race_card, f.offset, f.length); };
    const std::string_view year = card(KolDen1::kYear), race_date = card(KolDen1::kRaceDate);
    const std::string& horse_id = set.horse_id_key[r];
    if (!m_last || m_last->horse_id != horse_id || m_last->year != year ||
        m_last->race_date != race_date) {
        m_last = NamedRunner{std::string(year), std::string(race_date), horse_id,
                             runner_file_name(year, race_date, horse_id)};
    }
    return m_last->name;
}

LoadStatus load_runner_result(RaceWorkingSet& set, int r, const RunnerFileReaders& folders) {
    if (!has_horse(set, r)) return LoadStatus::skipped;
    const StoreRecord record = folders.sei2.read(folders.runner_file(set, r), KolSei2::kLength);
    if (record.status != LoadStatus::loaded) return not_loaded(set, record);
    set.popularity[r] = masked(field_of(record, KolSei2::kPopularity), "##"_mask);
    set.result_rank[r] = masked(field_of(record, KolSei2::kFinishingPosition), "##"_mask);
    // Odds are stored in tenths: 00123 is 12.3.
    set.odds[r] = CellValue(
        format_mask(numeric_value(field_of(record, KolSei2::kWinOdds)) * 0.1, "####.0"_mask));
    set.training[r] = training_value(field_of(record, KolSei2::kTrainingCode));
    return LoadStatus::loaded;
}

LoadStatus load_runner_entry(RaceWorkingSet& set, int r, const RunnerFileReaders& folders) {
    if (!has_horse(set, r)) return LoadStatus::skipped;
    const StoreRecord record = folders.den2.read(folders.runner_file(set, r), KolDen2::kLength);
    if (record.status != LoadStatus::loaded) return not_loaded(set, record);
    const std::string_view jockey_code = field_of(record, KolDen2::kJockeyCode);
    set.jockey_code[r] = as_read(jockey_code);
    set.jockey_code_key[r] = std::string(jockey_code);
    set.jockey_name[r] = as_read(field_of(record, KolDen2::kJockeyName));
    set.mark[r] = mark_text(decode_cp932(field_of(record, KolDen2::kMarkCode)));
    return LoadStatus::loaded;
}

LoadStatus load_jockey(RaceWorkingSet& set, int r, const RunnerFileReaders& folders) {
    if (set.jockey_code[r].number() == 0) return LoadStatus::skipped;
    const StoreName name = jockey_file_name(set.jockey_code_key[r]);
    const StoreRecord& record = folders.session.read_once(folders.kis, name, KolKis::kLength);
    // A jockey file without a record yields no jockey data.
    if (record.status != LoadStatus::loaded) return not_loaded(set, record);
    // The record stays the session's for the next runner of this jockey.
    load_career(set, r, record,
                {KolKis::kWins, KolKis::kSeconds, KolKis::kThirds, KolKis::kUnplaced}, "####0"_mask,
                {&RaceWorkingSet::jk_1st, &RaceWorkingSet::jk_2nd, &RaceWorkingSet::jk_3rd,
                 &RaceWorkingSet::jk_out, &RaceWorkingSet::jk_rentai});
    return LoadStatus::loaded;
}

LoadStatus load_horse(RaceWorkingSet& set, int r, const RunnerFileReaders& folders) {
    if (!has_horse(set, r)) return LoadStatus::skipped;
    const StoreRecord record =
        folders.uma.read(folders.runner_file(set, r), KolUma::kLength, kHorseFieldsUsed);
    if (record.status != LoadStatus::loaded) return not_loaded(set, record);
    set.horse_name[r] = as_read(field_of(record, KolUma::kHorseName));
    RunnerTable* const indexes[] = {&set.idx_last, &set.idx_2ago, &set.idx_3ago, &set.idx_4ago,
                                    &set.idx_5ago};
    for (int k = 1; k <= KolUma::kPastRaces; ++k) {
        (*indexes[k - 1])[r] = masked(field_of(record, KolUma::race_index_field(k)), "###"_mask);
    }
    load_career(set, r, record,
                {KolUma::kWins, KolUma::kSeconds, KolUma::kThirds, KolUma::kUnplaced}, "##0"_mask,
                {&RaceWorkingSet::hs_1st, &RaceWorkingSet::hs_2nd, &RaceWorkingSet::hs_3rd,
                 &RaceWorkingSet::hs_out, &RaceWorkingSet::hs_rentai});
    return LoadStatus::loaded;
}

void load_runners(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host,
                  StoreSession* session) {
    std::optional<StoreSession> own;
    const RunnerFileReaders folders(settings, session ? *session : own.emplace(host));
    for (set.row_idx = 1; set.row_idx <= kMaxRunners; ++set.row_idx) {
        const int r = set.row_idx;
        load_runner_result(set, r, folders);
        load_runner_entry(set, r, folders);
        load_jockey(set, r, folders);
        load_horse(set, r, folders);
    }
}

}  // namespace pelko
