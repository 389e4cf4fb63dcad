/*
 * Advances a factor by frame time and passes it to the subclass through apply. The factor and
 * direction carry over between frames, and the style decides what happens at the ends. A once
 * tween sets finished_ as it disables itself, so the next frame it runs, after being enabled
 * again, starts over.
 */
#include "platform/widgets/WidgetTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace widgets {
namespace {

// Frame times add up with float noise: 60 frames of 1/60 s reach the end of a 1 s tween.
constexpr double kEndSlack = 1e-6;

}  // namespace

void WidgetTween::set_duration(float seconds) {
    // NaN and infinity also become 0, which keeps them out of the division in on_frame.
    duration_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void WidgetTween::play_forward_from_start() {
    factor_ = 0.0;
    direction_ = 1;
    finished_ = false;
    set_enabled(true);
    apply(0.0f);
}

void WidgetTween::reset_to_beginning() {
    factor_ = 0.0;
    direction_ = 1;
    finished_ = false;
    apply(0.0f);
}

void WidgetTween::on_frame() {
    if (finished_) {  // enabled again after it ended
        factor_ = 0.0;
        direction_ = 1;
        finished_ = false;
    }
    const engine::Time& time = engine().time();
    const double dt = ignore_time_scale_ ? time.unscaled_delta() : time.delta();
    if (duration_ <= 0.0f) {
        factor_ = 1.0;
    } else {
        factor_ += direction_ * dt / duration_;
    }
    switch (style_) {
        case TweenStyle::once:
            // Applies exactly 1 before disabling, so the end value is reached however far the
            // frame overshot.
            if (factor_ + kEndSlack >= 1.0) {
                factor_ = 1.0;
                apply(1.0f);
                finished_ = true;
                set_enabled(false);
                return;
            }
            break;
        case TweenStyle::loop:
            // Keeps the overshoot: 1.25 goes on at 0.25. Just under 1, within the slack, the
            // subtraction falls slightly below 0, hence the max.
            if (duration_ > 0.0f && factor_ + kEndSlack >= 1.0)
                factor_ = std::max(0.0, factor_ - std::floor(factor_ + kEndSlack));
            break;
        case TweenStyle::ping_pong:
            if (duration_ <= 0.0f) break;
            // Reflects the overshoot: 1.3 becomes 0.7 going back, and 2.5 becomes -0.5, then 0.5
            // going forward. The clamp catches what two turns leave outside.
            for (int turns = 0; turns < 2 && (factor_ > 1.0 || factor_ < 0.0); ++turns) {
                if (factor_ > 1.0) {
                    factor_ = 2.0 - factor_;
                    direction_ = -1;
                } else {
                    factor_ = -factor_;
                    direction_ = 1;
                }
            }
            factor_ = std::clamp(factor_, 0.0, 1.0);
            break;
    }
    apply(static_cast<float>(factor_));
}

}  // namespace widgets
