#pragma once
// One face of a font file, opened with SDL2_ttf (which needs no display), at any pixel size:
// each size is opened once, on first use, and kept. The app's face comes from the settings
// "font_file" and "font_face" (the face index inside a collection); by default the Simplified
// Chinese face of Noto Sans CJK, which also holds Hangul and the tone-marked pinyin letters.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>

namespace widgets {

inline constexpr const char* kDefaultFontFile =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr int kDefaultFontFace = 2;  // Noto Sans CJK SC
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
    const std::filesystem::path& file() const { return file_; }

  private:
    FontFace(std::filesystem::path file, int face_index, TTF_Font* first, int first_size);

    std::filesystem::path file_;
    int face_index_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace widgets
