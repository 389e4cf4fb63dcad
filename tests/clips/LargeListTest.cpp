// Lists of a catalogue's size: read, split, sorted and ordered in list order, whatever their
// white space, and the first bad element named.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "tests/clips/CatalogueFixtures.h"

namespace {

using C = vesk_ListDataSet::CATEGORY;
using P = vesk_DownloadDB_process;
using Records = P::Records;

constexpr std::size_t kListSize = 6000;
// Parallel to categories below: a raw subtitle with the word at i % 4 must split into the category
// at the same position. Element 6 takes position 2 in both, so an entry moved in one array has to
// move in the other.
const char* const category_words[] = {"드라마", "예능", "연설", "뉴스"};
const C categories[] = {C::DRAMA, C::ENTERTAIN, C::INTERVIEW, C::ETC};

// True for 5, 102, 199 and so on. These elements lose "etc", so their records are already marked
// as errors by the parse.
bool missing_key(std::size_t i) {
    return i % 97 == 5;
}
// True for 7, 338, 669 and so on. Their JSON is complete, and the error shows only when the raw
// subtitle is split. No index below kListSize meets both conditions (the first is 20860), so each
// error has one cause.
bool broken_raw(std::size_t i) {
    return i % 331 == 7;
}

// Built on the first call and shared by the tests as const. A test that needs a damaged list
// changes its own copy.
const nlohmann::json& large_list() {
    static const nlohmann::json list = [] {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < kListSize; ++i) {
            // Element 6 gets the code "clip_00006", the date "20240707" and the series text
            // "系列6_1". Days stay within 1 to 28, which makes them valid in every month. The series
            // number repeats every 7 elements and the index every 5.
            auto e = catalogue_test::element(
                fmt::format("clip_{:05}", i), fmt::format("2024{:02}{:02}", 1 + i % 12, 1 + i % 28),
                broken_raw(i) ? "no parts here"
                              : catalogue_test::raw_subtitle(
                                    category_words[i % 4], fmt::format("系列{}_{}", i % 7, i % 5)));
            if (missing_key(i)) e.erase("etc");
            list.push_back(std::move(e));
        }
        return list;
    }();
    return list;
}

// The record's place in the list, from its file code.
std::size_t place(const P::Record& r) {
    // Skips the five characters of "clip_" and reads the rest as decimal, so "clip_00042" gives
    // 42. A code without digits there makes stoul throw.
    return std::stoul(r->common_fileName.substr(5));
}

TEST(LargeList, ReadSplitSortedAndOrderedInListOrder) {
    const Records records = P::jsonTxt_to_listDataSet(large_list().dump());
    ASSERT_EQ(records.size(), kListSize);
    for (std::size_t i = 0; i < kListSize; ++i) {
        // Bad elements keep their place too: the parse yields a record for them instead of
        // dropping them, so position i in the list stays position i in the records.
        ASSERT_EQ(place(records[i]), i);
        // Only the missing key counts at this stage. Element 7, with its unusable raw subtitle, is
        // still unmarked here.
        EXPECT_EQ(records[i]->is_having_error, missing_key(i)) << i;
    }

    // Works through the shared pointers: the vector is const, but the records it points to get
    // their category, index and error mark here.
    P::split_raw_subtitles(records);
    std::map<C, std::vector<std::size_t>> expected;
    for (std::size_t i = 0; i < kListSize; ++i) {
        const bool error = missing_key(i) || broken_raw(i);
        ASSERT_EQ(records[i]->is_having_error, error) << i;
        // The split fields of an error record are not checked, and it is left out of expected, so
        // its turning up in a category list below would fail the test.
        if (error) continue;
        EXPECT_EQ(records[i]->category, categories[i % 4]) << i;
        // The number behind the underscore of the series text: "系列6_1" must give 1.
        EXPECT_EQ(records[i]->zhongwen_mingzi_index, static_cast<int>(i % 5)) << i;
        expected[categories[i % 4]].push_back(i);
    }

    P p;
    // The category lists are filled first, as the two orderings that follow are made per category.
    p.sorting_category(records);
    p.reorder_for_horizontal();
    p.reorder_for_verticalList();
    for (const C c : categories) {
        const auto all = p.get_listDataset(c, true);
        ASSERT_TRUE(all.has_value());
        // Sorted arrays keep the list order.
        const P::OptionalRecords* sorted = c == C::DRAMA       ? &p.listDataSets_drama
                                           : c == C::ENTERTAIN ? &p.listDataSets_entertain
                                           : c == C::INTERVIEW ? &p.listDataSet_interview
                                                               : &p.listDataSet_etc;
        ASSERT_TRUE(sorted->has_value());
        std::vector<std::size_t> places;
        for (const auto& r : **sorted)
            places.push_back(place(r));
        EXPECT_EQ(places, expected[c]);
        // Orders: highest score first, equal scores in list order, rows and lists alike.
        const auto& row = *all;
        // The pair checks below would also pass on a list that had lost records, so the size is
        // compared first.
        ASSERT_EQ(row.size(), expected[c].size());
        // Neighbours are enough: the order by score and then place is transitive, so if each pair
        // is right the whole list is.
        for (std::size_t k = 1; k < row.size(); ++k) {
            const auto &a = row[k - 1], &b = row[k];
            EXPECT_TRUE(a->ordering_score > b->ordering_score ||
                        (a->ordering_score == b->ordering_score && place(a) < place(b)))
                << a->common_fileName << " before " << b->common_fileName;
        }
        // Compares pointers, so both lists must hold the same record objects in the same order,
        // not just equal contents.
        EXPECT_EQ(row, *p.get_listDataset(c, false));
    }
}

TEST(LargeList, TheFirstBadElementNamesTheFailure) {
    // Position decides which failure is named, not its kind. With no filename at 3000 and a string
    // at 1200 the message is about 1200; with 4500 and 4700 it is about 4500.
    const struct {
        std::size_t no_filename, not_object;  // kListSize: none
        std::string message;
    } cases[] = {
        {4500, 4700, "element 4500 has no \"filename\""},
        {3000, 1200, "element 1200 is not an object"},
        {100, kListSize, "element 100 has no \"filename\""},
        {kListSize, 5999, "element 5999 is not an object"},
    };
    const nlohmann::json good = large_list();
    for (const auto& c : cases) {
        nlohmann::json list = good;
        if (c.no_filename < kListSize) list[c.no_filename].erase("filename");
        if (c.not_object < kListSize) list[c.not_object] = "text";
        try {
            P::jsonTxt_to_listDataSet(list.dump());
            ADD_FAILURE() << "parsed: " << c.message;
        } catch (const vesk_CatalogueError& e) {
            // Searched for as a part, so the message may say more around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Two elements without a file code: the first is named.
    nlohmann::json list = good;
    // The later element is damaged first, and erasing a key moves no element, so both indexes
    // hold.
    list[5200].erase("filename");
    list[900].erase("filename");
    EXPECT_THROW(
        {
            try {
                P::jsonTxt_to_listDataSet(list.dump());
            } catch (const vesk_CatalogueError& e) {
                // The space after 900 keeps a longer number from matching. The exception is then
                // thrown again, because EXPECT_THROW has to see its type.
                EXPECT_NE(std::string(e.what()).find("element 900 "), std::string::npos);
                throw;
            }
        },
        vesk_CatalogueError);
}

TEST(LargeList, ReadsTheSameWhateverItsWhiteSpace) {
    // Long raw subtitles ending in "},{", right before a closing quote: text that looks like the
    // bounds of elements inside strings.
    nlohmann::json tricky = nlohmann::json::array();
    for (int i = 0; i < 40; ++i) {
        auto e = catalogue_test::element(fmt::format("long_{:02}", i));
        // About 50 kB per element and 2 MB in all, so a scan that cuts the text at "},{" without
        // tracking quotes would have 40 chances to cut inside a string.
        e["raw_subtitles"] = std::string(50000, 'a' + i % 26) + "},{";
        e["etc"] = "x}, {";
        tricky.push_back(std::move(e));
    }
    const struct {
        const char* name;
        std::string text;
        std::size_t size;
    } cases[] = {
        {"compact", large_list().dump(), kListSize},
        {"indented", large_list().dump(2), kListSize},
        {"element bounds inside strings", tricky.dump(), 40},
        {"surrounded by white space", "\n\t " + large_list().dump() + " \r\n", kListSize},
    };
    for (const auto& c : cases) {
        const Records records = P::jsonTxt_to_listDataSet(c.text);
        ASSERT_EQ(records.size(), c.size) << c.name;
        // A plain parse of the same text serves as the reference, so the expected values do not
        // depend on the reader under test.
        const auto expected = nlohmann::json::parse(c.text);
        for (std::size_t i = 0; i < c.size; ++i) {
            ASSERT_EQ(records[i]->common_fileName, expected[i]["filename"]) << c.name << " " << i;
            // Elements marked as errors may lack "etc", and operator[] on a const json object must
            // not be given a key that is absent.
            if (!records[i]->is_having_error) {
                ASSERT_EQ(records[i]->raw_subtitle, expected[i]["raw_subtitles"]) << c.name;
                ASSERT_EQ(records[i]->etc, expected[i]["etc"]) << c.name;
            }
        }
    }

    const std::string good = large_list().dump();
    // The search starts halfway and the + 1 steps from the brace to the comma. The text before
    // middle thus ends in "}", and the text from middle + 1 begins with "{".
    const std::size_t middle = good.find("},{", good.size() / 2) + 1;
    const std::string broken[] = {
        good.substr(0, middle) + ",," + good.substr(middle + 1),           // an empty element
        good.substr(0, good.size() - 1) + ",]",                            // a trailing comma
        good + " []",                                                      // two documents
        good.substr(0, good.size() - 1),                                   // no closing bracket
        good.substr(0, middle) + "," + "\"text\" " + good.substr(middle),  // two values, no comma
    };
    // A failure prints the length, since the text itself holds thousands of elements.
    for (const auto& text : broken)
        EXPECT_THROW(P::jsonTxt_to_listDataSet(text), vesk_CatalogueError) << text.size();
}

}  // namespace
