#pragma once
// What the tests that publish an advert from the makers' PC and read it back on a phone share:
// the upload popup of the editor's advert study driven to the end of a new upload with the
// thumbnails, and the phones' advert list whose row's download prompt fetches the package and
// opens the study. Each returns a failure with what it saw instead of waiting for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "adverts/SceneManager_list.h"
#include "adverts/scenes/ListScene.h"
#include "authoring/scenes/StudyTools.h"
#include "authoring/upload_manager.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/TempFolder.h"

namespace advertpublish {

inline constexpr const char* kPublished = "서버에 등록에 성공, 모두완료!";

// What the makers have on their PC for the advert `key`: its video, its study file
// `study_name` holding `study` and its thumbnail, in the PC folders already set.
inline void write_pc_advert(const std::string& key, const std::string& study_name,
                            const std::string& study) {
    namespace fs = std::filesystem;
    testkit::write_all(fs::path(Pelto_Statics::pc_movie_path) / (key + ".mp4"), "movie");
    testkit::write_all(fs::path(Pelto_Statics::pc_wux_path) / study_name, study);
    testkit::write_all(fs::path(Pelto_Statics::pc_thumb_path) / (key + ".jpg"),
                       uploadtest::thumbnail_bytes());
}

// In the advert study of the PC mode: its upload button, the thumbnails ticked, a new upload
// run to its end and the popup closed again.
inline ::testing::AssertionResult publish_from_study(engine::Engine& engine) {
    if (auto driven = testkit::drive(engine,
                                     "expect active btnUpload\ntap btnUpload\nframes 1\n"
                                     "expect active upload_popup\ntap checkBox_upload_thumb\n"
                                     "tap onClick_new_upload\nframes 2\n",
                                     "publish");
        !driven)
        return driven;
    engine::GameObject* holder = engine.find(authoring_scenes::kUploadManagerName);
    if (holder == nullptr || holder->get<upload_manager>() == nullptr)
        return ::testing::AssertionFailure() << "the study has no upload manager";
    auto& manager = *holder->get<upload_manager>();
    if (auto done = uploadtest::frames_until(
            engine, [&] { return manager.state == upload_manager::STATE::NOTHING; });
        !done)
        return done;
    const std::string status = engine.find("label_state_msg")->get<widgets::Label>()->text();
    if (status != kPublished)
        return ::testing::AssertionFailure() << "the upload ended: " << status;
    return testkit::drive(engine, "tap onClick_unshow\nframes 1\nexpect inactive upload_popup\n",
                          "publish");
}

// The phones' advert list as it opens on level 1 with the catalogue downloaded afresh; null
// (with a test failure) when it does not get ready.
inline SceneManager_list* open_phones_list(engine::Engine& engine) {
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
    Pelto_Statics::listDataSet_raw.reset();
    Pelto_Statics::target_listDataSet = nullptr;
    engine.prefs().set_string("last_saved_level", "level1");
    engine.load_scene(scene_names::kAdvertList);
    const auto list = [&]() -> SceneManager_list* {
        engine::GameObject* holder = engine.find(SceneManager_list::kObjectName);
        return holder != nullptr ? holder->get<SceneManager_list>() : nullptr;
    };
    const bool ready = uploadtest::frames_until(
        engine, [&] { return list() != nullptr && list()->is_list_ready(); });
    EXPECT_TRUE(ready) << "the advert list did not get ready";
    return ready ? list() : nullptr;
}

// The list's row of `key` tapped: the prompt of a package not on the phone yet, its yes, the
// download, then the study scene.
inline ::testing::AssertionResult download_from_row(engine::Engine& engine, SceneManager_list& list,
                                                    const std::string& key) {
    if (auto tapped = testkit::drive(engine,
                                     "tap \"UI Root/list_scrollView/list_content/list_items/" +
                                         key + "/root/IEnum_onClick_goto_content\"\nframes 2\n",
                                     "phone");
        !tapped)
        return tapped;
    TwoBtn_popupManager& prompt = *list.twoBtn_popupObj;
    if (!prompt.is_shown())
        return ::testing::AssertionFailure() << "no download prompt: the package is on the phone";
    if (!prompt.btnY->get<widgets::ButtonMessage>()->send())
        return ::testing::AssertionFailure() << "the prompt's yes did nothing";
    if (auto opened = uploadtest::frames_until(
            engine, [&] { return engine.active_scene_name() == scene_names::kAdvertStudy; });
        !opened)
        return opened << " for the study after the download";
    testkit::frames(engine, 3);
    return ::testing::AssertionSuccess();
}

}  // namespace advertpublish
