/*
 * A coroutine enables the fade tweens, waits, then destroys both parts, testing each reference
 * again after the wait.
 */
#include "core/LoadingObj_withBackground_manager.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/TweenAlpha.h"

LoadingObj_withBackground_manager::LoadingObj_withBackground_manager() {
    expose("unshow", &LoadingObj_withBackground_manager::unshow);
}

void LoadingObj_withBackground_manager::unshow() {
    start_routine(IEnum_unshow());
}

engine::Routine LoadingObj_withBackground_manager::IEnum_unshow() {
    // A part that is unset or carries no alpha tween is passed over here; one without a tween is
    // still destroyed below.
    for (const engine::ObjectRef& part : {bgObj, progress_obj})
        if (auto* fade = part ? part->get<widgets::TweenAlpha>() : nullptr) fade->set_enabled(true);
    co_await engine::wait_seconds(kFadeSeconds);
    // A second unshow() finds the parts gone already.
    for (const engine::ObjectRef& part : {bgObj, progress_obj})
        if (part) engine().destroy_immediate(*part);
}
