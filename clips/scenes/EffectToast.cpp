/*
 * Builds the toast's object tree and hands EffectObj_manager the four parts it drives. The manager
 * sits on the outer object while everything drawn hangs under root, so hiding root leaves the
 * manager's own object active. effect_toast() pairs the name with the builder; nothing is made
 * until the builder is given an object.
 */
#include "clips/scenes/EffectToast.h"

#include "clips/EffectObj_manager.h"
#include "clips/scenes/StudyLook.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/TweenAlpha.h"

namespace clip_templates {
namespace {

using namespace study_look;

constexpr int kToastWidth = EffectObj_manager::kMoveWidth;
constexpr int kToastHeight = 150;
constexpr int kIconSize = 104;
constexpr int kFontSize = 36;

void build_effect_toast(engine::GameObject& toast) {
    popup_look::make_layer(toast, popup_look::kToastDepth);
    auto& manager = toast.add<EffectObj_manager>();
    engine::GameObject& root = add_place(toast, "root", 0, 0);
    manager.sprite_bg = popup_look::add_sprite(root, "sprite_bg", "rounded", kToastWidth,
                                               kToastHeight, kToastColor, 0);
    widgets::Sprite& icon = popup_look::add_sprite(
        root, "sprite_thumb", "appbar.refresh", kIconSize, kIconSize, widgets::Color::white(), 1);
    auto& fade = icon.object().add<widgets::TweenAlpha>();
    fade.to = 0.0f;
    fade.set_duration(static_cast<float>(EffectObj_manager::kShowSeconds));
    fade.set_ignore_time_scale(true);
    // Left off so that the icon keeps its alpha until the tween is enabled; running from the
    // start, it could be spent before the toast shows.
    fade.set_enabled(false);
    manager.sprite_thumb = icon;
    widgets::Label& label =
        add_text(root, "label_msg", kNoText, kToastWidth, kFontSize, widgets::Color::white(), 2);
    label.set_overflow(widgets::Overflow::shrink_content);
    // Shrinking needs a bounded box: the height of one line keeps a long message from wrapping.
    label.set_height(widgets::font_metrics().line_height(kFontSize));
    manager.label_msg = label;
    manager.root = root.ref();
    root.set_active(false);
}

}  // namespace

engine::Template effect_toast() {
    return {"effect_obj", build_effect_toast};
}

}  // namespace clip_templates
