/*
 * Scrolls a label with a linear tween and watches its position from a loop. The start routine
 * places the label, waits for the advert count, fills in the text, then starts the tween and the
 * loop. The loop saves the position in a static field and begins the next pass at the target.
 */
#include "adverts/NewsObj_manager.h"

#include <cmath>

#include "core/Pelto_Statics.h"
#include "core/TweenShortcuts.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Label.h"

void NewsObj_manager::on_start() {
    start_routine(IEnum_run());
}

engine::Routine NewsObj_manager::IEnum_run() {
    float pass_time = time;
    if (Pelto_Statics::newsObj_local_x != kNoPosition) {
        set_labelOBj_xPos(Pelto_Statics::newsObj_local_x);
        // Only the first pass is shortened; the loop starts later ones with the full time.
        pass_time = calcurate_aniTime();
    } else {
        set_labelOBj_xPos(absolute_startX);
    }
    co_await engine::wait_until([] { return Pelto_Statics::all_content_count != kNotCounted; });
    set_msg();
    move_to_target(pass_time);
    start_routine(Ienum_remember_xPos());
}

void NewsObj_manager::set_msg() {
    std::string text = kMessage;
    // Works on a copy of the message, so the mark is still there when set_msg() is called again.
    const std::size_t at = text.find(kCountMark);
    if (at != std::string::npos)
        text.replace(at, 1, std::to_string(Pelto_Statics::all_content_count));
    if (auto* label = labelObj ? labelObj->get<widgets::Label>() : nullptr)
        label->set_text(std::move(text));
}

// From 800 to -800 in 20 s, a stored x of 400 leaves 1200 of 1600 units, so 15 s. The zero test
// prevents a division by zero.
float NewsObj_manager::calcurate_aniTime() const {
    const float whole = std::fabs(absolute_targetX - absolute_startX);
    if (whole == 0.0f) return 0.0f;
    return time * std::fabs(absolute_targetX - Pelto_Statics::newsObj_local_x) / whole;
}

void NewsObj_manager::set_labelOBj_xPos(float x) {
    if (labelObj) ugm.set_local_x(*labelObj, x);
}

engine::Routine NewsObj_manager::Ienum_remember_xPos() {
    for (;;) {
        co_await engine::next_frame();
        co_await engine::next_frame();
        if (!labelObj) co_return;
        // With equal ends reached_target() would hold at once and restart without end, hence the
        // first test. The old tween is stopped so that it does not compete with the new one.
        if (absolute_startX != absolute_targetX && reached_target(label_x())) {
            set_labelOBj_xPos(absolute_startX);
            tween::stop_all(*labelObj);
            move_to_target(time);
        }
        // Saved after a possible restart, so a finished pass is remembered at its start.
        Pelto_Statics::newsObj_local_x = label_x();
    }
}

bool NewsObj_manager::reached_target(float x) const {
    return absolute_targetX < absolute_startX ? x <= absolute_targetX : x >= absolute_targetX;
}

void NewsObj_manager::move_to_target(float seconds) {
    // Start and target at one x: nothing to move.
    if (!labelObj || absolute_startX == absolute_targetX) return;
    TweenShortcuts::Move_local_x(*labelObj, absolute_targetX, seconds,
                                 TweenShortcuts::EaseKind::linear);
}

float NewsObj_manager::label_x() const {
    return labelObj ? labelObj->local_position().x : absolute_startX;
}
