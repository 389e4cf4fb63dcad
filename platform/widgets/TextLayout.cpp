/*
 * Turns a label's text into measured lines in one pass: layout_text clamps the request and picks
 * the overflow rule, lines_of splits the text into paragraphs and wraps them if asked, and finish
 * adds up width and height. Wrapping works on decoded characters, but each keeps its byte range,
 * so a line can be cut from the paragraph without splitting a UTF-8 sequence. Each step is handed
 * the font size, because shrinking runs the whole pass again at smaller sizes.
 */
#include "platform/widgets/TextLayout.h"

#include <algorithm>

#include "platform/base/Utf8.h"

namespace widgets {
namespace {

// One decoded character with its half-open byte range [begin, end) and its advance at the size
// being laid out. Glyphs have to be built again for another size.
struct Glyph {
    char32_t cp;
    std::size_t begin;  // bytes in the paragraph
    std::size_t end;
    int advance;
};

// These characters allow a break on either side and are dropped at a wrap. A no-break space is not
// among them, so it stays in the line.
bool is_space(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\u3000';
}

// The Unicode blocks for Jamo, Compatibility Jamo, Jamo Extended-A and the Hangul syllables.
bool is_hangul(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

bool breaks_anywhere(char32_t cp) {
    return is_wide(cp) && !is_hangul(cp);
}

// Whether a wrapped line may end just before glyph k (0 < k).
bool break_before(const std::vector<Glyph>& g, std::size_t k) {
    // Looks at both neighbours, so a Latin word directly followed by a Han character can part from
    // it. k must be at least 1, because g[k - 1] is read.
    return is_space(g[k].cp) || is_space(g[k - 1].cp) || breaks_anywhere(g[k].cp) ||
           breaks_anywhere(g[k - 1].cp);
}

// The views point into text and live no longer than it. A break at the very end gives a last empty
// paragraph: "a\r\nb\n" becomes "a", "b" and "".
std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        out.push_back(text.substr(start, i - start));
        // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second break and
        // add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

std::vector<Glyph> glyphs_of(std::string_view text, int size, FontMetrics& metrics) {
    std::vector<Glyph> glyphs;
    // A character takes at least one byte, so the byte count is enough room for the glyphs.
    glyphs.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = pos;
        const char32_t cp = base::utf8_next(text, pos);
        glyphs.push_back({cp, begin, pos, metrics.advance(cp, size)});
    }
    return glyphs;
}

LaidLine line_of(std::string_view para, const std::vector<Glyph>& g, std::size_t from,
                 std::size_t to) {
    LaidLine line;
    // Guards the indexing below: for an empty range, g[from] may not exist and to - 1 could wrap
    // around.
    if (to <= from) return line;
    line.text = std::string(para.substr(g[from].begin, g[to - 1].end - g[from].begin));
    for (std::size_t i = from; i < to; ++i)
        line.width += g[i].advance;
    return line;
}

void wrap(std::string_view para, int size, int max_width, FontMetrics& metrics,
          std::vector<LaidLine>& out) {
    const std::vector<Glyph> g = glyphs_of(para, size, metrics);
    const std::size_t n = g.size();
    if (n == 0) {
        // An empty paragraph still takes up a line, so blank lines in the text keep their height.
        out.emplace_back();
        return;
    }
    std::size_t start = 0;
    while (start < n) {
        // The first character of a line always goes in, however wide.
        int width = g[start].advance;
        std::size_t next = start + 1;
        // Takes characters while they fit. With a limit of 50 and advances of 10, "ab cd efg"
        // stops at next = 5, the second space; the line becomes "ab cd" and the following one
        // starts at "e".
        while (next < n && width + g[next].advance <= max_width)
            width += g[next++].advance;
        // The rest fits, so it is taken as it stands, with any spaces at its end.
        if (next == n) {
            out.push_back(line_of(para, g, start, n));
            return;
        }
        std::size_t end = next;
        // Walks back to the last allowed break. Reaching start means there is none in this
        // stretch.
        while (end > start && !break_before(g, end))
            --end;
        if (end == start) end = next;  // one word wider than the line
        // Spaces before the break go from this line and those after it are skipped below, so
        // neither counts towards a width. end stays above start, so the loop always moves on.
        std::size_t last = end;
        while (last > start && is_space(g[last - 1].cp))
            --last;
        out.push_back(line_of(para, g, start, last));
        start = end;
        while (start < n && is_space(g[start].cp))
            ++start;
    }
}

std::vector<LaidLine> lines_of(std::string_view text, int size, bool wrapping, int max_width,
                               FontMetrics& metrics) {
    std::vector<LaidLine> lines;
    // Without this, paragraphs would return one empty view, and an empty label would be one line
    // high instead of 0.
    if (text.empty()) return lines;
    for (std::string_view para : paragraphs(text)) {
        if (wrapping) {
            wrap(para, size, max_width, metrics, lines);
        } else {
            const std::vector<Glyph> g = glyphs_of(para, size, metrics);
            lines.push_back(line_of(para, g, 0, g.size()));
        }
    }
    return lines;
}

int height_of(std::size_t lines, int line_height, int spacing_y) {
    // Also keeps n - 1 from going negative. Three lines of 20 with a spacing of 4 give 3 * 20 + 2
    // * 4 = 68.
    if (lines == 0) return 0;
    const int n = static_cast<int>(lines);
    return n * line_height + (n - 1) * spacing_y;
}

TextLayout finish(std::vector<LaidLine> lines, int size, int spacing_y, FontMetrics& metrics) {
    TextLayout layout;
    layout.font_size = size;
    layout.line_height = metrics.line_height(size);
    layout.spacing_y = spacing_y;
    for (const LaidLine& line : lines)
        layout.width = std::max(layout.width, line.width);
    layout.height = height_of(lines.size(), layout.line_height, spacing_y);
    layout.lines = std::move(lines);
    return layout;
}

}  // namespace

TextLayout layout_text(const LayoutRequest& request, FontMetrics& metrics) {
    // A size of at least 1 is what lets the shrinking loop below reach its stop at s == 1.
    const int size = std::clamp(request.font_size, 1, kMaxFontPixels);
    const int max_width = std::max(request.max_width, 0);
    const int max_height = std::max(request.max_height, 0);
    switch (request.overflow) {
        case Overflow::resize_freely:
            return finish(lines_of(request.text, size, false, 0, metrics), size, request.spacing_y,
                          metrics);
        case Overflow::resize_height:
            return finish(lines_of(request.text, size, true, max_width, metrics), size,
                          request.spacing_y, metrics);
        case Overflow::clamp_content: {
            std::vector<LaidLine> lines = lines_of(request.text, size, true, max_width, metrics);
            const int line_height = metrics.line_height(size);
            std::size_t kept = 0;
            // Counts whole lines only. With lines of 20, a spacing of 4 and a height of 70, the
            // heights run 20, 44, 68, 92, so three lines stay. The width is then measured from the
            // kept lines alone.
            while (kept < lines.size() &&
                   height_of(kept + 1, line_height, request.spacing_y) <= max_height)
                ++kept;
            lines.resize(kept);
            return finish(std::move(lines), size, request.spacing_y, metrics);
        }
        case Overflow::shrink_content:
            for (int s = size;; --s) {
                TextLayout layout = finish(lines_of(request.text, s, true, max_width, metrics), s,
                                           request.spacing_y, metrics);
                // Size 1 is returned even if it does not fit, so the loop always ends. The width
                // can only fail when a single character is wider than the limit, as wrap breaks
                // anything longer.
                if (s == 1 || (layout.height <= max_height && layout.width <= max_width))
                    return layout;
            }
    }
    return {};
}

std::vector<int> pen_positions(std::string_view line, int font_size, FontMetrics& metrics) {
    // Starts with the 0 before the first character, so an empty line gives {0}; advances of 10 and
    // 12 give 0, 10, 22.
    std::vector<int> pens{0};
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char32_t cp = base::utf8_next(line, pos);
        pens.push_back(pens.back() + metrics.advance(cp, font_size));
    }
    return pens;
}

}  // namespace widgets
