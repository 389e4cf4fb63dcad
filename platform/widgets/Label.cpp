/*
 * Measures a label's text lazily: a setter that changes something marks the cached layout stale,
 * and the next layout() call measures once with all current settings. width() and height() read
 * that cache in the overflow modes where the text decides the size, so asking for a size can
 * trigger a measurement.
 */
#include "platform/widgets/Label.h"

#include <algorithm>

namespace widgets {

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void Label::set_font_size(int size) {
    // Clamped before the comparison, so asking for 0 at size 1 keeps the cached layout.
    size = std::clamp(size, 1, kMaxFontPixels);
    if (size == font_size_) return;
    font_size_ = size;
    invalidate();
}

void Label::set_spacing_y(int spacing) {
    if (spacing == spacing_y_) return;
    spacing_y_ = spacing;
    invalidate();
}

void Label::set_overflow(Overflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    invalidate();
}

void Label::set_width(int width) {
    Widget::set_width(width);
    invalidate();
}

void Label::set_height(int height) {
    Widget::set_height(height);
    invalidate();
}

const TextLayout& Label::layout() const {
    // The generation catches changed font metrics, which no setter sees.
    if (!layout_valid_ || layout_generation_ != font_metrics_generation()) {
        LayoutRequest request;
        request.text = text_;
        request.font_size = font_size_;
        request.spacing_y = spacing_y_;
        request.overflow = overflow_;
        // Named explicitly: the virtual width() would call layout() again under resize_freely and
        // recurse.
        request.max_width = Widget::width();
        request.max_height = Widget::height();
        layout_ = layout_text(request, font_metrics());
        layout_valid_ = true;
        layout_generation_ = font_metrics_generation();
    }
    return layout_;
}

int Label::width() const {
    return overflow_ == Overflow::resize_freely ? layout().width : Widget::width();
}

int Label::height() const {
    if (overflow_ == Overflow::resize_freely || overflow_ == Overflow::resize_height)
        return layout().height;
    return Widget::height();
}

}  // namespace widgets
