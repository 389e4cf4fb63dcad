#pragma once
// The clip list scene "1_List_vesk": the controller's object "0_SceneManager" (with
// ScenManager_list_vesk, SubFunc_list_vesk and the culler, every scene field set), the top bar
// (its back button goes back to the main scene), the list's UI root "UI Root_main" with the
// title band "label_listTitle", the vertical scroll view "list_scrollView" holding the row
// template "oneList_item" and the scroll bar "list_scrollBar", the hand-off indicator
// "loading_obj_normal", the popup "oneBtn_popup" (at half scale: callers ask for about twice it)
// and "uiroot_frontMost" for the search panel. The bottom bar's root is made by the controller
// from its template, once.
//
// A row (One_veskList_itemManager, the thumbnail loader, the culler's mark) holds "content":
// its card, thumbnail "ui_texThumb", length, meaning, the cell template "one_fayin" (hanzi over
// pinyin), the tag line and the tap button "onClick_goto_study" two levels below the row. The
// list's root sits at world y -1, so the culler's band of world y -4 to 2 holds every row that
// is on screen (the screen spans -2 to 0 there). Sizes are design pixels of a 1080-wide screen.
namespace engine {
class Engine;
}

namespace clip_scenes {

inline constexpr const char* kClipListSceneName = "1_List_vesk";

void build_clip_list(engine::Engine& engine);

}  // namespace clip_scenes
