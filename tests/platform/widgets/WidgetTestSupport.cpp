/*
 * Builds the objects and clickable sprites that the widget tests work on, plays a drag as a series
 * of frames, and journals each message that arrives.
 */
#include "WidgetTestSupport.h"

#include "platform/widgets/MessageTarget.h"

namespace widgettest {

void Inbox::note(const char* what) {
    const engine::GameObject* sender = widgets::message_sender();
    // A click sent by "ok" and received on "target" reads "onClick from ok at target".
    journal_->push_back(std::string(what) + " from " + (sender ? sender->name() : "nobody") +
                        " at " + object().name());
}

engine::GameObject& WidgetTest::make(const std::string& name, float x, float y,
                                     engine::GameObject* parent) {
    engine::GameObject& o = engine_.create_object(name, parent ? parent : &root_);
    o.set_local_position({x, y, 0.0f});
    return o;
}

engine::GameObject& WidgetTest::button(const std::string& name, float x, float y, int w, int h,
                                       int depth, engine::GameObject* target,
                                       const std::string& method, engine::GameObject* parent) {
    engine::GameObject& o = make(name, x, y, parent);
    auto& sprite = o.add<widgets::Sprite>();
    sprite.set_size(w, h);
    sprite.set_depth(depth);
    o.add<widgets::BoxCollider>().auto_fit = true;
    auto& message = o.add<widgets::ButtonMessage>();
    message.set_target(target);
    message.set_method(method);
    return o;
}

void WidgetTest::drag(engine::Vec2 from, float dx, float dy, int steps) {
    press(from);
    // Each point is computed from the start, so rounding does not add up: dx = -37 in 4 steps
    // gives offsets of -9.25, -18.5, -27.75 and -37. With no steps the pointer goes straight from
    // press to release.
    for (int i = 1; i <= steps; ++i)
        move({from.x + dx * i / steps, from.y + dy * i / steps});
    release({from.x + dx, from.y + dy});
}

}  // namespace widgettest
