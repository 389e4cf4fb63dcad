#pragma once
// Draws one engine frame onto a canvas (the window's, or pixels off-screen): clears to black, then
// every item of the widget draw list in order (DrawList.h), each clipped to its panels' rectangle,
// with its alpha. Sprites show their image, shape or placeholder (SpriteLibrary.h), textures their
// image, labels their laid-out text rasterised by the app's font face at the size it comes out on
// the target. `scale` is target pixels per screen pixel.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "platform/render/Canvas.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/widgets/DrawList.h"

namespace engine {
class Engine;
}

namespace widgets {
class Label;
class Sprite;
class Texture;
}  // namespace widgets

namespace render {

struct Projection;

struct FrameStats {
    int items = 0;
    int draw_calls = 0;
};

class FrameDrawer {
  public:
    // The canvas must outlive the drawer; sprite names are looked up in `sprites_folder`
    // (SpriteLibrary.h).
    FrameDrawer(Canvas& canvas, float scale, std::filesystem::path sprites_folder);
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }
    FrameStats draw(const engine::Engine& engine);

  private:
    struct Item;
    void sprite(const Item& item, const widgets::Sprite& sprite);
    void texture(const Item& item, const widgets::Texture& texture);
    void label(const Item& item, const widgets::Label& label);
    void image_quad(const Item& item, const std::shared_ptr<const widgets::Image>& image,
                    const widgets::Rect& rect, float u1, float v0);
    void shape(const Item& item, Shape shape, const widgets::Rect& rect);

    Canvas& canvas_;
    float scale_;
    GlyphAtlas atlas_;
    SpriteLibrary sprites_;
    GeometryBatch* batch_ = nullptr;  // during draw()
};

}  // namespace render
