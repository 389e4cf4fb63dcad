// Reading an advert's fields from a local study file's title and subtitle on the makers' PC.
#include "adverts/GetInfo_viaWUX.h"

#include <gtest/gtest.h>

#include "platform/engine/Random.h"

namespace {

using Level = ListDataSet::Level;

// The title is cut at its underscores: the first part gives the level, the last the sentence
// count, and what lies between is the name. Without a second underscore there is no name, so
// "1_single" gives CANT_FIND_NAME with the count "single". The count is trimmed but the name keeps
// its spaces, as in " car ". Each field fails on its own: "4_x_1" loses only its level.
TEST(GetInfo_viaWUX, TitleParts) {
    const GetInfo_viaWUX info;
    const struct {
        const char* title;
        Level level;
        const char* file_name;
        const char* sentences;
    } cases[] = {
        {"2_ad_milk_15", Level::LEVEL2, "ad_milk", "15"},
        {"  1_tea_ 7 ", Level::LEVEL1, "tea", "7"},
        {"3_ car _4", Level::LEVEL3, " car ", "4"},
        {"1_single", Level::LEVEL1, "CANT_FIND_NAME", "single"},
        {"no_digit", Level::ERROR, "CANT_FIND_NAME", "digit"},
        {"nothing", Level::ERROR, "CANT_FIND_NAME", "X"},
        {"4_x_1", Level::ERROR, "x", "1"},
        {"", Level::ERROR, "CANT_FIND_NAME", "X"},
        {"__", Level::ERROR, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("title \"") + c.title + "\"");
        EXPECT_EQ(info.getLevel(c.title), c.level);
        EXPECT_EQ(info.get_fileName(c.title), c.file_name);
        EXPECT_EQ(info.get_sentenceCount(c.title), c.sentences);
    }
}

// The cut falls after the first closing bracket, so "[a] b ] c" gives "[a]" and "b ] c". Without a
// bracket the whole trimmed text is the second part.
TEST(GetInfo_viaWUX, SubtitleParts) {
    const GetInfo_viaWUX info;
    const struct {
        const char* subtitle;
        const char* title;
        const char* second;
    } cases[] = {
        {" [우유 광고]  아침을 여는 우유 ", "[우유 광고]", "아침을 여는 우유"},
        {"no bracket at all ", "", "no bracket at all"},
        {"[a] b ] c", "[a]", "b ] c"},
        {"]", "]", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("subtitle \"") + c.subtitle + "\"");
        EXPECT_EQ(info.get_contentTitle(c.subtitle), c.title);
        EXPECT_EQ(info.get_contentSubTitle(c.subtitle), c.second);
    }
}

TEST(GetInfo_viaWUX, StarsAndRandomDates) {
    const GetInfo_viaWUX info;
    EXPECT_EQ(info.get_level_to_STR(Level::LEVEL1), "★");
    EXPECT_EQ(info.get_level_to_STR(Level::LEVEL2), "★★");
    EXPECT_EQ(info.get_level_to_STR(Level::LEVEL3), "★★★");
    EXPECT_EQ(info.get_level_to_STR(Level::ERROR), "");

    const auto now = *base::DateTime::from_fields(2024, 4, 30, 9, 0, 0);
    base::DateTime::set_fixed_now_for_tests(now);
    // A fixed seed repeats the same draws on every run, so the bounds below cannot fail by chance.
    engine::seed_random(7);
    int recent = 0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        const base::DateTime date = info.get_dateTime_Random();
        // There is no 30 February, so the older date falls on the 29th, the last day of that month
        // in 2024.
        EXPECT_TRUE(date == now || date == *base::DateTime::from_fields(2024, 2, 29, 9, 0, 0));
        recent += date == now;
    }
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
    // Integer division makes the bounds 133 and 266, so 134 to 265 of the 400 draws must be
    // recent.
    EXPECT_GT(recent, kDraws / 3);
    EXPECT_LT(recent, kDraws * 2 / 3);
}

}  // namespace
