#pragma once
// Clip study scene tests, over the test kit: the tests' own settings with simulated video, clean
// state holders and simulated sources, an engine over a folder of its own with the scene
// "2_Study_vesk" built, and helpers that hand over sections, start the clip's video and run the
// virtual clock (1/60 s a frame): frames, frames with a limit, real seconds, driver lines. The
// one-time swipe guide counts as seen unless a test asks for it (`show_drag_guide_`).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clips/EffectObj_manager.h"
#include "clips/SubFuncs_veskContentManager.h"
#include "clips/VEsk_study_drag_manager.h"
#include "clips/scenes/StudyScene.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_Content_UI_updator.h"
#include "clips/vesk_ListDataSet.h"
#include "core/MSG_Obj_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Subtree.h"
#include "platform/video/SimulatedSources.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace studytest {

using testkit::kFrame;
using Sections = vesk_ContentManager::Sections;
using REPEAT = vesk_ContentManager::MOVIE_REPEAT_STATE;

inline constexpr char kBackupHost[] = "http://127.0.0.1:9/backup";
inline constexpr char kClipLink[] = "https://www.youtube.com/watch?v=studytest01";
inline constexpr char kClipSource[] = "http://127.0.0.1:9/backup/backup_movie/studytest01.mp4";

inline Section_DBs section(float timeA, float timeB, const std::string& vidad = "你好") {
    Section_DBs s;
    s.timeA = timeA;
    s.timeB = timeB;
    s.vidad = vidad;
    s.shuoming2 = "뜻 " + vidad;
    return s;
}

// `count` sections of `length` seconds with `gap` seconds between them, the first at `first`.
inline Sections evenly(int count, float first, float length, float gap) {
    Sections s;
    for (int i = 0; i < count; ++i) {
        const float a = first + static_cast<float>(i) * (length + gap);
        s.push_back(section(a, a + length, "句子" + std::to_string(i + 1)));
    }
    return s;
}

inline base::Settings test_settings() {
    base::Settings settings = testkit::own_settings();
    settings.set("video_backend", "simulated");
    settings.set("backup_host", kBackupHost);
    return settings;
}

class StudySceneTest : public ::testing::Test {
  protected:
    StudySceneTest() {
        base::install_settings(test_settings());
        video::SimulatedSources::instance().clear();
    }
    ~StudySceneTest() override { video::SimulatedSources::instance().clear(); }

    // The video source of the clip plays as given (a 120 s clip that starts at once by default).
    void source(video::SimulatedSource config) {
        video::SimulatedSources::instance().set(kClipSource, config);
    }
    static video::SimulatedSource clip(double length = 120.0, int seek_latency_frames = 0) {
        video::SimulatedSource s;
        s.length = length;
        s.seek_latency_frames = seek_latency_frames;
        return s;
    }

    // Builds the scene and runs its first frame.
    void open_scene() {
        if (!show_drag_guide_)
            engine_.prefs().set_string(VEsk_study_drag_manager::kGuidePref, "TRUE");
        engine_.register_scene(clip_scenes::kStudySceneName, [this](engine::Engine& e) {
            scene_ = clip_scenes::build_study_objects(e);
        });
        engine_.load_scene(clip_scenes::kStudySceneName);
        frames(1);
    }
    // The scene with the sections handed over and the clip's video opened.
    void open_playing(const Sections& sections, video::SimulatedSource config = clip()) {
        source(config);
        open_scene();
        cm().sectionDBs = std::make_shared<const Sections>(sections);
        scene_.utube_player->open(kClipLink);
    }
    // Runs frames until the video has started and the controller knows it.
    void until_prepared() {
        ASSERT_TRUE(frames_until([this] { return cm().is_movie_prepared; }, 600))
            << "the video never started";
    }

    void frames(int count) { testkit::frames(engine_, count); }
    ::testing::AssertionResult frames_until(const std::function<bool()>& done, int limit) {
        return testkit::frames_until(engine_, done, limit);
    }
    // Frames until `seconds` of real time have passed (the game clock may be slowed).
    void run_for(double seconds) { testkit::run_for_real(engine_, seconds); }
    // Frames until the play position is at least `t`, at most `limit_seconds` of real time.
    bool play_until(double t, double limit_seconds = 60.0) {
        return frames_until([&] { return position() >= t; },
                            static_cast<int>(limit_seconds / kFrame));
    }

    void drive(const std::string& lines) { EXPECT_TRUE(testkit::drive(engine_, lines)); }

    vesk_ContentManager& cm() { return *scene_.content_manager; }
    vesk_Content_UI_updator& updator() { return *scene_.ui_updator; }
    video::StreamPlayer& player() { return *scene_.utube_player; }
    double position() { return player().position(); }
    std::string section_label() { return cm().label_section->text(); }
    // The text of the effect toast on screen, or "" when there is none.
    std::string effect_text() {
        engine::GameObject* toast = engine_.find(SubFuncs_veskContentManager::kEffectObjName);
        auto* m = toast != nullptr ? toast->get<EffectObj_manager>() : nullptr;
        return m != nullptr && m->label_msg ? m->label_msg->text() : "";
    }
    // The text of the message toast on screen, or "" when there is none.
    std::string message_text() {
        engine::GameObject* toast = engine_.find(SubFuncs_veskContentManager::kMsgObjName);
        auto* m = toast != nullptr ? toast->get<MSG_Obj_manager>() : nullptr;
        return m != nullptr && m->label_msg ? m->label_msg->text() : "";
    }
    // Objects of that name anywhere, hidden ones included.
    int count_named(const std::string& name) {
        int n = 0;
        for (engine::GameObject* root : engine_.roots())
            engine::walk_subtree(*root, [&](engine::GameObject& o) {
                n += o.name() == name ? 1 : 0;
                return false;
            });
        return n;
    }

    bool show_drag_guide_ = false;
    testkit::SettingsGuard settings_guard_;
    testkit::StaticsReset statics_reset_;
    testkit::TempFolder dir_;
    engine::Engine engine_{enginetest::config_in(dir_.path())};
    clip_scenes::StudyScene scene_;
};

}  // namespace studytest
