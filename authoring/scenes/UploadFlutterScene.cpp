/*
 * Builds the converter screen: the controller with its manager first, then the title bar, the
 * buttons and three text blocks. Clicks go to the controller by method name, and the manager
 * reports back through the two labels stored in its fields.
 */
#include "authoring/scenes/UploadFlutterScene.h"

#include "authoring/SceneManager_upload_flutter.h"
#include "authoring/scenes/ToolLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr float kButtonY = 450.0f;
constexpr int kButtonWidth = 560;
constexpr float kHintY = 370.0f;
constexpr float kStatusY = 280.0f;
constexpr float kSummaryY = 190.0f;
// Half of kLineWidth to the left, so the lines run from -330 to 330, centred on the screen.
constexpr float kLeft = -330.0f;
constexpr int kLineWidth = 660;
constexpr int kHintFontSize = 20;
constexpr int kLineFontSize = 24;

}  // namespace

void build_upload_flutter(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<SceneManager_upload_flutter>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "FLUTTER_TITLE", "컴패니언 앱 파일 올리기");
    add_close_button(root, controller);
    add_button(root, "onClick_fast_korean", "FLUTTER_START", "빠진 파일 변환해서 올리기",
               ButtonKind::primary, kButtonWidth, kButtonFontSize, 0, kButtonY, controller,
               "onClick_fast_korean");
    // This text is fixed, so no reference to the label is kept.
    add_block(root, "label_hint", kLineWidth, kHintFontSize, kHint, kLeft, kHintY)
        .set_text(
            "서버의 for_flutter 폴더에 .wuxcrf 파일이 없는 클립만 내려받아 변환해 "
            "올립니다. 리스트의 마지막 클립부터 처리합니다.");
    // Status and summary start empty, and the manager writes them later through these fields.
    manager.label_status =
        add_block(root, "label_status", kLineWidth, kLineFontSize, kWarning, kLeft, kStatusY);
    manager.label_summary =
        add_block(root, "label_summary", kLineWidth, kLineFontSize, kText, kLeft, kSummaryY);
}

}  // namespace authoring_scenes
