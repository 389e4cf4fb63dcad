/*
 * Assembles the clip main scene and hands its parts to the controller's manager. The controller
 * exists before anything else that refers to it, then comes the catalogue with its row pattern,
 * then a UI root for the top bar, its extra buttons, the covers and the popups. Most of the work
 * is filling the manager's fields: some with live objects, one with a template to be made later.
 * Popups are created in advance as children of that root, and the scale they inherit depends on
 * the parent chosen for them.
 */
#include "clips/scenes/ClipMainScene.h"

#include "clips/PushBridge_manager.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/Showing_menuInfo_manager.h"
#include "clips/SubFuncs_vesk_main.h"
#include "clips/scenes/CatalogueArea.h"
#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/scenes/ClipBars.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "core/ObjectHelper.h"
#include "core/Quit_manager.h"
#include "core/SmoothScroll_manager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/EntryLook.h"
#include "core/scenes/LanguagePopup.h"
#include "core/scenes/LoadingCover.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

constexpr const char* kControllerName = "0_SceneManager";
constexpr const char* kUiRootName = "UI Root";
constexpr float kPopupHolderScale = 0.5f;
// The bottom bar and its news strip, in the catalogue's design pixels (1080 wide), and a margin.
constexpr int kBottomRoom = (clip_bars::kBottomBarHeight + clip_bars::kNewsHeight) * 3 / 2 + 24;

// Lower than the bar's 100, which leaves 20 free above and below each button.
constexpr int kTopButtonHeight = 60;
constexpr int kTopFontSize = 22;
// Centred at 2 and 180 wide, this button spans -88 to 92. The language button spans 104 to 228, so
// 12 stay free between them; widening either one uses up that gap.
constexpr float kTodayUploadsX = 2.0f;
constexpr int kTodayUploadsWidth = 180;
constexpr float kLanguageButtonX = 166.0f;
constexpr int kLanguageButtonWidth = 124;
// On Android the random button takes the language button's place; elsewhere the controller moves
// it to its own.
constexpr float kRandomButtonX = 170.0f;
constexpr int kRandomButtonWidth = 110;
constexpr int kUrlCheckWidth = 150;

// Object name and method are separate here, unlike the bottom bar's buttons: "select_lang_btn"
// sends "onClick_select_lang". The button is centred vertically in `parent`; a caller that wants
// another height moves it afterwards.
engine::GameObject& add_top_button(engine::GameObject& parent, const std::string& name,
                                   const std::string& code, const std::string& caption, int width,
                                   float x, engine::GameObject& controller,
                                   const std::string& method) {
    engine::GameObject& button =
        popup_look::add_tappable(parent, name, "rounded", width, kTopButtonHeight,
                                 entry_look::kBackgroundColor, 3, x, 0, controller, method);
    popup_look::add_localized_label(button, "Label", code, caption, width, kTopFontSize,
                                    entry_look::kTitleColor, 4)
        .set_overflow(widgets::Overflow::resize_freely);
    return button;
}

}  // namespace

// Expects an engine without these objects. Steps that read an earlier result fix the order: the
// row gets its bottom room before the manager receives it, and the top bar is placed before
// buttons are added to it.
void build_clip_main(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    engine::GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<SceneManager_vesk_main>();
    controller.add<SubFuncs_vesk_main>();
    controller.add<Showing_menuInfo_manager>();
    // The bridge lives on an object of its own, under the name its class defines, and reaches the
    // manager through an engine reference.
    engine.create_object(PushBridge_manager::kObjectName).add<PushBridge_manager>().sceneManager =
        engine::Ref<SceneManager_vesk_main>(manager);

    const catalogue_templates::CatalogueArea area =
        catalogue_templates::build_catalogue_area(controller);
    // Room under each row for the bottom bar, so the last row can scroll clear of it.
    catalogue_parts::add_box(*area.row_template, "bottom_room", "rect", 1, kBottomRoom,
                             widgets::Color::from_bytes(0, 0, 0, 0), 0, 0,
                             catalogue_look::kScrollBarY, widgets::Pivot::top);
    // By now the pattern includes its bottom room, so rows made from it carry that room as well.
    manager.One_Horizon_scroll_Prefab = area.row_template->ref();
    manager.smoothScroll_manager = area.smoothScroll_manager;
    manager.showingToday_manager = area.showingToday_manager;
    manager.horizontal_scrolls = area.horizontal_scrolls->ref();
    manager.vertical_scrollBar = area.vertical_scrollBar;
    // These two limits come from the same header as the area built above, so the manager moves the
    // rows between the positions they were laid out for.
    manager.horizontal_scrolls_y_up = catalogue_templates::kRowsYUp;
    manager.horizontal_scrolls_y_down = catalogue_templates::kRowsYDown;
    manager.middle_uiRoot_prefab = clip_bars::bottom_bar_root();

    engine::GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    clip_bars::place_top_bar(root, controller, "go_out");
    // place_top_bar returns the manager component, so the bar's object is fetched by its name.
    // This has to follow the call above, and the names must match those used in clip_bars.
    engine::GameObject* bar = root.find_child("upbar");
    manager.left_white_obj = bar->find_child("left_white_obj")->ref();
    manager.select_lang_btn =
        add_top_button(*bar, "select_lang_btn", "LANG_BUTTON", "언어", kLanguageButtonWidth,
                       kLanguageButtonX, controller, "onClick_select_lang")
            .ref();
    manager.btn_showRandom_android =
        add_top_button(*bar, "btn_showRandom_android", "VESK_RANDOM_TODAY", "랜덤",
                       kRandomButtonWidth, kRandomButtonX, controller, "onClick_show_randomToday")
            .ref();
    // No reference is kept for this button, since the controller only has to receive its message.
    add_top_button(*bar, "goto_today_uploaed", "VESK_TODAY_UPLOADS", "오늘 업데이트",
                   kTodayUploadsWidth, kTodayUploadsX, controller, "goto_today_uploaed");
    engine::GameObject& url_check =
        add_top_button(*bar, "btn_urlCheck_forTest", "VESK_URL_CHECK", "재생 점검", kUrlCheckWidth,
                       kTodayUploadsX, controller, "onClick_goto_urlCheck");
    // Moves the button down by one bar height. Its 60 pixels then span -70 to -130, entirely below
    // the bar's lower edge at -50, so it does not cover the uploads button that has the same x.
    ObjectHelper::set_local_y(url_check, -clip_bars::kTopBarHeight);
    // Starts hidden; the manager holds the reference needed to show it.
    url_check.set_active(false);
    manager.btn_urlCheck_forTest = url_check.ref();
    engine::GameObject& tests = popup_look::add_child(root, "test_thumb_uis");
    manager.test_thumb_uis = tests.ref();

    const engine::Template cover = popup_templates::loading_cover();
    // Each template brings its own name, and the object made from it is given that same name.
    manager.loading_obj_with_whiteBG = ObjectHelper::create_obj(cover, &root, cover.name).ref();
    engine::GameObject& indicator = catalogue_parts::add_handoff_indicator(root);
    // Both fields refer to one indicator, so hiding it through either of them hides it for both.
    manager.loading_obj_normal = indicator.ref();
    manager.loading_obj = indicator.ref();

    const engine::Template language = popup_templates::language_popup();
    manager.lang_select_popup = ObjectHelper::create_obj(language, &root, language.name).ref();
    engine::GameObject& popups = popup_look::add_child(root, "popups");
    popups.set_local_scale({kPopupHolderScale, kPopupHolderScale, 1.0f});
    // These two go under the half-scale holder, so a popup set to scale 2 appears at 1. The
    // prompts made further down hang directly on the root and are not halved.
    for (const engine::Template& popup :
         {popup_templates::one_button_popup(), popup_templates::one_button_popup_very_big()})
        ObjectHelper::create_obj(popup, &popups, popup.name);
    // Asked for no scale: at the root's own.
    const engine::Template push = popup_templates::two_button_popup_for_push();
    ObjectHelper::create_obj(push, &root, push.name);

    engine::GameObject& quit = engine.create_object("quit_manager");
    const engine::Template prompt = popup_templates::two_button_popup();
    // The prompt must carry a TwoBtn_popupManager, because that component and not the object is
    // what the quit manager gets. It is a separate object from the push popup, so neither can
    // overwrite the other's text or buttons.
    quit.add<Quit_manager>().twoBtn_popupManager =
        ObjectHelper::create_obj(prompt, &root, prompt.name).get<TwoBtn_popupManager>();

    // The outer root is stored here; the place where panels open lies two levels further down.
    manager.uiroot_frontMost = clip_bars::place_front_most(engine).ref();
}

}  // namespace clip_scenes
