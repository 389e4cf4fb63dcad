#pragma once
// Advert study scene tests, over the test kit: the tests' own settings with simulated video, clean
// state holders and simulated sources, an engine over a folder of its own whose folders the state
// holders use, packages put on disk as a download leaves them, and the scene "2_Study" opened by
// the list's hand-off (RELEASE) or by a pushed sentence. The virtual clock runs 1/60 s a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "adverts/Control_showing_manager.h"
#include "adverts/DetailFuncs_Study.h"
#include "adverts/MovieControl_detailFuncs.h"
#include "adverts/MovieControl_tavi.h"
#include "adverts/SceneManager_study.h"
#include "adverts/Yisi_onFayinManager_pelto.h"
#include "adverts/scenes/StudyScene.h"
#include "core/ContentFileControls.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/SimulatedSources.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/StudyFileFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace adstudy {

using testkit::kFrame;
using Sections = DetailFuncs_Study::Sections;
using REPEAT = MovieControl_tavi::REPEAT_STATE;
using MODE = SceneManager_study::CONTENT_MODE;
using Toast = Control_showing_manager::ANI_MODE;

inline constexpr char kKey[] = "ad_test";

inline Section_DBs section(float timeA, float timeB, const std::string& vidad = "你好") {
    Section_DBs s;
    s.timeA = timeA;
    s.timeB = timeB;
    s.vidad = vidad;
    return s;
}

// A section object of the study file with the given times (text as the file writes it).
inline nlohmann::json file_section(const std::string& timeA, const std::string& timeB,
                                   const std::string& vidad = "你好，世界！") {
    return fixture::section(timeA, timeB, vidad);
}

// `count` sections of `length` seconds with `gap` seconds between them, the first at `first`;
// section k says "句子k" and means "뜻 k".
inline std::string evenly(int count, double first, double length, double gap) {
    std::vector<nlohmann::json> sections;
    for (int i = 0; i < count; ++i) {
        const double a = first + i * (length + gap);
        sections.push_back(file_section(nlohmann::json(a).dump(), nlohmann::json(a + length).dump(),
                                        "句子" + std::to_string(i + 1)));
        sections.back()["shuoming2"] = "뜻 " + std::to_string(i + 1);
    }
    return fixture::study_file(sections);
}

inline base::Settings test_settings() {
    base::Settings settings = testkit::own_settings();
    settings.set("video_backend", "simulated");
    return settings;
}

class AdvertStudyTest : public ::testing::Test {
  protected:
    AdvertStudyTest() {
        settings_guard_.install(test_settings());
        video::SimulatedSources::instance().clear();
        SceneManager_select::set_local_paths(engine_.folders().persistent_data());
    }
    ~AdvertStudyTest() override { video::SimulatedSources::instance().clear(); }

    std::filesystem::path package_folder(const std::string& key = kKey) const {
        return std::filesystem::path(Pelto_Statics::local_contents_path) / key;
    }
    // A package as a download leaves it: the plain study file and a video file, which plays
    // (simulated) for `length` seconds with seeks landing `latency` frames after they are asked.
    void put_package(const std::string& study_text, double length = 30.0, int latency = 0,
                     const std::string& key = kKey) {
        const std::filesystem::path folder = package_folder(key);
        std::filesystem::create_directories(folder);
        testkit::write_all(folder / (key + ".wux"), study_text);
        testkit::write_all(folder / (key + ".mp4"), "not decoded: the simulated engine plays it");
        video::SimulatedSource source;
        source.length = length;
        source.seek_latency_frames = latency;
        video::SimulatedSources::instance().set((folder / (key + ".mp4")).string(), source);
    }
    static Pelto_Statics::Record record(const std::string& key = kKey) {
        auto r = std::make_shared<ListDataSet>();
        r->common_fileName = key;
        return r;
    }

    // Builds the scene and runs its first frame.
    void open_scene() {
        engine_.register_scene(scene_names::kAdvertStudy, [this](engine::Engine& e) {
            scene_ = advert_scenes::build_study_objects(e);
        });
        engine_.register_scene(scene_names::kAdvertList, [](engine::Engine&) {});
        engine_.load_scene(scene_names::kAdvertStudy);
        frames(1);
    }
    // As the list hands an advert over.
    void open_release(const std::string& key = kKey) {
        Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
        Pelto_Statics::target_listDataSet = record(key);
        open_scene();
    }
    // As the pushed-sentence card opens its advert at a section (1 for the first).
    void open_pushed(int section_number, const std::string& key = kKey) {
        Pelto_Statics::is_come_from_pushSentence = true;
        Pelto_Statics::target_contentName_from_pushSentence = key;
        Pelto_Statics::target_section_from_pushNoti = section_number;
        open_scene();
    }
    // The package put and opened, and frames until the video plays past `at` seconds.
    void open_playing(const std::string& study_text, double at = 0.0, double length = 30.0) {
        put_package(study_text, length);
        open_release();
        ASSERT_TRUE(frames_until(
            [&] { return player().file_state() == video::FileState::playing && position() >= at; },
            static_cast<int>((at + 5.0) / kFrame)))
            << "the video never reached " << at << " s";
    }

    void frames(int count) { testkit::frames(engine_, count); }
    ::testing::AssertionResult frames_until(const std::function<bool()>& done, int limit) {
        return testkit::frames_until(engine_, done, limit);
    }
    // Frames until `seconds` of real time have passed (the game clock may be slowed).
    void run_for(double seconds) { testkit::run_for_real(engine_, seconds); }
    void drive(const std::string& lines) { EXPECT_TRUE(testkit::drive(engine_, lines)); }

    SceneManager_study& sm() { return *scene_.scene_manager; }
    DetailFuncs_Study& detail() { return *scene_.detail_funcs; }
    MovieControl_tavi& mc() { return *scene_.movie_control; }
    MovieControl_detailFuncs& hold() { return *scene_.hold; }
    Control_showing_manager& toast() { return *scene_.toast; }
    Yisi_onFayinManager_pelto& yisi() { return *scene_.yisi; }
    video::FilePlayer& player() { return *scene_.player; }
    double position() { return static_cast<double>(player().position_ms()) / 1000.0; }

    // Active or not: the first object of the first name anywhere, then children by name.
    engine::GameObject& object(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::GameObject* found = engine::resolve_object_path(engine_, path.substr(0, slash));
        for (std::size_t at = slash; found != nullptr && at != std::string::npos;) {
            const std::size_t next = path.find('/', at + 1);
            found = found->find_child(path.substr(at + 1, next - at - 1));
            at = next;
        }
        if (found == nullptr) throw std::runtime_error("no object " + path);
        return *found;
    }
    std::string text(const std::string& path) {
        auto* label = object(path).get<widgets::Label>();
        return label == nullptr ? "(no label)" : label->text();
    }
    bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
    std::string caption() { return sm().label_subtitle->text(); }
    std::string toast_text() { return toast().label_msg->text(); }

    testkit::SettingsGuard settings_guard_;
    testkit::StaticsReset statics_reset_;
    testkit::TempFolder dir_;
    engine::Engine engine_{enginetest::config_in(dir_.path())};
    advert_scenes::StudyScene scene_;
};

}  // namespace adstudy
