#pragma once
// Rasterised glyphs of the app's font face for one SDL renderer, packed into texture pages of
// kPageSide pixels. A glyph is drawn once per pixel size and kept; when kMaxPages are full the
// atlas starts over (the old pages live until end_frame, so glyphs of the frame in progress
// still draw). Glyphs are white; the vertex colour gives them the label's colour.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/SdlHandles.h"
#include "platform/widgets/FontFace.h"

namespace render {

struct Glyph {
    SDL_Texture* page = nullptr;  // null: nothing to draw (white space, missing glyph)
    SDL_Rect source{};            // in the page
    int left = 0;                 // from the pen position to the bitmap's left edge, pixels
};

class GlyphAtlas {
  public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxPages = 8;

    GlyphAtlas(SDL_Renderer* renderer, std::shared_ptr<widgets::FontFace> face);

    // The glyph at a pixel size; the bitmap's top is the top of the line.
    Glyph glyph(char32_t cp, int pixels);
    // Frees pages retired during the frame.
    void end_frame() { retired_.clear(); }
    std::size_t glyph_count() const { return glyphs_.size(); }

  private:
    bool place(int w, int h, SDL_Rect& where);
    void start_over();

    SDL_Renderer* renderer_;
    std::shared_ptr<widgets::FontFace> face_;
    std::vector<TexturePtr> pages_;
    std::vector<TexturePtr> retired_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace render
