// The advert study's driver script (tests/data/adverts/study_walk.txt) on the virtual clock and
// the simulated player, against the real makers' server over the seeded lessons: an advert is
// downloaded and handed over as the list does, studied, and left for the list with its row
// remembered.
#include <gtest/gtest.h>

#include "adverts/LikeManager.h"
#include "adverts/StudyHistory_Manager.h"
#include "adverts/scenes/StudyScene.h"
#include "core/ContentFileControls.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "tests/support/EntryWalk.h"
#include "tests/support/advert_study/StudyEntry.h"

namespace {

constexpr char kWalk[] = VESK_TEST_DATA_DIR "/adverts/study_walk.txt";

TEST(StudyWalk, FromTheHandOverThroughEveryControlBackToTheList) {
    testkit::EntryWalkRig rig;
    engine::Engine& engine = rig.engine;
    study_entry::register_scene(engine);
    advert_scenes::register_advert_scenes(engine);
    engine.register_scene(scene_names::kAdvertList, [](engine::Engine&) {});
    ASSERT_TRUE(testkit::walk_from_entry(engine, study_entry::kSceneName, kWalk));

    ASSERT_NE(Pelto_Statics::last_showed_listDataSet, nullptr);
    EXPECT_EQ(Pelto_Statics::last_showed_listDataSet->common_fileName, "ad_coffee")
        << "the list previews the studied row when it comes back";
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll);
    EXPECT_EQ(Pelto_Statics::last_listdataSet_all, nullptr) << "the tapped row was forgotten";
    EXPECT_TRUE(StudyHistory_Manager().is_this_history_registerd("ad_coffee"));
    EXPECT_TRUE(LikeManager().is_like_this_content("ad_coffee"));
    EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(std::string("ad_coffee")));
    EXPECT_EQ(Pelto_Statics::show_subtitle_mode, Pelto_Statics::SHOW_SUBTITLE_MODE::HALF);
}

}  // namespace
