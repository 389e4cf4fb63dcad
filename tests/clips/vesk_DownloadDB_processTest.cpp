/*
 * Checks how a downloaded JSON list becomes records, and how those records are sorted into
 * categories, ordered and picked from. Parsing, ordering and picking are static calls on lists of
 * shared records. The category lists live in an instance and need a call order: sorting_category
 * first, then reorder_for_horizontal or reorder_for_verticalList, then the getters. Records are
 * shared between lists, so a score written while one list is ordered shows in the others. Most
 * expectations compare file codes, which give both membership and order.
 */
#include "clips/vesk_DownloadDB_process.h"

#include <gtest/gtest.h>

#include <set>

#include "clips/vesk_CatalogueError.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "tests/clips/CatalogueFixtures.h"

namespace {

using catalogue_test::element;
using catalogue_test::error_record;
using catalogue_test::record;
using C = vesk_ListDataSet::CATEGORY;
using P = vesk_DownloadDB_process;
using Records = P::Records;

// Reduces a list to its file codes, so that one comparison checks length, membership and order. It
// dereferences each pointer, so the list must not hold a null record.
std::vector<std::string> codes(const Records& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r->common_fileName);
    return out;
}

// A faulty element keeps its place in the result as an error record, so eight elements give eight
// records and the indexes below match the input.
TEST(vesk_DownloadDB_process, ParsesElementsAndKeepsBadOnesAsErrorRecords) {
    auto missing = element("no_today");
    // An absent key and, two lines on, a key that holds null are separate cases. Both must mark
    // that one element and leave its neighbours readable.
    missing.erase("show_today");
    auto null_value = element("null_etc");
    null_value["etc"] = nullptr;
    auto numbers = element("numbers");
    // Unquoted numbers stand in for the usual strings here: 3 must give LEVEL3 and 12 must give
    // the text "12", with no error mark.
    numbers["level"] = 3;
    numbers["sentence_count"] = 12;
    // The last three codes contain a slash or are empty. They are flagged although their other
    // fields are complete, and the code itself is still kept as it came.
    const nlohmann::json list = {element("d1"), missing,          element("d2"),  null_value,
                                 numbers,       element("../up"), element("a/b"), element("")};

    const Records records = P::jsonTxt_to_listDataSet(list.dump());
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(codes(records), (std::vector<std::string>{"d1", "no_today", "d2", "null_etc",
                                                        "numbers", "../up", "a/b", ""}));
    // Lined up with the input: 1 lacks a key, 3 holds a null, and 5, 6 and 7 have unusable file
    // codes.
    const bool errors[] = {false, true, false, true, false, true, true, true};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]->is_having_error, errors[i]) << records[i]->common_fileName;
    // An error record holds nothing but its file code.
    EXPECT_EQ(records[1]->sentence_count, "");
    EXPECT_EQ(records[1]->raw_subtitle, "");
    // Values are read as their text form; the raw subtitle stays unsplit.
    EXPECT_EQ(records[4]->level, vesk_ListDataSet::Level::LEVEL3);
    EXPECT_EQ(records[4]->sentence_count, "12");
    // Parsing stores the raw subtitle but does not call make_db_from_rawSubtitle, so the headline
    // field is still empty at this point.
    EXPECT_EQ(records[0]->subtitle, "");
    EXPECT_EQ(records[0]->raw_subtitle, catalogue_test::raw_subtitle());
    // The fixture's two dates are one day apart, so reading one key into the other's field would
    // fail here.
    EXPECT_EQ(vesk_ListDataSet::dateTime_to_integer(records[0]->uploadTime), 20240115);
    EXPECT_EQ(vesk_ListDataSet::dateTime_to_integer(records[0]->updateTime), 20240116);
    EXPECT_EQ(records[0]->transform, "0/0/1/1");
    EXPECT_TRUE(P::jsonTxt_to_listDataSet("[]").empty());
}

// With a repeated key the later value is not even judged: the second level "3" is ignored, and the
// null after the first empty show_today does not make this an error record.
TEST(vesk_DownloadDB_process, ARecordOutlivesItsListAndTheFirstKeyWins) {
    const std::string text = R"([{"filename":"a","level":"1","level":"3","sentence_count":"1",)"
                             R"("raw_subtitles":"r","upload_date":"20240101","update_date":"",)"
                             R"("transform":"","etc":"","show_today":"","show_today":null}])";
    // Declared outside the block so that it survives the list. The shared pointer must keep the
    // record and its strings usable once the vector is gone.
    std::shared_ptr<vesk_ListDataSet> kept;
    {
        auto records = P::jsonTxt_to_listDataSet(text);
        kept = records.at(0);
    }
    EXPECT_EQ(kept->common_fileName, "a");
    EXPECT_FALSE(kept->is_having_error);
    EXPECT_EQ(kept->level, vesk_ListDataSet::Level::LEVEL1);
    // An empty date is no error. It becomes the fallback day 19880101.
    EXPECT_EQ(vesk_ListDataSet::dateTime_to_integer(kept->updateTime), 19880101);
}

// A list in a string with spare room is parsed where it lies: what lies past its end in the
// room is never read as part of it, and the result is that of a copy.
TEST(vesk_DownloadDB_process, AListInAStringReadsAsItsCopyWhateverFollowsIt) {
    const std::string list = nlohmann::json::array({element("s1"), element("s2")}).dump();
    // Ends right after the first element. The tail added below contains a "]", so a parser that
    // read on past the end could find the bracket that this text lacks.
    const std::string cut = "[" + element("s1").dump();  // no closing bracket
    for (const std::string& text : {list, cut}) {
        // Appending and then shrinking leaves spare capacity, with old characters still lying
        // behind the new end. The resize puts a terminator at the end and does not wipe what
        // follows it.
        std::string roomy = text + ",{\"filename\":\"extra\"}]\"\\" + std::string(100, '}');
        roomy.resize(text.size());
        // Confirms the setup: without spare room behind the text the roomy case would test nothing
        // different from the tight one. Over 100 characters were appended, so the margin holds.
        ASSERT_GE(roomy.capacity() - roomy.size(), 64u);
        // The counterpart with little or no spare room. Its result must match although the parser
        // may have to take another way to read it.
        std::string tight = text;
        tight.shrink_to_fit();
        // The cut text has no result to compare. Both strings must be refused in the same manner,
        // whatever room they have.
        if (text == cut) {
            EXPECT_THROW(P::jsonTxt_to_listDataSet(roomy), vesk_CatalogueError);
            EXPECT_THROW(P::jsonTxt_to_listDataSet(tight), vesk_CatalogueError);
            continue;
        }
        // A view says nothing about room behind its end, so this result serves as the reference
        // for the two strings.
        const Records from_view = P::jsonTxt_to_listDataSet(std::string_view(text));
        for (const Records& records :
             {P::jsonTxt_to_listDataSet(roomy), P::jsonTxt_to_listDataSet(tight)}) {
            EXPECT_EQ(codes(records), codes(from_view));
            EXPECT_EQ(records.at(1)->raw_subtitle, from_view.at(1)->raw_subtitle);
            EXPECT_EQ(records.at(1)->show_today, "");
        }
    }
}

// Here the whole call throws and no list comes back. A missing or null filename belongs to this
// group, unlike other missing or null fields, which merely turn their own element into an error
// record.
TEST(vesk_DownloadDB_process, WholeParseFailures) {
    auto no_filename = element("x");
    no_filename.erase("filename");
    auto null_filename = element("x");
    null_filename["filename"] = nullptr;
    // The groups are text that is no complete JSON, a top level that is no array, elements that
    // are no objects, elements without a usable filename, and bad characters. One good element
    // before a bad one does not save the list. The byte 0xff in the last case cannot occur in
    // UTF-8.
    const std::string cases[] = {
        "",
        "not json",
        "{\"filename\":\"x\"}",
        "123",
        "[" + element("a").dump(),  // cut short
        nlohmann::json::array({element("a"), 1}).dump(),
        nlohmann::json::array({element("a"), "text"}).dump(),
        nlohmann::json::array({no_filename}).dump(),
        nlohmann::json::array({null_filename}).dump(),
        "[\"\\ud800\"]",  // a lone surrogate is no character
        std::string("[\"\xff\"]"),
    };
    for (const auto& text : cases)
        EXPECT_THROW(P::jsonTxt_to_listDataSet(text), vesk_CatalogueError) << text;
}

TEST(vesk_DownloadDB_process, EscapesAreDecodedByTheParser) {
    // Escaped text exactly as a server's JSON encoder writes Korean, Chinese and an emoji.
    const std::string text = R"([{"filename":"e1","level":"1","sentence_count":"3",)"
                             R"("raw_subtitles":"\uc548\ub155 \"\ud83d\ude00\" \\u0041\u2668x",)"
                             R"("upload_date":"20240101","update_date":"20240101",)"
                             R"("transform":"","etc":"","show_today":""}])";
    const Records records = P::jsonTxt_to_listDataSet(text);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0]->is_having_error);
    // An escaped backslash stays a backslash: "\\u0041" is text, not an escape.
    EXPECT_EQ(records[0]->raw_subtitle, "안녕 \"😀\" \\u0041♨x");
}

TEST(vesk_DownloadDB_process, TextualUnescaping) {
    EXPECT_EQ(P::DecodeEncodedNonAsciiCharacters(R"(\u4f60\u597D!)"), "你好!");
    EXPECT_EQ(P::DecodeEncodedNonAsciiCharacters(R"(\ud83d\ude00)"), "😀");
    // Half of a surrogate pair has no character of its own. It becomes U+FFFD, and the text after
    // it is kept.
    EXPECT_EQ(P::DecodeEncodedNonAsciiCharacters(R"(\ud83dx)"), "\uFFFDx");
    EXPECT_EQ(P::DecodeEncodedNonAsciiCharacters(R"(\ude00)"), "\uFFFD");
    EXPECT_EQ(P::DecodeEncodedNonAsciiCharacters(R"(\u12 and \n)"), R"(\u12 and \n)");
    EXPECT_THROW(P::DecodeEncodedNonAsciiCharacters(R"(ok \u00zz)"), vesk_CatalogueError);
}

TEST(vesk_DownloadDB_process, CategoriesLeaveErrorRecordsOutAndEmptyOnesAbsent) {
    P p;
    // The etc list must take both the ETC record and the NOTHING record, in input order. No record
    // is INTERVIEW, so that list must be absent instead of present and empty.
    const P::OptionalRecords all =
        Records{record("d1", C::DRAMA), error_record("bad"),    record("e1", C::ENTERTAIN),
                record("x1", C::ETC),   record("d2", C::DRAMA), record("n1", C::NOTHING)};
    // Must exist before the sort, because the counts checked below are logged while
    // sorting_category runs.
    base::LogCapture log;
    p.sorting_category(all);
    EXPECT_EQ(codes(*p.listDataSets_drama), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(codes(*p.listDataSets_entertain), std::vector<std::string>{"e1"});
    EXPECT_FALSE(p.listDataSet_interview.has_value());
    EXPECT_EQ(codes(*p.listDataSet_etc), (std::vector<std::string>{"x1", "n1"}));
    EXPECT_TRUE(log.contains("drama:  2"));
    EXPECT_TRUE(log.contains("interview:  0"));

    // Fills the lists that get_listDataset returns for true. Those for false stay absent until
    // reorder_for_verticalList has run, which the next lines show for drama.
    p.reorder_for_horizontal();
    EXPECT_FALSE(p.get_listDataset(C::INTERVIEW, true).has_value());
    EXPECT_TRUE(p.get_listDataset(C::DRAMA, true).has_value());
    EXPECT_FALSE(p.get_listDataset(C::DRAMA, false).has_value());  // full lists on demand
    p.reorder_for_verticalList();
    // BY_CONTENT_NAME has no list of its own here and is answered with the etc list.
    EXPECT_EQ(codes(*p.get_listDataset(C::BY_CONTENT_NAME, false)), codes(*p.listDataSet_etc));
    // Interview has no list in this instance and asking for the row order throws. The row order
    // test below fills all four categories before it asks.
    EXPECT_THROW(p.get_ordered_index_high_to_low(), vesk_CatalogueError);
}

// The order is later day, then longer name, then higher index, then place in the list. Several
// cases are chosen so that the stored score alone would give another order, which shows that the
// fields decide.
TEST(vesk_DownloadDB_process, RowOrderTies) {
    const struct {
        const char* why;
        Records records;
        std::vector<std::string> expected;
    } cases[] = {
        {"same day, equal name length: the higher index first",
         {record("i2", C::DRAMA, "20240115", "환락송", 2),
          record("i5", C::DRAMA, "20240115", "欢乐颂", 5)},
         {"i5", "i2"}},
        {"equal index too: list order",
         {record("a", C::DRAMA, "20240115", "환락송", 2),
          record("b", C::DRAMA, "20240115", "欢乐颂", 2)},
         {"a", "b"}},
        {"a later day wins over any series",
         {record("old", C::DRAMA, "20240114", "아주아주긴시리즈", 99),
          record("new", C::DRAMA, "20240115", "x", 0)},
         {"new", "old"}},
        {"negative and huge indexes still end in order",
         {record("neg", C::DRAMA, "19880101", "x", -2000000000),
          record("big", C::DRAMA, "19880101", "x", 2000000000),
          record("zero", C::DRAMA, "19880101", "x", 0)},
         {"big", "zero", "neg"}},
        // Date, then name length, then index, whatever the score's digits hold.
        {"the fields in turn, equal ones in list order",
         {record("jan_ab_3", C::DRAMA, "20240101", "ab", 3),
          record("mar_a_1", C::DRAMA, "20240301", "a", 1),
          record("jan_abc_0", C::DRAMA, "20240101", "abc", 0),
          record("jan_ab_7", C::DRAMA, "20240101", "ab", 7),
          record("mar_a_1_again", C::DRAMA, "20240301", "a", 1),
          record("dec_abcdef_100", C::DRAMA, "20231231", "abcdef", 100)},
         {"mar_a_1", "mar_a_1_again", "jan_abc_0", "jan_ab_7", "jan_ab_3", "dec_abcdef_100"}},
        {"a name of 50 characters scores as a day later, yet the later day comes first",
         {record("older_long", C::DRAMA, "20240114", std::string(50, 'x'), 0),
          record("newer_unnamed", C::DRAMA, "20240115", "", 0)},
         {"newer_unnamed", "older_long"}},
        {"a longer name still loses to a later day",
         {record("jan31_long", C::DRAMA, "20240131", std::string(3600, 'x'), 9),
          record("feb01", C::DRAMA, "20240201", "x", 0)},
         {"feb01", "jan31_long"}},
        {"an index of 199 scores above a longer name, yet the longer name comes first",
         {record("short_199", C::DRAMA, "20240115", "abc", 199),
          record("long_0", C::DRAMA, "20240115", "abcd", 0)},
         {"long_0", "short_199"}},
    };
    // Two traces of the score: a 50 character name adds 2 * 50 * 10000 = 1000000, a full day, so
    // older_long ties with newer_unnamed. An index of 199 adds 20099 to 60000, and 80099 is above
    // the 80000 of the longer name.
    for (const auto& c : cases) {
        // The input is const and the sorted list is the return value. The records are shared,
        // though, so the scores written during ordering can be read from the input list
        // afterwards.
        EXPECT_EQ(codes(P::reorder_for_list(c.records)), c.expected) << c.why;
        // A score of -1 would mean that ordering had left this record without one.
        for (const auto& r : c.records)
            EXPECT_NE(r->ordering_score, -1) << c.why;
    }
    // The stored score is the encoded key as it is, spilled digits and all.
    const struct {
        // The key is the date followed by six digits, plus 20000 for each character and 101 for
        // each index step. For three characters and index 5 that adds 60505, giving
        // 20240115060505. With 52 characters 1040000 is added, which spills into the day and gives
        // 20240116040000.
        std::string series;
        int index;
        std::int64_t score;
    } scores[] = {
        {"欢乐颂", 5, 20240115000000LL + 2 * 3 * 10000 + 101 * 5},
        {std::string(52, 'x'), 0, 20240115000000LL + 2 * 52 * 10000},
        {"abc", 199, 20240115000000LL + 2 * 3 * 10000 + 101 * 199},
    };
    for (const auto& c : scores) {
        auto r = record("k", C::DRAMA, "20240115", c.series, c.index);
        // The returned list is dropped on purpose: the score is read from the record that was
        // handed in.
        P::reorder_for_list({r});
        EXPECT_EQ(r->ordering_score, c.score) << c.series.size() << " " << c.index;
    }
}

TEST(vesk_DownloadDB_process, RowsAndFullListsFollowTheFieldsPastTheScoresDigits) {
    P p;
    // By score alone the result would be reversed. The 60 characters lift long_name from the 14th
    // to above 20240115200000, high_index has 20240115065250 and plain has 20240115060101. By the
    // fields, the day puts long_name last and the longer name puts plain before high_index.
    p.sorting_category(Records{record("long_name", C::INTERVIEW, "20240114", std::string(60, 'x')),
                               record("high_index", C::INTERVIEW, "20240115", "ab", 250),
                               record("plain", C::INTERVIEW, "20240115", "abc", 1)});
    p.reorder_for_horizontal();
    p.reorder_for_verticalList();
    const std::vector<std::string> expected{"plain", "high_index", "long_name"};
    EXPECT_EQ(codes(*p.get_listDataset(C::INTERVIEW, true)), expected);
    EXPECT_EQ(codes(*p.get_listDataset(C::INTERVIEW, false)), expected);
}

// Categories are ranked by their newest upload, latest first. Equal dates fall back to drama,
// entertain, interview, etc, which is why entertain precedes etc in the last case.
TEST(vesk_DownloadDB_process, KoreanRowOrder) {
    const struct {
        const char* why;
        const char* drama;
        const char* entertain;
        const char* interview;
        const char* etc;
        std::array<P::ORDERED, 4> expected;
    } cases[] = {
        {"equal latest uploads keep the fixed order",
         "20240115",
         "20240115",
         "20240115",
         "20240115",
         {P::ORDERED::DRAMA, P::ORDERED::ENTERTAIN, P::ORDERED::INTERVIEW, P::ORDERED::ETC}},
        {"newest first",
         "20240101",
         "20240301",
         "20240201",
         "20240401",
         {P::ORDERED::ETC, P::ORDERED::ENTERTAIN, P::ORDERED::INTERVIEW, P::ORDERED::DRAMA}},
        {"two equal in the middle",
         "20240101",
         "20240201",
         "20240301",
         "20240201",
         {P::ORDERED::INTERVIEW, P::ORDERED::ENTERTAIN, P::ORDERED::ETC, P::ORDERED::DRAMA}},
    };
    for (const auto& c : cases) {
        P p;
        // Drama gets a second, very old record. It must not pull the category down, since the
        // newest upload is what counts.
        p.sorting_category(
            Records{record("d", C::DRAMA, c.drama), record("e", C::ENTERTAIN, c.entertain),
                    record("i", C::INTERVIEW, c.interview), record("x", C::ETC, c.etc),
                    record("old", C::DRAMA, "19880101")});
        // Run before the ranking is asked for, and after the sort has filled all four categories.
        p.reorder_for_horizontal();
        p.get_ordered_index_high_to_low();
        ASSERT_TRUE(p.ordered) << c.why;
        EXPECT_EQ(*p.ordered, c.expected) << c.why;
        // The index members are the reverse of the ranking: they give the position at which a
        // category stands. In the last case drama is at 3 and etc at 2.
        EXPECT_EQ((*p.ordered)[static_cast<std::size_t>(p.drama_index)], P::ORDERED::DRAMA);
        EXPECT_EQ((*p.ordered)[static_cast<std::size_t>(p.etc_index)], P::ORDERED::ETC);
    }
}

TEST(vesk_DownloadDB_process, TodaysClip) {
    // Pins the clock so that "today" is 20240309 on whatever day the test runs. One minute before
    // midnight, the day must still count as the 9th.
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 9, 23, 59));
    auto today = record("today", C::DRAMA);
    // The blanks around the date must be ignored when it is compared with today.
    today->show_today = "  20240309 ";
    auto also_today = record("also", C::DRAMA);
    also_today->show_today = "20240309";
    auto bad_today = error_record("bad");
    bad_today->show_today = "20240309";
    // The order matters: an error record with today's date stands before the expected one and a
    // second match after it. So the error record must be skipped and the first good match taken.
    const Records with_match{record("a", C::DRAMA), bad_today, today, also_today};
    // Compares pointers, so the very record from the list must come back, not an equal copy.
    EXPECT_EQ(P::get_today_to_show(with_match, false), today);

    // No match, or the random flag: a random record, never an error record.
    auto other = record("b", C::ETC);
    other->show_today = "20240308";
    const Records no_match{error_record("bad1"), record("a", C::DRAMA), other,
                           error_record("bad2")};
    // A fixed seed makes the draws repeatable, so the set collected below does not change from run
    // to run.
    engine::seed_random(5);
    std::set<std::string> seen;
    // One list has no match for today and the other is asked with the random flag. Fifty rounds
    // must reach each good record, while the codes "bad", "bad1" and "bad2" must not appear.
    for (int i = 0; i < 50; ++i) {
        seen.insert(P::get_today_to_show(no_match, false)->common_fileName);
        seen.insert(P::get_today_to_show(with_match, true)->common_fileName);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "today", "also"}));
    // With no usable record, or no list at all, the answer is a null pointer that callers have to
    // check.
    EXPECT_EQ(P::get_today_to_show(Records{error_record("only")}, false), nullptr);
    EXPECT_EQ(P::get_today_to_show(std::nullopt, true), nullptr);
    // The fixed time is static and would otherwise stay in force for tests that run later in the
    // same process.
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
}

TEST(vesk_DownloadDB_process, LatestUploads) {
    Records all;
    // Each day from 1 to 10 occurs twice, ten places apart: c3 and c13 get 20240104, c9 and c19
    // get 20240110. The zero is added just for days below 10.
    for (int i = 0; i < 20; ++i)
        all.push_back(
            record("c" + std::to_string(i), C::DRAMA,
                   "202401" + std::string(i % 10 < 9 ? "0" : "") + std::to_string(i % 10 + 1)));
    // Moves c3 and those after it one place back, which the index further down has to allow for.
    all.insert(all.begin() + 3, error_record("bad"));
    // The limit is above the number of records, so all 20 good ones come back and the error record
    // is left out.
    const Records latest = P::get_latest_list(all, 50);
    ASSERT_EQ(latest.size(), 20u);
    // Days 10 first (c9, c19), equal days in list order.
    EXPECT_EQ(codes(latest)[0], "c9");
    EXPECT_EQ(codes(latest)[1], "c19");
    EXPECT_EQ(codes(latest)[18], "c0");
    EXPECT_EQ(codes(latest)[19], "c10");
    EXPECT_EQ(P::get_latest_list(all, 3).size(), 3u);
    // A negative limit means no limit, whereas 0 gives an empty list.
    EXPECT_EQ(P::get_latest_list(all, -1).size(), 20u);
    EXPECT_TRUE(P::get_latest_list(all, 0).empty());
    EXPECT_TRUE(P::get_latest_list(std::nullopt, 5).empty());
    // Index 9 + 1 is c9, uploaded on day 10, because the inserted error record shifted it by one.
    EXPECT_EQ(P::get_latest_date(all), P::get_latest_date(Records{all[9 + 1]}));
    // Without records the latest date is -1, which lies below any real date.
    EXPECT_EQ(P::get_latest_date(Records{}), -1);
}

TEST(vesk_DownloadDB_process, SmallListOperations) {
    const Records all{record("drama_01", C::DRAMA), record("drama_02", C::DRAMA),
                      error_record("drama_03"), record("talk_01", C::ETC)};
    // An error record keeps its file code and counts like any other.
    EXPECT_EQ(P::get_contentCount_byName(all, "drama"), 3);
    // A match at the end of the code counts too, so the name is looked for anywhere in the code
    // and not just at its start.
    EXPECT_EQ(P::get_contentCount_byName(all, "_03"), 1);
    EXPECT_EQ(P::get_contentCount_byName(all, "none"), 0);
    EXPECT_EQ(P::get_contentCount_byName(std::nullopt, "drama"), 0);
    // The two conversions treat emptiness differently: an empty list becomes an absent value, and
    // an absent value becomes an empty list.
    EXPECT_FALSE(P::arraylist_to_array({}).has_value());
    EXPECT_EQ(P::arraylist_to_array(all)->size(), 4u);
    EXPECT_TRUE(P::array_to_arraylist(std::nullopt).empty());
    EXPECT_EQ(P::get_listDataSet_count(std::nullopt), "0");
    EXPECT_EQ(P::get_listDataSet_count(all), "4");
    EXPECT_EQ(P::category_to_str(C::DRAMA), "드라마/시트콤");
    EXPECT_EQ(P::category_to_str(C::ENTERTAIN), "예능/오락");
    EXPECT_EQ(P::category_to_str(C::INTERVIEW), "연설/인터뷰");
    EXPECT_EQ(P::category_to_str(C::BY_CONTENT_NAME), "기타");

    EXPECT_EQ(P::dateTime_to_yyyymmdd(*base::DateTime::from_fields(2024, 3, 9, 15)), "20240309");
    // The year is not padded, so a year below 1000 gives seven digits instead of eight.
    EXPECT_EQ(P::dateTime_to_yyyymmdd(*base::DateTime::from_fields(988, 12, 1)), "9881201");
    EXPECT_EQ(P::yyyymmdd_to_dateTime("20240309"), *base::DateTime::from_fields(2024, 3, 9));
    // One digit short, one too many, eight characters with dashes, a day that does not exist, and
    // nothing. Each throws here, whereas str_date_to_dateTime turns such text into a fallback day
    // or cuts it to eight characters.
    for (const char* bad : {"2024039", "202403091", "2024-3-9", "20240230", ""})
        EXPECT_THROW(P::yyyymmdd_to_dateTime(bad), vesk_CatalogueError) << bad;

    P p;
    // A found entry is used up: the first 5 is at 0, the next call finds the one at 2, and the
    // third finds none and gives -1. This lets two categories with equal times get different
    // positions.
    p.orderd_latest_time = {5, 3, 5};
    EXPECT_EQ(p.get_each_index(5), 0);
    EXPECT_EQ(p.get_each_index(5), 2);
    EXPECT_EQ(p.get_each_index(5), -1);
    base::LogCapture log;
    // Negative values are still sorted in their place, and they are also reported in the log, so
    // the capture has to exist before this call.
    EXPECT_EQ(P::make_order_high_to_low({-7, 9, 0}), (std::vector<std::int64_t>{9, 0, -7}));
    EXPECT_TRUE(log.contains("-7 !!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
}

}  // namespace
