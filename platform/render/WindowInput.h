#pragma once
// What the window's events mean to the engine: the left mouse button is the primary pointer
// (one touch, which moves only while the button is down; window pixels become screen pixels,
// bottom-left origin), keys pass through by
// their SDL names ("Escape" is the Back key, and so is a phone's back button), typed text goes
// to the focused input, focus changes and closing the window reach the engine too.
#include <SDL2/SDL.h>

namespace engine {
class Engine;
}

namespace render {

// `scale` is window pixels per screen pixel.
void feed_event(const SDL_Event& event, engine::Engine& engine, float scale);

}  // namespace render
