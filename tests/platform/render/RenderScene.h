#pragma once
// The scene the render tests draw, and what they check in the picture: the label's rectangle
// holds glyph pixels, and the red sprite inside the clipping panel shows only inside the clip
// region.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Rect.h"

namespace rendertest {

inline constexpr const char* kLabelText = "学习中文 한국어 xuéxí";

struct SceneRects {
    widgets::Rect label;  // screen pixels, bottom-left origin
    widgets::Rect clip;
};

// Builds it in the engine (720 x 1280) and returns where the label and the clip region are.
SceneRects build_render_scene(engine::Engine& engine);

struct PictureCheck {
    int glyph_pixels = 0;  // bright pixels inside the label's rectangle
    int red_inside = 0;    // red pixels inside the clip region
    int red_outside = 0;   // red pixels anywhere else
    int clip_area = 0;
};

// `scale` is picture pixels per screen pixel.
PictureCheck check_picture(const widgets::Image& picture, const SceneRects& rects, float scale,
                           int screen_height);

}  // namespace rendertest
