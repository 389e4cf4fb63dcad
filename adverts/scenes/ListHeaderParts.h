#pragma once
// The pieces of the advert list's header that the list scene places under its UI root (720 x
// 1280 virtual pixels): the ticker strip under the title bar, the preview of the tapped advert
// (two stacked textures for the cross-fade and the NEW mark), the search bar with its close
// button, the mark over search results, and the level-selector overlay with its news strip.
// Each placer names its objects after the fields that reach them ("texture_thumb1",
// "pic_marks", "searched_mark", "level_selector_obj", ...) and returns what the scene's fields
// take; the default positions lay the pieces out one under the other below a title bar.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Texture.h"

class LevelSelector_manager;
class NewsObj_manager;
class SearchObj_manager;

namespace advert_list_parts {

// Centres of the default layout, top down (y up; the title bar takes the top 80 pixels).
inline constexpr float kTickerY = 536.0f;
inline constexpr float kPreviewY = 340.0f;
inline constexpr float kSearchRowY = 60.0f;
inline constexpr float kSearchMarkY = 470.0f;
// The preview keeps the pictures' 16:9.
inline constexpr int kPreviewWidth = 576;
inline constexpr int kPreviewHeight = 324;
// Depth of the overlay's layer: over the list, under the popups.
inline constexpr int kOverlayDepth = 95;
// The level selector's card of three buttons, its centre's y in the overlay: a pushed card over
// the list covers it whole.
inline constexpr int kLevelCardWidth = 600;
inline constexpr int kLevelCardHeight = 560;
inline constexpr float kLevelCardY = 40.0f;

struct Preview {
    engine::Ref<widgets::Texture> texture_thumb1;
    engine::Ref<widgets::Texture> texture_thumb2;
    engine::ObjectRef pic_marks;
};

// The strip and its scrolling label; the pass runs off both edges at about 100 pixels a second.
NewsObj_manager& place_news_ticker(engine::GameObject& parent, float y = kTickerY);
// The two textures (the second hidden behind the first, at alpha 0) in a frame, and the NEW mark
// (hidden) in its top-left corner.
Preview place_preview(engine::GameObject& parent, float y = kPreviewY);
// The search row: the search button at its right, the bar hidden until it slides in from the
// left, the close button tucked under the search button.
SearchObj_manager& place_search_bar(engine::GameObject& parent, float y = kSearchRowY);
// The mark that slides in from the right edge over search results, waiting off screen.
engine::GameObject& place_searched_mark(engine::GameObject& parent, float y = kSearchMarkY);
// The level selector over the whole screen, shown; the scene hides it when a level is saved.
LevelSelector_manager& place_level_selector(engine::GameObject& ui_root);
// The three level buttons ("onClick_level1" to "onClick_level3") one under the other from
// `top_y`, each calling its operation on `selector` (which holds a LevelSelector_manager).
void place_level_buttons(engine::GameObject& parent, engine::GameObject& selector, float top_y,
                         float gap);

}  // namespace advert_list_parts
