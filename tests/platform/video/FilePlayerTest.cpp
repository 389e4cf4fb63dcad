/*
 * Drives FilePlayer through its states with simulated videos, stepping the engine frame by frame
 * instead of waiting on a real clock. The fixture creates a small file, lists it in
 * SimulatedSources as a four-second video, and records the player's events in journal_. Tests set
 * file_name, call load or play, and let frames pass, since the state changes and events of a start
 * arrive with the frames. They then compare the state, the position in milliseconds and the order
 * of the events. At 60 frames a second, 30 frames move a playing video on by 500 ms.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "VideoTestSupport.h"
#include "platform/video/FilePlayer.h"

namespace {

using video::FilePlayer;
using video::FileState;
using video::SimulatedSource;
using video::SimulatedSources;
using videotest::VideoTest;

class FilePlayerTest : public VideoTest {
  protected:
    // The content is no real video: the length comes from the listing, which is keyed by the same
    // path string that players get as file_name.
    FilePlayerTest() {
        movie_ = (dir_.path() / "movie.mp4").string();
        std::ofstream(movie_) << "a video";
        SimulatedSources::instance().set(
            movie_, videotest::simulated([](SimulatedSource& s) { s.length = 4.0; }));
    }
    FilePlayer& make_player(bool active = true) {
        engine::GameObject& screen = engine_.create_object("Movie_Screen");
        // The object is set inactive before the player is added, so a test can still set auto_play
        // before the player's first active frame. The events are hooked up before anything plays,
        // so the first one is not missed.
        screen.set_active(active);
        FilePlayer& player = screen.add<FilePlayer>();
        videotest::record_events(player, journal_);
        player.file_name = movie_;
        return player;
    }
    std::string movie_;
};

TEST_F(FilePlayerTest, StatesPositionsAndSeeksKeepTheStudyScreensContract) {
    FilePlayer& player = make_player();
    // Before a load there is nothing to seek in: the seek is refused and the position reads 0.
    EXPECT_EQ(player.file_state(), FileState::not_ready);
    EXPECT_FALSE(player.initialised());
    EXPECT_FALSE(player.seek_ms(1000));
    EXPECT_EQ(player.position_ms(), 0);

    player.load();
    frames(1);
    EXPECT_EQ(player.file_state(), FileState::ready);
    EXPECT_TRUE(player.initialised());
    EXPECT_EQ(player.length_ms(), 4000);
    EXPECT_TRUE(player.seek_ms(1500));  // a ready player seeks, but reads 0 until it plays
    EXPECT_EQ(player.position_ms(), 0);

    player.play();
    EXPECT_TRUE(frames_until([&] { return player.file_state() == FileState::playing; }, 10));
    // The seek made before the start counts: 1500 ms plus 30 frames of play is 2000. The 50 ms on
    // top allow for up to three frames that pass while the start is awaited.
    frames(30);
    EXPECT_GE(player.position_ms(), 2000);
    EXPECT_LE(player.position_ms(), 2050);

    player.pause();
    EXPECT_EQ(player.file_state(), FileState::paused);
    const auto paused_at = player.position_ms();
    frames(30);
    EXPECT_EQ(player.position_ms(), paused_at);
    EXPECT_TRUE(player.seek_ms(3000));
    // While paused, the new position reads back at once, with no frame in between.
    EXPECT_EQ(player.position_ms(), 3000);

    player.play();
    // From 3000 to 4000 ms takes about 60 frames, so 120 leave room for the start.
    EXPECT_TRUE(frames_until([&] { return player.file_state() == FileState::ended; }, 120));
    EXPECT_EQ(player.position_ms(), 4000);
    EXPECT_FALSE(player.seek_ms(1000));  // ended is not a state that seeks
    player.pause();                      // nor one that pauses
    EXPECT_EQ(player.file_state(), FileState::ended);

    player.play();  // replays from the start
    frames(3);
    EXPECT_EQ(player.file_state(), FileState::playing);
    // Three frames are 50 ms, so a position below 100 can only come from a restart, not from going
    // on at 4000.
    EXPECT_LT(player.position_ms(), 100);

    player.stop();
    EXPECT_EQ(player.file_state(), FileState::stopped);
    EXPECT_EQ(player.position_ms(), 0);
    EXPECT_FALSE(player.seek_ms(500));
}

TEST_F(FilePlayerTest, AutoPlayStartsWhenTheObjectIsActivated) {
    FilePlayer& player = make_player(false);
    player.auto_play = true;
    // While the object is inactive, auto_play must raise no event at all; the whole start sequence
    // comes after activation.
    frames(30);
    EXPECT_TRUE(journal_.empty());
    player.object().set_active(true);
    frames(5);
    EXPECT_EQ(journal_, (std::vector<std::string>{"prepared", "ready_to_start",
                                                  "initial_buffering_done", "started"}));
    EXPECT_GT(player.position_ms(), 1);
}

TEST_F(FilePlayerTest, MissingOrRefusedFilesRaiseTheErrorEventAndPlayTriesAgain) {
    FilePlayer& player = make_player();
    for (const std::string& name : {(dir_.path() / "missing.mp4").string(),
                                    std::string("file://") + (dir_.path() / "missing.mp4").string(),
                                    std::string("edl://") + movie_, std::string("")}) {
        journal_.clear();
        player.file_name = name;
        player.play();
        frames(3);
        EXPECT_EQ(journal_, std::vector<std::string>{"error"}) << name;
        EXPECT_EQ(player.file_state(), FileState::error);
        EXPECT_EQ(player.position_ms(), 0);
    }
    journal_.clear();
    player.file_name = "file://" + movie_;
    player.play();
    frames(5);
    EXPECT_EQ(player.file_state(), FileState::playing);
}

TEST_F(FilePlayerTest, AnUnlistedFileThatExistsPlaysForTheSettingsLength) {
    const std::string other = (dir_.path() / "other.mp4").string();
    std::ofstream(other) << "x";
    // The file is not listed in SimulatedSources, so its length comes from this setting: 2.5
    // seconds read back as 2500 ms.
    base::settings().set("video_simulated_length", 2.5);
    FilePlayer& player = make_player();
    player.file_name = other;
    player.load();
    frames(1);
    EXPECT_EQ(player.length_ms(), 2500);
}

TEST_F(FilePlayerTest, AnUnusableSettingIsAnErrorEventNotACrash) {
    const std::string other = (dir_.path() / "other.mp4").string();
    std::ofstream(other) << "x";
    // A text where a number is needed. The message must name the setting, so that whoever wrote it
    // can find it.
    base::settings().set("video_simulated_length", "long");
    FilePlayer& player = make_player();
    player.file_name = other;
    player.play();
    frames(2);
    EXPECT_EQ(journal_, std::vector<std::string>{"error"});
    EXPECT_NE(player.error_message().find("video_simulated_length"), std::string::npos);

    // A usable length is put back first, so the backend's name is the one setting left that can
    // fail the second player.
    base::settings().set("video_simulated_length", 2.0);
    base::settings().set("video_backend", "vlc");
    FilePlayer& unmade = make_player();
    unmade.play();
    frames(2);
    EXPECT_EQ(unmade.file_state(), FileState::error);
    EXPECT_NE(unmade.error_message().find("video_backend"), std::string::npos);
}

TEST_F(FilePlayerTest, PauseBeforeTheStartWithdrawsIt) {
    SimulatedSources::instance().set(movie_, videotest::simulated([](SimulatedSource& s) {
                                         s.length = 4.0;
                                         // Half a second is 30 frames. The pause comes after 5,
                                         // and the 60 frames that follow would reveal a start that
                                         // was still pending. The player goes back to ready, not
                                         // to paused, because it never played.
                                         s.start_delay = 0.5;
                                     }));
    FilePlayer& player = make_player();
    player.play();
    frames(5);
    player.pause();
    frames(60);
    EXPECT_EQ(player.file_state(), FileState::ready);
    EXPECT_EQ(player.position_ms(), 0);
    player.play();
    EXPECT_TRUE(frames_until([&] { return player.file_state() == FileState::playing; }, 60));
}

TEST_F(FilePlayerTest, ChangingTheFileNameLoadsTheNewFileOnPlay) {
    const std::string second = (dir_.path() / "second.mp4").string();
    std::ofstream(second) << "x";
    SimulatedSources::instance().set(
        second, videotest::simulated([](SimulatedSource& s) { s.length = 9.0; }));
    FilePlayer& player = make_player();
    player.play();
    frames(5);
    EXPECT_EQ(player.length_ms(), 4000);
    // Setting the name alone loads nothing; the next play notices the change and loads the new
    // file, even though the first is still playing.
    player.file_name = second;
    player.play();
    frames(5);
    EXPECT_EQ(player.length_ms(), 9000);
    EXPECT_EQ(player.file_state(), FileState::playing);
}

TEST_F(FilePlayerTest, TheSimulatedPictureChangesWithThePosition) {
    FilePlayer& player = make_player();
    EXPECT_FALSE(player.frames().has_frame());
    player.play();
    frames(3);
    ASSERT_TRUE(player.frames().has_frame());
    EXPECT_EQ(player.frames().width(), 64);
    // Four bytes for each of the 64 x 36 pixels, 9216 in all.
    EXPECT_EQ(player.frames().rgba().size(), 64u * 36u * 4u);
    // The version grows with new pictures, so a drawer can tell whether to copy the pixels again.
    // The test asks for growth, not for a certain number of steps.
    const auto version = player.frames().version();
    frames(12);
    EXPECT_GT(player.frames().version(), version);
}

}  // namespace
