#pragma once
// A small scene that lets the program run until the system's own scenes are registered:
// "demo_root" with a child "status" that shows the platform and language; Back quits.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

inline constexpr std::string_view kDemoSceneName = "demo";

void build_demo_scene(engine::Engine& engine);

}  // namespace app
