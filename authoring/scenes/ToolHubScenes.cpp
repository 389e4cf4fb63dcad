/*
 * Builds the two hub screens from constant tables of buttons. Each public builder picks its table,
 * its title and the component to attach, and build_hub lays out the rest: the controller first,
 * since the buttons need it as their target, then the screen, the title bar and one button with
 * its hint per row. Clicks reach the controller by method name, so the strings in a table have to
 * match the operations of the component attached with it.
 */
#include "authoring/scenes/ToolHubScenes.h"

#include <span>
#include <string>

#include "authoring/ToolScenes.h"
#include "authoring/scenes/ToolLook.h"
#include "authoring/support_mains.h"
#include "authoring/vesk_SceneManager_mainSupport.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr int kHubButtonWidth = 560;
constexpr float kFirstButtonY = 400.0f;
// Rows step down by this much: 400, 270, 140 and so on. The eight rows of build_main_support end
// at 400 - 7 * 130 = -510, still above the lower screen edge at -640.
constexpr float kButtonGap = 130.0f;
constexpr float kHintGap = 52.0f;
constexpr int kHintFontSize = 20;

struct HubButton {
    const char* method;
    const char* code;
    const char* caption;
    // What the button opens, under it.
    const char* scene;
    // A row that leaves this out is primary; the rows that lead to the other hub set secondary.
    ButtonKind kind = ButtonKind::primary;
};

// The component type must be known at compile time, so each hub passes a small function that adds
// its own type and the layout stays shared.
void build_hub(engine::Engine& engine, engine::Component& (*add_hub_manager)(GameObject&),
               const char* title_code, const char* title, std::span<const HubButton> buttons) {
    GameObject& controller = add_controller(engine);
    add_hub_manager(controller);
    GameObject& root = add_screen(engine);
    // No target and no close button here, so the title is centred at 0 instead of taking the
    // default shift to the left.
    add_title_bar(root, title_code, title, nullptr, {}, 0.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const HubButton& b = buttons[i];
        const float y = kFirstButtonY - static_cast<float>(i) * kButtonGap;
        add_button(root, b.method, b.code, b.caption, b.kind, kHubButtonWidth, kButtonFontSize, 0,
                   y, controller, b.method);
        // The suffix keeps the hint's name apart from the button's, which is the bare method name.
        popup_look::add_label(root, std::string(b.method) + "_scene", b.scene, kHubButtonWidth,
                              kHintFontSize, kHint, 2, 0, y - kHintGap);
    }
}

engine::Component& add_support_mains(GameObject& object) {
    return object.add<support_mains>();
}

engine::Component& add_main_support(GameObject& object) {
    return object.add<vesk_SceneManager_mainSupport>();
}

}  // namespace

void build_supporter_main(engine::Engine& engine) {
    // data() passes on a bare pointer, so each scene name has to end in a null character, as a
    // string literal does.
    static constexpr HubButton kButtons[] = {
        {"onClick_upload_kr", "HUB_UPLOAD_KR", "한국어 클립 업로더",
         ToolScenes::kUploaderKorean.data()},
        {"onClick_upload_eng", "HUB_UPLOAD_ENG", "영어 클립 업로더",
         ToolScenes::kUploaderEnglish.data()},
        {"onClick_goto_menu_edit", "HUB_MENU_EDIT", "카테고리 메뉴 편집",
         ToolScenes::kMenuEditor.data()},
        {"onClick_goto_mainSupport", "HUB_MAIN_SUPPORT", "다른 도구",
         ToolScenes::kMainSupportHub.data(), ButtonKind::secondary},
    };
    build_hub(engine, &add_support_mains, "HUB_SUPPORTER_TITLE", "메이커 도구 · 업로드와 메뉴",
              kButtons);
}

void build_main_support(engine::Engine& engine) {
    static constexpr HubButton kButtons[] = {
        {"onClick_upload", "HUB_UPLOAD_JP", "일본어 클립 업로더",
         ToolScenes::kUploaderJapanese.data()},
        {"onClick_showToday", "HUB_SHOW_TODAY", "오늘의 컨텐츠 관리",
         ToolScenes::kShowToday.data()},
        {"onClick_makeToTest", "HUB_MAKE_TO_TEST", "테스트 컨텐츠 지정",
         ToolScenes::kMakeToTest.data()},
        {"onClick_restoreSystem", "HUB_RESTORE_SYSTEM", "백업 영상 목록 만들기",
         ToolScenes::kRestoreSystem.data()},
        {"onClick_uploadFlutter", "HUB_UPLOAD_FLUTTER", "컴패니언 앱 파일 올리기",
         ToolScenes::kUploadFlutter.data()},
        {"onClick_txtMaker", "HUB_TXT_MAKER", "텍스트 카드 만들기",
         ToolScenes::kTextCardMaker.data()},
        {"onClick_ymMain", "HUB_YM_MAIN", "발표 화면 설정", ToolScenes::kPresenterSettings.data()},
        {"onClick_goto_supporterMain", "HUB_SUPPORTER", "업로더와 메뉴 도구",
         ToolScenes::kSupporterHub.data(), ButtonKind::secondary},
    };
    build_hub(engine, &add_main_support, "HUB_MAIN_TITLE", "메이커 도구 · 관리", kButtons);
}

}  // namespace authoring_scenes
