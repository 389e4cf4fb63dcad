/*
 * Draws triangles into a small canvas and compares single pixels with exact colours. Each test
 * clears the canvas to an opaque colour, passes vertices and indices to draw, and reads the
 * surface back through at(). Together they fix the rules for shared edges, pixel centres,
 * clipping, texel choice, tinting and blending.
 */
#include "platform/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using render::PixelCanvas;

// Returns the raw 32-bit pixel, which the tests read as 0xAARRGGBB: opaque red is 0xFFFF0000.
std::uint32_t at(const PixelCanvas& canvas, int x, int y) {
    const SDL_Surface* s = canvas.surface();
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

SDL_Vertex v(float x, float y, SDL_Color c, float u = 0, float t = 0) {
    return {{x, y}, c, {u, t}};
}

TEST(PixelCanvas, AFanOfHalfTransparentTrianglesBlendsEveryPixelOnce) {
    PixelCanvas canvas(100, 100);
    canvas.clear({0, 0, 0, 255});
    const SDL_Color half{255, 255, 255, 128};
    std::vector<SDL_Vertex> vertices{v(50.3f, 49.7f, half)};
    constexpr int kSegments = 37;
    // Runs to kSegments inclusive, so the last rim vertex repeats the first and the final
    // triangle's index i + 1 = 38 exists.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        vertices.push_back(v(50.3f + 40 * std::cos(a), 49.7f + 40 * std::sin(a), half));
    }
    std::vector<int> indices;
    for (int i = 1; i <= kSegments; ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    canvas.draw({}, vertices, indices, std::nullopt);
    int inside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Measured from the pixel's centre. The rim's straight edges come no nearer than about
            // 39.86, so 38 stays clear of them.
            const float d = std::hypot(x + 0.5f - 50.3f, y + 0.5f - 49.7f);
            if (d > 38.0f) continue;  // well inside the polygon
            ++inside;
            // White at alpha 128 over black gives 128, or 0x80; a pixel on a shared edge blended
            // twice would reach about 0xC0.
            ASSERT_EQ(at(canvas, x, y), 0xFF808080u) << x << "," << y;
        }
    EXPECT_GT(inside, 4000);
    EXPECT_EQ(at(canvas, 2, 2), 0xFF000000u);
}

TEST(PixelCanvas, QuadsCoverThePixelsWhoseCentresTheyHoldWithinTheClip) {
    PixelCanvas canvas(40, 40);
    canvas.clear({0, 0, 0, 255});
    const SDL_Color red{255, 0, 0, 255};
    const SDL_Vertex quad[4] = {v(10.3f, 5.0f, red), v(20.7f, 5.0f, red), v(20.7f, 30.0f, red),
                                v(10.3f, 30.0f, red)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The clip is x, y, width, height, so row 19 is the last one drawn although the quad reaches
    // down to 30.
    canvas.draw({}, quad, indices, SDL_Rect{0, 0, 40, 20});
    EXPECT_EQ(at(canvas, 9, 10), 0xFF000000u);
    EXPECT_EQ(at(canvas, 10, 10), 0xFFFF0000u);  // centre 10.5 is inside 10.3
    EXPECT_EQ(at(canvas, 20, 10), 0xFFFF0000u);  // centre 20.5 is inside 20.7
    EXPECT_EQ(at(canvas, 21, 10), 0xFF000000u);
    EXPECT_EQ(at(canvas, 15, 19), 0xFFFF0000u);
    EXPECT_EQ(at(canvas, 15, 20), 0xFF000000u);  // below the clip
}

TEST(PixelCanvas, TexturesAreSampledAtTheNearestTexelAndTintedByTheVertexColour) {
    auto image = std::make_shared<widgets::Image>();
    image->width = 2;
    image->height = 1;
    image->rgba = {255, 255, 255, 255, 0, 0, 255, 0};  // white, then transparent blue
    PixelCanvas canvas(8, 4);
    canvas.clear({10, 20, 30, 255});
    const SDL_Color green{0, 255, 0, 255};
    const SDL_Vertex quad[4] = {v(0, 0, green, 0, 0), v(8, 0, green, 1, 0), v(8, 4, green, 1, 1),
                                v(0, 4, green, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Column 3 samples u = 3.5 / 8 = 0.4375, the white texel, which the tint turns green; column 4
    // samples 0.5625, the transparent one.
    canvas.draw({image, 0}, quad, indices, std::nullopt);
    EXPECT_EQ(at(canvas, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(at(canvas, 3, 3), 0xFF00FF00u);
    EXPECT_EQ(at(canvas, 4, 0), 0xFF0A141Eu);  // the transparent texel leaves the frame
}

}  // namespace
