#pragma once
// Today's clip card of the clip main scene ("showingToday"): vesk_Showing_today_content_manager
// with the thumbnail loader, a badge, the thumbnail with the clip length over its corner, the
// headline, and the cell template "one_fayin" (a vesk_oneFayin_manager with the character over
// its pinyin). A tap anywhere on the card sends "IEnum_onClick_showToday" to `scene_manager`.
// Sizes are design pixels (CatalogueLook.h).
namespace engine {
class GameObject;
}
class vesk_Showing_today_content_manager;

namespace catalogue_templates {

inline constexpr const char* kTodayCardName = "showingToday";
inline constexpr const char* kTodayButtonName = "onClick_showToday";
inline constexpr const char* kTodayMethod = "IEnum_onClick_showToday";

vesk_Showing_today_content_manager& add_today_card(engine::GameObject& parent,
                                                   engine::GameObject& scene_manager);

}  // namespace catalogue_templates
