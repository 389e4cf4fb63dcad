/*
 * Joins a canvas in memory with a FrameDrawer, so a frame can be drawn and saved as PNG without a
 * window.
 */
#include "platform/render/OffscreenFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/PngFile.h"

namespace render {

namespace {

// At least 1, so a small scale does not give a canvas without pixels.
int scaled(int side, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
}

}  // namespace

OffscreenFrame::OffscreenFrame(const engine::Engine& engine, float scale)
    : canvas_(scaled(engine.screen().width(), scale), scaled(engine.screen().height(), scale)),
      drawer_(canvas_, scale, SpriteLibrary::folder_of(engine.config())) {}

FrameStats OffscreenFrame::draw(const engine::Engine& engine) {
    return drawer_.draw(engine);
}

void OffscreenFrame::write_png(const engine::Engine& engine, const std::filesystem::path& file) {
    // Drawn afresh, so the file shows the engine as it is now.
    draw(engine);
    render::write_png(canvas_.surface(), file);
}

void write_offscreen_png(const engine::Engine& engine, const std::filesystem::path& file) {
    OffscreenFrame frame(engine);
    frame.write_png(engine, file);
}

}  // namespace render
