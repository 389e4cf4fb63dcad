#pragma once
// How wide characters are and how tall lines are, in pixels at a font size, so labels know
// their size without a window. The default provider measures with the app's font face
// (FontFace.h), the same face the window draws with, so sizes are the same headless and on
// screen; when no face opens it falls back to a deterministic estimate (logged once).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/widgets/FontFace.h"

namespace widgets {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Pen advance of one character; 0 for control characters.
    virtual int advance(char32_t cp, int size) = 0;
    // Baseline to baseline of two lines, before any extra line spacing.
    virtual int line_height(int size) = 0;
    // Top of a line to its baseline.
    virtual int ascent(int size) = 0;
};

// East Asian wide characters (Han, kana, Hangul, full-width forms): about one em wide.
bool is_wide(char32_t cp);

// Measures with a font face; advances are cached per size and character.
class FaceMetrics : public FontMetrics {
  public:
    explicit FaceMetrics(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}
    int advance(char32_t cp, int size) override;
    int line_height(int size) override;
    int ascent(int size) override;
    FontFace& face() { return *face_; }

  private:
    std::shared_ptr<FontFace> face_;
    std::unordered_map<std::uint64_t, int> advances_;
};

// Wide characters one em, others half an em; lines 1.45 em, ascent 1.16 em (close to Noto CJK).
class EstimatedMetrics : public FontMetrics {
  public:
    int advance(char32_t cp, int size) override;
    int line_height(int size) override;
    int ascent(int size) override;
};

// The process-wide provider (made on first use).
FontMetrics& font_metrics();
// Replaces it (tests); nullptr goes back to the default choice.
void set_font_metrics(std::shared_ptr<FontMetrics> metrics);
// Changes whenever the provider is replaced, so cached layouts know to measure again.
std::uint64_t font_metrics_generation();

}  // namespace widgets
