// The advert study's playback on the simulated player and the virtual clock: previous and next
// with their 1.2 s guard, targets while playing and paused, the guarded repeat re-seek and its
// window following jumps and scrubs, hold-to-scrub, the last-section warning, repeat before the
// player is ready and at the end of the video, the notified start section, key R and pause.
#include <gtest/gtest.h>

#include "core/Warning_showing_manager.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Sprite.h"
#include "tests/adverts/AdvertStudyTestSupport.h"

namespace {

using namespace adstudy;

// Sections 1..5 at [1, 3], [4, 6], [7, 9], [10, 12], [13, 15] in a 30 s video.
const std::string kFive = evenly(5, 1, 2, 1);

class SectionPlayback : public AdvertStudyTest {
  protected:
    bool play_until(double t) {
        return static_cast<bool>(
            frames_until([&] { return position() >= t; }, static_cast<int>((t + 5) / kFrame)));
    }
    // Lets a seek land and the controller look at the position again.
    void settle() { frames(6); }
    bool playing() { return player().file_state() == video::FileState::playing; }
    std::string warning() { return sm().warning_showing_manager->label_msg->text(); }
    void hold_for(const char* side, double seconds) {
        drive(std::string("press onPress_") + side + "\nwait " + std::to_string(seconds) +
              "\nrelease onPress_" + side + "\nframes 2\n");
    }
};

TEST_F(SectionPlayback, JumpsNeedMoreThanOnePointTwoSecondsBetweenThem) {
    open_playing(kFive, 1.5);
    drive("tap onPress_right\n");
    settle();
    EXPECT_EQ(mc().current_sectionIndex, 1);
    EXPECT_GE(position(), 4.0);
    EXPECT_EQ(toast_text(), "구간이동 ( 2 / 5 )");
    run_for(1.0 - 7 * kFrame);  // 1.0 s after the jump
    drive("tap onPress_right\n");
    settle();
    EXPECT_EQ(mc().current_sectionIndex, 1) << "dropped without a word";
    EXPECT_LT(position(), 7.0);
    run_for(0.3);  // 1.3 s after the jump
    drive("tap onPress_right\n");
    settle();
    EXPECT_EQ(mc().current_sectionIndex, 2);
    EXPECT_GE(position(), 7.0);
}

TEST_F(SectionPlayback, TargetsFollowThePositionWhilePlayingAndTheIndexWhilePaused) {
    struct Case {
        double at;
        const char* side;
        int target;
    };
    // Playing: previous is the latest end before the position, next the earliest start after.
    const Case playing_cases[] = {
        {7.5, "left", 1}, {7.5, "right", 3}, {9.5, "left", 2}, {9.5, "right", 3}, {0.5, "right", 0},
    };
    open_playing(kFive, 0.0);
    for (const Case& c : playing_cases) {
        SCOPED_TRACE(std::to_string(c.at) + " " + c.side);
        mc().ini_last_leftRight_Time();
        ASSERT_TRUE(player().seek_ms(static_cast<std::int64_t>(c.at * 1000)));
        settle();
        drive(std::string("tap onPress_") + c.side + "\n");
        settle();
        EXPECT_EQ(mc().current_sectionIndex, c.target);
        const Section_DBs& s = sm().secionDBs[static_cast<std::size_t>(c.target)];
        EXPECT_GE(position(), s.timeA);
        EXPECT_LE(position(), s.timeB);
    }

    // Paused: from the current index, staying paused.
    ASSERT_TRUE(player().seek_ms(5000));
    settle();
    drive("tap OnClick_pause\n");
    EXPECT_EQ(toast_text(), "일시정지");
    const std::pair<const char*, int> paused_steps[] = {{"right", 2}, {"left", 1}, {"left", 0}};
    for (const auto& [side, target] : paused_steps) {
        mc().ini_last_leftRight_Time();
        drive(std::string("tap onPress_") + side + "\n");
        settle();
        EXPECT_EQ(mc().current_sectionIndex, target) << side;
        EXPECT_EQ(position(), sm().secionDBs[static_cast<std::size_t>(target)].timeA);
        EXPECT_FALSE(playing());
    }
    mc().ini_last_leftRight_Time();
    const std::string before = toast_text();
    drive("tap onPress_left\n");
    settle();
    EXPECT_EQ(mc().current_sectionIndex, 0) << "nothing before the first";
    EXPECT_EQ(toast_text(), before);
    EXPECT_EQ(warning(), "");
}

TEST_F(SectionPlayback, TheLastSectionWarnsAlsoWithinTheJumpGuard) {
    open_playing(kFive, 13.5);
    drive("tap onPress_right\nframes 2\n");
    EXPECT_EQ(warning(), MovieControl_tavi::kLastSectionText);
    EXPECT_TRUE(sm().warning_showing_manager->is_waiting);
    // Paused in the last section: the index has no next either.
    sm().warning_showing_manager->label_msg->set_text("");
    mc().lastLeftRight_Time = engine_.time().real_time();  // a jump just now
    drive("tap OnClick_pause\ntap onPress_right\nframes 2\n");
    EXPECT_EQ(mc().current_sectionIndex, 4);
    EXPECT_EQ(warning(), MovieControl_tavi::kLastSectionText);
}

TEST_F(SectionPlayback, TheRepeatReSeekWaitsOnePointFiveSecondsAfterTheLast) {
    open_playing(kFive, 1.5);
    drive("tap onClick_repeat\n");
    EXPECT_EQ(mc().repeatState, REPEAT::REPEAT_SECTION);
    EXPECT_EQ(toast_text(), "구간반복 ( 1 / 5 )");
    ASSERT_TRUE(play_until(3.0));
    // Past the end: back to the start at the next look.
    ASSERT_TRUE(frames_until([&] { return position() < 2.0; }, 10));
    const double sought_at = engine_.time().real_time();
    ASSERT_TRUE(player().seek_ms(5000));
    while (engine_.time().real_time() < sought_at + 1.45) {
        frames(1);
        ASSERT_GE(position(), 5.0)
            << "re-sought " << engine_.time().real_time() - sought_at << " s after the last";
    }
    ASSERT_TRUE(frames_until([&] { return position() < 2.0; }, 10));
    EXPECT_GE(engine_.time().real_time() - sought_at, 1.5 - engine::kTimeEpsilon);
}

TEST_F(SectionPlayback, HoldsOfOnePointOneOnePointThreeAndOnePointSixSeconds) {
    struct Case {
        double seconds;
        double start_at;
        const char* side;
        bool triggered;
        int target;
    };
    const Case cases[] = {
        {1.1, 4.5, "right", false, 2},  // a tap: the next section
        {1.3, 4.5, "right", true, 2},   // one step
        {1.6, 4.5, "right", true, 4},   // steps at 1.2, 1.35 and 1.5 s
        {1.6, 10.5, "right", true, 4},  // never past the last
        {1.6, 4.5, "left", true, 0},    // never before the first
    };
    open_playing(kFive, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " from " + std::to_string(c.start_at) + " " +
                     c.side);
        mc().ini_last_leftRight_Time();
        ASSERT_TRUE(player().seek_ms(static_cast<std::int64_t>(c.start_at * 1000)));
        settle();
        hold_for(c.side, c.seconds);
        EXPECT_EQ(hold().is_triggered, c.triggered);
        EXPECT_EQ(mc().current_sectionIndex, c.target);
        settle();
        const Section_DBs& s = sm().secionDBs[static_cast<std::size_t>(c.target)];
        EXPECT_GE(position(), s.timeA);
        EXPECT_LE(position(), s.timeB);
        EXPECT_TRUE(playing()) << "a hold that began playing plays on";
        EXPECT_TRUE(mc().is_playing);
    }
}

TEST_F(SectionPlayback, AHoldPausesWhileItScrubsAndResumesOnlyWhatPlayed) {
    open_playing(kFive, 4.5);
    drive("press onPress_right\nwait 1.4\n");
    EXPECT_TRUE(hold().is_triggered);
    EXPECT_FALSE(playing()) << "paused while scrubbing";
    EXPECT_TRUE(mc().is_playing) << "the user's state stays";
    EXPECT_EQ(toast_text(), "구간이동 ( 4 / 5 )") << "two steps, at 1.2 and 1.35 s";
    drive("wait 0.05\nrelease onPress_right\nframes 2\n");
    EXPECT_EQ(mc().current_sectionIndex, 3);
    EXPECT_TRUE(playing());

    drive("tap OnClick_pause\n");
    hold_for("left", 1.3);
    settle();
    EXPECT_EQ(mc().current_sectionIndex, 2);
    EXPECT_EQ(position(), 7.0);
    EXPECT_FALSE(playing()) << "a hold that began paused stays paused";
    EXPECT_FALSE(mc().is_playing);
}

TEST_F(SectionPlayback, TheRepeatWindowFollowsJumpsAndScrubs) {
    open_playing(kFive, 4.5);
    drive("tap onClick_repeat\n");
    EXPECT_EQ(mc().repeat_sectionIndex, 1);
    mc().ini_last_leftRight_Time();
    drive("tap onPress_right\n");
    settle();
    EXPECT_EQ(mc().repeatState, REPEAT::REPEAT_SECTION);
    EXPECT_EQ(mc().repeat_sectionIndex, 2);
    EXPECT_EQ(mc().repeat_timeA, 7.0f);
    EXPECT_EQ(mc().repeat_timeB, 9.0f);
    // Section 3 now repeats: past its end the video comes back to its start.
    ASSERT_TRUE(play_until(9.05));
    ASSERT_TRUE(frames_until([&] { return position() < 8.0; }, 10));
    EXPECT_GE(position(), 7.0);

    hold_for("left", 1.3);
    EXPECT_EQ(mc().repeat_sectionIndex, 1);
    EXPECT_EQ(mc().repeat_timeA, 4.0f);
    settle();
    EXPECT_GE(position(), 4.0);
    EXPECT_LE(position(), 6.0);
    EXPECT_EQ(mc().repeatState, REPEAT::REPEAT_SECTION);
    drive("tap onClick_repeat\n");
    EXPECT_EQ(mc().repeatState, REPEAT::CAN_CALL);
    EXPECT_EQ(mc().repeat_sectionIndex, -1);
    EXPECT_EQ(toast_text(), "구간반복 해제");
}

TEST_F(SectionPlayback, RepeatSwitchedOnBeforeThePlayerIsReadySeeksAsSoonAsItIs) {
    put_package(kFive);
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
    Pelto_Statics::target_listDataSet = record();
    engine_.register_scene(scene_names::kAdvertStudy, [this](engine::Engine& e) {
        scene_ = advert_scenes::build_study_objects(e);
    });
    engine_.load_scene(scene_names::kAdvertStudy);  // built now; no frame yet
    ASSERT_EQ(player().file_state(), video::FileState::not_ready);
    mc().onClick_repeat();
    EXPECT_EQ(mc().repeatState, REPEAT::REPEAT_SECTION);
    EXPECT_EQ(mc().repeat_timeA, 1.0f);
    EXPECT_EQ(toast_text(), "구간반복 ( 1 / 5 )");
    ASSERT_TRUE(frames_until([&] { return playing(); }, 60));
    ASSERT_TRUE(frames_until([&] { return position() >= 1.0; }, 6))
        << "the first re-seek is not held back by the seeks the player refused";
    EXPECT_LE(position(), 1.2);
}

TEST_F(SectionPlayback, ARepeatAtTheEndOfTheVideoPlaysAgainFromTheEnd) {
    // The last section reaches past the end of its 10 s video.
    open_playing(fixture::study_file({file_section("1", "3"), file_section("7", "11")}), 7.5, 10.0);
    drive("tap onClick_repeat\n");
    EXPECT_EQ(mc().repeat_sectionIndex, 1);
    ASSERT_TRUE(
        frames_until([&] { return player().file_state() == video::FileState::ended; }, 4 * 60));
    ASSERT_TRUE(frames_until([&] { return playing() && position() < 8.0; }, 10))
        << "stuck at the end";
    EXPECT_GE(position(), 7.0);

    // Repeat switched on once the video has ended.
    drive("tap onClick_repeat\n");
    ASSERT_TRUE(
        frames_until([&] { return player().file_state() == video::FileState::ended; }, 4 * 60));
    frames(3);
    drive("tap onClick_repeat\n");
    settle();
    EXPECT_TRUE(playing());
    EXPECT_GE(position(), 7.0);
    EXPECT_LT(position(), 8.0);
}

TEST_F(SectionPlayback, WithNoSectionRepeatAndScrubDoNothing) {
    open_playing(fixture::study_file({file_section("1", "3")}), 5.0);
    settle();
    ASSERT_EQ(mc().current_sectionIndex, -1);
    ASSERT_EQ(mc().closest_sectionIndex, -1);
    const std::string before = toast_text();
    drive("tap onClick_repeat\nkey R\n");
    EXPECT_EQ(mc().repeatState, REPEAT::CAN_CALL);
    EXPECT_EQ(toast_text(), before);
    hold_for("right", 1.3);
    EXPECT_FALSE(hold().is_triggered) << "nothing to scrub from: a tap";
    EXPECT_TRUE(playing());
    EXPECT_EQ(warning(), MovieControl_tavi::kLastSectionText);
}

TEST_F(SectionPlayback, ANewPressEndsTheRoutinesOfTheOneBefore) {
    open_playing(kFive, 4.5);
    // Pressed, let go at once, pressed again: the first press's count must not trigger the second.
    drive("press onPress_right\nframes 1\nrelease onPress_right\nframes 3\npress onPress_right\n");
    drive("wait 1.17\n");  // past 1.2 s after the first press, 1.17 s into the second
    EXPECT_FALSE(hold().is_triggered);
    drive("wait 0.1\n");
    EXPECT_TRUE(hold().is_triggered);
    drive("release onPress_right\nframes 2\n");

    // Scrubbing from the first section, let go, pressed again at once: the old scrub, which would
    // look at the button 0.15 s after its last step, steps no more.
    ASSERT_TRUE(player().seek_ms(1500));
    settle();
    mc().ini_last_leftRight_Time();
    drive("press onPress_right\nwait 1.3\nrelease onPress_right\nframes 1\npress onPress_right\n");
    EXPECT_EQ(hold().target_index, 1);
    drive("wait 0.6\n");
    EXPECT_EQ(hold().target_index, 1);
    EXPECT_FALSE(hold().is_triggered);
    drive("release onPress_right\nframes 2\n");
}

TEST_F(SectionPlayback, BothButtonsIgnoreATapWhileAHoldScrubs) {
    open_playing(kFive, 4.5);
    hold_for("right", 1.3);
    ASSERT_TRUE(hold().is_triggered);
    const int index = mc().current_sectionIndex;
    mc().ini_last_leftRight_Time();
    mc().onClick_left();
    EXPECT_EQ(mc().current_sectionIndex, index);
    mc().onClick_right();
    EXPECT_EQ(mc().current_sectionIndex, index);
    // The next press starts afresh.
    drive("tap onPress_left\n");
    settle();
    EXPECT_EQ(mc().current_sectionIndex, index - 1);
}

TEST_F(SectionPlayback, KeyRAndPauseToggleWithTheirToastsAndSprites) {
    open_playing(kFive, 1.5);
    drive("key R\nframes 1\n");
    EXPECT_EQ(mc().repeatState, REPEAT::REPEAT_SECTION);
    drive("key R\nframes 1\n");
    EXPECT_EQ(mc().repeatState, REPEAT::CAN_CALL);
    auto sprite = [&] { return sm().btnPlay->sprite_name(); };
    EXPECT_EQ(sprite(), "pause");
    drive("tap OnClick_pause\nframes 4\n");
    EXPECT_EQ(toast_text(), "일시정지");
    EXPECT_EQ(sprite(), "playing");
    EXPECT_FALSE(playing());
    drive("tap OnClick_pause\nframes 4\n");
    EXPECT_EQ(toast_text(), "재생");
    EXPECT_EQ(sprite(), "pause");
    EXPECT_TRUE(playing());
}

TEST_F(SectionPlayback, TheRepeatSpinEndsWithoutTouchingTheOtherTweens) {
    open_playing(kFive, 1.5);
    engine::GameObject& marks = *sm().repeat_marks;
    engine::GameObject& button = *sm().btnRepeat;
    drive("tap onClick_repeat\nframes 4\n");
    EXPECT_EQ(marks.get<widgets::Sprite>()->alpha(), 1.0f);
    run_for(0.5);
    EXPECT_LT(button.local_euler_angles().z, -30.0f) << "spins at 72 degrees a second";
    tween::scale(marks, {2, 2, 1}, 5.0);  // another tween of the marks
    drive("tap onClick_repeat\nframes 4\n");
    EXPECT_EQ(marks.get<widgets::Sprite>()->alpha(), 0.0f);
    EXPECT_EQ(tween::running_count(marks), 2u) << "the turn back and the scale";
    run_for(0.4);
    EXPECT_EQ(button.local_euler_angles().z, 0.0f);
    EXPECT_EQ(marks.local_euler_angles().z, 0.0f);
    EXPECT_EQ(tween::running_rotations(marks), 0u) << "no turn back started again";
    EXPECT_EQ(tween::running_count(marks), 1u);
}

// ---- the notified start section ---------------------------------------------------------------

TEST_F(SectionPlayback, TheNotifiedSectionIsTheKthByStartTimeAndRepeats) {
    // Key order 1, 2, 3 start at 7, 1, 4: the 2nd by start time is key 3.
    put_package(fixture::study_file(
        {file_section("7", "9"), file_section("1", "3"), file_section("4", "6")}));
    open_pushed(2);
    ASSERT_TRUE(frames_until([&] { return mc().repeatState == REPEAT::REPEAT_SECTION; }, 60));
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1) << "read once";
    EXPECT_EQ(mc().repeat_sectionIndex, 2);
    EXPECT_EQ(mc().current_sectionIndex, 2);
    settle();
    EXPECT_GE(position(), 4.0);
    EXPECT_LE(position(), 6.0);
    EXPECT_EQ(toast_text(), "구간반복 ( 3 / 3 )");
}

TEST_F(SectionPlayback, TheNotifiedSectionWaitsForASlowPlayerAndIsKeptWithinTheFile) {
    struct Case {
        const char* why;
        int k;
        int index;
    };
    const Case cases[] = {
        {"equal starts: the first by key, never the current one", 1, 0},
        {"past the last", 9, 1},
        {"below the first", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both start at 1; the position at 1 is in both, and the later counts as current.
        put_package(fixture::study_file({file_section("1", "5"), file_section("1", "3")}), 30.0,
                    12);
        open_pushed(c.k);
        ASSERT_TRUE(frames_until([&] { return mc().repeatState == REPEAT::REPEAT_SECTION; }, 120));
        EXPECT_EQ(mc().repeat_sectionIndex, c.index);
        EXPECT_EQ(mc().repeat_timeB, c.index == 0 ? 5.0f : 3.0f);
    }
}

TEST_F(SectionPlayback, TheNotifiedSectionAppliesOnlyToThePushedRoute) {
    put_package(kFive);
    Pelto_Statics::target_section_from_pushNoti = 3;  // left by a card closed some time ago
    open_release();
    frames(30);
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1);
    EXPECT_EQ(mc().repeatState, REPEAT::CAN_CALL);
    EXPECT_LT(position(), 1.0) << "plays from the start";
}

}  // namespace
