/*
 * Runs the way out of a study as one routine, started by on_start, that waits, frees assets, waits
 * again and loads a scene.
 */
#include "clips/AfterStudyVesk_manager.h"

#include <fmt/format.h>

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

void AfterStudyVesk_manager::on_start() {
    start_routine(IEnum_leave());
}

engine::Routine AfterStudyVesk_manager::IEnum_leave() {
    co_await engine::wait_seconds(kStepSeconds);
    engine().release_unreferenced_assets();
    co_await engine::wait_seconds(kStepSeconds);
    // Looked up after both waits, so a name set meanwhile still counts.
    const std::string& wanted = vesk_Statics::last_loaded_sceneName;
    if (engine().has_scene(wanted)) {
        engine().load_scene(wanted);
        co_return;
    }
    base::log_warning(
        fmt::format("after the study: no scene \"{}\"; back to {}", wanted, kFallbackScene));
    engine().load_scene(kFallbackScene);
}
