/*
 * Clamps sizes as they are stored; the rectangle uses the virtual width and height, so computed
 * sizes count.
 */
#include "platform/widgets/Widget.h"

#include <algorithm>

namespace widgets {

void Widget::set_width(int width) {
    width_ = std::max(width, 0);
}

void Widget::set_height(int height) {
    height_ = std::max(height, 0);
}

Rect Widget::local_rect() const {
    return rect_at_pivot(pivot_, static_cast<float>(width()), static_cast<float>(height()));
}

}  // namespace widgets
