/*
 * Stores the value and updates the checkmark before sending the change message, so receivers
 * already see the new state; setting the same value sends nothing.
 */
#include "platform/widgets/Toggle.h"

#include "platform/engine/GameObject.h"

namespace widgets {

void Toggle::set_value(bool on) {
    const bool changed = on != value_;
    value_ = on;
    show();
    if (changed) on_change.send(object());
}

void Toggle::show() {
    if (engine::GameObject* mark = checkmark.get())
        if (mark->active_self() != value_) mark->set_active(value_);
}

}  // namespace widgets
