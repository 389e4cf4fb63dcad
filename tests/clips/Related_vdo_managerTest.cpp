/*
 * Checks the ways related clips are picked from the static catalogue: by series, by a fragment of
 * the file code, by shared keywords and by upload date. Most tests fill the catalogue, query a
 * Related_vdo_manager and compare the file codes in order, since order is the main thing promised.
 * The manager keeps its last keyword result and its last random permutation between calls, so the
 * tests on these reuse one instance and depend on the order of their calls. Queries by series also
 * write a sort key into the shared catalogue records.
 */
#include "clips/Related_vdo_manager.h"

#include <gtest/gtest.h>

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "tests/clips/CatalogueFixtures.h"
#include "tests/support/StaticsReset.h"

namespace {

using catalogue_test::error_record;
using C = vesk_ListDataSet::CATEGORY;
using Records = Related_vdo_manager::Records;

// An empty keyword list does not clear anything: the record keeps the keywords
// catalogue_test::record gave it.
std::shared_ptr<vesk_ListDataSet> clip(const std::string& code, const std::string& series,
                                       int index, std::vector<std::string> keywords = {},
                                       const std::string& upload = "20240115") {
    auto r = catalogue_test::record(code, C::DRAMA, upload, series, index);
    if (!keywords.empty()) r->keywords = std::move(keywords);
    return r;
}

std::vector<std::string> codes(const Records& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r->common_fileName);
    return out;
}

class Related : public ::testing::Test {
  protected:
    // To be called before a query, as the managers read the catalogue from the static and are not
    // handed it.
    void catalogue(Records records) { vesk_Statics::total_listDataSet = std::move(records); }
    testkit::StaticsReset statics_;
};

TEST_F(Related, SeriesByName) {
    // Kept in variables because the query writes its sort key into the catalogue's own records,
    // which is checked afterwards.
    auto target = clip("hl_3", "환락송", 3);
    auto broken = error_record("hl_9");
    catalogue({clip("hl_5", "환락송", 5), target, clip("other", "다른", 1),
               clip("hl_1a", "환락송", 1), broken, clip("hl_1b", "환락송", 1)});
    Related_vdo_manager rvm;
    // Equal indexes keep catalogue order; the target is in its own series.
    EXPECT_EQ(codes(rvm.get_vdo_sameSeriez(target)),
              (std::vector<std::string>{"hl_1a", "hl_1b", "hl_3", "hl_5"}));
    // The key is 100000 minus the index, so index 1 gets 99999 and index 3 gets 99997. Sorting by
    // highest key first therefore puts the lowest index first.
    EXPECT_EQ(target->ordering_score_for_serize, 100000 - 3);
    EXPECT_EQ(broken->ordering_score_for_serize, -1);  // never touched
    // A null target gives an empty list and is not dereferenced.
    EXPECT_TRUE(rvm.get_vdo_sameSeriez(nullptr).empty());
}

TEST_F(Related, SeriesByFileCodeFragment) {
    // "friends_99" contains the fragment but is an error record, so it appears in neither result.
    // Index 200000 is larger than the key base of 100000.
    catalogue({clip("friends_02", "friends", 2), clip("friends_10", "friends", 10),
               clip("talk_01", "talk", 1), clip("friends_07", "friends", 7),
               error_record("friends_99"), clip("friends_big", "friends", 200000)});
    Related_vdo_manager rvm;
    // The flag picks the direction: true puts the highest index first, false the lowest.
    EXPECT_EQ(codes(rvm.get_vdo_sameSeriez("friends", true)),
              (std::vector<std::string>{"friends_big", "friends_10", "friends_07", "friends_02"}));
    // Indexes past the key base still order (the key goes negative).
    EXPECT_EQ(codes(rvm.get_vdo_sameSeriez("friends", false)),
              (std::vector<std::string>{"friends_02", "friends_07", "friends_10", "friends_big"}));
    EXPECT_TRUE(rvm.get_vdo_sameSeriez("nothing", true).empty());
    // An absent catalogue gives the same empty list as a fragment that matches nothing.
    vesk_Statics::total_listDataSet.reset();
    EXPECT_TRUE(rvm.get_vdo_sameSeriez("friends", true).empty());
}

TEST_F(Related, ReorderByScorePrefersTheList) {
    auto a = clip("a", "s", 1);
    auto b = clip("b", "s", 1);
    a->ordering_score_for_serize = 1;
    b->ordering_score_for_serize = 2;
    // The highest score comes first, so b with 2 precedes a with 1. The second argument would have
    // given a alone, which shows that it is not used when the first is present.
    EXPECT_EQ(codes(Related_vdo_manager::reorder_by_score(Records{a, b}, Records{a})),
              (std::vector<std::string>{"b", "a"}));
    // The second argument is the fallback for an absent first one; with both absent the result is
    // an empty list.
    EXPECT_EQ(codes(Related_vdo_manager::reorder_by_score(std::nullopt, Records{a})),
              std::vector<std::string>{"a"});
    EXPECT_TRUE(Related_vdo_manager::reorder_by_score(std::nullopt, std::nullopt).empty());
}

TEST_F(Related, KeywordQueries) {
    // The spaces around the first keyword are deliberate: keywords are trimmed on both sides of
    // the comparison, here and in clip f2.
    auto target = clip("t", "s", 1, {" 工作 ", "朋友", "吃饭", "♨"});
    // Besides the target, the first keyword is in w1 and f1, the second in f1 and f2, and the
    // third in e1 only. The "♨" mark is in p1 and p2, so it would qualify by number and is left
    // out for what it is.
    catalogue({clip("w1", "s", 2, {"工作"}), target, clip("f1", "s", 3, {"朋友", "工作"}),
               clip("e1", "s", 4, {"吃饭"}), error_record("w9"), clip("f2", "s", 5, {" 朋友"}),
               clip("x1", "s", 6), clip("p1", "s", 7, {"♨"}), clip("p2", "s", 8, {"♨"})});
    Related_vdo_manager rvm;
    rvm.get_related_vdo_byKeywords(target, true);
    ASSERT_TRUE(rvm.expression_related_result);
    const auto& results = *rvm.expression_related_result;
    // "吃饭" has one other clip and the empty-keyword mark relates nothing: both are left out.
    ASSERT_EQ(results.size(), 2u);
    // Results follow the order of the target's keywords, and each carries the trimmed text.
    EXPECT_EQ(results[0].keyword, "工作");
    // Exactly two other clips: kept in catalogue order even in random mode.
    EXPECT_EQ(codes(results[0].result_arraylist), (std::vector<std::string>{"w1", "f1"}));
    EXPECT_EQ(results[1].keyword, "朋友");
    EXPECT_EQ(codes(results[1].result_arraylist), (std::vector<std::string>{"f1", "f2"}));
    // One entry per keyword, hence 2. One per clip would give 4, as f1 is listed under both
    // keywords.
    EXPECT_EQ(Related_vdo_manager::ExpressiobRelated_result_toArraylist(results).size(), 2u);
    // Compares addresses: the getter hands out the member itself, so a caller sees the result of
    // later queries through it.
    EXPECT_EQ(&rvm.get_expression_relate_list(), &rvm.expression_related_result);

    // A clip without keywords leaves the result as it was.
    rvm.get_related_vdo_byKeywords(clip("none", "s", 1), false);
    ASSERT_TRUE(rvm.expression_related_result);
    EXPECT_EQ(rvm.expression_related_result->size(), 2u);
    // A clip whose keywords relate nothing makes it absent.
    rvm.get_related_vdo_byKeywords(clip("lonely", "s", 1, {"孤独"}), false);
    // Absent, not an empty list, and the earlier result is gone. Callers have to test the optional
    // before reading it.
    EXPECT_FALSE(rvm.expression_related_result);
}

TEST_F(Related, RandomOrderIsReusedForListsOfOneLength) {
    Records shared;
    // k0 to k5 all share the target's one keyword. The second keyword splits them into halves and
    // plays no part in the query below.
    for (int i = 0; i < 6; ++i)
        shared.push_back(clip("k" + std::to_string(i), "s", i, {"同", i < 3 ? "甲" : "乙"}));
    auto target = clip("t", "s", 0, {"同"});
    // Added last, so positions 0 to 5 of shared are exactly the clips other than the target, in
    // catalogue order.
    shared.push_back(target);
    catalogue(shared);
    // A fixed seed makes the run repeatable; the checks compare with the stored permutation and
    // not with particular numbers.
    engine::seed_random(99);
    Related_vdo_manager rvm;
    const Records first = rvm.make_it_randomly(Records(shared.begin(), shared.begin() + 5));
    // A copy, so that the comparison after the second call is with the old order and not with the
    // member itself.
    const auto permutation = *rvm.randoms;
    // Another list, k1 to k5, but again five long, so the stored permutation has to be used again.
    const Records second = rvm.make_it_randomly(Records(shared.begin() + 1, shared.begin() + 6));
    EXPECT_EQ(*rvm.randoms, permutation);
    for (std::size_t i = 0; i < 5; ++i) {
        // permutation[i] is the position to take from, not the one to move to. If permutation[0]
        // is 3, first starts with k3 and second, which begins one clip later, with k4.
        EXPECT_EQ(first[i], shared[static_cast<std::size_t>(permutation[i])]);
        EXPECT_EQ(second[i], shared[static_cast<std::size_t>(permutation[i]) + 1]);
    }
    rvm.make_it_randomly(Records(shared.begin(), shared.begin() + 3));
    // A list of another length cannot use the stored permutation, so a new one of its own length
    // replaces it.
    EXPECT_EQ(rvm.randoms->size(), 3u);
    EXPECT_TRUE(rvm.make_it_randomly({}).empty());

    // The keyword query in random mode uses the same permutation.
    rvm.randoms.reset();
    rvm.get_related_vdo_byKeywords(target, true);
    ASSERT_TRUE(rvm.expression_related_result);
    auto list = (*rvm.expression_related_result)[0].result_arraylist;
    // Six clips, since the target is left out. That is more than two, so random mode does reorder
    // them.
    ASSERT_EQ(list.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(list[i], shared[static_cast<std::size_t>((*rvm.randoms)[i])]);
}

TEST_F(Related, LatestUploads) {
    // b and d share the newest date, and c is older than both though it stands between them. The
    // result b, d shows that equal dates keep catalogue order and that the error record is
    // skipped.
    catalogue({clip("a", "s", 1, {}, "20240101"), error_record("bad"),
               clip("b", "s", 1, {}, "20240301"), clip("c", "s", 1, {}, "20240201"),
               clip("d", "s", 1, {}, "20240301")});
    Related_vdo_manager rvm;
    EXPECT_EQ(codes(rvm.get_latest_lists(2)), (std::vector<std::string>{"b", "d"}));
    // A smaller catalogue than asked gives all it has.
    EXPECT_EQ(codes(rvm.get_latest_lists(10)), (std::vector<std::string>{"b", "d", "c", "a"}));
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(rvm.get_latest_lists(0).empty());
    EXPECT_TRUE(rvm.get_latest_lists(-3).empty());
}

TEST_F(Related, UncalledHelpers) {
    // One list each of one, two and no clips. Only the one with two is kept.
    std::vector<Records> lists{{clip("a", "s", 1)}, {clip("b", "s", 1), clip("c", "s", 1)}, {}};
    auto kept = Related_vdo_manager::arrange_arrayList(lists);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(codes((*kept)[0]), (std::vector<std::string>{"b", "c"}));
    // The argument is changed by the call: the list that was too short is now empty. Callers
    // cannot go on using what they passed in.
    EXPECT_TRUE(lists[0].empty());
    std::vector<Records> short_lists{{clip("a", "s", 1)}};
    // If no list is long enough the result is absent, not an empty vector.
    EXPECT_FALSE(Related_vdo_manager::arrange_arrayList(short_lists));
    EXPECT_FALSE(Related_vdo_manager::get_keyword_related_arralist());

    // Has to exist before the call whose log line is checked.
    base::LogCapture log;
    // The part from the bracket on is cut off and the spaces around the rest go, which leaves
    // "12".
    EXPECT_EQ(Related_vdo_manager::get_mingzi_without_number(" 12 (3)"), "12");
    EXPECT_TRUE(log.contains("12"));
    // With letters before the bracket the text comes back whole, bracket included, as does text
    // without a bracket.
    EXPECT_EQ(Related_vdo_manager::get_mingzi_without_number("abc(1)"), "abc(1)");
    EXPECT_EQ(Related_vdo_manager::get_mingzi_without_number("abc"), "abc");
}

}  // namespace
