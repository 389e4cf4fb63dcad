#pragma once
// Rasterised glyphs of the app's font face, trimmed to their inked pixels and packed into pages
// of kPageSide pixels (CPU images any canvas can draw from). A glyph is drawn once per pixel size
// and kept; when kMaxPages are full the atlas starts over (pages already handed to a batch live on
// with it). Glyphs are white; the vertex colour gives them the label's colour.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/widgets/FontFace.h"

namespace render {

struct Glyph {
    int page = -1;  // -1: nothing to draw (white space, missing glyph)
    SDL_Rect source{};
    int left = 0;  // from the pen position to the bitmap's left edge, pixels
    int top = 0;   // from the top of the line to the bitmap's top edge, pixels
};

class GlyphAtlas {
  public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxPages = 8;

    explicit GlyphAtlas(std::shared_ptr<widgets::FontFace> face) : face_(std::move(face)) {}

    // The glyph at a pixel size.
    Glyph glyph(char32_t cp, int pixels);
    TextureRef page(int index) const;
    std::size_t glyph_count() const { return glyphs_.size(); }

  private:
    struct Page {
        std::shared_ptr<widgets::Image> pixels;  // its revision grows with every glyph placed
    };
    // Room for a w x h bitmap; false when it can never fit.
    bool place(int w, int h, SDL_Rect& where);
    void start_over();

    std::shared_ptr<widgets::FontFace> face_;
    std::vector<Page> pages_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace render
