/*
 * Draws indexed triangle lists into a 32-bit surface in plain code. draw() cuts the clip down to
 * the surface, walks the indices three at a time and offers each pair shaped like a quad to
 * quad(); whatever quad() turns down goes to triangle(). Both work out pixel coverage from centres
 * and blend with the same integer arithmetic. They write only inside the limit draw() computed,
 * and that limit keeps their raw pixel pointers within the surface.
 */
#include "platform/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace render {
namespace {

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    // Adding 128 rounds to nearest, and adding the high byte corrects dividing by 256 instead of
    // 255. For x = 255 * 128 = 32640: 32768, plus 128 is 32896, shifted down gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source-over of a straight-alpha colour (0x00RRGGBB) onto a pixel of the opaque frame: red
// and blue are worked in one word, green in another.
[[gnu::always_inline]] inline void blend(std::uint32_t& dst, std::uint32_t rgb, std::uint32_t a) {
    // Both shortcuts give what the full arithmetic would give; they only save work for empty and
    // opaque pixels.
    if (a == 0) return;
    if (a == 255) {
        dst = 0xFF000000u | rgb;
        return;
    }
    const std::uint32_t ia = 255 - a;
    // A channel's sum is at most 255 * 255 = 65025, which fits 16 bits. Blue therefore cannot
    // carry into red, 16 bits above it, and both can share one multiplication.
    std::uint32_t rb = (rgb & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia;
    std::uint32_t g = (rgb & 0x00FF00u) * a + (dst & 0x00FF00u) * ia;
    // This is div255() on two lanes at once: 0x80 in each lane is the rounding term, and the mask
    // after the inner shift drops bits that slid over from the neighbouring lane. White at alpha
    // 128 over black gives 128 in each channel.
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    g = ((g + 0x008000u + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    dst = 0xFF000000u | rb | g;
}

// blend() of one colour along a row, with the source side worked out once.
void blend_row(std::uint32_t* row, int count, std::uint32_t rgb, std::uint32_t a) {
    // The arithmetic must stay in step with blend(), or a translucent fill drawn as a quad would
    // differ from the same fill drawn as triangles. quad() handles alpha 0 and 255 before calling
    // this.
    const std::uint32_t ia = 255 - a;
    const std::uint32_t src_rb = (rgb & 0xFF00FFu) * a;
    const std::uint32_t src_g = (rgb & 0x00FF00u) * a;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t d = row[i];
        std::uint32_t rb = src_rb + (d & 0xFF00FFu) * ia;
        std::uint32_t g = src_g + (d & 0x00FF00u) * ia;
        rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        g = ((g + 0x008000u + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
        row[i] = 0xFF000000u | rb | g;
    }
}

// Alpha is left out on purpose: callers either pass it separately to blend() or set the top byte
// themselves.
inline std::uint32_t rgb_of(const SDL_Color& c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// One texel times a vertex colour, blended; white texels (glyphs) take the colour as it is.
[[gnu::always_inline]] inline void shade_texel(std::uint32_t& dst, const std::uint8_t* t,
                                               const SDL_Color& c, std::uint32_t tint) {
    if (t[3] == 0) return;
    // Texture and vertex alpha multiply, so 128 with 128 gives 64.
    const std::uint32_t a = div255(t[3] * std::uint32_t{c.a});
    // `tint` must be rgb_of(c). 255 times a channel, divided by 255, is that channel again, so the
    // shortcut matches the general case below exactly.
    if (t[0] == 255 && t[1] == 255 && t[2] == 255) {
        blend(dst, tint, a);
        return;
    }
    blend(dst,
          (div255(t[0] * std::uint32_t{c.r}) << 16) | (div255(t[1] * std::uint32_t{c.g}) << 8) |
              div255(t[2] * std::uint32_t{c.b}),
          a);
}

// One pixel of a texture (or white without one) times a vertex colour, blended.
inline void shade(std::uint32_t& dst, const widgets::Image* texture, float u, float v,
                  const SDL_Color& c) {
    if (texture == nullptr) {
        blend(dst, rgb_of(c), c.a);
        return;
    }
    // The clamp matters at the far edge: u = 1.0 on a texture 4 wide gives column 4, which is
    // pulled back to 3. Coordinates outside 0..1 repeat the border texel.
    const int tx =
        std::clamp(static_cast<int>(u * static_cast<float>(texture->width)), 0, texture->width - 1);
    const int ty = std::clamp(static_cast<int>(v * static_cast<float>(texture->height)), 0,
                              texture->height - 1);
    shade_texel(dst, &texture->rgba[(static_cast<std::size_t>(ty) * texture->width + tx) * 4], c,
                rgb_of(c));
}

// The edge function of two triangles sharing an edge must be exact opposites, or pixels along
// it are left out of both: so it is always worked out from the same end, in double precision.
inline double shared_edge(const SDL_FPoint& p, const SDL_FPoint& q, double x, double y) {
    // The end with the smaller y, or the smaller x on a tie, comes first. Swapped arguments then
    // go through identical floating-point steps and differ only in the sign put back at the end.
    const bool flip = q.y < p.y || (q.y == p.y && q.x < p.x);
    const SDL_FPoint& from = flip ? q : p;
    const SDL_FPoint& to = flip ? p : q;
    const double e = (static_cast<double>(to.x) - from.x) * (y - from.y) -
                     (static_cast<double>(to.y) - from.y) * (x - from.x);
    return flip ? -e : e;
}

// With the winding used below (positive area, y down), a pixel centre exactly on a top or a
// left edge belongs to the triangle, on any other edge to its neighbour.
inline bool top_left(const SDL_FPoint& p, const SDL_FPoint& q) {
    // Going round with positive area, the left side runs upwards and the top side runs to the
    // right. From (0,0) to (4,0) is a top edge and counts; from (4,0) to (4,4) is a right edge and
    // does not.
    const float dx = q.x - p.x, dy = q.y - p.y;
    return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
}

inline bool same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// First pixel whose centre is at or past `at`.
inline int first_pixel(float at) {
    // Centres lie at n + 0.5, so 2.5 gives pixel 2 and 2.6 gives pixel 3. Used as an exclusive end
    // too, it lets two quads meeting at 2.5 split the row without a gap or an overlap.
    return static_cast<int>(std::ceil(at - 0.5f));
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height) {
    // A size of zero or less becomes 1. The format makes each pixel a 32-bit 0xAARRGGBB value, the
    // layout the blending code writes.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!surface_)
        throw std::runtime_error(
            fmt::format("no {} x {} frame: {}", width, height, SDL_GetError()));
}

void PixelCanvas::clear(SDL_Color color) {
    SDL_FillRect(surface_.get(), nullptr, 0xFF000000u | rgb_of(color));
}

void PixelCanvas::draw(const TextureRef& texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices, const std::optional<SDL_Rect>& clip) {
    // The limit is half open. A clip with x = -10 and w = 30 on a surface 100 wide leaves columns
    // 0 to 19, and a clip of no size ends at the check below.
    Bounds limit{0, 0, surface_->w, surface_->h};
    if (clip) {
        limit.x0 = std::max(limit.x0, clip->x);
        limit.y0 = std::max(limit.y0, clip->y);
        limit.x1 = std::min(limit.x1, clip->x + clip->w);
        limit.y1 = std::min(limit.y1, clip->y + clip->h);
    }
    if (limit.x0 >= limit.x1 || limit.y0 >= limit.y1) return;
    // A null image means plain vertex colours. The revision is not needed here, since texels are
    // read straight from the image at each draw.
    const widgets::Image* image = texture.image.get();
    // An index outside the vertex span gives nullptr, which drops just the triangle that uses it.
    const auto vertex = [&](std::size_t i) -> const SDL_Vertex* {
        const int n = indices[i];
        return n >= 0 && static_cast<std::size_t>(n) < vertices.size() ? &vertices[n] : nullptr;
    };
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Vertex* a = vertex(i);
        const SDL_Vertex* b = vertex(i + 1);
        const SDL_Vertex* c = vertex(i + 2);
        if (a == nullptr || b == nullptr || c == nullptr) continue;
        // A quad comes as (a b c) (a c d).
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] &&
            indices[i + 4] == indices[i + 2]) {
            const SDL_Vertex* d = vertex(i + 5);
            if (d != nullptr && quad(image, *a, *b, *c, *d, limit)) {
                // With the loop's own step this passes all six indices. If quad() refuses, only
                // the first triangle is drawn now and the second gets its own turn.
                i += 3;
                continue;
            }
        }
        triangle(image, *a, *b, *c, limit);
    }
}

bool PixelCanvas::quad(const widgets::Image* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                       const SDL_Vertex& c, const SDL_Vertex& d, const Bounds& limit) {
    // The comparisons are exact: a to b must run along x and b to c along y, with the texture
    // coordinates following the same pattern. A rotated or sheared quad, or one with a colour
    // gradient, returns false and is drawn as triangles. Returning true means the quad is dealt
    // with, even when no pixel was touched.
    const bool aligned = a.position.y == b.position.y && b.position.x == c.position.x &&
                         c.position.y == d.position.y && d.position.x == a.position.x &&
                         a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x &&
                         c.tex_coord.y == d.tex_coord.y && d.tex_coord.x == a.tex_coord.x &&
                         same(a.color, b.color) && same(a.color, c.color) && same(a.color, d.color);
    if (!aligned) return false;
    const float left = std::min(a.position.x, b.position.x);
    const float right = std::max(a.position.x, b.position.x);
    const float top = std::min(a.position.y, c.position.y);
    const float bottom = std::max(a.position.y, c.position.y);
    if (right <= left || bottom <= top) return true;  // covers nothing
    // u along x and v along y, whichever way round the corners come.
    const float u_left = a.position.x <= b.position.x ? a.tex_coord.x : b.tex_coord.x;
    const float u_right = a.position.x <= b.position.x ? b.tex_coord.x : a.tex_coord.x;
    const float v_top = a.position.y <= c.position.y ? a.tex_coord.y : c.tex_coord.y;
    const float v_bottom = a.position.y <= c.position.y ? c.tex_coord.y : a.tex_coord.y;
    const int x0 = std::max(first_pixel(left), limit.x0);
    const int x1 = std::min(first_pixel(right), limit.x1);
    const int y0 = std::max(first_pixel(top), limit.y0);
    const int y1 = std::min(first_pixel(bottom), limit.y1);
    if (x0 >= x1 || y0 >= y1) return true;
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    // The pitch is in bytes and may include padding, so rows must be stepped by it and not by the
    // width.
    const int stride = surface_->pitch / 4;
    const SDL_Color tint = a.color;
    if (texture == nullptr) {
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            if (tint.a == 255)
                std::fill(row + x0, row + x1, 0xFF000000u | rgb_of(tint));
            else if (tint.a != 0)
                blend_row(row + x0, x1 - x0, rgb_of(tint), tint.a);
        }
        return true;
    }
    // Texel columns step by a fixed amount per pixel: 16.16 fixed point.
    const float tw = static_cast<float>(texture->width);
    const float th = static_cast<float>(texture->height);
    const float du = (u_right - u_left) / (right - left) * tw;
    // Sampling starts at the centre of the first visible pixel, so clipping does not shift the
    // picture. With left = 10, du = 0.5 and x0 = 14 the start is 4.5 * 0.5 = 2.25, texel 2. A
    // mirrored quad has a negative du.
    const float u_start = (u_left * tw) + (static_cast<float>(x0) + 0.5f - left) * du;
    // 64 bits leave room for the running position; in 32 bits a 16.16 number ends at 32767 texels.
    const auto step = static_cast<std::int64_t>(du * 65536.0f);
    const auto first = static_cast<std::int64_t>(u_start * 65536.0f);
    const float dv = (v_bottom - v_top) / (bottom - top) * th;
    const int max_x = texture->width - 1;
    const std::uint32_t packed = rgb_of(tint);
    // The columns only move one way, so both ends inside the texture mean every one is.
    const auto column = [&](std::int64_t at) { return static_cast<int>(at >> 16); };
    // The shift rounds down, so a start of -0.5 becomes column -1 and is seen as outside; a cast
    // would have turned it into 0.
    const int first_column = column(first);
    const int last_column = column(first + step * (x1 - x0 - 1));
    const bool unclamped =
        first_column >= 0 && first_column <= max_x && last_column >= 0 && last_column <= max_x;
    for (int y = y0; y < y1; ++y) {
        // v depends only on y here, so one texel row serves the whole pixel row. It is worked out
        // afresh per row and gathers no rounding error.
        const float v = v_top * th + (static_cast<float>(y) + 0.5f - top) * dv;
        const int ty = std::clamp(static_cast<int>(v), 0, texture->height - 1);
        const std::uint8_t* texels =
            &texture->rgba[static_cast<std::size_t>(ty) * texture->width * 4];
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        std::int64_t u = first;
        if (unclamped) {
            for (int x = x0; x < x1; ++x, u += step)
                shade_texel(row[x], texels + static_cast<std::size_t>(u >> 16) * 4, tint, packed);
            continue;
        }
        // Reached when a coordinate lies outside the texture or rounding carries an end past it;
        // the border texel is then repeated.
        for (int x = x0; x < x1; ++x, u += step) {
            const int tx = std::clamp(static_cast<int>(u >> 16), 0, max_x);
            shade_texel(row[x], texels + static_cast<std::size_t>(tx) * 4, tint, packed);
        }
    }
    return true;
}

void PixelCanvas::triangle(const widgets::Image* texture, const SDL_Vertex& va,
                           const SDL_Vertex& vb, const SDL_Vertex& vc, const Bounds& limit) {
    const SDL_Vertex* a = &va;
    const SDL_Vertex* b = &vb;
    const SDL_Vertex* c = &vc;
    // Twice the signed area. Zero means the corners lie on one line, and an infinite or NaN
    // coordinate is stopped here before it is turned into pixel numbers.
    const double area = shared_edge(a->position, b->position, c->position.x, c->position.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    // Either winding is drawn. Swapping the vertex pointers, not just the positions, keeps colours
    // and texture coordinates with their corners.
    if (area < 0.0) std::swap(b, c);
    const SDL_FPoint &pa = a->position, &pb = b->position, &pc = c->position;
    const int x0 = std::max(first_pixel(std::min({pa.x, pb.x, pc.x})), limit.x0);
    // The box reaches one pixel further than the far corner asks for; the edge tests below decide
    // what is really covered.
    const int x1 = std::min(first_pixel(std::max({pa.x, pb.x, pc.x})) + 1, limit.x1);
    const int y0 = std::max(first_pixel(std::min({pa.y, pb.y, pc.y})), limit.y0);
    const int y1 = std::min(first_pixel(std::max({pa.y, pb.y, pc.y})) + 1, limit.y1);
    const bool tl0 = top_left(pb, pc), tl1 = top_left(pc, pa), tl2 = top_left(pa, pb);
    const bool flat = same(a->color, b->color) && same(a->color, c->color);
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const int stride = surface_->pitch / 4;
    // Worked out again because the swap may have changed the order; the weights are divided by it
    // and need it positive.
    const double whole = shared_edge(pa, pb, pc.x, pc.y);
    if (whole <= 0.0) return;
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5;
            // Each weight belongs to the corner opposite its edge, and together they add up to
            // `whole`. For (0,0), (4,0), (0,4) `whole` is 16, and the centre (0.5, 0.5) gives 12,
            // 2 and 2, so shares of 0.75, 0.125 and 0.125.
            const double w0 = shared_edge(pb, pc, cx, cy);
            const double w1 = shared_edge(pc, pa, cx, cy);
            const double w2 = shared_edge(pa, pb, cx, cy);
            if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
            // In that same triangle the centre (1.5, 2.5) lies on the slanted edge, which is
            // neither top nor left, so the pixel is left to the neighbour.
            if ((w0 == 0.0 && !tl0) || (w1 == 0.0 && !tl1) || (w2 == 0.0 && !tl2)) continue;
            const auto l0 = static_cast<float>(w0 / whole), l1 = static_cast<float>(w1 / whole),
                       l2 = static_cast<float>(w2 / whole);
            const float u = l0 * a->tex_coord.x + l1 * b->tex_coord.x + l2 * c->tex_coord.x;
            const float v = l0 * a->tex_coord.y + l1 * b->tex_coord.y + l2 * c->tex_coord.y;
            SDL_Color color = a->color;
            // One colour is used as it stands, which saves the mixing and keeps it exact.
            // Otherwise all four channels, alpha included, are mixed by the shares and rounded.
            if (!flat) {
                const auto mix = [&](Uint8 p, Uint8 q, Uint8 r) {
                    return static_cast<Uint8>(std::lround(l0 * p + l1 * q + l2 * r));
                };
                color = {mix(a->color.r, b->color.r, c->color.r),
                         mix(a->color.g, b->color.g, c->color.g),
                         mix(a->color.b, b->color.b, c->color.b),
                         mix(a->color.a, b->color.a, c->color.a)};
            }
            shade(row[x], texture, u, v, color);
        }
    }
}

}  // namespace render
