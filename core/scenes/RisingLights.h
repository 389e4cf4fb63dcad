#pragma once
// The rising-lights decoration of a scene's background: "light_layer" under the parent, placed
// and scaled so that the decoration's own units (lights drift over x -800..266 and fade from
// y -150) span the width of a 720-pixel UI root and rise from its bottom edge, with hidden
// light points along the bottom and a LightAni_manager. Lights are drawn at the given depth.
namespace engine {
class GameObject;
}

namespace entry_scenes {

engine::GameObject& add_rising_lights(engine::GameObject& parent, int depth);

}  // namespace entry_scenes
