/*
 * Runs the entry scenes in a real engine over a temporary folder and checks how language,
 * platform, mode buttons and administration code decide what is shown and which scene comes next.
 * Each test installs settings for the platform, system language and code, loads a scene, and
 * advances it by frames or by script lines given to drive. It then reads the static state, the
 * stored preferences and the active scene. The statics outlive an engine, so a restart resets them
 * along with it, and just what was stored in the folders carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/DontShow_if_ios.h"
#include "core/GET_CURRENT_OS.h"
#include "core/Get_target_andorid_or_ios.h"
#include "core/IS_THIS_VESK_SCENE.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_loading.h"
#include "core/SceneManager_select.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/EntryScenes.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/ScreenPolicy.h"
#include "platform/widgets/TextInput.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using LANG = vesk_Statics::LANG_MODE;
using TARGET = vesk_Statics::EDITOR_TARGET;

constexpr const char* kTestCode = "test-code-71";

// Settings of one test: the platform kind, the system language and the administration code.
base::Settings entry_settings(const std::string& platform, const std::string& language,
                              const std::optional<std::string>& code = kTestCode) {
    base::Settings s;
    s.set("platform", platform);
    s.set("system_language", language);
    // With nullopt the key is left out altogether, which is a different case from a code that is
    // set but empty.
    if (code) s.set("admin_open_code", *code);
    return s;
}

// The entry scenes in an engine over the test's own folders; a restart makes a new engine over
// the same folders, as a new process would (the state holders start over too).
class EntryTest : public ::testing::Test {
  protected:
    EntryTest() {
        // Tests start in a Korean iPhone setup unless they call use themselves. In Korean mode the
        // selector stays where it is, so a test can tap its buttons without being moved on.
        use("iphone", "Korean");
        restart();
    }

    void use(const std::string& platform, const std::string& language,
             const std::optional<std::string>& code = kTestCode) {
        // This changes the settings only. The running engine and the statics stay as they are, so
        // a test that needs a fresh start has to call restart as well.
        settings_.install(entry_settings(platform, language, code));
    }
    void restart() {
        // The old engine goes first: its teardown must not touch the freshly reset statics, and
        // two engines must not share the folders. The scenes are registered anew because each
        // engine has its own list.
        engine_.reset();
        testkit::StaticsReset::reset();
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        entry_scenes::register_entry_scenes(*engine_);
    }
    engine::Engine& e() { return *engine_; }
    void frames(int n) { testkit::frames(*engine_, n); }
    void drive(const std::string& lines) { EXPECT_TRUE(testkit::drive(*engine_, lines, "entry")); }
    // Active or not, as the driver finds it.
    GameObject& object(const char* name) {
        GameObject* found = engine::resolve_object_path(e(), name);
        // Throwing ends the test with the missing name in the message, where a null pointer would
        // crash it.
        if (found == nullptr) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }
    // The component belongs to the loaded scene, so the reference is good only until the next
    // load; call this again after each one.
    SceneManager_select& selector() { return *object("0_SceneManager").get<SceneManager_select>(); }
    int push_objects() {
        int n = 0;
        // Only root objects are looked at, since the notification object is kept at the top level.
        for (GameObject* root : e().roots())
            if (root->name() == "im_PushNoti_obj") ++n;
        return n;
    }

    testkit::TempFolder dir_;
    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
    // Declared last and so destroyed first, while the folder, the settings and the statics it
    // works with still exist.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(EntryTest, LanguageComesFromTheStoredChoiceThenTheSystemLanguageExceptOnAndroid) {
    struct Choice {
        std::optional<std::string> stored;  // nullopt: never stored
        const char* system;
        LANG expected;
    };
    // Stored text is compared exactly: "KOR" means Korean and other text, even "kor" or an empty
    // one, means English. With no entry, or with the word "nothing", the system language decides,
    // and just "Korean" gives Korean.
    const Choice choices[] = {
        {"KOR", "Korean", LANG::KOR},
        {"KOR", "English", LANG::KOR},
        {"KOR", "Japanese", LANG::KOR},
        {"ENG", "Korean", LANG::ENG},
        {"ENG", "English", LANG::ENG},
        {"ENG", "Japanese", LANG::ENG},
        {"kor", "Korean", LANG::ENG},
        {"JP", "Korean", LANG::ENG},
        {"", "Korean", LANG::ENG},
        {std::nullopt, "Korean", LANG::KOR},
        {std::nullopt, "English", LANG::ENG},
        {std::nullopt, "Japanese", LANG::ENG},
        {"nothing", "Korean", LANG::KOR},
        {"nothing", "English", LANG::ENG},
    };
    struct Platform {
        const char* kind;
        TARGET target;
        bool android_like;  // keeps the mode as it is
    };
    // A real phone ignores the editor target, as the two android rows show, while both editors
    // follow it. Eight platforms times fourteen choices make 112 loads of the first scene.
    const Platform platforms[] = {
        {"android", TARGET::ANDROID, true},        {"android", TARGET::IPHONE, true},
        {"iphone", TARGET::ANDROID, false},        {"desktop", TARGET::ANDROID, false},
        {"windows-editor", TARGET::ANDROID, true}, {"windows-editor", TARGET::IPHONE, false},
        {"macos-editor", TARGET::ANDROID, true},   {"macos-editor", TARGET::IPHONE, false},
    };
    for (const Platform& p : platforms)
        for (const Choice& c : choices) {
            const std::string what = std::string(p.kind) + " target " +
                                     std::to_string(int(p.target)) + " stored " +
                                     c.stored.value_or("(none)") + " system " + c.system;
            use(p.kind, c.system);
            // The reset comes before the target is set, since it would undo it.
            testkit::StaticsReset::reset();
            vesk_Statics::edito_target = p.target;
            // One engine serves all the rounds, so an earlier choice is still stored and has to be
            // removed for the rounds that expect none.
            if (c.stored)
                e().prefs().set_string("user_selected_lang", *c.stored);
            else
                e().prefs().remove("user_selected_lang");
            // A mode other than the initial one shows whether the first scene touched it.
            vesk_Statics::final_lANG_MODE = LANG::JP;
            e().load_scene("LoadingScene");
            // One frame takes LoadingScene to the selector. The selector is still active in
            // English mode too, because it needs further frames before it moves on.
            frames(1);
            EXPECT_EQ(vesk_Statics::final_lANG_MODE, p.android_like ? LANG::JP : c.expected)
                << what;
            EXPECT_EQ(e().active_scene_name(), "SELECTOR") << what;
        }
}

TEST_F(EntryTest, AndroidTestsFollowThePlatformKindAndTheEditorTarget) {
    struct Case {
        const char* kind;
        TARGET target;
        bool is_this_android;
        bool is_for_android;
    };
    // The two questions differ in one row: a macOS editor aimed at Android counts as Android for
    // is_this_android but not for is_for_android. Code that swaps one for the other would change
    // there.
    const Case cases[] = {
        {"android", TARGET::ANDROID, true, true},
        {"android", TARGET::IPHONE, true, true},
        {"iphone", TARGET::ANDROID, false, false},
        {"desktop", TARGET::ANDROID, false, false},
        {"windows-editor", TARGET::ANDROID, true, true},
        {"windows-editor", TARGET::IPHONE, false, false},
        {"macos-editor", TARGET::ANDROID, true, false},
        {"macos-editor", TARGET::IPHONE, false, false},
    };
    for (const Case& c : cases) {
        use(c.kind, "Korean");
        vesk_Statics::edito_target = c.target;
        EXPECT_EQ(GET_CURRENT_OS::is_this_android(), c.is_this_android) << c.kind;
        EXPECT_EQ(Get_target_andorid_or_ios::is_for_android(), c.is_for_android) << c.kind;

        GameObject& shown = e().create_object("android_hidden");
        shown.add<DontShow_if_ios>();
        frames(1);
        // The object hides itself where is_this_android is false, so the macOS editor aimed at
        // Android still shows it.
        EXPECT_EQ(shown.active_self(), !c.is_this_android) << c.kind;
        e().destroy_immediate(shown);
    }
}

TEST_F(EntryTest, ClipSceneTestLooksForVeskInTheActiveSceneName) {
    for (const char* name :
         {"0_Main_vesk", "2_Study_vesk_pc (youtube_maker)", "SELECTOR", "0_Main_VESK", "1_List"}) {
        // An empty builder is enough, as the test looks at nothing but the name of the active
        // scene.
        e().register_scene(name, [](engine::Engine&) {});
        e().load_scene(name);
        // The search is case-sensitive and finds the word at any position, so "0_Main_VESK" does
        // not count but "2_Study_vesk_pc (youtube_maker)" does.
        EXPECT_EQ(IS_THIS_VESK_SCENE::is_this_vesk_scene(),
                  std::string(name).find("vesk") != std::string::npos)
            << name;
    }
}

TEST_F(EntryTest, TheSelectorPreparesFoldersAndTheScreenWhenItLoads) {
    // No frame is run before the checks, so all of this has to be in place when the load returns.
    // Both sets of statics get the same folders.
    e().load_scene("SELECTOR");
    const std::string data = e().folders().persistent_data();
    EXPECT_EQ(vesk_Statics::local_parent_path, data);
    EXPECT_EQ(vesk_Statics::local_download_path, data + "/download");
    EXPECT_EQ(vesk_Statics::local_contents_path, data + "/download/contents");
    EXPECT_EQ(vesk_Statics::local_thumbs_path, data + "/download/thumbs");
    EXPECT_EQ(vesk_Statics::local_contentList_fullPath, data + "/download/contentList.wux");
    EXPECT_EQ(Pelto_Statics::local_parent_path, data);
    EXPECT_EQ(Pelto_Statics::local_download_path, data + "/download");
    EXPECT_EQ(Pelto_Statics::local_contents_path, data + "/download/contents");
    EXPECT_EQ(Pelto_Statics::local_thumbs_path, data + "/download/thumbs");
    const auto& screen = e().local<services::ScreenPolicy>();
    EXPECT_FALSE(screen.full_screen());
    EXPECT_TRUE(screen.never_sleep());
    EXPECT_FALSE(object("blocked_img").active_self());  // Korean mode
    EXPECT_FALSE(object("input_hidden_forAdminOpen").active_self());
    EXPECT_NE(selector().twoBtn_popupManager.get(), nullptr);
}

// Every mode but Korean keeps the cover; only English goes on to the clips by itself.
TEST_F(EntryTest, OnlyEnglishMovesOnAndJapaneseKeepsTheCoverButStays) {
    const struct {
        LANG mode;
        bool cover;
        const char* after;
    } cases[] = {{LANG::KOR, false, "SELECTOR"},
                 {LANG::ENG, true, "0_Main_vesk"},
                 {LANG::JP, true, "SELECTOR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // The mode is set before the load because the cover is decided while the scene is built.
        vesk_Statics::final_lANG_MODE = c.mode;
        e().load_scene("SELECTOR");
        EXPECT_EQ(object("blocked_img").active_self(), c.cover);
        // English needs two frames to move on, so ten leave ample time to show that the other two
        // modes stay.
        frames(10);
        EXPECT_EQ(e().active_scene_name(), c.after);
    }
}

TEST_F(EntryTest, EnglishMovesToClipsOnTheSecondFrameUnlessForcedIntoAdministration) {
    vesk_Statics::final_lANG_MODE = LANG::ENG;
    e().load_scene("SELECTOR");
    EXPECT_TRUE(object("blocked_img").active_self());
    frames(1);
    EXPECT_EQ(e().active_scene_name(), "SELECTOR");
    frames(1);
    EXPECT_EQ(e().active_scene_name(), "0_Main_vesk");
    EXPECT_EQ(e().prefs().get_string("previous_scene"), "SELECTOR");

    // In English mode this flag both lifts the cover and stops the automatic move, which leaves
    // the advert button within reach.
    vesk_Statics::is_force_admin_forENG = true;
    e().load_scene("SELECTOR");
    EXPECT_FALSE(object("blocked_img").active_self());
    frames(10);
    EXPECT_EQ(e().active_scene_name(), "SELECTOR");
    drive("tap onClick_peltotolmar\nframes 1\nexpect scene 0_Loading\n");
}

TEST_F(EntryTest, ModeButtonsLoadClipsOrAdvertsAndBackLeavesTheAdvertEntry) {
    e().load_scene("SELECTOR");
    drive(
        "frames 2\n"
        "tap onClick_vesktolmar\n"
        "frames 1\n"
        "expect scene 0_Main_vesk\n");
    // The static holds the scene that was left, not the one now active.
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, "SELECTOR");
    e().load_scene("SELECTOR");
    // The way back is tried twice, once by the Escape key and once by the on-screen button; both
    // must end in the selector.
    drive(
        "frames 2\n"
        "tap onClick_peltotolmar\n"
        "wait-until scene 0_Loading\n"
        "key Escape\n"
        "wait-until scene SELECTOR\n"
        "frames 2\n"
        "tap onClick_peltotolmar\n"
        "wait-until scene 0_Loading\n"
        "tap onClick_goout\n"
        "wait-until scene SELECTOR\n");
}

TEST_F(EntryTest, TheNotificationObjectIsMadeOnceAndOutlivesSceneLoads) {
    e().load_scene("SELECTOR");
    EXPECT_EQ(push_objects(), 0);  // made by the start routine, not the build
    frames(1);
    ASSERT_EQ(push_objects(), 1);
    // The reference is kept to compare identity later. A count of one alone would not reveal an
    // object that was destroyed and made again.
    const engine::ObjectRef first = object("im_PushNoti_obj").ref();
    EXPECT_TRUE(first->kept_across_loads());
    drive(
        "tap onClick_peltotolmar\n"
        "wait-until scene 0_Loading\n"
        "key Escape\n"
        "wait-until scene SELECTOR\n"
        "frames 3\n");
    EXPECT_EQ(push_objects(), 1);
    EXPECT_EQ(object("im_PushNoti_obj").ref(), first);
}

TEST_F(EntryTest, AdministrationOpensOnlyWithTheCodeAfterTheFifthTapAndSurvivesARestart) {
    e().load_scene("SELECTOR");
    frames(2);
    // This reference belongs to the first load of the selector. The right code reloads the scene,
    // so it is not used after that point.
    auto& input = *selector().input_hidden_forAdminOpen;
    // Typing while the input is hidden reaches nothing.
    drive(
        "tap onClick_Admin_open\ntap onClick_Admin_open\ntap onClick_Admin_open\n"
        "tap onClick_Admin_open\n");
    e().input().inject_text(kTestCode);
    frames(1);
    EXPECT_EQ(input.value(), "");
    drive(
        "expect inactive input_hidden_forAdminOpen\n"
        "tap onClick_Admin_open\n"  // the fifth shows the input and checks its empty text
        "expect active input_hidden_forAdminOpen\n"
        "expect scene SELECTOR\n"
        "type input_hidden_forAdminOpen wrong-code\n"
        "expect text input_hidden_forAdminOpen ●●●●●●●●●●\n"
        "tap onClick_Admin_open\n"
        "frames 1\n"
        "expect inactive testUI\n");
    EXPECT_FALSE(vesk_Statics::is_admin_mode_UI);
    EXPECT_FALSE(e().prefs().has("is_admin_mode_UI"));
    // Four hidden taps, the fifth that shows the input and the sixth with the wrong code make six.
    EXPECT_EQ(selector().admin_click_count, 6);  // no reload: the count goes on

    // The seventh tap carries the right code. It stores the mode and reloads the selector, whose
    // new component starts counting at 0 again.
    drive(std::string("type input_hidden_forAdminOpen ") + kTestCode +
          "\n"
          "tap onClick_Admin_open\n"
          "frames 2\n"
          "expect scene SELECTOR\n"
          "expect active testUI\n"
          "expect inactive input_hidden_forAdminOpen\n"
          "expect pref is_admin_mode_UI TRUE\n");
    EXPECT_TRUE(vesk_Statics::is_admin_mode_UI);
    EXPECT_EQ(selector().admin_click_count, 0);

    restart();
    // The restart cleared the static, and only the stored preference remains. The start routine
    // reads it on the first frame, so testUI is still hidden right after the load.
    EXPECT_FALSE(vesk_Statics::is_admin_mode_UI);
    e().load_scene("SELECTOR");
    EXPECT_FALSE(object("testUI").active_self());
    frames(1);
    EXPECT_TRUE(vesk_Statics::is_admin_mode_UI);
    EXPECT_TRUE(object("testUI").active_self());
}

TEST_F(EntryTest, TheAdministrationCodeIsTheSettingAndAMissingOneOpensNothing) {
    // Each attempt is a new process over the same folders, so the stored mode has to be removed or
    // an earlier success would open it. The loop's last tap shows the input; the extra tap after
    // typing checks it.
    const auto attempt = [&](const std::optional<std::string>& setting, const std::string& typed) {
        use("iphone", "Korean", setting);
        restart();
        e().prefs().remove("is_admin_mode_UI");
        e().load_scene("SELECTOR");
        frames(2);
        for (int i = 0; i < SceneManager_select::kTapsToShowAdminInput; ++i)
            drive("tap onClick_Admin_open\n");
        selector().input_hidden_forAdminOpen->set_value(typed);
        drive("tap onClick_Admin_open\nframes 2\n");
        return vesk_Statics::is_admin_mode_UI;
    };
    EXPECT_FALSE(attempt(std::string(kTestCode), "wrong-code"));
    EXPECT_TRUE(attempt(std::string(kTestCode), kTestCode));
    // A code as long as the setting makes it: nothing cuts what is typed.
    const std::string long_code = "long-" + std::string(95, 'x');
    // The code has 5 + 95 = 100 characters. Its first 32 and a version with one more character are
    // both refused, so the whole text is compared.
    EXPECT_TRUE(attempt(long_code, long_code));
    EXPECT_FALSE(attempt(long_code, long_code.substr(0, 32)));
    EXPECT_FALSE(attempt(long_code, long_code + "y"));
    // Without a code in the settings there is nothing to match, so leaving the input empty must
    // not count as agreement.
    EXPECT_FALSE(attempt(std::nullopt, ""));
    EXPECT_FALSE(attempt(std::string(""), ""));
}

TEST_F(EntryTest, TheClosingPopupIsMadeAfreshUnderTheUiRoot) {
    e().load_scene("0_Loading");
    frames(1);
    auto& loading = *object("0_SceneManager").get<SceneManager_loading>();
    EXPECT_EQ(loading.endPopup_obj.get(), nullptr);
    loading.show_end_popup();
    // An ObjectRef turns false once its object is destroyed, which lets the test see below that
    // the first popup is gone.
    const engine::ObjectRef first = loading.endPopup_obj;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), loading.uiroot_camera.get());
    EXPECT_EQ(first->local_scale(), (engine::Vec3{1.1f, 1.1f, 1.1f}));
    EXPECT_EQ(first->local_position(), engine::Vec3::zero());
    auto* yes_no = first->find_descendant("twoBtn_popup")->get<TwoBtn_popupManager>();
    ASSERT_NE(yes_no, nullptr);
    EXPECT_TRUE(yes_no->root->active_self());

    // The second call goes by name, as a button would send it, and no frame is run before the
    // checks. The old popup must therefore be destroyed within the call.
    EXPECT_TRUE(loading.object().send_message("show_end_popup"));
    EXPECT_FALSE(first);  // destroyed at once
    ASSERT_TRUE(loading.endPopup_obj);
    // The lookup by name must give the new popup; an old one left under the same parent could be
    // found in its place.
    EXPECT_EQ(loading.uiroot_camera->find_child("endPopup(Clone)"), loading.endPopup_obj.get());
    drive("tap btnN\nframes 1\nexpect inactive \"UI Root/endPopup(Clone)/twoBtn_popup/root\"\n");
}

}  // namespace
