/*
 * Runs one coroutine that copies a target's position in steps.
 */
#include "core/Followposition.h"

#include "platform/engine/GameObject.h"

void Followposition::on_start() {
    start_routine(IEnum_follow());
}

engine::Routine Followposition::IEnum_follow() {
    float total = 0.0f;
    for (;;) {
        co_await engine::wait_seconds(kStepSeconds);
        total += kStepSeconds;
        // Checked after each wait, since the target may vanish during it.
        if (total > static_cast<float>(endTime) || !targetObj) co_return;
        object().set_world_position(targetObj->world_position());
    }
}
