/*
 * Checks how one record splits its raw subtitle into fields and how dates, levels, scores and file
 * sizes are converted. The raw text has parts separated by ♨: headline, category with series and
 * keywords, address, key section, today's line and clip length. make_db_from_rawSubtitle reads
 * them in that order into the record itself. A malformed part throws, while dates, levels and file
 * sizes that cannot be read turn into fixed fallback values.
 */
#include "clips/vesk_ListDataSet.h"

#include <gtest/gtest.h>

#include "clips/vesk_CatalogueError.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "tests/clips/CatalogueFixtures.h"
#include "tests/support/StaticsReset.h"

namespace {

using catalogue_test::raw_subtitle;
using C = vesk_ListDataSet::CATEGORY;
using Keywords = std::optional<std::vector<std::string>>;

// Runs the split on a fresh record, so no field can be left over from an earlier case. An
// exception passes through to the caller, which the failure cases rely on.
vesk_ListDataSet split(const std::string& raw) {
    vesk_ListDataSet r;
    r.raw_subtitle = raw;
    r.make_db_from_rawSubtitle();
    return r;
}

// A seventh part is appended to the usual six. It must neither fail the split nor end up in the
// clip length, so additional parts at the end are accepted.
TEST(vesk_ListDataSet, RawSubtitlePartsFillTheirFields) {
    const auto r = split(raw_subtitle() + "♨CAN_PLAY_WITH_NEW_PLUGIN");
    EXPECT_EQ(r.subtitle, "지금 뭐 하는 거야?");
    EXPECT_EQ(r.category, C::DRAMA);
    EXPECT_EQ(r.zhongwen_mingzi, "환락송");
    EXPECT_EQ(r.zhongwen_mingzi_index, 2);
    EXPECT_EQ(r.keywords, (Keywords{{"工作", "朋友"}}));
    EXPECT_EQ(r.youtbe_url, "https://www.youtube.com/watch?v=abc123");
    EXPECT_EQ(r.zhongyao_section_index, 3);
    EXPECT_EQ(r.zhongyao_section_keyword, "工作");
    EXPECT_EQ(r.showToday_infos, "我在__呢/工作/wo zai gong zuo ne");
    EXPECT_EQ(r.subtitle_chinese_withBlank, "我在__呢");
    EXPECT_EQ(r.blank_chinese, "工作");
    EXPECT_EQ(r.vdo_length, "1:24");
}

// Six parts are the minimum, and the inner pieces are strict too: the category part needs three
// pieces, the series a "_" and an integer index, the key section an integer before a ":".
TEST(vesk_ListDataSet, RawSubtitleFailures) {
    const struct {
        const char* why;
        std::string raw;
    } cases[] = {
        {"no part separator", "just a headline"},
        {"five parts", "a♨드라마/x_1/k♨url♨1:k♨s/b/p"},
        {"category part with two pieces", "a♨드라마/x_1♨url♨1:k♨s/b/p♨1:00"},
        {"category part without /", "a♨드라마♨url♨1:k♨s/b/p♨1:00"},
        {"series without _", raw_subtitle("드라마", "환락송2")},
        {"series index a letter", raw_subtitle("드라마", "환락송_x")},
        {"key section not an integer", "a♨드라마/x_1/k♨url♨one:k♨s/b/p♨1:00"},
        {"key section without :", "a♨드라마/x_1/k♨url♨1 k♨s/b/p♨1:00"},
        {"today line without /", "a♨드라마/x_1/k♨url♨1:k♨sbp♨1:00"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(split(c.raw), vesk_CatalogueError) << c.why;

    // What was read before the failure stays.
    vesk_ListDataSet r;
    // The fourth part lacks its ":", so the split stops there. The fields of the first three parts
    // are already written and are not rolled back, so a caller that catches the error holds a
    // half-filled record.
    r.raw_subtitle = "headline♨드라마/x_1/k♨url♨1 k♨s/b/p♨1:00";
    EXPECT_THROW(r.make_db_from_rawSubtitle(), vesk_CatalogueError);
    EXPECT_EQ(r.subtitle, "headline");
    EXPECT_EQ(r.zhongwen_mingzi, "x");
    EXPECT_EQ(r.youtbe_url, "url");
}

// Keywords are trimmed. An empty piece between two commas becomes "♨" and so keeps its place,
// while an empty or blank piece after the last comma is dropped. No text at all gives an absent
// list, not an empty one.
TEST(vesk_ListDataSet, KeywordsAndSeries) {
    const struct {
        std::string keywords;
        Keywords expected;
    } keyword_cases[] = {
        {"a , b ,, c", Keywords{{"a", "b", "♨", "c"}}},
        {"朋友", Keywords{{"朋友"}}},  // one keyword needs no comma
        {"a,b,", Keywords{{"a", "b"}}},
        {"a, b,  ", Keywords{{"a", "b"}}},
        {"", std::nullopt},
    };
    for (const auto& c : keyword_cases)
        EXPECT_EQ(split(raw_subtitle("드라마", "x_1", c.keywords)).keywords, c.expected)
            << c.keywords;

    // The name ends at the first "_" and the index at the next one, both trimmed. So "欢乐颂 _ 3
    // _extra" gives 3, a leading zero as in "07" is accepted, and an empty index counts as 0.
    const struct {
        std::string series;
        std::string name;
        int index;
    } series_cases[] = {{"환락송_", "환락송", 0},
                        {"환락송_07", "환락송", 7},
                        {"欢乐颂 _ 3 _extra", "欢乐颂", 3},
                        {"a_-2", "a", -2}};
    for (const auto& c : series_cases) {
        const auto r = split(raw_subtitle("드라마", c.series));
        EXPECT_EQ(r.zhongwen_mingzi, c.name) << c.series;
        EXPECT_EQ(r.zhongwen_mingzi_index, c.index) << c.series;
    }
}

// Two words lead to each of the three named categories, and blanks around a word are ignored. An
// unlisted word, the English "drama" included, ends in ETC without an error.
TEST(vesk_ListDataSet, CategoryWords) {
    const struct {
        const char* word;
        C category;
    } cases[] = {{"드라마", C::DRAMA},   {"시트콤", C::DRAMA},   {" 예능 ", C::ENTERTAIN},
                 {"오락", C::ENTERTAIN}, {"연설", C::INTERVIEW}, {"인터뷰", C::INTERVIEW},
                 {"뉴스", C::ETC},       {"drama", C::ETC}};
    for (const auto& c : cases)
        EXPECT_EQ(split(raw_subtitle(c.word)).category, c.category) << c.word;
}

// Longer text is cut, so "2024011512" is read as 20240115. Anything that gives no real date falls
// back to 19880101: February 30, year 0, blanks or dashes among the digits, and full-width digits.
// February 29 passes because 2024 is a leap year.
TEST(vesk_ListDataSet, DatesAsTheirFirstEightCharacters) {
    const struct {
        const char* text;
        int expected;  // yyyymmdd
    } cases[] = {
        {"20240115", 20240115}, {"2024011", 19880101},          {"2024011512", 20240115},
        {"20240230", 19880101}, {"20240229", 20240229},         {"abcd0101", 19880101},
        {"", 19880101},         {"2024 1 1", 19880101},         {"2024-1-1", 19880101},
        {"00000101", 19880101}, {"２０２４０１０１", 19880101},
    };
    for (const auto& c : cases) {
        const auto date = vesk_ListDataSet::str_date_to_dateTime(c.text);
        EXPECT_EQ(vesk_ListDataSet::dateTime_to_integer(date), c.expected) << c.text;
        EXPECT_EQ(date.hour(), 0);
    }
}

TEST(vesk_ListDataSet, LevelsAndTheirTexts) {
    // The loop below changes the static language mode, so this guard stays alive for the whole
    // test to keep the change from reaching other tests.
    const testkit::StaticsReset statics;
    using L = vesk_ListDataSet::Level;
    // The level text must match exactly, so " 1" is an error although blanks are trimmed
    // elsewhere. An error level has the number -1 but shows the same words as level 3.
    const struct {
        const char* text;
        L level;
        int number;
        const char* korean;
        const char* english;
    } cases[] = {
        {"1", L::LEVEL1, 1, "기초/초급", "elementary"},
        {"2", L::LEVEL2, 2, "초급/중급", "intermediate"},
        {"3", L::LEVEL3, 3, "중급/고급", "advanced"},
        {" 1", L::ERROR, -1, "중급/고급", "advanced"},
        {"4", L::ERROR, -1, "중급/고급", "advanced"},
    };
    for (const auto& c : cases) {
        vesk_ListDataSet r;
        r.level = vesk_ListDataSet::str_to_level(c.text);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.level_to_int(), c.number);
        // The text is chosen when set_level_to_levelSTR runs, so after a change of language it has
        // to be called again.
        vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::KOR;
        r.set_level_to_levelSTR();
        EXPECT_EQ(r.level_str, c.korean);
        vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
        r.set_level_to_levelSTR();
        EXPECT_EQ(r.level_str, c.english);
    }
}

TEST(vesk_ListDataSet, OrderingScoreAndSmallHelpers) {
    vesk_ListDataSet r;
    r.uploadTime = vesk_ListDataSet::str_date_to_dateTime("20240115");
    r.zhongwen_mingzi = "欢乐颂";  // three characters, nine bytes
    r.zhongwen_mingzi_index = 7;
    r.get_ordering_score();
    // The name counts in characters, not bytes: 3 * 10000 and not 9 * 10000. Index 7 adds 700, so
    // the full score is 20240115030700.
    EXPECT_EQ(r.ordering_score, 20240115000000LL + 3 * 10000 + 700);

    // A megabyte is a million bytes here and the rest is cut off, not rounded. Text that is no
    // number gives a fixed 10 MB.
    EXPECT_EQ(vesk_ListDataSet::byte_to_fileSize("25999999"), "25 MB");
    EXPECT_EQ(vesk_ListDataSet::byte_to_fileSize("big"), "10 MB");

    r.keywords = std::vector<std::string>{"工作", "朋友"};
    base::LogCapture log;
    r.print_keywords_forTest();
    EXPECT_TRUE(log.contains("keywords 2 : 朋友"));
}

}  // namespace
