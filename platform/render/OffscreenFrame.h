#pragma once
// A frame drawn without a display or a renderer: pixels of the engine's screen size (times
// `scale`) drawn by PixelCanvas, which needs none of SDL's video. Headless screenshots and the
// drawing benchmark use it; keeping one across frames keeps its glyphs.
#include <filesystem>

#include "platform/render/FrameDrawer.h"
#include "platform/render/PixelCanvas.h"

namespace engine {
class Engine;
}

namespace render {

class OffscreenFrame {
  public:
    // The engine's screen size times `scale`, its sprites folder. Throws std::runtime_error
    // when SDL cannot make the surface.
    explicit OffscreenFrame(const engine::Engine& engine, float scale = 1.0f);
    // The drawer draws onto this frame's own canvas: neither may move.
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    FrameStats draw(const engine::Engine& engine);
    // Draws the engine's current state and writes it (PngFile.h).
    void write_png(const engine::Engine& engine, const std::filesystem::path& file);
    SDL_Surface* surface() const { return canvas_.surface(); }

  private:
    PixelCanvas canvas_;
    FrameDrawer drawer_;
};

// One screenshot of the engine's current state at its screen size.
void write_offscreen_png(const engine::Engine& engine, const std::filesystem::path& file);

}  // namespace render
