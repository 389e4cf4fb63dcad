// The language popup's choices and the Back-key quit prompts.
#include <gtest/gtest.h>

#include <string>

#include "core/LangSelect_manager.h"
#include "core/LocalizationManager.h"
#include "core/OneBtn_popupManager.h"
#include "core/Quit_manager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/EntryScenes.h"
#include "core/scenes/LanguagePopup.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/engine/PrefStore.h"
#include "platform/push/PushClient.h"
#include "tests/core/PopupTestSupport.h"

namespace {

using LANG = vesk_Statics::LANG_MODE;

// Sees whether the Back press of a frame is still there after the components before it.
class BackWatcher : public engine::Component {
  public:
    // Counts the frames in which the press was still visible; 0 after a press means that an
    // earlier component took it.
    int seen = 0;

  protected:
    void on_frame() override {
        if (engine().input().back_key_down()) ++seen;
    }
};

class LanguagePopupTest : public popuptest::PopupTest {
  protected:
    // The clip main scene's language popup, shown, with the manager; SELECTOR is a plain scene.
    void open_popup(LANG mode) {
        // The mode must be in place before the scene loads and its components start.
        vesk_Statics::final_lANG_MODE = mode;
        engine_.register_scene("SELECTOR", [](engine::Engine&) {});
        engine_.register_scene("0_Main_vesk", [this](engine::Engine& e) {
            localization_scene::place_manager(e);
            // On a repeated load this pointer still refers to the UI of the scene being replaced,
            // so it is cleared before the popup is placed.
            ui_root_ = nullptr;
            place(popup_templates::language_popup());
        });
        engine_.load_scene("0_Main_vesk");
        frames(2);  // loaded, then started
        popup().root->set_active(true);
        frames(1);  // its labels start once shown
    }
    // Looks the popup up by name on every call, because each open_popup loads the scene again and
    // a reference kept across that load would belong to the old scene.
    OneBtn_popupManager& popup() {
        return *engine_.find("lang_select_popup")->get<OneBtn_popupManager>();
    }
    const push::PushClient& push() { return engine_.local<push::PushClient>(); }
};

TEST_F(LanguagePopupTest, ChoosingTheOtherLanguageTakesEveryStepAndReturnsToTheSelector) {
    // JP matches neither button, so from JP both of them count as a change of language. The stored
    // code, such as ENG, goes to the prefs and the push tag, while the table name, such as
    // English, is what the LocalizationManager holds.
    const struct {
        LANG from;
        const char* button;
        LANG to;
        const char* stored;
        const char* table;
    } cases[] = {{LANG::KOR, "onClick_eng", LANG::ENG, "ENG", "English"},
                 {LANG::ENG, "onClick_kor", LANG::KOR, "KOR", "Korean"},
                 {LANG::JP, "onClick_kor", LANG::KOR, "KOR", "Korean"},
                 {LANG::JP, "onClick_eng", LANG::ENG, "ENG", "English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Removes the choice stored by the case before, so the value read later must come from
        // this tap.
        engine_.prefs().remove("user_selected_lang");
        open_popup(c.from);
        // Sent tags pile up across the cases, so the test expects exactly one more than before
        // instead of a fixed total.
        const std::size_t tags_before = push().sent().size();
        // Set to true so that finding it false after the tap proves the language change cleared
        // it.
        vesk_Statics::is_first_started_____for______download_content = true;
        drive(std::string("tap ui/lang_select_popup/root/") + c.button + "\n");
        ASSERT_EQ(push().sent().size(), tags_before + 1);
        EXPECT_EQ(push().sent().back(), (std::pair<std::string, std::string>{"LANG", c.stored}));
        EXPECT_EQ(engine_.prefs().get_string("user_selected_lang", "-"), c.stored);
        EXPECT_EQ(vesk_Statics::final_lANG_MODE, c.to);
        EXPECT_FALSE(vesk_Statics::is_first_started_____for______download_content);
        ASSERT_NE(LocalizationManager::live(), nullptr);
        EXPECT_EQ(LocalizationManager::live()->currentLanguage, c.table);
        EXPECT_EQ(engine_.active_scene_name(), "SELECTOR");
        EXPECT_EQ(engine_.prefs().get_string("previous_scene", "-"), "0_Main_vesk");
    }
}

TEST_F(LanguagePopupTest, TheLanguageInUseOnlyClosesThePopup) {
    for (const auto& [mode, button] :
         {std::pair{LANG::KOR, "onClick_kor"}, std::pair{LANG::ENG, "onClick_eng"}}) {
        SCOPED_TRACE(button);
        open_popup(mode);
        // A real change of language clears this flag, so its staying true shows that none of those
        // steps ran.
        vesk_Statics::is_first_started_____for______download_content = true;
        // The extra frame gives a scene change started by the tap a chance to show itself before
        // the checks.
        drive(std::string("tap ui/lang_select_popup/root/") + button +
              "\nexpect inactive ui/lang_select_popup/root\nframes 1\n");
        EXPECT_TRUE(push().sent().empty());
        EXPECT_FALSE(engine_.prefs().has("user_selected_lang"));
        EXPECT_EQ(vesk_Statics::final_lANG_MODE, mode);
        EXPECT_TRUE(vesk_Statics::is_first_started_____for______download_content);
        EXPECT_EQ(engine_.active_scene_name(), "0_Main_vesk");
        // The active name alone would miss a load that was requested but has not happened yet.
        EXPECT_FALSE(engine_.pending_scene());
    }
    // The close button does the same.
    popup().root->set_active(true);
    drive("tap ui/lang_select_popup/root/onClick_x\nexpect inactive ui/lang_select_popup/root\n");
}

TEST_F(LanguagePopupTest, ThePopupShowsItsTextsInTheLanguageInUse) {
    open_popup(LANG::ENG);
    // The Korean button reads 한국어 in English mode too, while the heading follows the language in
    // use.
    drive(
        "expect text ui/lang_select_popup/root/labelMsg Language\n"
        "expect text ui/lang_select_popup/root/onClick_kor/Label 한국어\n"
        "expect text ui/lang_select_popup/root/onClick_eng/Label English\n");
    open_popup(LANG::KOR);  // the manager of the first load stays: the popup tells it
    // The mode is KOR by now, yet the manager still holds the table from the first opening:
    // showing the popup does not switch tables.
    EXPECT_EQ(LocalizationManager::live()->currentLanguage, "English");
}

class QuitPromptTest : public popuptest::PopupTest {
  protected:
    TwoBtn_popupManager& prompt() {
        return *engine_.find("twoBtn_popup")->get<TwoBtn_popupManager>();
    }
};

TEST_F(QuitPromptTest, BackOnTheSelectorOpensThenClosesThePromptAndYesQuits) {
    // Registers the real entry scenes, so this test runs the selector's own handling of the Back
    // key and not a stand-alone Quit_manager.
    entry_scenes::register_entry_scenes(engine_);
    engine_.load_scene("SELECTOR");
    frames(2);
    engine::GameObject& selector = *engine_.find("0_SceneManager");
    auto& watcher = selector.add<BackWatcher>();  // runs after the selector each frame
    drive(
        "key Escape\n"
        "expect active \"UI Root/twoBtn_popup/root\"\n"
        "expect text \"UI Root/twoBtn_popup/root/obj_to_show/labelMSG\" 프로그램을 "
        "종료하시겠습니까?\n"
        "key Escape\n"
        "expect inactive \"UI Root/twoBtn_popup/root\"\n");
    EXPECT_EQ(prompt().labelMSG->font_size(), 26);
    EXPECT_EQ(watcher.seen, 0) << "the selector took both presses";
    // The second Escape above closed the prompt, so this one opens it again before the No button
    // is tapped. The same holds for the Yes button below.
    drive("key Escape\ntap \"UI Root/twoBtn_popup/root/obj_to_show/btnN\"\n");
    EXPECT_FALSE(prompt().is_shown());
    EXPECT_FALSE(engine_.quit_requested());
    drive("key Escape\ntap \"UI Root/twoBtn_popup/root/obj_to_show/btnY\"\n");
    EXPECT_TRUE(engine_.quit_requested());
}

TEST_F(QuitPromptTest, TheEnglishPromptAsksOnlyInEnglishMode) {
    open_scene("0_Main_vesk", {popup_templates::two_button_popup()});
    engine::GameObject& holder = engine_.create_object("quit_manager");
    // The scene is opened first because the prompt must exist before it can be handed to the
    // Quit_manager.
    holder.add<Quit_manager>().twoBtn_popupManager = prompt();
    // Added after Quit_manager on the same object, so it sees only the presses that Quit_manager
    // left alone.
    auto& watcher = holder.add<BackWatcher>();
    for (LANG mode : {LANG::KOR, LANG::JP}) {
        vesk_Statics::final_lANG_MODE = mode;
        drive("key Escape\nexpect inactive ui/twoBtn_popup/root\n");
    }
    // One press in KOR and one in JP, neither of them taken, makes 2.
    EXPECT_EQ(watcher.seen, 2) << "the Back key is left to the scene";
    vesk_Statics::final_lANG_MODE = LANG::ENG;
    drive(
        "key Escape\n"
        "expect text ui/twoBtn_popup/root/obj_to_show/labelMSG Would you like to quit?\n"
        "tap ui/twoBtn_popup/root/obj_to_show/btnN\n"
        "expect inactive ui/twoBtn_popup/root\n"
        "key Escape\n"
        "key Escape\n"
        "expect inactive ui/twoBtn_popup/root\n");
    // Still 2 after three more presses: in English mode the first opened the prompt, the second
    // reopened it after the No button, and the third closed it. All three were taken.
    EXPECT_EQ(watcher.seen, 2);
    EXPECT_FALSE(engine_.quit_requested());
    drive("key Escape\ntap ui/twoBtn_popup/root/obj_to_show/btnY\n");
    EXPECT_TRUE(engine_.quit_requested());
}

}  // namespace
