/*
 * Draws small scenes without a window and judges the result by its pixels. Pictures are taken in
 * two ways: written to a PNG and decoded again, or read straight from the surface of an
 * OffscreenFrame after draw. The scenes cover a label with a clipped sprite, placeholders for
 * images that cannot be had, and sprites from a configured folder. The last test reaches the same
 * PNG output through a script command, including a path that cannot be written.
 */
#include "platform/render/OffscreenFrame.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <tuple>

#include "RenderScene.h"
#include "platform/base/Log.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/render/Backend.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using rendertest::check_picture;

class Offscreen : public enginetest::EngineTest {};

TEST_F(Offscreen, AHeadlessScreenshotShowsTheLabelAndKeepsTheClippedSpriteInside) {
    const rendertest::SceneRects rects = rendertest::build_render_scene(engine_);
    frames(1);
    const auto file = dir_.path() / "frame.png";
    render::write_offscreen_png(engine_, file);
    const auto picture = widgets::decode_image_file(file);
    ASSERT_NE(picture.image, nullptr) << picture.error;
    EXPECT_EQ(picture.image->width, 720);
    EXPECT_EQ(picture.image->height, 1280);
    const auto check = check_picture(*picture.image, rects, 1.0f, 1280);
    const float label_area = rects.label.width() * rects.label.height();
    // Glyphs cover only part of their rectangle, so a twentieth of its area is enough to show that
    // text was drawn.
    EXPECT_GT(check.glyph_pixels, label_area * 0.05f);
    EXPECT_EQ(check.red_outside, 0);
    // No red may leak out of the clip, but inside it up to 5% of the area may be missing, which
    // leaves room for edge pixels.
    EXPECT_GT(check.red_inside, check.clip_area * 95 / 100);
}

TEST_F(Offscreen, MissingSpritesAndBadImagesDrawThePlaceholderAndLogOnce) {
    base::LogCapture log;
    engine::GameObject& root = engine_.create_object("root");
    // Makes one local unit one pixel of the 720 by 1280 frame, with the origin at its centre: x =
    // -200 lands in column 360 - 200 = 160, and x = 200 in column 560.
    root.set_local_scale({2.0f / 1280, 2.0f / 1280, 1});
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& o = engine_.create_object("missing" + std::to_string(i), &root);
        o.set_local_position({-200.0f + 400.0f * i, 0.0f, 0.0f});
        o.add<widgets::Sprite>().set_sprite_name("appbar.no.such.sprite");
    }
    engine::GameObject& bad = engine_.create_object("bad_texture", &root);
    bad.set_local_position({0.0f, 300.0f, 0.0f});
    const std::uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0x00, 0x01};
    // Undecodable bytes make show_bytes return false, yet the widget stays in the scene and is
    // drawn with the rest.
    EXPECT_FALSE(bad.add<widgets::Texture>().show_bytes(junk, "junk"));
    render::OffscreenFrame frame(engine_);
    // Two sprites share the missing name and the frame is drawn twice, so four draws must still
    // leave a single log line.
    frame.draw(engine_);
    frame.draw(engine_);
    int logged = 0;
    for (const auto& line : log.lines())
        if (line.text.find("appbar.no.such.sprite") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    // The placeholder's magenta shows where each of them is.
    SDL_Surface* s = frame.surface();
    // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel to
    // get the row step.
    const auto pixel = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
        return std::tuple{r, g, b};
    };
    int magenta = 0;
    // Columns on both sides of each sprite's centre, and the one through the bad texture. Every
    // third row from 300 to 999 gives 234 samples a column, 1170 in all.
    for (int x : {160 - 40, 160 + 40, 560 - 40, 560 + 40, 360})
        for (int y = 300; y < 1000; y += 3)
            if (pixel(x, y) == std::tuple<Uint8, Uint8, Uint8>{255, 0, 255}) ++magenta;
    EXPECT_GT(magenta, 20);
}

TEST_F(Offscreen, SpritesComeFromTheFolderTheEngineIsConfiguredWith) {
    const auto folder = dir_.path() / "sprites";
    std::filesystem::create_directories(folder);
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(green, (folder / "own_sprite.png").c_str()), 0);
    SDL_FreeSurface(green);

    // Builds a new engine for each call, so nothing loaded in the first run can serve the second;
    // the config is taken by value and the caller's copy stays usable.
    const auto centre_after_drawing = [&](engine::EngineConfig config) {
        engine::Engine engine(std::move(config));
        engine::GameObject& root = engine.create_object("root");
        root.set_local_scale({2.0f / 1280, 2.0f / 1280, 1});
        auto& sprite = engine.create_object("own", &root).add<widgets::Sprite>();
        sprite.set_sprite_name("own_sprite");
        sprite.set_size(200, 200);
        render::OffscreenFrame frame(engine);
        frame.draw(engine);
        SDL_Surface* s = frame.surface();
        Uint8 r, g, b;
        // Column 360, row 640 is the centre of the frame, well within the 200 by 200 sprite placed
        // at the origin.
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[640 * (s->pitch / 4) + 360], s->format, &r, &g,
                   &b);
        return std::tuple{r, g, b};
    };
    engine::EngineConfig config = enginetest::config_in(dir_.path());
    base::LogCapture log;
    // The name is not found until sprites_dir points at the folder, so the first run shows the
    // magenta placeholder and the second the green file.
    EXPECT_EQ(centre_after_drawing(config), (std::tuple<Uint8, Uint8, Uint8>{255, 0, 255}));
    EXPECT_TRUE(log.contains("own_sprite"));
    config.settings.set("sprites_dir", folder.string());
    EXPECT_EQ(centre_after_drawing(config), (std::tuple<Uint8, Uint8, Uint8>{0, 255, 0}));
}

TEST_F(Offscreen, TheDriversScreenshotCommandWritesAFileHeadless) {
    rendertest::build_render_scene(engine_);
    engine::FixedClock clock;
    engine::ScriptDriver driver(engine_, clock);
    driver.set_screenshot_writer(render::screenshot_writer(engine_, nullptr));
    const auto file = dir_.path() / "shot.png";
    const auto outcome = driver.run(engine::Script::parse(
        "frames 2\nscreenshot " + file.string() + "\nscreenshot /no/such/dir/x.png\n", "s.txt"));
    EXPECT_EQ(outcome.failed_line, 3);
    EXPECT_NE(outcome.message.find("cannot write the screenshot /no/such/dir/x.png"),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(widgets::decode_image_file(file).image, nullptr);
}

}  // namespace
