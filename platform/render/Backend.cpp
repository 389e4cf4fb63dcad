/*
 * Chooses between a window and running without one, and makes screenshots follow that choice. The
 * pointer returned by open_backend() carries the decision: null means headless, and
 * screenshot_writer() takes it as the sign to draw off-screen.
 */
#include "platform/render/Backend.h"

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenFrame.h"

namespace render {

bool display_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as not set.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

std::unique_ptr<Window> open_backend(engine::Engine& engine, bool headless) {
    if (headless) return nullptr;
    if (!display_named()) {
        base::log_info("no display: running headless");
        return nullptr;
    }
    std::unique_ptr<Window> window = Window::open(engine);
    if (window)
        engine.set_renderer(window.get());
    else
        base::log_info("running headless");
    return window;
}

engine::ScreenshotWriter screenshot_writer(engine::Engine& engine, Window* window) {
    // Engine and window are captured by reference and raw pointer; the function owns neither.
    return [&engine, window](const std::filesystem::path& file) {
        if (window != nullptr)
            window->write_png(engine, file);
        else
            write_offscreen_png(engine, file);
    };
}

}  // namespace render
