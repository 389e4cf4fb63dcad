// The clip study over the real media engine (libmpv) and the real clock, with the seed clip
// "hls03" as the makers' server gives it (its backup copy through the stream resolver; sections
// at 1.0-12.1 and 12.5-23.6 s first): in the scene, a right move puts the position inside the
// next section, pause holds it and the slow speed slows it; in the app's own window under an
// Xvfb, the screen shows a decoded picture of the clip with its caption, before and after the
// move. The tests hold the lock "realtime_playback" (tests/CMakeLists.txt); every wait is
// bounded.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"
#include "platform/engine/Clock.h"
#include "platform/render/Backend.h"
#include "platform/render/Window.h"
#include "tests/app/WindowShotSupport.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/SeededServer.h"
#include "tests/support/XvfbServer.h"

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

// Twenty seconds of a learner's study in the app's window under an Xvfb, libmpv decoding the
// seed clip in real time: two moves right, then the third section repeated once. Every frame
// the section label must name the section the player's position is in (a short grace after
// each move, while the seek lands), so no section is dropped or skipped on the way. The window
// lives in a child process (the display libraries keep what they allocate until exit); the
// child prints what went wrong.
class ClipStudyTwentySeconds : public ClipStudyMpv {
  protected:
    static constexpr double kStudySeconds = 20.0;
    static constexpr double kSettleSeconds = 0.6;  // a move's seek lands and the label follows
    // Frames the position may show past the repeated section's end: the one that sees it.
    static constexpr int kOverrunFrames = 1;

    // 0 when the study went as it should; otherwise 1 and one line saying what was seen.
    int study(const std::string& display) {
        const auto fail = [](const std::string& what) {
            std::printf("%s\n", what.c_str());
            std::fflush(stdout);
            return 1;
        };
        ::setenv("DISPLAY", display.c_str(), 1);
        const std::unique_ptr<render::Window> window = render::open_backend(engine_, false);
        if (!window) return fail("no window on the Xvfb");
        struct Unhook {  // the engine lets go of the window before it closes
            engine::Engine& engine;
            ~Unhook() { engine.set_renderer(nullptr); }
        } unhook{engine_};
        open_study();
        if (!run_until([&] {
                return cm().is_call_start_timeA && inside(0) && player().frames().has_frame();
            }))
            return fail("the study never played its first section: " + player().error_message());

        const Sections& sections = *cm().sectionDBs;
        const auto section_at = [&](double t) {
            for (std::size_t i = 0; i < sections.size(); ++i)
                if (t >= sections[i].timeA && t <= sections[i].timeB) return static_cast<int>(i);
            return -1;
        };
        // The number the label starts with ("3 / 5    구간 반복 중": the third).
        const auto labelled = [&] {
            const std::string text = section_label();
            return std::atoi(text.substr(0, text.find(' ')).c_str()) - 1;
        };
        const double began = engine_.time().real_time();
        double settled_at = began + kSettleSeconds;
        int overrun_frames = 0;
        int moves = 0, repeats_seen = 0, checked = 0;
        std::vector<int> visited{0};
        double last_position = position();
        bool repeat_on = false;
        while (engine_.time().real_time() < began + kStudySeconds) {
            const double now = engine_.time().real_time() - began;
            if ((moves == 0 && now >= 2.0) || (moves == 1 && now >= 4.0)) {
                cm().onClick_go_right();
                ++moves;
                settled_at = engine_.time().real_time() + kSettleSeconds;
            }
            if (moves == 2 && !repeat_on && now >= 6.0) {
                cm().OnClick_repeat();
                repeat_on = true;
            }
            engine_.tick(clock_.next_frame());
            const double t = position();
            if (repeat_on && t < last_position - 1.0) ++repeats_seen;  // back to its start
            last_position = t;
            const int in = section_at(t);
            if (engine_.time().real_time() < settled_at || in < 0) continue;
            // The repeat goes back to a moment before the section's start (its lead-in, still
            // in the section before).
            if (repeat_on && in == 1 &&
                t >= sections[2].timeA - vesk_ContentManager::kLeadInSeconds - 0.05)
                continue;
            // Past the repeated section's end the player seeks back to its start in the frame
            // that sees the end passed; from then on the position is the seek's target, never
            // the next section again, however slowly the seek lands.
            if (repeat_on && in == 3) {
                if (++overrun_frames > kOverrunFrames)
                    return fail(fmt::format("the repeat did not go back from {:.2f} s", t));
                continue;
            }
            overrun_frames = 0;
            ++checked;
            if (labelled() != in)
                return fail(fmt::format("at {:.2f} s (section {}) the label reads \"{}\"", t,
                                        in + 1, section_label()));
            if (in != visited.back()) visited.push_back(in);
        }
        if (visited != std::vector<int>{0, 1, 2})
            return fail(fmt::format("sections visited: {}", fmt::join(visited, ", ")));
        if (repeats_seen != 1)
            return fail(fmt::format("the third section played again {} times", repeats_seen));
        if (section_label().find("구간 반복 중") == std::string::npos)
            return fail("the label does not say the section repeats: " + section_label());
        if (checked < 600) return fail(fmt::format("only {} frames checked", checked));
        if (!player().is_playing()) return fail("the video stopped");
        return 0;
    }
};

TEST_F(ClipStudyTwentySeconds, InTheWindowMoveRightTwiceAndRepeatOnceWithoutADroppedSection) {
    VESK_TEST_NEEDS(testkit::XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
    testkit::XvfbServer xvfb(1024, 768);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    cache_served(server_.port(), *record_);
    testkit::ChildProcess child =
        testkit::ChildProcess::fork([&] { return study(xvfb.display()); });
    const testkit::ChildEnd end = child.wait(testkit::Millis(120000));
    EXPECT_TRUE(end.exited_with(0))
        << end.describe() << ": " << child.read_line(testkit::Millis(0)).value_or("");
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
