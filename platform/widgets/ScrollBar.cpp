/*
 * Turns a scroll value and a visible share into the thumb's size and place. With a view linked,
 * set_value() only asks the view to scroll, and the view answers through show(); without one the
 * bar keeps the value itself.
 */
#include "platform/widgets/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

float unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void ScrollBar::set_value(float value) {
    if (ScrollView* view = view_.get()) {
        view->set_scroll_value(unit(value));  // the view reports back through show()
        return;
    }
    value_ = unit(value);
    place_thumb();
}

void ScrollBar::show(float value, float size) {
    // The view reports every frame, so an unchanged report must cost no placing.
    if (unit(value) == value_ && unit(size) == size_) return;
    value_ = unit(value);
    size_ = unit(size);
    place_thumb();
}

void ScrollBar::place_thumb() {
    Widget* knob = thumb.get();
    const Widget* track = object().get<Widget>();
    // A thumb that is the track itself would shrink with each placing.
    if (knob == nullptr || track == nullptr || knob == track) return;
    const Rect r = track->local_rect();
    Rect target;
    if (direction == ScrollDirection::vertical) {
        const float h = r.height() * size_;
        // With track height 200, size 0.25 and value 0.5, h is 50 and the thumb's top lies 75
        // below the track's.
        const float top = r.top - value_ * (r.height() - h);
        target = {r.left, top - h, r.right, top};
    } else {
        const float w = r.width() * size_;
        const float left = r.left + value_ * (r.width() - w);
        target = {left, r.bottom, left + w, r.top};
    }
    knob->set_size(static_cast<int>(std::lround(target.width())),
                   static_cast<int>(std::lround(target.height())));
    // Puts the knob's own rectangle, whatever its pivot, onto the target.
    const Rect own = knob->local_rect();
    engine::GameObject& o = knob->object();
    const engine::Vec3 p = o.local_position();
    o.set_local_position({target.left - own.left, target.bottom - own.bottom, p.z});
}

}  // namespace widgets
