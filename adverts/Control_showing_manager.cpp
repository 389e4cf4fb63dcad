/*
 * Turns each player command into a text and an icon and sends both through show(), the one place
 * where a toast is written, given its token and faded. The fade-out comes later, from a routine
 * that carries the token it was started with and compares it with the members after its wait.
 * Fades in and out both end in fade_all(), which moves whichever of the three widgets are set.
 */
#include "adverts/Control_showing_manager.h"

#include <fmt/format.h>

#include "adverts/SceneManager_study.h"
#include "core/ObjectHelper.h"
#include "platform/engine/Random.h"

namespace {

int section_count(const SceneManager_study& scene) {
    return static_cast<int>(scene.secionDBs.size());
}

}  // namespace

// The index counts from 0 and the text from 1, so index 0 of 12 reads "구간반복 ( 1 / 12 )". Nothing
// is clamped here.
std::string Control_showing_manager::repeat_text(int index, int count) {
    return fmt::format("구간반복 ( {} / {} )", index + 1, count);
}

std::string Control_showing_manager::move_text(int index, int count) {
    return fmt::format("구간이동 ( {} / {} )", index + 1, count);
}

void Control_showing_manager::show_paused() {
    show(kPausedText, kPauseIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_playing() {
    show(kPlayingText, kPlayingIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_repeat(const SceneManager_study& sceneManager, int index) {
    // The text changes out of sight, so the old one never shows with the new icon.
    engine::GameObject* text = label_msg ? &label_msg->object() : nullptr;
    if (text != nullptr) text->set_active(false);
    const std::string message = repeat_text(index, section_count(sceneManager));
    if (label_msg) label_msg->set_text(message);
    if (text != nullptr) text->set_active(true);
    // This writes the same message a second time; the call is needed for the icon, the new token
    // and the fade.
    show(message, kRepeatIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_repeat_stop(const SceneManager_study& /*sceneManager*/,
                                               int /*index*/) {
    show(kRepeatStopText, kRepeatIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_left(const SceneManager_study& sceneManager, int index,
                                        ANI_MODE mode) {
    show(move_text(index, section_count(sceneManager)), kLeftIcon, mode);
}

void Control_showing_manager::show_right(const SceneManager_study& sceneManager, int index,
                                         ANI_MODE mode) {
    show(move_text(index, section_count(sceneManager)), kRightIcon, mode);
}

void Control_showing_manager::show_all_subtitle() {
    show(kAllSubtitleText, kAllSubtitleIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_half_subtitle() {
    show(kHalfSubtitleText, kHalfSubtitleIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show_non_subtitle() {
    show(kNoSubtitleText, kNoSubtitleIcon, ANI_MODE::NOTHING);
}

void Control_showing_manager::show(const std::string& text, const std::string& icon,
                                   ANI_MODE mode) {
    if (label_msg) label_msg->set_text(text);
    if (spriteMark) spriteMark->set_sprite_name(icon);
    // Taken before the mode is looked at, so even CONTINUING, which starts no fade, makes a
    // waiting fade-out stale.
    const std::uint64_t mine = take_token();
    switch (mode) {
        case ANI_MODE::NOTHING:
            show_ani();
            start_routine(IEnum_full(saved_randoms1, mine));
            return;
        case ANI_MODE::SHOWING:
            show_ani();
            return;
        case ANI_MODE::UNSHOWING:
            // No fade-in here: the widgets keep the alpha they have until the hold is over.
            start_routine(IEnum_unshow(saved_randoms1, mine));
            return;
        case ANI_MODE::CONTINUING:
            return;
    }
}

std::uint64_t Control_showing_manager::take_token() {
    saved_randoms1 = engine::random_int(0, kTokenLimit);
    return ++shown_count_;
}

bool Control_showing_manager::holds_token(int token, std::uint64_t mine) const {
    return saved_randoms1 == token && shown_count_ == mine;
}

engine::Routine Control_showing_manager::IEnum_full(int token, std::uint64_t mine) {
    co_await engine::wait_seconds(kHoldSeconds);
    // Checked after the wait, because a newer toast may have replaced both members meanwhile.
    if (holds_token(token, mine)) unshow_ani();
}

engine::Routine Control_showing_manager::IEnum_unshow(int token, std::uint64_t mine) {
    co_await engine::wait_seconds(kHoldSeconds);
    if (holds_token(token, mine)) unshow_ani();
}

void Control_showing_manager::show_ani() {
    fade_all(kShownAlpha);
}

void Control_showing_manager::unshow_ani() {
    fade_all(0.0f);
}

void Control_showing_manager::fade_all(float to) {
    // Read once before any tween starts, so all three leave from one value: a toast caught at 0.5
    // goes from 0.5 to 0.9 as a whole. With no background the start counts as 0.
    const float from = spriteBG ? spriteBG->alpha() : 0.0f;
    if (spriteBG) ObjectHelper::play_tween_alpha(*spriteBG, from, to, kFadeSeconds);
    if (spriteMark) ObjectHelper::play_tween_alpha(*spriteMark, from, to, kFadeSeconds);
    if (label_msg) ObjectHelper::play_tween_alpha(*label_msg, from, to, kFadeSeconds);
}
