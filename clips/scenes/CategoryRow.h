#pragma once
// The category row template of the clip main scene ("One_Horizon_scroll_Prefab"): a row object
// with vesk_One_horizontalScroll_manager and the culler (Scroll_OnOff_manager), its title, a
// show-more button ("onClick_show_more" on the row), its horizontal scroll view
// "Horizontal_scrollView" (a clipping panel) holding the row's invisible extent box "row_extent"
// and the card template "item", and the row's scroll bar "scrollBar_horizontal". The card
// template is an object with vesk_One_contentItem_manager, the thumbnail loader and the
// culler's mark (the culler switches the whole card), holding "content": background, thumbnail,
// length, headline, the character-cell template "chin" and the card's button
// "onClick_gotoStudy" (two levels below the card), which sends that name to `scene_manager`.
// Sizes are design pixels (CatalogueLook.h).
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
}

namespace catalogue_templates {

inline constexpr const char* kRowTemplateName = "One_Horizon_scroll_Prefab";
inline constexpr const char* kRowScrollViewName = "Horizontal_scrollView";
inline constexpr const char* kCardTemplateName = "item";
inline constexpr const char* kCardContentName = "content";
inline constexpr const char* kCardButtonName = "onClick_gotoStudy";

engine::Template category_row(engine::GameObject& scene_manager);

}  // namespace catalogue_templates
