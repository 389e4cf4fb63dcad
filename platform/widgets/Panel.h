#pragma once
// A panel groups the widgets below it: its depth orders them against other panels' widgets
// (a widget's own depth orders it within its panel), its alpha multiplies theirs, and with
// clipping on it hides whatever falls outside its clip region. The clip region is the base clip
// region (centre and size in the panel object's local units) moved by the clip offset; a scroll
// view moves its object and the offset together so the region stays put while the content moves.
// Colliders outside a clip region take no taps.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Rect.h"

namespace widgets {

struct ClipRegion {
    float centre_x = 0.0f;
    float centre_y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ClipRegion&, const ClipRegion&) = default;
};

class Panel : public engine::Component {
  public:
    int depth() const { return depth_; }
    void set_depth(int depth) { depth_ = depth; }
    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha; }

    bool clipping() const { return clipping_; }
    void set_clipping(bool clipping) { clipping_ = clipping; }
    ClipRegion base_clip_region() const { return base_; }
    // Negative sizes count as 0.
    void set_base_clip_region(ClipRegion region);
    engine::Vec2 clip_offset() const { return offset_; }
    void set_clip_offset(engine::Vec2 offset) { offset_ = offset; }

    // The region in the panel object's local units; nullopt without clipping.
    std::optional<Rect> clip_rect() const;
    // The region whether clipping is on or not (what a scroll view shows).
    Rect view_rect() const;

  private:
    int depth_ = 0;
    float alpha_ = 1.0f;
    bool clipping_ = false;
    ClipRegion base_;
    engine::Vec2 offset_;
};

}  // namespace widgets
