/*
 * Builds the scheduler screen from top to bottom: server row, action grid, change row, list, then
 * the hidden result panel and the loading overlay. The manager and its helper component are put on
 * the controller object first, since the buttons call that object by method name and the widgets
 * are stored in the manager's fields. The controls that act on the list share one group object,
 * which lets the manager switch them together.
 */
#include "authoring/scenes/ShowTodayScene.h"

#include <string>

#include "authoring/scenes/ToolLook.h"
#include "authoring/vesk_ShowToday_manager.h"
#include "authoring/vesk_ShowToday_subFuncs.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr float kServerRowY = 480.0f;
constexpr float kToggleX = -310.0f;
constexpr float kLoadX = 205.0f;
constexpr int kLoadWidth = 250;

// Row heights and column centres of a two by two grid; the build loop picks from them by index.
constexpr float kActionRowY[] = {390.0f, 305.0f};
constexpr float kActionX[] = {-170.0f, 170.0f};
constexpr int kActionWidth = 320;

constexpr float kChangeY = 215.0f;
constexpr int kFieldHeight = 64;
constexpr int kFieldFontSize = 24;
// The change row spans the action rows' width; the date field is the wider, for its hint.
constexpr float kFileNameX = -230.0f;
// Worked out so the row fits -330 to 330: the file field covers -330 to -130, the date field -118
// to 128 and the button 140 to 330, with gaps of 12. A change to one width or centre means
// recomputing the others.
constexpr int kFileNameWidth = 200;
constexpr float kDateX = 5.0f;
constexpr int kDateWidth = 246;
constexpr float kChangeX = 235.0f;
constexpr int kChangeWidth = 190;

constexpr float kListY = -235.0f;
constexpr int kListHeight = 760;
constexpr int kListFontSize = 22;

constexpr int kResultWidth = 600;
constexpr int kResultHeight = 380;
constexpr int kResultFontSize = 26;
constexpr int kResultButtonWidth = 200;

// The method string serves twice, as the button's object name and as the operation it calls, so it
// must match a method on the controller object.
struct Action {
    const char* method;
    const char* code;
    const char* caption;
};
// The order sets the place on the screen, left to right and then down. The grid has room for four
// entries; a fifth would need another row height.
constexpr Action kActions[] = {
    {"IEnum_onClick_all_intialize", "SHOWTODAY_CLEAR_ALL", "모든 날짜 지우기"},
    {"IEnum_onClick_random_ordering", "SHOWTODAY_RANDOM", "빈 곳에 무작위 날짜"},
    {"IEnum_onClick_remove_smaeDate", "SHOWTODAY_REMOVE_SAME", "중복 날짜 지우기"},
    {"onClick_check_showToday_dates", "SHOWTODAY_CHECK", "빈 날짜 확인"},
};

// Fills the manager's label itself but returns the panel, which the caller stores.
GameObject& add_result_panel(GameObject& root, vesk_ShowToday_manager& manager,
                             GameObject& controller) {
    GameObject& result = child(root, "result_obj", 0, 0);
    // The panel gets a layer of its own at popup depth, so it is drawn over the list and the
    // buttons.
    popup_look::make_layer(result, popup_look::kPopupDepth);
    popup_look::add_backdrop(result, "dim");
    popup_look::add_panel(result, "panel", kResultWidth, kResultHeight);
    manager.label_result =
        popup_look::add_label(result, "label_result", "", kResultWidth - popup_look::kTextInset,
                              kResultFontSize, popup_look::kTextColor, 3, 0, popup_look::kMessageY);
    add_button(result, "onClick_unshow_result", "TOOL_OK", "확인", ButtonKind::primary,
               kResultButtonWidth, kButtonFontSize, 0, popup_look::button_row_y(kResultHeight),
               controller, "onClick_unshow_result");
    // Hidden only after its parts are in place; the manager still holds the label and can set its
    // text before showing the panel.
    result.set_active(false);
    return result;
}

}  // namespace

void build_show_today(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<vesk_ShowToday_manager>();
    controller.add<vesk_ShowToday_subFuncs>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "SHOWTODAY_TITLE", "오늘의 컨텐츠 관리");
    add_close_button(root, controller);

    manager.toggle_testServer = add_toggle(root, "toggle_testServer", "SHOWTODAY_TEST_SERVER",
                                           "테스트 서버", kToggleX, kServerRowY, true);
    add_button(root, "IEnum_onClick_load", "SHOWTODAY_LOAD", "목록 불러오기", ButtonKind::primary,
               kLoadWidth, kButtonFontSize, kLoadX, kServerRowY, controller, "IEnum_onClick_load");

    // The server toggle and the load button stay outside this group, so switching the group off
    // does not take them away.
    GameObject& group = child(root, "control_group", 0, 0);
    for (std::size_t i = 0; i < std::size(kActions); ++i) {
        const Action& action = kActions[i];
        // Index 2, for example, gives column 2 % 2 = 0 and row 2 / 2 = 1, so the button lands at
        // (-170, 305).
        add_button(group, action.method, action.code, action.caption, ButtonKind::secondary,
                   kActionWidth, kButtonFontSize, kActionX[i % 2], kActionRowY[i / 2], controller,
                   action.method);
    }
    manager.input_fileName = add_input(group, "input_fileName", "파일 코드", kFileNameWidth,
                                       kFieldHeight, kFieldFontSize, kFileNameX, kChangeY);
    manager.input_date = add_input(group, "input_date", "날짜 (yyyyMMdd)", kDateWidth, kFieldHeight,
                                   kFieldFontSize, kDateX, kChangeY);
    add_button(group, "IEnum_onClick_change_showTodays", "SHOWTODAY_CHANGE", "날짜 바꾸기",
               ButtonKind::primary, kChangeWidth, kButtonFontSize, kChangeX, kChangeY, controller,
               "IEnum_onClick_change_showTodays");
    manager.control_group = group.ref();

    const ScrollArea list = add_scroll_area(root, "list_view", "label_list_scrollBar", kViewWidth,
                                            kListHeight, kViewX, kListY);
    // The inset is taken off twice for the width, once per side, and y is negative because the
    // text starts below the top of the content.
    widgets::Label& label =
        add_block(*list.content, "label_list", kViewWidth - 2 * static_cast<int>(kViewInset),
                  kListFontSize, kText, kViewInset, -kViewInset);
    // Its box is the drag area over the list, sized to the text by each listing.
    label.object().add<widgets::BoxCollider>();
    manager.label_list = label;
    manager.label_list_scrollBar = list.bar;

    manager.result_obj = add_result_panel(root, manager, controller).ref();
    manager.loading_obj = add_loading(root, "loading_obj").ref();
}

}  // namespace authoring_scenes
