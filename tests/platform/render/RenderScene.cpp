/*
 * Builds a small UI scene with a bright label and a red sprite under a clipping panel, then
 * measures a picture of it. Building returns the label's bounds and the sprite's clip as screen
 * rectangles. The check takes those rectangles back with the picture's scale, so the picture can
 * be smaller or larger than the screen.
 */
#include "RenderScene.h"

#include <cmath>

#include "platform/widgets/DrawList.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"

namespace rendertest {

SceneRects build_render_scene(engine::Engine& engine) {
    engine::GameObject& root = widgets::make_ui_root(engine, "UI Root");
    engine::GameObject& title = engine.create_object("title", &root);
    title.set_local_position({-320.0f, 560.0f, 0.0f});
    auto& label = title.add<widgets::Label>();
    label.set_text(kLabelText);
    label.set_font_size(48);
    label.set_pivot(widgets::Pivot::top_left);
    label.set_depth(5);

    // The sprite is a child of the clipping panel and reaches well past its clip region, so
    // drawing without the clip would leave red outside it.
    engine::GameObject& view = engine.create_object("clip_panel", &root);
    view.set_local_position({0.0f, -100.0f, 0.0f});
    auto& panel = view.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({20.0f, 0.0f, 300.0f, 200.0f});
    engine::GameObject& big = engine.create_object("big_red", &view);
    auto& red = big.add<widgets::Sprite>();
    red.set_size(640, 700);
    red.set_color({1.0f, 0.0f, 0.0f, 1.0f});

    SceneRects rects;
    // The rectangles come from the draw list, matched by widget address, so they are where the
    // widgets are really drawn and not a second calculation.
    for (const widgets::DrawItem& item : widgets::collect_draw_list(engine)) {
        if (item.widget == &label) rects.label = item.screen_bounds;
        if (item.widget == &red) rects.clip = *item.clip;
    }
    return rects;
}

PictureCheck check_picture(const widgets::Image& picture, const SceneRects& rects, float scale,
                           int screen_height) {
    PictureCheck check;
    const auto inside = [&](const widgets::Rect& r, int px, int py, float margin) {
        // Picture pixel centre in screen pixels (bottom-left origin).
        const float x = (static_cast<float>(px) + 0.5f) / scale;
        // Picture rows run downwards and screen y runs upwards. At scale 0.5 and height 1280, row
        // 0 has its centre at 1280 - 0.5 / 0.5 = 1279.
        const float y = static_cast<float>(screen_height) - (static_cast<float>(py) + 0.5f) / scale;
        return x >= r.left - margin && x <= r.right + margin && y >= r.bottom - margin &&
               y <= r.top + margin;
    };
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const std::uint8_t* p =
                &picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4];
            const bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
            // All three channels must be high, so the red sprite never counts as glyphs.
            const bool bright = p[0] > 128 && p[1] > 128 && p[2] > 128;
            if (bright && inside(rects.label, px, py, 0.0f)) ++check.glyph_pixels;
            if (red) {
                // A pixel on the edge may be either; count only clearly outside ones.
                if (inside(rects.clip, px, py, 0.0f))
                    ++check.red_inside;
                else if (!inside(rects.clip, px, py, 1.5f))
                    ++check.red_outside;
            }
            // Counts pixels of any colour, which gives callers the total to compare red_inside
            // with.
            if (inside(rects.clip, px, py, 0.0f)) ++check.clip_area;
        }
    return check;
}

}  // namespace rendertest
