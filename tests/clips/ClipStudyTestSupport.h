#pragma once
// Tests of the whole clip study scene as the app registers it (build_study: the scene's
// controller, its companion and the player watchdog around the player), over the study scene
// kit: a clip record as the content list gives it, its study file encrypted under the tests' key
// in the cache where the hand-offs put it, the catalogue of the run, and the transit scene with a
// stand-in for the scene the study was opened from.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/SceneManager_vesk_study.h"
#include "clips/VDO_errorKeeper_manager.h"
#include "clips/scenes/AfterStudyScene.h"
#include "clips/vesk_DownloadDB_process.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/TextFile.h"
#include "tests/clips/StudySceneTestSupport.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/StudyFileFixture.h"

namespace studytest {

inline constexpr char kStudyCode[] = "studyclip";
inline constexpr char kCameFrom[] = "0_Main_vesk";
// What the stand-in of the scene the study came from holds.
inline constexpr char kCameFromMark[] = "came_from_mark";

// `count` sections of the study file, 4 s long with 1 s between them, the first at 1 s.
inline std::vector<nlohmann::json> file_sections(int count) {
    std::vector<nlohmann::json> sections;
    for (int i = 0; i < count; ++i)
        sections.push_back(fixture::section(std::to_string(1 + 5 * i), std::to_string(5 + 5 * i),
                                            "句子" + std::to_string(i + 1)));
    return sections;
}

inline std::shared_ptr<vesk_ListDataSet> clip_record(const std::string& code,
                                                     const std::string& series = "系列",
                                                     int index = 1) {
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = code;
    r->zhongwen_mingzi = series;
    r->zhongwen_mingzi_index = index;
    r->youtbe_url = kClipLink;
    r->transform = "0/210/720/405";
    r->subtitle_chinese_withBlank = "我是新来的__";
    r->uploadTime = vesk_ListDataSet::str_date_to_dateTime("20240105");
    r->updateTime = vesk_ListDataSet::str_date_to_dateTime("20240106");
    r->raw_subtitle = "인사♨드라마/" + series + "_" + std::to_string(index) + "/邻居♨" +
                      std::string(kClipLink) + "♨2:邻居♨我是新来的__/邻居/wǒ♨1:12";
    return r;
}

class ClipStudyTest : public StudySceneTest {
  protected:
    ClipStudyTest() {
        record_ = clip_record(kStudyCode);
        vesk_Statics::toStudy_listDataSet = record_;
        vesk_Statics::total_listDataSet = std::vector<std::shared_ptr<vesk_ListDataSet>>{record_};
        vesk_Statics::last_loaded_sceneName = kCameFrom;
    }

    std::string cache_folder() { return engine_.folders().temporary_cache(); }
    std::string cache_path(const vesk_ListDataSet& record) {
        return ContentFile_chekcer(cache_folder()).get_conthen_targetPath(record);
    }
    void cache_study_file(const vesk_ListDataSet& record,
                          const std::vector<nlohmann::json>& sections) {
        cache_bytes(record,
                    Crypto_manager::Encrypt(fixture::study_file(sections), testkit::kClipKey));
    }
    void cache_bytes(const vesk_ListDataSet& record, const std::string& bytes) {
        const std::filesystem::path path = cache_path(record);
        std::filesystem::create_directories(path.parent_path());
        testkit::write_all(path, bytes);
    }
    // The seed lessons' Korean content list without its test records becomes the catalogue,
    // and its clip `code` the clip to study (record_).
    void study_seed_clip(const std::string& code) {
        const std::string list = base::read_text_file(std::filesystem::path(VESK_ASSETS_DIR) /
                                                      "seed" / "clips" / "contentList_kor.json");
        auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(list);
        vesk_DownloadDB_process::split_raw_subtitles(records);
        std::erase_if(records, [](const auto& r) { return r->etc == "test"; });
        vesk_Statics::total_listDataSet = records;
        record_ = nullptr;
        for (const auto& r : records)
            if (r->common_fileName == code) record_ = r;
        ASSERT_NE(record_, nullptr) << code << " is no seed clip";
        vesk_Statics::toStudy_listDataSet = record_;
    }
    // The clip's study file as the makers' server on `port` serves it, in the cache.
    void cache_served(int port, const vesk_ListDataSet& record) {
        testkit::BlockingHttp http(port);
        auto file =
            http.get("/wuxlor/vesk_chinese_test/contents/" + record.common_fileName + ".wuxcr");
        ASSERT_TRUE(file && file->status == 200) << record.common_fileName;
        cache_bytes(record, file->body);
    }

    // Registers the study, the transit scene and the scene the study came from, loads the study
    // and runs its first frame; the swipe guide shows only for a first study.
    void open_study(video::SimulatedSource config = clip(), bool first_study = false) {
        source(config);
        engine_.prefs().set_string(VEsk_study_drag_manager::kGuidePref,
                                   first_study ? "FALSE" : "TRUE");
        engine_.register_scene(clip_scenes::kStudySceneName, [this](engine::Engine& e) {
            scene_ = clip_scenes::build_study(e);
            ++study_loads_;
        });
        engine_.register_scene(clip_scenes::kAfterStudySceneName, clip_scenes::build_after_study);
        engine_.register_scene(kCameFrom,
                               [](engine::Engine& e) { e.create_object(kCameFromMark); });
        engine_.load_scene(clip_scenes::kStudySceneName);
        frames(1);
    }
    SceneManager_vesk_study& controller() { return *scene_.scene_controller; }
    // Frames (a millisecond of real time apart while requests run) until the app is back in the
    // scene the study came from.
    ::testing::AssertionResult until_back() {
        return frames_until([this] { return engine_.active_scene_name() == kCameFrom; }, 300);
    }

    std::shared_ptr<vesk_ListDataSet> record_;
    int study_loads_ = 0;
};

}  // namespace studytest
