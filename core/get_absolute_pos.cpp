/*
 * Logs a greeting at scene start, then hands over to an endless routine whose wait gives control
 * back between samples.
 */
#include "core/get_absolute_pos.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

void get_absolute_pos::on_start() {
    base::log_info("hey");
    start_routine(IEnum_log_y());
}

engine::Routine get_absolute_pos::IEnum_log_y() {
    for (;;) {
        base::log_info(fmt::format("{}", object().world_position().y));
        co_await engine::wait_seconds(kPeriodSeconds);
    }
}
