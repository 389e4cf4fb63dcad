// A scene with a video screen, drawn by the window backend under an Xvfb of the test's own:
// the screenshot shows a decoded picture of the movie where the screen is, not a blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "MovieFile.h"
#include "VideoTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/render/Backend.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/VideoScreen.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/UiRoot.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/XvfbServer.h"

namespace {

using testkit::XvfbServer;

constexpr testkit::Millis kChildLimit{90000};
constexpr double kPlaySeconds = 45.0;  // real seconds the child waits for a decoded picture
// Big enough that the 720 x 1280 window is not scaled down: one screen pixel per picture pixel.
constexpr int kDesktopWidth = 800;
constexpr int kDesktopHeight = 1400;

class VideoScreenshotTest : public videotest::VideoTest {
  protected:
    void SetUp() override {
        VESK_TEST_NEEDS(XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
        movie_ = dir_.path() / "movie.mp4";
        VESK_TEST_NEEDS(videotest::make_movie(movie_), "ffmpeg to make an H.264 file");
    }

    // The study screen's video: a texture twice the movie's size above the centre.
    void build_scene() {
        engine::GameObject& root = widgets::make_ui_root(engine_, "UI Root");
        engine::GameObject& screen = engine_.create_object("Movie_Screen", &root);
        screen.set_local_position({0.0f, 200.0f, 0.0f});
        texture_ = &screen.add<widgets::Texture>();
        texture_->set_size(2 * videotest::kMovieWidth, 2 * videotest::kMovieHeight);
        player_ = &screen.add<video::FilePlayer>(video::BackendKind::mpv);
        player_->file_name = movie_.string();
        screen.add<video::VideoScreen>().player = player_;
        screen_rect_ = widgets::screen_rect(engine_, screen.world_matrix(), texture_->local_rect());
    }

    // In a child process (ChildProcess.h): plays until a picture well into the movie is on the
    // texture, then writes the window.
    int play_in_window(const std::string& display, const std::filesystem::path& file) {
        ::setenv("DISPLAY", display.c_str(), 1);
        std::unique_ptr<render::Window> window = render::open_backend(engine_, false);
        if (!window) return 2;
        player_->play();
        engine::RealClock clock;
        const double until = engine_.time().real_time() + kPlaySeconds;
        while (!(player_->position_ms() > 1000 && texture_->image() != nullptr)) {
            if (engine_.time().real_time() > until) return 4;
            engine_.tick(clock.next_frame());
        }
        player_->pause();
        for (int i = 0; i < 3; ++i)
            engine_.tick(clock.next_frame());
        try {
            window->write_png(engine_, file);
        } catch (const std::exception&) {
            return 3;
        }
        return 0;
    }

    std::filesystem::path movie_;
    widgets::Texture* texture_ = nullptr;
    video::FilePlayer* player_ = nullptr;
    widgets::Rect screen_rect_;
};

// Colours of the picture inside `r` (screen pixels, bottom-left origin), 4 bits a channel.
std::set<int> colours_in(const widgets::Image& picture, const widgets::Rect& r, int screen_height) {
    std::set<int> colours;
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const float x = static_cast<float>(px) + 0.5f;
            const float y = static_cast<float>(screen_height - py) - 0.5f;
            if (x < r.left || x > r.right || y < r.bottom || y > r.top) continue;
            const std::uint8_t* p =
                &picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4];
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return colours;
}

TEST_F(VideoScreenshotTest, TheVideoScreenShowsADecodedPicture) {
    XvfbServer xvfb(kDesktopWidth, kDesktopHeight);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    build_scene();
    const auto file = dir_.path() / "video.png";
    const auto exit_code =
        testkit::run_in_child([&] { return play_in_window(xvfb.display(), file); }, kChildLimit);
    ASSERT_TRUE(exit_code.has_value()) << "no picture within " << kChildLimit.count() << " ms";
    ASSERT_EQ(*exit_code, 0) << "the window run ended with " << *exit_code
                             << " (2: no window, 3: no screenshot, 4: no decoded picture in time)";

    const auto picture = widgets::decode_image_file(file);
    ASSERT_NE(picture.image, nullptr) << picture.error;
    ASSERT_EQ(picture.image->width, 720);
    ASSERT_EQ(picture.image->height, 1280);
    // The movie's test picture has colour bars, a gradient and a moving counter: many colours
    // inside the screen; a blank, a placeholder or a single colour would have a handful.
    widgets::Rect inner = screen_rect_;
    inner.left += 4;
    inner.right -= 4;
    inner.bottom += 4;
    inner.top -= 4;
    EXPECT_GT(colours_in(*picture.image, inner, 1280).size(), 50u);
    // Outside it, the empty screen is one background colour.
    const widgets::Rect below{screen_rect_.left, 20.0f, screen_rect_.right, 200.0f};
    EXPECT_LE(colours_in(*picture.image, below, 1280).size(), 2u);
}

}  // namespace
