// The makers' road end to end against the real makers' server over a copy of the seed, every
// tool scene driven headless as a maker uses it (the hubs, taps and typing through the driver):
// a clip's study file validated and uploaded, the clip made today's clip, marked as test
// content, its video's backup copy put in the fallback-video list, and an advert of the PC
// folders published from the editor's advert study. After each step a phone reads the result
// with its own readers, started afresh as a phone is: the clip main scene's catalogue and
// today's card, the test-content mode that alone still shows a test clip, the fallback list as
// the clip study reads it (it opens the uploaded study file and, the stream failing, plays the
// listed copy), and the advert list whose row downloads and opens the package.
#include <gtest/gtest.h>

#include <string>

#include "adverts/SceneManager_study.h"
#include "adverts/scenes/ListScene.h"
#include "adverts/scenes/StudyScene.h"
#include "authoring/scenes/StudyTools.h"
#include "clips/BackupVDO_infos.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/SceneManager_vesk_study.h"
#include "clips/scenes/ClipMainScene.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "core/ContentFileControls.h"
#include "core/SceneManager_select.h"
#include "platform/base/DateTime.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/SimulatedSources.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"
#include "tests/authoring/AdvertPublishSupport.h"
#include "tests/authoring/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using LANG = vesk_Statics::LANG_MODE;
using tooltest::kKoreanTestSite;

constexpr const char* kCode = "roadclip";
constexpr const char* kStudyName = "2_roadclip_6";
constexpr const char* kVideoId = "road0clip01";
constexpr const char* kToday = "20310301";
constexpr const char* kAdvert = "adroad";

const std::string kRoadSubtitle = std::string("잘 지내?♨드라마/你好李焕英_3/你好, 好吗♨") +
                                  "https://www.youtube.com/watch?v=" + kVideoId +
                                  "♨1:好♨你_吗/好/nǐ hǎo ma";

class MakersRoad : public tooltest::ToolTest {
  protected:
    MakersRoad() {
        base::Settings s = server_.settings();
        s.set("video_backend", "simulated");
        settings_.install(s);
        engine_.register_scene("0_Main_vesk", clip_scenes::build_clip_main);
        engine_.register_scene(scene_names::kSelector, [](engine::Engine&) {});
        advert_scenes::register_advert_scenes(engine_);
        advert_scenes::register_list_scenes(engine_);
        authoring_scenes::register_study_tool_scenes(engine_);
        // What the makers have on their PC: a clip's study file and thumbnail, an advert's
        // video, study file and thumbnail.
        write_study(LANG::KOR, std::string(kStudyName) + ".wux",
                    uploadtest::study_text(kStudyName, kRoadSubtitle));
        write_thumb(LANG::KOR, kCode);
        start_the_app();
        advertpublish::write_pc_advert(kAdvert, "1_adroad_3.wux",
                                       uploadtest::study_text("1_adroad_3", "[길] 길 위의 광고",
                                                              {fixture::section("0.5", "3.0"),
                                                               fixture::section("3.0", "6.0")}));
    }

    ~MakersRoad() override { video::SimulatedSources::instance().clear(); }

    // A fresh start of the program: its state holders at their initial values, its folders
    // set as the selector sets them.
    void start_the_app() {
        testkit::StaticsReset::reset();
        SceneManager_select::set_local_paths(engine_.folders().persistent_data());
    }
    // A phone started at `hour` of the fixed day opens the clip main scene, which downloads
    // the catalogue (the cached one is older than its freshness limit by then).
    SceneManager_vesk_main& phone_opens_the_catalogue(int hour, bool test_content_mode = false) {
        base::DateTime::set_fixed_now_for_tests(base::DateTime::from_fields(2031, 3, 1, hour));
        start_the_app();
        vesk_Statics::is_test_content_version = test_content_mode;
        engine_.load_scene("0_Main_vesk");
        auto& main = component<SceneManager_vesk_main>("0_SceneManager");
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return main.is_finish_download; }));
        testkit::frames(engine_, 3);
        return main;
    }
    static const vesk_ListDataSet* in_catalogue(const std::string& code) {
        if (!vesk_Statics::total_listDataSet) return nullptr;
        return tooltest::ToolTest::find(*vesk_Statics::total_listDataSet, code);
    }
    // The makers' app started again on a hub.
    void maker_opens(const std::string& hub) {
        start_the_app();
        open(hub);
    }
    ::testing::AssertionResult tap(const std::string& button, const std::string& overlay) {
        return tap_and_wait(button, overlay);
    }

    tooltest::FixedToday today_{2031, 3, 1};
};

TEST_F(MakersRoad, UploadScheduleMarkFallbackAndAdvertAreWhatThePhonesRead) {
    // 1. The Korean uploader validates the study file, then uploads it to the test server as
    // published content (the box that uploads it as test content is ticked at first).
    maker_opens("Suppoter_main");
    ASSERT_TRUE(drive(std::string("tap onClick_upload_kr\nframes 2\nexpect scene uploader_kr\n") +
                      "type input_index " + kStudyName + "\ntap onClick_search\n" +
                      "expect active btn_upload_new\nexpect text label_thumb_state \"\"\n"));
    EXPECT_EQ(text("label_result").rfind("▶ 컨텐츠 제목: 잘 지내?", 0), 0u) << text("label_result");
    ASSERT_TRUE(component<widgets::Toggle>("toggle_is_testFile").value());
    ASSERT_TRUE(drive("tap toggle_is_testFile\n"));
    ASSERT_TRUE(tap("btn_upload_new", "loadingObj"));
    ASSERT_EQ(text("label_uploadint_state"), "테스트 서버에 업로드가 모두 성공하였습니다.!");
    {
        phone_opens_the_catalogue(13);
        const vesk_ListDataSet* clip = in_catalogue(kCode);
        ASSERT_NE(clip, nullptr) << "the phones list the uploaded clip among "
                                 << (vesk_Statics::total_listDataSet
                                         ? vesk_Statics::total_listDataSet->size()
                                         : 0);
        EXPECT_EQ(clip->subtitle, "잘 지내?");
        EXPECT_EQ(clip->youtbe_url, std::string("https://www.youtube.com/watch?v=") + kVideoId);
        EXPECT_EQ(clip->level, vesk_ListDataSet::Level::LEVEL2);
        EXPECT_EQ(clip->etc, "");
    }

    // 2. The scheduler makes it today's clip.
    maker_opens("Suppoter_main");
    ASSERT_TRUE(
        drive("tap onClick_goto_mainSupport\nframes 2\ntap onClick_showToday\nframes 2\n"
              "expect scene ShowToday_managing\n"));
    ASSERT_TRUE(tap("IEnum_onClick_load", "loading_obj"));
    ASSERT_TRUE(
        drive(std::string("type input_fileName ") + kCode + "\ntype input_date " + kToday + "\n"));
    ASSERT_TRUE(tap("IEnum_onClick_change_showTodays", "loading_obj"));
    {
        SceneManager_vesk_main& main = phone_opens_the_catalogue(14);
        ASSERT_NE(main.today_listDataset, nullptr);
        EXPECT_EQ(main.today_listDataset->common_fileName, kCode) << "today's card is the clip";
        EXPECT_EQ(main.showingToday_manager->label_meaning->text(), "\"잘 지내?\"");
        EXPECT_EQ(in_catalogue(kCode)->show_today, kToday);
    }

    // 3. The marker makes it test content: the phones leave it out, their test-content mode
    // alone shows it.
    maker_opens("main_support");
    ASSERT_TRUE(drive(std::string("tap onClick_makeToTest\nframes 2\nexpect scene make_to_test\n") +
                      "type input " + kCode + "\n"));
    ASSERT_TRUE(tap("onClick_toTest", "loadingObj"));
    EXPECT_EQ(text("label_result"), "반영된 갯수: 1");
    {
        SceneManager_vesk_main& main = phone_opens_the_catalogue(15);
        EXPECT_EQ(in_catalogue(kCode), nullptr) << "a test clip is not on the phones";
        ASSERT_NE(main.today_listDataset, nullptr);
        EXPECT_NE(main.today_listDataset->common_fileName, kCode);
        phone_opens_the_catalogue(16, true);
        ASSERT_NE(in_catalogue(kCode), nullptr) << "the test-content mode shows test clips";
        EXPECT_EQ(in_catalogue(kCode)->etc, "test");
    }

    // 4. With a backup copy of the clip's video on the backup host, the builder lists it.
    const fs::path copies = seed_.root / "backup" / "public" / "backup_movie";
    fs::copy_file(fs::directory_iterator(copies)->path(),
                  copies / (std::string(kVideoId) + ".mp4"));
    maker_opens("main_support");
    ASSERT_TRUE(drive("tap onClick_restoreSystem\nframes 2\nexpect scene restore_system\n"));
    ASSERT_TRUE(tap("IEnum_onClick_load_contentsList", "loadingObj"));
    ASSERT_TRUE(tap("IEnum_onClick_make_backup_list", "loadingObj"));
    {
        start_the_app();
        http::Pending list =
            http::client(engine_).get(vesk_Statics::url_get_vdo_list_on_ourServer());
        ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return list.is_done(); }));
        ASSERT_TRUE(BackupVDO_infos::read_list_into(list.body(), vesk_Statics::backupVDO_infos))
            << list.body();
        const std::string address =
            BackupVDO_infos::get_url_bySymbol(vesk_Statics::backupVDO_infos, kVideoId);
        EXPECT_EQ(address, server_.base_address() + "/backup/backup_movie/" + kVideoId + ".mp4");
        http::Pending copy = http::client(engine_).head(address);
        ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return copy.is_done(); }));
        EXPECT_TRUE(copy.is_success()) << address << " is served";

        // A phone in test-content mode studies today's clip; its stream fails, and the study
        // plays the copy the list names.
        settings_.current().set("stream_resolver", "direct");
        video::SimulatedSource failing;
        failing.fails = true;
        video::SimulatedSources::instance().set(
            std::string("https://www.youtube.com/watch?v=") + kVideoId, failing);
        phone_opens_the_catalogue(17, true);
        ASSERT_TRUE(drive(
            "wait-until inactive \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/"
            "One_Horizon_scroll_Prefab\" 30\nwait 2.5\n"
            "tap \"UI Root_rows/content/Vertical_scrollView/showingToday/onClick_showToday\"\n"));
        ASSERT_TRUE(uploadtest::frames_until(engine_, [&] {
            return engine_.active_scene_name() == "2_Study_vesk";
        })) << "the uploaded study file is fetched and opened";
        auto& study = component<SceneManager_vesk_study>("0_SceneManager");
        ASSERT_TRUE(uploadtest::frames_until(engine_, [&] {
            return study.backup_medaiPlayer && study.backup_medaiPlayer->position_ms() > 0;
        })) << "the study falls back to the copy";
        EXPECT_EQ(study.backup_medaiPlayer->file_name, address);
        video::SimulatedSources::instance().clear();
        settings_.current().set("stream_resolver", "backup_movie");
    }

    // 5. The editor in the PC upload mode: the advert of the PC folders from its list into
    // the study, published there.
    start_the_app();
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
    engine_.load_scene(scene_names::kAdvertList);
    ASSERT_TRUE(drive("frames 3\ntap onClick_level1\nframes 3\n"))
        << "the first list asks the level";
    const auto pc_list = [&] {
        return engine_.find(SceneManager_list::kObjectName)->get<SceneManager_list>();
    };
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return pc_list()->is_list_ready(); }));
    ASSERT_EQ(pc_list()->shown_records().size(), 1u) << "the PC folders hold one advert";
    ASSERT_TRUE(drive(std::string("tap \"UI Root/list_scrollView/list_content/list_items/") +
                      kAdvert + "/root/IEnum_onClick_goto_content\"\n" +
                      "wait-until scene 2_Study 10\nframes 3\n"));
    ASSERT_TRUE(advertpublish::publish_from_study(engine_));
    {
        start_the_app();
        SceneManager_list* list = advertpublish::open_phones_list(engine_);
        ASSERT_NE(list, nullptr);
        const auto& shown = list->shown_records();
        const auto row = std::find_if(shown.begin(), shown.end(),
                                      [](const auto& r) { return r->common_fileName == kAdvert; });
        ASSERT_NE(row, shown.end()) << "the phones list the advert on level 1";
        EXPECT_EQ((*row)->content_title, "[길]");
        ASSERT_TRUE(advertpublish::download_from_row(engine_, *list, kAdvert));
        EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(std::string(kAdvert)));
        auto& study = component<SceneManager_study>("0_SceneManager");
        EXPECT_TRUE(study.study_file_read());
        EXPECT_EQ(study.content_key(), kAdvert);
        EXPECT_EQ(study.secionDBs.size(), 2u);
    }
}

}  // namespace
