/*
 * Builds two kinds of short message, each a layer at toast depth with a manager component, a
 * background and a label. The builders run when a template is instantiated: they create the
 * widgets, attach tweens that start disabled, and hand the widgets to the manager. The texts are
 * left empty and no tween is started here.
 */
#include "core/scenes/Toasts.h"

#include "core/MSG_Obj_manager.h"
#include "core/Warning_showing_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/widgets/TransformTween.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr int kToastWidth = 600;
constexpr int kToastHeight = 153;
constexpr float kPopInFrom = 0.85f;
constexpr float kPopInSeconds = 0.18f;
constexpr float kToastFadeSeconds = 0.4f;
constexpr int kWarningWidth = 640;
constexpr int kWarningHeight = 84;

void build_toast(engine::GameObject& toast) {
    make_layer(toast, kToastDepth);
    auto& manager = toast.add<MSG_Obj_manager>();
    widgets::Sprite& bg =
        add_sprite(toast, "sprite_bg", "rounded", kToastWidth, kToastHeight, kToastColor, 0);
    // The pop-in grows the background from 85% to full size, so its width goes from 510 to 600.
    auto& pop_in = bg.object().add<widgets::TweenScale>();
    pop_in.from = {kPopInFrom, kPopInFrom, 1.0f};
    pop_in.to = {1.0f, 1.0f, 1.0f};
    pop_in.set_duration(kPopInSeconds);
    // Left off, as the fades are, so that building the toast does not start the pop-in.
    pop_in.set_enabled(false);
    add_fade(bg.object(), 1.0f, 0.0f, kToastFadeSeconds);
    // On the background, so the pop-in scales the text with it.
    widgets::Label& label = add_label(bg.object(), "label_msg", "", kToastWidth - 40,
                                      kMessageFontSize, widgets::Color::white(), 1);
    add_fade(label.object(), 1.0f, 0.0f, kToastFadeSeconds);
    manager.sprite_bg = bg;
    manager.label_msg = label;
}

void build_warning_line(engine::GameObject& line) {
    make_layer(line, kToastDepth);
    auto& manager = line.add<Warning_showing_manager>();
    widgets::Color bg_color = widgets::Color::black();
    bg_color.a = 0.0f;
    widgets::Sprite& bg =
        add_sprite(line, "spriteBG", "rounded", kWarningWidth, kWarningHeight, bg_color, 0);
    // Both ends are 0, so as built this tween would keep the background invisible; other ends must
    // be set before it can show anything. The duration comes from the manager's own constant.
    add_fade(bg.object(), 0.0f, 0.0f, Warning_showing_manager::kFadeInSeconds);
    // Beside the background, not under it: both take the same alpha and must not multiply.
    widgets::Color text_color = widgets::Color::white();
    text_color.a = 0.0f;
    widgets::Label& label =
        add_label(line, "label_msg", "", kWarningWidth - 40, kMessageFontSize, text_color, 1);
    add_fade(label.object(), 0.0f, 0.0f, Warning_showing_manager::kFadeInSeconds);
    manager.spriteBG = bg;
    manager.label_msg = label;
}

}  // namespace

engine::Template message_toast() {
    return {"msg_obj", build_toast};
}

engine::Template warning_line() {
    return {"warning_msg", build_warning_line};
}

}  // namespace popup_templates
