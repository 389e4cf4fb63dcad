/*
 * Checks UTF-8 decoding, encoding, trimming and Latin lower-casing, first on chosen texts and then
 * on random bytes. The decoder is the yardstick: the length count must equal the number of its
 * steps, and the quick trims must equal their slow forms. Broken input never raises an error here;
 * decoding puts U+FFFD in its place.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Utf8, DecodesCodePointsAndReplacesBrokenSequences) {
    // Each broken sequence costs one U+FFFD per byte, not one per sequence: the two bytes E4 B8
    // give two, the four bytes F4 90 80 80 give four.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"a한中😀", U"a한中😀"},
        {std::string("\xC0\xAF", 2), U"\uFFFD\uFFFD"},                      // overlong "/"
        {std::string("\xED\xA0\x80", 3), U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {std::string("\xE4\xB8", 2), U"\uFFFD\uFFFD"},                      // truncated
        {std::string("\xF4\x90\x80\x80", 4), U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {std::string("\xFFx", 2), U"\uFFFDx"},
    };
    for (const auto& c : cases) {
        std::u32string got;
        // utf8_next moves pos forward itself, so the loop has no step of its own and ends only
        // because even a broken byte advances it.
        for (std::size_t pos = 0; pos < c.text.size();)
            got.push_back(base::utf8_next(c.text, pos));
        EXPECT_EQ(got, c.expected) << c.text;
        EXPECT_EQ(base::utf8_length(c.text), c.expected.size());
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    std::string out;
    // A range-for over a literal also visits its terminating zero, which the check below keeps out
    // of the result.
    for (char32_t cp : U"a한中😀")
        if (cp != 0) base::utf8_append(out, cp);
    EXPECT_EQ(out, "a한中😀");
    out.clear();
    // A surrogate and a value past U+10FFFF have no UTF-8 form, so each is written as U+FFFD.
    base::utf8_append(out, 0xD800);
    base::utf8_append(out, 0x110000);
    EXPECT_EQ(out, "\uFFFD\uFFFD");
}

TEST(Utf8, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(base::trim("\u3000 \t가 나\u00A0\u2003\n"), "가 나");
    EXPECT_EQ(base::trim_start("  x  "), "x  ");
    EXPECT_EQ(base::trim_end("  x  "), "  x");
    EXPECT_EQ(base::trim(" \u3000 "), "");
    EXPECT_EQ(base::trim("\uFEFFx"), "\uFEFFx");  // a byte-order mark is not white space
    // The stray byte 80 at the end is not white space, so trimming stops there and the space
    // before it stays.
    const std::string broken("x \x80", 3);
    EXPECT_EQ(base::trim_end(broken), broken);
}

TEST(Utf8, LowersLatinCapitalsAndLeavesOtherScriptsAsTyped) {
    // The literal with FF is split before "B" because B is a hex digit and would otherwise be read
    // as part of the escape.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Coca-COLA 2024", "coca-cola 2024"},
        {"ÀÉÎÕÜ × Ÿ", "àéîõü × ÿ"},                    // Latin-1; the sign stays
        {"ĀČĽŁŇŽ İ", "āčľłňž i"},                      // Extended-A, both runs of capitals
        {"ĸ ı ŉ", "ĸ ı ŉ"},                            // small letters without capitals stay
        {"ＡＢＣ", "ａｂｃ"},                          // full width
        {"우유 광고 牛奶 ΑΒΓ", "우유 광고 牛奶 ΑΒΓ"},  // Hangul, Chinese, Greek untouched
        {std::string("A\xFF"
                     "B",
                     3),
         "a\uFFFDb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::lower_latin(c.text), c.expected) << c.text;
}

// Random byte strings from pieces that matter (white space, lead and continuation bytes, CJK,
// broken forms): counting agrees with decoding, and the quick trims with the full walks.
TEST(Utf8, CountingAndQuickTrimsAgreeWithDecodingOverRandomBytes) {
    const std::string pieces[] = {" ",        "\t",       "x",        "\u3000", "\u00A0",
                                  "\u2003",   "\u1680",   "中",       "한",     "😀",
                                  "\xC2",     "\xE3",     "\x80",     "\xBF",   "\xED\xA0",
                                  "\xF4\x90", "\xE0\x80", "\xC1\xBF", "\xF5",   "\n"};
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    std::mt19937 generator(7);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Zero to five pieces, so the empty text is tried as well.
        const int count = static_cast<int>(generator() % 6);
        for (int i = 0; i < count; ++i)
            text += pieces[generator() % std::size(pieces)];
        std::size_t decoded = 0;
        for (std::size_t pos = 0; pos < text.size(); ++decoded)
            base::utf8_next(text, pos);
        ASSERT_EQ(base::utf8_length(text), decoded) << text;
        ASSERT_EQ(base::trim_start(text), base::detail::trim_start_slow(text)) << text;
        ASSERT_EQ(base::trim_end(text), base::detail::trim_end_slow(text)) << text;
    }
}

}  // namespace
