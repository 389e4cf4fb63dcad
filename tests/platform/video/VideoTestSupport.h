#pragma once
// Helpers for player tests: a fresh engine with its own folders (as the engine tests make it),
// settings of the test's own, an empty list of simulated sources, and a journal of the events a
// player fires.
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

namespace videotest {

using enginetest::kFrame;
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
        base::Settings settings;
        settings.set("video_backend", "simulated");
        settings.set("backup_host", kBackupHost);
        base::install_settings(std::move(settings));
        video::SimulatedSources::instance().clear();
    }
    ~VideoTest() override {
        video::SimulatedSources::instance().clear();
        base::install_settings(base::Settings());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_.tick(kFrame);
    }
    // Ticks until `done` holds, at most `limit` frames; false when it never did.
    bool frames_until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_.tick(kFrame);
        }
        return done();
    }
    static std::string backup_url(const std::string& id) {
        return std::string(kBackupHost) + "/backup_movie/" + id + ".mp4";
    }

    enginetest::TempDir dir_;
    std::vector<std::string> journal_;  // outlives the engine and its players
    engine::Engine engine_{enginetest::config_in(dir_.path())};
};

}  // namespace videotest
