#pragma once
// The tests' widget demo, a scene the shipped app does not have: under "demo_root" a status line
// "status" naming the platform and language, Chinese, Korean and pinyin text, a clipped list
// that scrolls with its bar, a row of shapes that scrolls sideways, a counting button, a toggle,
// a text field, a filling progress bar, a spinner and a quit button; Back quits too. The driver
// tests run the app with it (app::run_app's extra scenes, or the demo_app program).
#include <string_view>

namespace engine {
class Engine;
}

namespace demo {

inline constexpr std::string_view kDemoSceneName = "demo";

void build_demo_scene(engine::Engine& engine);
// Registers it under kDemoSceneName.
void register_demo_scene(engine::Engine& engine);

}  // namespace demo
