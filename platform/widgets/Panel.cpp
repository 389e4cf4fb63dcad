/*
 * Works out a panel's visible region from its base region and clip offset.
 */
#include "platform/widgets/Panel.h"

#include <algorithm>

namespace widgets {

void Panel::set_base_clip_region(ClipRegion region) {
    region.width = std::max(region.width, 0.0f);
    region.height = std::max(region.height, 0.0f);
    base_ = region;
}

Rect Panel::view_rect() const {
    // Base centre 10 with offset -30 puts the region's centre at -20.
    return Rect::around(base_.centre_x + offset_.x, base_.centre_y + offset_.y, base_.width,
                        base_.height);
}

std::optional<Rect> Panel::clip_rect() const {
    if (!clipping_) return std::nullopt;
    return view_rect();
}

}  // namespace widgets
