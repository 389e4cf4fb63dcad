/*
 * Turns queued events into the key, pointer and text state of one frame and calls pointer targets
 * along the way. Injecting only appends to the queue; begin_frame clears the previous frame's
 * transitions, then replays the queue in order. Held keys, touches and the current press last
 * across frames, while transitions, taken presses and typed text last for one. A press is resolved
 * to its topmost target once, and later drags and the release go to that target wherever the
 * pointer has moved.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/engine/Guarded.h"

namespace engine {

void Input::inject_key_down(std::string_view name) {
    queue_.emplace_back(KeyEvent{std::string(name), true});
}
void Input::inject_key_up(std::string_view name) {
    queue_.emplace_back(KeyEvent{std::string(name), false});
}
void Input::inject_pointer_down(Vec2 screen, int pointer) {
    queue_.emplace_back(PointerEvent{PointerPhase::down, screen, pointer});
}
void Input::inject_pointer_move(Vec2 screen, int pointer) {
    queue_.emplace_back(PointerEvent{PointerPhase::move, screen, pointer});
}
void Input::inject_pointer_up(Vec2 screen, int pointer) {
    queue_.emplace_back(PointerEvent{PointerPhase::up, screen, pointer});
}
void Input::inject_focus(bool focused) {
    queue_.emplace_back(FocusEvent{focused});
}
void Input::inject_text(std::string_view text) {
    queue_.emplace_back(TextEvent{std::string(text)});
}
void Input::inject_wheel(Vec2 screen, Vec2 notches) {
    queue_.emplace_back(WheelEvent{screen, notches});
}

bool Input::key_down(std::string_view name) const {
    return went_down_.contains(name) && !taken_.contains(name);
}

// Taking a press hides it from key_down only; key_held and key_up still report the key. The mark
// lasts until the next begin_frame, even if the key is released and pressed again within the
// frame.
bool Input::take_key_down(std::string_view name) {
    if (!key_down(name)) return false;
    taken_.emplace(name);
    return true;
}

namespace {

// Named keys besides letters, digits and F1..F12, as the window names them.
constexpr std::array<std::string_view, 16> kNamedKeys = {
    "Escape", "Return", "Space",    "Backspace", "Tab",   "Delete", "Insert", "Home",
    "End",    "PageUp", "PageDown", "Left",      "Right", "Up",     "Down",   "Minus"};
constexpr int kFunctionKeys = 12;

}  // namespace

bool Input::is_known_key(std::string_view name) {
    // Single characters are settled here, so "F" is the letter and lowercase names are unknown.
    if (name.size() == 1)
        return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    if (std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end()) return true;
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        const auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The number must fill the rest of the name without a leading zero: "F12" passes, while
        // "F1x" stops early, "F01" has the zero and "F13" is out of range.
        return r.ec == std::errc() && r.ptr == name.data() + name.size() && name[1] != '0' &&
               n >= 1 && n <= kFunctionKeys;
    }
    return false;
}

// The letter, digit and function key ranges are written out by hand, so they must be kept in step
// with is_known_key and kFunctionKeys.
std::string Input::known_key_names() {
    std::string names = "A to Z, 0 to 9";
    for (std::string_view key : kNamedKeys) {
        names += ", ";
        names += key;
    }
    names += ", F1 to F12";
    return names;
}
bool Input::key_up(std::string_view name) const {
    return came_up_.contains(name);
}
bool Input::key_held(std::string_view name) const {
    return held_.contains(name);
}

// Adding a target twice keeps its first place, which matters because topmost settles equal depths
// by registration order.
void Input::add_pointer_target(PointerTarget& target) {
    if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end())
        targets_.push_back(&target);
}

void Input::remove_pointer_target(PointerTarget& target) {
    std::erase(targets_, &target);
    // Drops the press as well, so that no later drag or release is sent to a target that has gone.
    if (press_ && press_->target == &target) press_.reset();
}

std::optional<Input::Press> Input::topmost(Vec2 screen) const {
    std::optional<Press> best;
    // Copy: a hit test is not supposed to change the targets, but must not break us if it does.
    const std::vector<PointerTarget*> targets = targets_;
    for (PointerTarget* target : targets) {
        std::optional<PointerHit> hit;
        // A hit test that throws leaves hit empty and counts as a miss; the other targets are
        // still asked.
        detail::guarded("pointer hit test", [&] { hit = target->hit_test(screen); });
        if (!hit || !hit->object) continue;
        // Strictly greater, so the earliest registered target wins a tie: depths 2, 5, 5 pick the
        // second.
        if (!best || hit->depth > best->hit.depth) best = Press{target, *hit};
    }
    return best;
}

std::optional<PointerHit> Input::hit_test(Vec2 screen) const {
    if (auto found = topmost(screen)) return found->hit;
    return std::nullopt;
}

std::optional<PointerHit> Input::pressed() const {
    if (press_) return press_->hit;
    return std::nullopt;
}

void Input::apply(const PointerEvent& event) {
    const bool primary = event.pointer == 0;
    switch (event.phase) {
        case PointerPhase::down:
            // Every pointer is tracked, for touch_count and move deltas, but only pointer 0 goes
            // on to reach the targets.
            touches_[event.pointer] = event.position;
            if (!primary) return;
            pointer_went_down_ = true;
            pointer_position_ = event.position;
            press_ = topmost(event.position);
            if (press_) {
                // Works on a copy because the handler may remove its target, which resets press_
                // during the call.
                Press press = *press_;
                detail::guarded("pointer press",
                                [&] { press.target->pointer_pressed(press.hit, event.position); });
            }
            return;
        case PointerPhase::move: {
            auto it = touches_.find(event.pointer);
            // A pointer that is not down has no earlier position to measure from, so there is no
            // drag.
            if (it == touches_.end()) {
                if (primary) pointer_position_ = event.position;  // hovering
                return;
            }
            // Measured from the previous event, not from the press: down at x 10, then moves to 13
            // and 20, give 3 and 7.
            const Vec2 delta = event.position - it->second;
            it->second = event.position;
            if (!primary) return;
            pointer_position_ = event.position;
            if (press_) {
                Press press = *press_;
                detail::guarded("pointer drag", [&] {
                    press.target->pointer_dragged(press.hit, event.position, delta);
                });
            }
            return;
        }
        case PointerPhase::up:
            // Erased before the handler runs, so pointer_held() is already false during the
            // release.
            touches_.erase(event.pointer);
            if (!primary) return;
            pointer_came_up_ = true;
            pointer_position_ = event.position;
            if (press_) {
                Press press = *press_;
                // Cleared first, so pressed() is empty while the target handles the release.
                press_.reset();
                // Tested afresh at the release point. The target gets both what was pressed and
                // what lies there now, which may differ or be nothing.
                const std::optional<PointerHit> under = hit_test(event.position);
                detail::guarded("pointer release", [&] {
                    press.target->pointer_released(press.hit, event.position, under);
                });
            }
            return;
    }
}

// Goes to whatever lies under the wheel event, even while a press is held elsewhere.
void Input::apply(const WheelEvent& event) const {
    const std::optional<Press> under = topmost(event.position);
    if (!under) return;
    detail::guarded("pointer wheel", [&] {
        under->target->pointer_wheeled(under->hit, event.position, event.notches);
    });
}

std::vector<bool> Input::begin_frame() {
    went_down_.clear();
    came_up_.clear();
    taken_.clear();
    pointer_went_down_ = false;
    pointer_came_up_ = false;
    typed_.clear();
    std::vector<bool> focus_changes;
    std::vector<Event> events;
    // Events injected by a handler during the replay land in the emptied queue and wait for the
    // next frame; appending to the list being walked could invalidate the loop.
    events.swap(queue_);
    for (const Event& event : events) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->down) {
                // A repeated down for a held key is not a new press. Down and up in the same frame
                // set both transitions and leave the key not held.
                if (held_.insert(key->name).second) went_down_.insert(key->name);
            } else if (held_.erase(key->name) > 0) {
                came_up_.insert(key->name);
            }
        } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            apply(*pointer);
        } else if (const auto* text = std::get_if<TextEvent>(&event)) {
            typed_ += text->text;
        } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
            apply(*wheel);
        } else {
            // Focus changes are not stored here but handed to the caller in the order injected.
            focus_changes.push_back(std::get<FocusEvent>(event).focused);
        }
    }
    return focus_changes;
}

}  // namespace engine
