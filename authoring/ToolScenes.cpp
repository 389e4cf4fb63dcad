/*
 * Unreferenced assets are released before the scene is looked for, so a refused move has released
 * them too.
 */
#include "authoring/ToolScenes.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

bool ToolScenes::open(engine::Engine& engine, std::string_view scene) {
    engine.release_unreferenced_assets();
    if (!engine.has_scene(scene)) {
        base::log_warning(fmt::format("there is no scene \"{}\" in this build to go to", scene));
        return false;
    }
    engine.load_scene(scene);
    return true;
}
