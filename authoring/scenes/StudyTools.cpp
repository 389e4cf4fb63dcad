/*
 * Builds the two study scenes and then adds the makers' tools to the finished objects, so the
 * study builders need no knowledge of the tools. The advert study gains an upload popup and a
 * placement tool, both hidden at first, with references handed to the study's scene manager. The
 * clip study keeps its own button, which is pointed at a new updater object instead. Registration
 * puts these builders under the study scene names.
 */
#include "authoring/scenes/StudyTools.h"

#include <string>

#include "adverts/SceneManager_study.h"
#include "adverts/scenes/StudyScene.h"
#include "authoring/Update_screenTransform_manager.h"
#include "authoring/scenes/ToolLook.h"
#include "authoring/upload_detailFuncs.h"
#include "authoring/upload_manager.h"
#include "clips/scenes/StudyScene.h"
#include "core/SceneNames.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Toggle.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using popup_look::ButtonKind;
using widgets::Color;

constexpr const char* kUiRootName = "UI Root";

constexpr Color kToolColor = Color::from_bytes(44, 52, 68);
constexpr Color kBoxColor = Color::from_bytes(233, 236, 241);

// The upload button in the study's top bar, between the thumbnail check and the text size.
constexpr float kUploadButtonX = -58.0f;
constexpr float kTopY = 590.0f;
constexpr int kUploadButtonWidth = 200;
constexpr int kTopButtonHeight = 64;
constexpr int kToolFontSize = 24;

// The popup.
constexpr int kPopupWidth = 640;
constexpr int kPopupHeight = 600;
constexpr float kPopupTitleY = 240.0f;
constexpr int kPopupTitleFontSize = 34;
constexpr float kStageY = 165.0f;
constexpr int kStageFontSize = 44;
constexpr float kStatusY = 85.0f;
constexpr int kStatusWidth = 560;
constexpr int kStatusFontSize = 26;
constexpr float kToggleX = -150.0f;
constexpr float kToggleY = -20.0f;
constexpr float kRunButtonsY = -120.0f;
// Used with both signs: buttons 250 wide at -140 and 140 cover -265 to -15 and 15 to 265, inside
// the popup's -320 to 320.
constexpr float kRunButtonX = 140.0f;
constexpr int kRunButtonWidth = 250;
constexpr float kCloseY = -220.0f;
constexpr int kCloseWidth = 200;

// The placement tool over the picture's top-right corner.
constexpr float kAdjustX = 238.0f;
constexpr float kAdjustY = 498.0f;
constexpr int kAdjustWidth = 230;
constexpr int kAdjustHeight = 56;
// The button's face uses this depth and its caption the next one, 9.
constexpr int kToolDepth = 8;

// Makes a button with a plain caption for the tools that lie on the study screen. The target is
// the object that holds the component with the named method, which need not be the button's
// parent.
GameObject& tool_button(GameObject& parent, const std::string& name, const std::string& caption,
                        int width, int height, float x, float y, int depth, GameObject& target,
                        const std::string& method) {
    GameObject& button = popup_look::add_tappable(parent, name, "rounded", width, height,
                                                  kToolColor, depth, x, y, target, method);
    // The caption is 16 narrower than the face, 8 on each side, and one depth higher so that it is
    // drawn over it.
    widgets::Label& label = popup_look::add_label(button, "Label", caption, width - 16,
                                                  kToolFontSize, Color::white(), depth + 1);
    // The height is read before the overflow mode changes and set again afterwards. This keeps the
    // box one line high, so a long caption shrinks to fit the width instead of claiming more
    // height.
    const int line = label.height();
    label.set_overflow(widgets::Overflow::shrink_content);
    label.set_height(line);
    return button;
}

// The tool look's check box, coloured for the popup's light panel.
widgets::Toggle& add_thumb_toggle(GameObject& parent) {
    widgets::Toggle& toggle =
        tool_look::add_toggle(parent, "checkBox_upload_thumb", "AD_UPLOAD_THUMBS",
                              "썸네일도 올리기", kToggleX, kToggleY, false);
    // The parts are looked up by component and by child name, and a part that is not found just
    // keeps the tool look's colour.
    if (auto* box = toggle.object().get<widgets::Sprite>()) box->set_color(kBoxColor);
    if (GameObject* caption = toggle.object().find_child("Label"))
        if (auto* label = caption->get<widgets::Label>()) label->set_color(popup_look::kTextColor);
    return toggle;
}

// Creates the controller first, then the top bar button that opens the popup, then the popup whose
// buttons call back to the same controller.
void add_upload_tool(engine::Engine& engine, GameObject& root, SceneManager_study& study) {
    // The controller has an object of its own rather than living in the popup, so hiding the popup
    // does not switch off the manager or its worker.
    GameObject& holder = engine.create_object(kUploadManagerName);
    auto& manager = holder.add<upload_manager>();
    holder.add<upload_detailFuncs>();

    GameObject& button =
        tool_button(root, "btnUpload", "광고 업로드", kUploadButtonWidth, kTopButtonHeight,
                    kUploadButtonX, kTopY, 2, holder, "onClick_upload");
    // The button starts hidden and the study gets the reference, since the study decides whether
    // it appears.
    button.set_active(false);
    study.btnUpload = button.ref();

    GameObject& popup = popup_look::add_child(root, "upload_popup");
    popup_look::make_layer(popup, popup_look::kPopupDepth);
    popup_look::add_backdrop(popup, "backdrop");
    popup_look::add_panel(popup, "panel", kPopupWidth, kPopupHeight);
    popup_look::add_localized_label(popup, "label_title", "AD_UPLOAD_TITLE", "광고 올리기",
                                    kPopupWidth - 40, kPopupTitleFontSize, popup_look::kTextColor,
                                    2, 0, kPopupTitleY);
    manager.label_stage_msg =
        popup_look::add_label(popup, "label_stage_msg", "", kStatusWidth, kStageFontSize,
                              popup_look::kPrimaryColor, 2, 0, kStageY);
    manager.label_state_msg =
        popup_look::add_label(popup, "label_state_msg", "", kStatusWidth, kStatusFontSize,
                              popup_look::kTextColor, 2, 0, kStatusY);
    manager.checkBox_upload_thumb = add_thumb_toggle(popup);
    popup_look::add_localized_button(popup, "onClick_new_upload", "AD_UPLOAD_NEW", "새로 올리기",
                                     ButtonKind::primary, kRunButtonWidth, -kRunButtonX,
                                     kRunButtonsY, popup, holder, "onClick_new_upload");
    popup_look::add_localized_button(popup, "onClick_new_update", "AD_UPLOAD_UPDATE", "업데이트",
                                     ButtonKind::primary, kRunButtonWidth, kRunButtonX,
                                     kRunButtonsY, popup, holder, "onClick_new_update");
    popup_look::add_localized_button(popup, "onClick_unshow", "AD_UPLOAD_CLOSE", "닫기",
                                     ButtonKind::secondary, kCloseWidth, 0, kCloseY, popup, holder,
                                     "onClick_unshow");
    // The reference is stored before hiding, so the manager can bring the popup back without
    // searching for it.
    manager.upload_popup = popup.ref();
    popup.set_active(false);
}

// The tool object holds the updater and is also its button's target, so showing or hiding this one
// object covers both.
void add_placement_tool(GameObject& root, SceneManager_study& study) {
    GameObject& tool = popup_look::add_child(root, "screen_adjust_system");
    tool.add<Update_screenTransform_manager>();
    tool_button(tool, "onClick_update_transform_pelto", "화면 위치 저장", kAdjustWidth,
                kAdjustHeight, kAdjustX, kAdjustY, kToolDepth, tool,
                "onClick_update_transform_pelto");
    tool.set_active(false);
    study.screen_adjust_system = tool.ref();
}

}  // namespace

void build_advert_study_with_tools(engine::Engine& engine) {
    const advert_scenes::StudyScene made = advert_scenes::build_study_objects(engine);
    // The root is searched for by name because the tools must become its children. If it or the
    // scene manager is absent, the study stays as built, without tools.
    GameObject* root = engine.find(kUiRootName);
    if (root == nullptr || made.scene_manager == nullptr) return;
    add_upload_tool(engine, *root, *made.scene_manager);
    add_placement_tool(*root, *made.scene_manager);
}

// Returns the study's parts in every case, also when the updater cannot be attached, so callers
// can use the result the same way.
clip_scenes::StudyScene build_clip_study_with_tools(engine::Engine& engine) {
    const clip_scenes::StudyScene made = clip_scenes::build_study(engine);
    // Both parts are needed: the button to start the update and the screen object for the updater
    // to work on.
    if (made.btn_update_screenTransform == nullptr || made.screenObj == nullptr) return made;
    GameObject& holder = engine.create_object(kClipUpdaterName);
    holder.add<Update_screenTransform_manager>().clip_screen = *made.screenObj;
    GameObject& button = *made.btn_update_screenTransform;
    // The updater greys the button's "Background" while it works.
    if (GameObject* face = button.find_child("face")) face->set_name("Background");
    // The existing message component is redirected rather than joined by a second one, so a tap
    // makes one call. Target and method change together, because the new method belongs to the
    // updater on the holder.
    if (auto* message = button.get<widgets::ButtonMessage>()) {
        message->set_target(&holder);
        message->set_method("onClick_update_transform");
    }
    return made;
}

void register_study_tool_scenes(engine::Engine& engine) {
    engine.register_scene(scene_names::kAdvertStudy, build_advert_study_with_tools);
    // The lambda drops the returned parts, which a scene registration has no use for; code that
    // needs them calls the builder directly.
    engine.register_scene(clip_scenes::kStudySceneName,
                          [](engine::Engine& e) { build_clip_study_with_tools(e); });
}

}  // namespace authoring_scenes
