#pragma once
// The clip main scene "0_Main_vesk", as far as it is built: its background, the controller on
// "0_SceneManager" with the language button "select_lang_btn" (top right) and the language
// popup "lang_select_popup", and the English quit prompt (Quit_manager on "quit_manager" with
// its "twoBtn_popup").
namespace engine {
class Engine;
}

namespace clip_scenes {

void build_clip_main(engine::Engine& engine);

}  // namespace clip_scenes
