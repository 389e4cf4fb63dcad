#pragma once
// The bars of the clip catalogue scenes and the search panel, in virtual pixels of a 720-wide UI
// root:
//   place_top_bar     the top band (the white background "left_white_obj") with
//                     vesk_upbar_manager: the Korean and English titles and the back button
//                     "goBack_btn", which sends `back_method` to `target`;
//   bottom_bar_root   the template of "UI Root_Middle (downbar, dont_destory)": a UI root with
//                     vesk_downPart_manager, the news strip and the buttons "onClick_search",
//                     "onClick_like", "onClick_history" and "onClcik_mailTo";
//   search_panel      the template "Search_obj" (vesk_Search_obj_manager): a dimmed screen, the
//                     keyword input, the message line and the buttons "onClick_search" and
//                     "onClick_x";
//   place_front_most  "uiroot_frontMost", a UI root with "Camera"/"root", where the panel opens.
// The bars sit over the catalogue and under the loading cover and the popups.
#include <string>

#include "platform/engine/Template.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class vesk_upbar_manager;

namespace clip_bars {

inline constexpr int kBarDepth = 80;
inline constexpr int kSearchDepth = 85;
inline constexpr int kTopBarHeight = 100;
inline constexpr int kBottomBarHeight = 112;
inline constexpr int kNewsHeight = 40;

vesk_upbar_manager& place_top_bar(engine::GameObject& ui_root, engine::GameObject& target,
                                  const std::string& back_method);
engine::Template bottom_bar_root();
engine::Template search_panel();
engine::GameObject& place_front_most(engine::Engine& engine);

}  // namespace clip_bars
