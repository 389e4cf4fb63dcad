#include "clips/scenes/ClipMainScene.h"

#include "clips/SceneManager_vesk_main.h"
#include "core/ObjectHelper.h"
#include "core/Quit_manager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/EntryLook.h"
#include "core/scenes/LanguagePopup.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

constexpr const char* kControllerName = "0_SceneManager";
constexpr const char* kUiRootName = "UI Root";

constexpr int kLanguageButtonWidth = 150;
constexpr int kLanguageButtonHeight = 64;
constexpr float kLanguageButtonX = 265.0f;
constexpr float kLanguageButtonY = 580.0f;
constexpr int kLanguageFontSize = 26;

engine::GameObject& add_language_button(engine::GameObject& parent,
                                        engine::GameObject& controller) {
    engine::GameObject& button = popup_look::add_tappable(
        parent, "select_lang_btn", "rounded", kLanguageButtonWidth, kLanguageButtonHeight,
        entry_look::kFieldColor, 1, kLanguageButtonX, kLanguageButtonY, controller,
        "onClick_select_lang");
    popup_look::add_localized_label(button, "Label", "LANG_BUTTON", "언어", kLanguageButtonWidth,
                                    kLanguageFontSize, entry_look::kTitleColor, 2)
        .set_overflow(widgets::Overflow::resize_freely);
    return button;
}

}  // namespace

void build_clip_main(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    engine::GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<SceneManager_vesk_main>();
    engine::GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    entry_look::add_background(root, "background", entry_look::kBackgroundColor, 0);
    manager.select_lang_btn = add_language_button(root, controller).ref();
    const engine::Template language = popup_templates::language_popup();
    manager.lang_select_popup = ObjectHelper::create_obj(language, &root, language.name).ref();

    engine::GameObject& quit = engine.create_object("quit_manager");
    const engine::Template popup = popup_templates::two_button_popup();
    quit.add<Quit_manager>().twoBtn_popupManager =
        ObjectHelper::create_obj(popup, &root, popup.name).get<TwoBtn_popupManager>();
}

}  // namespace clip_scenes
