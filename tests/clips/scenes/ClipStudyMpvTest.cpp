// The clip study over the real media engine (libmpv) and the real clock, with the seed clip
// "hls03" as the makers' server gives it (its backup copy through the stream resolver; sections
// at 1.0-12.1 and 12.5-23.6 s first): in the scene, a right move puts the position inside the
// next section, pause holds it and the slow speed slows it; in the app's own window under an
// Xvfb, the screen shows a decoded picture of the clip with its caption, before and after the
// move. The tests hold the lock "realtime_playback" (tests/CMakeLists.txt); every wait is
// bounded.
#include <gtest/gtest.h>

#include <functional>

#include "clips/vesk_DownloadDB_process.h"
#include "platform/engine/Clock.h"
#include "tests/app/WindowShotSupport.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/Requirement.h"
#include "tests/support/SeededServer.h"

namespace {

using namespace studytest;
namespace fs = std::filesystem;

constexpr double kWaitLimit = 30.0;  // seconds of real time any one wait may take
constexpr double kHoldSeconds = 0.5;
constexpr double kSpeedSeconds = 2.0;

class ClipStudyMpv : public ClipStudyTest {
  protected:
    ClipStudyMpv() {
        base::Settings settings = server_.settings();
        settings.set("video_backend", "mpv");
        base::install_settings(settings);
        vesk_Statics::is_admin_mode_UI = true;  // no automatic first repeat
        study_seed_clip("hls03");
    }
    bool run_until(const std::function<bool()>& done) {
        return testkit::run_until(engine_, clock_, done, kWaitLimit);
    }
    void run_for_real(double seconds) {
        const double until = engine_.time().real_time() + seconds;
        run_until([&] { return engine_.time().real_time() >= until; });
    }
    bool inside(int index) {
        const Section_DBs& s = (*cm().sectionDBs)[static_cast<std::size_t>(index)];
        return position() >= s.timeA && position() <= s.timeB;
    }

    testkit::SeededServer server_;
    engine::RealClock clock_;
};

TEST_F(ClipStudyMpv, ARightMovePutsThePositionInsideTheNextSection) {
    cache_served(server_.port(), *record_);
    open_study();
    ASSERT_TRUE(controller().is_study_file_read());
    EXPECT_NE(player().resolved_source().find("/backup_movie/vsk03clip03.mp4"), std::string::npos)
        << player().resolved_source();
    // Past the section's start: the player's first seek has landed (a seek still under way
    // would land after the move below).
    ASSERT_TRUE(run_until([&] {
        return cm().is_call_start_timeA && inside(0) && position() > 1.3;
    })) << player().error_message();
    ASSERT_TRUE(run_until([&] { return player().frames().has_frame(); })) << "a decoded picture";
    cm().onClick_go_right();
    ASSERT_TRUE(run_until([&] { return position() >= 12.7; })) << "the seek lands";
    ASSERT_TRUE(run_until([&] { return cm().current_section_index == 1; }))
        << "the player follows the position";
    EXPECT_TRUE(inside(1)) << position();
    ASSERT_TRUE(run_until([&] { return cm().label_subtitle->text() == "好啊，你＿吃什么？"; }));
    EXPECT_TRUE(player().is_playing());

    // Pause holds the real player's position; the slow speed slows its pace.
    cm().OnClick_pause(scene_.play_pause_btn);
    ASSERT_TRUE(run_until([&] { return !player().is_playing(); }));
    const double held = position();
    run_for_real(kHoldSeconds);
    EXPECT_NEAR(position(), held, 0.05) << "paused";
    cm().OnClick_pause(scene_.play_pause_btn);
    ASSERT_TRUE(run_until([&] { return player().is_playing() && position() > held + 0.1; }));
    cm().onClick_vdo_speed();
    EXPECT_DOUBLE_EQ(player().speed(), vesk_ContentManager::kSlowSpeed);
    run_for_real(0.3);  // the new speed takes hold
    const double from = position();
    run_for_real(kSpeedSeconds);
    EXPECT_NEAR((position() - from) / kSpeedSeconds, vesk_ContentManager::kSlowSpeed, 0.15)
        << "the position's pace at the slow speed";
}

class ClipStudyWindow : public windowshot::WindowShot {};

TEST_F(ClipStudyWindow, ShowsADecodedFrameOfTheClipWithItsCaption) {
    const fs::path study = dir_ / "clip_study.png";
    const fs::path next = dir_ / "clip_study_next.png";
    const std::string script =
        "wait-until active go_study 60\n"
        "tap go_study\n"
        "wait-until scene 2_Study_vesk 10\n"
        "wait-until active \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\" 5\n"
        "tap \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\"\n"
        "wait-until inactive \"UI Root/loadingObj\" 20\n"
        "wait 1.5\n"
        "expect text label_subtitle 我们一起去＿＿吧！\n"
        "screenshot " +
        study.string() +
        "\n"
        "tap onClick_go_right\n"
        "wait 1.5\n"
        "expect text label_subtitle 好啊，你＿吃什么？\n"
        "screenshot " +
        next.string() + "\n";
    ASSERT_TRUE(run_in_window(script, "--video mpv --scene clip_study_entry",
                              {.program = "clip_study_app", .fast_clock = false}));
    for (const auto& shot : {study, next}) {
        SCOPED_TRACE(shot.filename().string());
        ASSERT_TRUE(load(shot));
        // The video (y 228..632 at 0/210/720/405): a decoded picture, its shaded background and
        // the white label drawn on it, not the black behind the screen.
        const int area = windowshot::kScreenW * (632 - 228);
        const int black = count(0, 228, windowshot::kScreenW, 632,
                                [](windowshot::Rgb c) { return c.r < 24 && c.g < 24 && c.b < 24; });
        EXPECT_LT(black, area / 10) << "no picture on the screen";
        EXPECT_GT(count(0, 228, windowshot::kScreenW, 632, windowshot::white), 500)
            << "no label of the clip's video";
        // The caption (y about 785..840): dark text on the light background.
        EXPECT_GT(count(40, 780, 680, 845, windowshot::dark), 800) << "no caption";
    }
}

}  // namespace
