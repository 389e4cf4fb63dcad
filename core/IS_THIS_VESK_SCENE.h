#pragma once
// Whether the active scene is a clip-mode scene: its name contains "vesk" (case-sensitive).
// Stateless; reads the current engine.
#include <string_view>

class IS_THIS_VESK_SCENE {
  public:
    static constexpr std::string_view kClipSceneMark = "vesk";

    static bool is_this_vesk_scene();
};
