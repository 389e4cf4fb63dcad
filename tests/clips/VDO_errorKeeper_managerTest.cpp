// The clip study's player watchdog in the whole scene: bound to the stream player's events, it
// reloads the scene when playback has not begun 0.7 s of frames after the first pictures came,
// watches once per load, reloads a clip at most twice and then says that the video does not
// play, with a way back; its reloads add no history entry.
#include <gtest/gtest.h>

#include "clips/Vesk_Study_history_manager.h"
#include "core/OneBtn_popupManager.h"
#include "platform/engine/PrefStore.h"
#include "tests/clips/ClipStudyTestSupport.h"

namespace {

using namespace studytest;
using Watchdog = VDO_errorKeeper_manager;

class PlayerWatchdog : public ClipStudyTest {
  protected:
    PlayerWatchdog() { cache_study_file(*record_, file_sections(3)); }

    // A video that loads and never begins to play.
    static video::SimulatedSource stalled() {
        video::SimulatedSource s = clip();
        s.never_starts = true;
        return s;
    }
    // The player reports its first pictures (a seek lands on a loaded video).
    void first_pictures() {
        ASSERT_TRUE(frames_until([&] { return player().state() == video::PlaybackState::ready; },
                                 30));
        ASSERT_TRUE(player().seek(1.0));
        frames(1);
        ASSERT_TRUE(scene_.watchdog->is_checked_a) << "the event reached the watchdog";
    }
    // Frames until `seconds` of frames have passed since now; the loads of the study seen.
    int loads_within(double seconds) {
        const int before = study_loads_;
        run_for(seconds);
        return study_loads_ - before;
    }
    int history_entries() {
        return engine_.prefs().get_int(std::string(Vesk_Study_history_manager::kLastIndexKey),
                                       -1) +
               1;
    }
    OneBtn_popupManager& popup() {
        return *engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
    }
};

TEST_F(PlayerWatchdog, ReloadsTheSceneWhenPlaybackHasNotBegunAfterSevenTenthsOfASecond) {
    open_study(stalled());
    first_pictures();
    EXPECT_EQ(loads_within(0.65), 0) << "not yet at 0.65 s";
    EXPECT_EQ(loads_within(0.1), 1) << "reloaded past 0.7 s";
    EXPECT_EQ(engine_.active_scene_name(), clip_scenes::kStudySceneName);
    EXPECT_EQ(vesk_Statics::vdo_watchdog_reload_count, 1);
    EXPECT_FALSE(scene_.watchdog->is_checked_a) << "a new watchdog with the new scene";
}

TEST_F(PlayerWatchdog, AVideoThatStartsInTimeEndsTheWatch) {
    open_study();
    until_prepared();
    EXPECT_TRUE(scene_.watchdog->is_checked_a);
    EXPECT_TRUE(scene_.watchdog->is_called_play);
    EXPECT_EQ(loads_within(2.0), 0);
}

TEST_F(PlayerWatchdog, WatchesOncePerLoad) {
    open_study(stalled());
    first_pictures();
    run_for(0.3);
    scene_.watchdog->case1_called_prepared();
    frames(1);
    // A second report of the first pictures starts no second watch, and a second start report
    // changes nothing.
    player().initial_buffering_done.fire("test");
    scene_.watchdog->case1_called_prepared();
    EXPECT_EQ(loads_within(2.0), 0);
}

TEST_F(PlayerWatchdog, PlaybackThatBeginsAfterSevenTenthsOfASecondIsTooLate) {
    open_study(stalled());
    first_pictures();
    Watchdog* first = scene_.watchdog;
    run_for(0.75);
    EXPECT_NE(scene_.watchdog, first) << "the scene was loaded again already";
    EXPECT_EQ(study_loads_, 2);
}

TEST_F(PlayerWatchdog, ReloadsAClipTwiceThenSaysItDoesNotPlayWithAWayBack) {
    open_study(stalled());
    EXPECT_EQ(history_entries(), 1);
    for (int reload = 1; reload <= Watchdog::kMaxReloads; ++reload) {
        SCOPED_TRACE(reload);
        first_pictures();
        EXPECT_EQ(loads_within(0.8), 1);
        EXPECT_EQ(history_entries(), 1) << "a reload of the watchdog records nothing";
    }
    first_pictures();
    EXPECT_EQ(loads_within(2.0), 0) << "no third reload";
    ASSERT_TRUE(popup().root->active_self());
    EXPECT_EQ(popup().labelMsg->text(), vesk_ContentManager::kNotStartedText);
    drive("tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\n");
    ASSERT_TRUE(until_back());

    // The next study of a clip counts its reloads afresh and is recorded again.
    engine_.load_scene(clip_scenes::kStudySceneName);
    frames(1);
    EXPECT_EQ(vesk_Statics::vdo_watchdog_reload_count, 0);
    EXPECT_EQ(history_entries(), 2);
    first_pictures();
    EXPECT_EQ(loads_within(0.8), 1);
}

}  // namespace
