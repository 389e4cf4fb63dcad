/*
 * Builds the screen that marks one clip as test or normal content by its file code, with the flag
 * panel for handling several at once. The two mark buttons call the controller, which finds the
 * typed code and the result line through the fields filled in here.
 */
#include "authoring/scenes/MakeToTestScene.h"

#include "authoring/SceneManager_makeToTest.h"
#include "authoring/scenes/DbUpdatorPanel.h"
#include "authoring/scenes/ToolLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr float kInputY = 470.0f;
constexpr int kInputWidth = 660;
constexpr int kInputHeight = 72;
constexpr int kInputFontSize = 28;
constexpr float kMarkY = 375.0f;
constexpr float kMarkX[] = {-170.0f, 170.0f};
constexpr int kMarkWidth = 320;
constexpr float kResultX = -330.0f;
constexpr float kResultY = 315.0f;
constexpr int kResultWidth = 660;
constexpr int kResultFontSize = 22;
constexpr float kOpenY = 215.0f;
constexpr int kOpenWidth = 420;
// The panel is 560 high, so centred here it covers 110 down to -450. The input, the mark buttons,
// the result line and the open button are all centred above that and stay in view while it is
// open.
constexpr float kPanelY = -170.0f;

}  // namespace

void build_make_to_test(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<SceneManager_makeToTest>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "MAKETOTEST_TITLE", "테스트 컨텐츠 지정");
    add_close_button(root, controller);
    manager.input = add_input(root, "input", "파일 코드 (예: hls01)", kInputWidth, kInputHeight,
                              kInputFontSize, 0, kInputY);
    add_button(root, "onClick_toTest", "MAKETOTEST_TO_TEST", "테스트로 (etc = test)",
               ButtonKind::primary, kMarkWidth, kButtonFontSize, kMarkX[0], kMarkY, controller,
               "onClick_toTest");
    add_button(root, "onClick_toNormal", "MAKETOTEST_TO_NORMAL", "일반으로 (etc 비움)",
               ButtonKind::primary, kMarkWidth, kButtonFontSize, kMarkX[1], kMarkY, controller,
               "onClick_toNormal");
    manager.label_result = add_block(root, "label_result", kResultWidth, kResultFontSize, kWarning,
                                     kResultX, kResultY);
    add_button(root, "onClick_open_updator", "MAKETOTEST_OPEN_PANEL", "여러 클립 한 번에 바꾸기",
               ButtonKind::secondary, kOpenWidth, kButtonFontSize, 0, kOpenY, controller,
               "onClick_open_updator");

    // One overlay serves both the panel and the scene's own manager. It is made first because the
    // panel's builder needs it, and both then hold references to the same object.
    GameObject& loading = add_loading(root, "loadingObj");
    manager.db_updator_objs = add_db_updator_panel(root, kPanelY, loading).ref();
    manager.loadingObj = loading.ref();
}

}  // namespace authoring_scenes
