/*
 * Opens font files through SDL2_ttf and hands out one handle for each pixel size, kept until the
 * face is destroyed. Opening a face also opens its first size, so the table of sizes is never
 * empty and a size that fails can borrow another. Glyph lookups try the face itself, then the
 * fallback at the same size.
 */
#include "platform/widgets/FontFace.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace widgets {
namespace {

// The size probed when a face is opened, so a bad file fails there and not mid-frame.
constexpr int kProbeSize = 16;

bool ttf_ready() {
    // The outcome is kept for the process, so a failed start is logged once and not tried again.
    static const bool ready = [] {
        if (TTF_WasInit() > 0 || TTF_Init() == 0) return true;
        base::log_error(fmt::format("the font library cannot start: {}", TTF_GetError()));
        return false;
    }();
    return ready;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::filesystem::path& file, int face_index) {
    if (!ttf_ready()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), kProbeSize, face_index);
    if (font == nullptr) {
        base::log_warning(fmt::format("font {} face {} cannot be opened: {}", file.string(),
                                      face_index, TTF_GetError()));
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(file, face_index, font, kProbeSize));
}

std::shared_ptr<FontFace> FontFace::from_settings() {
    // A failure is kept as well, and later changes to the settings have no effect. A fallback that
    // does not open leaves the main face usable without one.
    static const std::shared_ptr<FontFace> face = [] {
        const base::Settings& s = base::settings();
        std::shared_ptr<FontFace> main =
            open(s.get_string("font_file", kDefaultFontFile),
                 static_cast<int>(s.get_int("font_face", kDefaultFontFace)));
        if (main != nullptr)
            main->set_fallback(
                open(s.get_string("font_fallback_file", kDefaultFallbackFontFile), 0));
        return main;
    }();
    return face;
}

FontFace::FontFace(std::filesystem::path file, int face_index, TTF_Font* first, int first_size)
    : file_(std::move(file)), face_index_(face_index) {
    sizes_[first_size] = first;
}

// Handles given out by at_size() and for_glyph() are closed here, so they must not outlive the
// face they came from.
FontFace::~FontFace() {
    for (auto& [size, font] : sizes_)
        TTF_CloseFont(font);
}

TTF_Font* FontFace::at_size(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxFontPixels);
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), pixels, face_index_);
    if (font == nullptr) {
        // The file opened before; use the nearest size already open rather than fail a frame.
        base::log_warning(fmt::format("font {} at {} px cannot be opened: {}", file_.string(),
                                      pixels, TTF_GetError()));
        // Takes the next larger open size, or the largest when there is none: with 16 and 40 open,
        // both 24 and 60 get 40.
        return sizes_.lower_bound(pixels) != sizes_.end() ? sizes_.lower_bound(pixels)->second
                                                          : sizes_.rbegin()->second;
    }
    sizes_[pixels] = font;
    return font;
}

TTF_Font* FontFace::for_glyph(char32_t cp, int pixels) {
    TTF_Font* own = at_size(pixels);
    if (fallback_ == nullptr || TTF_GlyphIsProvided32(own, cp) != 0) return own;
    TTF_Font* other = fallback_->at_size(pixels);
    // Only one step of fallback is taken. When neither face has the character, this face draws its
    // own missing-glyph mark.
    return TTF_GlyphIsProvided32(other, cp) != 0 ? other : own;
}

int FontFace::baseline_shift(char32_t cp, int pixels) {
    TTF_Font* own = at_size(pixels);
    TTF_Font* used = for_glyph(cp, pixels);
    // With ascents of 20 here and 17 in the fallback, the glyph moves down 3 pixels.
    return used == own ? 0 : TTF_FontAscent(own) - TTF_FontAscent(used);
}

}  // namespace widgets
