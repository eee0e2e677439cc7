/*
 * Parses the odds file into a sheet of horse numbers, normalised odds and training grades. It
 * refuses at the first bad line, with the line number and a bounded quote of the text. write_odds
 * then checks every horse number against the grid before it writes anything, so only a sheet that
 * passes both steps changes a cell.
 */
#include "prediction/odds_file.h"

#include <array>
#include <map>

#include "common/host/record_file.h"
#include "common/numeric_value.h"
#include "race/race_working_set.h"

namespace pelko {

namespace {

constexpr int kTypedHorseNoColumn = 0;  // MSFlexGrid3
constexpr int kTypedOddsColumn = 10;
constexpr int kTypedTrainingColumn = 11;
// Odds are compared in tenths, so 9999.9 is 99999.
constexpr int kMaxOddsTenths = 99999;  // 9999.9
constexpr std::size_t kShownCharacters = 40;

// Strips spaces and tabs from both ends; text that is all blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not one.
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // Lead bytes C0, C1 and F5 and above, and a stray continuation byte, start no sequence and
    // fall through with length 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut off by the end of the text, or with a following byte not of the form
    // 10xxxxxx, is invalid.
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points above U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return length;
}

// A field as a refusal quotes it: valid UTF-8 whatever the file held, and not too long.
std::string shown(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        // Once 40 characters are out and text remains, the rest is cut and an ellipsis added: 40
        // characters come back whole, and 41 come back as the first 40 plus the ellipsis.
        if (characters++ == kShownCharacters) return out + "…";
        const std::size_t length = utf8_length(text);
        // An invalid byte is replaced by one fixed valid sequence and skipped on its own, so the
        // quote stays valid UTF-8.
        out += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

Error refusal(ErrorCode code, const std::string& path, int line, std::string_view value = {}) {
    Error error(code);
    error.path = path;
    error.row = line;
    error.value = shown(value);
    return error;
}

// Empty text is not digits, so an empty field or an empty decimal part fails.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int odds_digits_value(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        // Each field is trimmed. A trailing comma yields an empty last field (2,2.9, gives three
        // fields), and an empty line gives one empty field.
        fields.push_back(trimmed(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// 1 to 18, as one or two digits.
std::optional<int> horse_number(std::string_view text) {
    // Leading zeros are allowed: 01 reads as 1, while 001 is refused for its length.
    if (!all_digits(text) || text.size() > 2) return std::nullopt;
    const int number = odds_digits_value(text);
    if (number < 1 || number > kMaxRunners) return std::nullopt;
    return number;
}

// "26.7", "3" or "3.0" as the grid shows odds ("26.7", "3.0"); nullopt outside 1.0..9999.9.
std::optional<std::string> odds_text(std::string_view text) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a point, the tenths read as 0: 3 gives 30 tenths and the text 3.0, and 03.0 is
    // normalised the same way.
    const std::string_view tenths = point == std::string_view::npos ? "0" : text.substr(point + 1);
    // Exactly one decimal digit is allowed: 1.25, .5 (empty whole part) and 3. (empty tenths) are
    // refused.
    if (!all_digits(whole) || whole.size() > 4 || !all_digits(tenths) || tenths.size() != 1) {
        return std::nullopt;
    }
    const int value = odds_digits_value(whole) * 10 + odds_digits_value(tenths);
    // Below 10 tenths means odds under 1.0, so 0.9 is refused.
    if (value < 10 || value > kMaxOddsTenths) return std::nullopt;
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

bool training_grade(std::string_view text) {
    return text.empty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '5');
}

// The line's fields, once the header has said how many there are.
Result<OddsLine> parse_line(std::string_view text, int line, std::size_t field_count,
                            const std::string& path) {
    const std::vector<std::string_view> fields = fields_of(text);
    // The count must match the header: a two-field header refuses a third field, and count and of
    // give what was found and what was expected.
    if (fields.size() != field_count) {
        Error error = refusal(ErrorCode::odds_file_malformed_line, path, line, text);
        error.count = fields.size();
        error.of = field_count;
        return error;
    }
    OddsLine parsed;
    parsed.line = line;
    const std::optional<int> horse_no = horse_number(fields[0]);
    if (!horse_no) return refusal(ErrorCode::odds_file_bad_horse_no, path, line, fields[0]);
    parsed.horse_no = *horse_no;
    std::optional<std::string> odds = odds_text(fields[1]);
    if (!odds) return refusal(ErrorCode::odds_file_bad_odds, path, line, fields[1]);
    parsed.odds = std::move(*odds);
    // A two-field sheet leaves training empty, so write_odds keeps the grid's training cell.
    if (field_count == 3) {
        if (!training_grade(fields[2])) {
            return refusal(ErrorCode::odds_file_bad_training, path, line, fields[2]);
        }
        parsed.training = std::string(fields[2]);
    }
    return parsed;
}

// The runner row of each horse number of the index grid.
std::map<int, int> runner_rows(const Grid& MSFlexGrid3) {
    std::map<int, int> rows;
    // Rows 1 to kMaxRunners, as far as the grid reaches. A horse-number cell reading 0 is not a
    // runner, and a repeated number keeps its first row.
    for (int r = 1; r <= kMaxRunners && r < MSFlexGrid3.rows(); ++r) {
        const double number = numeric_value(MSFlexGrid3.text(r, kTypedHorseNoColumn));
        if (number != 0) rows.emplace(static_cast<int>(number), r);
    }
    return rows;
}

}  // namespace

Result<OddsSheet> parse_odds_file(std::string_view text, const std::string& path) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A leading byte order mark is dropped so that the header compares equal.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    OddsSheet sheet;
    sheet.path = path;
    std::size_t field_count = 0;
    std::map<int, int> first_line;  // horse number → its line
    int line = 0;
    // The line == 0 test sends empty text through the header check, where it is refused as a bad
    // header rather than accepted as an empty sheet.
    while (!text.empty() || line == 0) {
        const auto end = text.find('\n');
        std::string_view content = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (content.ends_with('\r')) content.remove_suffix(1);
        ++line;
        if (line == 1) {
            const std::vector<std::string_view> header = fields_of(content);
            const bool plain = header.size() == 2;
            const bool with_training = header.size() == 3 && header[2] == "training";
            // Header names are compared after trimming; they must match exactly and come in this
            // order.
            if ((!plain && !with_training) || header[0] != "horse_no" || header[1] != "odds") {
                return refusal(ErrorCode::odds_file_bad_header, path, line, content);
            }
            field_count = header.size();
            continue;
        }
        // Blank or all-space lines after the header are skipped, but they still count in the line
        // numbers.
        if (trimmed(content).empty()) continue;
        Result<OddsLine> parsed = parse_line(content, line, field_count, path);
        if (!parsed) return parsed.error();
        // The first line of each horse number is kept. A repeat is refused with its own line in
        // row and the first line in count.
        const auto [seen, first] = first_line.emplace(parsed->horse_no, line);
        if (!first) {
            Error error = refusal(ErrorCode::odds_file_repeated_horse, path, line,
                                  std::to_string(parsed->horse_no));
            error.count = std::uint64_t(seen->second);
            return error;
        }
        sheet.lines.push_back(std::move(*parsed));
    }
    return sheet;
}

Result<OddsSheet> read_odds_file(const std::filesystem::path& file) {
    Result<std::string> text = read_file(file);
    if (!text) return text.error();
    return parse_odds_file(*text, file.string());
}

Result<void> write_odds(Grid& MSFlexGrid3, const OddsSheet& sheet) {
    const std::map<int, int> rows = runner_rows(MSFlexGrid3);
    for (const OddsLine& line : sheet.lines) {
        // Every horse number is checked before the second pass writes, so an unknown horse leaves
        // all cells as they were.
        if (!rows.contains(line.horse_no)) {
            return refusal(ErrorCode::odds_file_unknown_horse, sheet.path, line.line,
                           std::to_string(line.horse_no));
        }
    }
    for (const OddsLine& line : sheet.lines) {
        const int row = rows.at(line.horse_no);
        MSFlexGrid3.set_text(row, kTypedOddsColumn, line.odds);
        if (!line.training.empty()) MSFlexGrid3.set_text(row, kTypedTrainingColumn, line.training);
    }
    return {};
}

}  // namespace pelko
