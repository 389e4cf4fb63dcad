#pragma once
// Where an object's local points land in a render target's pixels (top-left origin, y down):
// the object's world transform, then the engine's world-to-screen mapping, then the target's
// scale and y flip, folded into one 2D affine map for the x-y plane.
#include <SDL2/SDL.h>

#include "platform/engine/Affine.h"
#include "platform/engine/Screen.h"

namespace render {

struct Projection {
    SDL_FPoint origin;
    SDL_FPoint x_axis;  // target pixels per local unit along x
    SDL_FPoint y_axis;

    Projection(const engine::Affine& world, const engine::Screen& screen, float scale);

    SDL_FPoint at(float x, float y) const {
        return {origin.x + x_axis.x * x + y_axis.x * y, origin.y + x_axis.y * x + y_axis.y * y};
    }
    // Target pixels per local unit upwards: how large text comes out.
    float vertical_scale() const;
};

// A screen point (bottom-left origin) in target pixels.
SDL_FPoint screen_to_target(float x, float y, const engine::Screen& screen, float scale);

}  // namespace render
