#pragma once
// The advert list scene "1_List" under a UI root of 720 x 1280 at the world origin, so the rows'
// culling band (world y -4.7 to 0.4) reaches from just above the list's top edge to well below
// the screen. Top down: the title bar (back button on iOS, menu button elsewhere, the hidden
// help button), the ticker, the preview with its NEW mark, the search row (in the history tab
// also the delete-mode switch "onClick_delete_history" and "onClick_delete_all" under where the
// bar opens), the tabs "onClick_showAll", "onClick_showNew", "onClick_showHistory" (each an
// underline and a caption, its children 0 and 1), and the list: the scroll view
// "list_scrollView" over "list_items" (the rows' parent, whose clip region spans every row so
// the list keeps its length while rows are culled) with the hidden row template, its scroll bar
// "scrollBar" and the loading indicator "list_loading_obj". Over them the level selector, then
// the popups ("Loading_popup", "oneBtn_popup", "twoBtn_popup", "download_popup", the menu). The
// controller and its companion are on "0_SceneManager", the package downloader on
// "0_DownLoad_Manager". Rows are named after their advert's content key.
//
// "0_Loading", the advert mode's entry, gets its three level buttons here ("onClick_level1",
// ...), each storing the level and opening the list afresh on it.
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"

class DetailFuncs_list;
class DownLoadManager;
class SceneManager_list;

namespace widgets {
class ScrollView;
}

namespace advert_scenes {

inline constexpr const char* kListViewName = "list_scrollView";
inline constexpr const char* kListItemsName = "list_items";
// The list's top and bottom edges under the UI root.
inline constexpr float kListTop = -22.0f;
inline constexpr float kListBottom = -640.0f;

// What a test of the scene reaches directly.
struct ListScene {
    SceneManager_list* scene_manager = nullptr;
    DetailFuncs_list* detail_funcs = nullptr;
    DownLoadManager* download_manager = nullptr;
    widgets::ScrollView* view = nullptr;
};

ListScene build_list_objects(engine::Engine& engine);
void build_list_scene(engine::Engine& engine);
// The help page that onClick_help opens: a text about the tabs, search and deleting, and a
// button that closes it as Back does (through `controller`).
engine::Template help_page(engine::GameObject& controller);
// "0_Loading" as the entry scenes build it, with the level buttons.
void build_advert_entry(engine::Engine& engine);
// "1_List" and "0_Loading".
void register_list_scenes(engine::Engine& engine);

}  // namespace advert_scenes
