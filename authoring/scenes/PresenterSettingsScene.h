#pragma once
// The presenter's settings scene "youtube_maker_main": the stored drive and folder name in the
// state label "label_current_state", their inputs "input_drive" and "input_folder_name", the
// save button "onClick_save_info", a note on how the presenter opens, and the close button back
// to the hub. SceneManager_ymMain is on "0_SceneManager".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_presenter_settings(engine::Engine& engine);

}  // namespace authoring_scenes
