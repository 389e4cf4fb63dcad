/*
 * Checks number parsing and path or URL segments with inputs at the edge of what is accepted.
 * Parsing takes the whole text or nothing, and a segment must stay one name within its folder.
 */
#include <gtest/gtest.h>

#include "platform/base/Numbers.h"
#include "platform/base/PathSegment.h"

namespace {

TEST(Numbers, WholeTextMustBeADecimalInteger) {
    // A leading zero does not mean octal. 2147483647 is the largest 32-bit value, and one more
    // gives no result instead of wrapping; the full-width digit is refused too.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {{"07", 7},
                 {"-3", -3},
                 {"0", 0},
                 {"", std::nullopt},
                 {" 7", std::nullopt},
                 {"7 ", std::nullopt},
                 {"+7", std::nullopt},
                 {"a", std::nullopt},
                 {"1.5", std::nullopt},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt},
                 {"１", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(base::parse_int32(c.text), c.expected) << c.text;
    EXPECT_EQ(base::parse_int64("2147483648"), 2147483648LL);
    EXPECT_EQ(base::parse_int64("9223372036854775808"), std::nullopt);
}

TEST(PathSegment, RejectsNamesThatWouldLeaveTheirFolder) {
    for (const char* ok : {"drama_01", "a.b", "...", "한글코드", "x..y"})
        EXPECT_TRUE(base::is_safe_path_segment(ok)) << ok;
    // The last entry gives its length, 3, because a plain C string would end at the zero byte and
    // be tested as the harmless "a".
    for (std::string_view bad :
         {std::string_view(""), std::string_view("."), std::string_view(".."),
          std::string_view("../x"), std::string_view("a/b"), std::string_view("a\\b"),
          std::string_view("/abs"), std::string_view("a\0b", 3)})
        EXPECT_FALSE(base::is_safe_path_segment(bad)) << bad;
}

TEST(PathSegment, UrlSegmentsKeepOnlyUnreservedBytes) {
    EXPECT_EQ(base::url_segment("ad_milk-2.v~1"), "ad_milk-2.v~1");
    // Escaping works on UTF-8 bytes, so each Korean letter becomes three escapes; the space
    // becomes %20 and the digit stays.
    EXPECT_EQ(base::url_segment("광고 1"), "%EA%B4%91%EA%B3%A0%201");
    EXPECT_EQ(base::url_segment("a?b#c&d%e+f"), "a%3Fb%23c%26d%25e%2Bf");
    EXPECT_EQ(base::url_segment(""), "");
}

}  // namespace
