#pragma once
// Helpers for player tests: a fresh engine with its own folders (as the engine tests make it),
// settings of the test's own (put back afterwards), an empty list of simulated sources, and a
// journal of the events a player fires.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/video/SimulatedSources.h"
#include "platform/video/StreamPlayer.h"
#include "platform/video/VideoPlayer.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"

namespace videotest {

inline constexpr char kBackupHost[] = "http://127.0.0.1:9/backup";

// A simulated source set up by `adjust`.
template <class F>
video::SimulatedSource simulated(F adjust) {
    video::SimulatedSource source;
    adjust(source);
    return source;
}

// Every event of a player, by name, in the order fired.
inline void record_events(video::VideoPlayer& player, std::vector<std::string>& journal) {
    const auto add = [&journal](video::PlayerEvent& event, std::string name) {
        event.bind([&journal, name] { journal.push_back(name); });
    };
    add(player.prepared, "prepared");
    add(player.ready_to_start, "ready_to_start");
    add(player.initial_buffering_done, "initial_buffering_done");
    add(player.started, "started");
    add(player.finished, "finished");
    add(player.error, "error");
    if (auto* stream = dynamic_cast<video::StreamPlayer*>(&player))
        add(stream->link_resolved, "link_resolved");
}

class VideoTest : public ::testing::Test {
  protected:
    VideoTest() {
        base::Settings s;
        s.set("video_backend", "simulated");
        s.set("backup_host", kBackupHost);
        settings_.install(std::move(s));
        video::SimulatedSources::instance().clear();
    }
    ~VideoTest() override { video::SimulatedSources::instance().clear(); }

    void frames(int count) { testkit::frames(engine_, count); }
    ::testing::AssertionResult frames_until(const std::function<bool()>& done, int limit) {
        return testkit::frames_until(engine_, done, limit);
    }
    static std::string backup_url(const std::string& id) {
        return std::string(kBackupHost) + "/backup_movie/" + id + ".mp4";
    }

    testkit::SettingsGuard settings_;  // made first and gone last: the players read the settings
    testkit::TempFolder dir_;
    std::vector<std::string> journal_;  // outlives the engine and its players
    engine::Engine engine_{enginetest::config_in(dir_.path())};
};

}  // namespace videotest
