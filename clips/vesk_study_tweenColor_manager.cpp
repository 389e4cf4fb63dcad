/*
 * Polls input each frame and turns changes of press state into colour tweens on the tagged objects
 * gathered at start. The platform kind, read once in on_start, picks the mouse or the touch path.
 * Both paths share last_state, which spots a change, and is_touched, which the delayed grey
 * routine reads when its wait ends.
 */
#include "clips/vesk_study_tweenColor_manager.h"

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Sprite.h"

void vesk_study_tweenColor_manager::on_start() {
    kind_ = services::platform_kind();
    objs_to_tween.clear();
    // Gathered once, so an object tagged later is not tweened until on_start runs again.
    for (engine::GameObject* object : engine().find_with_tag(kTag))
        objs_to_tween.push_back(object->ref());
    base::log_debug(fmt::format("controls that light up: {}", objs_to_tween.size()));
}

void vesk_study_tweenColor_manager::play(widgets::Color32 color, float seconds) {
    for (const engine::ObjectRef& object : objs_to_tween) {
        // An empty reference or an object without a Sprite is skipped, and the rest still tween.
        auto* sprite = object ? object->get<widgets::Sprite>() : nullptr;
        if (sprite != nullptr)
            ObjectHelper::play_tween_color(*sprite, color, seconds, widgets::TweenStyle::once);
    }
}

void vesk_study_tweenColor_manager::ani_to_original() {
    play(kOriginalColor, kToOriginalSeconds);
}

void vesk_study_tweenColor_manager::ani_to_gray() {
    play(kGrayColor, kToGraySeconds);
}

void vesk_study_tweenColor_manager::register_to_grayAni() {
    start_routine(IEnum_register_to_grayAni());
}

engine::Routine vesk_study_tweenColor_manager::IEnum_register_to_grayAni() {
    // The flag is read after the wait: a release at 0 s followed by a press still held at 1 s
    // starts no fade.
    co_await engine::wait_real_seconds(kGrayDelaySeconds);
    if (!is_touched) ani_to_gray();
}

void vesk_study_tweenColor_manager::on_frame() {
    switch (kind_) {
        case services::PlatformKind::android:
        case services::PlatformKind::iphone:
            touch_frame();
            break;
        case services::PlatformKind::windows_editor:
        case services::PlatformKind::macos_editor:
        case services::PlatformKind::desktop:
            mouse_frame();
            break;
    }
}

void vesk_study_tweenColor_manager::mouse_frame() {
    const engine::Input& input = engine().input();
    if (input.pointer_down()) {
        base::log_debug("touch down!!!!!");
        is_touched = true;
        if (last_state != STATE::TOUCH_DOWN) ani_to_original();
        last_state = STATE::TOUCH_DOWN;
    } else if (input.pointer_up()) {
        base::log_debug("touch up!!!!!");
        is_touched = false;
        if (last_state != STATE::TOUCH_UP) register_to_grayAni();
        last_state = STATE::TOUCH_UP;
    } else {
        // is_touched keeps its value here, so a running grey timer still sees what the last press
        // or release set.
        last_state = STATE::NONE;
    }
}

void vesk_study_tweenColor_manager::touch_frame() {
    const engine::Input& input = engine().input();
    // Logged when the touch state changes, not every frame.
    if (input.touch_count() == 0) {
        if (last_state != STATE::NONE) base::log_debug("touchs up !!!!");
        is_touched = false;
        // Idle frames arrive with NONE, so the tween starts once per lift.
        if (last_state == STATE::TOUCH_DOWN) ani_to_original();
        last_state = STATE::NONE;
    } else {
        is_touched = true;
        // Further fingers during a touch start no second timer.
        if (last_state != STATE::TOUCH_DOWN) {
            base::log_debug("touchs down !!!!");
            register_to_grayAni();
        }
        last_state = STATE::TOUCH_DOWN;
    }
}
