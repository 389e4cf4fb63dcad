#pragma once
// A scene that shows the widget toolkit until the system's own scenes are registered: under
// "demo_root" a status line "status" naming the platform and language, Chinese, Korean and
// pinyin text, a clipped list that scrolls with its bar, a row of shapes that scrolls sideways,
// a counting button, a toggle, a text field, a filling progress bar, a spinner and a quit
// button; Back quits too.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

inline constexpr std::string_view kDemoSceneName = "demo";

void build_demo_scene(engine::Engine& engine);

}  // namespace app
