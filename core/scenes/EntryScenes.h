#pragma once
// The scenes the app starts through: the first scene (language decision), "SELECTOR" (clip or
// advert lessons, the hidden administration entry), "0_Loading" (the advert mode's entry), and
// the named scenes they lead to that later parts of the app fill ("0_Main_vesk", "1_List").
namespace engine {
class Engine;
}

namespace entry_scenes {

void build_first_scene(engine::Engine& engine);
void build_selector(engine::Engine& engine);
void build_advert_entry(engine::Engine& engine);
// A scene with only its background, for the names that are not built yet.
void build_empty_scene(engine::Engine& engine);

// Registers every scene above under its name.
void register_entry_scenes(engine::Engine& engine);

}  // namespace entry_scenes
