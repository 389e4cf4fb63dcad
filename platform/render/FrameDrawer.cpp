/*
 * Turns the widget draw list into triangles for a canvas. draw() goes through the items in list
 * order, works out clip, projection and colour for each, and passes them as an Item to the method
 * for the widget's kind. Those methods compute positions in the widget's own units with y up, map
 * them to target pixels through the projection, and feed the GeometryBatch that batch_ points to,
 * so they only work while draw() runs. Texture and clip must be chosen with use() before triangles
 * are added. Sprites and textures share image_quad(); labels get their glyphs from the atlas.
 */
#include "platform/render/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/render/Projection.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace render {

struct FrameDrawer::Item {
    // Refers to the entry of the draw list being visited, so an Item must not outlive its turn of
    // the loop.
    const widgets::DrawItem& draw;
    Projection projection;
    std::optional<SDL_Rect> clip;
    SDL_Color color;
};

namespace {

// Curves are cut into chords about this long on the target, within these counts.
constexpr float kChordPixels = 4.0f;
constexpr int kMinCircleSegments = 8;
constexpr int kCircleSegments = 40;
constexpr int kCornerSegments = 6;    // at most, a quarter circle
constexpr float kCornerShare = 0.2f;  // of the shorter side
constexpr float kRingShare = 0.12f;

// Points of a unit circle, counter-clockwise from the right, kCornerSegments a quarter.
const std::array<SDL_FPoint, 4 * kCornerSegments + 1> kArc = [] {
    // The table holds 25 points, 15 degrees apart. The last lands on the first again, so the
    // fourth corner can read its closing point at index 24 without wrapping round.
    std::array<SDL_FPoint, 4 * kCornerSegments + 1> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float a = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kCornerSegments;
        points[i] = {std::cos(a), std::sin(a)};
    }
    return points;
}();

SDL_Color to_bytes(const widgets::Color& c) {
    const auto byte = [](float v) {
        // Clamped first, as a value outside 0 to 1 would not fit the byte. 0.5 becomes 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// nullopt: nothing of the item can show.
std::optional<std::optional<SDL_Rect>> clip_in_target(const std::optional<widgets::Rect>& clip,
                                                      const engine::Screen& screen, float scale) {
    // The outer optional is set and the inner one empty: the item is drawn, without a clip.
    if (!clip) return std::optional<SDL_Rect>();
    const SDL_FPoint top_left = screen_to_target(clip->left, clip->top, screen, scale);
    const SDL_FPoint bottom_right = screen_to_target(clip->right, clip->bottom, screen, scale);
    // Rounds outwards so that partly covered pixels at the edges stay visible: an extent from 10.4
    // to 20.2 gives x = 10 and w = 21 - 10 = 11.
    const int x = static_cast<int>(std::floor(top_left.x));
    const int y = static_cast<int>(std::floor(top_left.y));
    const int w = static_cast<int>(std::ceil(bottom_right.x)) - x;
    const int h = static_cast<int>(std::ceil(bottom_right.y)) - y;
    // SDL reads an empty clip rectangle as no clipping at all.
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::optional<SDL_Rect>(SDL_Rect{x, y, w, h});
}

// The part of a rectangle a fill amount shows.
widgets::Rect filled(const widgets::Rect& r, const widgets::Sprite& sprite, float& u1, float& v0) {
    // Besides the rectangle, sets the texture range to match, so an image is cropped and not
    // squeezed. With a fill of 0.25 on a sprite 100 wide, horizontal keeps the left 25 units and u
    // up to 0.25; otherwise the bottom quarter is kept, with v starting at 0.75 because v runs
    // downwards.
    const float f = sprite.fill_amount();
    u1 = 1.0f;
    v0 = 0.0f;
    if (f >= 1.0f) return r;
    if (sprite.fill_direction() == widgets::FillDirection::horizontal) {
        u1 = f;
        return {r.left, r.bottom, r.left + r.width() * f, r.top};
    }
    v0 = 1.0f - f;
    return {r.left, r.bottom, r.right, r.bottom + r.height() * f};
}

}  // namespace

FrameDrawer::FrameDrawer(Canvas& canvas, float scale, std::filesystem::path sprites_folder)
    : canvas_(canvas),
      scale_(scale),
      atlas_(widgets::FontFace::from_settings()),
      sprites_(std::move(sprites_folder)) {
    // Without a face the atlas gives no glyph a page, so label() still runs but adds no quads.
    if (!widgets::FontFace::from_settings())
        base::log_warning("no font face: labels are not drawn");
}

FrameStats FrameDrawer::draw(const engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    canvas_.clear({0, 0, 0, 255});
    GeometryBatch batch(canvas_);
    batch_ = &batch;
    FrameStats stats;
    for (const widgets::DrawItem& draw : widgets::collect_draw_list(engine)) {
        const auto clip = clip_in_target(draw.clip, screen, scale_);
        if (!clip) continue;
        const Item item{draw, Projection(draw.world, screen, scale_), *clip, to_bytes(draw.color)};
        ++stats.items;
        switch (draw.widget->kind()) {
            case widgets::WidgetKind::sprite:
                sprite(item, static_cast<const widgets::Sprite&>(*draw.widget));
                break;
            case widgets::WidgetKind::texture:
                texture(item, static_cast<const widgets::Texture&>(*draw.widget));
                break;
            case widgets::WidgetKind::label:
                label(item, static_cast<const widgets::Label&>(*draw.widget));
                break;
        }
    }
    // The last triangles are still waiting in the batch. They must go out before the call count is
    // read and before end_frame() lets the canvas drop images.
    batch.flush();
    stats.draw_calls = batch.draw_calls();
    batch_ = nullptr;
    canvas_.end_frame();
    return stats;
}

// Shows the image from u = 0 to u1 and from v0 down to its bottom edge; a null image draws
// nothing.
void FrameDrawer::image_quad(const Item& item, const std::shared_ptr<const widgets::Image>& image,
                             const widgets::Rect& r, float u1, float v0) {
    if (!image) return;
    batch_->use({image, image->revision}, item.clip);
    const Projection& p = item.projection;
    const SDL_FPoint corners[4] = {p.at(r.left, r.top), p.at(r.right, r.top),
                                   p.at(r.right, r.bottom), p.at(r.left, r.bottom)};
    const SDL_FPoint uv[4] = {{0.0f, v0}, {u1, v0}, {u1, 1.0f}, {0.0f, 1.0f}};
    batch_->quad(corners, uv, item.color);
}

void FrameDrawer::sprite(const Item& item, const widgets::Sprite& sprite) {
    const SpriteSource& source = sprites_.resolve(sprite.sprite_name());
    float u1 = 1.0f, v0 = 0.0f;
    const widgets::Rect r = filled(sprite.local_rect(), sprite, u1, v0);
    if (r.empty()) return;
    if (source.image)
        image_quad(item, source.image, r, u1, v0);
    else
        shape(item, source.shape, r);
}

void FrameDrawer::texture(const Item& item, const widgets::Texture& texture) {
    image_quad(item, texture.image(), texture.local_rect(), 1.0f, 0.0f);
}

void FrameDrawer::shape(const Item& item, Shape kind, const widgets::Rect& r) {
    batch_->use({}, item.clip);
    const Projection& p = item.projection;
    const SDL_Color c = item.color;
    const float cx = r.centre_x(), cy = r.centre_y();
    const float rx = r.width() / 2, ry = r.height() / 2;
    const float per_unit = std::max(p.vertical_scale(), 1e-6f);
    const auto chords = [&](float length, int least, int most) {
        return std::clamp(static_cast<int>(std::ceil(length * per_unit / kChordPixels)), least,
                          most);
    };
    // Uses the longer radius, so a flat ellipse gets enough chords too. A radius of 20 target
    // pixels gives 125.7 / 4, rounded up to 32; one of 50 would need 79 and is held at 40.
    const int around = chords(2.0f * std::numbers::pi_v<float> * std::max(rx, ry),
                              kMinCircleSegments, kCircleSegments);
    const auto ellipse = [&](float sx, float sy, int i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(around);
        return p.at(cx + sx * std::cos(a), cy + sy * std::sin(a));
    };
    switch (kind) {
        case Shape::rect: {
            const SDL_FPoint corners[4] = {p.at(r.left, r.top), p.at(r.right, r.top),
                                           p.at(r.right, r.bottom), p.at(r.left, r.bottom)};
            const SDL_FPoint uv[4] = {};
            batch_->quad(corners, uv, c);
            return;
        }
        case Shape::circle:
            for (int i = 0; i < around; ++i)
                batch_->triangle(p.at(cx, cy), ellipse(rx, ry, i), ellipse(rx, ry, i + 1), c);
            return;
        case Shape::ring: {
            // The shorter side sets one thickness for both axes: 100 x 50 gives 6. That is at most
            // 0.24 of either radius, so the inner ellipse does not turn inside out.
            const float t = std::min(r.width(), r.height()) * kRingShare;
            for (int i = 0; i < around; ++i) {
                const SDL_FPoint corners[4] = {ellipse(rx, ry, i), ellipse(rx, ry, i + 1),
                                               ellipse(rx - t, ry - t, i + 1),
                                               ellipse(rx - t, ry - t, i)};
                const SDL_FPoint uv[4] = {};
                batch_->quad(corners, uv, c);
            }
            return;
        }
        case Shape::rounded: {
            // Three straight bands and a quarter circle in each corner.
            const float radius = std::min(r.width(), r.height()) * kCornerShare;
            const SDL_FPoint uv[4] = {};
            const auto band = [&](float l, float b, float rr, float t) {
                const SDL_FPoint corners[4] = {p.at(l, t), p.at(rr, t), p.at(rr, b), p.at(l, b)};
                batch_->quad(corners, uv, c);
            };
            // The bands meet edge to edge and do not overlap, so a translucent colour is not
            // blended twice. The middle one has the full height, the side ones stop short of the
            // corners.
            band(r.left + radius, r.bottom, r.right - radius, r.top);
            band(r.left, r.bottom + radius, r.left + radius, r.top - radius);
            band(r.right - radius, r.bottom + radius, r.right, r.top - radius);
            // In the order of kArc's quarters, counter-clockwise from the top right, since corner
            // also picks the quarter of the table.
            const float centres[4][2] = {{r.right - radius, r.top - radius},
                                         {r.left + radius, r.top - radius},
                                         {r.left + radius, r.bottom + radius},
                                         {r.right - radius, r.bottom + radius}};
            // 1, 2, 3 or 6 chords a corner, so they fall on points of the table.
            int quarter = chords(std::numbers::pi_v<float> / 2 * radius, 1, kCornerSegments);
            // Rounding 4 or 5 up to 6 keeps the stride whole. A radius of 7 target pixels asks for
            // 3 chords and takes every second point; one of 10 asks for 4, gets 6 and takes every
            // point.
            if (quarter > 3) quarter = kCornerSegments;
            const int stride = kCornerSegments / quarter;
            for (int corner = 0; corner < 4; ++corner) {
                const auto arc = [&](int i) {
                    const SDL_FPoint& unit = kArc[corner * kCornerSegments + i * stride];
                    return p.at(centres[corner][0] + radius * unit.x,
                                centres[corner][1] + radius * unit.y);
                };
                const SDL_FPoint middle = p.at(centres[corner][0], centres[corner][1]);
                for (int i = 0; i < quarter; ++i)
                    batch_->triangle(middle, arc(i), arc(i + 1), c);
            }
            return;
        }
        case Shape::triangle_right:
            batch_->triangle(p.at(r.left, r.top), p.at(r.right, cy), p.at(r.left, r.bottom), c);
            return;
        case Shape::triangle_left:
            batch_->triangle(p.at(r.right, r.top), p.at(r.left, cy), p.at(r.right, r.bottom), c);
            return;
        case Shape::triangle_up:
            batch_->triangle(p.at(r.left, r.bottom), p.at(cx, r.top), p.at(r.right, r.bottom), c);
            return;
        case Shape::triangle_down:
            batch_->triangle(p.at(r.left, r.top), p.at(r.right, r.top), p.at(cx, r.bottom), c);
            return;
    }
}

void FrameDrawer::label(const Item& item, const widgets::Label& label) {
    const widgets::TextLayout& layout = label.layout();
    const float per_unit = item.projection.vertical_scale();
    if (layout.lines.empty() || per_unit <= 0.0f) return;
    const int size = layout.font_size;
    // Font size 20 at 1.5 target pixels per unit is rasterised at 30, and unit becomes 20 / 30: a
    // bitmap 15 pixels wide covers 10 units, which is 15 target pixels again. Above kMaxFontPixels
    // the bitmap is stretched instead.
    const int raster =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * per_unit)), 1,
                   widgets::kMaxFontPixels);
    const float unit = static_cast<float>(size) / static_cast<float>(raster);  // per raster pixel
    widgets::FontMetrics& metrics = widgets::font_metrics();
    const widgets::Rect r = label.local_rect();
    const Projection& p = item.projection;
    constexpr float kPage = GlyphAtlas::kPageSide;
    float top = r.top;
    for (const widgets::LaidLine& line : layout.lines) {
        float left = r.left;
        if (label.alignment() == widgets::Alignment::centre)
            left += (r.width() - static_cast<float>(line.width)) / 2;
        else if (label.alignment() == widgets::Alignment::right)
            left += r.width() - static_cast<float>(line.width);
        // Taken at the layout's font size, not the raster size, so the spacing of the text does
        // not change with the target's scale.
        const std::vector<int> pens = widgets::pen_positions(line.text, size, metrics);
        std::size_t pos = 0;
        // pos counts bytes and i code points, because pens is indexed by code point.
        for (std::size_t i = 0; pos < line.text.size(); ++i) {
            const char32_t cp = base::utf8_next(line.text, pos);
            const Glyph g = atlas_.glyph(cp, raster);
            if (g.page < 0) continue;
            const float x = left + static_cast<float>(pens[i]) + static_cast<float>(g.left) * unit;
            // g.top counts down from the top of the line, but y grows upwards here.
            const float y = top - static_cast<float>(g.top) * unit;
            const float w = static_cast<float>(g.source.w) * unit;
            const float h = static_cast<float>(g.source.h) * unit;
            // Must follow glyph(): that call may add a page or start the atlas over, and only then
            // do the index and revision match the glyph. Earlier quads keep their own page alive
            // through the batch's TextureRef.
            batch_->use(atlas_.page(g.page), item.clip);
            const SDL_FPoint corners[4] = {p.at(x, y), p.at(x + w, y), p.at(x + w, y - h),
                                           p.at(x, y - h)};
            const float u0 = static_cast<float>(g.source.x) / kPage;
            const float v0 = static_cast<float>(g.source.y) / kPage;
            const float u1 = static_cast<float>(g.source.x + g.source.w) / kPage;
            const float v1 = static_cast<float>(g.source.y + g.source.h) / kPage;
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            batch_->quad(corners, uv, item.color);
        }
        top -= static_cast<float>(layout.line_height + layout.spacing_y);
    }
}

}  // namespace render
