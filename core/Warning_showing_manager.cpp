#include "core/Warning_showing_manager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/widgets/TweenAlpha.h"

void Warning_showing_manager::show_msg(const std::string& text) {
    if (label_msg) label_msg->set_text(text);
    start_routine(IEnum_show_msg());
}

engine::Routine Warning_showing_manager::IEnum_show_msg() {
    is_waiting = false;
    fade_to(kShownAlpha, kFadeInSeconds);
    is_waiting = true;
    const int token = engine::random_int(0, kTokenLimit);
    saved_randoms1 = token;
    const std::uint64_t mine = ++shown_count_;
    co_await engine::wait_seconds(kStaySeconds);
    if (saved_randoms1 != token || shown_count_ != mine) co_return;
    fade_to(0.0f, kFadeOutSeconds);
    is_waiting = false;
}

void Warning_showing_manager::fade_to(float to, float seconds) {
    const float from = spriteBG ? spriteBG->alpha() : 0.0f;
    widgets::Widget* const faded[] = {spriteBG.get(), label_msg.get()};
    for (widgets::Widget* widget : faded) {
        auto* tween = widget ? widget->object().get<widgets::TweenAlpha>() : nullptr;
        if (tween == nullptr) continue;
        tween->from = from;
        tween->to = to;
        tween->set_duration(seconds);
        tween->play_forward_from_start();
    }
}
