#pragma once
// The scroll culler's mark on a list item: `root` is the item's visible content, which the culler
// (Scroll_OnOff_manager) switches on and off. The item object itself stays active, so its scroll
// view keeps moving it and the culler keeps reading its position.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Scroll_OnOff_component : public engine::Component {
  public:
    // Set in the template.
    engine::ObjectRef root;
};
