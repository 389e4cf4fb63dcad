#pragma once
// The category menu editor scene "menu_editor": "0_SceneManager" with SceneManager_menuEditor and
// its SubFuncs_menuEditor; under "UI Root" the language toggles "Toggle_Korean" and
// "Toggle_English", the load button "load_btn", the state line "label_state", the centre group
// "centerUIs" (column heads, the scrolling rows view "rows_view" whose content holds the row
// template "oneline_list_prefab" where row 0 goes, and the save button) and the loading overlay
// "loading_obj". A row holds "input_code", "input_title", "input_weight" and
// "is_latest_order_toggle".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_menu_editor(engine::Engine& engine);

}  // namespace authoring_scenes
