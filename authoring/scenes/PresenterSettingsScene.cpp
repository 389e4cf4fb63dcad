/*
 * Builds the presenter's settings screen in one pass, from the controller object down to the help
 * text. SceneManager_ymMain is created first because each widget it works with is stored in its
 * fields as soon as that widget exists. The save button finds its handler by name on the
 * controller object, so the method and the string here have to change together.
 */
#include "authoring/scenes/PresenterSettingsScene.h"

#include <string>

#include "authoring/SceneManager_ymMain.h"
#include "authoring/scenes/ToolLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr int kBlockWidth = 660;
// Minus half of kBlockWidth, so text blocks start at the left edge of the inputs, which are 660
// wide around x 0.
constexpr float kBlockX = -330.0f;
constexpr float kStateY = 470.0f;
constexpr int kFieldWidth = 660;
constexpr int kFieldHeight = 64;
constexpr int kFieldFontSize = 26;
constexpr int kCaptionFontSize = 20;
// Offset from a field's centre to its caption: the folder field at 170 gets its caption at 238,
// below the drive field, whose lower edge is at 300 - 32 = 268.
constexpr float kCaptionAbove = 68.0f;
constexpr float kDriveY = 300.0f;
constexpr float kFolderY = 170.0f;
constexpr float kSaveY = 60.0f;
constexpr int kButtonWidth = 420;
constexpr float kHelpY = -40.0f;

constexpr const char* kHelp =
    "발표 화면(영상 녹화용): 앱을 --editor --maker-mode 로 실행하고 클립 메인에서 클립을 "
    "고르면 연다.\n"
    "S 영상 준비   R 반복   Space 정지/재생   ←/→ 구간 이동\n"
    "A 자막 모드   Z 패널 내용   ↑/↓ 패널 보이기/숨기기\n"
    "T 3-2-1 카운트다운   E 또는 - 다시 열기   Esc 나가기";

}  // namespace

void build_presenter_settings(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<SceneManager_ymMain>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "YM_MAIN_TITLE", "발표 화면 설정");
    add_close_button(root, controller);

    manager.label_current_state = add_block(root, "label_current_state", kBlockWidth,
                                            kLabelFontSize, kText, kBlockX, kStateY);
    struct Field {
        const char* name;
        const char* caption;
        const char* hint;
        engine::Ref<widgets::TextInput>* target;
        float y;
    };
    // Each row carries the address of a manager field, so the table is built per call, once the
    // manager exists.
    const Field fields[] = {
        {"input_drive", "드라이브", "예: D", &manager.input_drive, kDriveY},
        {"input_folder_name", "폴더명", "예: youtube_records", &manager.input_folder_name,
         kFolderY},
    };
    for (const Field& f : fields) {
        add_block(root, std::string(f.name) + "_caption", kBlockWidth, kCaptionFontSize, kHint,
                  kBlockX, f.y + kCaptionAbove)
            .set_text(f.caption);
        *f.target =
            add_input(root, f.name, f.hint, kFieldWidth, kFieldHeight, kFieldFontSize, 0, f.y);
    }
    add_button(root, "onClick_save_info", "YM_MAIN_SAVE", "저장", ButtonKind::primary, kButtonWidth,
               kButtonFontSize, 0, kSaveY, controller, "onClick_save_info");
    add_block(root, "help", kBlockWidth, kCaptionFontSize, kHint, kBlockX, kHelpY).set_text(kHelp);
}

}  // namespace authoring_scenes
