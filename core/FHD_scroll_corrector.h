#pragma once
// Resizes the clipping panel on its object for screens taller than 16:9, reaching the targets set
// in the scene at 18:9 (ScreenRatio.h: scroll_factor): the clip offset, then the base clip
// region's centre, then its size around that centre, each when asked for. Acts once, when its
// scene starts; at or below 16:9, or without a panel, it does nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class FHD_scroll_corrector : public engine::Component {
  public:
    bool is_using_offset = false;
    engine::Vec2 fhd_offset_xy;
    bool is_using_center = false;
    engine::Vec2 fhd_center_xy;
    bool is_using_size = false;
    engine::Vec2 fhd_size_xy;

  protected:
    void on_start() override;
    // t for the screen ratio r.
    virtual double factor(float r) const;
};
