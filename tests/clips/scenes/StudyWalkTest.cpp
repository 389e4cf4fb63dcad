// The clip study's driver script (tests/data/clips/study_walk.txt) on the virtual clock and the
// simulated player, against the real makers' server over the seeded lessons: a clip is handed
// over as a card does, repeated, moved right and left, left for a related clip from the popup,
// studied, and left with Back for the scene it came from.
#include <gtest/gtest.h>

#include "clips/scenes/StudyScene.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Script.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/video/SimulatedSources.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/clip_study/ClipStudyEntry.h"

namespace {

constexpr char kWalk[] = VESK_TEST_DATA_DIR "/clips/study_walk.txt";
constexpr std::chrono::seconds kDownloadDeadline{60};

TEST(ClipStudyWalk, FromACardThroughTheControlsAndARelatedClipBackWhereItCameFrom) {
    testkit::StaticsReset statics;
    testkit::SettingsGuard settings;
    const testkit::SeededServer server;
    base::Settings own = server.settings();
    own.set("video_backend", "simulated");
    settings.install(own);
    video::SimulatedSources::instance().clear();
    testkit::TempFolder dir;
    engine::Engine engine(enginetest::config_in(dir.path()));
    clip_study_entry::register_scene(engine);
    clip_scenes::register_clip_scenes(engine);
    engine.load_scene(clip_study_entry::kSceneName);
    // The list and the study file come from the server in wall-clock time, which the script's
    // waits on the virtual clock would cut short on a busy machine.
    ASSERT_TRUE(testkit::frames_within(
        engine,
        [&] {
            engine::GameObject* go = engine.find("go_study");
            return go != nullptr && go->active_in_hierarchy();
        },
        kDownloadDeadline));

    engine::FixedClock clock;
    const engine::ScriptOutcome outcome =
        engine::ScriptDriver(engine, clock).run(engine::Script::from_file(kWalk));
    ASSERT_EQ(outcome.exit_code, engine::kScriptPassed) << outcome.message;

    ASSERT_NE(vesk_Statics::toStudy_listDataSet, nullptr);
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet->common_fileName, "hls02")
        << "the related clip was the last studied";
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, clip_study_entry::kSceneName)
        << "the related clip kept the scene to go back to";
    EXPECT_EQ(engine.prefs().get_string("studied_0", ""), "hls03");
    EXPECT_EQ(engine.prefs().get_string("studied_1", ""), "hls02");
    EXPECT_EQ(engine.prefs().get_int("last_studied_index", -1), 1) << "one entry per study";
}

}  // namespace
