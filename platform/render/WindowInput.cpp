/*
 * Translates one SDL event at a time into calls on the engine's Input, or into a quit request.
 * feed_event switches on the event type; positions go through screen_point and the letterbox, key
 * codes through key_name, and other event types are dropped. Nothing is stored here, so the
 * outcome rests on the event, the engine's screen height and the box passed in.
 */
#include "platform/render/WindowInput.h"

#include "platform/engine/Engine.h"

namespace render {
namespace {

// The screen height is needed because SDL counts y down from the top edge, while the engine counts
// it up from the bottom.
engine::Vec2 screen_point(int x, int y, const engine::Engine& engine, const Letterbox& box) {
    return box.to_screen(x, y, engine.screen().height());
}

// Key down and key up both take their name from here, so a release carries the same name as its
// press. SDL may reuse the buffer behind SDL_GetKeyName on the next call, so use the result at
// once.
const char* key_name(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return engine::Input::kBackKey.data();
    // The window's own name for it is "-", which a script could not tell from an option.
    if (key == SDLK_MINUS || key == SDLK_KP_MINUS) return "Minus";
    return SDL_GetKeyName(key);
}

}  // namespace

void feed_event(const SDL_Event& event, engine::Engine& engine, const Letterbox& box) {
    engine::Input& input = engine.input();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.inject_pointer_down(
                    screen_point(event.button.x, event.button.y, engine, box));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.inject_pointer_up(screen_point(event.button.x, event.button.y, engine, box));
            return;
        case SDL_MOUSEMOTION:
            // A finger moves only while it touches: hovering is nothing (and must not drag a
            // press the driver holds).
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                input.inject_pointer_move(
                    screen_point(event.motion.x, event.motion.y, engine, box));
            return;
        case SDL_MOUSEWHEEL: {
            // With a flipped direction SDL reports the wheel amounts with the opposite sign, and
            // the factor turns them back: a preciseY of -1.5 is injected as 1.5.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.inject_wheel(screen_point(event.wheel.mouseX, event.wheel.mouseY, engine, box),
                               {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_KEYDOWN:
            // A held key makes SDL send more key-down events with a nonzero repeat; only the first
            // one counts as a press.
            if (event.key.repeat == 0) input.inject_key_down(key_name(event.key.keysym.sym));
            return;
        case SDL_KEYUP:
            input.inject_key_up(key_name(event.key.keysym.sym));
            return;
        case SDL_TEXTINPUT:
            input.inject_text(event.text.text);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.inject_focus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.inject_focus(false);
            return;
        case SDL_QUIT:
            engine.request_quit();
            return;
        default:
            return;
    }
}

}  // namespace render
