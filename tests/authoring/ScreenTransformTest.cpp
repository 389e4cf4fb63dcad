// The screen-transform updaters: the series a clip update names, the transform texts, which
// script each form goes to and what it carries, and the updates against a server of the test's
// own: a stored placement reloads the scene with it, a failed one gives the button back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "authoring/Update_screenTransform_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "platform/engine/GameObject.h"
#include "platform/http/Client.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "server/Sites.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/HttpTestServer.h"

namespace {

using USM = Update_screenTransform_manager;
using LANG = vesk_Statics::LANG_MODE;

// Builds a list whose records carry nothing but a code, in the order given. Their transform stays
// empty, so any text found there later was put in by the code under test.
vesk_Statics::ListDataSets records_of(const std::vector<std::string>& codes) {
    std::vector<std::shared_ptr<vesk_ListDataSet>> records;
    for (const std::string& code : codes) {
        auto record = std::make_shared<vesk_ListDataSet>();
        record->common_fileName = code;
        records.push_back(record);
    }
    return records;
}

// The series is what shares the text before a closing "(n)", and the result keeps list order, not
// number order: for "drama(2)" the list holds (1), (10), (2), and that is how they come back.
// "dramas(1)" stays out because the whole text before the index must match, not just its start. A
// bare "abc" does belong to the series of "abc(3)".
TEST(ScreenTransformSeries, AClipUpdatesItsWholeSeriesInListOrder) {
    // The list mixes real series with near misses: an index that is not at the end ("abc(3) x",
    // "a(1)b"), codes that are only an index, and an empty code. A looser match on any of them
    // would add a code to some expected result below.
    const auto records =
        records_of({"drama(1)", "dramas(1)", "drama(10)", "interview", "abc", "drama(2)", "abc(1)",
                    "abc(3) x", "a(1)b", "abc(3)", "(1)", "(3)", ""});
    const struct {
        const char* code;
        std::vector<std::string> want;
    } cases[] = {
        {"drama(2)", {"drama(1)", "drama(10)", "drama(2)"}},
        {"interview", {"interview"}},
        {"abc(3)", {"abc", "abc(1)", "abc(3)"}},
        {"abc(3) x", {"abc(3) x"}},
        {"a(1)b", {"a(1)b"}},
        {" drama(2) ", {"drama(1)", "drama(10)", "drama(2)"}},  // the code is trimmed first
        // Nothing before the index: no series, or every "(n)" and every record without a code
        // would move.
        {"(3)", {"(3)"}},
        {"gone(4)", {"gone(4)"}},  // a series the list does not hold: the clip alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(USM::codes_to_update(records, c.code), c.want) << c.code;
    // The index is cut off only when it closes the code. "a(1)b" has text after the bracket and
    // "abc)" has no opening one, so both come back whole. "(3)" leaves an empty name, the case in
    // which codes_to_update falls back to the clip alone.
    EXPECT_EQ(USM::get_filename_withouth_numberIndex("drama(2)"), "drama");
    EXPECT_EQ(USM::get_filename_withouth_numberIndex("a(1)b"), "a(1)b");
    EXPECT_EQ(USM::get_filename_withouth_numberIndex("abc)"), "abc)");
    EXPECT_EQ(USM::get_filename_withouth_numberIndex("(3)"), "");
    // With no list at all the series is empty; nothing is dereferenced and the name itself is not
    // added.
    EXPECT_TRUE(USM::get_filenames_inSame_series(std::nullopt, "drama").empty());
}

// The floats keep seven significant digits and drop trailing zeros: 1/3 gives 0.3333333. The
// exponent form starts below 0.0001, so 0.0001 stays plain and 0.00001 becomes 1E-05. 12345678 has
// eight digits before the point, one too many, and is rounded to 1.234568E+07.
TEST(ScreenTransformTexts, FloatsInGeneralFormAndTheClipSizeInWholeNumbers) {
    EXPECT_EQ(USM::clip_transform_text(0.0f, -12.5f, 720, 405), "0/-12.5/720/405");
    EXPECT_EQ(USM::clip_transform_text(1.0f / 3.0f, 100.0f, 1280, 720), "0.3333333/100/1280/720");
    // Negative zero is written as plain "0", without its sign.
    EXPECT_EQ(USM::advert_transform_text(-0.0f, 330.25f, 1.2f, 1.0f), "0/330.25/1.2/1");
    EXPECT_EQ(USM::advert_transform_text(12345678.0f, 0.00001f, 0.0001f, 2.5e-7f),
              "1.234568E+07/1E-05/0.0001/2.5E-07");
}

TEST(ScreenTransformScripts, TheClipScriptByLanguageThenTestServerAndTheAdvertsByItsList) {
    testkit::SettingsGuard guard(testkit::own_settings());
    // The expected addresses start with this host, so it has to be set before a script is asked
    // for.
    guard.current().set("main_host", "http://main.test");
    testkit::StaticsReset statics;
    const struct {
        LANG mode;
        bool test_server;
        std::string want;
    } cases[] = {
        {LANG::KOR, true, "http://main.test/wuxlor/vesk_chinese_test/update_screen_transform.php"},
        {LANG::KOR, false, "..."},
        {LANG::ENG, true, "http://main.test/wuxlor/vesk_chinese_eng/update_screen_transform.php"},
        {LANG::ENG, false, "http://main.test/wuxlor/vesk_chinese_eng/update_screen_transform.php"},
    };
    // Both statics are written on every pass, so no row depends on the one before it. The two
    // English rows expect the same address: there the test server flag makes no difference.
    for (const auto& c : cases) {
        vesk_Statics::final_lANG_MODE = c.mode;
        vesk_Statics::is_using_testServer = c.test_server;
        EXPECT_EQ(USM::clip_script(), c.want) << static_cast<int>(c.mode) << c.test_server;
    }
    // The advert script follows the flag of Pelto_Statics alone. The loop has left the clip side
    // in English with its own test flag off, and neither shows in the two addresses expected here.
    Pelto_Statics::is_using_testServer = false;
    EXPECT_EQ(USM::advert_script(),
              "http://main.test/wuxlor/peltamor_vidad/update_screen_transform.php");
    Pelto_Statics::is_using_testServer = true;
    EXPECT_EQ(USM::advert_script(),
              "http://main.test/wuxlor/peltamor_vidad/ztest/update_screen_transform.php")
        << "the test list's rows are the ones the test mode shows";
}

// The updater with a clip screen and an advert screen, a button of each, and a server of the
// test's own that stores or refuses.
class ScreenTransformUpdate : public uploadtest::UploaderTest {
  protected:
    // The order matters: the route is set before the server starts, the port is read after it has
    // started, and the host built from that port is in the settings before a test clicks a button.
    ScreenTransformUpdate() {
        server_.route("/wuxlor/", [this](const testkit::HttpTestRequest& request) {
            // The server handles requests while the test runs the engine's frames, so the list of
            // posts is shared under the mutex, here and in posts().
            std::lock_guard lock(mutex_);
            // Script path and form body are joined into one string, so a single comparison covers
            // where a request went and what it carried.
            posts_.push_back(request.path + "?" + request.body);
            // The text says success even when a test sets an error status, so the failure tests
            // show that the updater goes by the status and not by the body.
            return testkit::HttpTestReply::of(reply_status, "text/plain", "db add success");
        });
        EXPECT_TRUE(server_.start());
        base::Settings s = testkit::own_settings();
        s.set("main_host", "http://127.0.0.1:" + std::to_string(server_.port()));
        settings_.install(s);
        // The scenes are empty but for a counter, which is how the tests see that the updater
        // reopened one.
        engine_.register_scene("2_Study_vesk", [this](engine::Engine&) { ++clip_loads; });
        engine_.register_scene("2_Study", [this](engine::Engine&) { ++advert_loads; });
        engine_.load_scene("2_Study");
        testkit::frames(engine_, 1);
        // The load just above has been counted too. Back at zero, the counter shows only reloads
        // that the updater brings about.
        advert_loads = 0;
        build();
    }
    // Makes the objects the updater reads and changes. The clip screen is handed to it through a
    // field, while Movie_Screen is not, so the updater has to find that one in the engine itself.
    void build() {
        engine::GameObject& holder = engine_.create_object("screen_adjust_system");
        updater = &holder.add<USM>();
        auto& screen = engine_.create_object("screenObj").add<widgets::Texture>();
        screen.set_size(800, 450);
        screen.object().set_local_position({12.5f, -40.0f, 0.0f});
        updater->clip_screen = screen;
        engine::GameObject& movie = engine_.create_object("Movie_Screen");
        movie.set_local_position({-3.0f, 330.5f, 0.0f});
        // The three scales differ so that the axes can be told apart: the advert text expects 1.25
        // and 0.75, which are x and z. The 1.0 of y must not appear in it.
        movie.set_local_scale({1.25f, 1.0f, 0.75f});
        for (const char* name : {"btn_update_screenTransform", "onClick_update_transform_pelto"}) {
            engine::GameObject& button = engine_.create_object(name);
            button.add<widgets::BoxCollider>();
            // The text and the white background are the state before a click. The updater changes
            // both while a request runs, and a failure must bring the white back.
            engine_.create_object("Label", &button).add<widgets::Label>().set_text("저장");
            engine_.create_object("Background", &button)
                .add<widgets::Sprite>()
                .set_color(widgets::Color::white());
        }
        clip_button = engine_.find("btn_update_screenTransform");
        advert_button = engine_.find("onClick_update_transform_pelto");
    }
    std::vector<std::string> posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    static std::string label_of(engine::GameObject& button) {
        return button.find_child("Label")->get<widgets::Label>()->text();
    }
    // The collider tells whether the button can be tapped. It goes off with the click and comes on
    // again after a failure, so the failure tests wait on it.
    static bool collider_on(engine::GameObject& button) {
        return button.get<widgets::BoxCollider>()->enabled();
    }

    testkit::HttpTestServer server_;
    std::mutex mutex_;
    std::vector<std::string> posts_;
    // To be set before the click, as the handler reads it when the request arrives.
    int reply_status = 200;
    engine::Engine engine_{config()};
    USM* updater = nullptr;
    engine::GameObject* clip_button = nullptr;
    engine::GameObject* advert_button = nullptr;
    int clip_loads = 0;
    int advert_loads = 0;
};

TEST_F(ScreenTransformUpdate, AClipSeriesTakesThePlacementAndTheStudyReopensWithIt) {
    vesk_Statics::is_using_testServer = true;
    vesk_Statics::total_listDataSet = records_of({"drama(1)", "other", "drama(2)"});
    // This is the same record as the third in the list, not a copy, so a placement written through
    // the list is also the one the study scene sees.
    vesk_Statics::toStudy_listDataSet = (*vesk_Statics::total_listDataSet)[2];
    updater->onClick_update_transform(*clip_button);
    // No frame has run since the click: the button must be off at once, or a second tap could send
    // the update again.
    EXPECT_FALSE(collider_on(*clip_button));
    EXPECT_EQ(label_of(*clip_button), USM::kClipUpdating);
    EXPECT_EQ(clip_button->find_child("Label")->get<widgets::Label>()->color(),
              USM::kUpdatingColor);
    EXPECT_EQ(clip_button->find_child("Background")->get<widgets::Sprite>()->color(), USM::kGrey);
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return clip_loads == 1; }));
    const auto sent = posts();
    ASSERT_EQ(sent.size(), 1u);
    // The body is form-encoded: %5B%5D is "[]", %28 and %29 are the brackets of the code, %2F is
    // the slash. The field is repeated for the two clips of the series in list order, and "other"
    // is not among them. The placement is position 12.5/-40 followed by size 800/450.
    EXPECT_EQ(sent[0],
              "/wuxlor/vesk_chinese_test/update_screen_transform.php?filenames%5B%5D=drama%281%29&"
              "filenames%5B%5D=drama%282%29&transform=12.5%2F-40%2F800%2F450&pw=" +
                  std::string(testkit::kUrlPw) + "&admin_token=" + testkit::kAdminToken);
    EXPECT_EQ((*vesk_Statics::total_listDataSet)[0]->transform, "12.5/-40/800/450");
    // The record between the two clips of the series keeps its empty placement.
    EXPECT_EQ((*vesk_Statics::total_listDataSet)[1]->transform, "");
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet->transform, "12.5/-40/800/450");
}

TEST_F(ScreenTransformUpdate, AFailedClipUpdateGivesTheButtonBackAndSaysSo) {
    vesk_Statics::is_using_testServer = true;
    reply_status = 403;
    vesk_Statics::total_listDataSet = records_of({"interview"});
    vesk_Statics::toStudy_listDataSet = (*vesk_Statics::total_listDataSet)[0];
    updater->onClick_update_transform(*clip_button);
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return collider_on(*clip_button); }));
    EXPECT_EQ(label_of(*clip_button), USM::kFailed);
    EXPECT_EQ(clip_button->find_child("Background")->get<widgets::Sprite>()->color(),
              widgets::Color::white());
    // A few more frames, so that a reload started late would still be counted.
    testkit::frames(engine_, 5);
    EXPECT_EQ(clip_loads, 0) << "the scene stays";
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet->transform, "");

    // The normal server's script is a placeholder: the request fails at once, the same way.
    vesk_Statics::is_using_testServer = false;
    updater->onClick_update_transform(*clip_button);
    testkit::frames(engine_, 1);
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return collider_on(*clip_button); }));
    EXPECT_EQ(label_of(*clip_button), USM::kFailed);
    // Still the one post of the first click: the second request failed without reaching the
    // server.
    EXPECT_EQ(posts().size(), 1u);
}

TEST_F(ScreenTransformUpdate, AnAdvertPlacementGoesToTheTestSitesScriptInTestMode) {
    Pelto_Statics::is_using_testServer = true;
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = "adcoffee";
    Pelto_Statics::target_listDataSet = record;
    updater->onClick_update_transform_pelto(*advert_button);
    EXPECT_FALSE(collider_on(*advert_button));
    EXPECT_EQ(label_of(*advert_button), USM::kAdvertUpdating);
    // On success the advert scene is loaded again, which takes the counter from zero to one.
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return advert_loads == 1; }));
    const auto sent = posts();
    ASSERT_EQ(sent.size(), 1u);
    // An advert has no series, so a single "filename" is sent instead of the repeated
    // "filenames[]" of the clips.
    EXPECT_EQ(sent[0],
              "/wuxlor/peltamor_vidad/ztest/update_screen_transform.php?filename=adcoffee&"
              "transform=-3%2F330.5%2F1.25%2F0.75&pw=" +
                  std::string(testkit::kUrlPw) + "&admin_token=" + testkit::kAdminToken);
    // The placement is kept in two places, the static and the record, and both must hold the text
    // that was sent.
    EXPECT_EQ(Pelto_Statics::transform_screen, "-3/330.5/1.25/0.75");
    EXPECT_EQ(record->transform, "-3/330.5/1.25/0.75");
}

TEST_F(ScreenTransformUpdate, AFailedAdvertUpdateTurnsTheButtonOnAgain) {
    reply_status = 500;
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = "adcoffee";
    Pelto_Statics::target_listDataSet = record;
    updater->onClick_update_transform_pelto(*advert_button);
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return collider_on(*advert_button); }));
    EXPECT_EQ(label_of(*advert_button), USM::kFailed);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The path has no "ztest" because this test leaves the test flag off.
    EXPECT_EQ(posts()[0].rfind("/wuxlor/peltamor_vidad/update_screen_transform.php?", 0), 0u);
    // After a success the scene reloads with a delay. Running half a second past that delay shows
    // that a failure has not scheduled a reload.
    testkit::run_for(engine_, USM::kReloadAfterSeconds + 0.5);
    EXPECT_EQ(advert_loads, 0);
    EXPECT_EQ(Pelto_Statics::transform_screen, "");
}

}  // namespace

namespace {

// Against the real makers' server: a clip series stored through the updater comes back with the
// clip content list the phones read.
class ClipTransformRealServer : public uploadtest::UploaderTest {
  protected:
    // The rows are stored before the server opens the same folder, and its settings are installed
    // before the engine is made. "dramas(1)" is there to show that a similar name is left alone on
    // the server too.
    ClipTransformRealServer() {
        server::SiteSet sites(dir_ / "server");
        for (const char* code : {"drama(1)", "drama(2)", "dramas(1)"})
            sites.by_folder("main/vesk_chinese_test")
                .contents()
                ->insert({{"filename", code},
                          {"level", "2"},
                          {"sentence_count", "3"},
                          {"raw_subtitles", uploadtest::kSubtitle + "♨1:23"},
                          {"upload_date", "20240101"},
                          {"update_date", "20240101"},
                          {"transform", ""},
                          {"etc", ""},
                          {"show_today", ""}});
        server_ = std::make_unique<uploadtest::OwnServer>(dir_ / "server");
        settings_.install(server_->settings());
        engine_ = std::make_unique<engine::Engine>(config());
        engine_->register_scene("2_Study_vesk", [this](engine::Engine&) { ++reloads; });
    }
    // Server and engine are held by pointer so that they can be made in the constructor's body,
    // once the rows exist. Members are destroyed in reverse order, so the engine goes while the
    // server is still there.
    std::unique_ptr<uploadtest::OwnServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    int reloads = 0;
};

TEST_F(ClipTransformRealServer, TheSeriesPlacementComesBackWithTheContentList) {
    // The rows were put into the test site's folder, so the update has to go there as well.
    vesk_Statics::is_using_testServer = true;
    vesk_Statics::total_listDataSet = records_of({"drama(1)", "dramas(1)", "drama(2)"});
    vesk_Statics::toStudy_listDataSet = (*vesk_Statics::total_listDataSet)[2];
    auto& updater = engine_->create_object("screen_adjust_system").add<USM>();
    auto& screen = engine_->create_object("screenObj").add<widgets::Texture>();
    screen.set_size(640, 360);
    screen.object().set_local_position({-8.25f, 412.0f, 0.0f});
    updater.clip_screen = screen;
    engine::GameObject& button = engine_->create_object("btn_update_screenTransform");
    button.add<widgets::BoxCollider>();
    // Unlike the buttons of the other fixture, this one has no Background child, so the updater
    // must manage without it.
    engine_->create_object("Label", &button).add<widgets::Label>();
    updater.onClick_update_transform(button);
    // A reload follows only a stored placement, so the list asked for next already holds it.
    ASSERT_TRUE(uploadtest::frames_until(*engine_, [&] { return reloads == 1; }));

    // The list script lies beside the update script: the address is cut after its last slash,
    // which the + 1 keeps, and the other script name is appended. The list is thus read from the
    // folder that took the update.
    http::Pending list = http::client(*engine_).post_form(
        vesk_Statics::url_update_screen_transform_bluehost().substr(
            0, vesk_Statics::url_update_screen_transform_bluehost().rfind('/') + 1) +
            "get_vesk_content_list.php",
        {{"pw", testkit::kUrlPw}});
    ASSERT_TRUE(uploadtest::frames_until(*engine_, [&] { return list.is_done(); }));
    // A request that is done may still have failed, so the status is checked before the body is
    // parsed.
    ASSERT_TRUE(list.is_success()) << list.status();
    std::map<std::string, std::string> stored;
    // The app's own parser reads the reply, and keying by code makes the order of the list
    // irrelevant. A series clip lost from the reply would read as an empty text and fail the
    // checks below.
    for (const auto& record : vesk_DownloadDB_process::jsonTxt_to_listDataSet(list.body()))
        stored[record->common_fileName] = record->transform;
    EXPECT_EQ(stored["drama(1)"], "-8.25/412/640/360");
    EXPECT_EQ(stored["drama(2)"], "-8.25/412/640/360");
    EXPECT_EQ(stored["dramas(1)"], "");
}

}  // namespace
