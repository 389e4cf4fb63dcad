/*
 * Fills in a toast and starts its pop-in, then leaves the rest to a routine that waits, starts the
 * fades and destroys the object. Label, background and tweens are each optional; a missing one is
 * skipped.
 */
#include "core/MSG_Obj_manager.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/TweenAlpha.h"

namespace {

template <class Tween, class W>
Tween* tween_on(const engine::Ref<W>& widget) {
    return widget ? widget->object().template get<Tween>() : nullptr;
}

}  // namespace

void MSG_Obj_manager::show_msg(const std::string& text, int bg_width, int bg_height) {
    if (label_msg) label_msg->set_text(text);
    if (sprite_bg) {
        sprite_bg->set_height(bg_height);
        sprite_bg->set_width(bg_width);
    }
    if (auto* pop_in = tween_on<widgets::TweenScale>(sprite_bg)) pop_in->set_enabled(true);
    start_routine(IEnum_disappear(showitngTime));
}

engine::Routine MSG_Obj_manager::IEnum_disappear(double wait_seconds) {
    co_await engine::wait_seconds(wait_seconds);
    auto* bg_fade = tween_on<widgets::TweenAlpha>(sprite_bg);
    auto* label_fade = tween_on<widgets::TweenAlpha>(label_msg);
    if (bg_fade != nullptr) bg_fade->set_enabled(true);
    if (label_fade != nullptr) label_fade->set_enabled(true);
    // Only the label's fade sets this wait, not the background's. Without a label tween it is 0,
    // so with the default 1.5 seconds the object goes after 1.5 + 0 + 0.5 = 2 seconds.
    const double fade = label_fade != nullptr ? label_fade->duration() : 0.0;
    co_await engine::wait_seconds(fade + kAfterFadeSeconds);
    // This destroys the component itself, so no member may be used after it.
    engine().destroy_immediate(object());
}
