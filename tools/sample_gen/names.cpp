/*
 * Draws names for the sample season from fixed UTF-8 word lists. Horse names join two random
 * katakana pieces, and jockey names join a family and a given name with a full-width space. Race
 * names are chosen from the race number, class and day without any draw. Horse and jockey names
 * consume draws from the caller's Rng, so the order of calls shapes the rest of the season.
 */
#include "names.h"

#include <array>
#include <string_view>

namespace pelko::sample {
namespace {

// Word pieces that read like racehorse names; ソ and ポ put the bytes 0x5C and 0x7C in
// the second byte of a code page 932 character, as real names do.
constexpr std::array<std::string_view, 40> kHorseParts = {
    "ソラ",     "カゼ",     "ホシ",     "ヒカリ", "ミライ",   "スター",   "ブルー",   "ゴールド",
    "ハルカ",   "キング",   "ローズ",   "ソング", "ポエム",   "リバー",   "シルバー", "ファイン",
    "マーチ",   "ハヤテ",   "アサヒ",   "ユメ",   "ツバサ",   "ナギサ",   "モミジ",   "フジ",
    "ダンサー", "ソレイユ", "ノーブル", "ナミジ", "エース",   "ラッキー", "コハク",   "ボーイ",
    "レディ",   "プリンス", "クイーン", "ソード", "ドリーム", "ビート",   "ポラリス", "ムーン"};

constexpr std::array<std::string_view, 24> kFamilyNames = {
    "佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "中村",   "小林",
    "加藤", "吉田", "山田", "松本", "井上", "木村", "清水",   "森",
    "池田", "阿部", "石井", "前田", "藤井", "岡田", "長谷川", "村上"};

constexpr std::array<std::string_view, 24> kGivenNames = {
    "一郎", "健太", "誠", "大輔", "翔", "隆", "浩二", "雅人", "拓也", "博之", "秀樹", "和也",
    "直人", "健一", "亮", "剛",   "聡", "修", "英明", "幸司", "哲也", "勇気", "真司", "正人"};

constexpr std::array<std::string_view, 8> kSpecialNames = {
    "若潮賞", "初春特別", "寒梅賞", "白梅賞", "若菜賞", "紅梅特別", "雪見特別", "早春特別"};
constexpr std::array<std::string_view, 8> kMainNames = {
    "新春ステークス", "睦月ステークス", "如月ステークス", "初風ステークス",
    "星雲ステークス", "銀嶺ステークス", "大寒ステークス", "立春ステークス"};

// Characters of a UTF-8 text of katakana (three bytes each).
std::size_t katakana_count(std::string_view text) { return text.size() / 3; }

}  // namespace

std::string horse_name(Rng& rng) {
    for (;;) {
        std::string name(kHorseParts[rng.below(kHorseParts.size())]);
        name += kHorseParts[rng.below(kHorseParts.size())];
        // Dividing bytes by three counts characters only because every piece is katakana or the
        // long-vowel mark, three bytes each in UTF-8: ソラ plus ゴールド is 18 bytes, six characters.
        if (katakana_count(name) <= 9) return name;
    }
}

std::string jockey_name(Rng& rng) {
    std::string name(kFamilyNames[rng.below(kFamilyNames.size())]);
    // The separator is U+3000, the full-width space, three bytes in UTF-8.
    name += "　";
    name += kGivenNames[rng.below(kGivenNames.size())];
    return name;
}

std::string race_name(int race_class, int race_no, int day) {
    // Race 11 rotates through the eight main names by day: day 9 gives index 1, 睦月ステークス.
    if (race_no == 11) return std::string(kMainNames[day % kMainNames.size()]);
    if (race_no == 9 || race_no == 10) {
        // Races 9 and 10 share one list at different offsets: on day 3, race 9 gives (6 + 9) % 8 =
        // 7, 早春特別, and race 10 gives 16 % 8 = 0, 若潮賞.
        return std::string(kSpecialNames[(day * 2 + race_no) % kSpecialNames.size()]);
    }
    switch (race_class) {
        case 0:
            // In class 0, only race 3 takes the debut name; the other maiden races take 未勝利.
            return race_no == 3 ? "４歳新馬" : "４歳未勝利";
        case 1:
            // Odd race numbers take the ４歳 name, even ones the ５歳以上 name.
            return race_no % 2 ? "４歳５００万下" : "５歳以上５００万下";
        case 2:
            return "５歳以上９００万下";
        case 3:
            return "５歳以上１６００万下";
        // Class 4 and any value outside 0 to 3 fall to the open name.
        default:
            return "５歳以上オープン";
    }
}

}  // namespace pelko::sample
