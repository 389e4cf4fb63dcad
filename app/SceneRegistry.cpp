#include "app/SceneRegistry.h"

#include "app/DemoScene.h"
#include "platform/engine/Engine.h"

namespace app {

void register_app_scenes(engine::Engine& engine) {
    engine.register_scene(std::string(kDemoSceneName), build_demo_scene);
}

std::string_view first_scene_name() {
    return kDemoSceneName;
}

}  // namespace app
