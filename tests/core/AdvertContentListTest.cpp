// The advert content list reader and its cache file.
#include "core/AdvertContentList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/AdvertListError.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One element with every required key; `extra` is spliced in before "level".
std::string element(const std::string& extra = "", const std::string& score = R"("7")",
                    const std::string& name = R"("[우유 광고]")") {
    // Both score and name are inserted as raw JSON, so the caller supplies the quotes: "\"7\""
    // makes a text and "12" a number. A non-empty extra must end with a comma, or the element is
    // no longer valid JSON.
    return R"({"filename":"ad_milk","name":)" + name +
           R"(,"subname":"아침","sentence_count":"4","download_site":"","bytes":"12000000",)" +
           extra + R"("level":"2","upload_date":"20240301","update_date":"20240305","score":)" +
           score + "}";
}
std::string list_of(const std::string& one) {
    return "[" + one + "]";
}

TEST(AdvertContentList, ElementsBecomeRecordsInOrder) {
    // Offset 13 is where the value of filename starts, just after {"filename":" with its 13
    // characters. The replacement is as long as ad_milk, so the rest of the element stays intact.
    const auto records = AdvertContentList::parse(
        "[" + element() + "," + element("", R"("9")").replace(13, 7, "ad_tea_") + "]");
    ASSERT_EQ(records.size(), 2u);
    const ListDataSet& r = *records[0];
    EXPECT_EQ(r.common_fileName, "ad_milk");
    EXPECT_EQ(r.content_title, "[우유 광고]");
    EXPECT_EQ(r.content_subtitle, "아침");
    EXPECT_EQ(r.sentence_count, "4");
    // The byte count 12000000 arrives as text and is shown in millions, giving 12 MB.
    EXPECT_EQ(r.fileSize, "12 MB");
    EXPECT_EQ(r.level, ListDataSet::Level::LEVEL2);
    EXPECT_EQ(r.uploadTime, *base::DateTime::from_fields(2024, 3, 1));
    EXPECT_EQ(r.updateTime, *base::DateTime::from_fields(2024, 3, 5));
    EXPECT_EQ(r.score_by_tavi, 7);
    EXPECT_EQ(records[1]->common_fileName, "ad_tea_");
    EXPECT_EQ(records[1]->score_by_tavi, 9);
}

TEST(AdvertContentList, ParseTable) {
    // Defaults describe what a plain element() yields, so a row names just the fields in which it
    // differs. For rows that must fail, the fields after reads are not looked at.
    struct Case {
        const char* why;
        std::string text;
        bool reads;
        std::string transform = "";
        std::string etc = "";
        bool ios = false;
        std::int32_t score = 7;
        std::string title = "[우유 광고]";
    };
    const Case cases[] = {
        {"an empty array", "[]", true},
        {"no optional key", list_of(element()), true},
        {"transform missing ends the group", list_of(element(R"("etc":"x","ios_check":"1",)")),
         true},
        {"all three, ios_check with blanks",
         list_of(element(R"("transform":"0/0/1/1","etc":"e","ios_check":" 1 ",)")), true, "0/0/1/1",
         "e", true},
        {"ios_check other than 1",
         list_of(element(R"("transform":"t","etc":"e","ios_check":"2",)")), true, "t", "e", false},
        {"ios_check missing", list_of(element(R"("transform":"t","etc":"e",)")), true, "t", "e"},
        {"a null optional ends the group",
         list_of(element(R"("transform":null,"etc":"e","ios_check":"1",)")), true},
        {"score as a number", list_of(element("", "12")), true, "", "", false, 12},
        {"score as a text", list_of(element("", R"("12")")), true, "", "", false, 12},
        {"negative score", list_of(element("", "-3")), true, "", "", false, -3},
        {"Hangul escapes", list_of(element("", R"("7")", R"("\uc6b0\uc720")")), true, "", "", false,
         7, "우유"},
        {"an escaped quote is a quote", list_of(element("", R"("7")", R"("a\u0022b")")), true, "",
         "", false, 7, "a\"b"},
        {"a surrogate pair", list_of(element("", R"("7")", R"("\ud83d\ude00")")), true, "", "",
         false, 7, "😀"},
        {"score 12.5 as a number", list_of(element("", "12.5")), false},
        {"score 12.5 as a text", list_of(element("", R"("12.5")")), false},
        {"score beyond 32 bits", list_of(element("", "2147483648")), false},
        {"score with blanks", list_of(element("", R"(" 12")")), false},
        {"score a boolean", list_of(element("", "true")), false},
        {"update date missing",
         R"([{"filename":"a","name":"n","subname":"s","sentence_count":"1","download_site":"",)"
         R"("bytes":"1","level":"1","upload_date":"20240101","score":"1"}])",
         false},
        {"a required null", list_of(element("", "null")), false},
        {"not JSON", "[{", false},
        {"not an array", element(), false},
        {"an element not an object", "[1]", false},
        {"a bad escape", list_of(element("", R"("7")", R"("\u00zz")")), false},
        {"a lone surrogate", list_of(element("", R"("7")", R"("\ud800")")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A bad required value refuses the whole list with one error type; no partial list is
        // returned.
        if (!c.reads) {
            EXPECT_THROW(AdvertContentList::parse(c.text), AdvertListError);
            continue;
        }
        const auto records = AdvertContentList::parse(c.text);
        // The empty array is valid but has no record to compare, so it must leave before the size
        // check below.
        if (c.text == "[]") {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->transform, c.transform);
        EXPECT_EQ(records[0]->etc, c.etc);
        EXPECT_EQ(records[0]->ios_check, c.ios);
        EXPECT_EQ(records[0]->score_by_tavi, c.score);
        EXPECT_EQ(records[0]->content_title, c.title);
    }
}

TEST(AdvertContentList, UnreadableDatesAndSizesAndUnknownLevelsDoNotFailTheList) {
    // Each search finds the first match in the text, and each value is swapped in place so that
    // the JSON stays well formed. 20240231 has the right shape but is no real day.
    std::string text = element();
    text.replace(text.find("12000000"), 8, "lots");
    text.replace(text.find("20240301"), 8, "20240231");
    text.replace(text.find(R"("level":"2")"), 11, R"("level":"4")");
    const auto records = AdvertContentList::parse(list_of(text));
    ASSERT_EQ(records.size(), 1u);
    // Fallbacks stand in for the unreadable values: 10 MB for the size, 1 January 1988 for the
    // date and ERROR for level 4. Unlike a bad score, none of them throws.
    EXPECT_EQ(records[0]->fileSize, "10 MB");
    EXPECT_EQ(records[0]->uploadTime, *base::DateTime::from_fields(1988, 1, 1));
    EXPECT_EQ(records[0]->level, ListDataSet::Level::ERROR);
}

TEST(AdvertContentList, AContentKeyThatIsNoPlainNameIsLeftOut) {
    base::LogCapture log;
    std::string bad = element();
    // A key such as ../up would lead out of its folder if used as a folder name. Dropping that
    // element must not disturb the good one after it.
    bad.replace(bad.find("ad_milk"), 7, "../up");
    const auto records = AdvertContentList::parse("[" + bad + "," + element() + "]");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->common_fileName, "ad_milk");
    // The number in the message is the element's position in the array, counted from 0, not its
    // position among the kept records.
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "advert 0 left out"));
}

TEST(AdvertContentList, TheCacheTextHoldsDecodedCharactersAndReadsBack) {
    // Inside the raw string, \n is still two characters, a JSON escape that the parser turns into
    // a line break.
    const auto read = AdvertContentList::read(
        list_of(element(R"("transform":"t","etc":"\n",)", R"("7")", R"("\uc6b0\uc720 \u0022")")));
    EXPECT_NE(read.decoded_text.find("우유"), std::string::npos) << read.decoded_text;
    EXPECT_EQ(read.decoded_text.find("\\u"), std::string::npos) << read.decoded_text;
    // Keys stay in the order they came.
    EXPECT_LT(read.decoded_text.find("filename"), read.decoded_text.find("score"));
    const auto again = AdvertContentList::parse(read.decoded_text);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->content_title, "우유 \"");
    EXPECT_EQ(again[0]->etc, "\n");
}

TEST(AdvertContentList, CacheFileReadsWithOrWithoutAByteOrderMark) {
    testkit::TempFolder dir;
    const fs::path file = AdvertContentList::cache_file(dir.str() + "/download");
    EXPECT_EQ(file, dir.path() / "download" / "bytes.wux");
    // A missing cache is an ordinary state and gives an empty result, not an exception.
    EXPECT_FALSE(AdvertContentList::read_cache(file)) << "missing";

    AdvertContentList::write_cache(file, list_of(element()));
    ASSERT_TRUE(AdvertContentList::read_cache(file));
    EXPECT_EQ(AdvertContentList::read_cache(file)->size(), 1u);
    // Once the write returns, nothing may remain under the temporary name.
    EXPECT_FALSE(fs::exists(base::temporary_name_for(file)));

    // The three bytes EF BB BF stand before the opening bracket and must be skipped, because JSON
    // text cannot start with them.
    dir.write("download/bytes.wux", "\xEF\xBB\xBF" + list_of(element()));
    ASSERT_TRUE(AdvertContentList::read_cache(file));
    EXPECT_EQ(AdvertContentList::read_cache(file)->front()->common_fileName, "ad_milk");

    // Capturing starts after the good reads, so the message can come only from the truncated file.
    // parse would throw on this text; read_cache logs and returns nothing.
    base::LogCapture log;
    dir.write("download/bytes.wux", "[{\"filename\":");
    EXPECT_FALSE(AdvertContentList::read_cache(file)) << "unreadable";
    EXPECT_TRUE(log.contains("cache unusable"));
}

}  // namespace
