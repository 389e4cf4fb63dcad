// The clip study's driver script (tests/data/clips/study_walk.txt) on the virtual clock and the
// simulated player, against the real makers' server over the seeded lessons: a clip is handed
// over as a card does, repeated, moved right and left, left for a related clip from the popup,
// studied, and left with Back for the scene it came from.
#include <gtest/gtest.h>

#include "clips/scenes/StudyScene.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/engine/PrefStore.h"
#include "tests/support/EntryWalk.h"
#include "tests/support/clip_study/ClipStudyEntry.h"

namespace {

constexpr char kWalk[] = VESK_TEST_DATA_DIR "/clips/study_walk.txt";

TEST(ClipStudyWalk, FromACardThroughTheControlsAndARelatedClipBackWhereItCameFrom) {
    testkit::EntryWalkRig rig;
    engine::Engine& engine = rig.engine;
    clip_study_entry::register_scene(engine);
    clip_scenes::register_clip_scenes(engine);
    ASSERT_TRUE(testkit::walk_from_entry(engine, clip_study_entry::kSceneName, kWalk));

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
