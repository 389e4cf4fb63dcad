/*
 * Builds the clip uploader screen, with one shared layout for three languages. A Look carries what
 * differs, and build creates the controller and its components, then the widgets from top to
 * bottom, storing in the manager's fields those it has to read or change. Main buttons send their
 * method names to the controller, while the buttons of the batch panel send theirs to the panel,
 * where its own component sits. The confirmation popup must exist before the batch panel, which
 * keeps a pointer to it. The panel and the loading overlay start hidden.
 */
#include "authoring/scenes/UploaderScene.h"

#include <string>

#include "authoring/SceneManager_vesk_uploader.h"
#include "authoring/SubFuncs_vesk_uploader.h"
#include "authoring/scenes/ToolLook.h"
#include "authoring/vesk_FolderUploader_manager.h"
#include "core/ObjectHelper.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/Toggle.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using LANG = vesk_Statics::LANG_MODE;
using popup_look::ButtonKind;

// Differs from the name that add_controller gives, which is why build places the localisation
// manager and creates the controller itself.
constexpr const char* kControllerName = "0_Upload_SceneManager";
constexpr int kContentWidth = 660;
constexpr float kLeftEdge = -kContentWidth / 2.0f;

constexpr float kCloseX = 285.0f;
constexpr int kCloseWidth = 120;

constexpr float kInputY = 475.0f;
// The field covers -330 to 150 and the search button 170 to 330, so the row fills the content
// width with a gap of 20.
constexpr float kInputX = -90.0f;
constexpr int kInputWidth = 480;
constexpr int kInputHeight = 72;
constexpr int kInputFontSize = 28;
constexpr float kSearchX = 250.0f;
constexpr int kSearchWidth = 160;

constexpr float kThumbY = 345.0f;
constexpr float kThumbX = -210.0f;
constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 135;
constexpr int kSmallThumbWidth = 160;
constexpr int kSmallThumbHeight = 90;
// Centre of both the small thumbnail and the state text. The text area runs from -70 to 330, clear
// of the large thumbnail, which ends at -90.
constexpr float kThumbStateX = 130.0f;
constexpr int kThumbStateWidth = 400;

constexpr float kResultTop = 255.0f;
constexpr int kResultFontSize = 22;

constexpr float kToggleY = -95.0f;
constexpr float kTestToggleX = -310.0f;
constexpr float kTestFileToggleX = 10.0f;

constexpr float kButtonRowY = -180.0f;
constexpr int kRowButtonWidth = 160;
constexpr int kRowButtonFontSize = 26;
// Centres 170 apart with buttons 160 wide leave gaps of 10. A wider button needs new centres too.
constexpr float kRowButtonX[] = {-255.0f, -85.0f, 85.0f, 255.0f};

constexpr float kVerdictY = -255.0f;
constexpr int kVerdictFontSize = 26;

// The panel covers -625 to -335, between the verdict line and the lower screen edge at -640.
constexpr float kBatchY = -480.0f;
constexpr int kBatchWidth = 690;
constexpr int kBatchHeight = 290;
constexpr int kBatchFontSize = 21;
constexpr int kBatchButtonFontSize = 24;
// From here on the batch positions are relative to the panel's centre: 120 here is -480 + 120 =
// -360 on the screen.
constexpr float kBatchTitleY = 120.0f;
constexpr int kOrderWidth = 160;
constexpr float kBatchToggleY = 75.0f;
constexpr float kBatchMarkTop = 45.0f;
constexpr float kBatchButtonY = -32.0f;
constexpr int kBatchGoWidth = 300;
constexpr float kBatchGoX = -150.0f;
constexpr int kBatchRestartWidth = 260;
constexpr float kBatchRestartX = 175.0f;
constexpr float kBatchResultY = -110.0f;

// The pointers are not owned; the builders below fill them with string literals, which outlive the
// call.
struct Look {
    LANG mode;
    const char* title_code;
    const char* title;
    const char* input_hint;
};

// Builds the folder upload panel and its component, wired to the main uploader and to the popup
// that asks for confirmation. It returns the panel already hidden.
GameObject& add_batch_panel(GameObject& root, SceneManager_vesk_uploader& uploader,
                            TwoBtn_popupManager* question) {
    GameObject& panel = popup_look::add_sprite(root, "folder_uploader_obj", "rounded", kBatchWidth,
                                               kBatchHeight, kPanelColor, 1, 0, kBatchY)
                            .object();
    auto& batch = panel.add<vesk_FolderUploader_manager>();
    batch.uploader = uploader;
    batch.confirm_popup = question;
    // Inner left margin: -345 + 20 = -325. The title, the check box and the test mark all line up
    // on it.
    const float left = -kBatchWidth / 2.0f + 20.0f;
    widgets::Label& title = popup_look::add_localized_label(
        panel, "Label_title", "UPLOADER_BATCH_TITLE", "폴더 일괄 업데이트", 0, kLabelFontSize,
        kText, 2, left, kBatchTitleY);
    title.set_overflow(widgets::Overflow::resize_freely);
    title.set_pivot(widgets::Pivot::left);
    // Centred at 345 - 80 - 20 = 245, so its right edge is at 325 and mirrors the left margin.
    batch.label_order =
        popup_look::add_label(panel, "label_order", "", kOrderWidth, kLabelFontSize, kHint, 2,
                              kBatchWidth / 2.0f - kOrderWidth / 2.0f - 20.0f, kBatchTitleY);
    // The x of a check box is its centre, so half the box is added to bring its left edge to the
    // margin. It starts on, while the main screen's test server box starts off: the two are
    // separate settings.
    batch.toggle_isTest = add_toggle(panel, "toggle_isTest", "UPLOADER_TEST_SERVER", "테스트 서버",
                                     left + kToggleBox / 2.0f, kBatchToggleY, true);
    batch.label_testFile = add_block(panel, "label_testFile", kBatchWidth - 40, kBatchFontSize,
                                     kWarning, left, kBatchMarkTop);
    // The target is the panel, because the component that handles the batch is there and not on
    // the controller.
    add_button(panel, "onClick_go_folderUpload", "UPLOADER_BATCH_GO", "폴더 업데이트 시작",
               ButtonKind::primary, kBatchGoWidth, kBatchButtonFontSize, kBatchGoX, kBatchButtonY,
               panel, "onClick_go_folderUpload");
    add_button(panel, "onClick_restartScene", "UPLOADER_BATCH_RESTART", "화면 다시 열기",
               ButtonKind::secondary, kBatchRestartWidth, kBatchButtonFontSize, kBatchRestartX,
               kBatchButtonY, panel, "onClick_restartScene");
    batch.label_result = popup_look::add_label(panel, "label_result", "", kBatchWidth - 40,
                                               kBatchFontSize, kText, 2, 0, kBatchResultY);
    // Hidden only after its widgets exist and are stored, so the component holds them before the
    // panel is first shown.
    panel.set_active(false);
    return panel;
}

void build(engine::Engine& engine, const Look& look) {
    localization_scene::place_manager(engine);
    GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<SceneManager_vesk_uploader>();
    controller.add<SubFuncs_vesk_uploader>();
    // The mode is what tells the shared manager which language it works for; the title and the
    // hint are only display text.
    manager.langMode = look.mode;

    GameObject& root = add_screen(engine);
    // Passing the controller makes the whole bar tappable. The default title position applies,
    // shifted left to leave room for the close button.
    add_title_bar(root, look.title_code, look.title, &controller, "onClick_titleBar");
    add_button(root, "onClick_x", "UPLOADER_CLOSE", "닫기", ButtonKind::secondary, kCloseWidth,
               kRowButtonFontSize, kCloseX, kTitleY, controller, "onClick_x");

    manager.input_index = add_input(root, "input_index", look.input_hint, kInputWidth, kInputHeight,
                                    kInputFontSize, kInputX, kInputY);
    add_button(root, "onClick_search", "UPLOADER_SEARCH", "검색", ButtonKind::primary, kSearchWidth,
               kRowButtonFontSize, kSearchX, kInputY, controller, "onClick_search");

    // Both previews are 16:9, 240 x 135 and 160 x 90, so a change of width needs a matching change
    // of height.
    auto& big = child(root, "tex_big", kThumbX, kThumbY).add<widgets::Texture>();
    big.set_size(kThumbWidth, kThumbHeight);
    big.set_depth(2);
    manager.tex_big = big;
    auto& small = child(root, "tex_small", kThumbStateX, kThumbY).add<widgets::Texture>();
    small.set_size(kSmallThumbWidth, kSmallThumbHeight);
    small.set_depth(2);
    manager.tex_small = small;
    // Shares its centre with the small thumbnail, so a message here lies over that picture.
    manager.label_thumb_state =
        popup_look::add_label(root, "label_thumb_state", "", kThumbStateWidth, kLabelFontSize,
                              kWarning, 2, kThumbStateX, kThumbY);
    manager.label_result = add_block(root, "label_result", kContentWidth, kResultFontSize, kText,
                                     kLeftEdge, kResultTop);

    // A new screen starts with the test server off and the test content mark on. The last argument
    // is the initial state, so changing it changes what an upload does when nobody touches the
    // boxes.
    manager.toggle_is_test = add_toggle(root, "toggle_is_test", "UPLOADER_TEST_SERVER",
                                        "테스트 서버", kTestToggleX, kToggleY, false);
    manager.toggle_is_testFile =
        add_toggle(root, "toggle_is_testFile", "UPLOADER_TEST_FILE", "테스트 컨텐츠로 올리기",
                   kTestFileToggleX, kToggleY, true);

    // For these four buttons the object name differs from the method sent: btn_upload_new sends
    // "onClick_register_new". The manager keeps references to the objects, while the click goes by
    // the method string.
    manager.btn_upload_new =
        add_button(root, "btn_upload_new", "UPLOADER_NEW", "새로 등록", ButtonKind::primary,
                   kRowButtonWidth, kRowButtonFontSize, kRowButtonX[0], kButtonRowY, controller,
                   "onClick_register_new")
            .ref();
    manager.btn_update = add_button(root, "btn_update", "UPLOADER_UPDATE", "업데이트",
                                    ButtonKind::primary, kRowButtonWidth, kRowButtonFontSize,
                                    kRowButtonX[1], kButtonRowY, controller, "onClick_update")
                             .ref();
    manager.btn_server_test =
        add_button(root, "btn_server_test", "UPLOADER_CHECK", "서버 확인", ButtonKind::secondary,
                   kRowButtonWidth, kRowButtonFontSize, kRowButtonX[2], kButtonRowY, controller,
                   "IEnum_onClick_checkFile_onServer")
            .ref();
    manager.btn_clipbaord1 =
        add_button(root, "btn_clipbaord1", "UPLOADER_COPY_NAME", "이름 복사", ButtonKind::secondary,
                   kRowButtonWidth, kRowButtonFontSize, kRowButtonX[3], kButtonRowY, controller,
                   "onClick_get_name_to_clipbard")
            .ref();
    // Starts in the manager's own plain colour instead of one from the shared look, so the label
    // and the manager agree on its neutral state.
    manager.label_uploadint_state =
        popup_look::add_label(root, "label_uploadint_state", "", kContentWidth, kVerdictFontSize,
                              SceneManager_vesk_uploader::kPlainColor, 2, 0, kVerdictY);

    // The popup is created from a template below the root, under the template's own name, and its
    // component is passed to the batch panel.
    const engine::Template question = popup_templates::two_button_popup();
    auto* popup =
        ObjectHelper::create_obj(question, &root, question.name).get<TwoBtn_popupManager>();
    manager.folder_uploader_obj = add_batch_panel(root, manager, popup).ref();
    manager.loadingObj = add_loading(root, "loadingObj").ref();
}

}  // namespace

// The builders differ only in the mode and the display strings. The fields are given in the order
// of Look: mode, title code, title, input hint.
void build_uploader_kr(engine::Engine& engine) {
    build(engine,
          {LANG::KOR, "UPLOADER_TITLE_KOR", "클립 업로더 · 한국어", "파일 이름 (예: 2_abc_14)"});
}

void build_uploader_eng(engine::Engine& engine) {
    build(engine,
          {LANG::ENG, "UPLOADER_TITLE_ENG", "클립 업로더 · 영어", "File name (e.g. 2_abc_14)"});
}

void build_uploader(engine::Engine& engine) {
    build(engine,
          {LANG::JP, "UPLOADER_TITLE_JP", "클립 업로더 · 일본어", "File name (e.g. 2_abc_14)"});
}

// A registered builder takes just the engine, which leaves no room for a language argument; hence
// one thin function for each name.
void register_uploader_scenes(engine::Engine& engine) {
    engine.register_scene(kUploaderKorean, build_uploader_kr);
    engine.register_scene(kUploaderEnglish, build_uploader_eng);
    engine.register_scene(kUploaderJapanese, build_uploader);
}

}  // namespace authoring_scenes
