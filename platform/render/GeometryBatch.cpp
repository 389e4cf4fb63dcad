/*
 * Gathers triangles into one vertex list and one index list and sends them in the order they were
 * added. use() must come before the triangles it applies to, and a last flush() before
 * draw_calls() is read.
 */
#include "platform/render/GeometryBatch.h"

namespace render {
namespace {

bool same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

void GeometryBatch::use(const TextureRef& texture, const std::optional<SDL_Rect>& clip) {
    if (texture.same_as(texture_) && same(clip, clip_)) return;
    flush();
    texture_ = texture;
    clip_ = clip;
}

void GeometryBatch::quad(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                         SDL_Color color) {
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertex(corners[i], uv[i], color);
    // Two triangles that share the diagonal from corner 0 to corner 2. With 8 vertices already
    // stored they are 8, 9, 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(first + i);
}

void GeometryBatch::triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    for (SDL_FPoint p : {a, b, c}) {
        indices_.push_back(static_cast<int>(vertices_.size()));
        vertex(p, {0.0f, 0.0f}, color);
    }
}

void GeometryBatch::flush() {
    // A flush with nothing pending must not count as a call.
    if (!indices_.empty()) {
        canvas_.draw(texture_, vertices_, indices_, clip_);
        ++draw_calls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace render
