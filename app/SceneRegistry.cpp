#include "app/SceneRegistry.h"

#include "core/SceneNames.h"
#include "core/scenes/EntryScenes.h"
#include "platform/engine/Engine.h"

namespace app {

void register_app_scenes(engine::Engine& engine) {
    entry_scenes::register_entry_scenes(engine);
}

std::string_view first_scene_name() {
    return scene_names::kFirst;
}

}  // namespace app
