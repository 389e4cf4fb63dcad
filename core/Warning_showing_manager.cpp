/*
 * Gives each message its own waiting routine. Older routines are not stopped; they wake, find that
 * the token or the count has moved on, and end without fading.
 */
#include "core/Warning_showing_manager.h"

#include "core/ObjectHelper.h"
#include "platform/engine/Random.h"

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
    // With the first two messages at 0 s and 0.5 s, the first routine wakes at 0.9 s, finds count
    // 2 against its own 1 and ends; the second fades the line at 1.4 s.
    if (saved_randoms1 != token || shown_count_ != mine) co_return;
    fade_to(0.0f, kFadeOutSeconds);
    is_waiting = false;
}

void Warning_showing_manager::fade_to(float to, float seconds) {
    // Both start from the background's alpha, so the text never shows apart from its line.
    const float from = spriteBG ? spriteBG->alpha() : 0.0f;
    if (spriteBG) ObjectHelper::play_tween_alpha(*spriteBG, from, to, seconds);
    if (label_msg) ObjectHelper::play_tween_alpha(*label_msg, from, to, seconds);
}
