#pragma once
// The today's-clip scheduler scene "ShowToday_managing": "0_SceneManager" with
// vesk_ShowToday_manager and its vesk_ShowToday_subFuncs; under "UI Root" the test-server toggle
// "toggle_testServer" and the load button, the action group "control_group" (the four action
// buttons, the inputs "input_fileName" and "input_date" and the change button), the scrolling
// list "label_list" with its bar "label_list_scrollBar", the result panel "result_obj" with
// "label_result" and its close button, and the loading overlay "loading_obj". Buttons are named
// after the operation they call.
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_show_today(engine::Engine& engine);

}  // namespace authoring_scenes
