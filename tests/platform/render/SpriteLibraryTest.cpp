/*
 * Checks how a sprite name becomes something to draw: an image file from the folder, else a shape,
 * else a placeholder image. The library reads a folder the test fills first.
 */
#include "platform/render/SpriteLibrary.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using render::Shape;

TEST(SpriteLibrary, ImagesThenShapesByAliasOrNameThenThePlaceholder) {
    testkit::TempFolder dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "heart_full.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The temporary stream closes at the end of the statement, so the table is on disk before the
    // library is built.
    std::ofstream(dir.path() / "shapes.json")
        << R"({"appbar.control.play": "triangle_right", "circle": "rect", "odd": "hexagon"})";
    std::ofstream(dir.path() / "broken.png") << "not a picture";

    // Capturing starts before construction because the complaint about "odd" is expected from the
    // constructor.
    base::LogCapture log;
    render::SpriteLibrary sprites(dir.path());
    EXPECT_TRUE(log.contains("\"odd\" names no shape"));
    const auto& heart = sprites.resolve("heart_full");
    ASSERT_NE(heart.image, nullptr);
    EXPECT_EQ(heart.image->width, 4);
    EXPECT_FALSE(heart.image->placeholder);
    const auto& play = sprites.resolve("appbar.control.play");
    EXPECT_EQ(play.image, nullptr);
    EXPECT_EQ(play.shape, Shape::triangle_right);
    EXPECT_EQ(sprites.resolve("circle").shape, Shape::rect);  // the table names it first
    EXPECT_EQ(sprites.resolve("ring").shape, Shape::ring);
    EXPECT_EQ(sprites.resolve("").image, nullptr);
    // A name with a path in it, a file that does not decode and a missing file each give a
    // placeholder, never null.
    for (const char* bad : {"../heart_full", "broken", "nothing_like_it"}) {
        ASSERT_NE(sprites.resolve(bad).image, nullptr) << bad;
        EXPECT_TRUE(sprites.resolve(bad).image->placeholder) << bad;
    }
    EXPECT_TRUE(log.contains("sprite \"broken\" is drawn as a placeholder"));

    base::LogCapture quiet;
    sprites.resolve("nothing_like_it");
    EXPECT_TRUE(quiet.lines().empty());  // said once
}

}  // namespace
