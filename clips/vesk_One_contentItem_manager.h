#pragma once
// A clip card of a category row: the clip's thumbnail, its headline (`subtitle`), its length and
// its key sentence drawn one character a cell, 13 cells a line, with each blanked character ("_")
// drawn as a bar. The same object carries the thumbnail loader (vesk__OneThumb_downloadManager)
// and the culler's mark (Scroll_OnOff_component).
//
// Operations that the culler and buttons may name: "start_getThumb".
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Texture.h"

class vesk_ListDataSet;

class vesk_One_contentItem_manager : public engine::Component {
  public:
    static constexpr int kCharsPerLine = 13;
    // Where a blank's bar sits on the first and on a later line, and how it is stretched.
    static constexpr float kBlankY = -656.54f;
    static constexpr float kBlankLaterLineY = -720.0f;
    static constexpr float kBlankScaleX = 1.45f;
    static constexpr float kBlankScaleY = 0.4f;
    static constexpr const char* kBlank = "_";

    // Set in the template.
    engine::Ref<widgets::Texture> uiTex;
    engine::Ref<widgets::Label> uiLabel_yisi;
    engine::Ref<widgets::Label> uiLabel_time;
    // A cell: an object with a label (the character) and a disabled sprite (the blank's bar).
    engine::ObjectRef oneChinese_obj_prefab;
    float oneChinese_xGap = 47.0f;
    float oneChinese_yGap = 63.0f;
    // The card's record (what a tap studies).
    std::shared_ptr<vesk_ListDataSet> this_listDataset;

    vesk_One_contentItem_manager();

    // Cells "chin_1", "chin_2", ... beside the template for each character of the trimmed text;
    // then the template is hidden.
    void set_chineses(std::string_view text);
    // The loader on this object, with this_listDataset and uiTex.
    void start_getThumb();
};
