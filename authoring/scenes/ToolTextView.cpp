/*
 * Puts a left-aligned text block inside a scroll area and returns its label, so the caller only
 * sets the text.
 */
#include "authoring/scenes/ToolTextView.h"

#include "authoring/scenes/ToolLook.h"

namespace authoring_scenes {

widgets::Label& add_text_view(engine::GameObject& parent, const std::string& name, int width,
                              int height, float x, float y, int font_size, widgets::Color color) {
    using namespace tool_look;
    const ScrollArea area =
        add_scroll_area(parent, name + "_view", name + "_scrollBar", width, height, x, y);
    // Inset on both sides: a view 640 wide wraps at 640 - 24 = 616.
    return add_block(*area.content, name, width - 2 * static_cast<int>(kViewInset), font_size,
                     color, kViewInset, -kViewInset);
}

}  // namespace authoring_scenes
