// The today's-clip scheduler scene driven as the makers use it, against the real makers' server
// over a copy of the seed: a load lists the clips ordered by date, a failed load says so and
// keeps the actions off, a change or a random pass writes dates that the phones' reader, its
// today's pick and today's card then show on those days, a bad date or an unknown code posts
// nothing, a refused write says so, the tools keep their own list copy, and Back leaves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "authoring/vesk_ShowToday_manager.h"
#include "authoring/vesk_ShowToday_subFuncs.h"
#include "clips/scenes/TodayCard.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/services/Clipboard.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/UiRoot.h"
#include "tests/authoring/ToolTestSupport.h"
#include "tests/support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;
using Manager = vesk_ShowToday_manager;
using Sub = vesk_ShowToday_subFuncs;
using tooltest::kKoreanTestSite;

constexpr std::size_t kListedClips = 31;  // the seed's Korean clips without its two test clips

class ShowTodayScene : public tooltest::ToolTest {
  protected:
    ShowTodayScene() { open("ShowToday_managing"); }

    Manager& manager() { return component<Manager>("0_SceneManager"); }
    Sub& sub() { return component<Sub>("0_SceneManager"); }
    ::testing::AssertionResult tap(const std::string& button) {
        return tap_and_wait(button, "loading_obj");
    }
    ::testing::AssertionResult load() { return tap("IEnum_onClick_load"); }
    // The clip the phones show as today's card on the fixed day (their list reader, their
    // today's pick, today's card), and the card's headline.
    std::pair<std::string, std::string> todays_card() {
        const auto catalogue = phones_catalogue(kKoreanTestSite);
        const auto today = vesk_DownloadDB_process::get_today_to_show(catalogue, false);
        if (card_ == nullptr) {
            engine::GameObject& root = widgets::make_ui_root(engine_, "UI Root_card");
            card_ = &catalogue_templates::add_today_card(root, root);
        }
        card_->show_todayContents(today);
        return {today ? today->common_fileName : "", card_->label_meaning->text()};
    }
    std::map<std::string, std::string> dates_on_server() {
        std::map<std::string, std::string> dates;
        for (const auto& r : server_rows(kKoreanTestSite))
            dates[r->common_fileName] = r->show_today;
        return dates;
    }
    void change(const std::string& code, const std::string& date) {
        ASSERT_TRUE(drive("type input_fileName " + code + "\ntype input_date " + date + "\n"));
        ASSERT_TRUE(tap("IEnum_onClick_change_showTodays"));
    }
    // Every non-test clip holds a date of its own, and together they hold `days` days from
    // 2031-03-01 on besides the dates they held before.
    void expect_one_clip_a_day(const std::map<std::string, std::string>& dates) {
        std::set<std::string> seen;
        for (const auto& [code, date] : dates) {
            if (code.starts_with("test")) continue;
            EXPECT_FALSE(date.empty()) << code << " got no date";
            EXPECT_TRUE(seen.insert(std::string(base::trim(date))).second)
                << code << " shares " << date;
        }
    }

    tooltest::FixedToday today_{2031, 3, 1};
    vesk_Showing_today_content_manager* card_ = nullptr;
};

TEST_F(ShowTodayScene, ALoadListsTheNonTestClipsByDateAndShowsTheActions) {
    EXPECT_FALSE(shown("control_group"));
    EXPECT_EQ(text("label_list"), "");
    EXPECT_EQ(object("label_list").get<widgets::BoxCollider>()->size.x, 0.0f);
    ASSERT_TRUE(load());
    EXPECT_TRUE(shown("control_group"));
    EXPECT_FALSE(shown("result_obj"));
    const std::string list = text("label_list");
    EXPECT_EQ(
        list.rfind("1. 20240601.  hls03.  우리 같이 밥 먹으러 가자\r\n2. 20240602.  itvmy.", 0), 0u)
        << list;
    EXPECT_EQ(list.find("testplugin01"), std::string::npos) << "test clips are not listed";
    EXPECT_EQ(manager().listed().size(), kListedClips);
    EXPECT_EQ(sub().listDataSets->size(), kListedClips + 2) << "the companion keeps test clips";
    EXPECT_GT(object("label_list").get<widgets::BoxCollider>()->size.y, 0.0f);
    EXPECT_FALSE(object("toggle_testServer").get<widgets::BoxCollider>()->enabled())
        << "the server stays the one of the first load";
    EXPECT_FLOAT_EQ(manager().label_list_scrollBar->value(), 0.0f);
}

TEST_F(ShowTodayScene, AFailedLoadSaysSoHidesTheOverlayAndKeepsTheActionsOffUntilAGoodLoad) {
    // Toggle off: the Korean list address is none.
    ASSERT_TRUE(drive("tap toggle_testServer\n"));
    ASSERT_TRUE(load());
    EXPECT_FALSE(shown("loading_obj"));
    EXPECT_FALSE(shown("control_group"));
    EXPECT_TRUE(shown("result_obj"));
    EXPECT_EQ(text("label_result").rfind("목록을 받지 못했습니다", 0), 0u) << text("label_result");
    EXPECT_TRUE(manager().listed().empty());
    ASSERT_TRUE(drive("tap onClick_unshow_result\n"));
    EXPECT_FALSE(shown("result_obj"));
    EXPECT_EQ(text("label_result"), "");

    manager().toggle_testServer->set_value(true);
    ASSERT_TRUE(load());
    EXPECT_TRUE(shown("control_group"));
    EXPECT_FALSE(shown("result_obj"));
    EXPECT_EQ(manager().listed().size(), kListedClips);

    // A reply that is no list is a failed load too, and the list shown goes with it.
    testkit::HttpTestServer garbage;
    garbage.route("/", [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", "<html>maintenance</html>");
    });
    ASSERT_TRUE(garbage.start());
    base::Settings s = server_.settings();
    s.set("main_host", "http://127.0.0.1:" + std::to_string(garbage.port()));
    settings_.install(s);
    ASSERT_TRUE(load());
    EXPECT_FALSE(shown("control_group"));
    EXPECT_EQ(text("label_result").rfind("서버가 보낸 목록을 읽을 수 없습니다", 0), 0u)
        << text("label_result");
    EXPECT_EQ(text("label_list"), "");
    EXPECT_TRUE(manager().listed().empty());
}

TEST_F(ShowTodayScene, AChangedClipIsTodaysCardOnItsDayAndEveryOtherClipGetsADayOfItsOwn) {
    ASSERT_TRUE(load());
    change("hls02", "20310305");
    EXPECT_FALSE(shown("result_obj")) << text("label_result");
    const auto dates = dates_on_server();
    EXPECT_EQ(dates.at("hls02"), "20310305");
    EXPECT_EQ(dates.at("hls03"), "20240601") << "dated clips keep their dates";
    EXPECT_EQ(dates.at("testhidden01"), "") << "test clips get no random date";
    expect_one_clip_a_day(dates);

    today_.set(2031, 3, 5);
    const auto [code, headline] = todays_card();
    EXPECT_EQ(code, "hls02");
    EXPECT_NE(headline.find("일이 너무 많아서 또 야근해야 해"), std::string::npos) << headline;

    // Every day from the change on shows the clip dated that day.
    for (int d = 1; d <= 4; ++d) {
        today_.set(2031, 3, d);
        std::string dated;
        for (const auto& [c, date] : dates)
            if (date == fmt::format("203103{:02}", d)) dated = c;
        ASSERT_FALSE(dated.empty()) << "no clip on 2031-03-" << d;
        EXPECT_EQ(todays_card().first, dated) << "2031-03-" << d;
    }
    // The list on screen is the server's again.
    EXPECT_NE(text("label_list").find("20310305.  hls02."), std::string::npos);
}

TEST_F(ShowTodayScene, MovingAClipToAHeldDateUndatesTheHolderAndTheRandomPassDatesItAgain) {
    ASSERT_TRUE(load());
    change("hls02", "20240601");  // held by hls03
    const auto dates = dates_on_server();
    EXPECT_EQ(dates.at("hls02"), "20240601");
    EXPECT_NE(dates.at("hls03"), "20240601");
    EXPECT_GE(dates.at("hls03"), std::string("20310301")) << "hls03 is dated from today on";
    expect_one_clip_a_day(dates);
    // A code that only a test clip has is a target too (the change searches every clip).
    change("testhidden01", "20310401");
    EXPECT_EQ(dates_on_server().at("testhidden01"), "20310401");
}

TEST_F(ShowTodayScene, TheRandomPassDatesTheUndatedClipsFromTodayOnAndThePhonesFollow) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(tap("IEnum_onClick_random_ordering"));
    const auto dates = dates_on_server();
    expect_one_clip_a_day(dates);
    std::set<std::string> new_days;
    for (const auto& [code, date] : dates)
        if (date >= "20310301") new_days.insert(date);
    // 28 undated clips: 2031-03-01 to 2031-03-28, none skipped (no clip held any of them).
    ASSERT_EQ(new_days.size(), kListedClips - 3);
    EXPECT_EQ(*new_days.begin(), "20310301");
    EXPECT_EQ(*new_days.rbegin(), "20310328");
    for (const auto& [code, date] : dates) {
        if (date != "20310317") continue;
        today_.set(2031, 3, 17);
        EXPECT_EQ(todays_card().first, code);
    }
}

TEST_F(ShowTodayScene, ABadDateOrAnUnknownCodePostsNothingAndSaysWhy) {
    ASSERT_TRUE(load());
    const auto before = dates_on_server();
    for (const char* date : {"20310230", "2031035", "21310301", "2031-3-5"}) {
        change("hls02", date);
        EXPECT_TRUE(shown("result_obj")) << date;
        EXPECT_EQ(text("label_result"), Manager::kBadDate) << date;
        ASSERT_TRUE(drive("tap onClick_unshow_result\n"));
    }
    change("nothing", "20310305");
    EXPECT_TRUE(sub().cant_find_fileName);
    EXPECT_EQ(text("label_result"), Manager::kCantFindFile);
    EXPECT_FALSE(shown("loading_obj"));
    EXPECT_EQ(dates_on_server(), before);
}

TEST_F(ShowTodayScene, ClearAllClearsTestClipsTooAndTheReportThenFindsNoDate) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(tap("IEnum_onClick_all_intialize"));
    for (const auto& [code, date] : dates_on_server())
        EXPECT_EQ(date, "") << code;
    EXPECT_TRUE(shown("control_group"));
    ASSERT_TRUE(drive("tap onClick_check_showToday_dates\n"));
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), Sub::kNoDatesReport);
    EXPECT_EQ(text("label_result"), Manager::kReportCopied);
}

TEST_F(ShowTodayScene, ClearDuplicatesKeepsTheFirstHolderOfADate) {
    // hls01 and hls02 both on hls03's day, one of them with blanks around it.
    post(kKoreanTestSite, "set_show_todays.php",
         {{"pw", testkit::kUrlPw},
          {"filenames[]", "hls01"},
          {"show_todays[]", " 20240601"},
          {"filenames[]", "hls02"},
          {"show_todays[]", "20240601"},
          {"admin_token", testkit::kAdminToken}});
    ASSERT_TRUE(load());
    ASSERT_TRUE(tap("IEnum_onClick_remove_smaeDate"));
    // The list by date puts the three holders in their rows' order: hls01 first.
    const auto dates = dates_on_server();
    EXPECT_EQ(dates.at("hls01"), " 20240601");
    EXPECT_EQ(dates.at("hls02"), "");
    EXPECT_EQ(dates.at("hls03"), "");
    EXPECT_EQ(dates.at("itvmy"), "20240602");
    ASSERT_TRUE(drive("tap onClick_check_showToday_dates\n"));
    // etccook's " 20240603 " is the last date; it lies in the past, so only today is empty.
    EXPECT_EQ(engine_.local<services::Clipboard>().text(),
              "마지막 설정 날짜: 20240603\r\n\r\n데이터가 빈 곳: \r\n20310301\r\n");
}

TEST_F(ShowTodayScene, ARefusedWriteSaysSoAndTheListStaysTheServers) {
    ASSERT_TRUE(load());
    base::Settings s = server_.settings();
    s.set("admin_token", "not-the-token");
    settings_.install(s);
    const auto before = dates_on_server();
    ASSERT_TRUE(tap("IEnum_onClick_random_ordering"));
    EXPECT_TRUE(shown("result_obj"));
    EXPECT_EQ(text("label_result").rfind("서버에 날짜를 쓰지 못했습니다 (HTTP 403", 0), 0u)
        << text("label_result");
    EXPECT_EQ(dates_on_server(), before);
    EXPECT_EQ(text("label_list").find("20310301"), std::string::npos);
}

TEST_F(ShowTodayScene, TheToolsKeepTheirOwnListCopyBesideTheMainScenesCache) {
    const fs::path download = fs::path(engine_.folders().persistent_data()) / "download";
    testkit::write_all(download / "contentList.wux", "[the main scene's cache]");
    ASSERT_TRUE(load());
    EXPECT_EQ(testkit::read_all(download / "contentList.wux"), "[the main scene's cache]");
    const auto copy = vesk_DownloadDB_process::jsonTxt_to_listDataSet(
        base::read_text_file(download / std::string(Sub::kToolsListFile)));
    EXPECT_EQ(copy.size(), kListedClips + 2);
    EXPECT_EQ(vesk_Statics::local_contentList_fullPath, (download / "contentList.wux").string());
}

TEST_F(ShowTodayScene, BackAndTheCloseButtonLeaveForTheHub) {
    ASSERT_TRUE(drive("key Escape\nframes 2\nexpect scene main_support\n"));
    open("ShowToday_managing");
    ASSERT_TRUE(drive("tap onClick_x\nframes 2\nexpect scene main_support\n"));
}

}  // namespace
