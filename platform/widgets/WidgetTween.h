#pragma once
// The base of the widget tweens (position, rotation, scale, alpha, colour): a component that
// moves one property of its object from a start value to an end value over a duration, while
// it is enabled and its object active. The factor runs from 0 (start) to 1 (end) with game time,
// or with real time when it ignores the time scale. Styles: once (stops at the end and disables
// itself; enabling it again plays it anew), loop (starts over), ping-pong (turns at each end).
// A tween samples its value every frame it runs, and at once when played or reset.
#include "platform/engine/Component.h"

namespace widgets {

enum class TweenStyle { once, loop, ping_pong };

class WidgetTween : public engine::Component {
  public:
    // Seconds from start to end; negative counts as 0 (a once tween then lands at once).
    float duration() const { return duration_; }
    void set_duration(float seconds);
    TweenStyle style() const { return style_; }
    void set_style(TweenStyle style) { style_ = style; }
    bool ignores_time_scale() const { return ignore_time_scale_; }
    void set_ignore_time_scale(bool ignore) { ignore_time_scale_ = ignore; }

    // 0 at the start value, 1 at the end value.
    double factor() const { return factor_; }
    // Enables the tween and plays it forward from its start value.
    void play_forward_from_start();
    // Back to the start value, at once; playing or not stays as it was.
    void reset_to_beginning();

  protected:
    WidgetTween() = default;
    WidgetTween(const WidgetTween&) = default;

    void on_frame() override;
    // Shows the value at this factor.
    virtual void apply(float factor) = 0;

  private:
    float duration_ = 1.0f;
    TweenStyle style_ = TweenStyle::once;
    bool ignore_time_scale_ = false;
    double factor_ = 0.0;
    int direction_ = 1;
    bool finished_ = false;
};

}  // namespace widgets
