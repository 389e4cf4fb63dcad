#pragma once
// The test-content marker scene "make_to_test": "0_SceneManager" with SceneManager_makeToTest;
// under "UI Root" the file-code input "input", the buttons "onClick_toTest" and
// "onClick_toNormal", the result line "label_result", the button that opens the database flag
// panel ("onClick_open_updator"), the panel "db_updator_objs" (DbUpdatorPanel.h) and the loading
// overlay "loadingObj".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_make_to_test(engine::Engine& engine);

}  // namespace authoring_scenes
