/*
 * Follows a picture from a FilePlayer through a VideoScreen to the Texture on the same object, and
 * on to the draw list. The player's frames carry a version that tells the screen when there is
 * something new to copy, and the image's revision grows when its pixels are rewritten. One image
 * is reused as long as only the texture holds it, so holding a shared pointer changes the outcome;
 * the first test depends on this.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "VideoTestSupport.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/VideoScreen.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/UiRoot.h"

namespace {

using video::FilePlayer;
using video::VideoScreen;
using videotest::VideoTest;

class VideoScreenTest : public VideoTest {
  protected:
    VideoScreenTest() {
        movie_ = (dir_.path() / "movie.mp4").string();
        // Plain text is enough, since VideoTest selects the simulated backend and no real decoding
        // takes place.
        std::ofstream(movie_) << "a video";
        engine::GameObject& root = widgets::make_ui_root(engine_, "UI Root");
        screen_ = &engine_.create_object("Movie_Screen", &root);
        texture_ = &screen_->add<widgets::Texture>();
        texture_->set_size(640, 360);
        player_ = &screen_->add<FilePlayer>();
        player_->file_name = movie_;
        view_ = &screen_->add<VideoScreen>();
        // The screen is told its player but not its texture, which it finds on its own object.
        view_->player = player_;
    }
    std::string movie_;
    engine::GameObject* screen_ = nullptr;
    widgets::Texture* texture_ = nullptr;
    FilePlayer* player_ = nullptr;
    VideoScreen* view_ = nullptr;
};

TEST_F(VideoScreenTest, TheTextureShowsThePlayersNewestPictureAndIsDrawn) {
    frames(3);
    EXPECT_EQ(texture_->image(), nullptr);
    EXPECT_TRUE(widgets::collect_draw_list(engine_).empty());  // nothing to show yet

    player_->play();
    frames(3);
    ASSERT_NE(texture_->image(), nullptr);
    const widgets::Image* first = texture_->image().get();  // not held: it may be rewritten
    const std::uint64_t first_revision = first->revision;
    EXPECT_EQ(first->width, player_->frames().width());
    EXPECT_EQ(first->height, player_->frames().height());
    // Given both ends of both ranges, std::equal also fails when the sizes differ.
    EXPECT_TRUE(std::equal(first->rgba.begin(), first->rgba.end(), player_->frames().rgba().begin(),
                           player_->frames().rgba().end()));
    const auto drawn = widgets::collect_draw_list(engine_);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].widget, texture_);

    frames(1);
    EXPECT_EQ(texture_->image().get(), first);  // the same picture is not uploaded again
    EXPECT_EQ(first->revision, first_revision);
    // Twelve frames are 0.2 s, long enough for a newer picture to arrive.
    frames(12);
    // Later pictures of the same size are written into the same image, so the window's
    // renderer keeps one texture and uploads into it instead of making one a frame.
    EXPECT_EQ(texture_->image().get(), first);
    EXPECT_GT(first->revision, first_revision);
    EXPECT_TRUE(std::equal(first->rgba.begin(), first->rgba.end(), player_->frames().rgba().begin(),
                           player_->frames().rgba().end()));
    EXPECT_EQ(view_->shown_version(), player_->frames().version());

    // Someone else holding the picture keeps it as it was: the next one is a new image.
    const std::shared_ptr<const widgets::Image> kept = texture_->image();
    // A copy of the pixels, because comparing the held image with itself would prove nothing.
    const std::vector<std::uint8_t> kept_pixels = kept->rgba;
    const std::uint64_t kept_revision = kept->revision;
    const std::uint64_t version = player_->frames().version();
    // Waits for the next picture, for one second at most. The extra frame after the loop lets the
    // screen copy it, whichever of player and screen is updated first.
    for (int i = 0; i < 60 && player_->frames().version() == version; ++i)
        frames(1);
    frames(1);
    EXPECT_NE(texture_->image(), kept);
    EXPECT_EQ(kept->revision, kept_revision);
    EXPECT_EQ(kept->rgba, kept_pixels);

    player_->stop();
    frames(1);
    // Stopping clears the texture, so the last picture does not stay on show.
    EXPECT_EQ(texture_->image(), nullptr);
}

TEST_F(VideoScreenTest, NoPlayerOrNoTextureShowsNothingWithoutFailing) {
    view_->player = nullptr;
    player_->play();
    frames(5);
    EXPECT_EQ(texture_->image(), nullptr);

    // Set up before the object without a texture runs its first frame, so the warning cannot be
    // missed.
    base::LogCapture log;
    engine::GameObject& bare = engine_.create_object("bare");
    bare.add<VideoScreen>().player = player_;
    frames(3);
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "has no texture"));
}

}  // namespace
