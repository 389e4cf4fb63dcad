#pragma once
// Collects triangles that share one texture (or none) and one clip rectangle, and hands them to
// the canvas in one call when either changes or at flush(), which keeps a frame of thousands of
// widgets to a few draw calls.
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/render/Canvas.h"

namespace render {

class GeometryBatch {
  public:
    explicit GeometryBatch(Canvas& canvas) : canvas_(canvas) {}

    // What the next triangles are drawn with; a change flushes the triangles before it.
    void use(const TextureRef& texture, const std::optional<SDL_Rect>& clip);
    // Corners in order around the quad; uv in the same order.
    void quad(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
    void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);
    void flush();

    int draw_calls() const { return draw_calls_; }

  private:
    void vertex(SDL_FPoint at, SDL_FPoint uv, SDL_Color color) {
        vertices_.push_back({at, color, uv});
    }

    Canvas& canvas_;
    TextureRef texture_;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int draw_calls_ = 0;
};

}  // namespace render
