/*
 * Raises an object in proportion to how far the camera size exceeds 1.
 */
#include "core/Make_upperSpace_byFHD.h"

#include <fmt/format.h>

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

bool Make_upperSpace_byFHD::fix_upper_space(engine::GameObject& object) const {
    const float size = vesk_Statics::fixed_camera_size;
    if (size > 1.0f) {
        engine::Vec3 position = object.local_position();
        // A size of 1.2 adds 0.2 * 125 = 25. The raise builds on the current position, so a second
        // call adds it again.
        position.y += (size - 1.0f) * kRaisePerSize;
        object.set_local_position(position);
        base::log_debug(fmt::format("upper space: local y {}", position.y));
    }
    return false;
}
