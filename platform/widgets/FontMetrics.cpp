/*
 * Supplies character advances and line measures from one process-wide provider, built on first use
 * from the settings' font face or, without one, from fixed proportions of the size. Replacing the
 * provider raises a generation number that cached layouts can compare. Sizes are clamped to the
 * range the font face accepts before they are used.
 */
#include "platform/widgets/FontMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace widgets {
namespace {

constexpr int kTabSpaces = 4;

std::shared_ptr<FontMetrics>& installed() {
    static std::shared_ptr<FontMetrics> metrics;
    return metrics;
}

std::uint64_t g_generation = 1;

bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

int clamp_size(int size) {
    return std::clamp(size, 1, kMaxFontPixels);
}

}  // namespace

bool is_wide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
           (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

int FaceMetrics::advance(char32_t cp, int size) {
    // Must come before the control check, which would give a tab no width.
    if (cp == U'\t') return kTabSpaces * advance(U' ', size);
    if (is_control(cp)) return 0;
    size = clamp_size(size);
    // Size in the high 32 bits, character in the low 32, so no two pairs share a key. Clamping
    // first lets 600 and 512 share one entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | cp;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(face_->for_glyph(cp, size), cp, &minx, &maxx, &miny, &maxy, &adv) != 0)
        adv = 0;
    // A failed measurement is cached as 0 too, so it is not repeated.
    advances_.emplace(key, adv);
    return adv;
}

int FaceMetrics::line_height(int size) {
    return TTF_FontLineSkip(face_->at_size(clamp_size(size)));
}

int FaceMetrics::ascent(int size) {
    return TTF_FontAscent(face_->at_size(clamp_size(size)));
}

int EstimatedMetrics::advance(char32_t cp, int size) {
    if (cp == U'\t') return kTabSpaces * advance(U' ', size);
    if (is_control(cp)) return 0;
    size = clamp_size(size);
    // Half an em rounds up: at size 15 a narrow character takes 8 pixels and a wide one 15.
    return is_wide(cp) ? size : (size + 1) / 2;
}

int EstimatedMetrics::line_height(int size) {
    return static_cast<int>(std::lround(clamp_size(size) * 1.45));
}

int EstimatedMetrics::ascent(int size) {
    return static_cast<int>(std::lround(clamp_size(size) * 1.16));
}

FontMetrics& font_metrics() {
    std::shared_ptr<FontMetrics>& metrics = installed();
    // Building the default here does not raise the generation; only set_font_metrics() does.
    if (!metrics) {
        if (auto face = FontFace::from_settings()) {
            metrics = std::make_shared<FaceMetrics>(std::move(face));
        } else {
            base::log_warning("no font face: label sizes are estimated");
            metrics = std::make_shared<EstimatedMetrics>();
        }
    }
    return *metrics;
}

// The old provider may be destroyed here, so references from font_metrics() must not be kept
// across this call.
void set_font_metrics(std::shared_ptr<FontMetrics> metrics) {
    installed() = std::move(metrics);
    ++g_generation;
}

std::uint64_t font_metrics_generation() {
    return g_generation;
}

}  // namespace widgets
