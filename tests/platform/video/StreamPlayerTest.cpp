/*
 * Drives a StreamPlayer frame by frame and checks the order of its events, its position against
 * game time and how it answers calls it must refuse. A test that needs special behaviour registers
 * a SimulatedSource under the backup address of the link's id, then opens the link and runs
 * frames. Nothing plays between frames, so frame counts stand for exact times: 60 frames are one
 * second. The handlers bound by make_player write event names to journal_, which the tests compare
 * as a whole or search through fired.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VideoTestSupport.h"
#include "platform/video/StreamPlayer.h"

namespace {

using video::PlaybackState;
using video::SimulatedSource;
using video::SimulatedSources;
using video::StreamPlayer;
using videotest::VideoTest;

// The id in this link, abc123, is the one the tests hand to backup_url; change both together, or
// the configured source no longer belongs to the opened link.
constexpr char kLink[] = "https://www.youtube.com/watch?v=abc123";

class StreamPlayerTest : public VideoTest {
  protected:
    // Binds the journal before the caller can open anything, so link_resolved is caught too and
    // the journal's handlers come before those a test binds later.
    StreamPlayer& make_player() {
        StreamPlayer& player = engine_.create_object("2_YoutubePlayer").add<StreamPlayer>();
        videotest::record_events(player, journal_);
        return player;
    }
    bool fired(const std::string& name) const {
        return std::find(journal_.begin(), journal_.end(), name) != journal_.end();
    }
    // Opens kLink and plays until it has started.
    StreamPlayer& started_player() {
        StreamPlayer& player = make_player();
        player.open(kLink);
        // This cannot be an ASSERT, because those need a function that returns void. Ten frames
        // are enough for a source without a start delay.
        EXPECT_TRUE(frames_until([&] { return player.has_started(); }, 10));
        return player;
    }
};

TEST_F(StreamPlayerTest, EventsFromOpenToStartedComeInOrderAndThePositionStaysAtZeroUntilStarted) {
    SimulatedSources::instance().set(
        backup_url("abc123"),
        videotest::simulated([](SimulatedSource& s) { s.start_delay = 0.25; }));
    StreamPlayer& player = make_player();
    player.open(kLink);
    EXPECT_EQ(player.resolved_source(), backup_url("abc123"));
    EXPECT_EQ(player.position(), 0.0);
    std::vector<double> before_start;
    // Each position is taken before its frame runs, so the last sample still precedes the frame
    // that fires started. The limit of 120 frames ends the loop if the event never comes.
    for (int i = 0; i < 120 && !fired("started"); ++i) {
        before_start.push_back(player.position());
        frames(1);
    }
    ASSERT_TRUE(fired("started"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"link_resolved", "prepared", "ready_to_start",
                                                  "initial_buffering_done", "started"}));
    EXPECT_TRUE(
        std::all_of(before_start.begin(), before_start.end(), [](double p) { return p <= 0.0; }));
    // The start delay is game time: a quarter second of frames passes before the start.
    EXPECT_GE(before_start.size(), 15u);
    // A delay of 0.25 s is 15 frames at 60 a second; the upper bound leaves three more for the
    // steps around it.
    EXPECT_LE(before_start.size(), 18u);
    EXPECT_GT(player.position(), 0.0);
    EXPECT_TRUE(player.is_playing());
}

TEST_F(StreamPlayerTest, ANeverStartingLinkLoadsButFiresNoStartedEvent) {
    SimulatedSources::instance().set(
        backup_url("abc123"),
        videotest::simulated([](SimulatedSource& s) { s.never_starts = true; }));
    StreamPlayer& player = make_player();
    player.open(kLink);
    frames(600);
    // Loading succeeds, so this is neither an error nor a start: the events stop before
    // initial_buffering_done and stay there for ten seconds of frames.
    EXPECT_EQ(journal_, (std::vector<std::string>{"link_resolved", "prepared", "ready_to_start"}));
    EXPECT_EQ(player.position(), 0.0);
    EXPECT_FALSE(player.is_playing());
    EXPECT_FALSE(player.has_started());
    player.play();  // asking again changes nothing
    frames(60);
    EXPECT_FALSE(fired("started"));
}

TEST_F(StreamPlayerTest, PlayPauseAndSpeedFollowTheVirtualClock) {
    StreamPlayer& player = started_player();
    const double at_start = player.position();
    frames(60);
    // Sixty steps of 1/60 s add up to 1.0 only within rounding, hence the small tolerance.
    EXPECT_NEAR(player.position() - at_start, 1.0, 1e-9);

    player.pause();
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.state(), PlaybackState::paused);
    const double paused_at = player.position();
    frames(90);
    // Compared exactly, because a paused position must not move at all.
    EXPECT_EQ(player.position(), paused_at);

    player.play();
    ASSERT_TRUE(player.set_speed(0.76));
    frames(60);
    // Measured from the paused position: one second of frames at speed 0.76 gives 0.76, so neither
    // the pause nor the resume adds or loses time.
    EXPECT_NEAR(player.position() - paused_at, 0.76, 1e-9);

    // Back to normal speed first, so that the 0.5 measured below comes from the time scale alone.
    ASSERT_TRUE(player.set_speed(1.0));
    engine_.time().set_time_scale(0.5);  // game time runs at half speed
    const double scaled_from = player.position();
    frames(60);
    EXPECT_NEAR(player.position() - scaled_from, 0.5, 1e-9);

    // A refused speed returns false and leaves the earlier 1.0 in force. NaN needs its own case
    // because it compares false with both ends of a range.
    for (double refused : {0.0, -1.0, 100.0, std::nan("")})
        EXPECT_FALSE(player.set_speed(refused)) << refused;
    EXPECT_EQ(player.speed(), 1.0);
}

TEST_F(StreamPlayerTest, ASeekLandsAfterTheConfiguredNumberOfFrames) {
    SimulatedSources::instance().set(
        backup_url("abc123"),
        videotest::simulated([](SimulatedSource& s) { s.seek_latency_frames = 3; }));
    StreamPlayer& player = started_player();
    frames(30);
    const double before = player.position();
    // True means the seek was accepted, not that it has landed. With a latency of 3 the position
    // holds for two frames and is exactly 5.0 on the third; playback adds to it only from the next
    // frame on.
    ASSERT_TRUE(player.seek(5.0));
    frames(2);
    EXPECT_EQ(player.position(), before);  // not landed yet, and not moving meanwhile
    frames(1);
    EXPECT_EQ(player.position(), 5.0);
    frames(60);
    EXPECT_NEAR(player.position(), 6.0, 1e-9);
}

TEST_F(StreamPlayerTest, SeeksAreRefusedBeforeLoadingAndKeptWithinTheLength) {
    SimulatedSources::instance().set(
        backup_url("abc123"), videotest::simulated([](SimulatedSource& s) { s.length = 10.0; }));
    StreamPlayer& player = make_player();
    player.open(kLink);
    EXPECT_FALSE(player.seek(3.0));  // not loaded until the next frame
    EXPECT_TRUE(frames_until([&] { return player.has_started(); }, 10));
    // NaN is refused even when loaded, since it cannot be moved to either end of the length.
    EXPECT_FALSE(player.seek(std::nan("")));
    // Out-of-range targets are accepted and clamped: -4.0 becomes 0.0 and 99.0 becomes 10.0. This
    // source has no seek latency set, so the result can be read without running a frame.
    ASSERT_TRUE(player.seek(-4.0));
    EXPECT_EQ(player.position(), 0.0);
    EXPECT_EQ(player.length(), 10.0);
    ASSERT_TRUE(player.seek(99.0));
    EXPECT_EQ(player.position(), 10.0);
    // Landing exactly on the end counts as playing out, so finished follows within two frames.
    frames(2);
    EXPECT_TRUE(fired("finished"));
    EXPECT_EQ(player.state(), PlaybackState::ended);
}

TEST_F(StreamPlayerTest, TheEndFiresFinishedAndPlayReplaysFromTheStart) {
    SimulatedSources::instance().set(
        backup_url("abc123"), videotest::simulated([](SimulatedSource& s) { s.length = 1.0; }));
    StreamPlayer& player = started_player();
    // A length of 1.0 s takes 60 frames; the other 20 are slack.
    EXPECT_TRUE(frames_until([&] { return fired("finished"); }, 80));
    EXPECT_EQ(player.position(), 1.0);
    EXPECT_FALSE(player.is_playing());
    frames(10);
    // The position rests at the length and does not wrap or run on.
    EXPECT_EQ(player.position(), 1.0);

    // After the end, play starts again from zero: six frames give about 0.1 s, under the 0.2
    // bound. The replay fires finished a second time, but started stays at one for each opened
    // link.
    player.play();
    frames(6);
    EXPECT_TRUE(player.is_playing());
    EXPECT_GT(player.position(), 0.0);
    EXPECT_LT(player.position(), 0.2);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "started"), 1);
    EXPECT_TRUE(frames_until(
        [&] { return std::count(journal_.begin(), journal_.end(), "finished") == 2; }, 80));
}

TEST_F(StreamPlayerTest, AFailingLinkAndAnUnresolvableLinkRaiseTheErrorEvent) {
    SimulatedSources::instance().set(
        backup_url("bad1"), videotest::simulated([](SimulatedSource& s) { s.fails = true; }));
    StreamPlayer& player = make_player();
    player.open("https://youtu.be/bad1");
    frames(5);
    // The link itself resolves, so link_resolved still fires; the failure comes at loading, where
    // error takes the place of prepared.
    EXPECT_EQ(journal_, (std::vector<std::string>{"link_resolved", "error"}));
    EXPECT_EQ(player.state(), PlaybackState::error);
    EXPECT_FALSE(player.error_message().empty());

    struct Case {
        const char* link;
        const char* backup_host;
        const char* says;
    };
    for (const Case& c :
         {Case{"https://example.com/watch?v=abc123", videotest::kBackupHost, "not a video link"},
          Case{"https://www.youtube.com/watch?v=../../etc", videotest::kBackupHost,
               "not a video link"},
          Case{"", videotest::kBackupHost, "not a video link"}, Case{kLink, "", "backup_host"}}) {
        // The setting changes while the same player lives on, so open has to read it anew. The
        // last row relies on this: its link is valid and only the empty host makes it fail.
        base::settings().set("backup_host", c.backup_host);
        journal_.clear();
        player.open(c.link);
        frames(3);
        // Resolving fails here, so error is the only event, with no link_resolved before it.
        EXPECT_EQ(journal_, std::vector<std::string>{"error"}) << c.link;
        EXPECT_NE(player.error_message().find(c.says), std::string::npos) << player.error_message();
        EXPECT_EQ(player.position(), 0.0);
    }
}

TEST_F(StreamPlayerTest, VolumeAndMuteAreKept) {
    StreamPlayer& player = started_player();
    player.set_volume(0.0);
    EXPECT_EQ(player.volume(), 0.0);
    // Unlike a bad speed, a volume above the range is clamped to 1.0.
    player.set_volume(3.0);
    EXPECT_EQ(player.volume(), 1.0);
    player.set_muted(true);
    EXPECT_TRUE(player.muted());
}

TEST_F(StreamPlayerTest, EventsReachBoundObjectsByMessageAndSkipDestroyedOnes) {
    struct Controller : engine::Component {
        int started = 0;
        // The event finds its receiver by this text, so it must match the name given to bind
        // below.
        Controller() { expose("player_started", &Controller::player_started); }
        void player_started() { ++started; }
    };
    engine::GameObject& manager = engine_.create_object("1_ContentsManager");
    Controller& controller = manager.add<Controller>();
    engine::GameObject& gone = engine_.create_object("gone");
    StreamPlayer& player = make_player();
    player.started.bind(manager, "player_started");
    player.started.bind(gone, "player_started");
    // Destroyed after binding, so the event still has an entry for it when it fires and must pass
    // over it to reach the living receiver.
    engine_.destroy_immediate(gone);
    player.open(kLink);
    frames(5);
    EXPECT_EQ(controller.started, 1);
}

TEST_F(StreamPlayerTest, AHandlerThatDestroysThePlayerEndsItsEvents) {
    StreamPlayer& player = make_player();
    // Taken while the player is alive, because the handler destroys this object in the middle of
    // the player's own event. After the frames below, player refers to a destroyed component and
    // must not be used.
    engine::GameObject& holder = player.object();
    player.prepared.bind([&] { engine_.destroy_immediate(holder); });
    player.open(kLink);
    frames(30);
    EXPECT_EQ(journal_, (std::vector<std::string>{"link_resolved", "prepared"}));
}

TEST_F(StreamPlayerTest, OpeningAnotherLinkDropsTheEventsOfTheFirst) {
    StreamPlayer& player = make_player();
    player.open(kLink);
    player.prepared.bind([&] {
        // The handler also runs when the second link is prepared; without this comparison it would
        // open that link again and again.
        if (player.link() == kLink) player.open("https://youtu.be/second");
    });
    frames(10);
    // The first link gets no further than prepared: its ready_to_start and later events are
    // dropped, and the second link runs the full sequence once.
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"link_resolved", "prepared", "link_resolved", "prepared",
                                        "ready_to_start", "initial_buffering_done", "started"}));
    EXPECT_EQ(player.resolved_source(), backup_url("second"));
}

}  // namespace
