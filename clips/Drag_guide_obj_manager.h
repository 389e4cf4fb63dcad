#pragma once
// The one-time swipe guide over the clip study screen: while it shows, the player's tap layer
// (tabs and panels, `Tap_root`) is hidden; its button ("onClick_ok") brings the layer back and
// removes the guide at once.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class vesk_ContentManager;

class Drag_guide_obj_manager : public engine::Component {
  public:
    engine::Ref<vesk_ContentManager> contentManager;

    Drag_guide_obj_manager();

    void onClick_ok();

  protected:
    void on_start() override;
};
