#pragma once
// A driver walk that starts on a test-only hand-off to a study scene (StudyEntryPage.h) once its
// downloads are in, and the rig it runs in. Header-only; links the server kit and the video
// library.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Script.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/video/SimulatedSources.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace testkit {

inline constexpr std::chrono::seconds kEntryDownloadDeadline{60};

// Fresh state holders, the real makers' server with the simulated player, and an engine in a
// folder of its own, for a walk from an entry scene; the test registers its scenes on `engine`.
// Everything goes back when it goes away.
struct EntryWalkRig {
    StaticsReset statics;
    SettingsGuard settings;
    const SeededServer server;
    // Installed before the engine is made, so the engine sees the server and the player.
    bool installed = install(settings, server);
    TempFolder dir;
    engine::Engine engine{enginetest::config_in(dir.path())};

  private:
    static bool install(SettingsGuard& guard, const SeededServer& seeded) {
        base::Settings own = seeded.settings();
        own.set("video_backend", "simulated");
        guard.install(own);
        video::SimulatedSources::instance().clear();
        return true;
    }
};

// Loads the entry scene, waits (in wall-clock time: its downloads are real) until its card
// shows, then runs the walk on the virtual clock.
inline ::testing::AssertionResult walk_from_entry(engine::Engine& engine,
                                                  const std::string& entry_scene,
                                                  const std::string& walk_file) {
    engine.load_scene(entry_scene);
    const auto card_shows = [&] {
        engine::GameObject* go = engine.find("go_study");
        return go != nullptr && go->active_in_hierarchy();
    };
    if (!frames_within(engine, card_shows, kEntryDownloadDeadline)) {
        engine::GameObject* status = engine.find("entry_status");
        auto* label = status != nullptr ? status->get<widgets::Label>() : nullptr;
        return ::testing::AssertionFailure()
               << "the entry never got ready: " << (label != nullptr ? label->text() : "");
    }
    engine::FixedClock clock;
    const engine::ScriptOutcome outcome =
        engine::ScriptDriver(engine, clock).run(engine::Script::from_file(walk_file));
    if (outcome.exit_code != engine::kScriptPassed)
        return ::testing::AssertionFailure() << outcome.message;
    return ::testing::AssertionSuccess();
}

}  // namespace testkit
