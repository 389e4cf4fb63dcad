// The selector's test/normal panel: what each switch sets, the mode texts and the updater flags
// that only the editor's platforms and the editor build set, and the cache wipe that stays inside
// the app's own cache folder. $VESK_KEEP_SCREENSHOTS keeps the panel's picture (OffscreenShot.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Pelto_Statics.h"
#include "core/scenes/EntryScenes.h"
#include "core/vesk_Statics.h"
#include "core/vesk_testUI_manager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

// Starts the real selector scene with its panel for a chosen platform. Members are destroyed in
// reverse order, so engine_, declared last, goes first, while the settings, the statics guard and
// the folder are still there.
class TestPanel : public ::testing::Test {
  protected:
    // The selector in administration mode on `platform`, its panel started.
    void open(const std::string& platform, bool editor_build = false) {
        // The settings are installed before the engine is built, and the administration preference
        // is set before the scene loads, so the scene finds both when it starts. The three frames
        // give the panel time to start.
        base::Settings s = testkit::own_settings();
        s.set("platform", platform);
        s.set("editor", editor_build);
        s.set("system_language", "Korean");
        settings_.install(s);
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        entry_scenes::register_entry_scenes(*engine_);
        engine_->prefs().set_string("is_admin_mode_UI", "TRUE");
        engine_->load_scene("SELECTOR");
        testkit::frames(*engine_, 3);
    }
    // A missing object gives "(none)", so a comparison fails with a readable text instead of a
    // null dereference. An object that is found must carry a Label.
    std::string text_of(const char* name) {
        engine::GameObject* object = engine_->find(name);
        return object != nullptr ? object->get<widgets::Label>()->text() : "(none)";
    }
    vesk_testUI_manager& panel() { return *engine_->find("testUI")->get<vesk_testUI_manager>(); }

    testkit::TempFolder dir_;
    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TestPanel, TheSwitchesSetTheAdvertServerDebugAndTestContentFlagsTogether) {
    open("android");
    EXPECT_EQ(text_of("label_status"), vesk_testUI_manager::kNormalStatus);
    EXPECT_EQ(text_of("Label_test_state"), vesk_testUI_manager::kNormalState);
    EXPECT_NE(engine_->find("uiroot_frontMost_forTest_admin"), nullptr);
    // Raised by hand so that the check after the tap can see the switch clear it; from false, the
    // check would prove nothing.
    vesk_Statics::is_first_started_____for______download_content = true;

    // Test mode loads the selector again. The frames let the reload finish, so the labels read
    // below belong to the new panel and show that the mode outlives the scene.
    ASSERT_TRUE(
        testkit::drive(*engine_, "tap onClick_testmode\nframes 3\nexpect scene SELECTOR\n"));
    EXPECT_TRUE(Pelto_Statics::is_using_testServer);
    EXPECT_TRUE(Pelto_Statics::is_deubgMode);
    EXPECT_TRUE(vesk_Statics::is_test_content_version);
    EXPECT_FALSE(vesk_Statics::is_first_started_____for______download_content);
    // Two classes have a flag of this name. The switch changes the one in Pelto_Statics; this one
    // in vesk_Statics stays true in both modes.
    EXPECT_TRUE(vesk_Statics::is_using_testServer) << "the clip build switch stays as built";
    EXPECT_EQ(text_of("label_status"), vesk_testUI_manager::kTestStatus) << "after the reload";
    testkit::OffscreenShot().shoot(*engine_, dir_.path(), "selector_test_panel");
    EXPECT_EQ(text_of("Label_test_state"), vesk_testUI_manager::kTestState);
    // On a phone the updater flags stay as they were.
    EXPECT_FALSE(vesk_Statics::is_update_screenTransform_byAdmin);
    EXPECT_FALSE(Pelto_Statics::is_update_transform_by_admin);

    // Raised again, because the first switch cleared it and the switch back has to be seen
    // clearing it too.
    vesk_Statics::is_first_started_____for______download_content = true;
    ASSERT_TRUE(testkit::drive(*engine_, "tap onClick_nomalMode\nframes 3\n"));
    EXPECT_FALSE(Pelto_Statics::is_using_testServer);
    EXPECT_FALSE(Pelto_Statics::is_deubgMode);
    EXPECT_FALSE(vesk_Statics::is_test_content_version);
    EXPECT_FALSE(vesk_Statics::is_first_started_____for______download_content);
    EXPECT_TRUE(vesk_Statics::is_using_testServer);
    EXPECT_EQ(text_of("label_status"), vesk_testUI_manager::kNormalStatus);
}

TEST_F(TestPanel, InTheEditorThePanelShowsTheUpdatersClipsOnlyInTestMode) {
    // The editor's platforms, and the makers' editor build (app --editor) on the desktop.
    const std::pair<const char*, bool> editors[] = {
        {"windows-editor", false}, {"macos-editor", false}, {"desktop", true}};
    for (const auto& [platform, editor_build] : editors) {
        SCOPED_TRACE(platform);
        testkit::StaticsReset::reset();
        open(platform, editor_build);
        // In an editor the two updater flags part ways: the Pelto_Statics one is on as soon as the
        // panel has started and stays on, while the vesk_Statics one follows the test and normal
        // switches.
        EXPECT_FALSE(vesk_Statics::is_update_screenTransform_byAdmin);
        EXPECT_TRUE(Pelto_Statics::is_update_transform_by_admin);
        ASSERT_TRUE(testkit::drive(*engine_, "tap onClick_testmode\nframes 3\n"));
        EXPECT_TRUE(vesk_Statics::is_update_screenTransform_byAdmin);
        ASSERT_TRUE(testkit::drive(*engine_, "tap onClick_nomalMode\nframes 3\n"));
        EXPECT_FALSE(vesk_Statics::is_update_screenTransform_byAdmin);
        EXPECT_TRUE(Pelto_Statics::is_update_transform_by_admin);
        // Ends this engine before the next round resets the statics. Otherwise open() would build
        // the new engine while the old one still lived, since the assignment destroys the old one
        // last.
        engine_.reset();
    }
    // The counterpart of the last row above: the same desktop platform without the editor build
    // leaves the flag off, so the platform name alone does not turn it on.
    testkit::StaticsReset::reset();
    open("desktop");
    EXPECT_FALSE(Pelto_Statics::is_update_transform_by_admin);
}

TEST_F(TestPanel, TheCacheWipeDeletesOnlyTheFilesDirectlyInTheAppsOwnCacheFolder) {
    open("android");
    const fs::path cache = engine_->folders().temporary_cache();
    const fs::path outside = dir_.path() / "outside.txt";
    testkit::write_all(cache / "abc1700000000.wuxcr", "cipher");
    testkit::write_all(cache / "abc.jpg", "picture");
    testkit::write_all(cache / "keep" / "inner.jpg", "kept");
    testkit::write_all(outside, "not the app's");
    // The link lies directly in the cache but points outside it. The wipe has to remove the link
    // itself and leave the target's content alone.
    fs::create_symlink(outside, cache / "link.txt");
    ASSERT_TRUE(testkit::drive(*engine_, "tap onClick_delete_allData\n"));
    EXPECT_FALSE(fs::exists(cache / "abc1700000000.wuxcr"));
    EXPECT_FALSE(fs::exists(cache / "abc.jpg"));
    // symlink_status looks at the link itself. A plain exists() follows it, and would also say
    // false for a leftover link whose target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(cache / "link.txt")));
    EXPECT_EQ(testkit::read_all(outside), "not the app's") << "a link is not followed";
    EXPECT_EQ(testkit::read_all(cache / "keep" / "inner.jpg"), "kept");
    EXPECT_TRUE(fs::is_directory(cache));
}

TEST_F(TestPanel, ASharedCacheFolderIsNotWiped) {
    const fs::path data = dir_.path() / "data";
    const char* home = std::getenv("HOME");
    // The second argument of the check is the persistent data folder. A folder is refused when it
    // is that folder or contains it, when it is the root, /tmp or the home folder, and when the
    // path is empty. Both "/tmp/" and the cache path with an empty last part end in a separator,
    // which must not change the answer.
    const struct {
        fs::path folder;
        bool own;
    } cases[] = {
        {dir_.path() / "cache", true},
        {dir_.path() / "cache" / "", true},
        {"/", false},
        {"/tmp", false},
        {"/tmp/", false},
        {home != nullptr ? fs::path(home) : fs::path("/root"), false},
        {dir_.path(), false},  // it holds the persistent data folder
        {data, false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vesk_testUI_manager::is_own_cache_folder(c.folder, data), c.own) << c.folder;

    // The whole wipe refuses such a folder: the data beside it stays.
    base::Settings s = testkit::own_settings();
    // The temp folder itself becomes the cache, with the data folder inside it, which is the
    // refused case from the table. Settings and engine config are given the same two paths.
    s.set("cache_dir", dir_.path().string());
    s.set("data_dir", data.string());
    settings_.install(s);
    engine::EngineConfig config;
    config.data_dir = data;
    config.cache_dir = dir_.path();
    engine::Engine engine(config);
    // A plain file directly in the cache folder is just what the wipe deletes from an accepted
    // folder, so its survival shows that the wipe was refused.
    testkit::write_all(dir_.path() / "beside.txt", "someone's");
    // The component sits on a bare object with no scene loaded, and its handler is called directly
    // instead of through a tap.
    auto& wipe = engine.create_object("testUI").add<vesk_testUI_manager>();
    wipe.onClick_delete_allData();
    EXPECT_EQ(testkit::read_all(dir_.path() / "beside.txt"), "someone's");
}

}  // namespace
