/*
 * Converts between pixels and world units by moving the origin between corner and centre and
 * scaling both axes by half the height. At 200 by 100, pixel (150, 100) is world (1, 1).
 */
#include "platform/engine/Screen.h"

#include <algorithm>

namespace engine {

// The minimum of 1 keeps aspect() and ui_root_scale() from dividing by zero.
Screen::Screen(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

Vec2 Screen::screen_to_world(Vec2 pixel) const {
    const float per_pixel = ui_root_scale();
    return {(pixel.x - static_cast<float>(width_) * 0.5f) * per_pixel,
            (pixel.y - static_cast<float>(height_) * 0.5f) * per_pixel};
}

Vec2 Screen::world_to_screen(Vec3 world) const {
    const float pixels_per_unit = static_cast<float>(height_) * 0.5f;
    return {world.x * pixels_per_unit + static_cast<float>(width_) * 0.5f,
            world.y * pixels_per_unit + static_cast<float>(height_) * 0.5f};
}

}  // namespace engine
