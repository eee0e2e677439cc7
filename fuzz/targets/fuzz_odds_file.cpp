// Arbitrary bytes as an odds file: refused naming a line and quoting valid UTF-8, or read into
// lines of distinct horse numbers and well-formed odds; written into an index grid of the
// runners the first byte chooses, either every line's cells or none at all.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "common/numeric_value.h"
#include "prediction/odds_file.h"
#include "support/fuzz_check.h"
#include "wording/english_text.h"
#include "wording/japanese_text.h"

using namespace pelko;

namespace {

bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, C2 to DF two, E0 to EF three, F0 to
        // F4 four.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Bytes 80 to C1 and above F4 cannot start a sequence.
        if (c >= 0x80 && (c < 0xC2 || c > 0xF4)) return false;
        // A sequence cut short by the end of the text fails.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void check_line(const OddsLine& line) {
    fuzz::check(line.horse_no >= 1 && line.horse_no <= 18, "a horse number 1 to 18");
    const std::string& odds = line.odds;
    const auto point = odds.find('.');
    // At least one digit before the point and exactly one after: "12.5" passes, while ".5" and
    // "12.50" do not.
    fuzz::check(point != std::string::npos && point >= 1 && point + 2 == odds.size(),
                "odds with one decimal");
    fuzz::check(odds[0] != '0', "odds without leading zeros");
    const double value = numeric_value(odds);
    fuzz::check(value >= 1.0 && value <= 9999.9, "odds from 1.0 to 9999.9");
    fuzz::check(line.training.empty() || (line.training.size() == 1 && line.training[0] >= '1' &&
                                          line.training[0] <= '5'),
                "a training grade 1 to 5 or none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte gives 0 to 18 runners. Rows 1 to `runners` get their horse number in column
    // 0, and the other rows stay empty.
    const int runners = data[0] % 19;  // rows 1.. of horse numbers 1..runners
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Result<OddsSheet> sheet = parse_odds_file(text, "odds.csv");
    if (!sheet) {
        const Error& error = sheet.error();
        fuzz::check(error.row >= 1, "a refusal names its line");
        fuzz::check(valid_utf8(error.value), "the quoted text is UTF-8");
        fuzz::check(!english_text(error).empty() && !japanese_text(error).empty(),
                    "a worded refusal");
        return 0;
    }
    std::set<int> horses;
    int last_line = 1;
    for (const OddsLine& line : sheet->lines) {
        check_line(line);
        fuzz::check(horses.insert(line.horse_no).second, "no horse number twice");
        fuzz::check(line.line > last_line, "lines in order");
        last_line = line.line;
    }

    Grid grid(19, 12, 1, 1);
    for (int r = 1; r <= runners; ++r) grid.set_text(r, 0, std::to_string(r));
    // The copy lets a refused write be checked against every cell of rows 0 to 18 and columns 0 to
    // 11.
    const Grid before = grid;
    const Result<void> written = write_odds(grid, *sheet);
    if (!written) {
        fuzz::check(written.error().code == ErrorCode::odds_file_unknown_horse, "an unknown horse");
        // A refusal must name a horse number above the runner count. The value is checked to be
        // non-empty before it goes to stoi.
        fuzz::check(!written.error().value.empty() && std::stoi(written.error().value) > runners,
                    "the horse number the race lacks");
        for (int r = 0; r < 19; ++r)
            for (int c = 0; c < 12; ++c)
                fuzz::check(grid.text(r, c) == before.text(r, c), "nothing written on a refusal");
        return 0;
    }
    for (const OddsLine& line : sheet->lines) {
        // The odds go in column 10 and the grade in column 11 of the horse's own row. An empty
        // grade is not checked.
        fuzz::check(grid.text(line.horse_no, 10) == line.odds, "the odds in their row");
        if (!line.training.empty()) {
            fuzz::check(grid.text(line.horse_no, 11) == line.training, "the grade in its row");
        }
    }
    return 0;
}
