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
        std::ofstream(movie_) << "a video";
        engine::GameObject& root = widgets::make_ui_root(engine_, "UI Root");
        screen_ = &engine_.create_object("Movie_Screen", &root);
        texture_ = &screen_->add<widgets::Texture>();
        texture_->set_size(640, 360);
        player_ = &screen_->add<FilePlayer>();
        player_->file_name = movie_;
        view_ = &screen_->add<VideoScreen>();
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
    const auto first = texture_->image();
    EXPECT_EQ(first->width, player_->frames().width());
    EXPECT_EQ(first->height, player_->frames().height());
    EXPECT_TRUE(std::equal(first->rgba.begin(), first->rgba.end(), player_->frames().rgba().begin(),
                           player_->frames().rgba().end()));
    const auto drawn = widgets::collect_draw_list(engine_);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].widget, texture_);

    frames(1);
    EXPECT_EQ(texture_->image(), first);  // the same picture is not uploaded again
    frames(12);
    EXPECT_NE(texture_->image(), first);
    EXPECT_EQ(view_->shown_version(), player_->frames().version());

    player_->stop();
    frames(1);
    EXPECT_EQ(texture_->image(), nullptr);
}

TEST_F(VideoScreenTest, NoPlayerOrNoTextureShowsNothingWithoutFailing) {
    view_->player = nullptr;
    player_->play();
    frames(5);
    EXPECT_EQ(texture_->image(), nullptr);

    base::LogCapture log;
    engine::GameObject& bare = engine_.create_object("bare");
    bare.add<VideoScreen>().player = player_;
    frames(3);
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "has no texture"));
}

}  // namespace
