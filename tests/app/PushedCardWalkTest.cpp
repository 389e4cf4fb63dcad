// A notification opened at start (as `app --push` holds it) as the app registers its scenes,
// over the real makers' server with the seed lessons: a clip card over "0_Main_vesk" whose go
// button opens the clip study repeating the notified section (one past the last starts at the
// last), and an advert card over "1_List" whose package is not on the phone yet: the question,
// the download, then "2_Study" at the notified section; Back over the list closes the card alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "adverts/MovieControl_tavi.h"
#include "adverts/SceneManager_study.h"
#include "adverts/Sentence_obj_manager.h"
#include "app/SceneRegistry.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/SceneManager_vesk_study.h"
#include "clips/vesk_ContentManager.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/push/PushClient.h"
#include "platform/widgets/DrawList.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kCard = "im_PushNoti_obj/ui_camera/sentence_obj";
constexpr int kFrameLimit = 60 * 60;
// An advert notification for the fourth section of a package the phone does not have.
constexpr const char* kShortAdvert =
    R"({"1":"wenzhang","2":"s","3":"p","4":"m","5":"ad_phone","6":"2","7":"4"})";

class PushedCardWalk : public ::testing::Test {
  protected:
    PushedCardWalk() : settings_(server_.settings()) {
        settings_.current().set("video_backend", "simulated");
        // The seed clip's last section starts past a minute.
        settings_.current().set("video_simulated_length", 120);
        settings_.current().set("platform", "android");
        settings_.current().set("system_language", "ko");
    }
    ~PushedCardWalk() override { engine_.reset(); }

    // A fresh phone that starts with the notification opened.
    void start_with(const std::string& payload, const std::string& folder) {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path() / folder));
        engine_->local<push::PushClient>().hold_opened(payload);
        app::register_app_scenes(*engine_);
        engine_->load_scene(app::first_scene_name());
    }
    ::testing::AssertionResult drive(const std::string& lines) {
        return testkit::drive(*engine_, lines, "push walk");
    }
    // A fresh phone started with an advert notification, up to its card over the loaded list.
    ::testing::AssertionResult advert_card_over_list(const std::string& payload,
                                                     const std::string& folder) {
        start_with(payload, folder);
        return drive(
            "wait-until scene 1_List 30\n"
            "wait-until active " +
            std::string(kCard) +
            " 10\n"
            "wait-until inactive list_loading_obj 60\n"
            "wait 1\n");
    }
    engine::GameObject* card() const { return engine::resolve_object_path(*engine_, kCard); }
    template <class T>
    T* controller() const {
        engine::GameObject* object = engine_->find("0_SceneManager");
        return object ? object->get<T>() : nullptr;
    }

    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    testkit::SeededServer server_;
    testkit::SettingsGuard settings_;
    std::unique_ptr<engine::Engine> engine_;
};

std::string clip_payload(int section) {
    return R"({"1":"wenzhang_vesk","2":"我是新来的邻居","3":"wǒ shì xīn lái de lín jū",)"
           R"("4":"새로 이사 온 이웃이에요","5":"hls01","6":"1","7":")" +
           std::to_string(section) + R"(","8":"邻居"})";
}

TEST_F(PushedCardWalk, AClipCardOpensTheStudyRepeatingTheNotifiedSection) {
    const struct {
        int pushed;
        int repeated;  // index: the sixth section is the clip's last
    } cases[] = {{3, 2}, {40, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pushed);
        start_with(clip_payload(c.pushed), "clip" + std::to_string(c.pushed));
        ASSERT_TRUE(
            drive("wait-until scene 0_Main_vesk 30\n"
                  "wait-until active " +
                  std::string(kCard) + " 10\n"));
        ASSERT_TRUE(testkit::frames_until(
            *engine_,
            [&] {
                auto* main = controller<SceneManager_vesk_main>();
                return main && main->is_finish_download;
            },
            kFrameLimit))
            << "the clip main scene never finished its list";
        ASSERT_TRUE(drive("wait 1\ntap " + std::string(kCard) +
                          "/buttons/onClick_go\n"
                          "frames 2\n"
                          "expect text " +
                          kCard +
                          "/buttons/onClick_go/Label_go 영상을 불러오고 있습니다.\n"
                          "expect inactive " +
                          kCard +
                          "/buttons/Button_x\n"
                          "wait-until scene 2_Study_vesk 30\n"));
        ASSERT_TRUE(testkit::frames_until(
            *engine_, [&] { return card() == nullptr; }, kFrameLimit))
            << "the study never took the card over";
        testkit::frames(*engine_, 3);
        auto* study = controller<SceneManager_vesk_study>();
        ASSERT_NE(study, nullptr);
        ASSERT_TRUE(study->contentManager);
        EXPECT_EQ(study->contentManager->repeat_section_index, c.repeated);
        EXPECT_EQ(study->contentManager->current_section_index, c.repeated);
    }
}

TEST_F(PushedCardWalk, AnAdvertCardWithoutItsPackageAsksDownloadsAndStudiesAtTheSection) {
    ASSERT_TRUE(advert_card_over_list(
        R"({"1":"wenzhang","2":"这款手机很好用","3":"zhè kuǎn shǒujī hěn hǎoyòng",)"
        R"("4":"이 휴대폰은 쓰기 좋아요","5":"ad_phone","6":"2","7":"4"})",
        "advert"));
    auto* manager = card()->get<Sentence_obj_manager>();
    ASSERT_TRUE(testkit::frames_until(
        *engine_, [&] { return manager->filesize_mb >= 0; }, 600))
        << "the package size was never known";
    ASSERT_TRUE(drive("tap " + std::string(kCard) +
                      "/buttons/onClick_go\nframes 2\n"
                      "expect active im_PushNoti_obj/ui_camera/twoBtn_popup_so/root\n"
                      "tap im_PushNoti_obj/ui_camera/twoBtn_popup_so/root/obj_to_show/btnY\n"
                      "frames 1\n"
                      "expect active im_PushNoti_obj/ui_camera/download_popup_/root\n"
                      "wait-until scene 2_Study 60\n"
                      "frames 3\n"));
    EXPECT_EQ(card(), nullptr) << "the card goes once the study is the scene";
    auto* study = controller<SceneManager_study>();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(study->came_from_push());
    ASSERT_TRUE(testkit::frames_until(
        *engine_,
        [&] { return study->movieControl && study->movieControl->current_sectionIndex == 3; },
        kFrameLimit))
        << "the study never reached the notified section";
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1) << "read once";
}

TEST_F(PushedCardWalk, BackOverTheRealListClosesTheCardAndTheListStays) {
    ASSERT_TRUE(advert_card_over_list(kShortAdvert, "back"));
    ASSERT_TRUE(drive("key Escape\nframes 3\nexpect scene 1_List\n"));
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1);
    EXPECT_FALSE(engine_->quit_requested());
}

// Over the list the level selector shows under the card: no edge of its card of buttons (nor of
// that card's shadow) may show round the pushed card, where it reads as a stray second card, and
// the selector takes no tap until the card is closed.
TEST_F(PushedCardWalk, TheCardHidesTheLevelSelectorUnderItUntilClosed) {
    ASSERT_TRUE(advert_card_over_list(kShortAdvert, "cover"));
    ASSERT_TRUE(drive("expect active \"UI Root/level_selector_obj/rootObj/card\"\n"));
    const auto drawn = [&](const std::string& path) -> std::optional<widgets::Rect> {
        const engine::GameObject* object = engine::resolve_object_path(*engine_, path);
        if (object == nullptr) return std::nullopt;
        for (const auto& item : widgets::collect_draw_list(*engine_))
            if (&item.widget->object() == object) return item.screen_bounds;
        return std::nullopt;
    };
    const auto panel = drawn(std::string(kCard) + "/panel");
    ASSERT_TRUE(panel) << "the card's panel is not drawn";
    for (const char* part : {"card", "card_shadow"}) {
        SCOPED_TRACE(part);
        const auto under = drawn(std::string("UI Root/level_selector_obj/rootObj/") + part);
        ASSERT_TRUE(under) << "the level selector's part is not drawn";
        EXPECT_GE(under->left, panel->left);
        EXPECT_LE(under->right, panel->right);
        EXPECT_GE(under->bottom, panel->bottom);
        EXPECT_LE(under->top, panel->top);
    }
    // While the card is up a tap on a level button lands on the card; once it is closed the
    // selector takes the level.
    ASSERT_TRUE(
        drive("tap \"UI Root/level_selector_obj/rootObj/onClick_level3\"\n"
              "frames 3\n"
              "expect active " +
              std::string(kCard) +
              "\n"
              "tap " +
              kCard +
              "/buttons/Button_x\n"
              "frames 3\n"
              "tap \"UI Root/level_selector_obj/rootObj/onClick_level3\"\n"
              "frames 3\n"
              "expect pref last_saved_level level3\n"));
}

}  // namespace
