#include "platform/render/GlyphAtlas.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace render {
namespace {

constexpr int kPadding = 1;

bool blank(char32_t cp) {
    return cp <= 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0x3000;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::shared_ptr<widgets::FontFace> face)
    : renderer_(renderer), face_(std::move(face)) {}

bool GlyphAtlas::place(int w, int h, SDL_Rect& where) {
    if (w + kPadding > kPageSide || h + kPadding > kPageSide) return false;
    if (pages_.empty() || shelf_x_ + w + kPadding > kPageSide) {
        shelf_x_ = 0;
        shelf_y_ += shelf_h_;
        shelf_h_ = 0;
    }
    if (pages_.empty() || shelf_y_ + h + kPadding > kPageSide) {
        if (static_cast<int>(pages_.size()) == kMaxPages) start_over();
        SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
        if (page == nullptr) return false;
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        pages_.emplace_back(page);
        shelf_x_ = shelf_y_ = shelf_h_ = 0;
    }
    where = {shelf_x_, shelf_y_, w, h};
    shelf_x_ += w + kPadding;
    shelf_h_ = std::max(shelf_h_, h + kPadding);
    return true;
}

void GlyphAtlas::start_over() {
    for (TexturePtr& page : pages_)
        retired_.push_back(std::move(page));
    pages_.clear();
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
}

Glyph GlyphAtlas::glyph(char32_t cp, int pixels) {
    pixels = std::clamp(pixels, 1, widgets::kMaxFontPixels);
    const std::uint64_t key = (static_cast<std::uint64_t>(pixels) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    if (!blank(cp) && face_) {
        TTF_Font* font = face_->at_size(pixels);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
        SurfacePtr bitmap(TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}));
        SurfacePtr argb(bitmap ? SDL_ConvertSurfaceFormat(bitmap.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                               : nullptr);
        SDL_Rect where;
        if (argb && argb->w > 0 && argb->h > 0) {
            // May start over, which empties `glyphs_`.
            if (place(argb->w, argb->h, where)) {
                SDL_UpdateTexture(pages_.back().get(), &where, argb->pixels, argb->pitch);
                glyph = {pages_.back().get(), where, std::min(0, minx)};
            }
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace render
