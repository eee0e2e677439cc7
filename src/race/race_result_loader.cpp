/*
 * Loads the race-result record named by the loaded race card's year, date, venue and race number,
 * then turns its payout fields into display cells of the working set. The results are emptied
 * before the status is checked, so a missing or unreadable file leaves them all empty; each cell
 * is filled only when its field's numeric value is not 0, masked and given its unit.
 */
#include "race/race_result_loader.h"

#include <array>
#include <string>

#include "common/display_mask.h"
#include "common/fixed_field.h"
#include "common/numeric_value.h"
#include "common/sjis.h"
#include "race/store_folder_reader.h"
#include "store/kol_den1.h"
#include "store/kol_sei1.h"
#include "store/store_name.h"

namespace pelko {
namespace {

// A field of the result record decoded for display, as stored.
std::string text_of(std::string_view field) { return decode_cp932(field); }

// "5-12": both numbers must be there.
void set_combination(CellValue& target, const KolSei1::Payout& payout) {
    // With either number 0 the cell is left as it was, which is empty after the reset in
    // load_race_result.
    if (numeric_value(payout.first) == 0 || numeric_value(payout.second) == 0) return;
    target = CellValue(format_mask(text_of(payout.first), "##"_mask) + "-" +
                       format_mask(text_of(payout.second), "##"_mask));
}

// A value that is there (not 0), masked, with its unit after it.
void set_value(CellValue& target, std::string_view field, const DisplayMask& mask,
               std::string_view unit) {
    // The field is tested by its numeric value but shown from its decoded text through the mask,
    // with "円" after payouts and "人気" after popularities.
    if (numeric_value(field) == 0) return;
    target = CellValue(format_mask(text_of(field), mask) + std::string(unit));
}

// Named outside the templates below: clang 14 leaves a consteval literal inside a template
// uncompiled, and the link then fails.
constexpr DisplayMask kPairPayoutMask = "#,###,###"_mask;
constexpr DisplayMask kPopularityMask = "###"_mask;
constexpr DisplayMask kHorseNoMask = "##"_mask;
constexpr DisplayMask kSinglePayoutMask = "###,###"_mask;

// Quinella, bracket quinella and wide: combinations, payouts, popularities.
template <std::size_t N>
void fill_pair_bet(const KolSei1& result, PayoutKind kind, std::array<CellValue, N>& comb,
                   std::array<CellValue, N>& pay, std::array<CellValue, N>& pop) {
    // Slot n of the bet kind fills element n - 1, so slot 1 goes to element 0; the three arrays
    // share N, so each takes the same slots.
    for (int n = 1; n <= int(N); ++n) set_combination(comb[n - 1], result.payout(kind, n));
    for (int n = 1; n <= int(N); ++n) {
        set_value(pay[n - 1], result.payout(kind, n).payout, kPairPayoutMask, "円");
    }
    for (int n = 1; n <= int(N); ++n) {
        set_value(pop[n - 1], result.payout(kind, n).popularity, kPopularityMask, "人気");
    }
}

// Win and place: horse numbers, payouts.
template <std::size_t N>
void fill_single_bet(const KolSei1& result, PayoutKind kind, std::array<CellValue, N>& no,
                     std::array<CellValue, N>& pay) {
    for (int n = 1; n <= int(N); ++n)
        set_value(no[n - 1], result.payout(kind, n).first, kHorseNoMask, "");
    for (int n = 1; n <= int(N); ++n) {
        set_value(pay[n - 1], result.payout(kind, n).payout, kSinglePayoutMask, "円");
    }
}

}  // namespace

LoadStatus load_race_result(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host,
                            StoreSession* session) {
    // Reads race card fields by offset and length, so the race card must be loaded first: its
    // fields name the result file.
    auto card = [&](KolField f) { return field_bytes(set.race_card, f.offset, f.length); };
    const StoreName name = race_file_name(card(KolDen1::kYear), card(KolDen1::kRaceDate),
                                          card(KolDen1::kVenueCode), card(KolDen1::kRaceNo));
    StoreRecord record =
        read_store_record(settings.sei1_folder(), name, KolSei1::kLength, host, session);

    // Reset after the read but before the status check, so no value from an earlier race survives
    // any return.
    set.results = RaceResults{};
    if (record.error) set.note_unreadable(*record.error);
    if (record.status != LoadStatus::loaded) return record.status;
    const KolSei1 result = *KolSei1::take_bytes(std::move(record.bytes));
    RaceResults& out = set.results;
    fill_pair_bet(result, PayoutKind::quinella, out.quinella_comb, out.quinella_pay,
                  out.quinella_pop);
    fill_pair_bet(result, PayoutKind::bracket_quinella, out.bracket_comb, out.bracket_pay,
                  out.bracket_pop);
    fill_single_bet(result, PayoutKind::place, out.place_no, out.place_pay);
    fill_single_bet(result, PayoutKind::win, out.win_no, out.win_pay);
    fill_pair_bet(result, PayoutKind::wide, out.wide_comb, out.wide_pay, out.wide_pop);
    return LoadStatus::loaded;
}

}  // namespace pelko
