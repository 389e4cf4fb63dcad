/*
 * Decides per drag whether it is vertical or horizontal and disables the scroll views of the other
 * direction until release. Two routines run side by side and share mode, is_mouse_downed and
 * is_checking_direction: one records press and release, the other samples the pointer and picks
 * the mode. Both idle through frames where acts() is false instead of ending.
 */
#include "core/SmoothScroll_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/ScrollView.h"

void SmoothScroll_manager::on_start() {
    mode = MODE::NORMAL;
    base::log_debug(fmt::format("touch count: {}", engine().input().touch_count()));
    start_routine(IEnum_watch_press());
    start_routine(IEnum_check_direction());
}

engine::Routine SmoothScroll_manager::IEnum_watch_press() {
    const engine::Input& input = engine().input();
    for (;;) {
        if (acts()) {
            if (input.pointer_down()) is_mouse_downed = true;
            if (input.pointer_up()) {
                // The mode must be reset before lock_scroll reads it; NORMAL turns both directions
                // back on for the next drag.
                mode = MODE::NORMAL;
                is_mouse_downed = false;
                is_checking_direction = false;
                lock_scroll();
            }
        }
        co_await engine::next_frame();
    }
}

engine::Routine SmoothScroll_manager::IEnum_check_direction() {
    const engine::Input& input = engine().input();
    for (;;) {
        if (acts() && is_mouse_downed && !is_checking_direction) {
            // Stays set once a direction is chosen, so the drag keeps it until release; the
            // undecided branches clear it to allow another sample.
            is_checking_direction = true;
            const engine::Vec2 first = input.pointer_position();
            for (int i = 0; i < kSampleFrames; ++i)
                co_await engine::next_frame();
            const engine::Vec2 second = input.pointer_position();
            // A pointer let go during the sampling frames locks nothing.
            if (input.pointer_held()) {
                const float dx = std::fabs(second.x - first.x);
                const float dy = std::fabs(second.y - first.y);
                // Each axis must outweigh the other by its ratio. A pointer that has not moved
                // gives 0 > 0 in both tests, so it is sampled again.
                if (dy > kUpDownRatio * dx) {
                    mode = MODE::UP_DOWN;
                    lock_scroll();
                } else if (dx > kLeftRightRatio * dy) {
                    mode = MODE::LEFT_RIGHT;
                    lock_scroll();
                } else {
                    is_checking_direction = false;
                }
            } else {
                is_checking_direction = false;
            }
        }
        co_await engine::next_frame();
    }
}

void SmoothScroll_manager::lock_scroll() {
    if (!acts()) return;
    // Each direction is on unless the mode is the opposite one, so NORMAL leaves both on.
    const bool vertical_on = mode != MODE::LEFT_RIGHT;
    const bool horizontal_on = mode != MODE::UP_DOWN;
    turn_scroll_onOff(up_down_scroll.get(), vertical_on);
    if (left_right_scrolls) turn_scroll_onOff(*left_right_scrolls, horizontal_on);
}

void SmoothScroll_manager::turn_scroll_onOff(engine::GameObject* object, bool on) {
    if (!acts() || object == nullptr) return;
    // Objects without a scroll view are skipped, and set_enabled is called only when the state
    // really changes.
    if (auto* view = object->get<widgets::ScrollView>(); view != nullptr && view->enabled() != on)
        view->set_enabled(on);
}

void SmoothScroll_manager::turn_scroll_onOff(const std::vector<engine::ObjectRef>& objects,
                                             bool on) {
    for (const engine::ObjectRef& object : objects)
        turn_scroll_onOff(object.get(), on);
}
