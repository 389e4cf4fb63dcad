// The advert record's conversions: levels, dates, sizes and the per-mode paths.
#include "core/ListDataSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Pelto_Statics.h"
#include "platform/base/Settings.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"

namespace {

using Level = ListDataSet::Level;

// The mode and the folder paths that tests assign are static members of Pelto_Statics and outlive
// a test, so they are reset after each one. Without that, the mode left by the path test would
// reach whichever test runs next.
class ListDataSetTest : public ::testing::Test {
  protected:
    void TearDown() override { Pelto_Statics::reset_for_tests(); }
    testkit::TempFolder dir_;
};

// The match is exact, with no trimming and no number parsing: " 1", "1 " and "01" give ERROR
// although a number parser would read them as 1. ERROR counts as -1, which no real level uses.
TEST_F(ListDataSetTest, LevelTextsAreExactAndCountFromOne) {
    const struct {
        const char* text;
        Level level;
        int number;
    } cases[] = {
        {"1", Level::LEVEL1, 1}, {"2", Level::LEVEL2, 2},  {"3", Level::LEVEL3, 3},
        {"4", Level::ERROR, -1}, {" 1", Level::ERROR, -1}, {"01", Level::ERROR, -1},
        {"", Level::ERROR, -1},  {"1 ", Level::ERROR, -1},
    };
    for (const auto& c : cases) {
        ListDataSet record;
        record.level = ListDataSet::str_to_level(c.text);
        EXPECT_EQ(record.level, c.level) << '"' << c.text << '"';
        EXPECT_EQ(record.level_to_int(), c.number) << '"' << c.text << '"';
    }
}

TEST_F(ListDataSetTest, DatesReadEightDigitsAndFallBackTo1988) {
    // The result of from_fields is dereferenced without a check, so pass only dates that exist. A
    // day such as 31 February has to stay a text in the table below.
    const auto day = [](int y, int m, int d) { return *base::DateTime::from_fields(y, m, d); };
    const base::DateTime fallback = day(1988, 1, 1);
    // The first eight characters decide and the rest is ignored, so "20190315xyz" is 15 March
    // 2019. Too few characters, a non-digit among them or a day the calendar lacks gives the
    // fallback. "2019-3-1" is eight characters long and fails on its dashes.
    const struct {
        const char* text;
        base::DateTime date;
    } cases[] = {
        {"20190315", day(2019, 3, 15)},
        {"20190315xyz", day(2019, 3, 15)},
        {"20200229", day(2020, 2, 29)},
        {"20190231", fallback},  // 31 February
        {"2019", fallback},
        {"2019031", fallback},
        {"2019-3-1", fallback},
        {"", fallback},
        {"abcdefgh", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListDataSet::str_date_to_dateTime(c.text), c.date) << '"' << c.text << '"';
    // 2019 * 10000 + 3 * 100 + 15 = 20190315, the same digits as the text form.
    EXPECT_EQ(ListDataSet::dateTime_to_integer(day(2019, 3, 15)), 20190315);
}

// The byte count is divided by 1,000,000 and cut, not rounded: 34,999,999 gives 34 and 999,999
// gives 0. A text that isn't digits from end to end, or whose number exceeds 64 bits like the
// twenty nines, gives 10 MB instead of failing.
TEST_F(ListDataSetTest, SizesAreWholeMegabytesIn64Bits) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"1000000", "1 MB"},
        {"34999999", "34 MB"},
        {"999999", "0 MB"},
        {"0", "0 MB"},
        {"3000000000", "3000 MB"},  // beyond 32 bits
        {"", "10 MB"},
        {"abc", "10 MB"},
        {"12.5", "10 MB"},
        {" 1000000", "10 MB"},
        {"99999999999999999999", "10 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListDataSet::byte_to_fileSize(c.bytes), c.text) << '"' << c.bytes << '"';
}

TEST_F(ListDataSetTest, OrderingKeyOrdersAsLevelThenDayThenScore) {
    // The key doesn't follow the fields by itself. get_ordering_score computes it from them and
    // stores it in ordering_score, so it has to be called after the level, the date and the score
    // are set.
    const auto record = [](Level level, int y, int m, int d, std::int32_t score) {
        ListDataSet r;
        r.level = level;
        r.uploadTime = *base::DateTime::from_fields(y, m, d);
        r.score_by_tavi = score;
        r.get_ordering_score(false);
        return r.ordering_score;
    };
    // The extremes of the score type show that the parts of the key don't run into each other: the
    // full range of 2^32 scores has to fit between two neighbouring days, which a 32-bit key
    // couldn't hold.
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    // Each pair: the first must order strictly above the second.
    const struct {
        const char* why;
        std::int64_t above;
        std::int64_t below;
    } cases[] = {
        {"level beats date", record(Level::LEVEL1, 2018, 1, 1, 0),
         record(Level::LEVEL2, 2024, 12, 31, kHighest)},
        {"level 3 beats error", record(Level::LEVEL3, 1, 1, 1, kLowest),
         record(Level::ERROR, 9999, 12, 31, kHighest)},
        {"a day beats a score of 1000", record(Level::LEVEL2, 2020, 1, 2, 0),
         record(Level::LEVEL2, 2020, 1, 1, 1000)},
        {"a day beats the kHighest score", record(Level::LEVEL2, 2020, 1, 2, kLowest),
         record(Level::LEVEL2, 2020, 1, 1, kHighest)},
        {"negative scores keep their order", record(Level::LEVEL2, 2020, 1, 1, -5),
         record(Level::LEVEL2, 2020, 1, 1, -6)},
        {"score on the same day", record(Level::LEVEL1, 2020, 1, 1, 8),
         record(Level::LEVEL1, 2020, 1, 1, 7)},
    };
    for (const auto& c : cases)
        EXPECT_GT(c.above, c.below) << c.why;

    ListDataSet r;
    r.score_by_tavi = -7;
    r.uploadTime = *base::DateTime::from_fields(2024, 1, 1);
    // With true the date set above has no influence and the key is the plain score, negative
    // values included.
    r.get_ordering_score(true);
    EXPECT_EQ(r.ordering_score, -7) << "the score alone";
}

TEST_F(ListDataSetTest, PathsFollowTheOperateModeAndJoinFoldersAsPaths) {
    ListDataSet record;
    record.common_fileName = "ad_milk";
    record.wuxFile_name = "1_ad_milk_4.wux";

    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
    // A folder with and without a trailing slash has to give the same path, with a single
    // separator before the file name.
    for (const std::string suffix : {"", "/"}) {
        Pelto_Statics::pc_wux_path = dir_.str() + "/Script" + suffix;
        Pelto_Statics::pc_movie_path = dir_.str() + "/Movie_mp4" + suffix;
        EXPECT_EQ(record.get_full_wuxFile_path(), dir_.str() + "/Script/1_ad_milk_4.wux");
        EXPECT_EQ(record.get_full_movie_path(), "file://" + dir_.str() + "/Movie_mp4/ad_milk.mp4");
    }

    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_ONE_IN_EDITOR;
    EXPECT_EQ(record.get_full_wuxFile_path(), "");
    EXPECT_EQ(record.get_full_movie_path(), "");

    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
    Pelto_Statics::local_contents_path = dir_.str() + "/contents";
    // In release mode the files are looked for in a folder named after common_fileName. The folder
    // exists here but holds neither file, so the lookup depends on the files and not on the
    // folder.
    dir_.write("contents/ad_milk/ad_milk.txt", "no video, no study file");
    EXPECT_EQ(record.get_full_wuxFile_path(), "");
    // The scheme is added even when no movie is found, so a caller can't detect a missing movie in
    // this mode by testing for an empty text.
    EXPECT_EQ(record.get_full_movie_path(), "file://");
    dir_.write("contents/ad_milk/ad_milk.mp4", "video");
    EXPECT_EQ(record.get_full_movie_path(),
              "file://" + dir_.str() + "/contents/ad_milk/ad_milk.mp4");
}

TEST_F(ListDataSetTest, PcFoldersComeFromTheSettingsOrLieUnderTheMakersRootFolder) {
    testkit::SettingsGuard guard;
    // Empty settings come first, so that the paths checked next are the built-in defaults under
    // the folder passed in.
    base::install_settings(base::Settings());
    Pelto_Statics::set_pc_folders(dir_.str());
    const std::string makers = dir_.str() + "/_TAVI_SOVEK_PROJECTS/Peltamor_Vidad/";
    EXPECT_EQ(Pelto_Statics::pc_wux_path, makers + "Script");
    EXPECT_EQ(Pelto_Statics::pc_movie_path, makers + "Movie_mp4");
    EXPECT_EQ(Pelto_Statics::pc_thumb_path, makers + "Thumb");

    // A folder named by a setting is taken as written, trailing slash included. The thumbnail
    // folder has no setting here and keeps its default, so the three are resolved independently.
    base::Settings settings;
    settings.set("pc_wux_path", "/srv/makers/scripts/");
    settings.set("pc_movie_path", "/srv/makers/movies");
    base::install_settings(settings);
    Pelto_Statics::set_pc_folders(dir_.str());
    EXPECT_EQ(Pelto_Statics::pc_wux_path, "/srv/makers/scripts/");
    EXPECT_EQ(Pelto_Statics::pc_movie_path, "/srv/makers/movies");
    EXPECT_EQ(Pelto_Statics::pc_thumb_path, makers + "Thumb");

    // A root of the makers' folders of their own holds the folders no setting names.
    settings.set("makers_folder", "/srv/makers/root");
    // makers_folder replaces the default root up to and including _TAVI_SOVEK_PROJECTS, while
    // Peltamor_Vidad/Thumb is still appended. The script folder keeps its own setting, which wins
    // over the root.
    base::install_settings(settings);
    Pelto_Statics::set_pc_folders(dir_.str());
    EXPECT_EQ(Pelto_Statics::pc_wux_path, "/srv/makers/scripts/");
    EXPECT_EQ(Pelto_Statics::pc_thumb_path, "/srv/makers/root/Peltamor_Vidad/Thumb");
}

}  // namespace
