/*
 * At most one countdown coroutine lives at a time: show() keeps its id in running_, and the
 * coroutine sets that back to 0 as its last act.
 */
#include "authoring/TimeShowing_obj_manager.h"

#include <string>

#include "platform/engine/GameObject.h"

TimeShowing_obj_manager::TimeShowing_obj_manager() {
    expose("show", &TimeShowing_obj_manager::show);
}

void TimeShowing_obj_manager::on_start() {
    if (engine::GameObject* root = rootObj.get()) root->set_active(false);
}

void TimeShowing_obj_manager::show() {
    // Two countdowns at once would hide the second one's numbers early.
    if (running_ != 0) stop_routine(running_);
    running_ = start_routine(IEnum_show());
}

engine::Routine TimeShowing_obj_manager::IEnum_show() {
    if (engine::GameObject* root = rootObj.get()) root->set_active(true);
    // With kFirstNumber 3 the loop waits three steps; the wait after it keeps "1" up for a second
    // step, so hiding comes four seconds after the start.
    for (int n = kFirstNumber; n >= 1; --n) {
        if (label_time) label_time->set_text(std::to_string(n));
        co_await engine::wait_real_seconds(kStepSeconds);
    }
    co_await engine::wait_real_seconds(kStepSeconds);
    if (engine::GameObject* root = rootObj.get()) root->set_active(false);
    running_ = 0;
}
