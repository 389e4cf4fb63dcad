#pragma once
// The clip main scene "0_Main_vesk": the controller's object "0_SceneManager" (with
// SceneManager_vesk_main, SubFuncs_vesk_main and Showing_menuInfo_manager, every scene field set),
// the catalogue area (CatalogueArea.h: today's card, the rows' template, the scroll bar and the
// drag lock), the top bar with the buttons "goto_today_uploaed", "onClick_show_randomToday",
// "select_lang_btn" and (administrators) "btn_urlCheck_forTest", the white loading cover
// "loading_obj_with_whiteBG", the hand-off indicator "loading_obj_normal", the popups
// "oneBtn_popup" and "oneBtn_popup_veryBig" (at half scale: callers ask for about twice it) and
// "twoBtn_popup_forPush", the language popup, the English quit prompt and the front-most root
// "uiroot_frontMost" for the search panel. The bottom bar's root is made by the controller from
// its template, once.
namespace engine {
class Engine;
}

namespace clip_scenes {

void build_clip_main(engine::Engine& engine);

}  // namespace clip_scenes
