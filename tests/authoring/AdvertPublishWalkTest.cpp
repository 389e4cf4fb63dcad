// From the makers' PC to the phones, against the real makers' server: the editor's advert study
// publishes an advert from the PC folders through its upload popup; a phone then finds it in the
// catalogue, downloads and unpacks its package, passes the presence test and studies it in
// "2_Study"; a placement stored by the advert updater places the screen when the advert opens
// again. $VESK_KEEP_SCREENSHOTS keeps the pictures of the tools (OffscreenShot.h).
#include <gtest/gtest.h>

#include "adverts/SceneManager_list.h"
#include "adverts/SceneManager_study.h"
#include "adverts/scenes/ListScene.h"
#include "adverts/scenes/StudyScene.h"
#include "authoring/scenes/StudyTools.h"
#include "authoring/upload_manager.h"
#include "core/ContentFileControls.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "tests/authoring/AdvertPublishSupport.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/advert_study/StudyEntry.h"

namespace {

using uploadtest::frames_until;

constexpr const char* kKey = "adcoffee";

std::string study_text() {
    return uploadtest::study_text("1_adcoffee_3", "[커피] 아침 커피 광고",
                                  {fixture::section("0.5", "3.0"), fixture::section("3.0", "6.0")});
}

class AdvertPublishWalk : public uploadtest::UploaderTest {
  protected:
    AdvertPublishWalk() {
        base::Settings s = server_.settings();
        s.set("video_backend", "simulated");
        settings_.install(s);
        engine_ = std::make_unique<engine::Engine>(config());
        SceneManager_select::set_local_paths(engine_->folders().persistent_data());
        Pelto_Statics::set_pc_folders(engine_->folders().persistent_data());
        advertpublish::write_pc_advert(kKey, "1_adcoffee_3.wux", study_text());
        study_entry::register_scene(*engine_);
        advert_scenes::register_advert_scenes(*engine_);
        authoring_scenes::register_study_tool_scenes(*engine_);
        engine_->register_scene(scene_names::kAdvertList, [](engine::Engine&) {});
        engine_->register_scene(scene_names::kSelector, [](engine::Engine&) {});
        engine_->prefs().set_string(study_entry::kAdvertPref, kKey);
    }
    engine::GameObject* find(const char* name) { return engine_->find(name); }
    ::testing::AssertionResult drive(const std::string& lines) {
        return testkit::drive(*engine_, lines, "publish");
    }
    void shoot(const std::string& name) {
        testkit::OffscreenShot shot;
        shot.shoot(*engine_, dir_, name);
    }
    // The phone's way in: the catalogue, the package, then the study.
    void open_as_a_phone() {
        Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
        engine_->load_scene(study_entry::kSceneName);
        ASSERT_TRUE(frames_until(*engine_, [&] {
            engine::GameObject* go = find("go_study");
            return go != nullptr && go->active_in_hierarchy();
        })) << find("entry_status")->get<widgets::Label>()->text();
        ASSERT_TRUE(drive("tap go_study\nframes 3\nexpect scene 2_Study\n"));
    }

    // The makers' PC: the advert of the PC folders opened in the editor's study.
    void open_on_the_pc() {
        Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
        auto record = std::make_shared<ListDataSet>();
        record->common_fileName = kKey;
        record->wuxFile_name = "1_adcoffee_3.wux";
        record->content_title = "[커피]";
        record->content_subtitle = "아침 커피 광고";
        record->sentence_count = "3";
        Pelto_Statics::target_listDataSet = record;
        engine_->load_scene(scene_names::kAdvertStudy);
        testkit::frames(*engine_, 3);
    }

    uploadtest::OwnServer server_{dir_ / "server"};
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AdvertPublishWalk, PublishedOnThePcStudiedOnAPhoneAndPlacedByTheUpdater) {
    // Published with its thumbnail.
    open_on_the_pc();
    ASSERT_TRUE(
        drive("expect active btnUpload\nexpect inactive screen_adjust_system\n"
              "tap btnUpload\nframes 1\nexpect active upload_popup\n"
              "tap checkBox_upload_thumb\nframes 1\n"));
    shoot("advert_upload_popup");
    ASSERT_TRUE(drive("tap onClick_new_upload\nframes 2\n"));
    auto& manager = *find(authoring_scenes::kUploadManagerName)->get<upload_manager>();
    ASSERT_TRUE(
        frames_until(*engine_, [&] { return manager.state == upload_manager::STATE::NOTHING; }));
    ASSERT_TRUE(
        drive("expect text label_stage_msg (5/5)\n"
              "expect text label_state_msg 서버에 등록에 성공, 모두완료!\n"));
    shoot("advert_upload_done");
    ASSERT_TRUE(drive("tap onClick_unshow\nframes 1\nexpect inactive upload_popup\n"));

    // A phone: listed, downloaded, unpacked, present, studied.
    open_as_a_phone();
    EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(std::string(kKey)));
    auto* study = find("0_SceneManager")->get<SceneManager_study>();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->study_file_read());
    EXPECT_EQ(study->secionDBs.size(), 2u);
    EXPECT_EQ(Pelto_Statics::target_listDataSet->content_title, "[커피]");
    EXPECT_TRUE(drive("expect inactive btnUpload\n")) << "a phone's study shows no upload";

    // The makers place the screen in the editor's study and store it.
    Pelto_Statics::is_update_transform_by_admin = true;
    engine_->load_scene(scene_names::kAdvertStudy);
    testkit::frames(*engine_, 3);
    ASSERT_TRUE(drive("expect active screen_adjust_system\n"));
    engine::GameObject& screen = *find("Movie_Screen");
    screen.set_local_position({-20.0f, 300.5f, 0.0f});
    screen.set_local_scale({0.75f, 1.0f, 0.5f});
    shoot("advert_study_tools");
    ASSERT_TRUE(drive("tap onClick_update_transform_pelto\nframes 1\n"));
    ASSERT_TRUE(frames_until(*engine_, [&] {
        engine::GameObject* button = find("onClick_update_transform_pelto");
        return button != nullptr &&
               button->find_child("Label")->get<widgets::Label>()->text() == "업데이트 성공!";
    }));
    testkit::run_for(*engine_, 2.5);
    Pelto_Statics::is_update_transform_by_admin = false;
    Pelto_Statics::transform_screen.clear();

    // Opened again from a fresh catalogue, the screen sits where it was placed.
    open_as_a_phone();
    EXPECT_EQ(Pelto_Statics::target_listDataSet->transform, "-20/300.5/0.75/0.5");
    const engine::GameObject& placed = *find("Movie_Screen");
    EXPECT_FLOAT_EQ(placed.local_position().x, -20.0f);
    EXPECT_FLOAT_EQ(placed.local_position().y, 300.5f);
    EXPECT_FLOAT_EQ(placed.local_scale().x, 0.75f);
    EXPECT_FLOAT_EQ(placed.local_scale().z, 0.5f);
}

// The same publication seen through the advert list: a row of its own, whose download prompt's
// yes fetches the package and opens the study.
TEST_F(AdvertPublishWalk, ThePublishedAdvertIsARowOfTheListThatDownloadsAndOpens) {
    open_on_the_pc();
    ASSERT_TRUE(advertpublish::publish_from_study(*engine_));

    advert_scenes::register_list_scenes(*engine_);
    SceneManager_list* list = advertpublish::open_phones_list(*engine_);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->shown_records().size(), 1u);
    EXPECT_EQ(list->shown_records()[0]->common_fileName, kKey);
    EXPECT_EQ(list->shown_records()[0]->content_title, "[커피]");
    shoot("advert_list_with_published");
    ASSERT_TRUE(advertpublish::download_from_row(*engine_, *list, kKey));
    EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(std::string(kKey)));
    auto* study = find("0_SceneManager")->get<SceneManager_study>();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->study_file_read());
    EXPECT_EQ(study->content_key(), kKey);
}

}  // namespace
