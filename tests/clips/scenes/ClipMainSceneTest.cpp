// The clip main scene "0_Main_vesk" as the app registers it: the content-list download with its
// freshness rule, failures, watchdog and cache; the rows; the hand-off to the study scene with the
// scroll memory; the lists it opens; the update notice and the notification prompt; the bars.
// Lists come from the real makers' server (seed lessons) or, where a reply must be slow, broken
// or of a given shape, from a small server of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clips/BackupVDO_infos.h"
#include "clips/ContentFile_chekcer.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/SubFuncs_vesk_main.h"
#include "clips/scenes/ClipBars.h"
#include "clips/scenes/ClipMainScene.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "clips/vesk_Search_obj_manager.h"
#include "clips/vesk_downPart_manager.h"
#include "clips/vesk_upbar_manager.h"
#include "core/LoadingObj_withBackground_manager.h"
#include "core/OneBtn_popupManager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/DateTime.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/http/Client.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Records = vesk_DownloadDB_process::Records;

// Plays the clip main scene frame by frame against a local web server and checks requests, rows,
// popups and scene changes. A scene test adds its routes, starts a server, makes the engine
// (open() makes a desktop one if there is none), loads the scene and waits with until_ready().
// vesk_Statics and the prefs carry state from one load to the next, so tests steer a load by
// setting them just before open(). A reload builds new objects, so controller(), rows() and
// popup() look theirs up afresh. Search, mail link and test marks are checked without a scene.
constexpr const char* kMain = "0_Main_vesk";
// The list path depends on the language mode: Korean tests serve this one, English tests the next
// one together with the menu, which decides the English rows.
constexpr const char* kListPath = "/wuxlor/vesk_chinese_test/get_vesk_content_list.php";
constexpr const char* kListPathEng = "/wuxlor/vesk_chinese_eng/get_vesk_content_list.php";
constexpr const char* kMenuPath = "/wuxlor/vesk_chinese_eng/menu_edited.txt";
constexpr const char* kNoticePath = "/wuxlor/vesk_chinese_test/update.txt";
// The upper limit of a wait that ends as soon as its condition holds, so a large value costs time
// just in a failing test.
constexpr auto kDeadline = 30s;

// The same text serves as the server's reply and as the cached copy, so the stored file can be
// compared with it as a whole.
std::string seed_list() {
    return base::read_text_file(fs::path(VESK_ASSETS_DIR) / "seed/clips/contentList_kor.json");
}

// A list element of the category word, series, keywords and today's sentence.
nlohmann::json element(const std::string& code, const std::string& category = "드라마",
                       const std::string& series = "系列_1", const std::string& keywords = "朋友",
                       const std::string& today = "我是新来的",
                       const std::string& upload = "20240105", const std::string& etc = "",
                       const std::string& show_today = "") {
    // One syllable for each character, counted in UTF-8 characters and not in bytes: the five
    // characters of the default sentence give five times a.
    std::string pinyin;
    for (std::size_t i = 0; i < base::utf8_length(today); ++i)
        pinyin += i ? " a" : "a";
    // raw_subtitles is one string of pieces joined by ♨. The second piece holds category, series
    // and keywords with slashes between them, the fifth the sentence, an underscore and the
    // pinyin. The upload argument fills both dates, so a test that needs them to differ changes
    // the JSON afterwards.
    return {{"filename", code},
            {"level", "1"},
            {"sentence_count", "6"},
            {"raw_subtitles", "인사♨" + category + "/" + series + "/" + keywords +
                                  "♨https://www.youtube.com/watch?v=" + code + "♨2:" + keywords +
                                  "♨" + today + "/_/" + pinyin + "♨1:12"},
            {"upload_date", upload},
            {"update_date", upload},
            {"transform", "0/210/720/405"},
            {"etc", etc},
            {"show_today", show_today}};
}

// One clip of each Korean category, the drama clip today's with the given sentence.
std::string four_categories(const std::string& today_sentence = "我是新来的") {
    // Has to be the real date for the scene to take the drama clip as today's. The upload dates
    // below fall from 20240105 to 20240102, which fixes the order of the Korean rows: drama,
    // enter, interview, etc.
    const std::string today =
        vesk_DownloadDB_process::dateTime_to_yyyymmdd(base::DateTime::now_local());
    nlohmann::json list = nlohmann::json::array();
    list.push_back(
        element("drama01", "드라마", "甲_1", "朋友", today_sentence, "20240105", "", today));
    list.push_back(element("enter01", "예능", "乙_1", "工作", "我在工作", "20240104"));
    list.push_back(element("speech01", "연설", "丙_1", "学习", "我在学习", "20240103"));
    list.push_back(element("etc01", "기타", "丁_1", "吃饭", "我在吃饭", "20240102"));
    return list.dump();
}

// The server helpers install settings and make_engine() then writes the platform into the current
// ones, so the server has to come first. A test may replace the engine midway; the load counters
// and the data folder then carry on.
class MainScene : public ::testing::Test {
  protected:
    MainScene() : settings_(testkit::own_settings()) {}
    ~MainScene() override {
        // The engine goes first, while the server it may still be asking is there.
        engine_.reset();
        seeded_.reset();
    }

    // The real makers' server with the seed lessons.
    void use_seeded_server() {
        seeded_.emplace();
        settings_.install(seeded_->settings());
    }
    // A server of the test's own as the main host; routes must be added before.
    void use_own_server() {
        // ASSERT_TRUE returns from this helper alone: after a failed start the test is marked as
        // failed but goes on. The address is read once the server has started, and setting it as
        // the main host sends the scene's requests here.
        ASSERT_TRUE(own_.start());
        base::Settings settings = testkit::own_settings();
        settings.set("main_host", own_.url());
        settings_.install(settings);
    }
    // body runs anew for each request, so a test can pass a lambda that refers to its own string
    // and change the list between two loads. Each request also raises list_requests_, by which
    // tests tell a download from a reused copy.
    void serve_list(const std::string& path, std::function<std::string()> body) {
        own_.route(path, [this, body](const testkit::HttpTestRequest&) {
            ++list_requests_;
            return testkit::HttpTestReply::of(200, "application/json", body());
        });
    }

    // The platform is written before the scene is built, as bars and popups depend on it. The data
    // folder is known from the engine, so the download paths follow after it. A test that already
    // has an engine resets engine_ first: the assignment would otherwise build the new engine over
    // the same folder while the old one still lives.
    void make_engine(const std::string& platform = "desktop") {
        settings_.current().set("platform", platform);
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        const std::string data = engine_->folders().persistent_data();
        vesk_Statics::local_download_path = data + "/download";
        vesk_Statics::local_contentList_fullPath = data + "/download/contentList.wux";
        // The real builder wrapped in a counter: the first load counts as 1, and a reload by the
        // scene itself adds to it.
        engine_->register_scene(kMain, [this](engine::Engine& e) {
            ++main_loads_;
            clip_scenes::build_clip_main(e);
        });
        engine_->register_scene("SELECTOR", [](engine::Engine& e) { e.create_object("selector"); });
        engine_->register_scene("2_Study_vesk", [this](engine::Engine& e) {
            ++study_loads_;
            e.create_object("study");
        });
        // A stub with the front-most part added, because the search panel has to work from the
        // list scene too.
        engine_->register_scene("1_List_vesk", [this](engine::Engine& e) {
            ++list_loads_;
            e.create_object("0_SceneManager");
            clip_bars::place_front_most(e);
        });
    }
    // A test that has to set prefs, a platform or a cached file beforehand calls make_engine()
    // itself. No frame runs here: where the main scene was already active, callers run one before
    // until_ready(), which could otherwise be met by the scene about to go.
    void open() {
        if (!engine_) make_engine();
        engine_->load_scene(kMain);
    }
    // Null outside the main scene; the list stub has an object of the same name, but without this
    // component.
    SceneManager_vesk_main* controller() const {
        engine::GameObject* object = engine_->find("0_SceneManager");
        return object != nullptr ? object->get<SceneManager_vesk_main>() : nullptr;
    }
    ::testing::AssertionResult until(const std::function<bool()>& done,
                                     std::chrono::milliseconds deadline = kDeadline) {
        return testkit::frames_within(*engine_, done, deadline);
    }
    ::testing::AssertionResult until_ready() {
        // The scene name is checked first, so a stub scene cannot pass. Built rows are not enough
        // either: a tap sent while the cover is still there would not reach them.
        return until([this] {
            return engine_->active_scene_name() == kMain && controller() != nullptr &&
                   controller()->is_scene_ready() && !cover_shown();
        });
    }
    // The white cover fades for two seconds after the rows are built, taking taps meanwhile.
    bool cover_shown() const {
        engine::GameObject* cover = engine_->find("loading_obj_with_whiteBG");
        auto* manager =
            cover != nullptr ? cover->get<LoadingObj_withBackground_manager>() : nullptr;
        // bgObj turns empty once the cover is gone; a scene with no cover object counts as
        // uncovered too.
        return manager != nullptr && manager->bgObj;
    }
    OneBtn_popupManager* popup(const char* name = "oneBtn_popup") const {
        engine::GameObject* object = engine_->find(name);
        return object != nullptr ? object->get<OneBtn_popupManager>() : nullptr;
    }
    bool popup_shows(const char* name = "oneBtn_popup") const {
        // The popup object can exist with its root hidden, so finding it is not enough.
        auto* p = popup(name);
        return p != nullptr && p->root && p->root->active_self();
    }
    // Goes through the children in their order and skips inactive ones and those without the row
    // component, so what comes back is the rows on show. It needs a loaded main scene, because the
    // controller is followed without a check.
    std::vector<vesk_One_horizontalScroll_manager*> rows() const {
        std::vector<vesk_One_horizontalScroll_manager*> found;
        engine::GameObject* parent = controller()->horizontal_scrolls.get();
        for (engine::GameObject* row : parent->children())
            if (row->active_self())
                if (auto* manager = row->get<vesk_One_horizontalScroll_manager>())
                    found.push_back(manager);
        return found;
    }
    std::vector<std::string> row_names() const {
        std::vector<std::string> names;
        for (auto* row : rows())
            names.push_back(row->object().name());
        return names;
    }
    // An empty string means the script passed. Comparing the result with an empty string makes a
    // failing test print the script's own message.
    std::string drive(const std::string& lines) {
        return testkit::drive(*engine_, lines, "main").message();
    }

    // Members are destroyed from the bottom up: the engine before the servers, then the guards,
    // and the folder last.
    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    testkit::SettingsGuard settings_;
    // Optional, because it is started on request and because one test destroys it midway to take
    // the server away.
    std::optional<testkit::SeededServer> seeded_;
    testkit::HttpTestServer own_;
    // Atomic, since the route handlers raise it while the test reads it.
    std::atomic<int> list_requests_{0};
    std::unique_ptr<engine::Engine> engine_;
    int main_loads_ = 0;
    int study_loads_ = 0;
    int list_loads_ = 0;
};

// ---- the list: freshness, failures, watchdog, cache ---------------------------------------

TEST_F(MainScene, FirstStartDownloadsLaterStartsReuseAFreshParsableCopy) {
    serve_list(kListPath, [] { return seed_list(); });
    use_own_server();
    make_engine();
    // A fresh copy from an earlier run does not spare the first download of this one.
    fs::create_directories(vesk_Statics::local_download_path);
    base::write_file_atomically(vesk_Statics::local_contentList_fullPath, seed_list());
    vesk_Statics::lastTime_download_content = base::DateTime::now_local();
    open();
    ASSERT_TRUE(until_ready());
    EXPECT_EQ(list_requests_, 1);
    EXPECT_EQ(base::read_text_file(vesk_Statics::local_contentList_fullPath), seed_list());

    struct Case {
        const char* what;
        std::chrono::seconds age;
        bool corrupt;
        int requests;
    };
    // The first load is over, so from here on age and content decide. The limit case is one second
    // short of 30 minutes, because the clock moves on between setting the time and the scene's
    // check.
    const Case cases[] = {
        {"29 min old, parsable: reused", 29min, false, 0},
        {"30 min old: still fresh", 30min - 1s, false, 0},
        {"31 min old: downloaded", 31min, false, 1},
        {"fresh but unparsable: downloaded", 0min, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vesk_Statics::lastTime_download_content = *base::DateTime::now_local().plus(-c.age);
        // An array that is opened and not closed: the time still says fresh, so it is the parse
        // that has to reject the copy.
        if (c.corrupt) base::write_file_atomically(vesk_Statics::local_contentList_fullPath, "[{");
        // The counter runs on over the cases, hence the difference.
        const int before = list_requests_;
        open();
        testkit::frames(*engine_, 1);
        ASSERT_TRUE(until_ready());
        EXPECT_EQ(list_requests_ - before, c.requests);
        EXPECT_EQ(rows().size(), 4u);
    }
}

// Loads 1 to 4 each ask once, get a 500 and reload; load 5 finds four failures, asks for nothing
// and shows the popup. So four requests go with five loads, and with the counter back at 0 a later
// visit has its four attempts again.
TEST_F(MainScene, FourFailedDownloadsReloadThenTheFifthStartShowsTheNetworkPopup) {
    own_.route(kListPath, [this](const testkit::HttpTestRequest&) {
        ++list_requests_;
        return testkit::HttpTestReply::of(500, "text/plain", "down");
    });
    use_own_server();
    open();
    ASSERT_TRUE(until([this] { return popup_shows(); }));
    EXPECT_EQ(list_requests_, 4);
    EXPECT_EQ(main_loads_, 5);
    EXPECT_EQ(vesk_Statics::download_error_count, 0) << "the count starts again";
    EXPECT_NE(popup()->labelMsg->text().find("네트워크 문제로 인해"), std::string::npos);
    // Its button leaves for the selector.
    EXPECT_EQ(drive("tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\nframes 2\n"
                    "expect scene SELECTOR\n"),
              "");
}

// The reply comes with status 200, so it takes parsing to tell that it is no list. That has to
// happen before the cached file is replaced, or one maintenance page would destroy a good copy.
TEST_F(MainScene, AnUnparsableReplyCountsAsAFailureAndLeavesTheCachedCopy) {
    serve_list(kListPath, [] { return std::string("<html>maintenance</html>"); });
    use_own_server();
    make_engine();
    fs::create_directories(vesk_Statics::local_download_path);
    base::write_file_atomically(vesk_Statics::local_contentList_fullPath, seed_list());
    open();
    ASSERT_TRUE(until([this] { return main_loads_ >= 2; })) << "the scene reloads, no stuck cover";
    // Read right at the second load, when exactly one failure has been counted; the second load's
    // own failure would raise it further.
    EXPECT_EQ(vesk_Statics::download_error_count, 1);
    EXPECT_EQ(base::read_text_file(vesk_Statics::local_contentList_fullPath), seed_list());
    ASSERT_TRUE(until([this] { return popup_shows(); })) << "and ends in the network popup";
}

// 40 pieces with 100 ms between them take 4 s, longer than the watchdog waits. The limit of 3900
// ms lies below that, so a reload within it cannot come from the finished reply.
TEST_F(MainScene, ASlowReplyIsGivenUpByTheWatchdogCancelledAndCounted) {
    std::atomic<int> abandoned{0};
    own_.route(kListPath, [&](const testkit::HttpTestRequest&) {
        ++list_requests_;
        testkit::HttpTestReply reply;
        reply.content_type = "application/json";
        reply.piece = " ";
        reply.piece_count = 40;
        reply.pause = 100ms;  // 4 s in all
        reply.abandoned = [&] { ++abandoned; };
        return reply;
    });
    use_own_server();
    open();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(until([this] { return main_loads_ >= 2; }, 3900ms))
        << "the watchdog reloads before the reply is whole";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    EXPECT_EQ(vesk_Statics::download_error_count, 1) << "the timeout is counted";
    // The server notices a dropped request in its own time, so this is waited for and not read at
    // once.
    ASSERT_TRUE(until([&] { return abandoned >= 1; }, 10s)) << "the request was cancelled";
    // Timeouts lead to the network popup like other failures.
    ASSERT_TRUE(until([this] { return popup_shows(); }, 60s));
    // Four loads have each waited out the watchdog by now, which is why the wait above is given
    // more than the usual limit.
    EXPECT_EQ(main_loads_, 5);
}

// ---- rows ---------------------------------------------------------------------------------

TEST_F(MainScene, RowsSitHigherUnderAShortTodaySentence) {
    std::string list = four_categories("我是新来的邻居你好吗");  // 10 characters
    serve_list(kListPath, [&list] { return list; });
    use_own_server();
    open();
    ASSERT_TRUE(until_ready());
    // Ten characters still count as short and put the rows at 50; the eleventh moves them 118
    // lower, to -68.
    EXPECT_FLOAT_EQ(controller()->horizontal_scrolls->local_position().y, 50.0f);
    list = four_categories("我是新来的邻居你好吗啊");  // 11
    // False makes the next load download again. Without it the copy just saved would count as
    // fresh, and the changed list would not be seen.
    vesk_Statics::is_first_started_____for______download_content = false;
    open();
    testkit::frames(*engine_, 1);
    ASSERT_TRUE(until_ready());
    EXPECT_FLOAT_EQ(controller()->horizontal_scrolls->local_position().y, -68.0f);
}

TEST_F(MainScene, KoreanRowsFollowTheLatestUploadAndAMissingCategoryGetsNoRow) {
    std::string list = four_categories();
    serve_list(kListPath, [&list] { return list; });
    use_own_server();
    open();
    ASSERT_TRUE(until_ready());
    EXPECT_EQ(row_names(),
              (std::vector<std::string>{"horizontal_list_drama", "horizontal_list_enter",
                                        "horizontal_list_interview", "horizontal_list_etc"}));
    // Neighbouring rows lie 808 apart, negative because they go downwards.
    EXPECT_FLOAT_EQ(rows()[1]->object().local_position().y - rows()[0]->object().local_position().y,
                    -808.0f);

    auto without = nlohmann::json::parse(four_categories());
    // Index 2 is speech01, the one clip of its category.
    without.erase(2);  // no interview clip
    list = without.dump();
    vesk_Statics::is_first_started_____for______download_content = false;
    open();
    testkit::frames(*engine_, 1);
    ASSERT_TRUE(until_ready());
    // A category without clips must not be taken for an unfinished load. Together with the two
    // seconds of the cover, the three seconds below outlast the watchdog, which fires in under
    // four, so a reload would have shown up by then.
    const int loads = main_loads_;
    testkit::run_for(*engine_, 3.0);
    EXPECT_EQ(main_loads_, loads) << "no reload";
    EXPECT_EQ(row_names(),
              (std::vector<std::string>{"horizontal_list_drama", "horizontal_list_enter",
                                        "horizontal_list_etc"}));
    // With a row absent the first download does not count as done, so the flag stays false
    // although the scene itself became ready.
    EXPECT_FALSE(vesk_Statics::is_first_started_____for______download_content)
        << "the next start downloads again";
}

// aaa has three clips, bbb two and ccc four. A row needs at least three, so bbb drops out although
// the menu names it.
TEST_F(MainScene, EnglishRowsNeedMoreThanTwoClipsOfAMenuEntry) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= 3; ++i)
        list.push_back(element("aaa" + std::to_string(i), "드라마", "A_" + std::to_string(i)));
    for (int i = 1; i <= 2; ++i)
        list.push_back(element("bbb" + std::to_string(i), "드라마", "B_" + std::to_string(i)));
    for (int i = 1; i <= 4; ++i)
        list.push_back(element("ccc" + std::to_string(i), "예능", "C_" + std::to_string(i)));
    serve_list(kListPathEng, [&list] { return list.dump(); });
    own_.route(kMenuPath, [](const testkit::HttpTestRequest&) {
        // Entries are parted by @ and their fields by #. The first field fits the beginning of the
        // file names and becomes the name of the row object; the second is the title shown on the
        // row.
        return testkit::HttpTestReply::of(
            200, "text/plain", "aaa#Series A#3#true@bbb#Series B#2#true@ccc#Series C#1#true");
    });
    use_own_server();
    // Set before open(), as the mode decides which list path is asked.
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    open();
    ASSERT_TRUE(until_ready());
    auto names = row_names();
    // Sorted, because this check is about which rows exist; their order is left open.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"aaa", "ccc"})) << "bbb has only two clips";
    ASSERT_EQ(rows().size(), 2u);
    // Had bbb kept its place, the distance would be twice as much, -1616.
    EXPECT_FLOAT_EQ(rows()[1]->object().local_position().y - rows()[0]->object().local_position().y,
                    -808.0f)
        << "the entry without a row takes no position";
    for (auto* row : rows())
        EXPECT_EQ(row->by_contentName_showing,
                  row->object().name() == "aaa" ? "Series A" : "Series C");
}

// The mark is compared as a whole word, so tested is no test record. Of the two real ones, the
// record whose raw_subtitle holds CAN_PLAY_WITH_NEW_PLUGIN stays. The lists are compared by
// pointer, so the identity and the order of the records count.
TEST_F(MainScene, TestRecordsStayOnlyWithTheNewPlayerMarkOutsideTestContentMode) {
    auto make = [](const std::string& etc, const std::string& raw) {
        auto r = std::make_shared<vesk_ListDataSet>();
        r->etc = etc;
        r->raw_subtitle = raw;
        return r;
    };
    const Records all{make("", "a"), make("test", "b"), make("test", "x CAN_PLAY_WITH_NEW_PLUGIN"),
                      make("tested", "c")};
    const auto kept = SubFuncs_vesk_main::remove_testContent_without_CAN_PLAY_WEITH_NEW_PLUGIN(all);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (Records{all[0], all[2], all[3]}));
    // A lone test record leaves nothing over, and that is reported as no value rather than as an
    // empty list, so a caller has to check the result before using it.
    EXPECT_FALSE(
        SubFuncs_vesk_main::remove_testContent_without_CAN_PLAY_WEITH_NEW_PLUGIN(Records{all[1]}))
        << "an empty result is absent";
}

// ---- hand-off and scroll memory -----------------------------------------------------------

TEST_F(MainScene, HandOffKeepsTheScrollAndACachedFileOpensWithoutTheServer) {
    use_seeded_server();
    // Coming from the selector means that saved scroll positions are not used, so this load starts
    // at the top.
    vesk_Statics::last_loaded_sceneName = "SELECTOR";
    open();
    ASSERT_TRUE(until_ready());
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_FALSE(popup_shows());
    controller()->vertical_scrollBar->set_value(0.5f);
    // Differs from the vertical value, so a mix-up of the two bars would show after the return.
    rows()[0]->scrollBar_horizontal->set_value(0.25f);
    const auto tapped = rows()[0]->cards()[0];
    // The card goes away with its scene; the record is kept here for the comparisons after the
    // hand-off.
    auto record = tapped->get<vesk_One_contentItem_manager>()->this_listDataset;
    // The card's button, two levels below the card, as a tap sends it.
    engine::GameObject& button = *tapped->find_child("content")->find_child("onClick_gotoStudy");
    controller()->onClick_gotoStudy(button);
    ASSERT_TRUE(until([this] { return study_loads_ == 1; }));
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, record);
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, kMain);
    EXPECT_TRUE(
        ContentFile_chekcer(engine_->folders().temporary_cache()).is_wuxFile_usable(*record));
    EXPECT_FLOAT_EQ(vesk_Statics::last_vertical_scrolVal_inMain, 0.5f);

    // Back in the catalogue (the makers' server gone): the fresh local list, the scroll kept,
    // and the cached study file opens without a request.
    seeded_.reset();
    open();
    ASSERT_TRUE(until_ready());
    // The position is restored because the hand-off left last_loaded_sceneName at the main scene.
    // The end of this test changes just that name and gets 0 instead.
    EXPECT_NEAR(controller()->vertical_scrollBar->value(), 0.5f, 1e-4);
    EXPECT_NEAR(rows()[0]->scrollBar_horizontal->value(), 0.25f, 1e-4);
    engine::GameObject& again =
        *rows()[0]->cards()[0]->find_child("content")->find_child("onClick_gotoStudy");
    controller()->onClick_gotoStudy(again);
    ASSERT_TRUE(until([this] { return study_loads_ == 2; }));
    // A list download could only have failed without the server and would have been counted, so 0
    // shows that the local copy was used.
    EXPECT_EQ(vesk_Statics::download_error_count, 0);

    // Entering from the selector starts at the top.
    vesk_Statics::last_loaded_sceneName = "SELECTOR";
    open();
    ASSERT_TRUE(until_ready());
    EXPECT_FLOAT_EQ(controller()->vertical_scrollBar->value(), 0.0f);
}

// Both routines start in the same frame with different records, as two quick taps would. The first
// has to mark itself as running before its first wait, or the second would get in as well and
// overwrite toStudy_listDataSet.
TEST_F(MainScene, OneHandOffAtATimeAndTheTenthFailureStopsAndHidesItsIndicator) {
    serve_list(kListPath, [] { return four_categories(); });
    std::atomic<int> file_requests{0};
    // The path ends in a slash and answers for the study files below it, so each attempt meets the
    // same broken content.
    own_.route("/wuxlor/vesk_chinese_test/contents/", [&](const testkit::HttpTestRequest&) {
        ++file_requests;
        return testkit::HttpTestReply::of(200, "application/octet-stream", "not a study file");
    });
    use_own_server();
    open();
    ASSERT_TRUE(until_ready());
    SceneManager_vesk_main& main = *controller();
    const auto first = rows()[0]->cards()[0]->get<vesk_One_contentItem_manager>()->this_listDataset;
    const auto second =
        rows()[1]->cards()[0]->get<vesk_One_contentItem_manager>()->this_listDataset;
    // Prefetches have already raised the counter, so the attempts are measured from here. They may
    // still add a few later, hence at least ten below and not exactly ten.
    const int before = file_requests;  // the cards' own prefetches
    main.start_routine(main.IEnum_gotoStudy(first, false));
    main.start_routine(main.IEnum_gotoStudy(second, true));
    EXPECT_TRUE(main.is_handing_off());
    EXPECT_TRUE(main.loading_obj_normal->active_self());
    // The reference main stays valid through this wait, because ten broken replies end the
    // hand-off without a change of scene.
    ASSERT_TRUE(until([&] { return !main.is_handing_off(); }));
    EXPECT_EQ(main.failCount, 10);
    EXPECT_FALSE(main.loading_obj_normal->active_self()) << "the indicator shown is hidden";
    EXPECT_EQ(study_loads_, 0);
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, first) << "the second tap was ignored";
    EXPECT_GE(file_requests - before, 10);
    EXPECT_FALSE(fs::exists(
        ContentFile_chekcer(engine_->folders().temporary_cache()).get_conthen_targetPath(*first)))
        << "a broken reply is never stored";
}

// ---- lists opened from the catalogue ------------------------------------------------------

TEST_F(MainScene, FavouritesHistoryAndTodaysUploadsOpenTheListOrSayThereAreNone) {
    std::string list = four_categories();
    auto parsed = nlohmann::json::parse(list);
    const std::string today =
        vesk_DownloadDB_process::dateTime_to_yyyymmdd(base::DateTime::now_local());
    // Just the update date of enter01 changes; its upload date stays 20240104. The list of today's
    // uploads therefore goes by the update date.
    parsed[1]["update_date"] = today;
    parsed.push_back({{"filename", "broken"}});  // an error record, updated today or not
    list = parsed.dump();
    serve_list(kListPath, [&list] { return list; });
    use_own_server();
    open();
    ASSERT_TRUE(until_ready());
    controller()->onClick_goto_like(false);
    EXPECT_TRUE(popup_shows());
    EXPECT_EQ(popup()->labelMsg->text(), "즐겨찾기를 표시한 영상이 없습니다.");
    // Closed, so that the next check reads a popup opened by its own call.
    popup()->unshow();
    controller()->onClick_goto_history(false);
    EXPECT_EQ(popup()->labelMsg->text(), "학습내역이 없습니다.");
    popup()->unshow();

    controller()->goto_today_uploaed();
    // The scene change takes effect when the next frame runs, so the stub's counter is read after
    // it.
    testkit::frames(*engine_, 1);
    EXPECT_EQ(list_loads_, 1);
    ASSERT_TRUE(vesk_Statics::to_loaded_listDataset_inListScene);
    ASSERT_EQ(vesk_Statics::to_loaded_listDataset_inListScene->size(), 1u);
    EXPECT_EQ((*vesk_Statics::to_loaded_listDataset_inListScene)[0]->common_fileName, "enter01");
    EXPECT_EQ(vesk_Statics::title_of_listScene, "오늘 업데이트된 영상");
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, kMain);

    engine_->prefs().set_string("like_0", "drama01");
    engine_->prefs().set_string("like_1", "broken");
    // The highest index in use, so like_0 and like_1 are both read. The liked broken is an error
    // record, which is why one entry is expected and not two.
    engine_->prefs().set_int("last_like_index", 1);
    // The list stub is active at this point, so the main scene is loaded again before the bar is
    // tapped.
    open();
    ASSERT_TRUE(until_ready());
    ASSERT_EQ(drive("tap \"UI Root_Middle (downbar, dont_destory)/downbar/onClick_like\"\n"
                    "frames 1\nexpect scene 1_List_vesk\n"),
              "");
    ASSERT_EQ(vesk_Statics::to_loaded_listDataset_inListScene->size(), 1u) << "no error record";
    EXPECT_EQ(vesk_Statics::title_of_listScene, "♥");
    EXPECT_TRUE(vesk_Statics::is_likeMode_ListScene);
}

// ---- the update notice and the notification prompt ----------------------------------------

TEST_F(MainScene, TheUpdateNoticeShowsOnlyANewerVersion) {
    struct Case {
        const char* notice;
        bool shows;
    };
    // The notice is cut at the slashes into three pieces, and here the number behind the @ of the
    // second one counts: 1000609 is not newer than the running app, 1000610 is. A piece too few or
    // a number that does not parse leads to no popup.
    const Case cases[] = {
        {"x@1000609/안드로이드@1000609/같은 버전", false},
        {"x@1000609/안드로이드@1000610/새 버전#입니다", true},
        {"x@1000610/안드로이드", false},  // too few pieces
        {"x@a/b@10x/c", false},           // no integer
    };
    std::string notice;
    own_.route(kNoticePath, [&notice](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", notice);
    });
    serve_list(kListPath, [] { return four_categories(); });
    use_own_server();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        notice = c.notice;
        // The notice is asked for once in a run; clearing the mark lets each case ask again.
        vesk_Statics::is_checked_update_app = false;
        open();
        testkit::frames(*engine_, 1);
        ASSERT_TRUE(until_ready());
        // The condition does not become true, so frames run for the whole 300 ms and the reply has
        // time to arrive. The result is dropped, since this wait can end only by its deadline.
        testkit::frames_within(
            *engine_, [] { return false; }, 300ms);
        EXPECT_EQ(popup_shows("oneBtn_popup_veryBig"), c.shows);
        if (c.shows) {
            // The text has a heading put before it, and the # of the notice has turned into a line
            // break.
            EXPECT_EQ(popup("oneBtn_popup_veryBig")->labelMsg->text(),
                      "<업데이트 안내>\r\n\r\n새 버전\r\n입니다");
        }
    }
    // In English mode no notice is asked for.
    const auto asked = own_.asked().size();
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    vesk_Statics::is_checked_update_app = false;
    EXPECT_EQ(SubFuncs_vesk_main::read_notice("", false), std::nullopt);
    // The routine is started on a bare object, so the update check runs on its own, without
    // another load of the main scene.
    engine::GameObject& holder = engine_->create_object("holder");
    auto& funcs = holder.add<SubFuncs_vesk_main>();
    funcs.start_routine(funcs.IEnum_update_check());
    testkit::frames_within(
        *engine_, [] { return false; }, 200ms);
    // Starts at the number of requests taken before, because the Korean cases above did ask for
    // this path.
    for (std::size_t i = asked; i < own_.asked().size(); ++i)
        EXPECT_NE(own_.asked()[i], kNoticePath);
}

TEST_F(MainScene, TheNotificationPromptShowsOnTheThirdCountedRunAndNeverOnAndroid) {
    serve_list(kListPath, [] { return four_categories(); });
    use_own_server();
    // The outer loop changes the platform, the middle one plays four runs of the app and the inner
    // one loads the scene twice within a run. Clearing is_checked_app_started_count marks a new
    // run, so the second load of a run neither counts nor prompts.
    for (const char* platform : {"iphone", "android"}) {
        SCOPED_TRACE(platform);
        engine_.reset();
        make_engine(platform);
        // Written for each engine, because both keep their data under the same folder and the
        // second one must not start from the first one's values.
        engine_->prefs().set_int("app_started_count", 0);
        engine_->prefs().set_string("showed_popup_to_pushSetting", "FALSE");
        const bool ios = std::string(platform) == "iphone";
        for (int run = 1; run <= 4; ++run) {
            SCOPED_TRACE(run);
            vesk_Statics::is_checked_app_started_count = false;  // a new run
            for (int start = 0; start < 2; ++start) {
                open();
                testkit::frames(*engine_, 1);
                ASSERT_TRUE(until_ready());
                // The prompt comes with a delay, so this time has to pass before its absence means
                // anything.
                testkit::run_for(*engine_, 1.2);
                auto* push = engine_->find("twoBtn_popup_forPush")->get<TwoBtn_popupManager>();
                const bool shown = push->is_shown();
                EXPECT_EQ(shown, ios && run == 3 && start == 0);
                if (shown) push->unshow();
            }
        }
        // Runs 1 and 2 raise the counter to 2; run 3 prompts and leaves it there, and run 4 does
        // not change it either. On Android it stays at 0.
        EXPECT_EQ(engine_->prefs().get_int("app_started_count"), ios ? 2 : 0);
    }
}

// ---- search -------------------------------------------------------------------------------

std::shared_ptr<vesk_ListDataSet> searchable(const std::string& code, vesk_ListDataSet::Level level,
                                             const std::string& series,
                                             std::vector<std::string> keywords) {
    // Fills the fields a search is matched against, that is level, series and keywords, and the
    // code by which the hits are told apart.
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = code;
    r->level = level;
    r->zhongwen_mingzi = series;
    r->keywords = std::move(keywords);
    return r;
}

TEST(ClipSearch, LengthRulesLevelsSeriesKeywordsAndCaseFolding) {
    testkit::StaticsReset statics;
    using L = vesk_ListDataSet::Level;
    using LANG = vesk_Statics::LANG_MODE;
    // Its level would match the search for 초급, so it would turn up among the hits if error records
    // were not skipped.
    auto error = std::make_shared<vesk_ListDataSet>();
    error->common_fileName = "err";
    error->is_having_error = true;
    error->level = L::LEVEL1;
    const Records all{searchable("a", L::LEVEL1, "欢乐颂", {"朋友", "Hello World"}),
                      searchable("b", L::LEVEL2, "Friends", {"工作"}),
                      searchable("c", L::LEVEL3, "老友记", {"朋友们"}), error};
    struct Case {
        LANG mode;
        const char* input;
        const char* message;  // empty: found
        std::vector<std::string> codes;
        const char* keyword;
    };
    // Korean needs two characters and English three, counted after the outer spaces are cut: 초
    // between spaces is still one. Parts of words match: 朋友 also finds 朋友们, and ele finds record a
    // through Elementary, the English name of its level. Upper case is folded on both sides, so
    // FRIENDS finds the series Friends.
    const Case cases[] = {
        {LANG::KOR, "초", "키워드는 두 글자 이상 이여야 합니다.", {}, ""},
        {LANG::KOR, "  초  ", "키워드는 두 글자 이상 이여야 합니다.", {}, ""},
        {LANG::KOR, "초급", "", {"a", "b"}, "초급"},  // levels 1 and 2, never the error record
        {LANG::KOR, "朋友", "", {"a", "c"}, "朋友"},
        {LANG::KOR, "老友", "", {"c"}, "老友"},
        {LANG::KOR, "없음없음", "결과를 찾을 수 없습니다.", {}, "없음없음"},
        {LANG::KOR, "a  b", "결과를 찾을 수 없습니다.", {}, "a b"},  // spaces count, then collapse
        {LANG::ENG, "el", "Keyword should be at least three letters long.", {}, ""},
        {LANG::ENG, "ELE", "", {"a"}, "ele"},
        {LANG::ENG, "FRIENDS", "", {"b"}, "friends"},
        {LANG::ENG, "hello   world", "", {"a"}, "hello world"},
        {LANG::ENG, "zzz", "No results were found.", {}, "zzz"},
        {LANG::JP, "", "키워드를 입력하세요.", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        vesk_Statics::final_lANG_MODE = c.mode;
        const auto outcome = vesk_Search_obj_manager::search(c.input, c.mode, all);
        EXPECT_EQ(outcome.message, c.message);
        // An outcome has either a message or records: found must be true exactly where no message
        // is expected.
        EXPECT_EQ(outcome.found, std::string(c.message).empty());
        std::vector<std::string> codes;
        for (const auto& r : outcome.records)
            codes.push_back(r->common_fileName);
        EXPECT_EQ(codes, c.codes);
        // Inputs refused for their length have an empty keyword in the table, and the outcome's
        // keyword is then left unchecked.
        if (*c.keyword) {
            EXPECT_EQ(outcome.keyword, c.keyword);
        }
    }
}

TEST_F(MainScene, SearchFromTheBarOpensTheResultsAndASearchInTheListComesBackToMain) {
    use_seeded_server();
    open();
    ASSERT_TRUE(until_ready());
    // Both strings begin with a quote that stays open; the part added in the script names the
    // object and closes it.
    const std::string bar = "\"UI Root_Middle (downbar, dont_destory)/downbar/";
    const std::string panel = "\"uiroot_frontMost/Camera/root/Search_obj/root/";
    // The one-character keyword is refused with the panel still open, so the second one can be
    // typed into the same field and sent with the same button.
    EXPECT_EQ(drive("tap " + bar +
                    "onClick_search\"\nframes 1\n"
                    "type " +
                    panel +
                    "input_keyword\" 朋\n"
                    "tap " +
                    panel +
                    "onClick_search\"\n"
                    "expect text " +
                    panel +
                    "label_result\" 키워드는 두 글자 이상 이여야 합니다.\n"
                    "type " +
                    panel +
                    "input_keyword\" 朋友\n"
                    "tap " +
                    panel +
                    "onClick_search\"\nframes 2\n"
                    "expect scene 1_List_vesk\n"),
              "");
    EXPECT_EQ(vesk_Statics::title_of_listScene, "朋友");
    ASSERT_TRUE(vesk_Statics::to_loaded_listDataset_inListScene);
    EXPECT_GE(vesk_Statics::to_loaded_listDataset_inListScene->size(), 2u);
    EXPECT_NE(vesk_Statics::last_vertical_scrolVal_inMain, -1.0f) << "the catalogue's scroll saved";

    // The bar came along; a search in the list scene loads the list again, back target main.
    vesk_Statics::last_loaded_sceneName = "somewhere";
    EXPECT_EQ(drive("tap " + bar +
                    "onClick_search\"\nframes 1\n"
                    "type " +
                    panel +
                    "input_keyword\" 초급\n"
                    "tap " +
                    panel +
                    "onClick_search\"\nframes 2\n"
                    "expect scene 1_List_vesk\n"),
              "");
    // The search loads the scene it is already in; merely keeping the old results on screen would
    // leave the count at 1.
    EXPECT_EQ(list_loads_, 2);
    EXPECT_EQ(vesk_Statics::title_of_listScene, "초급");
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, kMain);

    // Favourites in the list scene save no scroll position of the catalogue.
    vesk_Statics::last_vertical_scrolVal_inMain = 0.75f;
    // Names a seed lesson, so the favourites are not empty and the list scene is loaded instead of
    // a popup.
    engine_->prefs().set_string("like_0", "hls01");
    engine_->prefs().set_int("last_like_index", 0);
    EXPECT_EQ(drive("tap " + bar + "onClick_like\"\nframes 2\n"), "");
    EXPECT_EQ(list_loads_, 3);
    // In the list scene there is no catalogue whose scroll could be read, so the value set above
    // has to survive.
    EXPECT_FLOAT_EQ(vesk_Statics::last_vertical_scrolVal_inMain, 0.75f);

    // Any other scene: the bar goes within two frames.
    engine_->load_scene("SELECTOR");
    testkit::frames(*engine_, 3);
    EXPECT_EQ(engine_->find("UI Root_Middle (downbar, dont_destory)"), nullptr);
}

// ---- bars and the language button ---------------------------------------------------------

TEST_F(MainScene, TitleOrBackButtonByPlatformAndLanguage) {
    serve_list(kListPath, [] { return four_categories(); });
    serve_list(kListPathEng, [] { return four_categories(); });
    own_.route(kMenuPath, [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", "drama#D#1#true");
    });
    use_own_server();
    struct Case {
        const char* platform;
        vesk_Statics::LANG_MODE mode;
        bool title;
    };
    // Title and back button exclude each other. Just the Korean iphone case has the button; in the
    // other two the title shows in the object that belongs to the language.
    const Case cases[] = {
        {"iphone", vesk_Statics::LANG_MODE::KOR, false},
        {"iphone", vesk_Statics::LANG_MODE::ENG, true},
        {"android", vesk_Statics::LANG_MODE::KOR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine_.reset();
        make_engine(c.platform);
        vesk_Statics::final_lANG_MODE = c.mode;
        open();
        // Two frames are enough here, as the bar is set up without waiting for the list.
        testkit::frames(*engine_, 2);
        auto* bar = engine_->find("upbar")->get<vesk_upbar_manager>();
        EXPECT_EQ(bar->goBack_btn->active_self(), !c.title);
        const bool english = c.mode == vesk_Statics::LANG_MODE::ENG;
        EXPECT_EQ(bar->title_obj_kr->active_self(), c.title && !english);
        EXPECT_EQ(bar->title_obj_eng->active_self(), c.title && english);
    }
}

// On iphone a tap on the button turns the popup's root from inactive to active. On Android the
// button itself is hidden, so there is nothing to tap, and this part does not wait for the rows.
TEST_F(MainScene, TheLanguageButtonOpensThePopupExceptOnAndroid) {
    serve_list(kListPath, [] { return four_categories(); });
    use_own_server();
    make_engine("iphone");
    open();
    ASSERT_TRUE(until_ready());
    EXPECT_EQ(drive("expect inactive \"UI Root/lang_select_popup/root\"\n"
                    "tap \"UI Root/upbar/select_lang_btn\"\n"
                    "expect active \"UI Root/lang_select_popup/root\"\n"
                    "expect text \"UI Root/lang_select_popup/root/labelMsg\" 언어 선택\n"),
              "");
    engine_.reset();
    make_engine("android");
    open();
    testkit::frames(*engine_, 2);
    EXPECT_EQ(drive("expect inactive \"UI Root/upbar/select_lang_btn\"\n"), "");
}

TEST(ClipBars, TheMailLinkCarriesTheSubjectEncoded) {
    // This test has no fixture, so it guards the settings and statics itself for as long as it
    // runs.
    testkit::SettingsGuard settings(testkit::own_settings());
    testkit::StaticsReset statics;
    EXPECT_EQ(vesk_downPart_manager::mail_link(), "") << "no address, no link";
    settings.current().set("makers_contact_mail", "help@example.org");
    // rfind with start position 0 gives 0 only where the text begins with this prefix; the subject
    // after it is left open.
    EXPECT_EQ(vesk_downPart_manager::mail_link().rfind("mailto:help@example.org?subject=", 0), 0u);
    // A raw space has no place in a link, so finding none shows that the subject did not go in
    // unencoded.
    EXPECT_EQ(vesk_downPart_manager::mail_link().find(' '), std::string::npos);
}

}  // namespace

namespace {

TEST(MainSceneMakersHelpers, TestMarksFollowTheFallbackListAndTestRecordsCanBeDropped) {
    testkit::StaticsReset statics;
    // The video id in the link is vid_ plus the code, which ties a record to an entry of the
    // fallback list by video as well as by code.
    auto make = [](const std::string& code, const std::string& etc) {
        auto r = std::make_shared<vesk_ListDataSet>();
        r->common_fileName = code;
        r->etc = etc;
        r->raw_subtitle = "인사♨드라마/甲_1/朋友♨https://www.youtube.com/watch?v=vid_" + code +
                          "♨2:朋友♨我/_/wo♨1:12";
        return r;
    };
    // Entries are parted by ☠, and a key from its address by ☣. The first key is the video id of
    // onserver; the second is the code newone followed by words that mark it as testing.
    vesk_Statics::backupVDO_infos = BackupVDO_infos::get_info_from_wwwTXT(
        "vid_onserver☣http://h/a.mp4☠newone is testing☣http://h/b.mp4");
    const Records all{make("onserver", "test"), make("newone", ""), make("other", "test")};
    // Changes the records in place through the shared pointers: onserver loses its mark, newone
    // gets one, and other, which has no entry, keeps its own.
    SubFuncs_vesk_main::remove_testMark_if_it_is_on_ourServer(all);
    EXPECT_EQ(all[0]->etc, "") << "its video is on the server";
    EXPECT_EQ(all[1]->etc, "test") << "marked as testing";
    EXPECT_EQ(all[2]->etc, "test");
    // Two of the three records carry test by now, so onserver alone is left.
    const auto kept = SubFuncs_vesk_main::remove_testContent(all);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, Records{all[0]});
}

}  // namespace

namespace {

// Adds nothing to the fixture; the separate name puts the tests of the Back key into a suite of
// their own.
class MainSceneBack : public MainScene {};

// Three presses take away one layer each: the search panel, then the popup, then the scene. The
// popup comes from opening the favourites while none is stored.
TEST_F(MainSceneBack, BackClosesTheSearchPanelAndThePopupBeforeItLeaves) {
    serve_list(kListPath, [] { return four_categories(); });
    use_own_server();
    open();
    ASSERT_TRUE(until_ready());
    EXPECT_EQ(drive("tap \"UI Root_Middle (downbar, dont_destory)/downbar/onClick_search\"\n"
                    "frames 1\nexpect active \"uiroot_frontMost/Camera/root/Search_obj/root\"\n"
                    "key Escape\nframes 1\nexpect scene 0_Main_vesk\n"),
              "");
    EXPECT_EQ(engine_->find("Search_obj"), nullptr);
    controller()->onClick_goto_like(false);
    ASSERT_TRUE(popup_shows());
    EXPECT_EQ(drive("key Escape\nframes 1\nexpect scene 0_Main_vesk\n"), "");
    EXPECT_FALSE(popup_shows());
    EXPECT_EQ(drive("key Escape\nframes 2\nexpect scene SELECTOR\n"), "");
}

// In English mode Back asks to quit, but an open popup takes it first: the notification prompt
// of the third counted run, then the language popup, close without a quit prompt over them.
TEST_F(MainSceneBack, InEnglishAnOpenPopupTakesBackBeforeTheQuitPrompt) {
    // Three clips, because an English row needs more than two and the scene should come up with a
    // row.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= 3; ++i)
        list.push_back(element("aaa" + std::to_string(i), "드라마", "A_" + std::to_string(i)));
    serve_list(kListPathEng, [&list] { return list.dump(); });
    own_.route(kMenuPath, [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", "aaa#Series A#3#true");
    });
    use_own_server();
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    make_engine("iphone");
    // Two runs are already counted, so this load belongs to the third and brings up the
    // notification prompt after its delay.
    engine_->prefs().set_int("app_started_count", 2);
    open();
    ASSERT_TRUE(until_ready());
    testkit::run_for(*engine_, 1.2);
    const char* quit = "UI Root/twoBtn_popup/root";
    EXPECT_EQ(drive("expect active \"UI Root/twoBtn_popup_forPush/root\"\nkey Escape\nframes 1\n"
                    "expect inactive \"UI Root/twoBtn_popup_forPush/root\"\n"
                    "expect scene 0_Main_vesk\n"),
              "");
    // The quit prompt may not be found at all or may be hidden; both count as not shown.
    EXPECT_FALSE(engine_->find(quit) != nullptr && engine_->find(quit)->active_in_hierarchy())
        << "no quit prompt over the closed one";
    EXPECT_EQ(drive("tap \"UI Root/upbar/select_lang_btn\"\nframes 1\n"
                    "expect active \"UI Root/lang_select_popup/root\"\nkey Escape\nframes 1\n"
                    "expect inactive \"UI Root/lang_select_popup/root\"\n"),
              "");
    EXPECT_FALSE(engine_->find(quit) != nullptr && engine_->find(quit)->active_in_hierarchy());
    // With both popups closed the same key now gets through to the quit prompt, which shows that
    // the earlier presses were held back by the popups and not lost.
    EXPECT_EQ(drive("key Escape\nframes 1\nexpect active \"UI Root/twoBtn_popup/root\"\n"
                    "expect text \"UI Root/twoBtn_popup/root/obj_to_show/labelMSG\" "
                    "Would you like to quit?\n"),
              "");
}

}  // namespace
