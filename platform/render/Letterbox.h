#pragma once
// Where the screen sits in a window of any size: scaled to fit whole, at its own (phone) ratio,
// centred, with black bars on the two sides it does not fill. Maps window pixels (top-left
// origin, y down) to screen pixels (bottom-left origin, y up); a point on a bar maps outside the
// screen and so hits nothing.
#include <SDL2/SDL.h>

#include "platform/engine/Vector.h"

namespace render {

struct Letterbox {
    float scale = 1.0f;  // window pixels per screen pixel
    int left = 0;        // window pixels of bar left of the screen
    int top = 0;         // and above it

    // A screen of screen_w x screen_h in a window of window_w x window_h.
    static Letterbox fit(int screen_w, int screen_h, int window_w, int window_h);

    engine::Vec2 to_screen(int window_x, int window_y, int screen_h) const;
    // The window rectangle the screen fills.
    SDL_Rect area(int screen_w, int screen_h) const;
};

}  // namespace render
