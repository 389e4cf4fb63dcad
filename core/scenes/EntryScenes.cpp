/*
 * Builds the scenes the app starts through and registers each builder under its scene name. The
 * fuller builders create a controller object and a UI root, add the controls, and then fill the
 * manager's public references, while taps travel back as method names sent to the controller or to
 * a popup. Scenes with localised labels place the localisation manager before anything else. The
 * cover and the popups hang under the same UI root as the controls and are lifted over them by
 * layer depth.
 */
#include "core/scenes/EntryScenes.h"

#include "core/LoadingScene_manager.h"
#include "core/ObjectHelper.h"
#include "core/SceneManager_loading.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/EntryLook.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/MenuPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/PushNotiObject.h"
#include "core/scenes/RisingLights.h"
#include "core/scenes/TwoButtonPopups.h"
#include "core/vesk_testUI_manager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/UiRoot.h"

namespace entry_scenes {
namespace {

using namespace entry_look;

constexpr const char* kControllerName = "0_SceneManager";
constexpr const char* kUiRootName = "UI Root";

// Layer depths: the scene, the cover over it, the popups over everything.
constexpr int kCoverDepth = 80;

constexpr float kTitleY = 430.0f;
constexpr float kSubtitleY = 350.0f;
// With cards 250 high, the clip card covers y from -15 to 235 and the advert card from -315 to
// -65, which leaves 50 pixels between them. A change to the card height has to be checked against
// both values.
constexpr float kClipCardY = 110.0f;
constexpr float kAdvertCardY = -190.0f;
constexpr int kTextWidth = 640;

// The hidden spot sits in the top-left corner, where no control is.
constexpr int kAdminSpotSize = 140;
// At 140 pixels wide and high the spot spans x from -360 to -220 and y from 500 to 640, flush with
// the corner of a 720 x 1280 root.
constexpr float kAdminSpotX = -290.0f;
constexpr float kAdminSpotY = 570.0f;
constexpr float kAdminInputY = -420.0f;
constexpr int kAdminInputWidth = 420;
constexpr int kAdminInputHeight = 76;
constexpr int kAdminInputFontSize = 30;
constexpr const char* kAdminInputMask = "●";

constexpr float kTestUiY = -535.0f;
constexpr int kTestUiWidth = 660;
constexpr int kTestUiHeight = 190;
// The offsets of the state line, the status line and the buttons count from the panel, not from
// the UI root: buttons at -44 in a panel at -535 end up at y = -579 under the root.
constexpr float kTestStateY = 66.0f;
constexpr float kTestStatusY = 26.0f;
constexpr int kTestStatusFontSize = 22;
constexpr float kTestButtonY = -44.0f;
constexpr float kTestButtonStep = 210.0f;
constexpr int kTestButtonWidth = 196;
constexpr int kTestButtonFontSize = 24;
// The front-most root of the test tools, over every popup.
constexpr int kFrontMostDepth = 200;

constexpr int kMenuButtonSize = 84;
constexpr float kMenuButtonX = 300.0f;
constexpr float kMenuButtonY = 570.0f;
constexpr int kMenuBars = 3;
constexpr int kMenuBarWidth = 36;
constexpr int kMenuBarHeight = 5;
constexpr float kMenuBarGap = 11.0f;
constexpr int kMenuCaptionFontSize = 20;
constexpr float kMenuCaptionY = -62.0f;

// The lights rise over the background, under everything else.
constexpr int kLightDepth = 0;

constexpr float kBackButtonX = -300.0f;
constexpr float kBackButtonY = 570.0f;
constexpr int kBackButtonSize = 90;
constexpr int kBackArrowSize = 36;

engine::GameObject& ui_root(engine::Engine& engine) {
    engine::GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    add_background(root, "background", kBackgroundColor, 0);
    return root;
}

void add_heading(engine::GameObject& parent, const LocalizedText& title,
                 const LocalizedText& subtitle) {
    popup_look::add_localized_label(parent, "Label_title", title.code, title.text, kTextWidth,
                                    kTitleFontSize, kTitleColor, 1, 0, kTitleY);
    popup_look::add_localized_label(parent, "Label_subtitle", subtitle.code, subtitle.text,
                                    kTextWidth, kSubtitleFontSize, kSubtitleColor, 1, 0,
                                    kSubtitleY);
}

const LocalizedText kClipTitle{"MODE_CLIP_TITLE", "영상 클립으로 배우기"};
const LocalizedText kClipText{"MODE_CLIP_TEXT", "짧은 실제 영상을 구간별로 따라 배워요"};
// The advert pair is used twice, on the selector's card and as the heading of the advert entry
// scene, so an edit here changes both.
const LocalizedText kAdvertTitle{"MODE_ADVERT_TITLE", "TV 광고로 배우기"};
const LocalizedText kAdvertText{"MODE_ADVERT_TEXT", "광고 영상을 문장별로 따라 배워요"};

// The menu's entry in the top-right corner: a round button with three bars and a caption.
void add_menu_button(engine::GameObject& parent, engine::GameObject& menu) {
    // The tap goes straight to the menu popup's object, not to the scene's controller, so the
    // popup has to exist before this button is made.
    engine::GameObject& button =
        popup_look::add_tappable(parent, "onclick_show", "circle", kMenuButtonSize, kMenuButtonSize,
                                 kFieldColor, 1, kMenuButtonX, kMenuButtonY, menu, "onclick_show");
    // The factor 1 - i spreads the bars around the button's middle: with a gap of 11 they land at
    // y = 11, 0 and -11. This centring fits three bars; another count needs another factor.
    for (int i = 0; i < kMenuBars; ++i)
        popup_look::add_sprite(button, "bar_" + std::to_string(i), "rounded", kMenuBarWidth,
                               kMenuBarHeight, kTitleColor, 2, 0,
                               kMenuBarGap * static_cast<float>(1 - i));
    popup_look::add_localized_label(button, "Label", "MENU_BUTTON", "메뉴", kMenuButtonSize * 2,
                                    kMenuCaptionFontSize, kSubtitleColor, 2, 0, kMenuCaptionY);
}

widgets::TextInput& add_admin_input(engine::GameObject& parent) {
    engine::GameObject& field =
        popup_look::add_sprite(parent, "input_hidden_forAdminOpen", "rounded", kAdminInputWidth,
                               kAdminInputHeight, kFieldBorderColor, 1, 0, kAdminInputY)
            .object();
    // A sprite 4 pixels smaller on top of the border-coloured one leaves a rim of 2 pixels on each
    // side: 420 x 76 outside, 416 x 72 inside.
    popup_look::add_sprite(field, "field", "rounded", kAdminInputWidth - 4, kAdminInputHeight - 4,
                           kFieldColor, 2);
    field.add<widgets::BoxCollider>().auto_fit = true;
    auto& input = field.add<widgets::TextInput>();
    input.mask = kAdminInputMask;
    // No cap of its own: the code is as long as the setting makes it, and a long one shrinks
    // into the height of one line rather than running out of the field.
    widgets::Label& label =
        popup_look::add_label(field, "Label", kAdminInputMask, kAdminInputWidth - 40,
                              kAdminInputFontSize, kTitleColor, 3);
    // The order matters. The label is created holding one mask character, so its height here is
    // that of a single line; the height is read before the overflow mode changes, set again
    // afterwards, and only then is the sample character cleared. Measuring an empty label, or one
    // already set to shrink, need not give the same height.
    const int line_height = label.height();
    label.set_overflow(widgets::Overflow::shrink_content);
    label.set_height(line_height);
    label.set_text("");
    input.label = label;
    // The field starts inactive, with its label already connected, and the caller keeps the
    // returned input to reach it later.
    field.set_active(false);
    return input;
}

// The panel is its own message target: vesk_testUI_manager sits on the same object that the three
// buttons send to, so the scene's controller takes no part in their taps.
engine::GameObject& add_test_panel(engine::GameObject& parent) {
    engine::GameObject& panel =
        popup_look::add_sprite(parent, "testUI", "rounded", kTestUiWidth, kTestUiHeight,
                               kFieldBorderColor, 1, 0, kTestUiY)
            .object();
    popup_look::add_sprite(panel, "field", "rounded", kTestUiWidth - 4, kTestUiHeight - 4,
                           kFieldColor, 2);
    popup_look::add_label(panel, "Label_test_state", "TEST UI", kTestUiWidth - 40,
                          kSubtitleFontSize, kTitleColor, 3, 0, kTestStateY);
    auto& manager = panel.add<vesk_testUI_manager>();
    manager.label_status =
        popup_look::add_label(panel, "label_status", "", kTestUiWidth - 40, kTestStatusFontSize,
                              kSubtitleColor, 3, 0, kTestStatusY);
    // This stores a recipe and creates nothing yet: a name, and a builder that gives the new root
    // a layer at depth 200. The lambda captures nothing, so it stays valid after this function
    // returns.
    manager.uiroot_frontMost_forTest_prefab = {
        std::string(vesk_testUI_manager::kFrontRootName),
        [](engine::GameObject& root) { popup_look::make_layer(root, kFrontMostDepth); }};
    struct Switch {
        const char* method;
        const char* code;
        const char* caption;
        popup_look::ButtonKind kind;
    };
    // Each method string becomes both the button's object name and the message it sends, so its
    // spelling must follow the manager's.
    const Switch switches[] = {
        {"onClick_testmode", "TESTUI_TEST_MODE", "테스트 모드", popup_look::ButtonKind::primary},
        {"onClick_nomalMode", "TESTUI_NORMAL_MODE", "일반 모드", popup_look::ButtonKind::primary},
        {"onClick_delete_allData", "TESTUI_DELETE_CACHE", "캐시 지우기",
         popup_look::ButtonKind::secondary},
    };
    // Starting one step to the left puts the three buttons at x = -210, 0 and 210; at 196 pixels
    // wide they have 14 pixels between them.
    float x = -kTestButtonStep;
    for (const Switch& one : switches) {
        engine::GameObject& button = popup_look::add_localized_button(
            panel, one.method, one.code, one.caption, one.kind, kTestButtonWidth, x, kTestButtonY,
            panel, panel, one.method);
        // The call above takes no font size, so the caption is found by its child name and resized
        // afterwards. If the child or its label is absent, the button simply keeps the size it was
        // built with.
        if (engine::GameObject* text = button.find_child("Label"))
            if (auto* label = text->get<widgets::Label>())
                label->set_font_size(kTestButtonFontSize);
        x += kTestButtonStep;
    }
    panel.set_active(false);
    return panel;
}

// The box is as large as the background, so the cover both hides the controls beneath it and takes
// the taps meant for them. It is returned active, which means the selector starts out covered.
engine::GameObject& add_cover(engine::Engine& engine, engine::GameObject& root) {
    engine::GameObject& cover = engine.create_object("blocked_img", &root);
    popup_look::make_layer(cover, kCoverDepth);
    add_background(cover, "cover", kBackgroundColor, 0);
    auto& box = cover.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(kFullScreenSize), static_cast<float>(kFullScreenSize), 1.0f};
    return cover;
}

}  // namespace

void build_first_scene(engine::Engine& engine) {
    ui_root(engine);
    engine.create_object(kControllerName).add<LoadingScene_manager>();
}

void build_selector(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    // The controller comes before the controls because the cards and the hidden spot need it as
    // their message target.
    engine::GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<SceneManager_select>();
    engine::GameObject& root = ui_root(engine);
    add_heading(root, {"SELECTOR_TITLE", "실제 영상으로 배우는 중국어"},
                {"SELECTOR_SUBTITLE", "학습 방법을 선택해 주세요"});
    add_mode_card(root, "onClick_vesktolmar", kClipTitle, kClipText, kClipCardColor, kClipCardY,
                  controller);
    add_mode_card(root, "onClick_peltotolmar", kAdvertTitle, kAdvertText, kAdvertCardColor,
                  kAdvertCardY, controller);
    add_spot(root, "onClick_Admin_open", kAdminSpotSize, kAdminSpotSize, kAdminSpotX, kAdminSpotY,
             controller, "onClick_Admin_open");
    manager.input_hidden_forAdminOpen = add_admin_input(root);
    manager.testUI = add_test_panel(root).ref();
    manager.blocked_img = add_cover(engine, root).ref();
    // Here the popup is created along with the scene and its manager component is fetched at once.
    // The advert entry scene stores a template instead and leaves the creation for later.
    const engine::Template popup = popup_templates::two_button_popup();
    manager.twoBtn_popupManager =
        ObjectHelper::create_obj(popup, &root, popup.name).get<TwoBtn_popupManager>();
    manager.im_PushNoti_obj_prefab = entry_templates::push_noti_object();
}

void build_advert_entry(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    engine::GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<SceneManager_loading>();
    engine::GameObject& root = ui_root(engine);
    add_rising_lights(root, kLightDepth);
    add_heading(root, kAdvertTitle, kAdvertText);
    // The spot has no picture, so the arrow added as its child is what marks it. The tap area is
    // 90 pixels wide and the arrow 36, which leaves a margin for the finger.
    engine::GameObject& back = add_spot(root, "onClick_goout", kBackButtonSize, kBackButtonSize,
                                        kBackButtonX, kBackButtonY, controller, "onClick_goout");
    popup_look::add_sprite(back, "arrow", "triangle_left", kBackArrowSize, kBackArrowSize,
                           kTitleColor, 1);
    manager.uiroot_camera = root.ref();
    const engine::Template popup = popup_templates::two_button_popup();
    // The popup template is captured by value because the local variable is gone by the time the
    // builder runs; a reference would dangle. Running it gives a holder named "endPopup" with the
    // two-button popup as its child.
    manager.endPopup_prefab = {"endPopup", [popup](engine::GameObject& holder) {
                                   ObjectHelper::create_obj(popup, &holder, popup.name);
                               }};
    // Placed before the menu button, which needs the menu object as its target. The option screen
    // is not needed here, since it opens from inside the menu.
    const popup_templates::MenuObjects menu = popup_templates::place_menu(root);
    add_menu_button(root, *menu.menu_popup);
}

void build_empty_scene(engine::Engine& engine) {
    ui_root(engine);
}

// Two names share the empty builder, so giving one of them a real scene means changing its line
// here and leaves the other as it is.
void register_entry_scenes(engine::Engine& engine) {
    engine.register_scene(scene_names::kFirst, build_first_scene);
    engine.register_scene(scene_names::kSelector, build_selector);
    engine.register_scene(scene_names::kAdvertEntry, build_advert_entry);
    engine.register_scene(scene_names::kClipMain, build_empty_scene);
    engine.register_scene(scene_names::kAdvertList, build_empty_scene);
}

}  // namespace entry_scenes
