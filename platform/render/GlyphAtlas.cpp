/*
 * Looks glyphs up by size and code point, and renders and stores the missing ones. glyph() trims
 * the rendered bitmap to its ink, asks place() for room and copies it in. place() fills the last
 * page in shelves, rows as high as their tallest glyph. When the pages run out start_over()
 * forgets everything, so a page index is good only until the next glyph() call.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/SdlHandles.h"

namespace render {
namespace {

// A clear pixel right of and below each glyph, so that filtering does not bring in its neighbour.
constexpr int kPadding = 1;

bool blank(char32_t cp) {
    return cp <= 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0x3000;
}

// The part of a rendered glyph with any ink (alpha above 0); empty when there is none.
SDL_Rect inked(const SDL_Surface& s) {
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s.pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(s.pitch);
        for (int x = 0; x < s.w; ++x)
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

bool GlyphAtlas::place(int w, int h, SDL_Rect& where) {
    // The largest side that fits is 1023, as the padding has to fit as well.
    if (w + kPadding > kPageSide || h + kPadding > kPageSide) return false;
    // At shelf_x_ = 1000 a glyph 30 wide would end at 1031, past 1024, so a new shelf starts below
    // the tallest glyph of this one.
    if (!pages_.empty() && shelf_x_ + w + kPadding > kPageSide) {
        shelf_x_ = 0;
        shelf_y_ += shelf_h_;
        shelf_h_ = 0;
    }
    if (pages_.empty() || shelf_y_ + h + kPadding > kPageSide) {
        if (static_cast<int>(pages_.size()) == kMaxPages) start_over();
        auto pixels = std::make_shared<widgets::Image>();
        pixels->width = pixels->height = kPageSide;
        pixels->rgba.assign(static_cast<std::size_t>(kPageSide) * kPageSide * 4, 0);
        pages_.push_back({std::move(pixels)});
        shelf_x_ = shelf_y_ = shelf_h_ = 0;
    }
    where = {shelf_x_, shelf_y_, w, h};
    shelf_x_ += w + kPadding;
    shelf_h_ = std::max(shelf_h_, h + kPadding);
    return true;
}

// Glyphs name their page by index, so both lists must be cleared together. Images still held
// through a TextureRef stay alive.
void GlyphAtlas::start_over() {
    pages_.clear();
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
}

TextureRef GlyphAtlas::page(int index) const {
    const Page& p = pages_.at(static_cast<std::size_t>(index));
    return {p.pixels, p.pixels->revision};
}

Glyph GlyphAtlas::glyph(char32_t cp, int pixels) {
    pixels = std::clamp(pixels, 1, widgets::kMaxFontPixels);
    const std::uint64_t key = (static_cast<std::uint64_t>(pixels) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    if (!blank(cp) && face_) {
        TTF_Font* font = face_->for_glyph(cp, pixels);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
        SurfacePtr bitmap(TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}));
        SurfacePtr rgba(bitmap ? SDL_ConvertSurfaceFormat(bitmap.get(), SDL_PIXELFORMAT_RGBA32, 0)
                               : nullptr);
        const SDL_Rect ink = rgba ? inked(*rgba) : SDL_Rect{};
        SDL_Rect where;
        // place() may start over, which empties `glyphs_`; nothing of it is held here.
        if (ink.w > 0 && place(ink.w, ink.h, where)) {
            Page& page = pages_.back();
            for (int y = 0; y < ink.h; ++y)
                std::memcpy(&page.pixels->rgba[(static_cast<std::size_t>(where.y + y) * kPageSide +
                                                static_cast<std::size_t>(where.x)) *
                                               4],
                            static_cast<const std::uint8_t*>(rgba->pixels) +
                                static_cast<std::size_t>(ink.y + y) *
                                    static_cast<std::size_t>(rgba->pitch) +
                                static_cast<std::size_t>(ink.x) * 4,
                            static_cast<std::size_t>(ink.w) * 4);
            // Without a new revision a TextureRef taken now would look the same as one from before
            // this glyph.
            ++page.pixels->revision;
            // A negative minx means the bitmap begins left of the pen: minx -2 with ink.x 0 gives
            // left -2.
            glyph = {static_cast<int>(pages_.size()) - 1, where, std::min(0, minx) + ink.x,
                     ink.y + face_->baseline_shift(cp, pixels)};
        }
    }
    // Blank and failed glyphs are stored too, with page -1, so they are not rendered again.
    glyphs_.emplace(key, glyph);
    return glyph;
}

}  // namespace render
