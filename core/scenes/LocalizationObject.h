#pragma once
// The localisation manager's object, "LocalizationManager", with the Korean and English tables.
// Every scene that lays out localised labels places one before its labels start; the first one
// of the process stays across scene loads and the later ones remove themselves.
namespace engine {
class Engine;
}

namespace localization_scene {

inline constexpr const char* kObjectName = "LocalizationManager";

void place_manager(engine::Engine& engine);

}  // namespace localization_scene
