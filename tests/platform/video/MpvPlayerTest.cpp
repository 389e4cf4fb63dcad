// The real media engine on a 3-second H.264 file that the test makes with ffmpeg. Runs on the
// real clock, each wait bounded, without a window and (here) without a sound device. These tests
// hold the lock "realtime_playback" (tests/CMakeLists.txt), and what they check of timing
// compares the play position with the real time that passed, so a loaded machine only slows
// them down.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "MovieFile.h"
#include "VideoTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/StreamPlayer.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/Requirement.h"

namespace {

using video::BackendKind;
using video::FilePlayer;
using video::FileState;
using video::StreamPlayer;

using videotest::kMovieSeconds;
constexpr double kWaitLimit = 30.0;  // seconds of real time any one wait may take
// Milliseconds a seek from below 1.5 s to 2 s puts the position ahead of the real time.
constexpr long long kSeekLeadMs = 300;

class MpvPlayerTest : public videotest::VideoTest {
  protected:
    void SetUp() override {
        movie_ = dir_.path() / "movie.mp4";
        VESK_TEST_NEEDS(videotest::make_movie(movie_), "ffmpeg to make an H.264 file");
    }
    // Ticks on the real clock until `done` holds; false after kWaitLimit seconds.
    bool run_until(const std::function<bool()>& done, double limit = kWaitLimit) {
        const double until = engine_.time().real_time() + limit;
        while (!done()) {
            if (engine_.time().real_time() > until) return false;
            engine_.tick(clock_.next_frame());
        }
        return true;
    }
    void run_for(double seconds) {
        run_until([] { return false; }, seconds);
    }
    FilePlayer& make_file_player() {
        FilePlayer& player =
            engine_.create_object("Movie_Screen").add<FilePlayer>(BackendKind::mpv);
        videotest::record_events(player, journal_);
        return player;
    }

    std::filesystem::path movie_;
    engine::RealClock clock_;
};

TEST_F(MpvPlayerTest, PlaysSeeksPausesAndReportsTheLength) {
    FilePlayer& player = make_file_player();
    player.file_name = movie_.string();
    player.play();
    ASSERT_TRUE(run_until([&] { return player.position_ms() > 1000; })) << player.error_message();
    EXPECT_EQ(journal_, (std::vector<std::string>{"prepared", "ready_to_start",
                                                  "initial_buffering_done", "started"}));
    EXPECT_NEAR(player.length_ms(), kMovieSeconds * 1000, 50);
    EXPECT_EQ(player.file_state(), FileState::playing);

    const auto before = player.position_ms();
    ASSERT_LT(before, 1500);
    ASSERT_TRUE(player.seek_ms(2000));
    // A seek jumps: the position runs ahead of the real time that passed, which playing on
    // from before the seek never does however slowly the frames come.
    double last_real = engine_.time().real_time();
    long long last_position = before;
    long long lead_ms = 0;
    EXPECT_TRUE(run_until([&] {
        const double real = engine_.time().real_time();
        const long long position = player.position_ms();
        lead_ms = std::max(
            lead_ms, position - last_position - static_cast<long long>((real - last_real) * 1000));
        last_real = real;
        last_position = position;
        return position >= 1800;
    }));
    EXPECT_GT(lead_ms, kSeekLeadMs) << "the position never jumped";
    EXPECT_GE(player.position_ms(), 1800);

    player.pause();
    EXPECT_TRUE(run_until([&] { return player.file_state() == FileState::paused; }));
    run_for(0.2);
    const auto paused_at = player.position_ms();
    run_for(0.6);
    EXPECT_EQ(player.position_ms(), paused_at);
    EXPECT_EQ(player.file_state(), FileState::paused);
    EXPECT_FALSE(player.is_playing());

    // Decoded pictures arrive without a window, and they are not blank.
    const video::FrameSource& frames = player.frames();
    ASSERT_TRUE(frames.has_frame());
    EXPECT_EQ(frames.width(), videotest::kMovieWidth);
    EXPECT_EQ(frames.height(), videotest::kMovieHeight);
    const auto pixels = frames.rgba();
    const auto [darkest, brightest] = std::minmax_element(pixels.begin(), pixels.end());
    EXPECT_GT(int(*brightest) - int(*darkest), 100);

    player.play();
    EXPECT_TRUE(run_until([&] { return player.file_state() == FileState::ended; }));
    EXPECT_NEAR(player.position_ms(), kMovieSeconds * 1000, 100);
    EXPECT_EQ(journal_.back(), "finished");

    player.play();  // from the end: again from the start
    EXPECT_TRUE(run_until([&] { return player.is_playing() && player.position_ms() < 1000; }));
    EXPECT_TRUE(run_until([&] { return player.file_state() == FileState::ended; }));
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "finished"), 2);
}

// A seek back while playing: from the seek on, the position never reads where the playback
// was before it (mpv takes the command on its own thread, so its time-pos may still hold the
// old place for a while); it starts at the target and runs on with the real time.
TEST_F(MpvPlayerTest, ASeekBackNeverShowsThePlaceItLeft) {
    constexpr long long kTargetMs = 500;
    constexpr long long kSlackMs = 150;
    FilePlayer& player = make_file_player();
    player.file_name = movie_.string();
    player.play();
    ASSERT_TRUE(run_until([&] { return player.position_ms() > 2000; })) << player.error_message();
    ASSERT_TRUE(player.seek_ms(kTargetMs));
    const double sought = engine_.time().real_time();
    long long worst_ahead = -1000000;
    run_until([&] {
        const long long allowed =
            kTargetMs + static_cast<long long>((engine_.time().real_time() - sought) * 1000);
        worst_ahead = std::max(worst_ahead, player.position_ms() - allowed);
        return engine_.time().real_time() - sought > 0.8;
    });
    EXPECT_LE(worst_ahead, kSlackMs) << "the position read past the seek's target";
    EXPECT_TRUE(player.is_playing());
    EXPECT_GE(player.position_ms(), kTargetMs);
}

TEST_F(MpvPlayerTest, AMissingFileRaisesTheErrorEventInsteadOfHanging) {
    FilePlayer& player = make_file_player();
    player.file_name = (dir_.path() / "no-such-movie.mp4").string();
    player.play();
    ASSERT_TRUE(run_until([&] { return !journal_.empty(); }));
    EXPECT_EQ(journal_, std::vector<std::string>{"error"});
    EXPECT_EQ(player.file_state(), FileState::error);
    EXPECT_NE(player.error_message().find("cannot be played"), std::string::npos)
        << player.error_message();
    EXPECT_EQ(player.position_ms(), 0);
}

// The stream player's way: a watch link, resolved to the backup host, played over http.
TEST_F(MpvPlayerTest, AWatchLinkPlaysFromTheBackupHostOverHttp) {
    std::ifstream in(movie_, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testkit::HttpTestServer backup;
    backup.route("/backup/backup_movie/", [&](const testkit::HttpTestRequest& request) {
        if (request.path != "/backup/backup_movie/clip01.mp4")
            return testkit::HttpTestReply::of(404, "text/plain", "");
        return testkit::HttpTestReply::of(200, "video/mp4", body);
    });
    ASSERT_TRUE(backup.start());
    settings_.current().set("backup_host", backup.url("/backup"));

    StreamPlayer& player =
        engine_.create_object("2_YoutubePlayer").add<StreamPlayer>(BackendKind::mpv);
    videotest::record_events(player, journal_);
    player.open("https://www.youtube.com/watch?v=clip01&t=4s");
    std::vector<double> before_start;
    const bool started = run_until([&] {
        if (!player.has_started()) before_start.push_back(player.position());
        return player.position() > 1.0 || player.state() == video::PlaybackState::error;
    });
    const std::vector<std::string> events = journal_;
    const double length = player.length();

    StreamPlayer& missing = engine_.create_object("other").add<StreamPlayer>(BackendKind::mpv);
    journal_.clear();
    videotest::record_events(missing, journal_);
    missing.open("https://youtu.be/absent");
    const bool failed = run_until([&] { return !journal_.empty() && journal_.back() == "error"; });

    const std::vector<std::string> asked = backup.asked();
    backup.stop();
    ASSERT_TRUE(started) << player.error_message();
    EXPECT_EQ(events, (std::vector<std::string>{"link_resolved", "prepared", "ready_to_start",
                                                "initial_buffering_done", "started"}));
    EXPECT_TRUE(
        std::all_of(before_start.begin(), before_start.end(), [](double p) { return p <= 0.0; }));
    EXPECT_NEAR(length, kMovieSeconds, 0.05);
    EXPECT_TRUE(failed);
    EXPECT_EQ(journal_, (std::vector<std::string>{"link_resolved", "error"}));
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/backup/backup_movie/absent.mp4"),
              asked.end());
}

}  // namespace
