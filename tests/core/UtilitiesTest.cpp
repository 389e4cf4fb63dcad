/*
 * Covers small helpers that are independent of each other: splitting text, drawing random numbers
 * without repeats, adding a random suffix to an address, turning dates into seconds and printing
 * debug lines. Most checks are tables of inputs with exact results. Where a result depends on the
 * random generator, the clock or the debug flag, the test fixes that shared state first, by a
 * seed, a fixed time or a reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "core/AntiCache.h"
#include "core/DateTime_control.h"
#include "core/Debug_print.h"
#include "core/JRandom.h"
#include "core/Pelto_Statics.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "tests/support/StaticsReset.h"

namespace {

using Pieces = std::optional<std::vector<std::string>>;

// The result has no value when the text lacks the separator, and this is decided before trimming:
// "a " with a blank as separator gives the single piece "a", while "abc" with "/" gives nothing.
// Otherwise the text is trimmed and cut from the left: "  a,,b  " becomes "a,,b", then "a" with
// ",b" left, then an empty piece with "b" left.
TEST(String_works, SplitsAsTheAlgorithmGives) {
    const struct {
        const char* text;
        const char* separator;
        Pieces expected;
    } cases[] = {
        // A space on both sides of each "/": the space before stays, the one after goes.
        {"a / b / c", "/", Pieces({"a ", "b ", "c"})},
        // Outer white space goes; two separators in a row give an empty piece.
        {"  a,,b  ", ",", Pieces({"a", "", "b"})},
        {"abc", "/", std::nullopt},
        {"", ",", std::nullopt},
        {"a,b,", ",", Pieces({"a", "b", ""})},
        {",", ",", Pieces({"", ""})},
        // The " " separator: runs of blanks collapse because each remainder is trimmed first.
        {"ni  hao ma", " ", Pieces({"ni", "hao", "ma"})},
        {"a ", " ", Pieces({"a"})},
        {" ", " ", Pieces({""})},
        {"  ", ",", std::nullopt},
        // Ideographic and no-break spaces are white space too.
        {"\u3000你好\u00A0/\u3000世界\u3000", "/", Pieces({"你好\u00A0", "世界"})},
        // Multi-byte separators.
        {"제목♨드라마/x_1/a,b♨url", "♨", Pieces({"제목", "드라마/x_1/a,b", "url"})},
        {"x♨", "♨", Pieces({"x", ""})},
        // Tabs and line breaks are trimmed; a zero-width space is not white space.
        {"\t a:\r\n b \n", ":", Pieces({"a", "b"})},
        {"\u200B a:b", ":", Pieces({"\u200B a", "b"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String_works::get_divided_strs(c.text, c.separator), c.expected)
            << "text: [" << c.text << "] separator: [" << c.separator << "]";
    }
}

TEST(String_works, InvalidUtf8IsNeverWhiteSpaceAndNeverCrashes) {
    // The first two bytes begin a three-byte character that is cut short, the byte after the slash
    // is a continuation byte without a start, and FF does not occur in UTF-8. The splitter must
    // keep them all as they are.
    const std::string text = std::string("\xE3\x80", 2) + "/\x80 x \xFF";
    auto pieces = String_works::get_divided_strs(text, "/");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(*pieces, (std::vector<std::string>{std::string("\xE3\x80", 2), "\x80 x \xFF"}));
    EXPECT_THROW(String_works::get_divided_strs("abc", ""), std::invalid_argument);
}

TEST(JRandom, PermutationsFromASeededGenerator) {
    engine::seed_random(7);
    EXPECT_EQ(JRandom::getRandoms(1, 1), std::vector<int>{0});
    auto five = JRandom::getRandoms(5, 5);
    engine::seed_random(7);
    // Repeats the first draw only to bring the generator to the state it had before the second
    // one.
    JRandom::getRandoms(1, 1);
    EXPECT_EQ(JRandom::getRandoms(5, 5), five);  // the same seed gives the same order
    // Sorted only after the comparison of the order; from here on just the set of values matters.
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(JRandom, ExcludedValuesNeverComeAndImpossibleCountsAreErrors) {
    engine::seed_random(11);
    for (int round = 0; round < 20; ++round) {
        // The arguments are total, count and excluded values. From 0 to 3 without 2 there remain
        // exactly three numbers, so a count of 3 is the largest that still works.
        auto one = JRandom::getRandoms(4, 3, 2);
        EXPECT_EQ(std::count(one.begin(), one.end(), 2), 0);
        auto two = JRandom::getRandoms(4, 2, 0, 3);
        std::sort(two.begin(), two.end());
        EXPECT_EQ(two, (std::vector<int>{1, 2}));
    }
    // A count of zero is an error as well, not an empty result.
    const struct { int total, count; } bad[] = {{3, 4}, {0, 1}, {5, 0}, {-1, -1}, {3, -2}};
    for (const auto& b : bad)
        EXPECT_THROW(JRandom::getRandoms(b.total, b.count), std::invalid_argument)
            << b.total << "," << b.count;
    // Excluding 1 from 0 to 2 leaves two numbers for a count of 3; the next line excludes both
    // numbers there are. Checking the count against the total alone would accept these calls.
    EXPECT_THROW(JRandom::getRandoms(3, 3, 1), std::invalid_argument);
    EXPECT_THROW(JRandom::getRandoms(2, 1, 0, 1), std::invalid_argument);
    EXPECT_EQ(JRandom::getRandoms(3, 3, 7).size(), 3u);  // an exclusion outside the range
}

TEST(AntiCache, AppendsTwoSevenDigitNumbers) {
    engine::seed_random(3);
    const std::regex form(R"(^(.*)\?p=([0-9]{7})([0-9]{7})$)");
    for (const char* url : {"http://h/list.php", "http://h/list.php?a=1"}) {
        for (int i = 0; i < 50; ++i) {
            const std::string out = AntiCache::URLAntiCacheRandomizer(url);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(out, m, form)) << out;
            EXPECT_EQ(m[1].str(), url);
            // Each number starts at 1000000, so it has seven digits without padding, and it stays
            // below 8000000.
            for (int g : {2, 3}) {
                const int v = std::stoi(m[g].str());
                EXPECT_GE(v, 1000000);
                EXPECT_LT(v, 8000000);
            }
        }
    }
}

TEST(DateTime_control, UnixSecondsOfDatesAsTheirFieldsStand) {
    using base::DateTime;
    // The fields are taken without any time zone. For 2024-03-01, 19783 days of 86400 s plus 45015
    // s for 12:30:15 give 1709296215, and the fraction is dropped. Half a second before -1 is
    // -1.5, which becomes -1; rounding down would give -2.
    const struct {
        DateTime date;
        std::int64_t seconds;
    } cases[] = {
        {*DateTime::from_fields(1970, 1, 1), 0},
        {*DateTime::from_fields(2024, 3, 1, 12, 30, 15, 999999), 1709296215},
        {*DateTime::from_fields(1988, 1, 1), 567993600},
        // Fractions are cut toward zero, also before 1970.
        {*DateTime::from_fields(1969, 12, 31, 23, 59, 59, 500000), 0},
        {*DateTime::from_fields(1969, 12, 31, 23, 59, 58, 500000), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime_control::dateTime_to_timeStamp(c.date), c.seconds);

    DateTime::set_fixed_now_for_tests(*DateTime::from_fields(2025, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime_control::now_dateTime_to_timeStamp(), 1735787045);
    // The fixed time is shared by the whole process, so it is taken back before other tests ask
    // for the current time.
    DateTime::set_fixed_now_for_tests(std::nullopt);
}

TEST(Debug_print, WritesOnlyWhileTheAdvertDebugFlagIsOn) {
    const testkit::StaticsReset statics;
    base::LogCapture log;
    Debug_print::debug_print("silent line");
    EXPECT_TRUE(log.lines().empty());
    Pelto_Statics::is_debug_print = true;
    Debug_print().debug_print("loud line");
    // Turns the flag off again in the middle of the test, so the next line shows that it is read
    // on each call.
    testkit::StaticsReset::reset();
    Debug_print::debug_print("silent again");
    // Has to stop the test on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "loud line");
}

}  // namespace
