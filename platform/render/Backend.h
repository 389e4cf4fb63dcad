#pragma once
// How the app shows its frames: a window when asked for one and a display is there, else
// nothing at all (headless, without SDL's video). Screenshots come from the window when there
// is one, else from an off-screen frame, so headless runs can be looked at too.
#include <filesystem>
#include <memory>

#include "platform/engine/ScriptDriver.h"
#include "platform/render/Window.h"

namespace engine {
class Engine;
}

namespace render {

// X11 or Wayland is named in the environment.
bool display_named();

// A window for the engine (set as its renderer), or nullptr: headless asked, no display named,
// or no window could be opened (logged).
std::unique_ptr<Window> open_backend(engine::Engine& engine, bool headless);

// What `screenshot FILE` and --screenshot call. `window` may be null; it must outlive the writer.
engine::ScreenshotWriter screenshot_writer(engine::Engine& engine, Window* window);

}  // namespace render
