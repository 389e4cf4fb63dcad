// The same clip player code over the real media engine (libmpv) on the real clock: a 3-second
// H.264 file made by ffmpeg, opened by the scene's stream player as it is ("direct"), played from
// its first section, repeated with the lead-in and the pause, moved on to the next section. Every
// wait is bounded; the test holds the lock "realtime_playback" (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Clock.h"
#include "tests/clips/StudySceneTestSupport.h"
#include "tests/platform/video/MovieFile.h"
#include "tests/support/Requirement.h"

namespace {

using namespace studytest;

constexpr double kWaitLimit = 30.0;  // seconds of real time any one wait may take

class StudyPlayerMpv : public StudySceneTest {
  protected:
    void SetUp() override {
        movie_ = dir_.path() / "movie.mp4";
        VESK_TEST_NEEDS(videotest::make_movie(movie_), "ffmpeg to make an H.264 file");
        base::Settings settings = test_settings();
        settings.set("video_backend", "mpv");
        settings.set("stream_resolver", "direct");
        base::install_settings(std::move(settings));
        vesk_Statics::is_admin_mode_UI = true;  // no automatic first repeat
    }
    bool run_until(const std::function<bool()>& done) {
        return testkit::run_until(engine_, clock_, done, kWaitLimit);
    }

    std::filesystem::path movie_;
    engine::RealClock clock_;
};

TEST_F(StudyPlayerMpv, PlaysRepeatsAndMovesOverTheRealPlayer) {
    open_scene();
    cm().sectionDBs =
        std::make_shared<const Sections>(Sections{section(0.6f, 1.2f), section(1.8f, 2.6f)});
    player().open(movie_.string());
    ASSERT_TRUE(run_until([&] { return cm().is_movie_prepared; })) << player().error_message();
    ASSERT_TRUE(run_until([&] { return position() >= 0.6; })) << "the first seek";
    EXPECT_LT(position(), 1.0) << "the video went to the first section";

    cm().OnClick_repeat(0);
    ASSERT_TRUE(run_until([&] { return cm().is_keeping_noise; })) << "the section's end";
    const double paused_at = engine_.time().real_time();
    ASSERT_TRUE(run_until([&] { return position() < 0.5; })) << "the seek lands";
    EXPECT_NEAR(position(), 0.1, 0.15) << "half a second before the section";
    EXPECT_FALSE(player().is_playing()) << "paused meanwhile";
    ASSERT_TRUE(run_until([&] { return !cm().is_keeping_noise; }));
    EXPECT_NEAR(engine_.time().real_time() - paused_at, vesk_ContentManager::kRepeatPauseSeconds,
                0.25);
    EXPECT_TRUE(player().is_playing()) << "plays again";
    ASSERT_TRUE(run_until([&] { return !cm().is_calling_repeatSection; })) << "settles";
    EXPECT_GE(position(), 0.6);
    EXPECT_LE(position(), 1.3);

    cm().onClick_go_right();
    ASSERT_TRUE(run_until([&] { return cm().current_section_index == 1 && position() >= 1.8; }));
    EXPECT_LT(position(), 2.4);
    EXPECT_EQ(section_label(), "2 / 2    구간 반복 중");
}

}  // namespace
