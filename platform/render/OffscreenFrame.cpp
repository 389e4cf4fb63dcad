#include "platform/render/OffscreenFrame.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/render/PngFile.h"

namespace render {

OffscreenFrame::OffscreenFrame(int width, int height, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_)
        throw std::runtime_error(fmt::format("no {} x {} frame: {}", w, h, SDL_GetError()));
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw std::runtime_error(fmt::format("no software renderer: {}", SDL_GetError()));
    drawer_ = std::make_unique<FrameDrawer>(renderer_.get(), scale);
}

FrameStats OffscreenFrame::draw(const engine::Engine& engine) {
    const FrameStats stats = drawer_->draw(engine);
    SDL_RenderFlush(renderer_.get());
    return stats;
}

void OffscreenFrame::write_png(const engine::Engine& engine, const std::filesystem::path& file) {
    draw(engine);
    render::write_png(surface_.get(), file);
}

void write_offscreen_png(const engine::Engine& engine, const std::filesystem::path& file) {
    OffscreenFrame frame(engine.screen().width(), engine.screen().height());
    frame.write_png(engine, file);
}

}  // namespace render
