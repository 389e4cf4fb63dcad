/*
 * Finds the local-to-target map by sending three local points through the whole chain and keeping
 * the origin and two differences, from which at() rebuilds other points.
 */
#include "platform/render/Projection.h"

#include <cmath>

namespace render {

SDL_FPoint screen_to_target(float x, float y, const engine::Screen& screen, float scale) {
    // With a height of 600 and scale 2, y = 590 lands at 20.
    return {x * scale, (static_cast<float>(screen.height()) - y) * scale};
}

Projection::Projection(const engine::Affine& world, const engine::Screen& screen, float scale) {
    const auto project = [&](float x, float y) {
        const engine::Vec2 s = screen.world_to_screen(world.apply({x, y, 0.0f}));
        return screen_to_target(s.x, s.y, screen, scale);
    };
    origin = project(0.0f, 0.0f);
    const SDL_FPoint px = project(1.0f, 0.0f);
    const SDL_FPoint py = project(0.0f, 1.0f);
    x_axis = {px.x - origin.x, px.y - origin.y};
    y_axis = {py.x - origin.x, py.y - origin.y};
}

float Projection::vertical_scale() const {
    return std::hypot(y_axis.x, y_axis.y);
}

}  // namespace render
