#pragma once
// Every scene the app can load, registered with the engine under its name, and the scene the
// app starts with.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

void register_app_scenes(engine::Engine& engine);
// The makers' tool scenes, which only the editor build (--editor) opens.
void register_tool_scenes(engine::Engine& engine);
std::string_view first_scene_name();
// The makers' build switch that opens clips in the presenter; set before the first scene.
void use_maker_mode();

}  // namespace app
