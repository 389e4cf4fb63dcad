#pragma once
// Screenshots drawn off-screen as the app draws its frame (no window), read back for pixel
// checks: a copy of each goes to the folder named by $VESK_KEEP_SCREENSHOTS when it is set, for
// a person to look at. Pixels are in screen pixels, origin bottom-left, as widgets' screen
// bounds are. A binary that uses it links the render library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "tests/support/PictureFixture.h"

namespace testkit {

class OffscreenShot {
  public:
    // Draws the engine's frame into `folder`/`name`.png; fails the test when it does not read.
    void shoot(const engine::Engine& engine, const std::filesystem::path& folder,
               const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        render::write_offscreen_png(engine, file);
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        widgets::DecodeResult decoded = widgets::decode_image_file(file);
        ASSERT_NE(decoded.image, nullptr) << decoded.error;
        picture_ = decoded.image;
    }
    const widgets::Image& picture() const { return *picture_; }
    Rgb pixel(int x, int screen_y) const {
        const int y = picture_->height - 1 - screen_y;
        const auto* p = &picture_->rgba[(static_cast<std::size_t>(y) * picture_->width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where a widget landed on the screen.
    static widgets::Rect bounds(const engine::Engine& engine, const widgets::Widget& widget) {
        for (const auto& item : widgets::collect_draw_list(engine))
            if (item.widget == &widget) return item.screen_bounds;
        ADD_FAILURE() << "widget not drawn";
        return {};
    }

  private:
    std::shared_ptr<const widgets::Image> picture_;
};

}  // namespace testkit
