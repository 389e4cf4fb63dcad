// The clip presenter in the app's own window under an Xvfb, as the makers open it: the editor
// build in maker mode, today's clip from the clip main scene against the tests' seeded makers'
// server, libmpv decoding its backup copy in real time. The screen shows a decoded picture with
// the large caption row below it; with the panel up the word list shows on the light panel; S
// leaves the clip paused at its first section. The test holds the lock "realtime_playback".
#include <gtest/gtest.h>

#include "tests/app/WindowShotSupport.h"

namespace {

namespace fs = std::filesystem;

class PresenterWindow : public windowshot::WindowShot {};

TEST_F(PresenterWindow, DrawsTheClipWithItsCaptionRowAndPanel) {
    const fs::path playing = dir_ / "presenter_window.png";
    const fs::path panel = dir_ / "presenter_window_panel.png";
    const fs::path ready = dir_ / "presenter_window_ready.png";
    const std::string script =
        "wait-until scene SELECTOR 60\n"
        "frames 2\n"
        "tap onClick_vesktolmar\n"
        "wait-until scene 0_Main_vesk 60\n"
        "wait-until inactive \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/"
        "One_Horizon_scroll_Prefab\" 60\n"
        "wait 2.5\n"
        "tap \"UI Root_rows/content/Vertical_scrollView/showingToday/onClick_showToday\"\n"
        "wait-until scene \"2_Study_vesk_pc (youtube_maker)\" 60\n"
        "wait 8\n"
        "screenshot " +
        playing.string() +
        "\n"
        "key Up\n"
        "wait 1.5\n"
        "screenshot " +
        panel.string() +
        "\n"
        "key Down\n"
        "key S\n"
        "wait 6\n"
        "screenshot " +
        ready.string() + "\n";
    ASSERT_TRUE(run_in_window(script, "--editor --maker-mode --lang ko --video mpv",
                              {.program = "app", .fast_clock = false}));
    // The video (y 228..632 at 0/210/720/405): a decoded picture, not the black around it.
    const int area = windowshot::kScreenW * (632 - 228);
    const auto black = [](windowshot::Rgb c) { return c.r < 24 && c.g < 24 && c.b < 24; };
    for (const auto& shot : {playing, panel, ready}) {
        SCOPED_TRACE(shot.filename().string());
        ASSERT_TRUE(load(shot));
        EXPECT_LT(count(0, 228, windowshot::kScreenW, 632, black), area / 10)
            << "no picture on the screen";
    }
    // The row below the video: white characters on the dark screen (y about 790..870).
    ASSERT_TRUE(load(playing));
    EXPECT_GT(count(40, 780, 680, 875, windowshot::white), 400) << "no caption row";
    EXPECT_GT(count(0, 1000, windowshot::kScreenW, 1280, black), 600 * 200) << "no panel yet";
    // The panel (y 840..1280): light grey with the word list's dark text; the row moved up.
    ASSERT_TRUE(load(panel));
    const auto grey = [](windowshot::Rgb c) { return windowshot::near(c, {212, 212, 212}); };
    EXPECT_GT(count(0, 1000, windowshot::kScreenW, 1280, grey), 600 * 200) << "no panel";
    EXPECT_GT(count(20, 860, 680, 1000, windowshot::dark), 300) << "no word list";
    EXPECT_GT(count(40, 690, 680, 790, windowshot::white), 400) << "the row moved up";
}

}  // namespace
