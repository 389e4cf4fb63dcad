#pragma once
// A canvas that draws into pixels itself, with no renderer and no display: ARGB pixels of an
// SDL surface (which PngFile.h can write). Triangles cover the pixels whose centres they hold,
// shared edges once (top-left rule); axis-aligned quads, most of a widget frame, take a faster
// path. Textures are sampled at the nearest texel; colours blend source-over onto a frame that
// stays opaque (clear() ignores the colour's alpha).
#include "platform/render/Canvas.h"
#include "platform/render/SdlHandles.h"

namespace render {

class PixelCanvas : public Canvas {
  public:
    // Throws std::runtime_error when the surface cannot be made.
    PixelCanvas(int width, int height);

    SDL_Surface* surface() const { return surface_.get(); }

    void clear(SDL_Color color) override;
    void draw(const TextureRef& texture, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices, const std::optional<SDL_Rect>& clip) override;

  private:
    struct Bounds {
        int x0, y0, x1, y1;  // pixels drawn: x0 <= x < x1, y0 <= y < y1
    };
    void triangle(const widgets::Image* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, const Bounds& limit);
    // The two triangles (a b c) (a c d) when they make an axis-aligned quad of one colour.
    bool quad(const widgets::Image* texture, const SDL_Vertex& a, const SDL_Vertex& b,
              const SDL_Vertex& c, const SDL_Vertex& d, const Bounds& limit);

    SurfacePtr surface_;
};

}  // namespace render
