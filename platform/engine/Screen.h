#pragma once
// The screen in pixels and its mapping to world space. The screen is 2 world units tall: world
// y runs from -1 at the bottom to +1 at the top, x from -aspect to +aspect, the origin at the
// screen centre. Screen pixels have their origin at the bottom-left corner, y upwards (a window
// backend flips its top-left y when it feeds input). A UI root scaled by ui_root_scale() makes
// its children's local positions virtual pixels.
#include "platform/engine/Vector.h"

namespace engine {

class Screen {
  public:
    // Sizes below 1 are raised to 1.
    Screen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    float ui_root_scale() const { return 2.0f / static_cast<float>(height_); }

    Vec2 screen_to_world(Vec2 pixel) const;
    Vec2 world_to_screen(Vec3 world) const;

  private:
    int width_;
    int height_;
};

}  // namespace engine
