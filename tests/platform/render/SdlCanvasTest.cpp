#include "platform/render/SdlCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/render/FrameDrawer.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/UiRoot.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class SdlCanvasTest : public enginetest::EngineTest {};

std::shared_ptr<widgets::Image> filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto image = std::make_shared<widgets::Image>();
    image->width = image->height = 4;
    for (int i = 0; i < 16; ++i)
        image->rgba.insert(image->rgba.end(), {r, g, b, 255});
    return image;
}

// A video picture rewritten in place (a new revision of the same image) reaches the window's
// renderer: the texture made for the image is uploaded again, so the screen shows the new
// picture and not the first one for ever.
TEST_F(SdlCanvasTest, AnImageRewrittenInPlaceIsUploadedAgain) {
    constexpr float kScale = 0.1f;  // the 720 x 1280 screen on 72 x 128 pixels
    render::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 72, 128, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(target, nullptr) << SDL_GetError();
    render::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    engine::GameObject& root = widgets::make_ui_root(engine_, "UI Root");
    auto& texture = engine_.create_object("screen", &root).add<widgets::Texture>();
    texture.set_size(720, 1280);
    const std::shared_ptr<widgets::Image> picture = filled(255, 0, 0);
    texture.set_image(picture);
    frames(1);

    render::SdlCanvas canvas(renderer.get());
    render::FrameDrawer drawer(canvas, kScale, dir_.path());
    const auto centre = [&] {
        drawer.draw(engine_);
        SDL_RenderPresent(renderer.get());
        const auto* pixels = static_cast<const std::uint32_t*>(target->pixels);
        const std::uint32_t pixel = pixels[64 * (target->pitch / 4) + 36];
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, target->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
    picture->rgba = filled(0, 255, 0)->rgba;
    ++picture->revision;
    EXPECT_EQ(centre(), (std::array<int, 3>{0, 255, 0}));
    picture->rgba = filled(0, 0, 255)->rgba;  // unchanged revision: nothing to upload
    EXPECT_EQ(centre(), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
