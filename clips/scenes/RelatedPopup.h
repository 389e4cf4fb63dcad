#pragma once
// Template of the clip study scene's related-clips popup ("Show_relateVDO_popup"): a UI root of
// its own at world x kRelatedRootX, the middle of the band its rows are culled in
// (Scroll_OnOff_manager::kRelatedRowsMinX..kRelatedRowsMaxX; a UI root is seen from its own
// position, so it still fills the screen), drawn over the study screen and under its message
// popup. It carries Show_relateVDO_manager, Subfunc_show_relateVDO and the culler, and holds
// "content" (design pixels of a 1080-wide screen, scaled to the screen's width) with "rootObj":
// a dimmed backdrop that takes every tap behind it, the sheet with its heading and the close
// button "onClick_unshow", the series title "label_sharp_up" over the upper row
// "series_scrollView" (tile template "item") and its bar "scrollBar_seriesItems", the lower title
// "label_title_down", the keyword buttons "sharp_1".."sharp_5", the lower row "keyword_scrollView"
// and its bar "scrollBar_keywordItems"; and the loading cover "loadingObj" (hidden).
//
// A tile ("item": Relate_oneItem_manager, the thumbnail loader, the culler's mark over the whole
// tile) holds "content": the thumbnail "tex_thumb", the studied-clip mark "this_content_mark",
// the sentence "label_subtitle" and the button "onClick_thumb" (two levels below the tile), which
// sends that name to the popup.
#include "platform/engine/Template.h"

namespace clip_templates {

inline constexpr const char* kRelatedPopupName = "Show_relateVDO_popup";
inline constexpr float kRelatedRootX = 5555.6f;
inline constexpr int kKeywordButtons = 5;

engine::Template related_popup();

}  // namespace clip_templates
