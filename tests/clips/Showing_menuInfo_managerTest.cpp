// The category menu reader: the menu text's records, their order by grade (stable, for every
// weight), the fetch and what a failed one keeps, and the re-scoring by the newest clip's date.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "clips/Showing_menuInfo_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/TextFile.h"
#include "tests/clips/CatalogueFixtures.h"
#include "tests/clips/ClipItemTestSupport.h"

namespace {

using Entries = Showing_menuInfo_manager::Entries;

// The codes alone, in menu order, so that one comparison checks which records were kept and how
// they were sorted. The entries are held through pointers and dereferenced unchecked, so none may
// be null.
std::vector<std::string> codes_of(const Entries& entries) {
    std::vector<std::string> codes;
    for (const auto& e : entries)
        codes.push_back(e->code);
    return codes;
}

TEST(MenuText, RecordsReadAndOrderAsTheMenuSays) {
    struct Case {
        const char* text;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        // Equal grades keep their text order.
        {"a#Alpha#1#true@b#Beta#2#false@g#Gamma#1#false", {"a", "g", "b"}},
        // Leading white space goes, trailing stays (but for the last field).
        {" a #Alpha#1#true", {"a "}},
        // A weight that is no integer, too few fields and empty editor rows are skipped.
        {"x#X#abc#true@y#Y#1@###false@z#Z#2#false@###false", {"z"}},
        // "zuiqinaideni" always weighs 5.
        {"zuiqinaideni#Z#1#false@b#B#4#false@c#C#6#false", {"b", "zuiqinaideni", "c"}},
        // Weights outside -10..10 end too, in their order.
        {"p#P#11#false@q#Q#-11#false@r#R#10#false@s#S#99999999999#false", {"q", "r", "p", "s"}},
        // One record without any "@".
        {"solo#Solo#3#true", {"solo"}},
        {"", {}},
        {"@@@", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes_of(Showing_menuInfo_manager::read_menu(c.text)), c.codes) << c.text;

    // A weight w gives the grade (10 - w) * 100000000, and the highest grade comes first: 1 gives
    // 900000000, 5 gives 500000000, and -11 gives 2100000000, which still fits a signed 32-bit
    // integer.
    const Entries read =
        Showing_menuInfo_manager::read_menu("a#Alpha#1#true@zuiqinaideni#Z#1#false@q#Q#-11#false");
    // An assertion, not an expectation, because the lines below index three entries.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->grade, 2100000000) << "weight -11";
    EXPECT_EQ(read[1]->grade, 900000000);
    EXPECT_EQ(read[1]->title, "Alpha");
    EXPECT_TRUE(read[1]->is_order_by_latest);
    EXPECT_EQ(read[2]->grade, 500000000) << "zuiqinaideni weighs 5";
    EXPECT_FALSE(read[2]->is_order_by_latest);
}

TEST(MenuText, SeedMenuGivesItsThreeRows) {
    // This reads the menu from the assets folder, so editing its rows there means editing the
    // expected codes and title here.
    const std::string text = base::read_text_file(std::filesystem::path(VESK_ASSETS_DIR) / "seed" /
                                                  "clips" / "menu_edited.txt");
    const Entries read = Showing_menuInfo_manager::read_menu(text);
    EXPECT_EQ(codes_of(read), (std::vector<std::string>{"hls", "jyen", "_0"}));
    EXPECT_EQ(read[2]->title, "Latest Contents");
}

class MenuFetch : public cliptest::ClipItemTest {
  protected:
    MenuFetch() {
        // The language has to be one with a menu address, or the fetches below would end in an
        // error before asking the server.
        vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
        reader_ = &engine().create_object("0_SceneManager").add<Showing_menuInfo_manager>();
    }
    // Runs one fetch to its end. A failed ASSERT leaves only this helper, not the test that called
    // it, so the test's later checks still run.
    void fetch() {
        const engine::RoutineId id = reader_->start_routine(reader_->IEnum_get_menuList());
        ASSERT_TRUE(paced_until([&] { return !reader_->routine_running(id); }));
    }
    // "(absent)" keeps a menu that was never stored apart from one stored with no entries, which
    // would both read as an empty list otherwise.
    std::vector<std::string> stored() const {
        return vesk_Statics::edited_menu_info_list ? codes_of(*vesk_Statics::edited_menu_info_list)
                                                   : std::vector<std::string>{"(absent)"};
    }
    Showing_menuInfo_manager* reader_ = nullptr;
};

TEST_F(MenuFetch, OnlyASuccessfulFetchWithValidRecordsReplacesTheMenu) {
    // The text begins with a UTF-8 byte order mark. Were it kept, it would stick to the first
    // record's code and "b" would not match.
    server_.serve(cliptest::kMenuFile, {200,
                                        "\xEF\xBB\xBF"
                                        "b#B#2#false@a#A#1#true"});
    fetch();
    EXPECT_FALSE(reader_->is_error);
    EXPECT_EQ(stored(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(server_.hits(cliptest::kMenuFile), 1) << "the anti-cache suffix is a query";

    server_.serve(cliptest::kMenuFile, {404, ""});
    fetch();
    EXPECT_TRUE(reader_->is_error);
    EXPECT_EQ(stored(), (std::vector<std::string>{"a", "b"})) << "a failed fetch keeps the menu";

    // The error flag is still set from the 404, so this step also shows that a successful fetch
    // clears it.
    server_.serve(cliptest::kMenuFile, {200, "###false@###false"});
    fetch();
    EXPECT_FALSE(reader_->is_error);
    EXPECT_EQ(stored(), (std::vector<std::string>{"a", "b"})) << "nor does a menu of empty rows";

    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::JP;
    fetch();
    EXPECT_TRUE(reader_->is_error) << "Japanese mode has no menu address";
}

TEST_F(MenuFetch, MenuOfEmptyRowsGivesAnEmptyMenuWhenThereWasNone) {
    server_.serve(cliptest::kMenuFile, {200, "###false"});
    fetch();
    EXPECT_FALSE(reader_->is_error);
    EXPECT_EQ(stored(), std::vector<std::string>{});
}

TEST_F(MenuFetch, ReScoringOrdersEqualWeightsByTheirNewestClipAndRepeatsTheSame) {
    using CATEGORY = vesk_ListDataSet::CATEGORY;
    // The code is the part before the underscore: "aa" has clips of two dates, "bb" and "cc" one
    // each, and "zz" none.
    vesk_Statics::total_listDataSet = vesk_Statics::ListDataSets{{
        catalogue_test::record("aa_01", CATEGORY::DRAMA, "20240201", "甲", 1),
        catalogue_test::record("aa_02", CATEGORY::DRAMA, "20240301", "甲", 2),
        catalogue_test::record("bb_01", CATEGORY::DRAMA, "20240415", "乙", 1),
        catalogue_test::record("cc_01", CATEGORY::DRAMA, "20200101", "丙", 1),
    }};
    vesk_Statics::edited_menu_info_list =
        Showing_menuInfo_manager::read_menu("aa#A#2#false@bb#B#2#false@zz#Z#2#false@cc#C#1#false");
    // Three passes over the same list must give the same grades. If the date were added to the
    // previous result, "bb" would reach 800000000 + 2 * 20240415 on the second pass.
    for (int start = 0; start < 3; ++start) {
        reader_->re_scoring_menuList_by_uploadDATE();
        const Entries& menu = *vesk_Statics::edited_menu_info_list;
        EXPECT_EQ(codes_of(menu), (std::vector<std::string>{"cc", "bb", "aa", "zz"}))
            << "start " << start;
        // Neighbouring weights lie 100000000 apart, more than any eight-digit date up to 99991231,
        // so a date only decides between equal weights: 920200101 stays above 820240415.
        EXPECT_EQ(menu[0]->grade, 900000000 + 20200101)
            << "weight 1 stays ahead, whatever its date";
        EXPECT_EQ(menu[1]->grade, 800000000 + 20240415);
        EXPECT_EQ(menu[2]->grade, 800000000 + 20240301) << "the newest clip of the code dates it";
        EXPECT_EQ(menu[3]->grade, 800000000) << "no clip: the grade from the text";
    }
}

}  // namespace
