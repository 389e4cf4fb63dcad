#pragma once
// The advert list's row template "listItem_prefab", carrying ListItem_manager, in design units
// of a list 480 wide (the list scene draws it kListScale larger, so a row is 95 units apart from
// the next): the container "root" holding the background "SpriteBG" (a tap previews the row),
// the title, subtitle, stars and sentence count, the go button
// "IEnum_onClick_goto_content" and the delete button "onClick_delete_item" (hidden); and,
// directly under the row, the tap area "onTap_list" over the texts. Every button sends its
// name to `scene_manager`.
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace advert_scenes {

inline constexpr const char* kRowTemplateName = "listItem_prefab";
inline constexpr float kListScale = 1.5f;
inline constexpr int kRowWidth = 464;
inline constexpr int kRowHeight = 86;

engine::Template list_row(engine::GameObject& scene_manager);

}  // namespace advert_scenes
