/*
 * Builds both yes/no prompts through one function that takes the panel size and the texts. The
 * popup object carries the manager; a hidden root beneath it holds the backdrop and a movable part
 * with the panel, question and buttons. The manager is given the label, both buttons, the movable
 * part and the root to work on.
 */
#include "core/scenes/TwoButtonPopups.h"

#include <string>

#include "core/TwoBtn_popupManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace popup_templates {
namespace {

using namespace popup_look;

struct TwoButtonLook {
    int panel_width;
    int panel_height;
    std::string question;
    std::string yes;
    std::string no;
};

constexpr int kButtonWidth = 220;
constexpr float kButtonGap = 24.0f;

void build(engine::GameObject& popup, const TwoButtonLook& look) {
    make_layer(popup, kPopupDepth);
    engine::Engine& engine = popup.engine();
    engine::GameObject& root = engine.create_object("root", &popup);
    // Under the root rather than the movable part, so the dimming stays in place while the panel
    // slides.
    add_backdrop(root, "dim");
    // The panel and everything on it move together when a caller slides the prompt in.
    engine::GameObject& shown = engine.create_object("obj_to_show", &root);
    add_panel(shown, "panel", look.panel_width, look.panel_height);
    auto& manager = popup.add<TwoBtn_popupManager>();
    manager.labelMSG = add_label(shown, "labelMSG", look.question, look.panel_width - kTextInset,
                                 kMessageFontSize, kTextColor, 3, 0, kMessageY);
    // For a panel 330 high this is -165 + 36 + 40 = -89. The button tops are then at -49, and the
    // question at y 58 is midway between them and the panel's top edge at 165.
    const float button_y = button_row_y(look.panel_height);
    // Centres at -122 and 122 put the inner edges of the 220-wide buttons at -12 and 12, which
    // leaves the gap of 24.
    const float button_x = (kButtonWidth + kButtonGap) / 2.0f;
    manager.btnN = add_button(shown, "btnN", look.no, ButtonKind::secondary, kButtonWidth,
                              -button_x, button_y, popup)
                       .ref();
    manager.btnY = add_button(shown, "btnY", look.yes, ButtonKind::primary, kButtonWidth, button_x,
                              button_y, popup)
                       .ref();
    manager.obj_to_show = shown.ref();
    manager.root = root.ref();
    // Hides the content, not the popup object that carries the manager.
    root.set_active(false);
}

}  // namespace

engine::Template two_button_popup() {
    return {"twoBtn_popup", [](engine::GameObject& popup) {
                // The language mode is read inside the builder, at each build, so a later change
                // of mode does not by itself alter a popup already built.
                build(popup, {560, 330,
                              english_mode() ? "Would you like to continue?" : "계속하시겠습니까?",
                              yes_caption(), no_caption()});
            }};
}

engine::Template two_button_popup_for_push() {
    return {
        "twoBtn_popup_forPush", [](engine::GameObject& popup) {
            build(
                popup,
                {600, 420,
                 english_mode() ? "Get a Chinese sentence to study\nas a notification every "
                                  "day?\n\nPlease allow notifications\nin Settings."
                                : "매일 학습할 중국어 문장을\n알림으로 받아보시겠어요?\n\n설정에서 "
                                  "알림을 허용해 주세요.",
                 english_mode() ? "Settings" : "설정하기", english_mode() ? "Later" : "다음에"});
        }};
}

}  // namespace popup_templates
