/*
 * Builds the flag panel as one self-contained object: its controls are children placed from the
 * panel's centre, and its buttons call methods on the panel itself, not on the scene's controller.
 * A scene therefore only has to supply a parent, a height and a loading overlay, and keep the
 * returned object so that it can show it.
 */
#include "authoring/scenes/DbUpdatorPanel.h"

#include "authoring/DB_updator_manager.h"
#include "authoring/DB_updator_subFuncs.h"
#include "authoring/scenes/ToolLook.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr int kPanelWidth = 690;
constexpr int kPanelHeight = 560;
// Half the height, 280, is the panel's top edge, and the rows are measured down from it: the
// button rows come out at 65, -30 and -125, and the progress line at -190.
constexpr float kTop = kPanelHeight / 2.0f;
constexpr float kLeft = -kPanelWidth / 2.0f + 20.0f;
constexpr float kHeadY = kTop - 40.0f;
constexpr float kInputY = kTop - 110.0f;
constexpr int kInputWidth = 650;
constexpr int kInputHeight = 72;
constexpr int kInputFontSize = 24;
constexpr float kRowY[] = {kTop - 215.0f, kTop - 310.0f, kTop - 405.0f};
constexpr float kColumnX[] = {-165.0f, 165.0f};
constexpr int kButtonWidth = 320;
constexpr float kProgressY = kTop - 470.0f;
constexpr int kProgressWidth = 650;
constexpr int kProgressFontSize = 22;

struct PanelButton {
    const char* method;
    const char* code;
    const char* caption;
    ButtonKind kind;
};
// Order decides position: entries fill the grid left to right, then down. Two columns and three
// rows hold exactly these six, so a seventh would read past the end of kRowY unless a row is added
// there.
constexpr PanelButton kButtons[] = {
    {"IEnum_onClick_update_toTEST", "DBUPDATOR_TO_TEST", "테스트로 바꾸기", ButtonKind::primary},
    {"IEnum_onClick_update_toNORMAL", "DBUPDATOR_TO_NORMAL", "일반으로 바꾸기",
     ButtonKind::primary},
    {"onClick_update_to_PLAY_WITH_NEW_PLUGIN", "DBUPDATOR_ADD_MARK", "새 플레이어 표시 넣기",
     ButtonKind::secondary},
    {"onClick_remove_to_PLAY_WITH_NEW_PLUGIN", "DBUPDATOR_REMOVE_MARK", "새 플레이어 표시 빼기",
     ButtonKind::secondary},
    {"onClick_clear", "DBUPDATOR_CLEAR", "입력 지우기", ButtonKind::secondary},
    {"onClick_x", "TOOL_CLOSE", "닫기", ButtonKind::secondary},
};

}  // namespace

GameObject& add_db_updator_panel(GameObject& parent, float y, GameObject& loading) {
    GameObject& panel = popup_look::add_sprite(parent, kDbUpdatorName, "rounded", kPanelWidth,
                                               kPanelHeight, kPanelColor, 1, 0, y)
                            .object();
    auto& manager = panel.add<DB_updator_manager>();
    panel.add<DB_updator_subFuncs>();
    manager.loadingOBj = loading.ref();
    popup_look::add_localized_label(panel, "Label_title", "DBUPDATOR_TITLE",
                                    "DB 일괄 변경 (파일 코드를 쉼표로 구분)", 0, kLabelFontSize,
                                    kText, 2, kLeft, kHeadY)
        .set_overflow(widgets::Overflow::resize_freely);
    // With the left pivot, kLeft is where the title begins, in line with the input's left edge at
    // -325. The label is looked up by the name given above, so the two strings must stay equal;
    // otherwise the pivot is silently left as it was.
    if (GameObject* title = panel.find_child("Label_title"))
        if (auto* label = title->get<widgets::Label>()) label->set_pivot(widgets::Pivot::left);
    manager.input_text = add_input(panel, "input_text", "hls01, hls02, jyen01", kInputWidth,
                                   kInputHeight, kInputFontSize, 0, kInputY);
    // For example, i = 3 gives column 1 and row 1, which is x 165 and y -30.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const PanelButton& b = kButtons[i];
        add_button(panel, b.method, b.code, b.caption, b.kind, kButtonWidth, kButtonFontSize,
                   kColumnX[i % 2], kRowY[i / 2], panel, b.method);
    }
    manager.label_progree_update = add_block(panel, "label_progree_update", kProgressWidth,
                                             kProgressFontSize, kWarning, kLeft, kProgressY);
    panel.set_active(false);
    return panel;
}

}  // namespace authoring_scenes
