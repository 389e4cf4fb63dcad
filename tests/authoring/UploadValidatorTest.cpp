// The uploader's study-file validator: title and subtitle splitting, the messages a search
// gives and how they combine, the section rule, the clip length and its text, the name typed,
// the representative-sentence check and the thumbnail look-up.
#include <gtest/gtest.h>

#include <string>

#include "authoring/SubFuncs_vesk_uploader.h"
#include "authoring/vesk_Upload_dataSet.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "tests/authoring/UploaderTestSupport.h"

namespace {

using uploadtest::kSubtitle;
using uploadtest::study_text;
using UP = SubFuncs_vesk_uploader;
using LANG = vesk_Statics::LANG_MODE;

// Fixture for the tests that need files on disk. gtest builds it anew for each TEST_F, so no
// verdict carries over from one test to the next. Within a test, though, every search runs on the
// one component subs, and several tests rely on that to see what a later search clears or keeps.
class Validator : public uploadtest::UploaderTest {
  protected:
    // Tests append file names straight to this path, so it has to end in a separator.
    std::string folder() const { return folders().script_folder(LANG::KOR); }
    // Writes the file as 2_abc_14.wux and searches for it.
    std::string search(const std::string& text, const std::string& typed = "2_abc_14") {
        // The name on disk stays the same while the title inside the text varies, so a verdict on
        // the title comes from the file's content and not from its name.
        write_study(LANG::KOR, "2_abc_14.wux", text);
        return subs.operate_search(folder(), typed);
    }

    // Must stay declared before subs: members are initialised in order of declaration, and subs is
    // created out of this engine.
    engine::Engine engine_{config()};
    UP& subs = engine_.create_object("0_Upload_SceneManager").add<UP>();
};

// The title is split at "_" and needs at least three pieces. Blanks around the whole title are
// dropped, but a blank inside a piece is kept here: a later test gets "abc " from "2_abc _14".
TEST(UploadDataSet, TitlesSplitIntoLevelCodeAndShownCount) {
    const struct {
        const char* title;
        bool good;
        const char* level;
        const char* code;
        const char* count;
    } cases[] = {
        {"2_abc_14", true, "2", "abc", "14"},
        {"2_abc_14_x", true, "2", "abc", "14"},  // later pieces are ignored
        {"  2_abc_14  ", true, "2", "abc", "14"},
        {"2_abc", false, "", "", ""},
        {"2 abc 14", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // A new object for each case, so the empty fields expected of a refused title cannot be
        // hidden by pieces of the title before it.
        vesk_Upload_dataSet ud;
        EXPECT_EQ(ud.operate_title(c.title), c.good) << c.title;
        EXPECT_EQ(ud.level, c.level) << c.title;
        EXPECT_EQ(ud.fileName, c.code) << c.title;
        EXPECT_EQ(ud.section_count_forShowing, c.count) << c.title;
    }
}

// Four separators are at work: ♨ parts the five pieces, "/" parts category, series and keywords,
// "_" parts the series name from its index, and ":" parts the key section from its keyword. In
// a♨b/c_1/d♨u♨1:k♨x/y/z the category is b, the name c, the index 1 and the keywords d.
TEST(UploadDataSet, SubtitlesSplitIntoTheirFiveParts) {
    vesk_Upload_dataSet ud;
    ASSERT_TRUE(ud.operate_subtitle(kSubtitle));
    EXPECT_EQ(ud.raw_subTitles, kSubtitle);
    EXPECT_EQ(ud.intro_title, "엄마, 지금 행복해?");
    EXPECT_EQ(ud.category, "드라마");
    EXPECT_EQ(ud.content_name, "你好李焕英");
    EXPECT_EQ(ud.content_index, "2");
    EXPECT_EQ(ud.content_keywords, "妈妈, 幸福");
    EXPECT_EQ(ud.url, "https://www.youtube.com/watch?v=vsk11clip11");
    EXPECT_EQ(ud.zhongyao_section, "1");
    EXPECT_EQ(ud.zhongyao_section_keyword, "幸福");
    // The last part is kept whole, slashes included; operate_check_chinese_and_pinyin splits it
    // later.
    EXPECT_EQ(ud.subtitle_chinese, "妈妈你__吗/幸福/mā ma nǐ xìng fú ma");
    EXPECT_EQ(ud.subtitle_part_count, 5u);

    // The first four rows each differ from a well-formed subtitle in one place, so a failing row
    // points at the separator whose check has changed.
    const char* refused[] = {
        "a♨b/c_1/d♨u♨1:k",        // four parts
        "a♨b/c1/d♨u♨1:k♨x/y/z",   // a series without "_"
        "a♨b/c_1♨u♨1:k♨x/y/z",    // no keywords piece
        "a♨b/c_1/d♨u♨1 k♨x/y/z",  // a key section without ":"
        "no parts at all",
    };
    for (const char* text : refused) {
        vesk_Upload_dataSet bad;
        EXPECT_FALSE(bad.operate_subtitle(text)) << text;
        EXPECT_EQ(bad.raw_subTitles, text);  // kept also when the parse fails
    }
}

// The title holds a blank after the code and the typed name has blanks around it, so both
// trimmings are tested at once. The length line comes from the sections study_text supplies when
// the caller gives none.
TEST_F(Validator, AGoodFileGivesTheSummaryAndItsTrimmedCode) {
    const std::string summary = search(study_text("2_abc _14", kSubtitle), "  2_abc_14  ");
    EXPECT_FALSE(subs.is_searching_error);
    // Compared as one text, so the order of the lines and the "\r\n" after each, the last
    // included, are fixed too. The video name joins content_name and content_index with a blank.
    EXPECT_EQ(summary,
              "▶ 컨텐츠 제목: 엄마, 지금 행복해?\r\n"
              "▶ 중국어: 妈妈你__吗/幸福/mā ma nǐ xìng fú ma\r\n"
              "▶ 레벨: 2\r\n"
              "▶ 구간수: 14\r\n"
              "▶ 카테고리: 드라마\r\n"
              "▶ 동영상 이름: 你好李焕英 2\r\n"
              "▶ 키워드: 妈妈, 幸福\r\n"
              "▶ 핵심 구간: 1\r\n"
              "▶ 핵심 구간 키워드: 幸福\r\n"
              "▶ 영상 길이: 1:23\r\n");
    // The parsed data keeps the raw piece, while content_file_name holds the trimmed code. Code
    // that needs a usable name has to take the latter.
    EXPECT_EQ(subs.ud.fileName, "abc ");
    EXPECT_EQ(subs.content_file_name, "abc");
    EXPECT_EQ(subs.subtitle_chinese_info, "妈妈你__吗/幸福/mā ma nǐ xìng fú ma");
    EXPECT_EQ(subs.wuxFile_fullPath, folder() + "2_abc_14.wux");
}

// The second file is a decoy holding the code other. If an extension were added to a name that
// already has one, the search would find the decoy and show other instead of abc.
TEST_F(Validator, TheTypedNameGetsWuxOnlyWhenItHasNone) {
    write_study(LANG::KOR, "2_abc_14.wux", study_text("2_abc_14", kSubtitle));
    write_study(LANG::KOR, "2_abc_14.wux.wux", study_text("1_other_3", kSubtitle));
    subs.operate_search(folder(), " 2_abc_14 ");
    EXPECT_FALSE(subs.is_searching_error);
    EXPECT_EQ(subs.content_file_name, "abc");
    subs.operate_search(folder(), "2_abc_14.wux");
    EXPECT_EQ(subs.content_file_name, "abc");  // not 2_abc_14.wux.wux
    subs.operate_search(folder(), "2_abc_14.wux.wux");
    EXPECT_EQ(subs.content_file_name, "other");

    // The search before this one succeeded and left other and its path behind, so the empty values
    // below show that a failed search clears them.
    EXPECT_EQ(subs.operate_search(folder(), "2_missing_3"), UP::kNoFileMessage);
    EXPECT_TRUE(subs.is_searching_error);
    EXPECT_EQ(subs.content_file_name, "");
    EXPECT_EQ(subs.wuxFile_fullPath, "");
    // A failed search keeps the representative sentence of the last good one.
    EXPECT_EQ(subs.subtitle_chinese_info, "妈妈你__吗/幸福/mā ma nǐ xìng fú ma");
}

// A section fault is reported alone, whatever else is wrong; title and subtitle faults are joined,
// title first. The section rows fix the rule: at least one section, numbered from 1 without a gap,
// no other top-level key, all cells present, numeric times, and an end that is not before the
// start.
TEST_F(Validator, MessagesNameWhatIsWrongAndCombineAsTheyShould) {
    const std::string title_msg(UP::kTitleMessage);
    const std::string subtitle_msg(UP::kSubtitleMessage);
    const std::string section_msg(UP::kSectionMessage);
    // Only the series lacks its "_"; the other parts are well formed, so the message can come from
    // nothing else.
    const std::string no_series_index = "a♨드라마/series/k1, k2♨u♨1:k♨你_/好/ni hao";
    auto sections_without_cell = uploadtest::two_sections();
    sections_without_cell[1].erase("hanzi40");
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a title of two pieces", study_text("2_abc", kSubtitle), title_msg},
        {"a subtitle whose series has no index", study_text("2_abc_14", no_series_index),
         subtitle_msg},
        {"both", study_text("2_abc", no_series_index), title_msg + subtitle_msg},
        {"a broken section wins over both",
         study_text("2_abc", no_series_index, sections_without_cell), section_msg},
        {"a section key missing (sections 1 and 3)",
         nlohmann::json({{"title", "2_abc_14"},
                         {"subtitle", kSubtitle},
                         {"section_1", fixture::section("1", "2").dump()},
                         {"section_3", fixture::section("2", "3").dump()}})
             .dump(),
         section_msg},
        {"an extra top-level key",
         nlohmann::json({{"title", "2_abc_14"},
                         {"subtitle", kSubtitle},
                         {"section_1", fixture::section("1", "2").dump()},
                         {"note", "x"}})
             .dump(),
         section_msg},
        {"no section at all", study_text("2_abc_14", kSubtitle, {}), section_msg},
        {"a time that is no number",
         study_text("2_abc_14", kSubtitle, {fixture::section("1", "x")}), section_msg},
        {"a start the phones refuse",
         study_text("2_abc_14", kSubtitle, {fixture::section("99999", "100000")}), section_msg},
        {"sections that end before they start",
         study_text("2_abc_14", kSubtitle, {fixture::section("9", "3")}), section_msg},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(c.text), c.message) << c.what;
        EXPECT_TRUE(subs.is_searching_error) << c.what;
        // Empty even where the title itself was good, as in the second row: no code may be taken
        // from a refused file.
        EXPECT_EQ(subs.content_file_name, "") << c.what;
    }
}

// Eight rows spoil the title and four the subtitle, while the other half stays valid. As the whole
// message is compared, a fault in one half must not be blamed on the other.
TEST_F(Validator, NothingValidatesThatThePhonesWouldHideOrCouldNotName) {
    const std::string title_msg(UP::kTitleMessage);
    const std::string subtitle_msg(UP::kSubtitleMessage);
    const struct {
        const char* title;
        std::string subtitle;
        std::string message;
    } cases[] = {
        {"2_a b_14", kSubtitle, title_msg},  // white space inside the code
        {"2_a/b_14", kSubtitle, title_msg},  // a path
        {"2_a?b_14", kSubtitle, title_msg},  // no file name takes it
        {"2_a#b_14", kSubtitle, title_msg},  // it would cut the address
        {"2_.._14", kSubtitle, title_msg},
        {"2_ _14", kSubtitle, title_msg},    // an empty code once trimmed
        {"4_abc_14", kSubtitle, title_msg},  // levels are 1 to 3
        {"x_abc_14", kSubtitle, title_msg},
        {"2_abc_14", kSubtitle + "♨CAN_PLAY_WITH_NEW_PLUGIN", subtitle_msg},  // six parts
        // The validator's split takes these; the phones' reader does not.
        {"2_abc_14", "a♨드라마/s_1/k1, k2♨u♨one:k♨你_/好/ni hao", subtitle_msg},
        {"2_abc_14", "a♨드라마/s_one/k1, k2♨u♨1:k♨你_/好/ni hao", subtitle_msg},
        {"2_abc_14", "a♨드라마/s_1/k1, k2♨u♨1:k♨no today line", subtitle_msg},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(study_text(c.title, c.subtitle)), c.message)
            << c.title << " " << c.subtitle;
        EXPECT_TRUE(subs.is_searching_error);
    }
    // Capitals, a hyphen and a dot are allowed in a code, although ".." alone is refused above.
    // Level 3 is the upper end of the range.
    EXPECT_EQ(search(study_text("3_abc-DEF.01_14", kSubtitle)).find(UP::kTitleMessage),
              std::string::npos);
    EXPECT_EQ(subs.content_file_name, "abc-DEF.01");
}

// Text that is no JSON object, or lacks a string title or subtitle, throws instead of returning a
// message, so callers of operate_search must catch UploaderError as well as test
// is_searching_error.
TEST_F(Validator, AFileThatIsNoStudyFileIsRaisedToTheCaller) {
    EXPECT_THROW(search("not json"), UploaderError);
    EXPECT_THROW(search("[1, 2]"), UploaderError);
    EXPECT_THROW(search(R"({"title": "2_abc_14"})"), UploaderError);
    EXPECT_THROW(search(R"({"title": 2, "subtitle": "x"})"), UploaderError);
}

// The largest end and smallest start may lie in any section: 84 - 1.25 = 82.75, where last end
// less first start would give 16.5. The values are exact in binary, so float rounding does not
// blur the comparison.
TEST(UploadLength, TheLengthIsTheLargestEndLessTheSmallestStart) {
    std::vector<Section_DBs> sections(3);
    sections[0].timeA = 3.5f;
    sections[0].timeB = 6.0f;
    sections[1].timeA = 1.25f;
    sections[1].timeB = 84.0f;
    sections[2].timeA = 1.25f;
    sections[2].timeB = 20.0f;
    EXPECT_DOUBLE_EQ(UP::get_video_length(sections), 82.75);
}

// Seconds are rounded up before minutes are split off, so 59.2 becomes 60 and shows as 1:00.
// Negative lengths show as 0:00, and minutes run on past 59 with no hours: 7200 gives 120:00.
TEST(UploadLength, TheLengthTextCountsAnyFractionAsASecond) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {82.75, "1:23"}, {83.2, "1:24"}, {84.0, "1:24"},    {605.0, "10:05"},
        {60.0, "1:00"},  {59.2, "1:00"}, {300.0, "5:00"},   {0.0, "0:00"},
        {0.2, "0:01"},   {-3.0, "0:00"}, {3599.5, "60:00"}, {7200.0, "120:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UP::float_videotime_to_str(c.seconds), c.text) << c.seconds;
}

// Since any fraction counts as a full second, a tiny error in parsing or subtracting the times
// would show here as 5:01.
TEST_F(Validator, FiveMinutesOfSectionsShowAsFiveMinutes) {
    search(study_text("2_abc_14", kSubtitle,
                      {fixture::section("0.0", "100.0"), fixture::section("100.0", "300.0")}));
    EXPECT_EQ(subs.ud.vdo_length, "5:00");
}

// Two counts must agree: characters, "_" included, with syllables, and "_" with the characters of
// the middle piece. 妈妈你__吗 has six characters for six syllables and two blanks for 幸福. Characters
// are counted, not bytes: 幸福 takes six bytes in UTF-8.
TEST(UploadSentence, CharactersMatchSyllablesAndBlanksMatchBlankedCharacters) {
    const struct {
        const char* part;
        bool good;
    } cases[] = {
        {"你_好/好/ni hao hao", true},
        {"你好/好/ni hao", false},   // no "_" against one blanked character
        {"你_好/好/ni hao", false},  // three characters, two syllables
        {"你好//ni  hao", true},     // two spaces still part two syllables
        {" 妈妈你__吗 / 幸福 / mā ma nǐ xìng fú ma ", true},
        {"妈妈你__吗/幸福/mā ma   nǐ    xìng fú ma", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UP::operate_check_chinese_and_pinyin(c.part), c.good) << c.part;
    // A missing piece or a pinyin of one syllable throws, while a mere mismatch returns false. The
    // uploader scene shows a different message for each.
    EXPECT_THROW(UP::operate_check_chinese_and_pinyin("你_好/好"), UploaderError);
    EXPECT_THROW(UP::operate_check_chinese_and_pinyin("你/ni"), UploaderError);
    EXPECT_THROW(UP::operate_check_chinese_and_pinyin("你_/好/ni"), UploaderError);
}

// get_thumb receives just the folder and takes the code from the last search, so a search has to
// come first. big_thumb_path is set even when no picture is there.
TEST_F(Validator, TheThumbnailIsTheCodesPictureInTheThumbnailFolder) {
    search(study_text("2_abc_14", kSubtitle));
    const std::string thumbs = folders().thumb_folder(LANG::KOR);
    EXPECT_EQ(subs.get_thumb(thumbs), nullptr);
    EXPECT_EQ(subs.big_thumb_path, thumbs + "abc.jpg");
    write_thumb(LANG::KOR, "abc");
    const auto image = subs.get_thumb(thumbs);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->width, 0);
    // Replaces the good picture: a file that cannot be decoded gives null, as a missing one does,
    // and does not throw.
    testkit::write_all(thumbs + "abc.jpg", "not a picture");
    EXPECT_EQ(subs.get_thumb(thumbs), nullptr);
}

// March 7 checks that month and day are padded to two digits.
TEST(UploadToday, TodayIsTheLocalDateInEightDigits) {
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 7, 23, 59));
    EXPECT_EQ(UP::get_today_in8digit(), "20240307");
    // The fixed time is static and would leak into later tests of the same run. The check above is
    // an EXPECT, so this line is reached even when it fails.
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
}

}  // namespace
