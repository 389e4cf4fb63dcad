#include "platform/render/GeometryBatch.h"

namespace render {
namespace {

bool same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

void GeometryBatch::use(SDL_Texture* texture, const std::optional<SDL_Rect>& clip) {
    const bool clip_changes = !clip_applied_ || !same(clip, clip_);
    if (texture == texture_ && !clip_changes) return;
    flush();
    texture_ = texture;
    if (clip_changes) {
        SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
        clip_ = clip;
        clip_applied_ = true;
    }
}

void GeometryBatch::quad(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                         SDL_Color color) {
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertex(corners[i], uv[i], color);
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
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++draw_calls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace render
