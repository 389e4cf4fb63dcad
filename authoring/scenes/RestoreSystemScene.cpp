/*
 * Builds a two-step tool screen: one button loads the contents, the other makes the backup list,
 * and both call the manager on the controller object by method name. The manager gets references
 * to the second button, the result text and the loading overlay as they are made.
 */
#include "authoring/scenes/RestoreSystemScene.h"

#include "authoring/RestorSystem_manager.h"
#include "authoring/RestorSystem_subfuncs.h"
#include "authoring/scenes/ToolLook.h"
#include "authoring/scenes/ToolTextView.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr float kButtonsY = 470.0f;
// Two buttons 320 wide at these centres cover -330 to -10 and 10 to 330, which leaves a gap of 20.
constexpr float kColumnX[] = {-170.0f, 170.0f};
constexpr int kButtonWidth = 320;
constexpr float kHintX = -340.0f;
constexpr float kHintY = 400.0f;
constexpr int kHintWidth = 680;
constexpr int kHintFontSize = 20;
constexpr int kResultHeight = 900;
// Centred here, the 900 high view runs from 340 down to -560, so its top stays below the hint that
// starts at 400.
constexpr float kResultY = -110.0f;
constexpr int kResultFontSize = 20;

}  // namespace

void build_restore_system(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<RestorSystem_manager>();
    controller.add<RestorSystem_subfuncs>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "RESTORE_TITLE", "백업 영상 목록 만들기");
    add_close_button(root, controller);
    add_button(root, "IEnum_onClick_load_contentsList", "RESTORE_LOAD", "1. 컨텐츠 불러오기",
               ButtonKind::primary, kButtonWidth, kButtonFontSize, kColumnX[0], kButtonsY,
               controller, "IEnum_onClick_load_contentsList");
    // This button is kept by the manager, unlike the load button, so the manager can reach it
    // between the two steps.
    manager.btn_make_backup_list =
        add_button(root, "IEnum_onClick_make_backup_list", "RESTORE_MAKE", "2. 백업 목록 만들기",
                   ButtonKind::primary, kButtonWidth, kButtonFontSize, kColumnX[1], kButtonsY,
                   controller, "IEnum_onClick_make_backup_list")
            .ref();
    add_block(root, "label_hint", kHintWidth, kHintFontSize, kHint, kHintX, kHintY)
        .set_text(
            "백업 호스트에 영상이 있는 클립만 목록에 들어갑니다. 백업 호스트에 닿지 않으면 "
            "아무것도 올리지 않습니다.");
    manager.label_result = add_text_view(root, "label_result", kViewWidth, kResultHeight, kViewX,
                                         kResultY, kResultFontSize, kText);
    manager.loadingObj = add_loading(root, "loadingObj").ref();
}

}  // namespace authoring_scenes
