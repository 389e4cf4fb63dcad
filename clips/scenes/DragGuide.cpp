#include "clips/scenes/DragGuide.h"

#include "clips/Drag_guide_obj_manager.h"
#include "clips/scenes/StudyLook.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/GameObject.h"

namespace clip_templates {
namespace {

using namespace study_look;

constexpr int kCardWidth = 680;
constexpr int kCardHeight = 360;
constexpr int kArrowFontSize = 64;
constexpr int kTextFontSize = 32;
constexpr float kArrowY = 96.0f;
constexpr float kTextY = 0.0f;
constexpr float kButtonY = -118.0f;

// Over the study screen and its loading cover, under the related-clips popup (which a first
// study may open while the guide shows) and the message popup.
constexpr int kGuideDepth = popup_look::kPopupDepth - 8;

constexpr Text kGuideText{"STUDY_DRAG_GUIDE",
                          "화면을 좌우로 밀면\n발음·단어·뜻·설명 탭을 넘겨 볼 수 있어요"};
constexpr Text kOkText{"STUDY_DRAG_GUIDE_OK", "확인"};

void build_drag_guide(engine::GameObject& guide) {
    popup_look::make_layer(guide, kGuideDepth);
    guide.add<Drag_guide_obj_manager>();
    popup_look::add_sprite(guide, "card", "rounded", kCardWidth, kCardHeight, kToastColor, 0);
    add_text(guide, "arrows", {"", "←   →"}, kCardWidth - 80, kArrowFontSize,
             widgets::Color::white(), 1, 0, kArrowY);
    add_text(guide, "Label", kGuideText, kCardWidth - 60, kTextFontSize, widgets::Color::white(), 1,
             0, kTextY);
    add_text_button(guide, "onClick_ok", kOkText, 200, 64, 0, kButtonY, kAccentColor, guide,
                    "onClick_ok");
}

}  // namespace

engine::Template drag_guide() {
    return {"drag_guide_obj", build_drag_guide};
}

}  // namespace clip_templates
