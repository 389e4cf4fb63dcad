// The today's-clip scheduler's rules, without a server: the random pass, the forms it posts
// (change one, duplicates, set and clear all, the pairing of their fields), the date report, the
// date a change accepts, the addresses per language and toggle, and the list text.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "authoring/ToolAdminToken.h"
#include "authoring/vesk_ShowToday_subFuncs.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

using Sub = vesk_ShowToday_subFuncs;
using Records = Sub::Records;
using Fields = std::vector<std::pair<std::string, std::string>>;
using LANG = vesk_Statics::LANG_MODE;

// The form builders take the token as an argument, so the expected field lists below can name it
// directly.
constexpr const char* kToken = "tok";

// Fills only the fields these tests read. The record is shared, so a date that a pass writes
// through one list is visible in every other list holding the same clip.
std::shared_ptr<vesk_ListDataSet> clip(const std::string& code, const std::string& date = "",
                                       const std::string& etc = "") {
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = code;
    r->show_today = date;
    r->etc = etc;
    r->subtitle = "title of " + code;
    return r;
}

// Keeps the posting order, so comparing the results checks order as well as content. That matters
// because filenames[] and show_todays[] repeat and are paired only by position.
Fields fields(const std::vector<http::FormField>& form) {
    Fields out;
    for (const auto& f : form)
        out.emplace_back(f.name, f.value);
    return out;
}

// Dereferences without a check, so pass only days that exist in the calendar.
base::DateTime day(int y, int m, int d) {
    return *base::DateTime::from_fields(y, m, d);
}

class ShowTodayForms : public ::testing::Test {
  protected:
    // The form and address builders take no password or host argument, so the settings have to be
    // in place before a test body calls them.
    ShowTodayForms() { settings_.install(testkit::own_settings()); }

    // A companion whose today is 2031-01-30 and whose random order is `order`.
    Sub companion(std::vector<int> order = {}) {
        Sub sub;
        // The time is mid-afternoon rather than midnight, so the expected dates also show that
        // only the calendar day counts.
        sub.today = [] { return base::DateTime::from_fields(2031, 1, 30, 15, 4).value(); };
        // An empty order leaves the companion's own draw_order in place. Otherwise the lambda
        // keeps a copy of the order, because the returned companion outlives this parameter.
        if (!order.empty())
            sub.draw_order = [order](int count) {
                // The pass has to ask for exactly as many indices as there are undated clips. A
                // different count means it was handed the wrong list.
                EXPECT_EQ(count, static_cast<int>(order.size()));
                return order;
            };
        return sub;
    }

    testkit::SettingsGuard settings_;
    // One test below writes the static language mode, which would otherwise outlive that test.
    testkit::StaticsReset statics_;
    const std::string pw_ = testkit::kUrlPw;
};

TEST_F(ShowTodayForms, TheRandomPassTakesTheFirstFreeDayFromTodayPlusItsDrawIndex) {
    // Today T and T+2 are held; three undated clips. The 1st drawn tries T+1 (just given to the
    // 0th), then T+2 (held), then T+3.
    const Records list = {clip("held0", "20310130"), clip("a"), clip("held2", " 20310201 "),
                          clip("b"), clip("c")};
    // Each entry of order is an index into the undated clips, and its position in order is the
    // number of days after today at which that clip starts looking.
    struct Case {
        std::vector<int> order;
        std::vector<std::string> a_b_c;
    };
    // In the second row c is drawn first: T is held, so it gets 20310131. Then a starts at T+1,
    // finds it and T+2 taken and gets 20310202. Last, b starts at T+2 and ends on 20310203.
    const Case cases[] = {
        {{0, 1, 2}, {"20310131", "20310202", "20310203"}},
        {{2, 0, 1}, {"20310202", "20310203", "20310131"}},
    };
    for (const Case& c : cases) {
        // Both rows share the same records, so the dates given in the first row must go before the
        // second. The one-letter codes pick out a, b and c and leave the two held clips dated.
        for (const auto& r : list)
            if (r->common_fileName.size() == 1) r->show_today.clear();
        const Sub sub = companion(c.order);
        std::set<std::string> dates = Sub::get_date_hash(list);
        // The blanks around the second held date are gone. Kept, they would hide that day from the
        // lookup and 20310201 could be given twice.
        EXPECT_EQ(dates, (std::set<std::string>{"20310130", "20310201"}));
        const Records undated = Sub::get_list_with_no_showToday(list);
        ASSERT_EQ(undated.size(), 3u);
        ASSERT_TRUE(sub.set_showToday_randomly(undated, dates));
        // The undated list points to the same records, so the new dates show up in the full list
        // at positions 1, 3 and 4, where a, b and c stand.
        EXPECT_EQ(list[1]->show_today, c.a_b_c[0]);
        EXPECT_EQ(list[3]->show_today, c.a_b_c[1]);
        EXPECT_EQ(list[4]->show_today, c.a_b_c[2]);
        // Two days were held before and three were given. The pass adds to the caller's set as it
        // goes, which is what keeps a later clip off a day just given.
        EXPECT_EQ(dates.size(), 5u) << "every given day is held afterwards";
    }
}

TEST_F(ShowTodayForms, TheRandomPassCrossesMonthsAndYearsAndGivesNothingWithoutUndatedClips) {
    // Index 1 comes first, so b takes today, 20311231. Then a starts at 20320101, finds it held
    // and moves on to 20320102.
    Sub sub = companion({1, 0});
    sub.today = [] { return day(2031, 12, 31); };
    const Records list = {clip("a"), clip("b"), clip("held", "20320101")};
    std::set<std::string> dates = Sub::get_date_hash(list);
    ASSERT_TRUE(sub.set_showToday_randomly(Sub::get_list_with_no_showToday(list), dates));
    EXPECT_EQ(list[1]->show_today, "20311231");
    EXPECT_EQ(list[0]->show_today, "20320102");
    // This companion's order expects a count of two, so the call also shows that an empty list
    // returns before an order is asked for.
    EXPECT_FALSE(sub.set_showToday_randomly({}, dates));
    // A draw that is no order of the clips gives no date at all.
    Sub bad = companion({0, 0});
    // The draw has the right length and only repeats index 0. Since x is still undated afterwards,
    // the order is checked as a whole before the first date is written.
    const Records two = {clip("x"), clip("y")};
    EXPECT_FALSE(bad.set_showToday_randomly(two, dates));
    EXPECT_EQ(two[0]->show_today, "");
}

// The default order is not predictable, so the test checks what holds for each order: twelve
// different days without a gap.
TEST_F(ShowTodayForms, TheDefaultRandomOrderDatesEveryUndatedClipOnADayOfItsOwn) {
    Sub sub;
    sub.today = [] { return day(2031, 1, 30); };
    Records list;
    for (int i = 0; i < 12; ++i)
        list.push_back(clip("c" + std::to_string(i)));
    // With no day held, the clip drawn k-th, counted from 0, gets today plus k. The last of twelve
    // therefore lands on T+11, which is 20310210.
    std::set<std::string> dates;
    ASSERT_TRUE(sub.set_showToday_randomly(list, dates));
    std::set<std::string> given;
    for (const auto& r : list)
        given.insert(r->show_today);
    // The set drops repeats, so twelve entries mean that no two clips share a day.
    EXPECT_EQ(given.size(), 12u);
    EXPECT_EQ(*given.begin(), "20310130");
    EXPECT_EQ(*given.rbegin(), "20310210");
}

TEST_F(ShowTodayForms, ChangeOneClearsTheDateFromItsHoldersThenGivesItLastPwAndTokenAfter) {
    // A already has another date, which needs no clearing pair of its own because the final pair
    // overwrites it. C counts as a holder because dates are compared without their surrounding
    // blanks.
    const Records list = {clip("A", "20310101"), clip("B", "20310105"), clip("C", " 20310105 "),
                          clip("T", "", "test")};
    EXPECT_EQ(fields(Sub::change_form(list, "20310105", "A", kToken)),
              (Fields{{"filenames[]", "B"},
                      {"show_todays[]", ""},
                      {"filenames[]", "C"},
                      {"show_todays[]", ""},
                      {"filenames[]", "A"},
                      {"show_todays[]", "20310105"},
                      {"pw", pw_},
                      {"admin_token", kToken}}));
    // A date nobody holds: only the target; a test record is a target like any other.
    EXPECT_EQ(fields(Sub::change_form(list, "20310109", "T", kToken)),
              (Fields{{"filenames[]", "T"},
                      {"show_todays[]", "20310109"},
                      {"pw", pw_},
                      {"admin_token", kToken}}));
}

// The list is walked once and the first clip with each trimmed date is kept. The empty date is
// treated like any other value, so of several undated clips only the first stays out of the
// result.
TEST_F(ShowTodayForms, DuplicatesAreTheLaterHoldersOfADateAndTheLaterUndatedClips) {
    struct Case {
        std::vector<std::string> dates;
        std::vector<std::string> duplicates;  // codes, in list order
    };
    const Case cases[] = {
        {{"D", "D", "", ""}, {"1", "3"}},
        {{"D", " D ", "E", "D"}, {"1", "3"}},  // trimmed: the same day to every reader
        {{"D", "E", "F"}, {}},
        {{"", "", ""}, {"1", "2"}},
    };
    for (const Case& c : cases) {
        Records list;
        // The code is the clip's position in the list, so the expected codes read as indices into
        // dates.
        for (std::size_t i = 0; i < c.dates.size(); ++i)
            list.push_back(clip(std::to_string(i), c.dates[i]));
        std::vector<std::string> codes;
        for (const auto& r : Sub::get_listDataset_to_beRemoved(list))
            codes.push_back(r->common_fileName);
        EXPECT_EQ(codes, c.duplicates) << ::testing::PrintToString(c.dates);
    }
    // Here a is kept for day D and c for the empty date. The pair for d writes an empty date over
    // an empty one. Unlike the change form, this one puts pw first and only the token last.
    const Records list = {clip("a", "D"), clip("b", "D"), clip("c"), clip("d")};
    EXPECT_EQ(fields(Sub::remove_form(Sub::get_listDataset_to_beRemoved(list), kToken)),
              (Fields{{"pw", pw_},
                      {"filenames[]", "b"},
                      {"show_todays[]", ""},
                      {"filenames[]", "d"},
                      {"show_todays[]", ""},
                      {"admin_token", kToken}}));
}

TEST_F(ShowTodayForms, SetAndClearAllPairEveryCodeWithItsOwnDateInListOrder) {
    // Neither the codes nor the dates are in sorted order, so a builder that sorted either of them
    // would break the expected pairs. The undated clip still sends its empty date, which keeps
    // both field lists the same length.
    const Records list = {clip("z", "20310103"), clip("a", ""), clip("m", "20310101")};
    EXPECT_EQ(fields(Sub::set_all_form(list, false, kToken)), (Fields{{"pw", pw_},
                                                                      {"filenames[]", "z"},
                                                                      {"show_todays[]", "20310103"},
                                                                      {"filenames[]", "a"},
                                                                      {"show_todays[]", ""},
                                                                      {"filenames[]", "m"},
                                                                      {"show_todays[]", "20310101"},
                                                                      {"admin_token", kToken}}));
    // With the flag set, the same codes go out in the same order and each date is replaced by an
    // empty one.
    EXPECT_EQ(fields(Sub::set_all_form(list, true, kToken)), (Fields{{"pw", pw_},
                                                                     {"filenames[]", "z"},
                                                                     {"show_todays[]", ""},
                                                                     {"filenames[]", "a"},
                                                                     {"show_todays[]", ""},
                                                                     {"filenames[]", "m"},
                                                                     {"show_todays[]", ""},
                                                                     {"admin_token", kToken}}));
}

// The last date is the greatest one, wherever it stands in the list. Each day from today up to and
// including it that no clip holds is then written on a line of its own.
TEST_F(ShowTodayForms, TheReportNamesTheLastDateAndTheEmptyDaysFromToday) {
    const Sub sub = companion();  // today 2031-01-30
    struct Case {
        std::vector<std::string> dates;
        std::string report;
    };
    const std::string head = "마지막 설정 날짜: ";
    const std::string gaps = "\r\n\r\n데이터가 빈 곳: \r\n";
    // In the first row the last date is 20310201, so 20310130, 20310131 and 20310201 are checked
    // and only 20310131 has no clip. Blanks around a date do not make its day count as empty.
    const Case cases[] = {
        // Two days ahead: today, tomorrow and that day are looked at.
        {{"20310201", "20310130"}, head + "20310201" + gaps + "20310131\r\n"},
        {{"20310201"}, head + "20310201" + gaps + "20310130\r\n20310131\r\n"},
        {{"20310130", " 20310131 ", "20310201"}, head + "20310201" + gaps + "아무 문제가 없음!!!"},
        // A last date in the past: only today.
        {{"20300101"}, head + "20300101" + gaps + "20310130\r\n"},
        {{"", " "}, "<오늘의 컨텐츠> 시간을 설정한 데이터가 하나도 없습니다"},
        {{}, "<오늘의 컨텐츠> 시간을 설정한 데이터가 하나도 없습니다"},
        // A date that is no number is left out of the report.
        {{"2031013x", "20310130"}, head + "20310130" + gaps + "아무 문제가 없음!!!"},
    };
    for (const Case& c : cases) {
        Records list;
        for (const std::string& d : c.dates)
            list.push_back(clip("c", d));
        EXPECT_EQ(sub.check_show_today(list), c.report) << ::testing::PrintToString(c.dates);
    }
}

// Both ends of the range are included: exactly ten years before or after today passes and one day
// further fails, whatever the hour of today.
TEST_F(ShowTodayForms, AChangedDateIsARealEightDigitDayWithinTenYears) {
    const base::DateTime today = base::DateTime::from_fields(2031, 1, 30, 9).value();
    // 20320229 passes because 2032 is a leap year. "2031-1-3" has eight characters too, so length
    // alone is not enough. Blanks are refused here, although dates read from clips are trimmed.
    const std::pair<const char*, bool> cases[] = {
        {"20310130", true},  {"20410130", true},   {"20410131", false},         {"20210130", true},
        {"20210129", false}, {"20320229", true},   {"20310229", false},         {"20311301", false},
        {"20310100", false}, {"2031013", false},   {"203101300", false},        {"2031-1-3", false},
        {"", false},         {" 20310130", false}, {"２０３１０１３０", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(Sub::is_acceptable_date(text, today), ok) << text;
}

TEST_F(ShowTodayForms, TheLanguageChoosesTheScriptsFirstThenTheToggle) {
    const std::string main = testkit::kNoServer;
    struct Case {
        LANG mode;
        bool toggle;
        std::string list;
        std::string set;
    };
    // English with the toggle off and Japanese with it on both get their own folder, so the toggle
    // makes a difference only for Korean.
    const Case cases[] = {
        {LANG::ENG, false, main + "/wuxlor/vesk_chinese_eng/get_vesk_content_list_by_showToday.php",
         main + "/wuxlor/vesk_chinese_eng/set_show_todays.php"},
        {LANG::JP, true, main + "/wuxlor/vesk_chinese_jp/get_vesk_content_list_by_showToday.php",
         main + "/wuxlor/vesk_chinese_jp/set_show_todays.php"},
        {LANG::KOR, true, main + "/wuxlor/vesk_chinese_test/get_vesk_content_list_by_showToday.php",
         main + "/wuxlor/vesk_chinese_test/set_show_todays.php"},
        // Toggle off: a list address that is none, and the second server's test script.
        {LANG::KOR, false, "...", main + "/wuxlor/vesk_chinese_test/set_show_todays.php"},
    };
    for (const Case& c : cases) {
        // Both address functions read this static, so it has to be set before they are called.
        vesk_Statics::final_lANG_MODE = c.mode;
        EXPECT_EQ(Sub::list_url(c.toggle), c.list);
        EXPECT_EQ(Sub::set_url(c.toggle), c.set);
    }
}

TEST_F(ShowTodayForms, TheListTextNumbersEachClipAndItsDragBoxIsTheLabel) {
    // Declared before the engine so that it is destroyed after it, because the engine's
    // configuration points into this folder.
    testkit::TempFolder folder;
    engine::Engine engine(enginetest::config_in(folder.path()));
    auto& label = engine.create_object("label_list").add<widgets::Label>();
    // The width is fixed and the height follows the text, so the drag box can get its size only
    // after the text has been set.
    label.set_width(600);
    label.set_overflow(widgets::Overflow::resize_height);
    // The box sits on the label's own object, which is how make_list_text reaches it when given
    // just the label.
    auto& drag = label.object().add<widgets::BoxCollider>();
    Sub::make_list_text({clip("hls01", "20310130"), clip("hls02")}, label);
    // An undated clip keeps its place in the line, with nothing between the number and the next
    // full stop.
    EXPECT_EQ(label.text(),
              "1. 20310130.  hls01.  title of hls01\r\n2. .  hls02.  title of hls02\r\n");
    EXPECT_EQ(drag.size.x, static_cast<float>(label.width()));
    EXPECT_EQ(drag.size.y, static_cast<float>(label.height()));
    // Without this, the comparison of heights would also pass for an empty label and an empty box.
    EXPECT_GT(drag.size.y, 0.0f);
    // The centre lies half the width to the right and half the height down, hence the negative y.
    // Both are rounded to whole units.
    EXPECT_EQ(drag.center.x, std::round(label.width() / 2.0f));
    EXPECT_EQ(drag.center.y, std::round(-label.height() / 2.0f));
    // Only a mark of exactly "test" removes a clip. The clip marked "tes" and the unmarked one
    // stay, which leaves two.
    EXPECT_EQ(
        Sub::remove_testContent({clip("a", "", "test"), clip("b", "", "tes"), clip("c")}).size(),
        2u);
}

}  // namespace
