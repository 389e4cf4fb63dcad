#pragma once
// A scrolling view of one long text for the tool scenes (results, lists): the text starts at the
// view's top-left corner inside its inset, wraps at the view's width and scrolls vertically.
#include <string>

#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"

namespace engine {
class GameObject;
}

namespace authoring_scenes {

// The label `name` in a view "<name>_view" of `width` x `height` centred at (x, y), with its bar
// "<name>_scrollBar".
widgets::Label& add_text_view(engine::GameObject& parent, const std::string& name, int width,
                              int height, float x, float y, int font_size, widgets::Color color);

}  // namespace authoring_scenes
