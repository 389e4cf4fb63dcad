#pragma once
// What the window's events mean to the engine: the left mouse button is the primary pointer
// (one touch, which moves only while the button is down; window pixels become screen pixels,
// bottom-left origin, through the window's letterbox), the wheel scrolls what lies under the
// mouse, keys pass through by
// their SDL names ("Escape" is the Back key, and so is a phone's back button), typed text goes
// to the focused input, focus changes and closing the window reach the engine too.
#include <SDL2/SDL.h>

#include "platform/render/Letterbox.h"

namespace engine {
class Engine;
}

namespace render {

// `box` is where the screen sits in the window.
void feed_event(const SDL_Event& event, engine::Engine& engine, const Letterbox& box);

}  // namespace render
