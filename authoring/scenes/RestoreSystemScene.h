#pragma once
// The fallback-video list builder "restore_system": the load and build buttons, and a scrolling
// view of the result (the load's count, the list the server serves, or what stopped the build).
// RestorSystem_manager and RestorSystem_subfuncs sit on "0_SceneManager".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_restore_system(engine::Engine& engine);

}  // namespace authoring_scenes
