#include "app/SceneRegistry.h"

#include "app/DemoScene.h"
#include "clips/scenes/StudyScene.h"
#include "core/SceneNames.h"
#include "core/scenes/EntryScenes.h"
#include "platform/engine/Engine.h"

namespace app {

void register_app_scenes(engine::Engine& engine) {
    entry_scenes::register_entry_scenes(engine);
    clip_scenes::register_clip_scenes(engine);
    // The widget demo stays reachable with --scene demo.
    engine.register_scene(std::string(kDemoSceneName), build_demo_scene);
}

std::string_view first_scene_name() {
    return scene_names::kFirst;
}

}  // namespace app
