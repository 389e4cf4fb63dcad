#pragma once
// One face of a font file, opened with SDL2_ttf (which needs no display), at any pixel size:
// each size is opened once, on first use, and kept. The app's face comes from the settings
// "font_file" and "font_face" (the face index inside a collection); by default the Simplified
// Chinese face of Noto Sans CJK, which also holds Hangul and the tone-marked pinyin letters. A
// character that face lacks (the dot operator of the catalogue's row titles, for one) comes
// from the fallback face, "font_fallback_file" (DejaVu Sans by default), when that has it.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>

namespace widgets {

inline constexpr const char* kDefaultFontFile =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr int kDefaultFontFace = 2;  // Noto Sans CJK SC
inline constexpr const char* kDefaultFallbackFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr int kMaxFontPixels = 512;

class FontFace {
  public:
    // nullptr (logged) when the file or the face cannot be opened.
    static std::shared_ptr<FontFace> open(const std::filesystem::path& file, int face_index);
    // The settings' face, opened once per process; nullptr when it cannot be opened.
    static std::shared_ptr<FontFace> from_settings();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face at a pixel size (clamped to 1..kMaxFontPixels); never null.
    TTF_Font* at_size(int pixels);
    // The face that draws `cp` at a pixel size: this one, or the fallback when only it has the
    // character; never null.
    TTF_Font* for_glyph(char32_t cp, int pixels);
    // How far a glyph of for_glyph() must move down for its baseline to meet this face's.
    int baseline_shift(char32_t cp, int pixels);
    void set_fallback(std::shared_ptr<FontFace> fallback) { fallback_ = std::move(fallback); }
    const std::filesystem::path& file() const { return file_; }

  private:
    FontFace(std::filesystem::path file, int face_index, TTF_Font* first, int first_size);

    std::filesystem::path file_;
    int face_index_;
    std::map<int, TTF_Font*> sizes_;
    std::shared_ptr<FontFace> fallback_;
};

}  // namespace widgets
