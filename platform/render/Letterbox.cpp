/*
 * Scales by the smaller of the two side ratios and splits the window pixels left over between
 * opposite sides.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

Letterbox Letterbox::fit(int screen_w, int screen_h, int window_w, int window_h) {
    // The default keeps scale at 1, so to_screen() does not divide by zero.
    if (screen_w <= 0 || screen_h <= 0 || window_w <= 0 || window_h <= 0) return {};
    // A 1080 x 1920 screen in a 1280 x 720 window: min(1.185, 0.375) = 0.375, so it fills 405 x
    // 720, with left = 875 / 2 = 437 and top = 0.
    const float scale = std::min(static_cast<float>(window_w) / static_cast<float>(screen_w),
                                 static_cast<float>(window_h) / static_cast<float>(screen_h));
    Letterbox box{scale, 0, 0};
    const SDL_Rect filled = box.area(screen_w, screen_h);
    box.left = (window_w - filled.w) / 2;
    box.top = (window_h - filled.h) / 2;
    return box;
}

engine::Vec2 Letterbox::to_screen(int window_x, int window_y, int screen_h) const {
    return {static_cast<float>(window_x - left) / scale,
            static_cast<float>(screen_h) - static_cast<float>(window_y - top) / scale};
}

SDL_Rect Letterbox::area(int screen_w, int screen_h) const {
    return {left, top, std::max(1, static_cast<int>(std::lround(screen_w * scale))),
            std::max(1, static_cast<int>(std::lround(screen_h * scale)))};
}

}  // namespace render
