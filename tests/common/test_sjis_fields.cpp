/*
 * Tests the code page 932 helpers and the fixed-width record helpers built on them. decode_cp932
 * and is_valid_cp932 are checked on fixed cases and then against iconv on every one- and two-byte
 * input and on random mixes; decode_by_iconv turns iconv's stops into the same
 * replacement-and-resume behaviour so the two outputs can be compared byte for byte. encode_cp932
 * is checked for round trips and refusals, and cp932_fit and put_field for cut points that never
 * fall between the two bytes of one character. field_bytes, field_text and trim_blanks are checked
 * for clipping, decoding and trimming.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/fixed_field.h"
#include "common/sjis.h"

namespace pelko {
namespace {

// The UTF-8 bytes of U+FFFD, which decode_cp932 gives for each byte it cannot decode.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Cp932Decode, MapsCodePage932CharactersToUtf8) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"kol_den1.kd2", "kol_den1.kd2"},
        {"\x8B\x9E\x93\x73", "京都"},
        {"\xC3\xDE\xB0\xC0\xBA\xDD", "ﾃﾞｰﾀｺﾝ"},  // half-width katakana
        {"\x5C\x7E", "\\~"},                     // not yen sign and overline
        {"\x81\x60\x87\x40\x81\x5F", "～①＼"},   // code page 932 extensions
        {"\x95\x5C\x83\x5C", "表ソ"},            // 0x5C as second byte
        {"\x81\x40", "\xE3\x80\x80"},            // full-width space
    };
    // Every text that decodes without a replacement must also count as valid, the empty text
    // included.
    for (const Case& c : cases) {
        EXPECT_EQ(decode_cp932(c.bytes), c.utf8) << c.utf8;
        EXPECT_TRUE(is_valid_cp932(c.bytes)) << c.utf8;
    }
}

TEST(Cp932Decode, InvalidBytesBecomeReplacementAndDecodingResumes) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // A bad pair costs only its lead byte: the byte after it is decoded afresh, so a lead byte
    // before a space gives one replacement and then the space, and a NUL byte passes through as
    // itself.
    const std::vector<Case> cases{
        {"\x80", kFffd},
        {"A\xA0"
         "B",
         "A" + kFffd + "B"},
        {"\xFD\xFE\xFF", kFffd + kFffd + kFffd},
        {"\x8B\x9E\x93", "京" + kFffd},            // lead byte cut off at the end
        {"\x81\x20x", kFffd + " x"},               // lead byte before an invalid trail byte
        {"\x85\x81\x40", kFffd + "\xE3\x80\x80"},  // unassigned code, then a valid one
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_cp932(c.bytes), c.utf8);
    }
    // Any byte that needs a replacement makes the whole text invalid, including a lead byte cut
    // off at the end.
    EXPECT_FALSE(is_valid_cp932("\x80"));
    EXPECT_FALSE(is_valid_cp932("\x8B\x9E\x93"));
    EXPECT_FALSE(is_valid_cp932("ok\x81\x20"));
}

// The decoding as iconv gives it for a whole text, resuming one byte on after a byte that
// starts no character.
std::string decode_by_iconv(iconv_t cd, const std::string& bytes) {
    // Resets the converter's shift state so nothing left from an earlier text affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Every code page 932 character lies in the Basic Multilingual Plane, so it takes at most
    // three UTF-8 bytes, as does U+FFFD; three bytes per input byte is always room enough.
    std::string out(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    // iconv returns size_t(-1) when it stops at a byte it cannot convert or at a sequence cut off
    // at the end; each time one replacement is written, one input byte is skipped and the state
    // reset before converting resumes.
    while (in_left > 0 && iconv(cd, &in, &in_left, &dst, &dst_left) == std::size_t(-1)) {
        dst = std::copy(kFffd.begin(), kFffd.end(), dst);
        dst_left -= kFffd.size();
        ++in;
        --in_left;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Shrinks the buffer to the bytes actually written.
    out.resize(std::size_t(dst - out.data()));
    return out;
}

TEST(Cp932Decode, AgreesWithIconvOnEveryPairAndOnMixedTexts) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    // Stops the test if this iconv has no CP932 conversion, since every later check would fail.
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int differences = 0;
    auto check = [&](const std::string& bytes) {
        // Every difference is counted for the final check, but only the first five are reported.
        if (decode_cp932(bytes) != decode_by_iconv(cd, bytes) && ++differences <= 5) {
            ADD_FAILURE() << "differs for " << ::testing::PrintToString(bytes);
        }
    };
    // All 256 single bytes and all 65536 byte pairs, so every lead and trail byte combination is
    // covered.
    for (int b = 0; b < 256; ++b) {
        check(std::string(1, char(b)));
        for (int t = 0; t < 256; ++t) check({char(b), char(t)});
    }
    // Texts of characters, lead bytes cut off and stray bytes, in every mix.
    std::mt19937 random(932);
    // Whole characters, halves of double-byte characters, lead bytes and stray bytes; random joins
    // make cut, mismatched and valid pairs.
    const std::string pieces[] = {"\x8B\x9E", "\x93\x73", "\xC3", "\xDE", "A",    "\\",  " ",
                                  "\x81",     "\x85",     "\x80", "\xFC", "\x40", "\xA0"};
    // 20000 texts of zero to eleven pieces from a fixed seed, so any failure repeats on every run.
    for (int n = 0; n < 20000; ++n) {
        std::string bytes;
        for (int k = int(random() % 12); k > 0; --k) bytes += pieces[random() % std::size(pieces)];
        check(bytes);
    }
    iconv_close(cd);
    EXPECT_EQ(differences, 0);
}

// Four threads each decode the same text 2000 times and write only their own slot, which the main
// thread reads after joining.
TEST(Cp932Decode, ConcurrentDecodingGivesTheSameText) {
    const std::string bytes = "\x8B\x9E\x93\x73 \xC3\xDE\xB0\xC0 \x80 abc";
    const std::string expected = decode_cp932(bytes);
    std::array<bool, 4> same{};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < same.size(); ++t) {
        threads.emplace_back([&, t] {
            bool ok = true;
            for (int i = 0; i < 2000; ++i) ok = ok && decode_cp932(bytes) == expected;
            same[t] = ok;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (bool ok : same) EXPECT_TRUE(ok);
}

// encode_cp932 gives nullopt both for a character with no code and for input that is not valid
// UTF-8; a backslash stays one byte.
TEST(Cp932Encode, RoundTripsAndRefusesWhatHasNoCode) {
    EXPECT_EQ(encode_cp932("京都 ﾃﾞｰﾀ①"),
              std::optional<std::string>("\x8B\x9E\x93\x73 \xC3\xDE\xB0\xC0\x87\x40"));
    EXPECT_EQ(encode_cp932("C:\\Pelko\\"), std::optional<std::string>("C:\\Pelko\\"));
    EXPECT_EQ(encode_cp932("한"), std::nullopt);  // Hangul has no code here
    EXPECT_EQ(encode_cp932("a\xFF"
                           "b"),
              std::nullopt);  // not UTF-8
}

// cp932_fit gives the longest prefix within width that ends on a character boundary: width 2 would
// end on the first lead byte, so the fit is 1, and width 5 would split the last pair, so it is 4.
TEST(Cp932Fit, NeverEndsInsideADoubleByteCharacter) {
    const std::string text = "a\x8B\x9E\xC3\x93\x73";  // a 京 ﾃ 都
    struct Case {
        std::size_t width;
        std::size_t fit;
    };
    for (Case c :
         std::vector<Case>{{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 6}, {99, 6}}) {
        EXPECT_EQ(cp932_fit(text, c.width), c.fit) << c.width;
    }
    // A lone lead byte at the end counts as one byte.
    EXPECT_EQ(cp932_fit("ab\x81", 3), 3u);
}

TEST(FixedField, CutsTrimsAndDecodesFields) {
    const std::string record = "01 2000\x8B\x9E\x93\x73  42  ";
    // Offsets are 0-based; a field running past the end is clipped and one starting past it is
    // empty.
    EXPECT_EQ(field_bytes(record, 3, 4), "2000");
    EXPECT_EQ(field_bytes(record, 13, 10), "42  ");  // record ends early
    EXPECT_EQ(field_bytes(record, 40, 2), "");
    // field_text decodes and then trims: bytes 7 to 12 are two double-byte characters and two
    // spaces.
    EXPECT_EQ(field_text(record, 7, 6), "京都");
    EXPECT_EQ(field_text(record, 11, 8), "42");
    EXPECT_EQ(field_text(record, 17, 2), "");
    EXPECT_EQ(trim_blanks("   "), "");
    EXPECT_EQ(trim_blanks(" a b "), "a b");
    // Only ASCII blanks are trimmed: a full-width space is text.
    EXPECT_EQ(field_text("\x81\x40"
                         "a ",
                         0, 4),
              "\xE3\x80\x80"
              "a");
}

// put_field overwrites the whole field with the value's bytes up to the width, never ending inside
// a character, then spaces, and returns how many value bytes it kept.
TEST(FixedField, PutFieldPadsAndNeverSplitsACharacter) {
    struct Case {
        std::string value;
        std::size_t width;
        std::string field;
        std::size_t kept;
    };
    const std::vector<Case> cases{
        {"C:\\", 6, "C:\\   ", 3},          {"abcdef", 4, "abcd", 4},
        {"ab\x8B\x9E", 3, "ab ", 2},  // the cut character's lead byte is padded too
        {"ab\x8B\x9E", 4, "ab\x8B\x9E", 4}, {"", 2, "  ", 0},
    };
    for (const Case& c : cases) {
        // The field starts as X's so any byte put_field left unwritten would show in the
        // comparison.
        std::string field(c.width, 'X');
        EXPECT_EQ(put_field(field, c.value), c.kept);
        EXPECT_EQ(field, c.field);
    }
}

}  // namespace
}  // namespace pelko
