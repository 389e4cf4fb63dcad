#pragma once
// Breaks a label's text into lines and measures them. Line breaks are "\n", "\r\n" and "\r".
// With a width limit, lines wrap greedily: after a space, or next to a Han, kana or full-width
// character (Hangul wraps at spaces, as Korean is written); a word wider than the limit breaks
// between characters. Spaces at a wrap are dropped. The height of n lines is
// n x line height + (n - 1) x line spacing; no lines, no height.
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/FontMetrics.h"

namespace widgets {

// What a label does when its text does not fit its rectangle.
enum class Overflow {
    resize_freely,  // no wrapping; the label takes the text's size
    resize_height,  // wraps at the width; the height follows the text
    clamp_content,  // wraps at the width; lines below the height are left out
    shrink_content  // wraps at the width; the font shrinks until the text fits both
};

struct LaidLine {
    std::string text;
    int width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    int font_size = 0;  // the size drawn (smaller than asked after shrinking)
    int line_height = 0;
    int spacing_y = 0;
    int width = 0;   // widest line
    int height = 0;  // the lines with their spacing
};

struct LayoutRequest {
    std::string_view text;
    int font_size = 20;
    int spacing_y = 0;
    Overflow overflow = Overflow::resize_freely;
    int max_width = 0;   // the label's width (all but resize_freely)
    int max_height = 0;  // the label's height (clamp_content, shrink_content)
};

TextLayout layout_text(const LayoutRequest& request, FontMetrics& metrics);

// Pen positions of each character of a line, from 0; one more than there are characters.
std::vector<int> pen_positions(std::string_view line, int font_size, FontMetrics& metrics);

}  // namespace widgets
