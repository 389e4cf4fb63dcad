/*
 * Builds the category menu editor in two parts: the language toggles, load button and state line,
 * which are there from the start, and a centre group with the rows and the save button, which
 * starts hidden. The manager receives the group, the row template and the loading overlay as
 * references, so it can reveal the group and copy the template once a menu has been loaded. Column
 * heads and row fields take their x positions from the same constants, which keeps them aligned.
 */
#include "authoring/scenes/MenuEditorScene.h"

#include <string>

#include "authoring/SceneManager_menuEditor.h"
#include "authoring/SubFuncs_menuEditor.h"
#include "authoring/menuEditor_oneLine_manager.h"
#include "authoring/scenes/ToolLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

// Both language toggles report to this one method, so the handler has to tell from their state
// which language is meant.
constexpr const char* kToggleMethod = "toggle_val_changed";

constexpr float kLanguageY = 480.0f;
constexpr float kKoreanX = -310.0f;
constexpr float kEnglishX = -120.0f;
constexpr float kLoadX = 215.0f;
constexpr int kLoadWidth = 250;

constexpr float kViewY = -45.0f;
constexpr int kViewHeight = 860;
// Row fields are centred on the row's y and are 56 high, so the first row's top edge lies at -38 +
// 28 = -10, ten units below the content's origin.
constexpr float kFirstRowY = -38.0f;
constexpr float kHeadY = 410.0f;
constexpr int kHeadFontSize = 22;

// A row's fields from its left edge: code, title, weight, then the latest-order box.
constexpr int kRowHeight = 56;
constexpr int kRowFontSize = 22;
constexpr int kCodeWidth = 160;
constexpr int kTitleWidth = 290;
constexpr int kWeightWidth = 80;
constexpr float kGap = 14.0f;
// Each centre is the widths and gaps to its left plus half its own width: code 80, title 160 + 14
// + 145 = 319, weight 160 + 28 + 290 + 40 = 518. A changed width shifts the fields after it, and
// the heads with them.
constexpr float kCodeX = kCodeWidth / 2.0f;
constexpr float kTitleX = kCodeWidth + kGap + kTitleWidth / 2.0f;
constexpr float kWeightX = kCodeWidth + 2 * kGap + kTitleWidth + kWeightWidth / 2.0f;
constexpr float kLatestX = kCodeWidth + 3 * kGap + kTitleWidth + kWeightWidth + kToggleBox / 2.0f;

// The save button spans 90 to 340 and the state line runs from -330 to 70, so they share the space
// under the rows without touching.
constexpr float kSaveX = 215.0f;
constexpr float kSaveY = -540.0f;
constexpr int kSaveWidth = 250;
constexpr float kStateX = -330.0f;
constexpr float kStateY = -500.0f;
constexpr int kStateWidth = 400;
constexpr int kStateFontSize = 22;

widgets::Toggle& add_language_toggle(GameObject& root, const std::string& name,
                                     const std::string& code, const std::string& caption, float x,
                                     GameObject& controller) {
    widgets::Toggle& toggle = add_toggle(root, name, code, caption, x, kLanguageY, false);
    // The target and method are set only after the toggle has been built in its off state; both
    // are needed for a change to reach the controller.
    toggle.on_change.set_target(&controller);
    toggle.on_change.set_method(kToggleMethod);
    return toggle;
}

// Builds the one row that the others are copied from. Its component refers to the inputs and
// toggle inside this same row, so a field added here also needs its reference set here if the
// copies are to have it.
GameObject& add_row_template(GameObject& content) {
    // The leftmost field starts at the row's origin.
    GameObject& row = child(content, "oneline_list_prefab", kViewInset, kFirstRowY);
    auto& line = row.add<menuEditor_oneLine_manager>();
    line.input_code =
        add_input(row, "input_code", "", kCodeWidth, kRowHeight, kRowFontSize, kCodeX, 0);
    line.input_title =
        add_input(row, "input_title", "", kTitleWidth, kRowHeight, kRowFontSize, kTitleX, 0);
    line.input_weight =
        add_input(row, "input_weight", "", kWeightWidth, kRowHeight, kRowFontSize, kWeightX, 0);
    // No caption or text code: the column head names the box.
    line.is_latest_order_toggle =
        add_toggle(row, "is_latest_order_toggle", "", "", kLatestX, 0, false);
    return row;
}

void add_heads(GameObject& group) {
    // The heads sit outside the scrolling content so that they stay put while the rows move. They
    // therefore have to work out the rows' left edge themselves: the view's centre, less half its
    // width, plus the inset at which the row template is placed.
    const float left = kViewX - kViewWidth / 2.0f + kViewInset;
    struct Head {
        const char* name;
        const char* code;
        const char* text;
        float x;
    };
    const Head heads[] = {
        {"head_code", "MENUEDITOR_HEAD_CODE", "코드", kCodeX},
        {"head_title", "MENUEDITOR_HEAD_TITLE", "제목", kTitleX},
        {"head_weight", "MENUEDITOR_HEAD_WEIGHT", "순서", kWeightX},
        {"head_latest", "MENUEDITOR_HEAD_LATEST", "최신순", kLatestX},
    };
    for (const Head& head : heads)
        popup_look::add_localized_label(group, head.name, head.code, head.text, 0, kHeadFontSize,
                                        kHint, 2, left + head.x, kHeadY)
            .set_overflow(widgets::Overflow::resize_freely);
}

}  // namespace

void build_menu_editor(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<SceneManager_menuEditor>();
    controller.add<SubFuncs_menuEditor>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "MENUEDITOR_TITLE", "카테고리 메뉴 편집");
    add_close_button(root, controller);

    manager.toggle_vesk_kr = add_language_toggle(root, "Toggle_Korean", "MENUEDITOR_KOREAN",
                                                 "한국어", kKoreanX, controller);
    manager.toggle_vesk_en = add_language_toggle(root, "Toggle_English", "MENUEDITOR_ENGLISH",
                                                 "English", kEnglishX, controller);
    manager.load_btn = add_button(root, "load_btn", "MENUEDITOR_LOAD", "메뉴 불러오기",
                                  ButtonKind::primary, kLoadWidth, kButtonFontSize, kLoadX,
                                  kLanguageY, controller, "IEnum_onClick_load")
                           .ref();
    // Placed on the root, not in the centre group, so that it can show a message while that group
    // is hidden.
    manager.label_state =
        add_block(root, "label_state", kStateWidth, kStateFontSize, kWarning, kStateX, kStateY);

    // The group sits at the origin, so positions inside it are the same as on the screen.
    GameObject& centre = child(root, "centerUIs", 0, 0);
    add_heads(centre);
    const ScrollArea rows = add_scroll_area(centre, "rows_view", "rows_scrollBar", kViewWidth,
                                            kViewHeight, kViewX, kViewY);
    manager.oneline_list_prefab = add_row_template(*rows.content).ref();
    add_button(centre, "IEnum_onClick_save", "MENUEDITOR_SAVE", "저장하기", ButtonKind::primary,
               kSaveWidth, kButtonFontSize, kSaveX, kSaveY, controller, "IEnum_onClick_save");
    // Hidden only after its contents are built; the load button is outside the group and so
    // remains usable.
    centre.set_active(false);
    manager.centerUIs = centre.ref();

    manager.loading_obj = add_loading(root, "loading_obj").ref();
}

}  // namespace authoring_scenes
