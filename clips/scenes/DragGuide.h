#pragma once
// Template of the clip study screen's one-time swipe guide, "drag_guide_obj": a card where the
// tabs and panels stand (its manager hides them while it shows), saying that a sideways swipe
// moves between the tabs, with the button "onClick_ok" that closes it.
#include "platform/engine/Template.h"

namespace clip_templates {

engine::Template drag_guide();

}  // namespace clip_templates
