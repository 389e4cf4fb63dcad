// Each way into the clip study a learner has in the app as it registers its scenes, over the
// real makers' server with the seed lessons on a loopback port and the simulated player, driven
// by driver lines as a --script run is: a row's card, today's card, a row of a category's list
// scene, and a related clip's tile in the study. Each ends in the study showing and playing the
// clip it was handed, its first section labelled, and Back leads to where the learner came from.
#include <gtest/gtest.h>

#include <string>

#include "clips/One_veskList_itemManager.h"
#include "clips/ScenManager_list_vesk.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "tests/app/ClipAppWalk.h"

namespace {

using apptest::kListReady;
using apptest::kListRows;
using apptest::kRowsReady;
constexpr const char* kToRows = "wait-until scene SELECTOR\nframes 2\ntap onClick_vesktolmar\n";
// The study is there once its video covers nothing: the swipe guide of a first study is closed.
constexpr const char* kStudyReady =
    "wait-until scene 2_Study_vesk 30\n"
    "wait-until active \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\" 30\n"
    "tap \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\"\n"
    "wait 2\n";
constexpr const char* kFirstCard =
    "tap \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/horizontal_list_drama/"
    "Horizontal_scrollView/item_1/content/onClick_gotoStudy\"\n";
constexpr const char* kRelatedPopup = "Show_relateVDO_popup/content/rootObj/";

class ClipStudyEntryPaths : public apptest::ClipAppWalk {
  protected:
    ClipStudyEntryPaths() : ClipAppWalk("entry") {}

    std::string text_of(const char* name) const {
        engine::GameObject* object = engine_->find(name);
        auto* label = object != nullptr ? object->get<widgets::Label>() : nullptr;
        return label != nullptr ? label->text() : "(no label " + std::string(name) + ")";
    }
    // The study shows the clip it was handed: that clip's first section, its video playing.
    ::testing::AssertionResult studies(const std::string& file_name) const {
        const auto& studied = vesk_Statics::toStudy_listDataSet;
        if (!studied || studied->common_fileName != file_name)
            return ::testing::AssertionFailure()
                   << "the study holds " << (studied ? studied->common_fileName : "nothing")
                   << ", not " << file_name;
        const std::string section = text_of("label_section");
        if (section.rfind("1 / ", 0) != 0)
            return ::testing::AssertionFailure() << "the section label reads \"" << section << "\"";
        engine::GameObject* object = engine_->find("utube_player");
        auto* player = object != nullptr ? object->get<video::StreamPlayer>() : nullptr;
        if (player == nullptr || !player->is_playing() || player->position() <= 0.0)
            return ::testing::AssertionFailure() << "the study's video does not play";
        return ::testing::AssertionSuccess();
    }
    std::string first_card_of_first_row() const {
        auto* row =
            engine_->find("horizontal_list_drama")->get<vesk_One_horizontalScroll_manager>();
        const engine::ObjectRef& card = row->cards().at(0);
        return card->get<vesk_One_contentItem_manager>()->this_listDataset->common_fileName;
    }
    ScenManager_list_vesk& list() const {
        return *engine_->find("0_SceneManager")->get<ScenManager_list_vesk>();
    }
};

TEST_F(ClipStudyEntryPaths, ARowsCardOpensItsClipAndBackReturnsToTheRows) {
    ASSERT_TRUE(drive(std::string(kToRows) + kRowsReady));
    const std::string clip = first_card_of_first_row();
    ASSERT_TRUE(drive(std::string(kFirstCard) + kStudyReady));
    EXPECT_TRUE(studies(clip));
    ASSERT_TRUE(drive(std::string("key Escape\n") + kRowsReady));
    EXPECT_EQ(vesk_Statics::download_error_count, 0);
}

TEST_F(ClipStudyEntryPaths, TodaysCardOpensTodaysClipAndBackReturnsToTheRows) {
    ASSERT_TRUE(drive(std::string(kToRows) + kRowsReady));
    const auto today =
        engine_->find("0_SceneManager")->get<SceneManager_vesk_main>()->today_listDataset;
    ASSERT_NE(today, nullptr) << "the catalogue has a clip of the day";
    ASSERT_TRUE(
        drive("tap \"UI Root_rows/content/Vertical_scrollView/showingToday/onClick_showToday\"\n" +
              std::string(kStudyReady)));
    EXPECT_TRUE(studies(today->common_fileName));
    ASSERT_TRUE(drive(std::string("key Escape\n") + kRowsReady));
}

// A category's "more" entry opens its list scene; a row further down, scrolled to by a drag,
// opens its clip in the study, and Back leads to the list at the place it was left, then to the
// rows.
TEST_F(ClipStudyEntryPaths, AListRowOpensItsClipAndBackReturnsToTheListWhereItWas) {
    ASSERT_TRUE(drive(std::string(kToRows) + kRowsReady +
                      "tap \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/"
                      "horizontal_list_drama/onClick_show_more\"\n" +
                      kListReady + "expect text \"UI Root_main/content/label_listTitle\" # " +
                      "드라마/시트콤\n"));
    ASSERT_GE(list().rows().size(), 3u);
    // Screen pixels run upwards: the drag up shows the rows further down.
    ASSERT_TRUE(drive(std::string("drag \"") + kListRows +
                      "/item_1/content/onClick_goto_study\" 0 700\nframes 30\n"));
    const float scrolled = list().list_scrollBar->value();
    ASSERT_GT(scrolled, 0.0f) << "the drag scrolled the list";
    const auto second = list().rows()[1]->get<One_veskList_itemManager>()->listDataset;
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(drive(std::string("tap \"") + kListRows + "/item_2/content/onClick_goto_study\"\n" +
                      kStudyReady));
    EXPECT_TRUE(studies(second->common_fileName));
    ASSERT_TRUE(drive(std::string("key Escape\n") + kListReady));
    EXPECT_NEAR(list().list_scrollBar->value(), scrolled, 1e-3) << "the list's place kept";
    ASSERT_TRUE(drive(std::string("key Escape\n") + kRowsReady));
    EXPECT_EQ(vesk_Statics::download_error_count, 0);
}

// From a study opened by a card, a tile of the related clips opens that clip in the study; Back
// then leads to the rows the first clip came from.
TEST_F(ClipStudyEntryPaths, ARelatedTileOpensItsClipAndBackReturnsToTheRows) {
    ASSERT_TRUE(drive(std::string(kToRows) + kRowsReady));
    const std::string first = first_card_of_first_row();
    ASSERT_TRUE(drive(std::string(kFirstCard) + kStudyReady + "tap show_relateVDO_btn\nframes 2\n" +
                      "expect active \"" + kRelatedPopup + "keyword_scrollView/item_1\"\n"));
    // The first tile of the keyword's row: a clip of the series row may be the one studied.
    ASSERT_TRUE(drive(std::string("tap \"") + kRelatedPopup +
                      "keyword_scrollView/item_1/content/onClick_thumb\"\n"
                      "wait-until active \"UI Root/loadingObj\" 60\n"
                      "wait-until inactive \"UI Root/loadingObj\" 30\n"
                      "wait 1\n"));
    ASSERT_NE(vesk_Statics::toStudy_listDataSet, nullptr);
    const std::string related = vesk_Statics::toStudy_listDataSet->common_fileName;
    EXPECT_NE(related, first);
    EXPECT_TRUE(studies(related));
    ASSERT_TRUE(drive(std::string("key Escape\n") + kRowsReady));
}

}  // namespace
